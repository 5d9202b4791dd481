// The property frame's headless side over a small work: two properties (the
// first old, with a 1000 m² land of two sub-parcels and two buildings, one of
// them with units; the second new, with a land of one sub-parcel). The tree
// commands, what a selection loads, the write-back of every grid column, the
// totals and proposals, the values, the favourites file and the layout keys.
#include "FrameImobCtl.h"

#include "FctStr.h"
#include "MyIniFis.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"

#include "ImobilTestKit.h"
#include "ModelTestKit.h"
#include "PlovitTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plovit::cadastre {
namespace {

using modeltest::Pt;
using modeltest::Sub;

class MemClipboard : public TClipboardAccess {
 public:
  QList<QPair<TClipFormat, QByteArray>> items;
  QString text;
  bool Open() override { return true; }
  void Close() override {}
  bool HasFormat(const TClipFormat& f) override {
    for (const auto& i : items)
      if (i.first == f) return true;
    return false;
  }
  QByteArray GetData(const TClipFormat& f) override {
    for (const auto& i : items)
      if (i.first == f) return i.second;
    return {};
  }
  bool HasText() override { return !text.isEmpty(); }
  QString GetText() override { return text; }
  void SetItems(const QList<QPair<TClipFormat, QByteArray>>& it, const QString& t) override { items = it, text = t; }
};

TParcela* Rect(bool teren, int32_t nr, double x0, double y0, double w, double h) {
  auto* p = new TParcela;
  p->SetIsTeren(teren);
  if (!teren) p->FNumar = nr;
  p->AddPoint(Pt("1", x0, y0));
  p->AddPoint(Pt("2", x0, y0 + h));
  p->AddPoint(Pt("3", x0 + w, y0 + h));
  p->AddPoint(Pt("4", x0 + w, y0));
  p->SetMinMaxForAllPoints();
  return p;
}

TAddress Intravilan() {
  TAddress a;
  a.SetAddressSiruta(202);
  a.SetStreet(13, QStringLiteral("Lunii"));
  a.SetPostalNumber(QStringLiteral("5"));
  return a;
}

class FrameCtlTest : public imobtest::ImobilFixture {
 public:
  void SetUp() override {
    imobtest::ImobilFixture::SetUp();
    SetClipboardAccess(&clip);
    NrZecSup = 0;
    NrZecSupConstr = 1;
    ctl.Ask = [this](int no, const QString& arg) {
      asked << QStringLiteral("%1 %2").arg(no).arg(arg).trimmed();
      return answer;
    };
    ctl.ShowMsg = [this](int no) { shown << no; };
    ctl.Beep = [this] { ++beeps; };
    ctl.ShowHint = [this](const QString& t) { hints << t; };
  }
  void TearDown() override {
    SetClipboardAccess(nullptr);
    imobtest::ImobilFixture::TearDown();
  }
  // The fixture work loaded into the frame as a host loads it.
  void Load(bool systematic = false, int8_t oper = otUPDATE_DATA_LAND) {
    ctl.InitFrame(systematic);
    TImobile& w = ctl.Imobile();
    w.FOperType = oper;
    auto* a = new TImobil;
    a->FImobilType = kImobVechi;
    a->FNrIE = "100", a->FNrCF = "100", a->FNrCad = "200", a->FNrTopo = "T1";
    a->FAddress = Intravilan();
    TParcela* t = Rect(true, 0, 0, 0, 40, 25);  // 1000 m²
    t->SubParceleList.Add(Sub("1", 600, 1, "CC"));
    t->SubParceleList.Add(Sub("2", 250, 1, "A"));
    a->Parcele.Add(t);
    TParcela* c1 = Rect(false, 1, 5, 5, 10, 10);  // 100 m²
    c1->EditConstrInfo().CodGrupDest = "CL";
    c1->EditConstrInfo().HasNrNiv = true, c1->EditConstrInfo().NrNiv = 2;
    a->Parcele.Add(c1);
    auto* c2 = new TParcela;
    c2->FNumar = 2;
    c2->EditConstrInfo().SetNrTopo("T1-C2|35");
    c2->EditConstrInfo().LstIUinfo.resize(2);
    a->Parcele.Add(c2);
    w.Add(a);
    auto* b = new TImobil;
    b->FImobilType = kImobNou;
    TParcela* tb = Rect(true, 0, 100, 0, 20, 20);
    tb->SubParceleList.Add(Sub("1", 400, 0, "A"));
    b->Parcele.Add(tb);
    w.Add(b);
    ctl.LoadImobileInTreeView();
  }
  TImobil* A() { return ctl.Imobile().GetImobil(0); }
  TImobil* B() { return ctl.Imobile().GetImobil(1); }
  QString Work() { return ctl.Imobile().SaveToCsvString(u';'); }
  // The tree as captions: properties, their parcels in brackets.
  QString Tree() {
    QStringList parts;
    for (int i = 0; i < ctl.Imobile().Count(); ++i) {
      TImobil* im = ctl.Imobile().GetImobil(i);
      QStringList ps;
      for (int k = 0; k < im->Parcele.Count(); ++k) ps << im->GetParcela(k)->Nume();
      parts << ImobKindLetter(im->FImobilType) + "[" + ps.join(',') + "]";
    }
    return parts.join(' ');
  }

  TFrameImobCtl ctl;
  MemClipboard clip;
  QStringList asked, hints;
  QList<int> shown;
  bool answer = true;
  int beeps = 0;
};

// ---------------------------------------------------------------- loading and selection

TEST_F(FrameCtlTest, LoadingAndSelectingChangeNothingAndTheGridsFollowTheTree) {
  QString jud;
  ctl.OnNumeJudChanged = [&](const QString& j) { jud = j; };
  Load();
  EXPECT_EQ(jud, ctl.Imobile().GetJudet());
  EXPECT_FALSE(ctl.Modificat());
  EXPECT_FALSE(ctl.CanUndo());
  ASSERT_EQ(ctl.SelImob(), A());
  EXPECT_EQ(ctl.LandRows().size(), 2u);
  EXPECT_EQ(ctl.ConstrRows().size(), 2u);
  const QString before = Work();
  // A building whose legal area has no deeds stated keeps it until an edit.
  A()->GetParcela(2)->EditConstrInfo().Sacte = 12;
  A()->FSlegConstr = 77;
  const QString stored = Work();
  ctl.SelectNode(B(), B()->GetParcela(0));
  ctl.SelectNode(A(), A()->GetParcela(2));
  EXPECT_EQ(ctl.SacteConstrText(), "77.0");  // the stored legal total shown
  EXPECT_EQ(Work(), stored);
  A()->GetParcela(2)->EditConstrInfo().Sacte = 0;
  A()->FSlegConstr = 0;
  ctl.SelectParcInGrid(0);
  EXPECT_FALSE(ctl.Modificat());
  EXPECT_EQ(Work(), before);

  // A value typed while B is selected lands in B, never in A.
  ctl.SelectNode(B(), nullptr);
  ASSERT_EQ(ctl.LandRows().size(), 1u);
  ctl.SetLandCell(0, lcTarla, "33");
  EXPECT_EQ(B()->GetParcelaTeren()->GetSubParcela(0).FNrTarla, "33");
  EXPECT_EQ(A()->GetParcelaTeren()->GetSubParcela(0).FNrTarla, "");
  EXPECT_TRUE(ctl.Modificat());
}

TEST_F(FrameCtlTest, SelectParcInGridFindsParcelsAndSubParcels) {
  Load();
  TParcela* c2 = A()->GetParcela(2);
  ctl.SelectNode(B(), nullptr);
  ASSERT_TRUE(ctl.SelectParcInGrid(c2->IdChkSum()));
  EXPECT_EQ(ctl.SelParc(), c2);
  EXPECT_EQ(ctl.GridSelConstrRow(), 1);
  const int32_t sub = A()->GetParcelaTeren()->GetSubParcela(1).GetIdChkSum();
  ctl.SelectNode(B(), nullptr);
  ASSERT_TRUE(ctl.SelectParcInGrid(sub));
  EXPECT_EQ(ctl.SelParc(), A()->GetParcelaTeren());
  EXPECT_EQ(ctl.GridSelLandRow(), 1);
  // 0 selects the first property whatever the grids showed.
  ctl.SelectNode(B(), B()->GetParcela(0));
  ctl.SelectParcInGrid(0);
  EXPECT_EQ(ctl.SelImob(), A());
  EXPECT_EQ(ctl.SelParc(), nullptr);
}

// ---------------------------------------------------------------- tree commands

TEST_F(FrameCtlTest, TreeCommandsGiveTheTreesAndEachIsOneUndoStep) {
  struct Case {
    const char* name;
    std::function<void(FrameCtlTest&)> run;
    const char* tree;
  };
  const Case cases[] = {
      {"add with nothing selected", [](FrameCtlTest& t) { t.ctl.SelectNone(), t.ctl.AddNode(); },
       "V[TEREN,C1,C2] N[TEREN] N[]"},
      {"add on a property with parcels", [](FrameCtlTest& t) { t.ctl.SelectNode(t.A(), nullptr), t.ctl.AddNode(); },
       "V[TEREN,C1,C2] N[TEREN] N[]"},
      {"add on a parcel: a building numbered after the highest",
       [](FrameCtlTest& t) { t.ctl.SelectNode(t.A(), t.A()->GetParcela(1)), t.ctl.AddNode(); },
       "V[TEREN,C1,C2,C3] N[TEREN]"},
      {"delete a building", [](FrameCtlTest& t) { t.ctl.SelectNode(t.A(), t.A()->GetParcela(1)), t.ctl.DeleteNode(true); },
       "V[TEREN,C2] N[TEREN]"},
      {"delete a property", [](FrameCtlTest& t) { t.ctl.SelectNode(t.A(), nullptr), t.ctl.DeleteNode(true); },
       "N[TEREN]"},
      {"move a building up", [](FrameCtlTest& t) { t.ctl.SelectNode(t.A(), t.A()->GetParcela(2)), t.ctl.MoveUp(); },
       "V[TEREN,C2,C1] N[TEREN]"},
      {"move a property down", [](FrameCtlTest& t) { t.ctl.SelectNode(t.A(), nullptr), t.ctl.MoveDown(); },
       "N[TEREN] V[TEREN,C1,C2]"},
      {"cut a building, paste it into the other property",
       [](FrameCtlTest& t) {
         t.ctl.SelectNode(t.A(), t.A()->GetParcela(1));
         t.ctl.CutNode();
         t.ctl.SelectNode(t.B(), nullptr);
         t.ctl.PasteNode();
       },
       "V[TEREN,C2] N[TEREN,C1]"},
      {"copy a property, paste it", [](FrameCtlTest& t) { t.ctl.SelectNode(t.B(), nullptr), t.ctl.CopyNode(), t.ctl.PasteNode(); },
       "V[TEREN,C1,C2] N[TEREN] N[TEREN]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clip.items.clear();
    Load();
    const QString before = Work();
    c.run(*this);
    EXPECT_EQ(Tree(), QString::fromUtf8(c.tree));
    EXPECT_TRUE(ctl.Modificat());
    // Every tree the command makes the selection loads: the grids show its property.
    if (ctl.SelImob()) { EXPECT_EQ(ctl.LandRows().size(), size_t(ctl.SelImob()->GetCountSubparceleTeren())); }
    // Undo steps back to the loaded work (the cut-and-paste case is two commands).
    while (ctl.CanUndo()) ctl.Undo();
    EXPECT_EQ(Work(), before);
  }
}

TEST_F(FrameCtlTest, AddKindsFollowTheSelection) {
  Load();
  ctl.SelectNode(B(), B()->GetParcela(0));
  ctl.DeleteNode(false);
  EXPECT_EQ(ctl.AddKind(), 1);  // a property without parcels: its land
  ctl.AddNode();
  EXPECT_TRUE(B()->HasTeren());
  EXPECT_EQ(ctl.SelParc(), B()->GetParcela(0));
  ctl.SelectNode(A(), A()->GetParcela(1));
  EXPECT_EQ(ctl.AddKind(), 2);
  // A building added with the same-numbers setting takes the property's numbers.
  ctl.AddNode();
  const TParcela* c3 = A()->GetParcela(3);
  EXPECT_EQ(c3->Nume(), "C3");
  EXPECT_EQ(c3->ConstrInfo().NrCfVeche, "100-C3");
  EXPECT_EQ(c3->ConstrInfo().NrCadVechi, "200-C3");
  EXPECT_EQ(c3->ConstrInfo().GetNrTopo(), "T1-C3");
  EXPECT_TRUE(c3->Address().IsEqualWith(A()->FAddress));
  // Without a topographic number the building's stays empty.
  A()->FNrTopo.clear();
  ctl.AddNode();
  EXPECT_EQ(A()->GetParcela(4)->ConstrInfo().GetNrTopo(), "");
  // A new property in systematic mode is a general-cadastre one, undetermined settings.
  Load(true, otGENERAL_CADASTRE);
  ctl.SelectNone();
  ctl.AddNode();
  TImobil* n = ctl.Imobile().GetImobil(2);
  EXPECT_EQ(n->FImobilType, kImobCadGen);
  EXPECT_EQ(n->FImobNeimprej, 255);
  EXPECT_EQ(n->FZonaCoop, 255);
}

TEST_F(FrameCtlTest, DeleteAsksAndPasteRefusesASecondLand) {
  Load();
  answer = false;
  ctl.SelectNode(A(), A()->GetParcela(1));
  EXPECT_FALSE(ctl.DeleteNode(true));
  ctl.SelectNode(B(), nullptr);
  EXPECT_FALSE(ctl.DeleteNode(true));
  EXPECT_EQ(asked, (QStringList{"305 C1", "306 Imobil 2 - nou"}));
  EXPECT_FALSE(ctl.Modificat());
  EXPECT_FALSE(ctl.CanUndo());

  ctl.SelectNode(A(), A()->GetParcelaTeren());
  ctl.CopyNode();
  EXPECT_TRUE(ctl.CanPaste());
  ctl.SelectNode(B(), nullptr);
  const QString before = Work();
  EXPECT_FALSE(ctl.PasteNode());
  EXPECT_EQ(shown, QList<int>{11});
  EXPECT_EQ(Work(), before);
  EXPECT_FALSE(ctl.Modificat());

  // A property pasted in systematic mode becomes a general-cadastre one.
  Load(true, otGENERAL_CADASTRE);
  ctl.SelectNode(B(), nullptr);
  B()->FImobilType = kImobNou;
  ctl.CopyNode();
  ctl.PasteNode();
  EXPECT_EQ(ctl.Imobile().GetImobil(2)->FImobilType, kImobCadGen);
}

TEST_F(FrameCtlTest, ACutWhosePasteNeverComesIsUndoneWhole) {
  Load();
  const QString before = Work();
  ctl.SelectNode(A(), nullptr);
  ctl.CutNode();
  EXPECT_EQ(Tree(), "N[TEREN]");
  EXPECT_FALSE(clip.text.isEmpty());  // the text beside the stream
  ctl.Undo();
  EXPECT_EQ(Work(), before);
  EXPECT_FALSE(ctl.CanUndo());
}

TEST_F(FrameCtlTest, OperationTypesAndTheRulesTheyGovern) {
  Load();
  // Moves at the ends are refused.
  ctl.SelectNode(A(), nullptr);
  EXPECT_FALSE(ctl.CanMoveUp());
  ctl.SelectNode(A(), A()->GetParcela(2));
  EXPECT_FALSE(ctl.CanMoveDown());
  struct Case {
    bool systematic;
    int8_t oper;
    bool col9;
    bool col2row1;  // the building without points
  } const cases[] = {
      {false, otUPDATE_DATA_LAND, false, false}, {false, otUPDATE_DATA_UI, true, true},
      {false, otCREATE_UI, false, false},        {false, otRECREATE_UI, true, false},
      {false, otFIRST_REGISTRATION_UI, true, true}, {true, otUPDATE_DATA_UI, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "oper " << int(c.oper) << " systematic " << c.systematic);
    Load(c.systematic, c.oper);
    EXPECT_EQ(ctl.ConstrCol9Enabled(), c.col9);
    EXPECT_FALSE(ctl.ConstrCol2Editable(0));  // it has an outline
    EXPECT_EQ(ctl.ConstrCol2Editable(1), c.col2row1);
  }
  // The initial-lot flag is the user's only for a merge outside systematic mode.
  Load(false, otDISMEMBER);
  ctl.SetLotIniAlip(false);
  EXPECT_TRUE(ctl.Imobile().FLotIniAlip);
  Load(false, otAMALGAMATION);
  ctl.SetLotIniAlip(false);
  EXPECT_FALSE(ctl.Imobile().FLotIniAlip);
}

// ---------------------------------------------------------------- grids

TEST_F(FrameCtlTest, LandColumnsWriteBack) {
  struct Case {
    int col;
    const char* typed;
    const char* shown;
    bool beep;
    std::function<QString(const TSubParcela&)> field;
  };
  const Case cases[] = {
      {lcNr, " 7 ", "7", false, [](const TSubParcela& s) { return s.Nr; }},
      {lcSmas, "612.4", "612", false, [](const TSubParcela& s) { return RealToStrFix(s.Smas, 1); }},
      {lcSmas, "abc", "", false, [](const TSubParcela& s) { return RealToStrFix(s.Smas, 1); }},
      {lcDest, "E", "E", false, [](const TSubParcela& s) { return QString::number(s.DestTerenType); }},
      {lcDest, "x", "", false, [](const TSubParcela& s) { return QString::number(s.DestTerenType); }},
      {lcCateg, "PD - pădure", "PD", false, [](const TSubParcela& s) { return s.CategFol; }},
      {lcTitlu, "TP: 12;13", "12,13", true, [](const TSubParcela& s) { return s.FTitluProp; }},
      {lcTarla, "12;14", "12,14", true, [](const TSubParcela& s) { return s.FNrTarla; }},
      {lcTarla, "12", "12", false, [](const TSubParcela& s) { return s.FNrTarla; }},
      {lcParcela, "5/1", "5/1", false, [](const TSubParcela& s) { return s.FNrParcela; }},
      {lcNrTopo, "a\nb;c", "a b,c", true, [](const TSubParcela& s) { return s.NrTopo; }},
      {lcMent, "gard\r\nviu", "gard viu", true, [](const TSubParcela& s) { return s.FMentiuni; }},
  };
  const QString expectedField[] = {"7", "612.4", "0.0", "0", "-1", "PD", "12,13", "12,14", "12", "5/1", "a b,c",
                                   "gard viu"};
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.col << " typed " << c.typed);
    Load();
    beeps = 0;
    const bool beep = ctl.SetLandCell(0, c.col, QString::fromUtf8(c.typed));
    EXPECT_EQ(beep, c.beep);
    EXPECT_EQ(beeps, c.beep ? 1 : 0);
    EXPECT_EQ(ctl.LandRows()[0][c.col], QString::fromUtf8(c.shown));
    EXPECT_EQ(c.field(A()->GetParcelaTeren()->GetSubParcela(0)), expectedField[i++]);
    EXPECT_TRUE(ctl.Modificat());
    ctl.Undo();
    EXPECT_EQ(A()->GetParcelaTeren()->GetSubParcela(0).Nr, "1");
  }
}

// The frame of the documentation's editor keeps no history of its own (the
// documentation's document does): a typed cell, a tree command and a cell
// that changed nothing leave no picture to undo, the edit itself is told.
TEST_F(FrameCtlTest, WithoutAHistoryOfItsOwnNoPictureIsTaken) {
  Load();
  ctl.SetKeepHistory(false);
  EXPECT_FALSE(ctl.SetLandCell(0, lcNr, QStringLiteral("7")));
  EXPECT_TRUE(ctl.Modificat());
  EXPECT_EQ(A()->GetParcelaTeren()->GetSubParcela(0).Nr, "7");
  ctl.SetLandCell(0, lcNr, QStringLiteral("7"));
  ctl.BeginCommand();
  EXPECT_FALSE(ctl.CanUndo());
  ctl.Undo();
  EXPECT_EQ(A()->GetParcelaTeren()->GetSubParcela(0).Nr, "7") << "nothing to undo in the frame";
  // Its own history back on (a dialog of its own): one step per cell again.
  ctl.SetKeepHistory(true);
  ctl.SetLandCell(0, lcNr, QStringLiteral("8"));
  ASSERT_TRUE(ctl.CanUndo());
  ctl.Undo();
  EXPECT_EQ(A()->GetParcelaTeren()->GetSubParcela(0).Nr, "7");
}

TEST_F(FrameCtlTest, TaxThresholdAndUnchangedCellsRaiseNothing) {
  Load();
  ctl.SetLandCell(0, lcValImp, "10");
  ctl.SetModificat(false);
  ctl.SetLandCell(0, lcValImp, "10.004");
  EXPECT_DOUBLE_EQ(A()->GetParcelaTeren()->GetSubParcela(0).ValImpozit, 10);
  EXPECT_FALSE(ctl.Modificat());
  ctl.SetLandCell(0, lcValImp, "10.02");
  EXPECT_DOUBLE_EQ(A()->GetParcelaTeren()->GetSubParcela(0).ValImpozit, 10.02);
  EXPECT_EQ(ctl.LandRows()[0][lcValImp], "10.02");
  EXPECT_TRUE(ctl.Modificat());
  // The same text again is no edit.
  ctl.SetModificat(false);
  ctl.SetLandCell(0, lcTarla, "");
  ctl.SetConstrCell(0, ccGrup, "CL");
  EXPECT_FALSE(ctl.Modificat());
}

TEST_F(FrameCtlTest, BuildingColumnsWriteBackAndTheDeedRules) {
  Load(false, otUPDATE_DATA_UI);  // units operation: column 9 and C2's built area editable
  ASSERT_EQ(ctl.ConstrRows().size(), 2u);
  TParcela* c1 = A()->GetParcela(1);
  TParcela* c2 = A()->GetParcela(2);
  EXPECT_EQ(ctl.ConstrRows()[0][ccSconstr], "100.0");  // the outline's area
  EXPECT_EQ(ctl.ConstrRows()[1][ccSconstr], "35.0");   // the auxiliary one
  EXPECT_EQ(ctl.ConstrRows()[1][ccNrUI], "2");
  EXPECT_EQ(ctl.StotConstrText(), "135.0");

  ctl.SetConstrCell(0, ccNr, "abc");
  EXPECT_EQ(c1->FNumar, -1);
  ctl.SetConstrCell(0, ccNr, "4");
  EXPECT_EQ(c1->FNumar, 4);
  ctl.SetConstrCell(0, ccGrup, "CAS - construcţii admin. şi soc. culturale");
  EXPECT_EQ(c1->ConstrInfo().CodGrupDest, "CAS");
  ctl.SetConstrCell(0, ccSconstr, "77");  // a building with an outline keeps 0 aside
  EXPECT_EQ(c1->ConstrInfo().GetSmasAux(), 0);
  ctl.SetConstrCell(1, ccSconstr, "40");
  EXPECT_EQ(c2->ConstrInfo().GetSmasAux(), 40);
  EXPECT_EQ(c2->ConstrInfo().GetNrTopo(), "T1-C2");
  ctl.SetConstrCell(0, ccNiv, "zz");
  EXPECT_TRUE(c1->ConstrInfo().HasNrNiv);
  EXPECT_EQ(c1->ConstrInfo().NrNiv, 1);
  ctl.SetConstrCell(0, ccNiv, "");
  EXPECT_FALSE(c1->ConstrInfo().HasNrNiv);
  ctl.SetConstrCell(0, ccNiv, "3");
  ctl.SetConstrCell(0, ccSdesf, "300");
  EXPECT_DOUBLE_EQ(c1->ConstrInfo().Sdesf, 300);
  ctl.SetConstrCell(0, ccValImp, "12.5");
  EXPECT_DOUBLE_EQ(c1->ConstrInfo().ValImpozit, 12.5);
  ctl.SetConstrCell(0, ccNrUInscr, "3");
  EXPECT_EQ(c1->ConstrInfo().NrUnitInscrise, 3);
  ctl.SetConstrCell(0, ccMent, "a\nb");
  EXPECT_EQ(c1->ConstrInfo().FMentiuni, "a b");

  // A legal area typed where "Are acte" is empty makes it "Da".
  ctl.SetConstrCell(0, ccSacte, "90");
  EXPECT_EQ(ctl.ConstrRows()[0][ccAreActe], "Da");
  EXPECT_TRUE(c1->ConstrInfo().HasAreActe && c1->ConstrInfo().AreActe);
  EXPECT_EQ(ctl.SacteConstrText(), "90.0");
  EXPECT_DOUBLE_EQ(A()->FSlegConstr, 90);
  // Back to "Nu": the legal area goes and leaves the total.
  ctl.SetConstrCell(0, ccAreActe, "Nu");
  EXPECT_EQ(ctl.ConstrRows()[0][ccSacte], "");
  EXPECT_DOUBLE_EQ(c1->ConstrInfo().Sacte, 0);
  EXPECT_EQ(ctl.SacteConstrText(), "0.0");
  EXPECT_TRUE(c1->ConstrInfo().HasAreActe);
  EXPECT_FALSE(c1->ConstrInfo().AreActe);

  // Column 9 outside the operations that register units is not stored.
  Load(false, otUPDATE_DATA_LAND);
  ctl.SetConstrCell(0, ccNrUInscr, "3");
  EXPECT_EQ(A()->GetParcela(1)->ConstrInfo().NrUnitInscrise, 0);
  // Outside a units operation the auxiliary area is written as none.
  ctl.SetConstrCell(1, ccSconstr, "40");
  EXPECT_EQ(A()->GetParcela(2)->ConstrInfo().GetSmasAux(), 0);
}

TEST_F(FrameCtlTest, ProposalsAndTotals) {
  Load();
  EXPECT_EQ(ctl.StotTerenText(), "850");
  ctl.AddLandRow(1);
  ASSERT_EQ(ctl.LandRows().size(), 3u);
  EXPECT_EQ(ctl.LandRows()[2][lcDest], "I");  // the address's destination
  EXPECT_EQ(ctl.ProposeLand(2, lcSmas), "150");
  EXPECT_EQ(ctl.ProposeLand(2, lcNr), "3");
  EXPECT_EQ(A()->GetParcelaTeren()->SubParceleList.Count(), 3);  // nothing stored but the new row
  EXPECT_EQ(A()->GetParcelaTeren()->GetSubParcela(2).Smas, 0);
  ctl.SetLandCell(2, lcSmas, "150");
  EXPECT_EQ(ctl.StotTerenText(), "1000");
  EXPECT_EQ(ctl.ProposeLand(2, lcSmas), "");

  // Levels x built area, then the developed area for the legal one.
  EXPECT_EQ(ctl.ProposeConstr(0, ccSdesf), "200.0");
  EXPECT_EQ(ctl.ProposeConstr(0, ccSacte), "");  // "Are acte" not "Da"
  ctl.SetConstrCell(0, ccAreActe, "Da");
  EXPECT_EQ(ctl.ProposeConstr(0, ccSacte), "200.0");
  ctl.SetConstrCell(0, ccSdesf, "180");
  EXPECT_EQ(ctl.ProposeConstr(0, ccSacte), "180.0");
  EXPECT_EQ(A()->GetParcela(1)->ConstrInfo().Sacte, 0);

  // The legal land total is the property's; emptied it says none.
  ctl.SetSacteTerenText("990");
  EXPECT_TRUE(A()->FHasSlegTeren);
  EXPECT_DOUBLE_EQ(A()->FSlegTeren, 990);
  ctl.SetSacteTerenText("");
  EXPECT_FALSE(A()->FHasSlegTeren);
}

TEST_F(FrameCtlTest, DeleteCutAndPasteOfCellsRecomputeTotalsInOneStep) {
  Load();
  ctl.ClearLandCells(0, lcSmas, 0, lcSmas);
  EXPECT_EQ(ctl.StotTerenText(), "250");
  EXPECT_EQ(A()->GetParcelaTeren()->GetSubParcela(0).Smas, 0);
  ctl.Undo();
  EXPECT_EQ(ctl.StotTerenText(), "850");
  // A pasted block of two rows and two columns; the tarla separators fixed.
  ctl.PasteLandCells(0, lcSmas, "100\tE\r\n200\tI\r\n");
  EXPECT_EQ(ctl.StotTerenText(), "300");
  EXPECT_EQ(A()->GetParcelaTeren()->GetSubParcela(0).DestTerenType, 0);
  ctl.PasteLandCells(1, lcTarla, "3;4");
  EXPECT_EQ(A()->GetParcelaTeren()->GetSubParcela(1).FNrTarla, "3,4");
  ctl.Undo();
  ctl.Undo();
  EXPECT_EQ(ctl.StotTerenText(), "850");
  EXPECT_FALSE(ctl.CanUndo());
  // Buildings: clearing the built areas also clears the locked column.
  Load(false, otUPDATE_DATA_UI);
  ctl.ClearConstrCells(1, ccSconstr, 1, ccSconstr);
  EXPECT_EQ(ctl.StotConstrText(), "100.0");
  ctl.Undo();
  EXPECT_EQ(ctl.StotConstrText(), "135.0");
}

TEST_F(FrameCtlTest, RowsTheGridGrowsByAndBuildingsCopiedToAnotherProperty) {
  Load();
  // A cell typed in a row below the last: the row exists with the address's destination.
  ctl.SetLandCell(3, lcSmas, "20");
  ASSERT_EQ(A()->GetParcelaTeren()->SubParceleList.Count(), 4);
  EXPECT_EQ(A()->GetParcelaTeren()->GetSubParcela(2).DestTerenType, 1);
  EXPECT_EQ(A()->GetParcelaTeren()->GetSubParcela(3).Smas, 20);
  EXPECT_EQ(ctl.StotTerenText(), "870");
  // A building copied into the other property, once.
  ctl.AddParcConstr(A()->GetParcela(1), B());
  EXPECT_EQ(Tree(), "V[TEREN,C1,C2] N[TEREN,C1]");
  EXPECT_EQ(ctl.SelParc(), B()->GetParcela(1));
  ctl.AddParcConstr(A()->GetParcela(1), B());
  EXPECT_EQ(Tree(), "V[TEREN,C1,C2] N[TEREN,C1]");
  // The same-address setting copies the address to the buildings with the hint.
  Load(true, otGENERAL_CADASTRE);
  A()->FAddress = Intravilan();
  hints.clear();
  ctl.SetConstrSameAdr(true);
  EXPECT_TRUE(A()->GetParcela(2)->Address().IsEqualWith(A()->FAddress));
  ASSERT_EQ(hints.size(), 1);
  EXPECT_TRUE(hints[0].startsWith("Pentru construcţii au fost schimbate adresele"));
}

TEST_F(FrameCtlTest, LandRowsAndBuildingRowsCommands) {
  Load();
  ctl.MoveLandRow(0, false);
  EXPECT_EQ(A()->GetParcelaTeren()->GetSubParcela(0).Nr, "2");
  answer = false;
  EXPECT_FALSE(ctl.DeleteLandRows(0, 1));
  EXPECT_EQ(asked.last(), "3020");
  answer = true;
  EXPECT_TRUE(ctl.DeleteLandRows(0, 0));
  EXPECT_EQ(asked.last(), "302");
  EXPECT_EQ(ctl.StotTerenText(), "600");
  EXPECT_TRUE(ctl.DeleteConstrRows(0, 1));
  EXPECT_EQ(Tree(), "V[TEREN] N[TEREN]");
}

// ---------------------------------------------------------------- values

TEST_F(FrameCtlTest, PropertyAndBuildingNumbers) {
  Load();
  ctl.SelectNode(B(), nullptr);
  ctl.SetOperType(otFIRST_REGISTRATION);  // a new property shows its numbers then
  ctl.SetModificat(false);
  // Outside systematic mode the identifier typed is the land-book and cadastral number.
  ctl.TypingIE("12 34 5");
  EXPECT_EQ(B()->FNrIE, "12345");
  EXPECT_EQ(B()->FNrCF, "12345");
  EXPECT_EQ(B()->FNrCad, "12345");
  EXPECT_TRUE(ctl.Modificat());
  EXPECT_EQ(ctl.ImobNumberRows().Values.mid(0, 3), (QStringList{"12345", "12345", "12345"}));
  EXPECT_EQ(ctl.SetImobNumber(3, "  T  9;;10 "), "T 9;10");
  // The keys typed into the identifier are one step together.
  ctl.SelectNode(B(), nullptr);
  while (ctl.CanUndo()) ctl.Undo();
  ctl.TypingIE("7");
  ctl.TypingIE("77");
  ctl.TypingIE("778");
  ctl.Undo();
  EXPECT_FALSE(ctl.CanUndo());
  EXPECT_EQ(B()->FNrIE, "");
  // Systematic mode: no copy, a tax value row.
  Load(true, otGENERAL_CADASTRE);
  ctl.TypingIE("999");
  EXPECT_EQ(A()->FNrCF, "100");
  EXPECT_EQ(ctl.SetImobNumber(4, "12.345"), "12.35");
  EXPECT_EQ(ctl.ImobNumberRows().Keys.size(), 5);

  // Building numbers: the number list takes digits only; the topographic
  // number keeps the auxiliary built area.
  EXPECT_TRUE(TFrameImobCtl::ConstrNrAcceptsKey(u'7'));
  EXPECT_TRUE(TFrameImobCtl::ConstrNrAcceptsKey(u'\b'));
  EXPECT_FALSE(TFrameImobCtl::ConstrNrAcceptsKey(u'a'));
  EXPECT_FALSE(TFrameImobCtl::ConstrNrAcceptsKey(u'-'));
  ctl.SelectNode(A(), A()->GetParcela(2));
  EXPECT_EQ(ctl.ConstrNumberRows().Keys.size(), 3);
  EXPECT_EQ(ctl.SetConstrNumberRow(2, " T1 -  C2b "), "T1 - C2b");
  EXPECT_EQ(A()->GetParcela(2)->ConstrInfo().GetSmasAux(), 35);
  EXPECT_EQ(ctl.SetConstrNumber("9"), "9");
  EXPECT_EQ(A()->GetParcela(2)->FNumar, 9);
  EXPECT_EQ(ctl.ConstrRows()[1][ccNr], "9");
}

// An address whose locality the loaded register lacks (as read from a file)
// comes back from an undo as it was, the building's too.
TEST_F(FrameCtlTest, UndoKeepsAnAddressTheRegisterDoesNotKnow) {
  Load();
  TAddress building = Intravilan();
  building.SetPostalNumber(QStringLiteral("7"));
  A()->GetParcela(1)->EditAddress() = building;
  const QString before = Work();
  ResetVocabRegisters();
  ctl.SelectNode(A(), nullptr);
  EXPECT_EQ(ctl.SetImobNumber(3, "T2"), "T2");
  ASSERT_TRUE(ctl.CanUndo());
  ctl.Undo();
  EXPECT_EQ(A()->FNrTopo, "T1");
  EXPECT_TRUE(A()->FAddress.IsValid());
  EXPECT_TRUE(A()->GetParcela(1)->Address().IsEqualWith(building));
  EXPECT_EQ(Work(), before);
}

TEST_F(FrameCtlTest, SupplementaryBoxesAndObservations) {
  Load(true, otGENERAL_CADASTRE);
  ctl.SetModificat(false);
  ctl.SetImobNeimprej(255);  // undetermined stays: no change
  EXPECT_FALSE(ctl.Modificat());
  ctl.SetImobNeimprej(1);
  EXPECT_EQ(A()->FImobNeimprej, 1);
  EXPECT_TRUE(ctl.Modificat());
  ctl.SetZonaCoop(0);
  EXPECT_EQ(A()->FZonaCoop, 0);
  // Same numbers: copied to the buildings with the hint.
  A()->GetParcela(1)->EditConstrInfo().NrCfVeche = "x";
  ctl.SetConstrSameCadCF(true);
  EXPECT_EQ(A()->GetParcela(1)->ConstrInfo().NrCfVeche, "100-C1");
  ASSERT_FALSE(hints.isEmpty());
  EXPECT_TRUE(hints.last().startsWith("Pentru construcţii au fost schimbate numerele"));
  ctl.SetObservatii("  a   b  ");
  EXPECT_EQ(A()->FObservatii, "a b");
  // Outside systematic mode the boxes do nothing.
  Load();
  ctl.SetImobNeimprej(1);
  EXPECT_EQ(A()->FImobNeimprej, 255);
  EXPECT_FALSE(ctl.Modificat());
}

TEST_F(FrameCtlTest, RenumberingLotsIsAnEdit) {
  Load(false, otDISMEMBER);
  auto* c = new TImobil;
  c->FImobilType = kImobNou;
  ctl.Imobile().Add(c);
  auto* d = new TImobil;
  d->FImobilType = kImobNou;
  ctl.Imobile().Add(d);
  ctl.SetModificat(false);
  ASSERT_TRUE(ctl.CanRenumLots());
  EXPECT_TRUE(ctl.RenumLots("L/1"));
  EXPECT_EQ(A()->FNrLot, "");  // the old property is no lot of a split
  EXPECT_EQ(B()->FNrLot, "L/1");
  EXPECT_EQ(c->FNrLot, "L/2");
  EXPECT_EQ(d->FNrLot, "L/3");
  EXPECT_TRUE(ctl.Modificat());
  EXPECT_FALSE(ctl.RenumLots(""));
  Load(false, otUPDATE_DATA_LAND);
  EXPECT_FALSE(ctl.CanRenumLots());
}

TEST_F(FrameCtlTest, AddressesOfPropertiesAndBuildings) {
  Load();
  // A new address for the property: question 378 on the land destination
  // (all rows intravilan already: not asked), 335 since C2's address differs.
  A()->FConstrSameAdr = false;
  TAddress a = Intravilan();
  a.SetPostalNumber("7");
  ctl.SelectNode(A(), nullptr);
  ctl.ApplyEditedAddress(a);
  EXPECT_EQ(A()->FAddress.PostalNumber, "7");
  EXPECT_EQ(asked, QStringList{"335"});
  EXPECT_TRUE(A()->FConstrSameAdr);
  EXPECT_EQ(A()->GetParcela(2)->Address().PostalNumber, "7");
  EXPECT_TRUE(ctl.Modificat());
  // Copy it, paste it onto the other property: its land takes the destination.
  ASSERT_TRUE(ctl.CanCopyAddress());
  ctl.CopyAddress();
  ctl.SelectNode(B(), nullptr);
  ASSERT_TRUE(ctl.CanPasteAddress());
  ctl.PasteAddress();
  EXPECT_EQ(B()->FAddress.PostalNumber, "7");
  EXPECT_EQ(B()->GetParcelaTeren()->GetSubParcela(0).DestTerenType, 1);
  // One address for all buildings.
  TAddress c = Intravilan();
  c.SetPostalNumber("9");
  ctl.AddressAllConstr(c);
  EXPECT_EQ(A()->GetParcela(1)->Address().PostalNumber, "9");
  EXPECT_EQ(A()->FAddress.PostalNumber, "7");
  EXPECT_EQ(ctl.SelImob(), A());
  // A land node has no address.
  ctl.SelectNode(A(), A()->GetParcelaTeren());
  EXPECT_EQ(ctl.SelAddress(), nullptr);
}

// ---------------------------------------------------------------- favourites and layout

TEST_F(FrameCtlTest, MentionFavouritesInTheSettingsFile) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString ini = dir.filePath("VUD.ini");
  Load();
  EXPECT_EQ(ctl.AddMentFav(true, "  ", ini), TFrameImobCtl::faEmpty);
  EXPECT_EQ(ctl.AddMentFav(true, "gard viu", ini), TFrameImobCtl::faAdded);
  EXPECT_EQ(ctl.AddMentFav(true, "linia 1\\nlinia 2", ini), TFrameImobCtl::faAdded);
  beeps = 0;
  EXPECT_EQ(ctl.AddMentFav(true, "gard viu", ini), TFrameImobCtl::faExists);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(ctl.AddMentFav(false, "acoperiş ţiglă", ini), TFrameImobCtl::faAdded);
  EXPECT_EQ(test::PyIniSection(ini, "MentTeren favorites"),
            "Ment0=gard viu\nCount=2\nMent1=linia 1\\nlinia 2");
  EXPECT_EQ(test::PyIniSection(ini, "MentConstr favorites"), "Ment0=acoperiş ţiglă\nCount=1");
  // Newest first, the escaped line break a CR.
  EXPECT_EQ(ctl.MentFavList(true, ini), (QStringList{"linia 1\rlinia 2", "gard viu"}));
  // The pick dialog's edited list: written back in the order added, without duplicates.
  ctl.SaveMentFavList(true, {"nou", "gard viu", "nou"}, ini);
  EXPECT_EQ(test::PyIniSection(ini, "MentTeren favorites"), "Ment0=nou\nMent1=gard viu\nCount=2");
  ctl.SaveMentFavList(true, {}, ini);
  EXPECT_EQ(test::PyIniSection(ini, "MentTeren favorites"), "");
  EXPECT_FALSE(ctl.HasMentFav(true));
  ctl.ReadMentFavFlags(ini);
  EXPECT_TRUE(ctl.HasMentFav(false));

  // The mention editor: two lines become one cell with one "\n".
  ctl.SetMentFromEditor(true, 0, "gard  viu\r\nspre N\r\n");
  EXPECT_EQ(A()->GetParcelaTeren()->GetSubParcela(0).FMentiuni, "gard viu\\nspre N");
  EXPECT_EQ(MentCellToEditor("a\\nb"), "a\nb");
}

TEST_F(FrameCtlTest, LayoutKeysScaledByTheStoredResolution) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Plovit.ini");
  TFrameLayout cur;
  cur.PAI_height = 193, cur.PDT_height = 115, cur.PIL_width = 150, cur.PPT_width = 210, cur.PPI_width = 400;
  cur.GridTeren = {60, 80, 30};
  cur.GridConstr = {50};
  cur.GridCooSup = {40, 40};
  // Nothing stored: the list and property panels take their per cent.
  {
    TIniFis ini(file, true);
    const TFrameLayout d = ReadFrameLayout(ini, "FormGenCP setting", false, 120, 108, cur, 96);
    EXPECT_EQ(d.PIL_width, 180);
    EXPECT_EQ(d.PPT_width, 226);
    EXPECT_EQ(d.PAI_height, 193);
  }
  ASSERT_TRUE(WriteFrameLayout(file, "FormGenCP setting", true, cur, 96));
  struct Case {
    int dpi;
    int pai, pil, ppi, col1;
  } const cases[] = {{96, 193, 150, 400, 80}, {144, 290, 225, 600, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    TIniFis ini(file, true);
    const TFrameLayout r = ReadFrameLayout(ini, "FormGenCP setting", true, 120, 108, cur, c.dpi);
    EXPECT_EQ(r.PAI_height, c.pai);
    EXPECT_EQ(r.PIL_width, c.pil);
    EXPECT_EQ(r.PPI_width, c.ppi);
    EXPECT_EQ(r.GridTeren.value(1), c.col1);
  }
  // Written at 144 and read at 96: back to the 96 sizes.
  TFrameLayout big = cur;
  big.PAI_height = 290;
  ASSERT_TRUE(WriteFrameLayout(file, "FormDescImobCM setting", false, big, 144));
  TIniFis ini(file, true);
  EXPECT_EQ(ReadFrameLayout(ini, "FormDescImobCM setting", false, 120, 100, cur, 96).PAI_height, 193);
  EXPECT_FALSE(ini.ValueExists("FormDescImobCM setting", "PPI_width"));
  // A file that cannot be written: a few tries, then false with the reason.
  QString why;
  EXPECT_FALSE(WriteFrameLayout(dir.filePath("no/such/dir/x.ini"), "S", false, cur, 96, &why));
  EXPECT_FALSE(why.isEmpty());
}

// A building's outline area is shown with the building decimals, not rounded
// first to the land's (whole square metres here): 99.4 stays 99.4.
TEST_F(FrameCtlTest, ABuildingsAreaKeepsTheBuildingDecimals) {
  ctl.InitFrame(false);
  TImobile& w = ctl.Imobile();
  w.FOperType = otUPDATE_DATA_LAND;
  auto* a = new TImobil;
  a->FImobilType = kImobNou;
  TParcela* t = Rect(true, 0, 0, 0, 40, 25);
  t->SubParceleList.Add(Sub("1", 1000, 1, "CC"));
  a->Parcele.Add(t);
  a->Parcele.Add(Rect(false, 1, 5, 5, 9.94, 10));  // 99.4 m²
  a->Parcele.Add(Rect(false, 2, 20, 5, 4.26, 10));  // 42.6 m²
  w.Add(a);
  ctl.LoadImobileInTreeView();
  ASSERT_EQ(ctl.ConstrRows().size(), 2u);
  EXPECT_EQ(ctl.ConstrRows()[0][ccSconstr], "99.4");
  EXPECT_EQ(ctl.ConstrRows()[1][ccSconstr], "42.6");
  EXPECT_EQ(ctl.StotConstrText(), "142.0");
}


}  // namespace
}  // namespace plovit::cadastre

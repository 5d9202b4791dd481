// The deeds frame of the CP editor, offscreen: the work's deeds shown in it,
// and after each of its operations (a deed added through the deed dialog,
// edited, moved, put among the favourites and taken back from them, removed,
// typed into its cell) the work holds the deeds the grid shows, in its
// order; the saved CPxml file and the generated documents name them; a
// check message about a deed leads to its row of the frame's grid.
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "AncpiXml.h"
#include "CheckGridCP.h"
#include "CPTestKit.h"
#include "DeedTypes.h"
#include "DocModels.h"
#include "ComboSmart.h"
#include "FormIntDeed.h"
#include "FrameActe.h"
#include "FrmDlgSelItem.h"
#include "FrmGenCP.h"
#include "MyIniFis.h"
#include "VudGlobals.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The deeds as "number|authority" in order.
QStringList Names(const TDeedList& l) {
  QStringList out;
  for (int i = 0; i < l.Count(); ++i) out << l.GetDeed(i).Number + u'|' + l.GetDeed(i).Authority;
  return out;
}

QStringList GridNames(TFrameActe* f) {
  QStringList out;
  TXStringGrid* g = f->XStringGridActe;
  for (int r = 1; r < g->RowCount(); ++r)
    out << g->Cells(kActeColNumber, r) + u'|' + g->Cells(kActeColAuthority, r);
  return out;
}

// The first radio button of the favourites pick chosen, then "Select".
void PickFirstFavourite() {
  QTimer::singleShot(0, [] {
    auto* d = dynamic_cast<ui::TFormDlgSelItem*>(QApplication::activeModalWidget());
    if (!d) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<ui::TFormDlgSelItem*>(w); f && f->isVisible()) d = f;
    }
    ASSERT_NE(d, nullptr) << "the favourites pick is not open";
    const QList<ui::TWrapRadioButton*> items = d->findChildren<ui::TWrapRadioButton*>();
    ASSERT_FALSE(items.isEmpty());
    items.first()->click();
    d->Frame.ButtonSelect->click();
  });
}

class DeedsFormTest : public cptest::CPFixture {
 protected:
  void SetUp() override {
    cptest::CPFixture::SetUp();
    savedVud = VudIniFileName;
    VudIniFileName = files.optFile;
    QDir().mkpath(Path(QStringLiteral("w")));
    work = WriteCpWork(QStringLiteral("w/Lucrare.cpxml"));
    TIniFis ini(files.optFile, false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("ComplSave"), false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("SaveFileBakCP"), false);
    ASSERT_TRUE(ini.UpdateFile());
  }
  void TearDown() override {
    SetFormIntDeedExec({});
    VudIniFileName = savedVud;
    cptest::CPFixture::TearDown();
  }
  // The deed dialog answered: number, authority and type set (empty: kept), OK or Cancel.
  void AnswerDeedDialog(const QString& number, const QString& authority, int type, bool ok, int* runs) {
    SetFormIntDeedExec([=](TFormIntDeed& d) {
      ++*runs;
      if (!ok) return int(QDialog::Rejected);
      if (!number.isEmpty()) d.NumberEdit()->setText(number);
      if (!authority.isEmpty()) d.AuthorityEdit()->setText(authority);
      // A group of types is listed with its number negative.
      if (type >= 0)
        d.TypeCombo()->setCurrentIndex(d.TypeCombo()->findData(type < cadastre::kDeedGroupCount ? -(type + 1) : type + 1));
      if (d.DateEdit()->isEnabled()) d.DateEdit()->setDate(QDate(2024, 5, 6));
      d.OkButton()->click();
      return d.result();
    });
  }
  QString work, savedVud;
};

TEST_F(DeedsFormTest, EveryFrameOperationLeavesTheWorkWithTheDeedsShown) {
  TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
  form.show();
  form.FirstActivation();
  TFrameActe* f = form.FrameActe();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->objectName(), QStringLiteral("FrameActe1"));
  TXStringGrid* g = f->XStringGridActe;
  EXPECT_EQ(f->Layout().ColScanFile, 0);
  EXPECT_EQ(g->ColCount(), 5) << "the CP editor's deeds have no scanned-file column";
  const QStringList start = Names(form.Editor().Deeds());
  ASSERT_EQ(start.size(), 2);
  EXPECT_EQ(GridNames(f), start);
  EXPECT_FALSE(form.Editor().Modified());
  const auto inStep = [&](const char* what) {
    form.SyncPersons();
    EXPECT_EQ(Names(form.Editor().Deeds()), GridNames(f)) << what;
    EXPECT_TRUE(form.Editor().Modified()) << what;
  };

  // Added below the current row through the dialog.
  int runs = 0;
  AnswerDeedDialog(U("A-901"), U("BNP Popa"), 2, true, &runs);
  g->SetRow(1);
  f->ButtonAdd->click();
  EXPECT_EQ(runs, 1);
  inStep("add");
  EXPECT_EQ(Names(form.Editor().Deeds()), (QStringList{start[0], U("A-901|BNP Popa"), start[1]}));
  // Edited in the dialog (double-click and "Editaţi" open it alike).
  AnswerDeedDialog(QString(), U("BNP Marinescu"), -1, true, &runs);
  g->SetRow(2);
  f->ActionEdit->trigger();
  EXPECT_EQ(runs, 2);
  inStep("edit");
  EXPECT_EQ(form.Editor().Deeds().GetDeed(1).Authority, U("BNP Marinescu"));
  // Moved down, then up again past the first.
  g->SetRow(2), g->SelectRow(2);
  f->ButtonDown->click();
  inStep("down");
  EXPECT_EQ(form.Editor().Deeds().GetDeed(2).Number, U("A-901"));
  g->SetRow(3), g->SelectRow(3);
  f->ButtonUp->click();
  g->SetRow(2), g->SelectRow(2);
  f->ButtonUp->click();
  inStep("up");
  EXPECT_EQ(form.Editor().Deeds().GetDeed(0).Number, U("A-901"));
  // Into the favourites, removed, and taken back from them into a new row
  // (the dialog of the added row cancelled).
  g->SetRow(1);
  f->VerifButTabelActe(1);
  ASSERT_TRUE(f->ButtonAddFav->isEnabled());
  f->ButtonAddFav->click();
  EXPECT_TRUE(f->ButtonLoadFav->isEnabled());
  cpSink.answers = {mrYes};
  g->SetRow(1), g->SelectRow(1);
  f->ButtonDel->click();
  inStep("delete");
  EXPECT_EQ(Names(form.Editor().Deeds()), start);
  AnswerDeedDialog({}, {}, -1, false, &runs);
  g->SetRow(2);
  f->ButtonAdd->click();
  ASSERT_EQ(g->RowCount(), 4);
  EXPECT_EQ(g->Row(), 3);
  PickFirstFavourite();
  f->ButtonLoadFav->click();
  inStep("favourite");
  EXPECT_EQ(Names(form.Editor().Deeds()), (QStringList{start[0], start[1], U("A-901|BNP Marinescu")}));
  EXPECT_EQ(form.Editor().Deeds().GetDeed(2).FDeedType, 2);
  // A number typed into its cell.
  g->SetCell(kActeColNumber, 1, U("1234 bis"));
  g->Modified = true;
  inStep("cell");
  EXPECT_EQ(form.Editor().Deeds().GetDeed(0).Number, U("1234 bis"));

  // Saved: the file holds exactly these deeds; reopened, the frame shows them.
  form.SaveCPxmlClick();
  EXPECT_FALSE(form.Editor().Modified()) << cpSink.errors.join(u'\n').toStdString();
  TAncpiXmlFile x;
  TDeedList back;
  TPersonList persons;
  TImobile im;
  TInfoSuplLucr info;
  TPersAut aut;
  ASSERT_TRUE(bool(x.LoadFromFile(work)));
  x.GetAllData(aut, &persons, &back, nullptr, nullptr, &im, &info, 500);
  EXPECT_EQ(Names(back), GridNames(f));
  form.close();
  TFormGenCP again(files, QStringLiteral("/CP"), work, QString());
  again.show();
  again.FirstActivation();
  EXPECT_EQ(GridNames(again.FrameActe()), Names(back));
  again.close();
}

// A new work's grid starts with one empty row and the first deed added goes
// into it (no empty row is left above it); a row added and left empty is no
// deed of the work and the check finds none incomplete.
TEST_F(DeedsFormTest, ANewWorkHoldsOnlyTheDeedsAdded) {
  TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
  form.show();
  form.FirstActivation();
  TFrameActe* f = form.FrameActe();
  TXStringGrid* g = f->XStringGridActe;
  ASSERT_EQ(g->RowCount(), 2);
  ASSERT_TRUE(g->IsEmpty());
  int runs = 0;
  AnswerDeedDialog(U("1235"), U("BNP Popescu Maria"), 2, true, &runs);
  g->SetRow(1);
  f->ButtonAdd->click();
  ASSERT_EQ(runs, 1);
  ASSERT_EQ(g->RowCount(), 2) << "the deed in the empty row";
  AnswerDeedDialog({}, {}, -1, false, &runs);
  g->SetRow(1);
  f->ButtonAdd->click();
  ASSERT_EQ(g->RowCount(), 3);
  form.SyncPersons();
  EXPECT_EQ(Names(form.Editor().Deeds()), QStringList{U("1235|BNP Popescu Maria")});
  EXPECT_EQ(GridNames(f), Names(form.Editor().Deeds()));

  TCheckGridCP check;
  check.SetDeedList(form.Editor().Deeds());
  int done = 0;
  check.StartCheckAll(false, [&](TCheckEngine*) { ++done; });
  check.WaitForWorkers();
  for (int i = 0; i < 50 && done == 0; ++i) QCoreApplication::processEvents();
  ASSERT_EQ(done, 1);
  QStringList deedMsgs;
  for (const auto& e : check.ListItems())
    if (e.Item && e.Item->PrincNodeType == pntActe) deedMsgs << e.Text;
  EXPECT_TRUE(deedMsgs.isEmpty()) << deedMsgs.join(u'\n').toStdString();
  form.close();
}

TEST_F(DeedsFormTest, TheDocumentsNameTheDeedsOfTheFrame) {
  // A document model naming every deed and the second one.
  const QString model = Path(QStringLiteral("modele/Cerere receptie.rtf"));
  QDir().mkpath(QFileInfo(model).path());
  WriteAll(model, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Acte: ACTE_TOT\\par Al doilea: ACT_2\\par}");
  {
    TIniFis ini(files.optFile, false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("ComplSave"), true);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("SaveFisGenProg"), false);
    TItemFileModel m;
    m.FileName = model;
    m.Format = QStringLiteral("Cerere NR_LUCR");
    WriteFileModelList(ini, QStringLiteral("GridFilesDocsModels"), QStringLiteral("4"), {m}, QString());
    ASSERT_TRUE(ini.UpdateFile());
  }
  TFormGenCP form(files, QStringLiteral("/CP"), work, QString());
  form.show();
  form.FirstActivation();
  form.Editor().SetOperType(4);
  TFrameActe* f = form.FrameActe();
  int runs = 0;
  AnswerDeedDialog(U("TX-7788"), U("BNP Vasilescu"), 2, true, &runs);
  f->XStringGridActe->SetRow(2);
  f->ButtonAdd->click();
  ASSERT_EQ(runs, 1);
  // The first deed removed: the documents name what the frame shows.
  cpSink.answers = {mrYes};
  f->XStringGridActe->SetRow(1), f->XStringGridActe->SelectRow(1);
  f->ButtonDel->click();
  form.SyncPersons();
  ASSERT_EQ(Names(form.Editor().Deeds()), GridNames(f));
  ASSERT_EQ(form.Editor().Deeds().Count(), 2);
  TCPEditor& ed = form.Editor();
  ASSERT_TRUE(ed.FinalizeCheckAndSave(false, false)) << ed.LastError().toStdString()
                                                     << cpSink.errors.join(u'\n').toStdString();
  const QString doc = Path(QStringLiteral("w/Cerere 77.rtf"));
  ASSERT_TRUE(ed.SavedFiles().contains(doc)) << ed.SavedFiles().join(u'|').toStdString();
  const QByteArray text = ReadAll(doc);
  const qsizetype second = text.indexOf("Al doilea");
  ASSERT_GE(second, 0) << text.toStdString();
  EXPECT_TRUE(text.left(second).contains("TX-7788")) << "every deed: " << text.toStdString();
  EXPECT_TRUE(text.mid(second).contains("TX-7788")) << "the second deed: " << text.toStdString();
  EXPECT_FALSE(text.contains("BNP Ionescu")) << "the removed deed is named: " << text.toStdString();
  form.close();
}

}  // namespace
}  // namespace plovit::cadastre::gui

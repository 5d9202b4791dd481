// The identification of a row's parcels in the land-title extract over a
// small table of parcels: the search interval from each combination of the
// area columns and tarla forms, the merge of parcels that add up to the
// upper bound, the choice and its answers, the placeholders that keep item i
// with sub-parcel i, the not-found notice.
#include <deque>
#include <gtest/gtest.h>

#include "AncpiTestKit.h"
#include "FileDocCad.h"
#include "GenCMDdapt.h"
#include "Imobile.h"
#include "PersonList.h"
#include "PersonsTestKit.h"
#include "DeedList.h"
#include "MsgSink.h"
#include "WorkUndo.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

// The parcels of the extract, searched as the database does: each given
// list an exact match of one of its ";" items, the area inside the
// interval when an upper bound is set.
class TTableSource : public TCMParcSource {
 public:
  QList<TInfoParc> parcels;
  struct TCall {
    QString cad, tarla, parc, titlu;
    double supMin, supMax;
  };
  QList<TCall> calls;
  bool FindParc(QString& cad, QString& tarla, QString& parc, QString& titlu, double supMin, double supMax,
                TInfoParcList* found, QString&) override {
    calls.append({cad, tarla, parc, titlu, supMin, supMax});
    auto in = [](const QString& list, const QString& v) { return list.isEmpty() || list.split(u';').contains(v); };
    // As the extract's search: without the cadastral number when it finds nothing with it.
    for (bool withCad : {true, false}) {
      for (const TInfoParc& p : parcels)
        if ((!withCad || in(cad, p.NrCad)) && in(tarla, p.NrTarla) && in(parc, p.NrParc) && in(titlu, p.NrTitlu) &&
            (supMax <= 0 || (p.Sup >= supMin && p.Sup <= supMax)))
          found->Add(p);
      if (found->Count() > 0 || cad.isEmpty()) break;
    }
    return true;
  }
  QList<TInfoTitle> titleRows;
  bool FindTitles(const QStringList& nrs, TInfoTitleList* out, QString&) override {
    for (const TInfoTitle& t : titleRows)
      if (nrs.contains(t.NrTitlu)) out->Add(t);
    return true;
  }
};

TInfoParc Parc(const QString& tarla, const QString& parc, const QString& titlu, double sup,
               const QString& categ = QStringLiteral("A")) {
  TInfoParc p;
  p.NrTarla = tarla, p.NrParc = parc, p.NrTitlu = titlu, p.Sup = sup, p.CategFol = categ;
  return p;
}

// A description whose land parcel has the sub-parcels given (tarla, parcel, area).
QString Desc(const QList<std::tuple<QString, QString, double>>& subs) {
  TImobile im;
  auto* p = new TImobil;
  TParcela* land = ancpitest::AncpiSquare(true, 0, 100, 200, 20, QStringLiteral("p"));
  int n = 1;
  for (const auto& [t, pc, a] : subs) {
    TSubParcela s = modeltest::Sub(QString::number(n++), a, 0, QStringLiteral("A"));
    s.SetNrTarla(t);
    s.SetNrParcela(pc);
    land->SubParceleList.Add(s);
  }
  p->Parcele.Add(land);
  im.Add(p);
  return im.SaveToCsvString(u',');
}

class CMDdapt : public ::testing::Test {
 protected:
  void Row(const QString& supMas, const QString& supActe, const QString& tarla, const QString& parc,
           const QString& titlu, const QString& desc = QString()) {
    TMemRowStore fresh(kCadMultiColCount, 2);
    fresh.SetCell(wcIdTeren, 1, QStringLiteral("L1"));
    fresh.SetCell(wcSupMas, 1, supMas);
    fresh.SetCell(wcSupActe, 1, supActe);
    fresh.SetCell(wcTarla, 1, tarla);
    fresh.SetCell(wcParcela, 1, parc);
    fresh.SetCell(wcNrTitlu, 1, titlu);
    fresh.SetCell(wcImobil, 1, desc);
    rows.TakeRows(fresh);
  }
  TCMIdentResult Run(const TCMIdentOpts& o = {}) {
    report.clear();
    return RowParcelIdentification(rows, 1, src, o, [this](const TCMParcAsk& a) {
      asks << a;
      return answer;
    }, &report);
  }
  QStringList Texts() const {
    QStringList t;
    for (const TCMReportLine& l : report) t << l.text;
    return t;
  }
  TMemRowStore rows{kCadMultiColCount, 2};
  TTableSource src;
  TCMReport report;
  QList<TCMParcAsk> asks;
  TCMParcChoice answer;
};

TEST_F(CMDdapt, SearchIntervalFromTheAreaColumnsAndTarlaForms) {
  struct Case {
    const char *supMas, *supActe, *tarla, *titlu;
    double p;
    bool lock;
    double lo, hi;
    const char* sentTarla;
  };
  const Case cases[] = {
      {"", "1000", "12", "", 50, false, 500, 1500, "12"},
      {"", "1000", "12,13", "", 50, false, 0, 1500, "12;13"},  // several values: no lower bound
      {"", "1000", "12 13 12", "", 50, false, 0, 1500, "12;13"},
      {"800", "", "12", "", 50, false, 400, 1200, "12"},       // no legal area: the measured one
      {"800", "0", "12", "", 20, false, 640, 960, "12"},
      {"", "", "12", "", 50, false, 0, 0, "12"},               // no area: no area condition
      {"", "1000", "12", "", 50, true, 0, 0, ""},              // locked: the title alone, no area
      {"", "1000", "", "45", 50, false, 500, 1500, ""},         // a title alone
  };
  for (const Case& c : cases) {
    Row(QString::fromLatin1(c.supMas), QString::fromLatin1(c.supActe), QString::fromUtf8(c.tarla), QString(),
        QString::fromLatin1(c.titlu));
    src.calls.clear();
    TCMIdentOpts o;
    o.procIntvSup = c.p;
    o.lockDesc = c.lock;
    const TCMIdentResult r = Run(o);
    const std::string what = std::string(c.tarla) + "/" + c.supActe + "/" + c.supMas;
    if (c.lock && QString::fromLatin1(c.titlu).isEmpty()) {
      // Locked with no title: the sub-parcel has nothing to search with.
      EXPECT_TRUE(src.calls.isEmpty()) << what;
      continue;
    }
    ASSERT_EQ(src.calls.size(), 1) << what;
    EXPECT_NEAR(src.calls[0].supMin, c.lo, 1e-9) << what;
    EXPECT_NEAR(src.calls[0].supMax, c.hi, 1e-9) << what;
    EXPECT_EQ(src.calls[0].tarla, QString::fromLatin1(c.sentTarla)) << what;
    EXPECT_EQ(src.calls[0].titlu, QString::fromLatin1(c.titlu)) << what;
    EXPECT_FALSE(r.skipped);
  }
  // The description's sub-parcels come before the row's columns.
  Row("", "1000", "99", "", "", Desc({{"7", "3", 600}}));
  src.calls.clear();
  Run();
  ASSERT_EQ(src.calls.size(), 1);
  EXPECT_EQ(src.calls[0].tarla, QStringLiteral("7"));
  EXPECT_NEAR(src.calls[0].supMin, 300, 1e-9);
  EXPECT_NEAR(src.calls[0].supMax, 900, 1e-9);
  // Nothing to search with: the row is skipped without a line.
  Row("100", "", "", "", "");
  src.calls.clear();
  EXPECT_TRUE(Run().skipped);
  EXPECT_TRUE(src.calls.isEmpty());
  EXPECT_TRUE(report.isEmpty());
}

TEST_F(CMDdapt, SeveralValuesAddingUpToTheUpperBoundMergeWithoutAsking) {
  src.parcels = {Parc("12", "1", "45", 500), Parc("12", "2", "46", 500), Parc("13", "1", "47", 500)};
  Row("", "1000", "12,13", "", "");  // 0 .. 1500; the three add up to 1500
  const TCMIdentResult r = Run();
  EXPECT_TRUE(asks.isEmpty());
  EXPECT_TRUE(r.anyAccepted);
  ASSERT_EQ(r.accepted.Count(), 1);
  EXPECT_NEAR(r.accepted.GetInfoParc(0).Sup, 1500, 1e-9);
  EXPECT_EQ(r.titles.Count(), 3);
  EXPECT_EQ(Texts(), QStringList{QStringLiteral(
                         "Rândul: 1, Număr lucrare: L1, număr parcele identificate în baza de date: 3")});
}

TEST_F(CMDdapt, ChoiceAnswers) {
  src.parcels = {Parc("12", "1", "45", 900), Parc("12", "1", "46", 1100, QStringLiteral("CC"))};
  Row("", "1000", "12", "1", "");
  // Two parcels for single values: the choice opens; nothing ticked counts as not chosen.
  answer = {cpaSelect, {false, false}, false};
  TCMIdentResult r = Run();
  ASSERT_EQ(asks.size(), 1);
  EXPECT_EQ(asks[0].lines.size(), 2);
  EXPECT_TRUE(asks[0].lines[0].contains(u'\u2022'));
  EXPECT_EQ(asks[0].columns.size(), 7);
  EXPECT_FALSE(r.anyAccepted);
  EXPECT_EQ(Texts().last(), QStringLiteral("- parcelă neselectată pentru acest imobil"));
  // Both ticked: they differ in use category, so they stay two items.
  answer = {cpaSelect, {true, true}, false};
  r = Run();
  EXPECT_TRUE(r.anyAccepted);
  EXPECT_EQ(r.accepted.Count(), 2);
  EXPECT_EQ(Texts().last(), QStringLiteral("- două parcele selectate"));
  // One ticked.
  answer = {cpaSelect, {false, true}, false};
  r = Run();
  ASSERT_EQ(r.accepted.Count(), 1);
  EXPECT_EQ(r.accepted.GetInfoParc(0).NrTitlu, QStringLiteral("46"));
  EXPECT_EQ(Texts().last(), QStringLiteral("- o parcelă selectată"));
  // Abort stops the run.
  answer = {cpaAbort, {}, false};
  EXPECT_TRUE(Run().stop);
  // Several values and one parcel found: asked for that one.
  asks.clear();
  src.parcels = {Parc("12", "1", "45", 900)};
  Row("", "1000", "12;13", "1", "");
  answer = {cpaIgnore, {}, false};
  r = Run();
  EXPECT_EQ(asks.size(), 1);
  EXPECT_FALSE(r.anyAccepted);
}

TEST_F(CMDdapt, KeepingTheRowsAreasIsAskedOnlyWhenTheRowHasOne) {
  src.parcels = {Parc("12", "1", "45", 900), Parc("12", "1", "46", 1100)};
  Row("", "1000", "12", "1", "");
  bool stopChgSup = false;
  TCMIdentOpts o;
  o.stopChgSup = &stopChgSup;
  answer = {cpaSelect, {true, false}, true};
  TCMIdentResult r = Run(o);
  ASSERT_EQ(asks.size(), 1);
  EXPECT_TRUE(asks[0].showOtherSetting);
  EXPECT_TRUE(asks[0].otherSettingEnabled);
  EXPECT_TRUE(stopChgSup);
  EXPECT_FALSE(r.allTakeArea);
  EXPECT_FALSE(r.accepted.GetInfoParc(0).ChgSup);
  // The comparison never shows the box.
  asks.clear();
  TCMIdentOpts cmp;
  cmp.forImport = false;
  Run(cmp);
  ASSERT_EQ(asks.size(), 1);
  EXPECT_FALSE(asks[0].showOtherSetting);
}

TEST_F(CMDdapt, PlaceholdersKeepEachItemWithItsSubParcel) {
  src.parcels = {Parc("7", "1", "45", 300), Parc("9", "3", "47", 200)};
  Row("", "", "", "", "", Desc({{"7", "1", 300}, {"8", "2", 250}, {"9", "3", 200}}));
  TCMIdentOpts cmp;
  cmp.forImport = false;
  const TCMIdentResult r = Run(cmp);
  ASSERT_EQ(r.accepted.Count(), 3);
  EXPECT_EQ(r.accepted.GetInfoParc(0).NrTitlu, QStringLiteral("45"));
  EXPECT_EQ(r.accepted.GetInfoParc(1).NrTarla, QStringLiteral("8"));  // the placeholder
  EXPECT_EQ(r.accepted.GetInfoParc(1).NrTitlu, QString());
  EXPECT_NEAR(r.accepted.GetInfoParc(1).Sup, 250, 1e-9);
  EXPECT_EQ(r.accepted.GetInfoParc(2).NrTitlu, QStringLiteral("47"));
  // The comparison's count shows the sub-parcels.
  EXPECT_EQ(Texts()[1], QStringLiteral("Rândul: 1, Număr lucrare: L1, număr parcele identificate în baza de date: 0/3"));
}

TEST_F(CMDdapt, NotFoundNoticeWithApplyToAllAndCancel) {
  Row("", "1000", "12", "", "");
  bool show = true;
  int shown = 0;
  TCMIdentOpts o;
  o.showNotFound = &show;
  o.notFound = [&](int row, const QString& text, bool& applyAll) {
    ++shown;
    EXPECT_EQ(row, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("12"))) << text.toStdString();
    applyAll = true;
    return true;
  };
  EXPECT_FALSE(Run(o).stop);
  EXPECT_FALSE(show);
  Run(o);
  EXPECT_EQ(shown, 1);  // not shown again in this run
  show = true;
  o.notFound = [](int, const QString&, bool&) { return false; };
  EXPECT_TRUE(Run(o).stop);
}

// The whole table against the extract: four sections, findings bound to cells.
class CMDdaptCompare : public CMDdapt {
 protected:
  void SetUp() override {
    TMemRowStore fresh(kCadMultiColCount, 4);
    // Row 1: a description (cadastral number 100, use A, title 45), a deceased holder entered as such.
    {
      TImobile im;
      auto* p = new TImobil;
      p->FNrCad = QStringLiteral("100");
      TParcela* land = ancpitest::AncpiSquare(true, 0, 100, 200, 20, QStringLiteral("p"));
      TSubParcela s = modeltest::Sub(QStringLiteral("1"), 500, 0, QStringLiteral("A"));
      s.SetNrTarla(QStringLiteral("7"));
      s.SetTitluProp(QStringLiteral("45"));
      land->SubParceleList.Add(s);
      p->Parcele.Add(land);
      im.Add(p);
      fresh.SetCell(wcImobil, 1, im.SaveToCsvString(u','));
      TPersonList pl;
      TPerson dead = perstest::MakePerson(pkFizica, QStringLiteral("Marin"), QStringLiteral("Ion"), QString());
      dead.Defunct = true;
      pl.Add(dead);
      fresh.SetCell(wcPersoane, 1, pl.SaveToCsvString(u','));
      deadText = dead.GetTextNume(true, false);
    }
    fresh.SetCell(wcIdTeren, 1, QStringLiteral("L1"));
    fresh.SetCell(wcSupActe, 1, QStringLiteral("500"));
    fresh.SetCell(wcNrTitlu, 1, QStringLiteral("45"));
    // Rows 2 and 3: title 46 alone, no description; row 2 holds the title's deceased holder.
    fresh.SetCell(wcIdTeren, 2, QStringLiteral("L2"));
    fresh.SetCell(wcSupMas, 2, QStringLiteral("700"));
    fresh.SetCell(wcSupActe, 2, QStringLiteral("650"));
    fresh.SetCell(wcNrTitlu, 2, QStringLiteral("46"));
    {
      TPersonList pl;
      TPerson popa = perstest::MakePerson(pkFizica, QStringLiteral("Popa"), QStringLiteral("Ion"), QString());
      pl.Add(popa);
      fresh.SetCell(wcPersoane, 2, pl.SaveToCsvString(u','));
      popaText = popa.GetTextNume(true, true);
      popaChk = popa.GetIdChkSum();
    }
    fresh.SetCell(wcIdTeren, 3, QStringLiteral("L3"));
    fresh.SetCell(wcSupMas, 3, QStringLiteral("100"));
    fresh.SetCell(wcNrTitlu, 3, QStringLiteral("46"));
    rows.TakeRows(fresh);
    TInfoParc a = Parc("7", "", "45", 500.4, QStringLiteral("CC"));  // 500 at 0 decimals
    a.NrCad = QStringLiteral("101");
    a.TitularDef = deadText;  // the table marks him deceased: not reported
    TInfoParc b = Parc("", "", "46", 600, QString());
    b.TitularDef = popaText;
    src.parcels = {a, b};
    TInfoTitle t45, t46;
    t45.NrTitlu = QStringLiteral("45"), t45.SupTot = 1000;
    t46.NrTitlu = QStringLiteral("46"), t46.SupTot = 600;
    src.titleRows = {t45, t46};
  }
  // Each section title with the lines under it (two levels, indented).
  static QStringList Tree(const TCMReport& r) {
    QStringList out;
    std::function<void(int, int)> walk = [&](int parent, int depth) {
      for (int i = 0; i < r.size(); ++i)
        if (r[i].parent == parent) {
          out << QString(depth * 2, u' ') + r[i].text + (r[i].col >= 0 ? QStringLiteral(" @%1,%2").arg(r[i].col).arg(r[i].row) : QString());
          walk(i, depth + 1);
        }
    };
    for (int i = 0; i < r.size(); ++i)
      if (r[i].bold && r[i].text.startsWith(QStringLiteral("VERIFICARE"))) {
        out << r[i].text;
        walk(i, 1);
      }
    return out;
  }
  QString deadText, popaText;
  int32_t popaChk = 0;
};

TEST_F(CMDdaptCompare, FourSectionsWithTheirFindings) {
  TCMIdentOpts o;
  const TCMDdaptCompareRun run = CompareWithDdaptCM(rows, src, o, {}, QStringLiteral("/x/extract.mdb"));
  EXPECT_FALSE(run.Stopped);
  EXPECT_FALSE(run.Failed);
  EXPECT_EQ(run.Identified, 2);
  EXPECT_EQ(run.DataRows, 3);
  EXPECT_EQ(run.TitlesFound, 2);
  EXPECT_EQ(run.TableTitles, 2);
  const QStringList want = {
      QStringLiteral("VERIFICARE NUMERE CADASTRALE:"),
      QStringLiteral("  Rândul: 1, Număr lucrare: L1"),
      QStringLiteral("    Atenţie: Numărul cadastral (100) este diferit de numărul cadastral (101) al parcelei identificate @10,1"),
      QStringLiteral("    Atenţie: Categoria de folosinţă (A) este diferită de categoria de folosinţă (CC) a parcelei identificate @10,1"),
      QStringLiteral("VERIFICARE SUPRAFEŢE DIN ACTE:"),
      QStringLiteral("  Rândul: 2, Număr lucrare: L2"),
      QStringLiteral("    Atenţie: Suprafaţa din acte (650 mp) este diferită de cea din titlu a parcelei identificate (600 mp) @4,2"),
      QStringLiteral("VERIFICARE DEPĂŞIRE SUPRAFEŢE DIN TITLURI:"),
      QStringLiteral("  Atenţie: Pentru titlul „46” suprafaţa măsurată însumată (800 mp) depăşeşte suprafaţa constituită/reconstituită din titlul identificat (600 mp) cu 200 mp"),
      QStringLiteral("    Număr lucrare: L2, suprafaţa măsurată: 700 @3,2"),
      QStringLiteral("    Număr lucrare: L3, suprafaţa măsurată: 100 @3,3"),
      QStringLiteral("VERIFICARE PERSOANE DEFUNCTE:"),
      QStringLiteral("  Rândul: 2, Număr lucrare: L2"),
      QStringLiteral("    Atenţie: Titularul defunct „") + popaText + QStringLiteral("” este introdus la persoane @11,2"),
  };
  EXPECT_EQ(Tree(run.Report), want) << Tree(run.Report).join(u'\n').toStdString();
  for (const TCMReportLine& l : run.Report)
    if (l.col == wcPersoane) { EXPECT_EQ(l.idChkSum, popaChk); }
  // The table was only read.
  EXPECT_EQ(rows.Cell(wcSupActe, 2), QStringLiteral("650"));
}

TEST_F(CMDdaptCompare, SectionsWithoutFindingsAreTicked) {
  // The extract agrees with the table.
  src.parcels[0].NrCad = QStringLiteral("100");
  src.parcels[0].CategFol = QStringLiteral("A");
  src.parcels[1].Sup = 650;
  src.parcels[1].TitularDef.clear();
  src.titleRows[1].SupTot = 900;
  const TCMDdaptCompareRun run = CompareWithDdaptCM(rows, src, {}, {}, QStringLiteral("x.mdb"));
  EXPECT_EQ(Tree(run.Report),
            (QStringList{QStringLiteral("VERIFICARE NUMERE CADASTRALE: [✔]"), QStringLiteral("VERIFICARE SUPRAFEŢE DIN ACTE: [✔]"),
                         QStringLiteral("VERIFICARE DEPĂŞIRE SUPRAFEŢE DIN TITLURI: [✔]"),
                         QStringLiteral("VERIFICARE PERSOANE DEFUNCTE: [✔]")}));
}

TEST_F(CMDdaptCompare, StopAndNothingFound) {
  int polls = 0;
  TCMDdaptCompareRun run = CompareWithDdaptCM(rows, src, {}, {}, QStringLiteral("x.mdb"), [&] { return ++polls < 2; });
  EXPECT_TRUE(run.Stopped);
  for (const TCMReportLine& l : run.Report) EXPECT_FALSE(l.text.contains(QStringLiteral("Număr imobile pentru")));
  src.parcels.clear();
  run = CompareWithDdaptCM(rows, src, {}, {}, QStringLiteral("x.mdb"));
  EXPECT_TRUE(run.NothingFound);
  EXPECT_TRUE(Tree(run.Report).isEmpty());
}

// The import over two rows: row 1 with empty cells, row 2 with a description
// and cells the extract would change.
class CMDdaptImport : public CMDdapt {
 protected:
  void SetUp() override {
    TMemRowStore fresh(kCadMultiColCount, 3);
    fresh.SetCell(wcIdTeren, 1, QStringLiteral("L1"));
    fresh.SetCell(wcSupMas, 1, QStringLiteral("480"));
    fresh.SetCell(wcNrTitlu, 1, QStringLiteral("45"));
    fresh.SetCell(wcIdTeren, 2, QStringLiteral("L2"));
    fresh.SetCell(wcSupMas, 2, QStringLiteral("300"));
    fresh.SetCell(wcSupActe, 2, QStringLiteral("300"));
    fresh.SetCell(wcTarla, 2, QStringLiteral("9"));  // stale: the description says 10
    fresh.SetCell(wcNrTitlu, 2, QStringLiteral("46"));
    fresh.SetCell(wcImobil, 2, Desc({{"10", "2", 300}}));
    TPersonList pl;
    pl.Add(perstest::MakePerson(pkFizica, QStringLiteral("Vechi"), QStringLiteral("Ana"), QString()));
    fresh.SetCell(wcPersoane, 2, pl.SaveToCsvString(u','));
    rows.TakeRows(fresh);
    TInfoParc a = Parc("7", "1", "45", 500);
    a.LstPersNume = {QStringLiteral("Popa"), QStringLiteral("SC Agro SRL")};
    a.LstIniTata = {QString(), QString()};
    a.LstPersPrenume = {QStringLiteral("Ion"), QString()};
    a.LstPersCnpCui = {QString(), QString::fromLatin1(perstest::kCuiOk)};
    a.DataTitlu = 36000;
    TInfoParc b = Parc("10", "2", "46", 320);
    b.LstPersNume = {QStringLiteral("Ionescu")};
    b.LstIniTata = {QString()};
    b.LstPersPrenume = {QStringLiteral("Dan")};
    b.LstPersCnpCui = {QString::fromLatin1(perstest::kCnpOk)};
    src.parcels = {a, b};
    in.county = QStringLiteral("Cluj");
    in.askOverwrite = [this](const QString& text, int col, int row, bool& applyAll) {
      asked << QStringLiteral("%1,%2").arg(col).arg(row);
      EXPECT_TRUE(text.contains(QStringLiteral("rescrise"))) << text.toStdString();
      const int a = answers.empty() ? int(mrYes) : answers.front().first;
      applyAll = answers.empty() ? false : answers.front().second;
      if (!answers.empty()) answers.pop_front();
      return a;
    };
  }
  TCMImportRun Import() {
    return ImportFromDdaptCM(rows, 1, 2, src, in, [](const TCMParcAsk&) { return TCMParcChoice{}; },
                             QStringLiteral("x.mdb"));
  }
  QStringList State() const {
    QStringList s;
    for (int r = 1; r < rows.RowCount(); ++r)
      for (int c = 0; c < kCadMultiColCount; ++c) s << rows.Cell(c, r);
    return s;
  }
  TCMImportIn in;
  std::deque<std::pair<int, bool>> answers;
  QStringList asked;
};

TEST_F(CMDdaptImport, EmptyCellsFilledOthersAfterTheQuestionAsOneStep) {
  const QStringList before = State();
  const TCMImportRun run = Import();
  EXPECT_FALSE(run.Stopped);
  EXPECT_TRUE(run.Written);
  EXPECT_EQ(run.Identified, 2);
  // Row 1: nothing asked, every empty cell filled.
  EXPECT_EQ(rows.Cell(wcSupActe, 1), QStringLiteral("500"));
  EXPECT_EQ(rows.Cell(wcTarla, 1), QStringLiteral("7"));
  EXPECT_EQ(rows.Cell(wcParcela, 1), QStringLiteral("1"));
  TPersonList p1;
  ASSERT_TRUE(p1.LoadFromCsvString(rows.Cell(wcPersoane, 1), u','));
  ASSERT_EQ(p1.Count(), 2);
  EXPECT_EQ(p1.GetPerson(0).CnpCui, QStringLiteral("9999999999999"));
  EXPECT_EQ(p1.GetPerson(0).PersType, pkFizica);
  EXPECT_EQ(p1.GetPerson(1).PersType, pkJuridica);
  TDeedList d1;
  ASSERT_TRUE(d1.LoadFromCsvString(rows.Cell(wcActe, 1), u','));
  ASSERT_EQ(d1.Count(), 1);
  EXPECT_EQ(d1.GetDeed(0).Number, QStringLiteral("45"));
  EXPECT_EQ(d1.GetDeed(0).Authority, QStringLiteral("CJPSDPAT Cluj"));
  EXPECT_DOUBLE_EQ(d1.GetDeed(0).Data, 36000);
  TImobile im;
  ASSERT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, 1), u','));
  ASSERT_GT(im.Count(), 0);
  ASSERT_TRUE(im.GetImobil(0)->GetParcelaTeren());
  EXPECT_EQ(im.GetImobil(0)->GetParcelaTeren()->SubParceleList.GetSubParcela(0).FNrTarla, QStringLiteral("7"));
  // Row 2: legal area, tarla and persons asked in that order, then written.
  EXPECT_EQ(asked, (QStringList{"4,2", "7,2", "11,2"}));
  EXPECT_EQ(rows.Cell(wcSupActe, 2), QStringLiteral("320"));
  EXPECT_EQ(rows.Cell(wcTarla, 2), QStringLiteral("10"));
  bool deleted = false, indicators = false;
  for (const TCMReportLine& l : run.Report) {
    deleted = deleted || (l.text.startsWith(QStringLiteral("       - persoană ştearsă: Vechi")) && l.row == 2);
    indicators = indicators || l.text == QStringLiteral("     Număr imobile pentru care au fost identificate date: 2 din 2");
  }
  EXPECT_TRUE(deleted);
  EXPECT_TRUE(indicators);
  // One step of the history.
  ASSERT_EQ(rows.UndoStack()->Index(), 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(State(), before);
}

TEST_F(CMDdaptImport, NoForAllKeepsEveryFilledCell) {
  answers = {{mrNo, true}};
  Import();
  EXPECT_EQ(asked.size(), 1);
  EXPECT_EQ(rows.Cell(wcSupActe, 2), QStringLiteral("300"));
  EXPECT_EQ(rows.Cell(wcTarla, 2), QStringLiteral("9"));
  EXPECT_TRUE(rows.Cell(wcPersoane, 2).contains(QStringLiteral("Vechi")));
  EXPECT_FALSE(rows.Cell(wcActe, 2).isEmpty());  // the empty deeds cell is still filled
  EXPECT_EQ(rows.Cell(wcSupActe, 1), QStringLiteral("500"));
}

TEST_F(CMDdaptImport, CancelWritesNothingMoreAndStops) {
  answers = {{mrCancel, false}};
  const QString oldPers = rows.Cell(wcPersoane, 2);
  const TCMImportRun run = Import();
  EXPECT_TRUE(run.Stopped);
  EXPECT_EQ(asked.size(), 1);
  // The cell asked about and everything after it in the row stay as they were.
  EXPECT_EQ(rows.Cell(wcSupActe, 2), QStringLiteral("300"));
  EXPECT_EQ(rows.Cell(wcTarla, 2), QStringLiteral("9"));
  EXPECT_EQ(rows.Cell(wcPersoane, 2), oldPers);
  EXPECT_TRUE(rows.Cell(wcActe, 2).isEmpty());
  // Row 1's writes stay, in one step; no final indicators.
  EXPECT_EQ(rows.Cell(wcSupActe, 1), QStringLiteral("500"));
  EXPECT_EQ(rows.UndoStack()->Index(), 1);
  for (const TCMReportLine& l : run.Report) EXPECT_NE(l.text, QStringLiteral("Indicatori finali"));
}

TEST_F(CMDdaptImport, LockedDescriptionImportsOnlyPersonsAndDeeds) {
  in.lockDesc = true;
  const QString desc2 = rows.Cell(wcImobil, 2);
  Import();
  EXPECT_TRUE(rows.Cell(wcSupActe, 1).isEmpty());
  EXPECT_TRUE(rows.Cell(wcTarla, 1).isEmpty());
  EXPECT_TRUE(rows.Cell(wcImobil, 1).isEmpty());
  EXPECT_EQ(rows.Cell(wcTarla, 2), QStringLiteral("9"));
  EXPECT_EQ(rows.Cell(wcImobil, 2), desc2);
  EXPECT_FALSE(rows.Cell(wcPersoane, 1).isEmpty());
  EXPECT_FALSE(rows.Cell(wcActe, 1).isEmpty());
  // The search used the title alone, without an area interval.
  for (const auto& c : src.calls) {
    EXPECT_TRUE(c.tarla.isEmpty());
    EXPECT_EQ(c.supMax, 0);
  }
}

TEST(CMFindDBTInputs, ListsFromTheSelectedCells) {
  TMemRowStore rows(kCadMultiColCount, 4);
  rows.SetCell(wcSupActe, 1, QStringLiteral("500"));
  rows.SetCell(wcSupActe, 2, QStringLiteral("120"));
  rows.SetCell(wcTarla, 1, QStringLiteral("12, 13"));
  rows.SetCell(wcTarla, 2, QStringLiteral("13 14"));
  rows.SetCell(wcNrTitlu, 3, QStringLiteral("D'Arc"));
  TPersonList pl;
  pl.Add(perstest::MakePerson(pkFizica, QStringLiteral("Zaharia"), QStringLiteral("Ana"), QString()));
  pl.Add(perstest::MakePerson(pkFizica, QStringLiteral("Albu"), QStringLiteral("Ion"), QString()));
  rows.SetCell(wcPersoane, 2, pl.SaveToCsvString(u','));
  TCMFindDBTInputs in = CMFindDBTInputs(rows, 0, 1, kCadMultiColCount - 1, 3);
  EXPECT_EQ(in.Tarla, (QStringList{"12", "13", "14"}));
  EXPECT_EQ(in.Titlu, QStringList{QStringLiteral("D'Arc")});
  ASSERT_EQ(in.Persons.size(), 2);
  EXPECT_TRUE(in.Persons[0].startsWith(QStringLiteral("Albu")));
  EXPECT_TRUE(in.UseSup);
  EXPECT_DOUBLE_EQ(in.SupMin, 120);
  EXPECT_DOUBLE_EQ(in.SupMax, 500);
  EXPECT_TRUE(in.Any());
  // Only the street and postal number selected: nothing usable (298).
  rows.SetCell(wcIdTeren, 1, QStringLiteral("L1"));
  rows.SetCell(wcStrada, 1, QStringLiteral("Str. Mare"));
  in = CMFindDBTInputs(rows, wcStrada, 1, wcNrPostal, 1);
  EXPECT_FALSE(in.Any());
  EXPECT_FALSE(in.UseSup);
}


// Question 908 over a run: cells 1 and 3 of column 4 are filled, 2 is empty.
TEST(CMCanOverwriteCell, AnswersAndTheirApplyToAllBox) {
  TMemRowStore rows(kCadMultiColCount, 5);
  for (int r : {1, 3, 4}) rows.SetCell(wcSupActe, r, QStringLiteral("100"));
  struct TCase {
    const char* name;
    QList<std::pair<int, bool>> answers;  // what the question answers, in turn
    QList<bool> may;                      // rows 1..4
    int asked;
    bool stop;
  } cases[] = {
      {"yes each time", {{mrYes, false}, {mrYes, false}, {mrYes, false}}, {true, true, true, true}, 3, false},
      {"no each time", {{mrNo, false}, {mrNo, false}, {mrNo, false}}, {false, true, false, false}, 3, false},
      {"yes for all", {{mrYes, true}}, {true, true, true, true}, 1, false},
      {"no for all", {{mrNo, true}}, {false, true, false, false}, 1, false},
      {"yes, then no for all", {{mrYes, false}, {mrNo, true}}, {true, true, false, false}, 2, false},
      {"cancel", {{mrCancel, false}}, {false, true, false, false}, 1, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TCMOverwriteState st;
    int asked = 0;
    QList<QString> texts;
    st.ask = [&](const QString& text, int col, int row, bool& all) {
      EXPECT_EQ(col, wcSupActe);
      EXPECT_FALSE(rows.Cell(col, row).isEmpty());
      texts << text;
      const auto a = c.answers.value(asked++, {mrYes, false});
      all = a.second;
      return a.first;
    };
    QList<bool> may;
    for (int r = 1; r <= 4; ++r) {
      may << CanOverwriteCellCM(rows, st, QStringLiteral("suprafaţa din acte"), wcSupActe, r);
      if (st.Stop) break;
    }
    if (c.stop) {
      EXPECT_TRUE(st.Stop);
      EXPECT_EQ(may, QList<bool>{false});
    } else {
      EXPECT_FALSE(st.Stop);
      EXPECT_EQ(may, c.may);
    }
    EXPECT_EQ(asked, c.asked);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts[0].contains(QStringLiteral("„suprafaţa din acte”"))) << texts[0].toStdString();
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing

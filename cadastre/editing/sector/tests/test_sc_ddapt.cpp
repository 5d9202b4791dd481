// The sector table against a real land-title extract (a Jet4 file written by
// mkmdb.py from tests/data/sc_extract.json, read through libmdb): the keys
// and area interval of each kind of row, the notice and the choice exactly
// when they are due, cells holding quotes, ";" and "%", the import's cells,
// report lines, registrations bound to their own title's deed and owners,
// question 908, one undo step, a stopped run, and the read-only comparison.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "DdaptDB.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "Imobil.h"
#include "Imobile.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "PersonList.h"
#include "PlovitTest.h"
#include "RegistrationList.h"
#include "SCDdapt.h"
#include "WorkRowStore.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

// A property whose land has the sub-parcels given (tarla, parcel, area, category).
QString Desc(const QString& nrCad, const QList<std::tuple<QString, QString, double, QString>>& subs) {
  auto* im = new TImobil;
  im->FNrCad = nrCad;
  auto* land = new TParcela;
  land->SetIsTeren(true);
  int n = 1;
  for (const auto& [t, p, a, c] : subs) {
    TSubParcela s;
    s.Nr = QString::number(n++);
    s.Smas = a;
    s.CategFol = c;
    s.SetNrTarla(t);
    s.SetNrParcela(p);
    land->SubParceleList.Add(s);
  }
  im->Parcele.Add(land);
  const QString csv = im->SaveToCsvString(u',');
  delete im;
  return csv;
}

struct TRowIn {
  QString id, supMas, supActe, tarla, parc, titlu, desc = {}, pers = {};  // the last two often left out
};

class SCDdapt : public ::testing::Test {
 protected:
  void SetUp() override {
    PLOVIT_REQUIRE_TOOL("python3");
    PLOVIT_REQUIRE_TOOL("mdb-export");
    ASSERT_TRUE(dir.isValid());
    const QString run = dir.path() + QStringLiteral("/run");
    QDir().mkpath(run);
    QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PLOVIT_RUNTIME_DIR", run.toUtf8());
    if (qEnvironmentVariableIsEmpty("PLOVIT_MDBREAD"))
      qputenv("PLOVIT_MDBREAD", (test::BinDir() + QStringLiteral("/plovit-mdbread")).toUtf8());
    mdb = dir.path() + QStringLiteral("/sector.mdb");
    const auto r = test::Run(QStringLiteral("python3"),
                             {test::SourceDir() + QStringLiteral("/tools/mkmdb/mkmdb.py"),
                              // the extract the sector window's tests read too
                              test::SourceDir() + QStringLiteral("/cadastre/editors/sector/tests/data/sc_extract.json"), mdb});
    ASSERT_TRUE(r.finished && r.exitCode == 0) << r.err.constData();
    db = std::make_unique<TddaptDB>(mdb);
    ASSERT_TRUE(db->Connect()) << db->LastError().toStdString();
    src = std::make_unique<TCMDdaptSource>(*db);
  }
  void Rows(const QList<TRowIn>& in) {
    TMemRowStore fresh(kSectorColCount, int(in.size()) + 1);
    for (int i = 0; i < in.size(); ++i) {
      const TRowIn& x = in[i];
      const int row = i + 1;
      fresh.SetCell(wcIdTeren, row, x.id.isEmpty() ? QString::number(row) : x.id);
      fresh.SetCell(wcSupMas, row, x.supMas);
      fresh.SetCell(wcSupActe, row, x.supActe);
      fresh.SetCell(wcTarla, row, x.tarla);
      fresh.SetCell(wcParcela, row, x.parc);
      fresh.SetCell(wcNrTitlu, row, x.titlu);
      fresh.SetCell(wcImobil, row, x.desc);
      fresh.SetCell(wcPersoane, row, x.pers);
    }
    rows.TakeRows(fresh);
  }
  QStringList Snapshot() const {
    QStringList all;
    for (int r = 0; r < rows.RowCount(); ++r)
      for (int c = 0; c < rows.ColCount(); ++c) all << rows.Cell(c, r);
    return all;
  }
  TCMParcChooser Chooser() {
    return [this](const TCMParcAsk& a) {
      asks << a;
      TCMParcChoice c = answer;
      if (c.answer == cpaSelect && c.ticked.isEmpty()) c.ticked = QList<bool>(a.lines.size(), true);
      return c;
    };
  }
  TRowParcelsDB Find(int row, TSCDdaptVariant v, TSCDdaptOpts o = {}) {
    report.clear();
    return FindRowParcelsInDB(rows, row, *src, v, o, Chooser(), &report);
  }
  static QStringList Texts(const TCMReport& r) {
    QStringList t;
    for (const TCMReportLine& l : r) t << l.text;
    return t;
  }
  // mdb-export's rows of a table, fields split (no field of these tables holds a comma).
  QList<QStringList> Exported(const QString& table) {
    const auto t = test::Run(QStringLiteral("mdb-export"), {mdb, table});
    EXPECT_TRUE(t.finished && t.exitCode == 0);
    QList<QStringList> out;
    const QList<QByteArray> lines = t.out.split('\n');
    for (int i = 1; i < lines.size(); ++i)
      if (!lines[i].isEmpty()) out << QString::fromUtf8(lines[i]).split(u',');
    return out;
  }

  QTemporaryDir dir;
  QString mdb;
  std::unique_ptr<TddaptDB> db;
  std::unique_ptr<TCMDdaptSource> src;
  TMemRowStore rows{kSectorColCount, 2};
  TCMReport report;
  QList<TCMParcAsk> asks;
  TCMParcChoice answer{cpaSelect, {}, false};
};

TEST_F(SCDdapt, FixtureHoldsWhatTheCasesNeed) {
  // mdb-export reads the extract as written: the parcels, one cancelled
  // title, a duplicate, a deceased holder, owners with and without code.
  EXPECT_EQ(Exported(QStringLiteral("Parcel")).size(), 11);
  EXPECT_EQ(Exported(QStringLiteral("Anulari")).size(), 1);
  int duplicates = 0, deceased = 0, cancelled = 0;
  for (const QStringList& t : Exported(QStringLiteral("Titluri_L18"))) {
    cancelled += t.value(9) == QStringLiteral("\"6\"");
    duplicates += t.value(8) == QStringLiteral("1");
    deceased += !t.value(13).isEmpty();
  }
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(duplicates, 1);
  EXPECT_EQ(deceased, 1);
  int withoutCode = 0;
  for (const QStringList& o : Exported(QStringLiteral("Owner"))) withoutCode += o.value(6).isEmpty();
  EXPECT_EQ(withoutCode, 1);
}

TEST_F(SCDdapt, KeysIntervalsAndWhenTheChoiceOpens) {
  struct Case {
    const char* what;
    TRowIn row;
    TSCDdaptVariant variant;
    bool lock;
    double lo, hi;
    int found;     // items kept
    int asked;     // choice dialogs
    const char* line;
  };
  const QString two = Desc(QString(), {{"13", "1;2", 400, "A"}});
  const QList<Case> cases = {
      {"columns, measured area", {{}, "1000", "", "10", "1", "T1"}, TSCDdaptVariant::Import, false, 500, 1500, 1, 0,
       "Rândul: 1, ID teren: 1, număr parcele identificate în baza de date: 1"},
      {"the legal area comes first", {{}, "1000", "1400", "10", "1", ""}, TSCDdaptVariant::Import, false, 700, 2100, 1, 0,
       nullptr},
      {"two tarla values: from zero, a dialog for one hit", {{}, "1000", "", "10 99", "1", ""},
       TSCDdaptVariant::Import, false, 0, 1500, 1, 1, nullptr},
      {"description, hits adding up to the bound merge", {{}, "", "", "", "", "", two}, TSCDdaptVariant::Import, false,
       0, 600, 1, 0, nullptr},
      {"locked description columns: by title only", {{}, "1000", "", "10", "1", "T2", two}, TSCDdaptVariant::Import,
       true, 0, 0, 2, 0, nullptr},
      {"the lock is the import's only", {{}, "1000", "", "10", "1", "T2"}, TSCDdaptVariant::Comparison, true, 500, 1500,
       0, 0, nullptr},
      {"no area: every parcel of the title, chosen", {{}, "", "", "", "", "T2"}, TSCDdaptVariant::Comparison, false, 0,
       0, 2, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rows({c.row});
    asks.clear();
    TSCDdaptOpts o;
    o.lockDesc = c.lock;
    const TRowParcelsDB r = Find(1, c.variant, o);
    ASSERT_FALSE(r.Failed) << r.Why.toStdString();
    ASSERT_EQ(r.Intervals.size(), 1);
    EXPECT_NEAR(r.Intervals[0].first, c.lo, 1e-9);
    EXPECT_NEAR(r.Intervals[0].second, c.hi, 1e-9);
    EXPECT_EQ(r.FoundParcels.Count(), c.found);
    EXPECT_EQ(asks.size(), c.asked);
    EXPECT_EQ(r.AnyKept, c.found > 0);
    if (c.line) { EXPECT_EQ(Texts(report).value(0), QString::fromUtf8(c.line)); }
  }
  // The merged item of the description row stands for both parcels.
  Rows({{{}, "", "", "", "", "", two}});
  const TRowParcelsDB merged = Find(1, TSCDdaptVariant::Import);
  ASSERT_EQ(merged.FoundParcels.Count(), 1);
  EXPECT_NEAR(merged.FoundParcels.GetInfoParc(0).Sup, 600, 1e-9);
  EXPECT_EQ(merged.FoundTitles.Count(), 2);
  EXPECT_TRUE(merged.NrCad.isEmpty());
}

TEST_F(SCDdapt, EmptyRowAsksNothingAndNotFoundWarnsUntilApplyAll) {
  Rows({{}, {{}, "500", "", "12", "1", ""}, {{}, "500", "", "12", "1", ""}});
  const TRowParcelsDB empty = Find(1, TSCDdaptVariant::Import);
  EXPECT_TRUE(empty.Skipped);
  EXPECT_TRUE(report.isEmpty());
  // The only parcel of tarla 12 belongs to a cancelled title.
  int notices = 0;
  bool warn = true;
  TSCDdaptOpts o;
  o.warnNoParcels = &warn;
  o.notFound = [&](int row, const QString& text, bool& applyAll) {
    ++notices;
    EXPECT_EQ(row, 2);
    EXPECT_TRUE(text.contains(QStringLiteral("randul „2”"))) << text.toStdString();
    applyAll = true;
    return true;
  };
  for (int row : {2, 3}) {
    const TRowParcelsDB r = Find(row, TSCDdaptVariant::Import, o);
    EXPECT_FALSE(r.AnyHits);
    EXPECT_EQ(r.FoundParcels.Count(), 0);  // one sub-parcel: no placeholder
  }
  EXPECT_EQ(notices, 1);
  EXPECT_FALSE(warn);
  // Cancel in the notice aborts the run; the comparison never shows it.
  warn = true;
  o.notFound = [&](int, const QString&, bool&) { return false; };
  EXPECT_TRUE(Find(2, TSCDdaptVariant::Import, o).Aborted);
  EXPECT_FALSE(Find(2, TSCDdaptVariant::Comparison, o).Aborted);
}

TEST_F(SCDdapt, QuotesSemicolonsAndPercentAreValues) {
  struct Case {
    TRowIn row;
    QStringList cads;  // the cadastral numbers found, in order
  };
  const QList<Case> cases = {
      {{{}, "", "", "O'Neil", "5%", ""}, {"1010"}},
      {{{}, "", "", "%", "", ""}, {"1011"}},            // "%" is the tarla named so, not any tarla
      {{{}, "", "", "", "5_", ""}, {}},                  // "_" is a letter
      {{{}, "", "", "", "", "T\"8"}, {"1010"}},
      {{{}, "", "", "", "", "T9"}, {}},                  // the title "T9;" is not "T9"
      {{{}, "", "", "10;%", "", ""}, {"1011", "1001"}},  // ";" separates two values
      {{{}, "", "", "O'Neil' OR '1'='1", "", ""}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.tarla.toStdString() + "|" + c.row.parc.toStdString() + "|" + c.row.titlu.toStdString());
    Rows({c.row});
    const TRowParcelsDB r = Find(1, TSCDdaptVariant::Comparison);
    ASSERT_FALSE(r.Failed) << r.Why.toStdString();
    QStringList cads;
    for (int i = 0; i < r.FoundParcels.Count(); ++i) cads << r.FoundParcels.GetInfoParc(i).NrCad.split(u';');
    cads.sort();
    QStringList want = c.cads;
    want.sort();
    EXPECT_EQ(cads, want);
  }
}

class SCDdaptImport : public SCDdapt {
 protected:
  TCMImportRun Import(int top, int bottom, std::function<int(const QString&, int, int, bool&)> ask = {},
                      std::function<bool(int, int)> poll = {}, bool lock = false) {
    TCMImportIn in = SCDdaptImportIn(true);
    in.county = QStringLiteral(" Cluj ");
    in.stopChgSup = &stopChgSup;
    in.lockDesc = lock;
    in.askOverwrite = ask ? ask : [this](const QString& t, int, int, bool&) {
      questions << t;
      return int(mrYes);
    };
    in.poll = poll;
    in.notFound = [](int, const QString&, bool&) { return true; };
    return ImportFromDdaptSC(rows, top, bottom, *src, in, Chooser(), mdb);
  }
  bool stopChgSup = false;
  QStringList questions;
};

// Every registration of a row leads to the deed of its own title and to
// every person of the row; its title type follows the right.
void ExpectRegistrationsResolve(const TWorkRowStore& rows, int row, const QMap<QString, int>& titleTypes) {
  TRegistrationList regs;
  ASSERT_TRUE(regs.LoadFromCsvString(rows.Cell(wcInscrieri, row), u','));
  regs.SetAllStrList(rows.Cell(wcImobil, row), rows.Cell(wcPersoane, row), rows.Cell(wcActe, row));
  TDeedList deeds;
  ASSERT_TRUE(deeds.LoadFromCsvString(rows.Cell(wcActe, row), u','));
  TPersonList pers;
  ASSERT_TRUE(pers.LoadFromCsvString(rows.Cell(wcPersoane, row), u','));
  ASSERT_EQ(regs.Count(), titleTypes.size());
  QStringList seen;
  for (int i = 0; i < regs.Count(); ++i) {
    const TRegistration g = regs.GetRegistration(i);
    const int d = regs.IndexOfDeed(g.RefDeedIndex, g.RefDeedChkSum);
    ASSERT_GE(d, 0) << "row " << row << " registration " << i;
    const QString nr = deeds.GetDeed(d).Number;
    seen << nr;
    EXPECT_EQ(int(g.TitleType), titleTypes.value(nr, -1)) << nr.toStdString();
    EXPECT_EQ(g.LBPartType, 2);
    EXPECT_EQ(g.RegType, 0);
    EXPECT_EQ(g.RightIndex, 3);
    EXPECT_EQ(g.Quota, QStringLiteral("1/1"));
    EXPECT_EQ(g.Position, i + 1);
    EXPECT_EQ(g.LstRefParc, QStringList{QStringLiteral("TEREN")});
    ASSERT_EQ(g.CountRefPers(), pers.Count());
    for (int k = 0; k < pers.Count(); ++k)
      EXPECT_EQ(regs.IndexOfPerson(g.LstRefPersIndex[size_t(k)], g.LstRefPersChkSum[size_t(k)]), k);
  }
  seen.sort();
  QStringList want = titleTypes.keys();
  want.sort();
  EXPECT_EQ(seen, want);
}

TEST_F(SCDdaptImport, CellsReportAndRegistrationsOfTheTitlesOwnDeeds) {
  Rows({{"1", "1000", "", "10", "1", "T1"},
        {"2", "", "", "", "", "T2"},
        {"3", "500", "", "12", "1", ""}});
  const QStringList before = Snapshot();
  const TCMImportRun run = Import(1, 3);
  ASSERT_FALSE(run.Failed) << run.Why.toStdString();
  EXPECT_FALSE(run.Stopped);
  EXPECT_TRUE(run.Written);
  EXPECT_EQ(run.RowsWithHits, 2);
  // Row 2's title cell gets the title of each chosen parcel in its place
  // ("T2;T2"), after the only question of the run.
  ASSERT_EQ(questions.size(), 1);
  EXPECT_TRUE(questions[0].contains(QStringLiteral("„număr titlu”")));
  EXPECT_EQ(rows.Cell(wcNrTitlu, 2), QStringLiteral("T2;T2"));
  // Row 1: the area, the columns, the description, two owners, one deed.
  EXPECT_EQ(rows.Cell(wcSupActe, 1), SupToStr(1000));
  EXPECT_EQ(rows.Cell(wcTarla, 1), QStringLiteral("10"));
  EXPECT_EQ(rows.Cell(wcNrTitlu, 1), QStringLiteral("T1"));
  TImobil im;
  ASSERT_TRUE(im.LoadFromCsvString(rows.Cell(wcImobil, 1), u','));
  EXPECT_EQ(im.FNrCad, QStringLiteral("1001"));
  ASSERT_NE(im.GetParcelaTeren(), nullptr);
  EXPECT_EQ(im.GetParcelaTeren()->SubParceleList.Count(), 1);
  TPersonList pers;
  ASSERT_TRUE(pers.LoadFromCsvString(rows.Cell(wcPersoane, 1), u','));
  ASSERT_EQ(pers.Count(), 2);
  QStringList codes;
  for (int i = 0; i < pers.Count(); ++i) codes << pers.GetPerson(i).CnpCui;
  codes.sort();
  EXPECT_EQ(codes, (QStringList{QStringLiteral("1700101123456"), QStringLiteral("9999999999999")}));
  TDeedList deeds;
  ASSERT_TRUE(deeds.LoadFromCsvString(rows.Cell(wcActe, 1), u','));
  ASSERT_EQ(deeds.Count(), 1);
  EXPECT_EQ(deeds.GetDeed(0).Number, QStringLiteral("T1"));
  EXPECT_EQ(deeds.GetDeed(0).Authority, QStringLiteral("CJPSDPAT Cluj"));
  EXPECT_EQ(deeds.GetDeed(0).FDeedType, 469);
  ExpectRegistrationsResolve(rows, 1, {{QStringLiteral("T1"), 11}});
  // Row 2: two parcels of one title (both chosen): one deed, one registration.
  ASSERT_EQ(asks.size(), 1);
  ASSERT_TRUE(deeds.LoadFromCsvString(rows.Cell(wcActe, 2), u','));
  EXPECT_EQ(deeds.Count(), 1);
  ExpectRegistrationsResolve(rows, 2, {{QStringLiteral("T2"), 1}});
  // Row 3 found nothing and stays as it was.
  for (int c = 1; c < rows.ColCount(); ++c) EXPECT_EQ(rows.Cell(c, 3), before[3 * rows.ColCount() + c]) << c;
  const QStringList lines = Texts(run.Report);
  for (const char* l : {"IMPORT DIN BAZA DE DATE „DDAPT”",
                        "Rândul: 1, ID teren: 1, număr parcele identificate în baza de date: 1",
                        "- datele imobilului au fost actualizate",
                        "- la acte au fost introdus titlul: ",
                        "- a fost introdusă înscrieriea: ",
                        "Rândul: 3, ID teren: 3, număr parcele identificate în baza de date: 0",
                        "Indicatori finali",
                        "     Număr imobile pentru care au fost identificate date: 2 din 3"}) {
    bool found = false;
    for (const QString& t : lines) found = found || t.startsWith(QString::fromUtf8(l));
    EXPECT_TRUE(found) << l;
  }
  EXPECT_TRUE(lines.contains(QStringLiteral("     Fişierul cu baza de date extrasă din DDAPT: „") + mdb + u'”'));
  // One undo step takes the whole run back.
  ASSERT_EQ(rows.UndoStack()->Index(), 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(Snapshot(), before);
}

// A deed the titles replace is named in the report with its authority and
// its notes.
TEST_F(SCDdaptImport, ARemovedDeedIsNamedWithItsAuthorityAndNotes) {
  Rows({{"1", "1000", "", "10", "1", "T1"}});
  TDeed old;
  old.Number = QStringLiteral("V9");
  old.Authority = QStringLiteral("BNP Pop");
  old.Notes = QStringLiteral("contract vechi");
  TDeedList l;
  l.Add(old, false);
  rows.SetCell(wcActe, 1, l.SaveToCsvString(u','));
  const TCMImportRun run = Import(1, 1);
  ASSERT_FALSE(run.Failed) << run.Why.toStdString();
  const QString want = QStringLiteral("       - act şters: ") + old.GetText(true, false, true, false);
  EXPECT_TRUE(want.contains(QStringLiteral("BNP Pop")) && want.contains(QStringLiteral("contract vechi")));
  EXPECT_TRUE(Texts(run.Report).contains(want)) << Texts(run.Report).join(u'\n').toStdString();
}

TEST_F(SCDdaptImport, LockedColumnsWriteOnlyRecords) {
  const QString desc = Desc(QStringLiteral("9"), {{"99", "9", 10, "P"}});
  Rows({{"1", "1000", "", "10", "1", "T1", desc}});
  const QStringList before = Snapshot();
  const TCMImportRun run = Import(1, 1, {}, {}, true);
  ASSERT_FALSE(run.Failed);
  for (int c : {int(wcSupActe), int(wcTarla), int(wcParcela), int(wcNrTitlu), int(wcImobil)})
    EXPECT_EQ(rows.Cell(c, 1), before[rows.ColCount() + c]) << c;
  EXPECT_FALSE(rows.Cell(wcPersoane, 1).isEmpty());
  ExpectRegistrationsResolve(rows, 1, {{QStringLiteral("T1"), 11}});
  for (const QString& t : Texts(run.Report))
    EXPECT_FALSE(t.startsWith(QStringLiteral("- datele imobilului")) || t.startsWith(QStringLiteral("- informaţiile despre imobil")))
        << t.toStdString();
}

TEST_F(SCDdaptImport, OverwriteQuestionAnswers) {
  const QString oldPers = [] {
    TPersonList l;
    TPerson p;
    p.PersType = pkFizica;
    p.SetLastName(QStringLiteral("Vechi"));
    p.SetFirstName(QStringLiteral("Om"));
    p.CnpCui = QStringLiteral("1700101000001");
    l.Add(p);
    return l.SaveToCsvString(u',');
  }();
  auto table = [&] {
    Rows({{"1", "1000", "", "10", "1", "T1", {}, oldPers}, {"2", "1000", "", "10", "1", "T1", {}, oldPers}});
  };
  struct Case {
    int answer;
    bool applyAll;
    int questions;
    bool keepsPersons, stopped;
  };
  for (const Case& c : {Case{mrNo, true, 1, true, false}, Case{mrYes, true, 1, false, false},
                        Case{mrYes, false, 2, false, false}, Case{mrCancel, false, 1, true, true}}) {
    SCOPED_TRACE(c.answer * 10 + c.applyAll);
    table();
    int asked = 0;
    const TCMImportRun run = Import(1, 2, [&](const QString& text, int col, int, bool& applyAll) {
      ++asked;
      EXPECT_EQ(col, int(wcPersoane));
      EXPECT_TRUE(text.contains(QStringLiteral("„persoane”"))) << text.toStdString();
      applyAll = c.applyAll;
      return c.answer;
    });
    EXPECT_EQ(asked, c.questions);
    EXPECT_EQ(run.Stopped, c.stopped);
    EXPECT_EQ(rows.Cell(wcPersoane, 2) == oldPers, c.keepsPersons);
    // Cells written before a Cancel stay written, in one closed undo step.
    EXPECT_TRUE(run.Written);
    EXPECT_EQ(rows.UndoStack()->Index(), 1);
    if (c.stopped) {
      EXPECT_EQ(rows.Cell(wcSupActe, 1), SupToStr(1000));
      EXPECT_TRUE(rows.Cell(wcInscrieri, 1).isEmpty());
      EXPECT_FALSE(Texts(run.Report).contains(QStringLiteral("Indicatori finali")));
    }
  }
}

TEST_F(SCDdaptImport, RegistrationsNeverLeadToAnotherTitlesDeed) {
  // Two titles in one row: each registration has its own title's deed.
  Rows({{"1", "", "", "", "", "", Desc(QString(), {{"13", "1;2", 400, "A"}})}});
  ASSERT_FALSE(Import(1, 1).Failed);
  ExpectRegistrationsResolve(rows, 1, {{QStringLiteral("T4"), 11}, {QStringLiteral("T5"), 11}});
  // The deeds refused: the registration has no deed rather than the row's
  // first (unrelated) one.
  TDeedList other;
  TDeed d;
  d.Number = QStringLiteral("X1");
  other.Add(d, false);
  Rows({{"1", "1000", "", "10", "1", "T1", {}, {}}});
  rows.SetCell(wcActe, 1, other.SaveToCsvString(u','));
  const TCMImportRun run = Import(1, 1, [](const QString&, int col, int, bool&) {
    return col == int(wcActe) ? int(mrNo) : int(mrYes);
  });
  ASSERT_FALSE(run.Failed);
  TRegistrationList regs;
  ASSERT_TRUE(regs.LoadFromCsvString(rows.Cell(wcInscrieri, 1), u','));
  ASSERT_EQ(regs.Count(), 1);
  EXPECT_EQ(regs.GetRegistration(0).RefDeedIndex, -1);
  EXPECT_TRUE(Texts(run.Report).contains(QStringLiteral("- a fost evitată introducerea la acte a titlului: T1 / 10.03.1995")))
      << Texts(run.Report).join(u'\n').toStdString();
}

TEST_F(SCDdaptImport, CancelAfterTheAreaWasWrittenStillCountsAsWritten) {
  // The legal area is written without a question, then Cancel on the tarla.
  Rows({{"1", "1000", "", "10 77", "1", "T1"}});
  const TCMImportRun run = Import(1, 1, [](const QString&, int, int, bool&) { return int(mrCancel); });
  EXPECT_TRUE(run.Stopped);
  EXPECT_EQ(rows.Cell(wcSupActe, 1), SupToStr(1000));
  EXPECT_TRUE(run.Written);
}

TEST_F(SCDdaptImport, StoppedHalfWayKeepsWhatWasWrittenInOneStep) {
  Rows({{"1", "1000", "", "10", "1", "T1"}, {"2", "1000", "", "10", "1", "T1"}, {"3", "1000", "", "10", "1", "T1"}});
  const QStringList before = Snapshot();
  QList<QPair<int, int>> progress;
  const TCMImportRun run = Import(1, 3, {}, [&](int done, int total) {
    progress << qMakePair(done, total);
    return done < 1;
  });
  EXPECT_TRUE(run.Stopped);
  EXPECT_TRUE(run.Written);
  EXPECT_EQ(progress, (QList<QPair<int, int>>{{0, 3}, {1, 3}}));
  EXPECT_FALSE(rows.Cell(wcActe, 1).isEmpty());
  EXPECT_TRUE(rows.Cell(wcActe, 2).isEmpty());
  ASSERT_EQ(rows.UndoStack()->Index(), 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(SCDdapt, ComparisonSectionsAndCountsReadOnly) {
  TPersonList dead;
  {
    TPerson p;
    p.PersType = pkFizica;
    p.SetLastName(QStringLiteral("Ţuţuianu"));
    p.SetFirstName(QStringLiteral("Ştefan"));
    p.CnpCui = QStringLiteral("1800101000000");
    dead.Add(p);
  }
  Rows({{"1", "1000", "1000", "10", "1", "T1", Desc(QStringLiteral("1001"), {{"10", "1", 1000, "A"}})},
        {"2", "1500", "", "", "", "T2", {}, dead.SaveToCsvString(u',')},
        {"3", "0.1", "", "20", "1", "T6"},
        {"4", "0.2", "", "20", "2", "T6"},
        {"5", "600", "", "", "", "T7"},
        {"6", "500", "", "", "", "T7"},
        {"7", "500", "", "12", "1", ""}});
  const QStringList before = Snapshot();
  const TCMDdaptCompareRun run = CompareWithDdaptSC(rows, *src, {}, Chooser(), mdb);
  ASSERT_FALSE(run.Failed) << run.Why.toStdString();
  EXPECT_EQ(Snapshot(), before);
  const QStringList t = Texts(run.Report);
  EXPECT_TRUE(t.contains(QStringLiteral("     Număr imobile pentru care au fost identificate date: 4 din 7")))
      << t.join(u'\n').toStdString();
  EXPECT_TRUE(t.contains(
      QStringLiteral("     Număr titluri identificate în baza de date: 4 dintr-un total de 4 ale sectorului cadastral")));
  // Row 1 agrees with its parcel; the others have no description.
  EXPECT_TRUE(t.contains(QStringLiteral("VERIFICARE NUMERE CADASTRALE:")));
  EXPECT_FALSE(t.contains(QStringLiteral("VERIFICARE NUMERE CADASTRALE: [✔]")));
  // 0.1 + 0.2 against 0.3 is equal; 600 + 500 against 1000 is over by 100.
  int excess = 0;
  for (const QString& l : t)
    if (l.startsWith(QStringLiteral("Atenţie: Pentru titlul"))) {
      ++excess;
      EXPECT_TRUE(l.startsWith(QStringLiteral("Atenţie: Pentru titlul „T7”"))) << l.toStdString();
    }
  EXPECT_EQ(excess, 1);
  EXPECT_TRUE(t.contains(QStringLiteral("ID teren: 5, suprafaţa măsurată: ") + SupToStr(600)));
  EXPECT_TRUE(t.contains(QStringLiteral("Atenţie: Titularul defunct „Ţuţuianu Ştefan” este introdus la persoane")))
      << dead.GetPerson(0).GetTextNume(true, true).toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Rândul: 2, ID teren: 2")));
}

TEST_F(SCDdapt, ComparisonCleanSectionsAndNothingFound) {
  Rows({{"1", "1000", SupToStr(1000), "10", "1", "T1", Desc(QStringLiteral("1001"), {{"10", "1", 1000, "A"}})}});
  TCMDdaptCompareRun run = CompareWithDdaptSC(rows, *src, {}, Chooser(), mdb);
  QStringList t = Texts(run.Report);
  for (const char* s : {"VERIFICARE NUMERE CADASTRALE: [✔]", "VERIFICARE SUPRAFEŢE DIN ACTE: [✔]",
                        "VERIFICARE DEPĂŞIRE SUPRAFEŢE DIN TITLURI: [✔]", "VERIFICARE PERSOANE DEFUNCTE: [✔]"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
  Rows({{"1", "500", "", "12", "1", ""}});
  run = CompareWithDdaptSC(rows, *src, {}, Chooser(), mdb);
  EXPECT_TRUE(run.NothingFound);
  for (const QString& l : Texts(run.Report)) EXPECT_FALSE(l.startsWith(QStringLiteral("VERIFICARE"))) << l.toStdString();
  // Stop during the identification: no count lines.
  Rows({{"1", "1000", "", "10", "1", "T1"}, {"2", "1000", "", "10", "1", "T1"}});
  int polls = 0;
  run = CompareWithDdaptSC(rows, *src, {}, Chooser(), mdb, [&] { return ++polls < 2; });
  EXPECT_TRUE(run.Stopped);
  for (const QString& l : Texts(run.Report)) EXPECT_FALSE(l.contains(QStringLiteral("Număr imobile")));
}

TEST(SCMdbPath, ANameWithoutFolderLiesBesideTheSectorFile) {
  const struct {
    const char *sector, *edited, *out;
  } cases[] = {
      {"/w/a/s.SCxml", "db.mdb", "/w/a/db.mdb"},
      {"/w/a/s.SCxml", "sub/db.mdb", "/w/a/sub/db.mdb"},
      {"/w/a/s.SCxml", "  /x/db.mdb ", "/x/db.mdb"},  // a whole path kept, trimmed
      {"", "db.mdb", "db.mdb"},                        // no open file: as typed
  };
  for (const auto& c : cases)
    EXPECT_EQ(SCMdbPath(QString::fromLatin1(c.sector), QString::fromLatin1(c.edited)), QString::fromLatin1(c.out))
        << c.sector << " " << c.edited;
}

}  // namespace
}  // namespace plovit::cadastre::editing

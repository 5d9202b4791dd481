// The title check and the superfluous-blanks report over a Jet4 extract
// written by mkmdb.py (data/reports.json): every pass of the title check is
// seeded (two titles without a number, a number used twice, pairs in all
// three same-parcels groups, three titles holding the same parcels, area
// differences on both sides of the rounding limit, a title without parcels, a
// cancelled title), and the blanks report meets leading and trailing blanks
// in every column it checks, inner blanks, tabs and texts made only of blanks.
// The models are compared whole; stops in each pass and a query failing in
// the middle of a run must leave an idle run with a clean report.
#include <gtest/gtest.h>

#include "DdaptDB.h"
#include "PlovitTest.h"
#include "RapTP.h"
#include "RapTPXlsx.h"
#include "XlsxBook.h"
#include "SaveFaults.h"
#include "TestDataDir.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>

using namespace plovit::cadastre;
namespace test = plovit::test;

namespace {

// Flattens a tree into "level|data|text" lines.
void Flatten(const std::vector<TRapNode>& nodes, int level, QStringList* out) {
  for (const TRapNode& n : nodes) {
    out->append(QString::number(level) + QLatin1Char('|') + QString::number(n.Data) + QLatin1Char('|') + n.Text);
    Flatten(n.Children, level + 1, out);
  }
}
QStringList Flat(const std::vector<TRapNode>& nodes) {
  QStringList out;
  Flatten(nodes, 0, &out);
  return out;
}

// A source over the extract whose parcel query (or title query) fails at
// the given call.
class TFailingSource : public TDdaptReportSource {
 public:
  using TDdaptReportSource::TDdaptReportSource;
  int FailParcAt = -1, parcCalls = 0;
  bool FailCounts = false;
  QString LastError() const override { return failed ? QStringLiteral("disk I/O error") : QString(); }
  int GetCountTitles() override {
    if (FailCounts) return failed = true, -1;
    return TDdaptReportSource::GetCountTitles();
  }
  bool GetTitleParcList(bool e, bool l, bool s, const QString& c, double id, TInfoParcList* list) override {
    if (parcCalls++ == FailParcAt) return failed = true, false;
    return TDdaptReportSource::GetTitleParcList(e, l, s, c, id, list);
  }
  mutable bool failed = false;
};

class RapReports : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir();
    const QString runDir = dir_->path() + QStringLiteral("/run");
    QDir().mkpath(runDir);
    QFile::setPermissions(runDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PLOVIT_RUNTIME_DIR", runDir.toUtf8());
    if (qEnvironmentVariableIsEmpty("PLOVIT_MDBREAD"))
      qputenv("PLOVIT_MDBREAD", (test::BinDir() + QStringLiteral("/plovit-mdbread")).toUtf8());
    mdb_ = dir_->path() + QStringLiteral("/reports.mdb");
    const auto r = test::Run(QStringLiteral("python3"),
                             {test::SourceDir() + QStringLiteral("/tools/mkmdb/mkmdb.py"),
                              test::TestDataDir() + QStringLiteral("/data/reports.json"), mdb_});
    if (r.finished && r.exitCode == 0) {
      db_ = new TddaptDB(mdb_);
      if (!db_->Connect()) std::fprintf(stderr, "connect: %s\n", qPrintable(db_->LastError()));
    } else {
      std::fprintf(stderr, "mkmdb: %s\n", r.err.constData());
    }
  }
  static void TearDownTestSuite() {
    delete db_;
    db_ = nullptr;
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    PLOVIT_REQUIRE_TOOL("python3");
    ASSERT_TRUE(db_ && db_->Connected());
  }
  static TRapTPOptions Options() {
    TRapTPOptions o;
    o.UatName = [](int32_t siruta) { return siruta == 54975 ? QStringLiteral("Bălteni") : QString(); };
    return o;
  }

  static QTemporaryDir* dir_;
  static QString mdb_;
  static TddaptDB* db_;
};

QTemporaryDir* RapReports::dir_ = nullptr;
QString RapReports::mdb_;
TddaptDB* RapReports::db_ = nullptr;


struct TExpected {
  QStringList tree, rows;
  QString totals;
};

TExpected ReadExpected(const QString& path) {
  QFile f(test::TestDataDir() + QStringLiteral("/data/reports_expected.txt"));
  TExpected e;
  if (!f.open(QIODevice::ReadOnly)) return e;
  int part = 0;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1Char('#')) && part == 0) continue;
    if (line == QStringLiteral("--")) {
      ++part;
      continue;
    }
    if (line.isEmpty() && part > 0) continue;
    QString l = line;
    l.replace(QLatin1Char('@'), path);
    if (part == 0) e.tree << l;
    else if (part == 1) e.rows << l;
    else e.totals = l;
  }
  return e;
}

QStringList Rows(const TRapTPModel& m) {
  QStringList out;
  for (const QStringList& r : m.Rows) out << r.join(QLatin1Char('#'));
  return out;
}

void ExpectIdleAndEmpty(const TRapTPRun& run, const TRapTPModel& m) {
  EXPECT_FALSE(run.Running());
  EXPECT_TRUE(m.Stopped);
  EXPECT_TRUE(m.Rows.empty());
  EXPECT_TRUE(m.Totals.isEmpty());
  EXPECT_TRUE(m.Tree.empty());
  EXPECT_TRUE(m.Counter.isEmpty());
}

TEST_F(RapReports, TitleCheckGivesTheWholeModel) {
  TDdaptReportSource src(db_);
  TRapTPRun run(&src, Options());
  int events = 0, progressMax = 0, progress = 0, ends = 0;
  bool nestedRefused = false;
  run.OnProcessEvents = [&] {
    ++events;
    TRapTPModel other;
    nestedRefused = !run.Run(&other) && run.Running();  // no nested run
  };
  run.OnProgressInit = [&](int total) { progressMax = total; };
  run.OnProgressStep = [&](int by) { progress += by; };
  run.OnProgressEnd = [&] { ++ends; };
  TRapTPModel m;
  ASSERT_TRUE(run.Run(&m));
  EXPECT_TRUE(nestedRefused);
  EXPECT_FALSE(run.Running());
  const TExpected e = ReadExpected(mdb_);
  ASSERT_FALSE(e.tree.isEmpty());
  EXPECT_EQ(Flat(m.Tree), e.tree);
  EXPECT_EQ(Rows(m), e.rows);
  EXPECT_EQ(m.Totals.join(QLatin1Char('#')), e.totals);
  EXPECT_EQ(m.RowTitle, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  // Heading 7 and 8 count titles (two without a number and two numbered
  // "40"), the pairs 1-2, 1-3, 2-3, 12-15 / 20-21 / 30-31, five differences.
  EXPECT_EQ(m.MsgCount, 2 + 4 + 6 + 5);
  EXPECT_EQ(m.CountA, 4);
  EXPECT_EQ(m.CountB, 1);
  EXPECT_EQ(m.CountC, 1);
  EXPECT_EQ(m.CountD, 5);
  EXPECT_EQ(m.Counter, QStringLiteral("(17)"));
  EXPECT_TRUE(m.Error.isEmpty());
  EXPECT_FALSE(m.Stopped);
  EXPECT_EQ(m.Caption, QStringLiteral("Raport verificare titluri de proprietate [") + mdb_ +
                           QStringLiteral("] - [UAT Bălteni]"));
  // 17 titles, five passes besides the first (both optional ones run).
  EXPECT_EQ(progressMax, (5 + 50) * 17 - 1);
  EXPECT_EQ(progress, 50 * 17 + 17 * 4 + 16);
  EXPECT_EQ(ends, 1);
  // The first title, the 50th of none, the caption, after pass 5.
  EXPECT_GE(events, 2 + 5);

  // Without the register the unit stays unnamed.
  TRapTPOptions plain;
  TRapTPRun run2(&src, plain);
  ASSERT_TRUE(run2.Run(&m));
  EXPECT_EQ(m.Tree[0].Text, QStringLiteral("VERIFICARE DATE TITLURI"));
  EXPECT_EQ(Rows(m), e.rows);
}

TEST_F(RapReports, AreaDecimalsAndCancelledTitles) {
  TDdaptReportSource src(db_);
  TRapTPOptions o = Options();
  o.NrZecSup = 2;
  TRapTPRun run(&src, o);
  TRapTPModel m;
  ASSERT_TRUE(run.Run(&m));
  const QStringList flat = Flat(m.Tree);
  // 5000 against 4999.99995 stays below the limit; 4999.9 gives 0.10.
  EXPECT_TRUE(flat.contains(QStringLiteral(
      "1|11|Titlul cu numărul: 9b, Suprafaţa reconstituită/constituită: 5000.00mp, Suprafaţa totală a parcelelor: "
      "4999.90mp, Diferenţa de suprafaţă: 0.10mp")));
  EXPECT_FALSE(flat.filter(QStringLiteral("Titlul cu numărul: 9A")).size() > 0);
  EXPECT_TRUE(flat.contains(QStringLiteral(
      "1|0|Titlul cu numărul: 12, Suprafaţa reconstituită/constituită: 1000.00mp, Suprafaţa totală a parcelelor: "
      "1000.40mp, Diferenţa de suprafaţă: -0.40mp")));
  EXPECT_EQ(m.Rows[0][7], QStringLiteral("-0.40"));
  // The sums of the cells as shown (5000.00 for 4999.99995).
  EXPECT_EQ(m.Totals.join(QLatin1Char('#')), QStringLiteral("#TOTAL#14929.60#150.00#17#14883.90#195.70######"));

  // Only the cancelled title; the counts of lines 3 and 4 stay the extract's.
  o.OnlyAnulate = true;
  run.SetOptions(o);
  ASSERT_TRUE(run.Run(&m));
  ASSERT_EQ(m.Rows.size(), 1u);
  EXPECT_EQ(m.Rows[0][1], QStringLiteral("100"));
  EXPECT_EQ(m.Rows[0][10], QStringLiteral("Anulat"));
  EXPECT_EQ(m.Tree[2].Text, QStringLiteral("     Număr total de titluri existente în baza de date: 17"));
  EXPECT_EQ(m.Tree[3].Text, QStringLiteral("     Număr titluri anulate din baza de date: 1"));
  EXPECT_EQ(m.Tree[4].Text, QStringLiteral("     Număr titluri preluate din baza de date: 1"));
  EXPECT_EQ(m.Tree[8].Text,
            QStringLiteral("TITLURI CU NUMĂR DIFERIT CE AU ACELEAŞI PARCELE ŞI ACEIAŞI SUPRAFAŢĂ: [0]"));
  EXPECT_EQ(m.Tree[9].Text, QStringLiteral("TITLURI CU SUPRAFAŢA CONSTITUITĂ/RECONSTITUITĂ DIFERITĂ DE SUMA "
                                           "SUPRAFEŢELOR PARCELOR: [0]"));
  EXPECT_EQ(m.Counter, QStringLiteral("(0)"));

  // Leaving the cancelled title out.
  o.OnlyAnulate = false;
  o.NoAddAnulate = true;
  run.SetOptions(o);
  ASSERT_TRUE(run.Run(&m));
  ASSERT_EQ(m.Rows.size(), 16u);
  for (const QStringList& r : m.Rows) EXPECT_NE(r[1], QStringLiteral("100"));
  EXPECT_EQ(m.Tree[4].Text, QStringLiteral("     Număr titluri preluate din baza de date: 16"));
  EXPECT_EQ(m.MsgCount, 17);
}

TEST_F(RapReports, StopInEveryPassEmptiesTheReport) {
  TDdaptReportSource src(db_);
  // The progress calls at which each pass begins: pass 1 to 6 (17 titles;
  // pass 5 takes 16).
  const int starts[] = {0, 17, 34, 51, 68, 84};
  for (int pass = 0; pass < 6; ++pass) {
    SCOPED_TRACE(pass + 1);
    TRapTPRun run(&src, Options());
    int calls = 0;
    run.OnProgressStep = [&](int) {
      if (calls++ == starts[pass] + 1) run.Stop();
    };
    TRapTPModel m;
    ASSERT_TRUE(run.Run(&m));
    ExpectIdleAndEmpty(run, m);
    EXPECT_EQ(calls, starts[pass] + 2);  // ended at the next title
    EXPECT_TRUE(m.Error.isEmpty());
  }
  // A stop from the first turn of events, before any title was read.
  TRapTPRun run(&src, Options());
  run.OnProcessEvents = [&] { run.Stop(); };
  TRapTPModel m;
  ASSERT_TRUE(run.Run(&m));
  ExpectIdleAndEmpty(run, m);
  // The run after a stop is whole again.
  run.OnProcessEvents = {};
  ASSERT_TRUE(run.Run(&m));
  EXPECT_EQ(m.Counter, QStringLiteral("(17)"));
}

TEST_F(RapReports, FailedQueryEndsTheRunWithWhatWasDone) {
  TFailingSource src(db_);
  src.FailParcAt = 5;
  TRapTPRun run(&src, Options());
  TRapTPModel m;
  ASSERT_TRUE(run.Run(&m));
  EXPECT_FALSE(run.Running());
  EXPECT_FALSE(m.Stopped);
  EXPECT_EQ(m.Error, QStringLiteral("Parcel: disk I/O error"));
  EXPECT_EQ(m.Tree.size(), 6u);  // the lines before the passes stay
  EXPECT_EQ(m.Counter, QStringLiteral("(0)"));
  EXPECT_TRUE(m.Rows.empty());

  TFailingSource counts(db_);
  counts.FailCounts = true;
  TRapTPRun run2(&counts, Options());
  ASSERT_TRUE(run2.Run(&m));
  EXPECT_EQ(m.Error, QStringLiteral("Titluri_L18: disk I/O error"));
  EXPECT_FALSE(run2.Running());

  // A source that is not connected: nothing at all.
  TddaptDB closed(mdb_);
  TDdaptReportSource none(&closed);
  TRapTPRun run3(&none, Options());
  m.Counter = QStringLiteral("kept");
  EXPECT_FALSE(run3.Run(&m));
  EXPECT_EQ(m.Counter, QStringLiteral("kept"));
  TBlanksReport b;
  EXPECT_FALSE(BuildBlanksReport(&none, &b, {}, nullptr));
}

TEST_F(RapReports, TotalsReadTheCellsAsTheTableShowsThem) {
  const std::vector<QStringList> rows = {
      {"1", "a", "", "10.5", "1", "2", "x", "-3"}, {"2", "b", "", "", "0", "bad", "4", "1.25"}};
  EXPECT_EQ(TRapTPRun::CalcTotals(rows, 1).join(QLatin1Char('#')),
            QStringLiteral("#TOTAL#10.5#1.0#2#4.0#-1.8######"));
  EXPECT_EQ(RapTPCaptions.size(), kRapTPCols);
}

TEST(RapBlanks, OnlyLeadingAndTrailingBlanksCount) {
  const struct {
    const char* text;
    bool found;
  } cases[] = {{"", false},       {"   ", false},    {" 7", true},       {"7 ", true},       {" 7 ", true},
               {"a  b", false},   {"\t7", false},    {"7\t", false},     {"7\u00a0", false}, {"\n7", false},
               {" a  b ", true},  {"x", false}};
  for (const auto& c : cases)
    EXPECT_EQ(HasSuperfluousBlanks(QString::fromUtf8(c.text)), c.found) << c.text;
}

TEST_F(RapReports, BlanksReportFindsEveryColumnInNaturalOrder) {
  TDdaptReportSource src(db_);
  TBlanksReport b;
  int events = 0;
  ASSERT_TRUE(BuildBlanksReport(&src, &b, [&] { ++events; }, nullptr));
  EXPECT_EQ(events, 1);
  const QString tail = QStringLiteral(" din tabelul „%1” conţine spaţii.");
  const QString parc = QStringLiteral("” al parcelei cu identificatorul „");
  QStringList expected = {
      QStringLiteral("0|-1|VERIFICARE SPAŢII GOALE"),
      QStringLiteral("0|-1|     Fisier: „") + mdb_ + QStringLiteral("”"),
      QStringLiteral("0|-1|"),
      QStringLiteral("0|-1|SPAŢII GOALE INTRODUSE INUTIL: [11]"),
      QStringLiteral("1|0|Localitatea cu numele: „ Bălteni” al localităţii cu identificatorul „2”") + tail.arg("Locality"),
      QStringLiteral("1|0|Localitatea cu numele: „Gura  Văii ” al localităţii cu identificatorul „...”") +
          tail.arg("Locality"),
      QStringLiteral("1|0|Numele: „Dobre ” al persoanei cu identificatorul „5”") + tail.arg("Owner"),
      QStringLiteral("1|0|Numărul cadastral: „ 5 ") + parc + QStringLiteral("12”") + tail.arg("Parcel"),
      QStringLiteral("1|0|Numărul cadastral: „ 9") + parc + QStringLiteral("1”") + tail.arg("Parcel"),
      QStringLiteral("1|0|Numărul cadastral: „ 10") + parc + QStringLiteral("2”") + tail.arg("Parcel"),
      QStringLiteral("1|0|Numărul de tarla: „ 7 ") + parc + QStringLiteral("12”") + tail.arg("Parcel"),
      QStringLiteral("1|0|Numărul de tarla: „3 ") + parc + QStringLiteral("2”") + tail.arg("Parcel"),
      QStringLiteral("1|0|Numărul parcelei: „ 2 ") + parc + QStringLiteral("12”") + tail.arg("Parcel"),
      QStringLiteral("1|0|Prenumele: „ Ana” al persoanei cu identificatorul „2”") + tail.arg("Owner"),
      QStringLiteral("1|0|Titlul cu numărul: „9b ” al titlului cu identificatorul „12”") + tail.arg("Titluri_L18"),
  };
  EXPECT_EQ(Flat(b.Tree), expected);
  EXPECT_EQ(b.Count, 11);
  EXPECT_EQ(b.Counter, QStringLiteral("(11)"));
  EXPECT_EQ(b.Caption, QStringLiteral("Raport spaţii goale inutile [") + mdb_ + QLatin1Char(']'));

  // A second run starts from an empty tree; a stop before the reading
  // empties it.
  ASSERT_TRUE(BuildBlanksReport(&src, &b, {}, nullptr));
  EXPECT_EQ(b.Tree[3].Children.size(), 11u);
  bool go = true;
  ASSERT_TRUE(BuildBlanksReport(&src, &b, [&] { go = false; }, &go));
  EXPECT_TRUE(b.Stopped);
  EXPECT_TRUE(b.Tree.empty());
  EXPECT_TRUE(b.Counter.isEmpty());
  EXPECT_FALSE(go);
}

TEST_F(RapReports, TableAndMessagesSavedAsPythonReadsThem) {
  TDdaptReportSource src(db_);
  TRapTPRun run(&src, Options());
  TRapTPModel m;
  ASSERT_TRUE(run.Run(&m));
  // A cell with the separator and one with a double quote.
  m.Rows[1][13] = QStringLiteral("a;b \"c\"");
  QTemporaryDir tmp;
  const QString csv = tmp.filePath(QStringLiteral("titluri.csv")), txt = tmp.filePath(QStringLiteral("mesaje.txt"));
  ASSERT_TRUE(SaveRapTableCsv(csv, m.Rows, QLatin1Char(';')).Ok());
  ASSERT_TRUE(SaveRapTreeText(txt, m.Tree).Ok());
  const auto r = test::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral(
           "import csv,sys,json\n"
           "raw=open(sys.argv[1],'rb').read()\n"
           "assert raw[:2]==b'\\xff\\xfe'\n"
           "rows=list(csv.reader(open(sys.argv[1],encoding='utf-16',newline=''),delimiter=';'))\n"
           "t=open(sys.argv[2],'rb').read()\n"
           "assert t[:2]==b'\\xff\\xfe'\n"
           "lines=t[2:].decode('utf-16-le').split('\\r\\n')\n"
           "assert lines[-1]==''\n"
           "print(json.dumps({'rows':rows,'lines':[[len(l)-len(l.lstrip('\\t')),l.lstrip('\\t')] for l in lines[:-1]]}))\n"),
       csv, txt});
  ASSERT_TRUE(r.finished && r.exitCode == 0) << r.err.constData();
  const QJsonObject o = QJsonDocument::fromJson(r.out).object();
  const QJsonArray rows = o.value(QStringLiteral("rows")).toArray();
  ASSERT_EQ(rows.size(), 17);
  for (int i = 0; i < 17; ++i) {
    const QJsonArray f = rows[i].toArray();
    ASSERT_EQ(f.size(), 13) << i;
    for (int c = 0; c < 13; ++c) {
      QString want = m.Rows[size_t(i)][c + 1];
      want.replace(QLatin1Char('"'), QChar(0x2033));
      EXPECT_EQ(f[c].toString(), want) << i << " " << c;
    }
  }
  EXPECT_EQ(rows[1].toArray()[12].toString(), QStringLiteral("a;b ″c″"));
  const QStringList flat = Flat(m.Tree);
  const QJsonArray lines = o.value(QStringLiteral("lines")).toArray();
  ASSERT_EQ(lines.size(), flat.size());
  for (int i = 0; i < flat.size(); ++i) {
    const QStringList parts = flat[i].split(QLatin1Char('|'));
    EXPECT_EQ(lines[i].toArray()[0].toInt(), parts[0].toInt()) << i;
    EXPECT_EQ(lines[i].toArray()[1].toString(), parts.mid(2).join(QLatin1Char('|'))) << i;
  }
}

TEST_F(RapReports, FailedSavesKeepTheOldFile) {
  TDdaptReportSource src(db_);
  TRapTPRun run(&src, Options());
  TRapTPModel m;
  ASSERT_TRUE(run.Run(&m));
  const test::TWriterUnderTest csv{QStringLiteral("titluri.csv"), QByteArray("old table\r\n"),
                                   [&](const QString& path, QString* why) {
                                     const plovit::TSaveResult r = SaveRapTableCsv(path, m.Rows, QLatin1Char(';'));
                                     *why = r.Reason;
                                     return r.Ok();
                                   }};
  const test::TWriterUnderTest txt{QStringLiteral("mesaje.txt"), QByteArray("old messages\r\n"),
                                   [&](const QString& path, QString* why) {
                                     const plovit::TSaveResult r = SaveRapTreeText(path, m.Tree);
                                     *why = r.Reason;
                                     return r.Ok();
                                   }};
  for (const auto* w : {&csv, &txt}) {
    test::ExpectReadOnlyFileKept(*w);
    test::ExpectMountFaultsHandled(*w);
  }
}

TEST_F(RapReports, SpreadsheetReadByOpenpyxlAndRecalculated) {
  PLOVIT_REQUIRE_PY_MODULE("openpyxl");
  TDdaptReportSource src(db_);
  TRapTPRun run(&src, Options());
  TRapTPModel m;
  ASSERT_TRUE(run.Run(&m));
  // Three titles (rows 2 to 4, totals in 5); a note with line breaks and
  // the owners of the first title on two lines.
  std::vector<QStringList> rows(m.Rows.begin(), m.Rows.begin() + 3);
  rows[1][13] = QStringLiteral("  prima<BR>a doua<BR> ");
  plovit::documents::TXlApp app;
  ASSERT_NO_THROW(BuildRapTPWorkbook(app, rows, QString()));
  QTemporaryDir tmp;
  const QString file = tmp.filePath(QStringLiteral("raport.xlsx"));
  ASSERT_NO_THROW(app.Workbook(1).SaveCopyAs(file));
  // The python3 that has the module (the system's, as HavePyModule asks).
  const QString py = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                     : QStringLiteral("python3");
  const auto r = test::Run(py, {test::TestDataDir() + QStringLiteral("/rap_xlsx_check.py"), file});
  ASSERT_TRUE(r.finished && r.exitCode == 0) << r.err.constData();
  const QJsonObject o = QJsonDocument::fromJson(r.out).object();
  EXPECT_EQ(o["title"].toString(), QStringLiteral("Titluri_UAT_"));
  EXPECT_EQ(o["sheets"].toArray().size(), 1);
  const QJsonObject cells = o["cells"].toObject();
  auto cell = [&](const char* a) { return cells[QLatin1String(a)].toObject(); };
  EXPECT_EQ(cell("A1")["v"].toString(), QStringLiteral("Nr.\ncrt."));
  EXPECT_EQ(cell("D1")["v"].toString(), QStringLiteral("Suprafaţa reconstituită (mp)"));
  EXPECT_EQ(cell("E1")["v"].toString(), QStringLiteral("Suprafaţa constituită\n(mp)"));
  EXPECT_TRUE(cell("B1")["bold"].toBool());
  EXPECT_EQ(cell("B1")["h"].toString(), QStringLiteral("center"));
  EXPECT_TRUE(cell("B1")["wrap"].toBool());
  // Numbers stay numbers, number texts of text columns stay texts.
  EXPECT_EQ(cell("A2")["t"].toString(), QStringLiteral("int"));
  EXPECT_EQ(cell("D2")["v"].toDouble(), 1000);
  EXPECT_EQ(cell("D2")["fmt"].toString(), QStringLiteral("0"));
  EXPECT_EQ(cell("D2")["h"].toString(), QStringLiteral("right"));
  EXPECT_EQ(cell("D2")["indent"].toInt(), 1);
  EXPECT_FALSE(cell("D2")["wrap"].toBool());
  EXPECT_EQ(cell("B2")["t"].toString(), QStringLiteral("str"));
  EXPECT_EQ(cell("B2")["v"].toString(), QStringLiteral("12"));
  EXPECT_EQ(cell("B2")["fmt"].toString(), QStringLiteral("@"));
  EXPECT_EQ(cell("C2")["t"].toString(), QStringLiteral("datetime"));
  EXPECT_EQ(cell("C2")["v"].toString(), QStringLiteral("1995-03-10T00:00:00"));
  EXPECT_EQ(cell("C2")["fmt"].toString(), QStringLiteral("d.m.yy"));
  EXPECT_EQ(cell("L2")["v"].toString(), QStringLiteral("Ionescu Ana  Maria\nPopescu M. Ion"));
  EXPECT_TRUE(cell("L2")["wrap"].toBool());
  EXPECT_EQ(cell("L2")["vert"].toString(), QStringLiteral("top"));
  EXPECT_EQ(cell("N2")["v"].toString(), QStringLiteral("Titlu\nvechi"));
  EXPECT_EQ(cell("N3")["v"].toString(), QStringLiteral("prima\na doua"));
  EXPECT_EQ(cell("N3")["fmt"].toString(), QStringLiteral("General"));
  // The totals row.
  EXPECT_EQ(cell("A5")["v"].toString(), QStringLiteral("TOTAL"));
  EXPECT_TRUE(cell("A5")["bold"].toBool());
  const char* sums[] = {"D5", "E5", "F5", "G5", "H5"};
  const char* formulas[] = {"=SUM(D2:D4)", "=SUM(E2:E4)", "=SUM(F2:F4)", "=SUM(G2:G4)", "=SUM(H2:H4)"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(cell(sums[i])["v"].toString(), QLatin1String(formulas[i])) << i;
  const QJsonArray border = cell("N5").isEmpty() ? cell("H5")["border"].toArray() : cell("N5")["border"].toArray();
  for (const auto& b : border) EXPECT_TRUE(b.toBool());
  QStringList merges;
  for (const auto& v : o["merges"].toArray()) merges << v.toString();
  EXPECT_EQ(merges, (QStringList{"A5:C5", "I5:N5"}));
  EXPECT_EQ(o["filter"].toString(), QStringLiteral("A1:N4"));
  const QJsonObject widths = o["widths"].toObject();
  const std::pair<const char*, int> w[] = {{"A", 5},  {"B", 10}, {"C", 10}, {"D", 11}, {"F", 10}, {"H", 11},
                                           {"I", 12}, {"J", 8},  {"L", 24}, {"M", 12}, {"N", 40}};
  for (const auto& [col, chars] : w)
    EXPECT_NEAR(widths[QLatin1String(col)].toDouble(), chars, 0.75) << col;
  const QJsonObject page = o["page"].toObject();
  EXPECT_EQ(page["paper"].toString().toInt() + page["paper"].toInt(), 9);
  EXPECT_EQ(page["orientation"].toString(), QStringLiteral("landscape"));
  EXPECT_TRUE(page["fit"].toBool());
  EXPECT_TRUE(page["fitw"].isNull() || page["fitw"].toInt() == 1);  // absent: one page wide
  EXPECT_EQ(page["fith"].toInt(), 0);
  // Margins in inches: round(mm / 25.4 * 72) points.
  const QJsonArray mg = o["margins"].toArray();
  const double want[] = {20, 20, 57, 28, 38, 14};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(mg[i].toDouble() * 72, want[i], 1e-6) << i;
  const QJsonArray footer = o["footer"].toArray();
  EXPECT_EQ(footer[0].toString(), QStringLiteral("Raport verificare titluri de proprietate - UAT "));
  EXPECT_TRUE(footer[1].toString().startsWith(QStringLiteral("Times New Roman"))) << footer[1].toString().toStdString();
  EXPECT_EQ(footer[2].toInt(), 10);
  EXPECT_EQ(footer[3].toString(), QStringLiteral("Pagina &P din &N"));

  // Recalculated by the office suite: the sums of the table.
  PLOVIT_REQUIRE_TOOL("soffice");
  const QString profile = QUrl::fromLocalFile(tmp.filePath(QStringLiteral("lo"))).toString();
  const auto lo = test::Run(QStringLiteral("soffice"),
                            {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                             QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                             QStringLiteral("--outdir"), tmp.path(), file},
                            {}, 180000);
  ASSERT_TRUE(lo.finished && lo.exitCode == 0) << lo.err.constData();
  QFile csvFile(tmp.filePath(QStringLiteral("raport.csv")));
  ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(csvFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const QString total = lines.filter(QStringLiteral("TOTAL")).value(0);
  const QStringList f = total.split(QLatin1Char(','));
  const QStringList t = TRapTPRun::CalcTotals(rows, 0);
  ASSERT_GE(f.size(), 8) << total.toStdString();
  for (int c = 3; c <= 7; ++c) EXPECT_EQ(f[c], t[c - 1]) << c;
}

TEST_F(RapReports, SpreadsheetFailureQuitsWithTheReason) {
  // A sheet name the spreadsheet refuses cannot come from the unit's name
  // (GetValidSheetName cleans it); a refused save through the shown folder
  // is the failure that remains.
  const QByteArray runtime = qgetenv("PLOVIT_RUNTIME_DIR");
  qputenv("PLOVIT_RUNTIME_DIR", "/proc/plovit-no-such-folder");
  TDdaptReportSource src(db_);
  TRapTPRun run(&src, Options());
  TRapTPModel m;
  ASSERT_TRUE(run.Run(&m));
  const QString err = ExportRapTPToExcel(m.Rows, QStringLiteral("Bălteni"));
  qputenv("PLOVIT_RUNTIME_DIR", runtime);
  EXPECT_TRUE(err.startsWith(QStringLiteral("Microsoft Excel: "))) << err.toStdString();
  EXPECT_GT(err.size(), 20);
}

}  // namespace

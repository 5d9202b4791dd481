// The points report and the coordinate table: common points removed, the
// order, equal names stopping the report with their rows and nothing
// written, the processed points read by a python3 reader of the coordinate
// line layout; the CSV table read by python3's csv in cp1250 (headers,
// separator, CR LF, decimals, station table first, paging); the RTF and the
// PDF read back by LibreOffice and pdftotext, the PDF checked by qpdf; the
// input rule of the unattended runs.
#include <gtest/gtest.h>

#include "CalcRap.h"
#include "FisCod.h"
#include "InstrSim.h"
#include "PlovitTest.h"
#include "RtfToPdf.h"
#include "RunPictures.h"
#include "VarMSO.h"
#include "WinFctSys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace plovit;
using namespace plovit::survey;
namespace test = plovit::test;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Runs a job to its end, the synchronized calls delivered meanwhile.
void RunJob(TExecutaCalculeRapAndTab& job) {
  job.start();
  ASSERT_TRUE(test::WaitUntil([&] { return job.isFinished(); }, 120000));
  QCoreApplication::processEvents();
}

TRapTexts Texts() {
  TRapTexts t;
  t.CaptActiuni = QStringList(11, QStringLiteral("a"));
  t.TitluRaport = QStringLiteral("Tabel coordonate");
  t.TitluTabPcte = QStringLiteral("Tabel puncte");
  t.TitluTabStatii = QStringLiteral("Tabel staţii");
  t.CaptColDen = QStringLiteral("Nr.");
  t.HintColDen = QStringLiteral("pct.");
  t.CaptColCod = QStringLiteral("Cod");
  t.HintColCod = QStringLiteral("punct");
  t.StrInfo = QStringLiteral("Nr. puncte eliminate: ...");
  return t;
}

const char kPoints[] =
    "12 4500.500 3200.250 98.100 GARD\r\n"
    "3 4510.000 3210.000 97.000 ST\r\n"
    "12b 4500.5004 3200.2504 98.1004 X\r\n"  // within Dmin of the first: removed
    "A7 4520.000 3220.000 96.500 GARD\r\n"
    "5 4530.000 3230.000 96.000 ST\r\n"
    "4 4500.500 3200.250 99.100 GARD\r\n";   // same plan position, height apart: kept

// The processed points as python3 reads them from the coordinate line
// layout: UTF-16 with a byte-order mark, thirteen "|" fields a line.
const char kPozReader[] = R"PY(
import sys
raw = open(sys.argv[1], 'rb').read()
assert raw[:2] in (b'\xff\xfe', b'\xfe\xff'), raw[:4]
text = raw.decode('utf-16')
for line in text.splitlines():
    f = line.split('|')
    assert len(f) == 13, f
    dec = len(f[7].split('.')[1]) if '.' in f[7] else 0
    print(f[0], f[1], f[2], f[3], f[6], dec)
)PY";

}  // namespace

TEST(CalcRap, ReportRemovesCommonPointsOrdersAndWritesTheProcessedPoints) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  WriteFile(dir.filePath("in.coo"), kPoints);
  TRapJobSetup s;
  s.DFin = dir.filePath("in.coo");
  s.DFout = dir.filePath("Plovit.$$$");
  s.TipFis = kTipBlank;
  s.ChCsv = QLatin1Char(' ');
  s.Cfg.nrzeccoo = 3;
  s.Cfg.codElimPcte = true;
  s.Cfg.codOrdPcte = true;
  s.Cfg.codVerDen = true;
  s.Cfg.Dmin = 0.001;
  s.Texts = Texts();
  TExecutaCalculeRapAndTab job(nullptr, s);
  RunJob(job);
  EXPECT_EQ(job.NrPcteRaportate, 5);
  EXPECT_EQ(job.RowDblDen1, 0);
  EXPECT_TRUE(job.Written) << job.SaveError.toStdString();
  const auto r = test::Run("python3", {"-c", kPozReader, s.DFout});
  ASSERT_TRUE(r.finished);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
  QStringList names;
  for (const QString& l : lines) names << l.section(' ', 0, 0);
  // Text prefixes first, then numbers in numeric order; "12b" went as common.
  EXPECT_EQ(names, (QStringList{"A7", "3", "4", "5", "12"})) << r.out.toStdString();
  for (const QString& l : lines) {
    EXPECT_EQ(l.section(' ', 1, 1).section('.', 1).size(), 3) << l.toStdString();
    EXPECT_EQ(l.section(' ', 5, 5), "4") << "label positions with one more decimal: " << l.toStdString();
  }
  EXPECT_TRUE(lines.last().startsWith("12 4500.500 3200.250 98.100")) << lines.last().toStdString();
}

TEST(CalcRap, EqualNamesStopTheReportWithTheirRowsAndWriteNothing) {
  QTemporaryDir dir;
  // Names that differ only by case are different names.
  WriteFile(dir.filePath("in.coo"),
            "a1 1.000 1.000 1.000 X\r\nA1 2.000 2.000 2.000 X\r\n7 3.000 3.000 3.000 X\r\n"
            "9 4.000 4.000 4.000 X\r\n7 5.000 5.000 5.000 X\r\n");
  TRapJobSetup s;
  s.DFin = dir.filePath("in.coo");
  s.DFout = dir.filePath("out.$$$");
  s.ChCsv = QLatin1Char(' ');
  s.Cfg.codVerDen = true;
  s.Texts = Texts();
  TExecutaCalculeRapAndTab job(nullptr, s);
  RunJob(job);
  EXPECT_EQ(job.NrPcteRaportate, 0);
  EXPECT_EQ(job.RowDblDen1, 3);
  EXPECT_EQ(job.RowDblDen2, 5);
  EXPECT_EQ(job.DblName, "7");
  EXPECT_FALSE(QFile::exists(s.DFout));
}

TEST(CalcRap, CsvTableInCp1250WithStationsFirstAndPaging) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  QByteArray many = "ST1 100.000 200.000 10.000 ST\r\n";
  for (int i = 1; i <= 14; ++i)
    many += QByteArray::number(i) + " " + QByteArray::number(4500 + i) + ".125 " + QByteArray::number(3200 + i) +
            ".5 90.24 GARD\r\n";
  WriteFile(dir.filePath("in.coo"), many);
  TRapJobSetup s;
  s.DFin = dir.filePath("in.coo");
  s.DFout = dir.filePath("tabel.CSV");
  s.codRapTab = true;
  s.ChCsv = QLatin1Char(';');
  s.Cfg.tiptab = 7;  // name, E, N, H, code
  s.Cfg.nrzeccoo = 2;
  s.Cfg.nrzeccota = 1;
  s.Cfg.codPagTab = true;
  s.Cfg.nrlinpag = 10;
  s.Cfg.codTabSep = true;
  s.Cfg.CodST = QStringLiteral("ST");
  s.Texts = Texts();
  TExecutaCalculeRapAndTab job(nullptr, s);
  RunJob(job);
  ASSERT_TRUE(job.Written) << job.SaveError.toStdString();
  const QByteArray bytes = test::ReadAllOf(s.DFout);
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << "CR LF after every line";
  EXPECT_TRUE(bytes.contains("Tabel sta\xFEii")) << "cp1250";
  const char reader[] = R"PY(
import csv, sys
with open(sys.argv[1], newline='', encoding='cp1250') as f:
    for row in csv.reader(f, delimiter=';'):
        print('|'.join(row))
)PY";
  const auto r = test::Run("python3", {"-c", reader, s.DFout});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList rows = QString::fromUtf8(r.out).split('\n');
  // Station table: title, header 1, header 2, its row, an empty line; then
  // the points, paged every ten lines by an empty line and header 2.
  ASSERT_GE(rows.size(), 10);
  EXPECT_EQ(rows[0], QStringLiteral("Tabel staţii"));
  EXPECT_EQ(rows[1], QStringLiteral("Nr. pct.|E [m]|N [m]|H [m]|Cod punct"));
  EXPECT_EQ(rows[2], "0|1|2|3|4");
  EXPECT_EQ(rows[3], "ST1|200.00|100.00|10.0|ST");
  EXPECT_EQ(rows[4], "");
  const QStringList want = {"Tabel puncte", "Nr. pct.|E [m]|N [m]|H [m]|Cod punct", "0|1|2|3|4"};
  EXPECT_EQ(rows.mid(5, 3), want);
  EXPECT_EQ(rows[8], "1|3201.50|4501.13|90.2|GARD") << "decimals 2 and 1";
  int breaks = 0, points = 0;
  for (int i = 8; i < rows.size(); ++i) {
    if (rows[i].isEmpty() && i + 1 < rows.size() && rows[i + 1] == "0|1|2|3|4") ++breaks;
    if (rows[i].endsWith("|GARD")) ++points;
  }
  EXPECT_EQ(points, 14) << "every row written, the last one too";
  EXPECT_GE(breaks, 1) << r.out.toStdString();
  EXPECT_TRUE(rows.contains("14|3214.50|4514.13|90.2|GARD"));

  // Without a station code every point goes to the table of points.
  s.Cfg.CodST.clear();
  s.DFout = dir.filePath("all.csv");
  TExecutaCalculeRapAndTab all(nullptr, s);
  RunJob(all);
  EXPECT_FALSE(test::ReadAllOf(s.DFout).contains("Tabel sta"));
  // A TXT table file gives no file.
  s.DFout = dir.filePath("t.txt");
  TExecutaCalculeRapAndTab txt(nullptr, s);
  RunJob(txt);
  EXPECT_FALSE(QFile::exists(s.DFout));
}

TEST(CalcRap, RtfAndPdfTablesShowTheSameRows) {
  PLOVIT_REQUIRE_TOOL("pdftotext");
  PLOVIT_REQUIRE_TOOL("pdfinfo");
  PLOVIT_REQUIRE_TOOL("qpdf");
  if (!documents::TOfficeConverter::IsAvailable()) PLOVIT_REQUIRE_TOOL("soffice");
  QTemporaryDir dir;
  WriteFile(dir.filePath("in.coo"), kPoints);
  TRapJobSetup s;
  s.DFin = dir.filePath("in.coo");
  s.codRapTab = true;
  s.ChCsv = QLatin1Char(' ');
  s.Cfg.tiptab = 3;
  s.Cfg.codTabSep = true;
  s.Cfg.CodST = QStringLiteral("ST");
  s.Texts = Texts();
  s.DFout = dir.filePath("tabel.rtf");
  TExecutaCalculeRapAndTab rtf(nullptr, s);
  RunJob(rtf);
  ASSERT_TRUE(rtf.Written) << rtf.SaveError.toStdString();
  s.DFout = dir.filePath("tabel.PDF");
  TExecutaCalculeRapAndTab pdf(nullptr, s);
  RunJob(pdf);
  ASSERT_TRUE(pdf.Written) << pdf.SaveError.toStdString();

  documents::TOfficeConverter conv;
  QString why;
  ASSERT_TRUE(conv.Convert({dir.filePath("tabel.rtf")}, dir.path(), "txt:Text (encoded):UTF8", {}, &why))
      << why.toStdString();
  const QString txt = QString::fromUtf8(test::ReadAllOf(dir.filePath("tabel.txt")));
  const auto p = test::Run("pdftotext", {"-layout", s.DFout, "-"});
  const QString pdfText = QString::fromUtf8(p.out);
  for (const char* cell : {"4500.500", "3200.250", "98.100", "4510.000", "4530.000", "GARD", "A7", "Tabel puncte"}) {
    EXPECT_TRUE(txt.contains(cell)) << cell << "\n" << txt.toStdString();
    EXPECT_TRUE(pdfText.contains(cell)) << cell << "\n" << pdfText.toStdString();
  }
  // The station table comes first.
  EXPECT_LT(pdfText.indexOf("4510.000"), pdfText.indexOf("4500.500"));
  EXPECT_EQ(test::Run("qpdf", {"--check", s.DFout}).exitCode, 0);
  // Its information: the report's title and author, the program as producer.
  {
    const QString info = QString::fromUtf8(test::Run("pdfinfo", {s.DFout}).out);
    const QString producer = QCoreApplication::applicationName() + QStringLiteral(" V") + GetAppVersion();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Producer:\\s+") + QRegularExpression::escape(producer))))
        << info.toStdString();
    EXPECT_FALSE(info.contains(QStringLiteral("LibreOffice"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+\\S")))) << info.toStdString();
  }
  const plovit::test::TRunPictures runPictures(QStringLiteral("calc-rap-shots"));  // this run's own
  const QString shots = runPictures.path();
  test::Run("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", s.DFout, shots + "/table"});
}

// The table document takes the report settings the command prepared: the
// scale of the widths, the author and the footer with its note.
// A PDF table that cannot be made: the reason is in the user's language,
// like the message around it.
TEST(CalcRap, APdfTableNotMadeSaysWhyInRomanian) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("in.coo"), kPoints);
  WriteFile(dir.filePath("notafolder"), "x");
  TRapJobSetup s;
  s.DFin = dir.filePath("in.coo");
  s.codRapTab = true;
  s.ChCsv = QLatin1Char(' ');
  s.Texts = Texts();
  s.DFout = dir.filePath("notafolder/tabel.pdf");
  TExecutaCalculeRapAndTab job(nullptr, s);
  RunJob(job);
  EXPECT_FALSE(job.Written);
  // The converter's own reason follows the message: without it the user
  // cannot tell a missing converter from a folder that cannot be written.
  const QString head = QString::fromUtf8("documentul PDF nu a putut fi creat: ");
  ASSERT_TRUE(job.SaveError.startsWith(head)) << job.SaveError.toStdString();
  const QString reason = job.SaveError.mid(head.size());
  EXPECT_FALSE(reason.trimmed().isEmpty());
  if (documents::TOfficeConverter::IsAvailable())
    EXPECT_TRUE(reason.contains(QStringLiteral("tabel.pdf"))) << reason.toStdString();
  else
    EXPECT_TRUE(reason.contains(QStringLiteral("nu este instalat"))) << reason.toStdString();
}

TEST(CalcRap, RtfTableFollowsTheReportSettings) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("in.coo"), kPoints);
  TRapJobSetup s;
  s.DFin = dir.filePath("in.coo");
  s.codRapTab = true;
  s.ChCsv = QLatin1Char(' ');
  s.Cfg.tiptab = 3;
  s.Texts = Texts();
  auto tableWidth = [&](const QString& name, QByteArray& rtf) {
    s.DFout = dir.filePath(name);
    TExecutaCalculeRapAndTab job(nullptr, s);
    RunJob(job);
    EXPECT_TRUE(job.Written) << job.SaveError.toStdString();
    rtf = test::ReadAllOf(s.DFout);
    int widest = 0;
    for (const auto& m : QRegularExpression("\\\\cellx(\\d+)").globalMatch(QString::fromLatin1(rtf)))
      widest = std::max(widest, m.captured(1).toInt());
    return widest;
  };
  const documents::TRapSettingsKeep keep;
  documents::TReportSettings& rs = documents::ReportSettings();
  rs.AlignTabMSO = 0;
  rs.MgAlignLeftMSO = 0;
  rs.ScWtabMSO = 100;
  QByteArray full, half;
  const int wFull = tableWidth("full.rtf", full);
  rs.ScWtabMSO = 50;
  rs.RapAuthor = QStringLiteral("Ion Pop");
  rs.WriteFootNoteMSO = true;
  rs.RapWordFootNote = QStringLiteral("Nota de subsol");
  const int wHalf = tableWidth("half.rtf", half);
  ASSERT_GT(wFull, 0);
  EXPECT_NEAR(double(wHalf) / wFull, 0.5, 0.02) << wHalf << " " << wFull;
  EXPECT_TRUE(half.contains("{\\author Ion Pop}")) << half.left(600).toStdString();
  EXPECT_TRUE(half.contains("\\footer")) << half.left(600).toStdString();
  EXPECT_TRUE(half.contains("Nota de subsol"));
  EXPECT_FALSE(full.contains("Nota de subsol"));
}

// The footer's note and page text are plain texts typed by the user: braces,
// a backslash and Romanian letters read back whole, and the table after them
// is still the document's body.
TEST(CalcRap, FooterTextsOfTheReportSettingsReadBackWhole) {
  PLOVIT_REQUIRE_TOOL("pdftotext");
  if (!documents::TOfficeConverter::IsAvailable()) PLOVIT_REQUIRE_TOOL("soffice");
  QTemporaryDir dir;
  WriteFile(dir.filePath("in.coo"), kPoints);
  TRapJobSetup s;
  s.DFin = dir.filePath("in.coo");
  s.DFout = dir.filePath("tabel.pdf");
  s.codRapTab = true;
  s.ChCsv = QLatin1Char(' ');
  s.Cfg.tiptab = 3;
  s.Texts = Texts();
  const documents::TRapSettingsKeep keep;
  documents::TReportSettings& rs = documents::ReportSettings();
  rs.WriteFootNoteMSO = true;
  rs.WritePagesMSO = true;
  rs.RapWordFootNote = QStringLiteral("Întocmit {SC Topo} C:\\lucrări ştampilă");
  rs.RapPageText = QStringLiteral("Pagina ... din ... {ţ}");
  TExecutaCalculeRapAndTab job(nullptr, s);
  RunJob(job);
  ASSERT_TRUE(job.Written) << job.SaveError.toStdString();
  const auto p = test::Run("pdftotext", {"-layout", s.DFout, "-"});
  const QString text = QString::fromUtf8(p.out);
  EXPECT_TRUE(text.contains(QStringLiteral("Întocmit {SC Topo} C:\\lucrări ştampilă"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pagina 1 din 1 \\{ţ\\}")))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("4500.500"))) << text.toStdString();
}

// A report of the grid's points with the symbols drawn gives each point the
// block or shape of its code, its scale and, after an information code, its
// value; without the option no symbol is written.
TEST(CalcRap, GridReportCarriesTheSymbolsOfTheCodesWhenAsked) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("p.cod"), "GARD=Gard=1=BLK=SimbGard=2.5\r\nHID=Hidrant=1=SHP=HidShp\r\n"
                                   "COTA=Cota=1=INFO=SimbCota=1\r\n");
  ASSERT_EQ(LoadCodFile(dir.filePath("p.cod")), kCodOk);
  auto point = [](const char* name, double x, const char* code) {
    TRecCoo r;
    r.dp = name, r.x = x, r.y = 100, r.z = 5, r.cod1 = code, r.codOn = true, r.SymbScale = 1;
    return r;
  };
  TRapJobSetup s;
  s.DFout = dir.filePath("Plovit.$$$");
  s.TipFis = -100;
  s.codRapFile = false;
  s.GridPoints = {point("1", 10, "GARD"), point("2", 20, "HID"), point("3", 30, "COTA 12"), point("4", 40, "X")};
  s.Texts = Texts();
  auto fields = [&](bool drawSymb) {
    s.Cfg.codDrawSymb = drawSymb;
    TExecutaCalculeRapAndTab job(nullptr, s);
    RunJob(job);
    EXPECT_TRUE(job.Written) << job.SaveError.toStdString();
    const QByteArray raw = test::ReadAllOf(s.DFout);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData() + 2), (raw.size() - 2) / 2);
    QStringList out;
    for (const QString& l : text.split("\r\n", Qt::SkipEmptyParts)) {
      const QStringList f = l.split('|');
      const QString scale = f.value(11).isEmpty() ? QString() : QString::number(f.value(11).toDouble(), 'f', 1);
      out << f.value(0) + ":" + f.value(9) + ":" + f.value(10) + ":" + scale + ":" + f.value(12);
    }
    return out;
  };
  EXPECT_EQ(fields(true), (QStringList{"1:SimbGard::2.5:", "2::HidShp:1.0:", "3:SimbCota::1.0:12", "4::::"}));
  EXPECT_EQ(fields(false), (QStringList{"1::::", "2::::", "3::::", "4::::"}));
  CodeTable() = TCodeTable();
}

// While common points go, the information label shows how many went so far.
TEST(CalcRap, RemovedPointsCountShownOnTheInformationLabel) {
  struct View : terrain::TJobView {
    QStringList infos;
    void JobInitProces() override {}
    void JobStepIt() override {}
    void JobSaltLaProcent(int) override {}
    void JobFinalProces() override {}
    void JobCircular() override {}
    void JobLabel(bool, const QString&) override {}
    void JobLabelInfo(bool visible, const QString& caption) override { infos << (visible ? caption : "-"); }
  };
  QTemporaryDir dir;
  WriteFile(dir.filePath("in.coo"), kPoints);
  for (bool table : {false, true}) {
    View view;
    TRapJobSetup s;
    s.DFin = dir.filePath("in.coo");
    s.DFout = dir.filePath(table ? "t.csv" : "Plovit.$$$");
    s.TipFis = kTipBlank;
    s.codRapTab = table;
    s.ChCsv = QLatin1Char(' ');
    s.Cfg.codElimPcte = true;
    s.Cfg.Dmin = 0.001;
    s.Texts = Texts();
    TExecutaCalculeRapAndTab job(&view, s);
    RunJob(job);
    EXPECT_EQ(view.infos, QStringList{"Nr. puncte eliminate: 1"}) << table;
  }
}

TEST(CalcRap, OnlyATmpInputIsRemoved) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    bool removed;
  } cases[] = {{"a.tmp", true}, {"b.TMP", true}, {"c.Tmp", true}, {"user.coo", false}, {"d.tmp.coo", false}};
  for (const Case& c : cases) {
    const QString f = dir.filePath(c.name);
    WriteFile(f, "1 1.0 1.0 1.0 X\r\n");
    EXPECT_EQ(RemoveTmpInput(f), c.removed) << c.name;
    EXPECT_EQ(QFile::exists(f), !c.removed) << c.name;
  }
  EXPECT_FALSE(RemoveTmpInput(dir.filePath("gone.tmp")));
}

TEST(CalcRap, FromTheGridEqualNamesAreCountedInTheOrderedList) {
  QTemporaryDir dir;
  auto pt = [](const char* n, double x) {
    TRecCoo r;
    r.dp = QString::fromLatin1(n);
    r.x = x, r.y = x, r.z = 1;
    r.codOn = true;
    return r;
  };
  TRapJobSetup s;
  s.codRapFile = false;
  s.GridPoints = {pt("9", 1), pt("2", 2), pt("9", 3), pt("1", 4)};
  s.DFout = dir.filePath("out.$$$");
  s.Cfg.codOrdPcte = true;
  s.Cfg.codVerDen = true;
  s.Texts = Texts();
  TExecutaCalculeRapAndTab job(nullptr, s);
  RunJob(job);
  // Ordered: 1, 2, 9, 9.
  EXPECT_EQ(job.RowDblDen1, 3);
  EXPECT_EQ(job.RowDblDen2, 4);
  ASSERT_EQ(job.PointsAfter.size(), 4);
  EXPECT_EQ(job.PointsAfter[0].dp, "1");
  EXPECT_FALSE(QFile::exists(s.DFout));
  // No valid row: an empty processed-points file, no point reported.
  s.GridPoints.clear();
  TExecutaCalculeRapAndTab none(nullptr, s);
  RunJob(none);
  EXPECT_EQ(none.NrPcteRaportate, 0);
  EXPECT_EQ(test::ReadAllOf(s.DFout), QByteArray("\xFF\xFE", 2));
}

// Stop while common points are being looked for: the search itself breaks
// off (its progress no longer comes through), in the report and the table.
TEST(CalcRap, StopBreaksOffTheSearchForCommonPoints) {
  struct View : terrain::TJobView {
    TExecutaCalculeRapAndTab* job = nullptr;
    void JobInitProces() override {}
    void JobStepIt() override {}
    void JobSaltLaProcent(int) override {}
    void JobFinalProces() override {}
    void JobCircular() override {}
    void JobLabel(bool visible, const QString& caption) override {
      if (visible && caption == QLatin1String("elim")) job->TerminaThread();
    }
  };
  // Counts the calls the worker still hands to the owner's thread once stopped.
  struct Calls : QObject {
    TExecutaCalculeRapAndTab* job = nullptr;
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::MetaCall && job->Terminated()) ++n;
      return false;
    }
  };
  QTemporaryDir dir;
  QByteArray pts;
  for (int i = 0; i < 3000; ++i)
    pts += QByteArray::number(i + 1) + ' ' + QByteArray::number(1000.0 + i * 1.5, 'f', 3) + ' ' +
           QByteArray::number(2000.0 + (i % 7) * 2.5, 'f', 3) + " 100.000 X\r\n";
  WriteFile(dir.filePath("in.coo"), pts);
  for (bool table : {false, true}) {
    View view;
    Calls calls;
    TRapJobSetup s;
    s.DFin = dir.filePath("in.coo");
    s.DFout = dir.filePath(table ? "t.csv" : "Plovit.$$$");
    s.TipFis = kTipBlank;
    s.codRapTab = table;
    s.ChCsv = QLatin1Char(' ');
    s.Cfg.codElimPcte = true;
    s.Cfg.Dmin = 0.001;
    s.Texts = Texts();
    s.Texts.CaptActiuni[4] = QStringLiteral("elim");
    TExecutaCalculeRapAndTab job(&view, s);
    view.job = calls.job = &job;
    job.installEventFilter(&calls);
    RunJob(job);
    EXPECT_TRUE(job.Terminated()) << table;
    // A search run to its end reports each hundredth of it.
    EXPECT_LT(calls.n, 20) << table;
    EXPECT_EQ(job.NrPcteRaportate, 0) << table;
  }
}

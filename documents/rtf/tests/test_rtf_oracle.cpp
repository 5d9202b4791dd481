// The office suite reads what the writer writes: texts, table cells and
// Romanian letters come back from its text export, and the PDF conversion
// gives a file qpdf accepts.
#include "FisRtf.h"
#include "ToWord.h"
#include "PlovitTest.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QThread>
#include <QDeadlineTimer>

#include <atomic>
#include <thread>

#include "ProcessFlag.h"

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::documents;

namespace {

const QString kRo = QStringLiteral("Suprafa\u021b\u0103 m\u0103sur\u0103t\u0103 \u0219i \u00een\u0103l\u021bime \u00e2");

QString ReadUtf8(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TRtfWriter Writer() {
  TPrnPaper paper;
  paper.Init(puMM, false);
  TFontProp f{"Liberation Sans", 10};
  return TRtfWriter(f, f, f, f, paper);
}

// A document with every kind of line and row.
QByteArray FullDocument() {
  TRtfWriter w = Writer();
  w.AddAntet("1048");
  w.AddFormatPage();
  w.AddPropDoc(QStringLiteral("Raport \u00ee"), "Ion", "Ana", "Firma");
  w.AddFooter(true, true, false, false, true, "NotaSubsol", "", "Pagina ... din ...", true);
  w.AddLineTitlu(2, 2, "TitluDocument", true);
  w.AddLineText(0, 1, 1, talLeft, kRo, false);
  w.AddLineTextJustify(0, 1, 1, TextToRtfParagraphs("PrimulRand\nAlDoileaRand"), false);
  w.AddCapTabel(talCenter, 0, 1, 1, 3, true, true, true, true, {20, 30, 40}, {talCenter}, tvaCenter,
                tvaTop, {"ColNr", "", ""}, {"", "ColX", "ColY"}, {}, true, "GrupCoord", 1, 2);
  w.AddRowTabel(false, 1, 1, {talCenter, talRight}, {"101", "4500.12", "3200.34"});
  w.AddRowTabel(false, 1, 1, {talCenter, talRight}, {"102", "4510.56", "3210.78"});
  w.AddRowTabelSupPerim(talCenter, 0, 1, 1, 50, 40, true, true, tvaTop, "AriaTotala", "PerimetruTotal");
  w.AddFinalTabel(true);
  QImage signature(300, 150, QImage::Format_RGB32);
  signature.fill(Qt::white);
  for (int x = 20; x < 280; ++x) signature.setPixel(x, 75, qRgb(0, 0, 160));
  w.AddPngImage(signature, 300, QColor(Qt::white), 10, 5, false, false, false);
  w.AddLineText(0, 0, 0, talLeft, "SubSemnatura", false);
  w.AddPageBreak(0, talLeft);
  w.AddLineText(0, 0, 0, talCenter, "DupaSaltulDePagina", false);
  w.AddFinalPage();
  return w.Bytes();
}

// The document above, written as the file path.
void WriteFullDocument(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const QByteArray bytes = FullDocument();
  ASSERT_EQ(f.write(bytes), qint64(bytes.size()));
}

}  // namespace

TEST(RtfOracle, OfficeSuiteReadsTextsCellsAndDiacritics) {
  PLOVIT_REQUIRE_TOOL("soffice");
  QTemporaryDir dir;
  const QString doc = dir.filePath("doc.rtf");
  ASSERT_NO_FATAL_FAILURE(WriteFullDocument(doc));
  // The table-text report, run twice on the same output.
  const QString txt = dir.filePath("exchange.txt"), arr = dir.filePath("arr.rtf");
  {
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("Parcela \u0219an\u021b\r\nNr.;Coordonate;;Dist.\r\npct;X;Y;(m)\r\n;;;\r\n"
                           "17;  4500.10;3200.20;12.30\r\n18;4510.10;3210.20;9.80\r\nS=152 mp;P=48.30 m;;\r\nEND\r\n"
                           // Braces and backslashes of the CAD's texts are text.
                           "Lot {A}\\1\r\nNr.;Coordonate;;Dist.\r\npct;X;Y;(m)\r\n;;;\r\n"
                           "P{2}\\b;4500.10;3200.20;1.00\r\nS=1 mp;P=4 m;;\r\nEND\r\n")
                .toUtf8());
  }
  WriteTableRtfFromText(txt, arr, false);
  WriteTableRtfFromText(txt, arr, false);

  // The grid document.
  TGridDocTable grid;
  grid.Columns = {{"Punct", talLeft, -1}, {"Cot\u0103", talRight, 2}};
  grid.Rows = {{"P\u0219 1", "101.25"}, {"\u021a2", "99.5"}, {"{B}\\c:\\x", "7"}};
  const QString gridRtf = dir.filePath("grid.rtf");
  ASSERT_TRUE(ExportGridToWord(gridRtf, grid, true, false));

  TOfficeConverter conv;
  QString error;
  ASSERT_TRUE(conv.Convert({doc, arr, gridRtf}, dir.path(), "txt:Text (encoded):UTF8", {}, &error))
      << error.toStdString();
  const QString d = ReadUtf8(dir.filePath("doc.txt"));
  for (const QString& s : {QString("TitluDocument"), kRo, QString("PrimulRand"), QString("AlDoileaRand"),
                           QString("ColNr"), QString("GrupCoord"), QString("ColX"), QString("ColY"),
                           QString("4500.12"), QString("3210.78"), QString("AriaTotala"),
                           QString("PerimetruTotal"), QString("DupaSaltulDePagina")})
    EXPECT_TRUE(d.contains(s)) << s.toStdString() << "\n" << d.toStdString();
  EXPECT_FALSE(d.contains("\\uc2"));  // no escape leaks into the text

  const QString a = ReadUtf8(dir.filePath("arr.txt"));
  EXPECT_EQ(a.count(QStringLiteral("Parcela \u0219an\u021b")), 2) << a.toStdString();
  for (const char* s : {"Coordonate", "4500.10", "3200.20", "12.30", "S=152 mp", "P=48.30 m"})
    EXPECT_TRUE(a.contains(s)) << s;
  EXPECT_TRUE(a.contains("4510.10"));
  EXPECT_EQ(a.count(QStringLiteral("Lot {A}\\1")), 2) << a.toStdString();
  EXPECT_TRUE(a.contains(QStringLiteral("P{2}\\b"))) << a.toStdString();

  const QString g = ReadUtf8(dir.filePath("grid.txt"));
  for (const QString& s : {QStringLiteral("Punct"), QStringLiteral("Cot\u0103"), QStringLiteral("P\u0219 1"),
                           QStringLiteral("101.25"), QStringLiteral("\u021a2"), QStringLiteral("99.5"),
                           QStringLiteral("{B}\\c:\\x")})
    EXPECT_TRUE(g.contains(s)) << s.toStdString() << "\n" << g.toStdString();
}

TEST(RtfOracle, PdfConversionAndItsFailures) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("qpdf");
  QTemporaryDir dir;
  TRtfWriter w = Writer();
  w.SetText(QString::fromLatin1(FullDocument()));
  const QString pdf = dir.filePath("doc.pdf");
  ASSERT_TRUE(w.SaveToFilePdf(pdf, true));
  const auto check = test::Run("qpdf", {"--check", pdf});
  EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
  // The document information reaches the PDF: title "Raport î", author "Ion".
  const auto trailer = test::Run("qpdf", {"--show-object=trailer", pdf});
  const QRegularExpressionMatch info = QRegularExpression("/Info (\\d+) 0 R").match(trailer.out);
  ASSERT_TRUE(info.hasMatch()) << trailer.out.toStdString();
  const auto infoObj = test::Run("qpdf", {"--show-object=" + info.captured(1), pdf});
  EXPECT_TRUE(infoObj.out.contains("/Title <feff005200610070006f00720074002000ee>")) << infoObj.out.toStdString();
  EXPECT_TRUE(infoObj.out.contains("/Author <feff0049006f006e>"));
  // The signature picture is an image of its own size in the PDF.
  const auto images = test::Run("qpdf", {"--show-pages", "--with-images", pdf});
  EXPECT_TRUE(images.out.contains("300 x 150")) << images.out.toStdString();

  bool createError = false;
  EXPECT_FALSE(RtfBufferToPdf(w.Bytes(), dir.filePath("no/such/folder/x.pdf"), false, {}, createError));
  EXPECT_TRUE(createError);

  // A stop request ends the conversion: no file, result false.
  const QString stopped = dir.filePath("stopped.pdf");
  EXPECT_FALSE(RtfBufferToPdf(w.Bytes(), stopped, false, [] { return false; }, createError));
  EXPECT_FALSE(createError);
  EXPECT_FALSE(QFileInfo::exists(stopped));

  bool error = false;
  EXPECT_FALSE(RtfFileToPdf(dir.filePath("missing.rtf"), pdf, false, {}, error));
  EXPECT_FALSE(RtfBufferToPdf(w.Bytes(), QString(), false, {}, createError));
}

// Rows merged vertically under a header that keeps its settings for the
// rows: the office suite joins the merged cells, each block spanning its
// rows, also when the block closes the table.
TEST(RtfOracle, VerticalMergesOfDataRowsReachTheOfficeSuite) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  TRtfWriter w = Writer();
  w.AddAntet("1048");
  w.AddFormatPage();
  w.AddCapTabel(talLeft, 0, 0, 0, 3, false, false, true, false, {20, 30, 40}, {talCenter}, tvaCenter, tvaCenter,
                {"ColA", "ColB", "ColC"}, {}, {}, true, {}, -1, -1);
  const std::vector<bool> merged{true, true, false};
  const std::vector<bool> none(3, false);
  w.AddMergedVertRowsTabel(false, merged, talLeft, 0, 0, 0, 0, 3, true, false, {20, 30, 40}, merged, {talCenter},
                           tvaCenter, {"Bloc", "Scara", "r1"});
  w.AddMergedVertRowsTabel(false, none, talLeft, 0, 0, 0, 0, 3, true, false, {20, 30, 40}, merged, {talCenter},
                           tvaCenter, {"", "", "r2"});
  w.AddMergedVertRowsTabel(true, none, talLeft, 0, 0, 0, 0, 3, true, false, {20, 30, 40}, merged, {talCenter},
                           tvaCenter, {"", "", "r3"});
  w.AddFinalTabel(false);
  w.AddFinalPage();
  // The header row and one definition per data row, none left unused.
  EXPECT_EQ(QString::fromLatin1(w.Bytes()).count("\\trowd "), 4);
  const QString doc = dir.filePath("merged.rtf");
  ASSERT_TRUE(w.SaveToFile(doc));
  TOfficeConverter conv;
  QString error;
  ASSERT_TRUE(conv.Convert({doc}, dir.path(), "odt", {}, &error)) << error.toStdString();
  const test::ProcResult spans = test::Run(
      "python3", {"-c",
                  "import sys, zipfile\n"
                  "import xml.etree.ElementTree as ET\n"
                  "T = '{urn:oasis:names:tc:opendocument:xmlns:table:1.0}'\n"
                  "root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('content.xml'))\n"
                  "print(' '.join(c.get(T + 'number-rows-spanned') for c in root.iter(T + 'table-cell')\n"
                  "               if c.get(T + 'number-rows-spanned')))\n",
                  dir.filePath("merged.odt")});
  ASSERT_EQ(spans.exitCode, 0) << spans.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(spans.out).trimmed(), QStringLiteral("3 3"));
}

// The office leaves a lock file beside each file it had open when it is
// killed, and a later conversion to such a name stores nothing while ending
// well. That conversion is a failure naming the file; a stopped conversion
// takes away the lock files of its files, so the next one to the same names
// makes them.
TEST(RtfOracle, LockFilesOfAKilledConversionNeitherHideNorBlockTheNext) {
  PLOVIT_REQUIRE_TOOL("soffice");
  QTemporaryDir dir;
  TRtfWriter w = Writer();
  w.SetText(QString::fromLatin1(FullDocument()));
  const QString a = dir.filePath("a.rtf"), b = dir.filePath("b.rtf");
  for (const QString& f : {a, b}) {
    QFile out(f);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(w.Bytes());
  }
  const auto lockOf = [&](const char* name) { return dir.filePath(QStringLiteral(".~lock.%1#").arg(name)); };
  const auto leaveLock = [&](const char* name) {
    QFile lock(lockOf(name));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("x,host,1,01.01.2026 10:00,/home/x/.config;\n");
  };
  leaveLock("a.pdf");
  TOfficeConverter conv;
  QString error;
  EXPECT_FALSE(conv.Convert({a, b}, dir.path(), "pdf", {}, &error));
  EXPECT_TRUE(error.startsWith(QString::fromUtf8("convertorul suitei de birou nu a produs nimic din a.rtf: "))) << error.toStdString();
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("a.pdf")));
  EXPECT_GT(QFileInfo(dir.filePath("b.pdf")).size(), 0);

  QFile::remove(dir.filePath("b.pdf"));
  leaveLock("b.rtf");
  EXPECT_FALSE(conv.Convert({a, b}, dir.path(), "pdf", [] { return false; }, &error));
  EXPECT_EQ(error, QString::fromUtf8("conversia a fost oprită"));
  for (const char* name : {"a.pdf", "b.rtf"}) EXPECT_FALSE(QFileInfo::exists(lockOf(name))) << name;
  EXPECT_TRUE(conv.Convert({a, b}, dir.path(), "pdf", {}, &error)) << error.toStdString();
  for (const char* name : {"a.pdf", "b.pdf"}) EXPECT_GT(QFileInfo(dir.filePath(name)).size(), 0) << name;
}

// The converter's profiles state the installed version as already started
// on them: the office then skips the test drawings of its first start of a
// version (which leave their log in the profile) on every conversion.
TEST(RtfOracle, ConverterProfilesSkipTheFirstStartDrawingTests) {
  PLOVIT_REQUIRE_TOOL("soffice");
  QTemporaryDir dir;
  const QString doc = dir.filePath("doc.rtf");
  ASSERT_NO_FATAL_FAILURE(WriteFullDocument(doc));
  TOfficeConverter conv;
  QString error;
  ASSERT_TRUE(conv.Convert({doc}, dir.path(), "pdf", {}, &error)) << error.toStdString();
  ASSERT_GT(QFileInfo(dir.filePath("doc.pdf")).size(), 0);
  // The version as the converter reports it ("... 7.4.7.2 ..."), major and minor.
  const auto reported = test::Run("soffice", {"--version"});
  const QRegularExpressionMatch m =
      QRegularExpression("\\b(\\d+\\.\\d+)\\.\\d+").match(QString::fromUtf8(reported.out));
  ASSERT_TRUE(m.hasMatch()) << reported.out.toStdString();
  // This program's converter profiles: those that state a version are the seeded ones.
  const QString head = QStringLiteral("plovit-office-%1-").arg(QCoreApplication::applicationPid());
  int seeded = 0;
  for (const QString& name : QDir(QDir::tempPath()).entryList({head + "*"}, QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString user = QDir::tempPath() + "/" + name + "/user/";
    const QString xcu = ReadUtf8(user + "registrymodifications.xcu");
    const QRegularExpressionMatch v =
        QRegularExpression("oor:name=\"ooSetupLastVersion\"[^>]*><value>([^<]*)</value>").match(xcu);
    if (!v.hasMatch()) continue;
    ++seeded;
    EXPECT_EQ(v.captured(1), m.captured(1)) << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(user + "GraphicsRenderTests.log")) << name.toStdString();
  }
  EXPECT_GE(seeded, 1);
}

// A run started without the office's launcher script (its own program,
// with the launcher's setting and the cache of its address lookups, or with
// the cache switched off) gives the PDF the launcher gives on the same
// document: the same pages, page size and text (read by poppler's tools),
// and the same bytes but for the dates and the document's identifier and
// checksum.
TEST(RtfOracle, OurStartGivesTheLaunchersPdf) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdfinfo");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  ASSERT_FALSE(TOfficeConverter::LookupCacheModule().isEmpty()) << "no lookup cache beside the test program";
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("launcher"));
  QDir().mkpath(dir.filePath("plain"));
  const QString doc = dir.filePath("doc.rtf");
  ASSERT_NO_FATAL_FAILURE(WriteFullDocument(doc));
  ASSERT_TRUE(QFile::copy(doc, dir.filePath("launcher/doc.rtf")));
  ASSERT_TRUE(QFile::copy(doc, dir.filePath("plain/doc.rtf")));
  TOfficeConverter conv;
  QString error;
  ASSERT_TRUE(conv.Convert({doc}, dir.path(), "pdf", {}, &error)) << error.toStdString();
  TOfficeConverter::SetLookupCacheOn(false);
  const bool plainMade = conv.Convert({dir.filePath("plain/doc.rtf")}, dir.filePath("plain"), "pdf", {}, &error);
  TOfficeConverter::SetLookupCacheOn(true);
  ASSERT_TRUE(plainMade) << error.toStdString();
  QTemporaryDir profile;
  TOfficeConverter::SeedNewProfile(profile.path());
  const auto launched = test::Run(
      "soffice", {"-env:UserInstallation=" + QUrl::fromLocalFile(profile.path()).toString(QUrl::FullyEncoded), "--headless",
                  "--convert-to", "pdf", "--outdir", dir.filePath("launcher"), dir.filePath("launcher/doc.rtf")},
      {}, 120000);
  ASSERT_EQ(launched.exitCode, 0) << launched.out.toStdString();
  const auto facts = [](const QString& pdf) {
    QStringList out;
    for (const QString& line : QString::fromUtf8(test::Run("pdfinfo", {pdf}).out).split(u'\n'))
      if (line.startsWith("Pages:") || line.startsWith("Page size:")) out << line.simplified();
    out << QString::fromUtf8(test::Run("pdftotext", {"-layout", pdf, "-"}).out);
    return out;
  };
  const QStringList ours = facts(dir.filePath("doc.pdf")), theirs = facts(dir.filePath("launcher/doc.pdf"));
  ASSERT_EQ(ours.size(), 3) << ours.join(u'|').toStdString();
  EXPECT_EQ(ours, theirs);
  EXPECT_EQ(facts(dir.filePath("plain/doc.pdf")), theirs);
  EXPECT_FALSE(ours.last().trimmed().isEmpty());
  const auto bytes = [](const QString& pdf) {
    QFile f(pdf);
    QByteArray b = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    // The dates, and what is made of them: the identifier and the checksum.
    static const QRegularExpression varying("D:[0-9]{14}[^)]*\\)|<[0-9A-F]{32}>|/DocChecksum /[0-9A-F]{32}");
    QString text = QString::fromLatin1(b);
    text.replace(varying, QStringLiteral("~"));
    return text;
  };
  const QString ourBytes = bytes(dir.filePath("doc.pdf")), theirBytes = bytes(dir.filePath("launcher/doc.pdf"));
  EXPECT_GT(ourBytes.size(), 1000);
  EXPECT_TRUE(ourBytes == theirBytes) << "the PDFs differ beyond their dates and identifiers";
  EXPECT_TRUE(bytes(dir.filePath("plain/doc.pdf")) == theirBytes)
      << "the PDF made without the cache differs beyond its dates and identifiers";
}

// A conversion spread over several runs at once converts every file once,
// into its own output, the shares meeting without a gap or an overlap; a
// file one of the runs could not store fails the whole call by its name,
// while the others are made.
TEST(RtfOracle, SpreadConversionConvertsEveryFileOnce) {
  PLOVIT_REQUIRE_TOOL("soffice");
  QTemporaryDir dir;
  const int n = 9;
  QStringList inputs;
  for (int i = 0; i < n; ++i) {
    TRtfWriter w = Writer();
    w.AddAntet("1048");
    w.AddFormatPage();
    w.AddLineText(0, 0, 0, talLeft, QStringLiteral("Fi\u0219a nr. %1").arg(i), false);
    w.AddFinalPage();
    inputs << dir.filePath(QStringLiteral("f%1.rtf").arg(i));
    ASSERT_TRUE(w.SaveToFile(inputs.back()));
  }
  TOfficeConverter conv;
  conv.SetSpreadRuns(2);
  QString error;
  ASSERT_TRUE(conv.Convert(inputs, dir.path(), "txt:Text (encoded):UTF8", {}, &error)) << error.toStdString();
  for (int i = 0; i < n; ++i) {
    const QString text = ReadUtf8(dir.filePath(QStringLiteral("f%1.txt").arg(i))).trimmed();
    EXPECT_EQ(text, QStringLiteral("Fi\u0219a nr. %1").arg(i)) << i;
  }
  // Where the process may run two conversions at once, the call used more
  // than one profile (the pool keeps each once its run ends).
  if (QThread::idealThreadCount() >= 4) {
    int seeded = 0;
    const QString head = QStringLiteral("plovit-office-%1-").arg(QCoreApplication::applicationPid());
    for (const QString& name : QDir(QDir::tempPath()).entryList({head + "*"}, QDir::Dirs | QDir::NoDotAndDotDot))
      if (ReadUtf8(QDir::tempPath() + "/" + name + "/user/registrymodifications.xcu").contains("ooSetupLastVersion"))
        ++seeded;
    EXPECT_GE(seeded, 2);
  }

  for (int i = 0; i < n; ++i) QFile::remove(dir.filePath(QStringLiteral("f%1.txt").arg(i)));
  QFile lock(dir.filePath(".~lock.f8.txt#"));
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.write("x,host,1,01.01.2026 10:00,/home/x/.config;\n");
  lock.close();
  EXPECT_FALSE(conv.Convert(inputs, dir.path(), "txt:Text (encoded):UTF8", {}, &error));
  EXPECT_TRUE(error.startsWith(QString::fromUtf8("convertorul suitei de birou nu a produs nimic din f8.rtf: "))) << error.toStdString();
  for (int i = 0; i < n - 1; ++i) EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("f%1.txt").arg(i))).size(), 0) << i;
}

// Saved as PDF while a long process runs, the document stops with that
// process: the Stop command (the flag cleared once the converter started)
// leaves no file and the result false.
TEST(RtfOracle, SavingAsPdfStopsWithTheLongProcess) {
  PLOVIT_REQUIRE_TOOL("soffice");
  QTemporaryDir dir;
  // Long enough that its conversion outlasts the converter's start.
  TRtfWriter w = Writer();
  w.AddAntet("1048");
  w.AddFormatPage();
  for (int i = 0; i < 20000; ++i) w.AddLineText(0, 0, 0, talLeft, kRo + QString::number(i), false);
  w.AddFinalPage();
  const QString pdf = dir.filePath("stopped.pdf");
  ProcessRunning = true;
  std::atomic<int> result{-1};
  std::thread saving([&] { result = w.SaveToFilePdf(pdf, false) ? 1 : 0; });
  // The converter is a child process of this one.
  const auto converterStarted = [] {
    const QString me = QString::number(QCoreApplication::applicationPid());
    for (const QString& pid : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
      QFile status("/proc/" + pid + "/status");
      if (!status.open(QIODevice::ReadOnly)) continue;
      const QRegularExpressionMatch m = QRegularExpression("\\nPPid:\\s*(\\d+)").match(QString::fromLatin1(status.readAll()));
      if (m.hasMatch() && m.captured(1) == me) return true;
    }
    return false;
  };
  QDeadlineTimer deadline(120000);
  while (!converterStarted() && result == -1 && !deadline.hasExpired()) QThread::msleep(20);
  ProcessRunning = false;
  saving.join();
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(QFileInfo::exists(pdf));
}

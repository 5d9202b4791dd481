// The batches: worker list and lock, the PDF building list and the merge
// lists, checked with qpdf and the poppler tools; conversions through the
// office converter where a test needs one.
#include "FisPdf.h"
#include "FisUtil.h"
#include "MsgSink.h"
#include "PdfFixtures.h"
#include "PlovitTest.h"
#include "ProcessFlag.h"
#include "SavePdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sched.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::documents;

namespace {

// Answers every question with No and counts them.
struct SavePdfSink : TMsgSink {
  int questions = 0;
  QString lastText;
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    ++questions;
    lastText = text;
    return mrNo;
  }
  void Sleep(int) override {}
};

struct FlagOn {
  FlagOn() { ProcessRunning = true; }
  ~FlagOn() { ProcessRunning = false; }
};

const QByteArray kRtfRo =
    "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs28 "
    "Fi\\uc2\\u537 s_ a\\uc2\\u539 t_ \\uc2\\u259 a_ \\uc2\\u226 a_ \\uc2\\u238 i_ SHEETTEXT\\par}";

QStringList TempLeftovers() {
  QStringList left;
  QDirIterator it(GetTempDir(QString()), {"pdfbatch-*", "TMP_CM_PDF_*"}, QDir::AllEntries | QDir::NoDotAndDotDot);
  while (it.hasNext()) left << it.next();
  return left;
}

int ChildProcesses() {
  int n = 0;
  QDirIterator it(QStringLiteral("/proc/%1/task").arg(::getpid()), QDir::Dirs | QDir::NoDotAndDotDot);
  while (it.hasNext()) {
    QFile f(it.next() + "/children");
    if (f.open(QIODevice::ReadOnly)) n += f.readAll().trimmed().isEmpty() ? 0 : 1;
  }
  return n;
}

int Pages(const QString& pdf) {
  int err = 0;
  return PdfPageCount(pdf, err);
}

}  // namespace

TEST(IdThreadList, EventsEdgesAndWaitForDeliversBlockingCalls) {
  std::vector<std::string> events;
  TIdThreadList list([&](TIdThreadList*) { events.push_back("all"); },
                     [&](TIdThreadList*) { events.push_back("item"); });
  list.Add({}, std::make_unique<QObject>());
  EXPECT_EQ(list.Count(), 0);
  list.StartAll();
  list.WaitFor();  // empty: returns at once
  EXPECT_EQ(list.GetIdThread(-1), nullptr);
  EXPECT_EQ(list.GetIdThread(0), nullptr);
  std::atomic<int> onUi{0};
  QThread* ui = QThread::currentThread();
  list.Add([&](TIdThreadComponent* w) {
    w->Synchronize([&] { if (QThread::currentThread() == ui) ++onUi; });
    w->Terminate();
  }, std::make_unique<QObject>());
  list.Add([&](TIdThreadComponent* w) {
    ASSERT_NE(w->Data(), nullptr);
    w->Terminate();
  }, std::make_unique<QObject>());
  EXPECT_EQ(list.Find(list.GetIdThread(1)), 1);
  list.StartAll();
  list.WaitFor();
  EXPECT_EQ(onUi.load(), 1);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"item", "item", "all"}));
}

// A completion handler that runs an event loop (a message box, the program
// brought to the front) may see its list freed there, by a deletion its
// owner deferred: the list touches nothing of itself afterwards.
TEST(IdThreadList, AListFreedInsideItsCompletionHandlerIsLeftAlone) {
  bool done = false;
  auto* list = new TIdThreadList;
  list->OnAllComplete = [&done, list](TIdThreadList*) {
    QTimer::singleShot(0, [list] { delete list; });
    QCoreApplication::processEvents();
    done = true;
  };
  list->Add([](TIdThreadComponent* w) { w->Terminate(); }, std::make_unique<QObject>());
  list->StartAll();
  for (int i = 0; i < 500 && !done; ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(2);
  }
  EXPECT_TRUE(done);
}

TEST(MultiReadSync, WriterReentersAndExcludesReaders) {
  std::atomic<bool> readerIn{false};
  MultiReadSync().BeginWrite();
  MultiReadSync().BeginWrite();  // the writer takes it again
  MultiReadSync().BeginRead();   // and reads under its own write
  std::thread reader([&] {
    TReadLock r;
    readerIn = true;
  });
  MultiReadSync().EndRead();
  MultiReadSync().EndWrite();
  QThread::msleep(50);
  EXPECT_FALSE(readerIn.load());
  MultiReadSync().EndWrite();
  reader.join();
  EXPECT_TRUE(readerIn.load());
}

TEST(PdfDataList, WorkerSplit) {
  FlagOn flag;
  QTemporaryDir dir;
  // Documents without RTF whose PDF exists are passed over: only the split runs.
  const QString pdf = dir.filePath("done.pdf");
  pdftest::MakePdf(pdf, {"x"});
  struct Case { int n, singles; std::vector<std::pair<int, int>> ranges; };
  const Case cases[] = {
      {25, 0, {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 24}}},
      {25, 10, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {0, 24}}},
      {3, 0, {{0, 2}}},
  };
  for (const Case& c : cases) {
    TPdfDataList list(nullptr, {});
    for (int i = 0; i < c.n; ++i) list.Add({}, {}, pdf, {}, {}, {}, {}, i < c.singles);
    list.Add({}, {}, QString(), {}, {}, {}, {}, false);  // no PDF name: not added
    EXPECT_EQ(list.Count(), c.n);
    list.StartSave(210, 297, 5, QThread::NormalPriority);
    list.WaitFor();
    EXPECT_EQ(list.WorkerRanges(), c.ranges);
    EXPECT_EQ(list.NrError(), 0);
    EXPECT_EQ(list.CompletionCount(), 1);
  }
  struct MCase { int n; size_t workers; std::pair<int, int> last; };
  for (const MCase& c : {MCase{5, 5, {4, 4}}, MCase{23, 10, {18, 22}}}) {
    TPdfMergeLists lists(nullptr, {});
    for (int i = 0; i < c.n; ++i) lists.Add(std::make_unique<TPdfMergeList>(QString()));
    lists.StartSave(210, 297, 5, QThread::NormalPriority);
    lists.WaitFor();
    EXPECT_EQ(lists.WorkerRanges().size(), c.workers);
    EXPECT_EQ(lists.WorkerRanges().back(), c.last);
  }
  // Without the process flag nothing starts and no completion comes.
  ProcessRunning = false;
  TPdfDataList idle(nullptr, {});
  idle.Add({}, {}, pdf, {}, {}, {}, {}, false);
  idle.StartSave(210, 297, 5, QThread::NormalPriority);
  idle.WaitFor();
  EXPECT_EQ(idle.CompletionCount(), 0);
}

TEST(PdfDataList, ScansSharedHeldAndMissing) {
  FlagOn flag;
  QTemporaryDir dir;
  const QString shared = dir.filePath("shared.pdf"), deed = dir.filePath("deed.tif");
  pdftest::MakePdf(shared, {"S1", "S2"});
  pdftest::MakeTiff(deed, {{400, 500}, {400, 500}, {400, 500}}, 100, true);
  // Documents made from their scans alone (no RTF): each gets its own files.
  TPdfDataList list(nullptr, {});
  for (int i = 0; i < 6; ++i) {
    list.Add({}, {}, dir.filePath(QStringLiteral("doc%1.pdf").arg(i)), {}, {}, {}, {}, i == 5);
    list.AddFile(shared);
    if (i % 2) list.AddFile(deed);
  }
  EXPECT_EQ(list.FilesToAdd(), QStringList({shared, deed}));
  list.StartSave(210, 297, 5, QThread::NormalPriority);
  list.WaitFor();
  ASSERT_EQ(list.NrError(), 0) << list.MsgError1().toStdString();
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Pages(dir.filePath(QStringLiteral("doc%1.pdf").arg(i))), i % 2 ? 5 : 2);
    EXPECT_EQ(list.GetPdfData(i).AddedPages, i % 2 ? 5 : 2);
  }
  QString msg;
  EXPECT_TRUE(list.HasSameSavedPagesCount(msg));
  // A merged file cut short is named by the page check.
  const QString cut = dir.filePath("doc1.pdf");
  pdftest::MakePdf(cut, {"only", "two"});
  QFile::resize(dir.filePath("doc3.pdf"), 300);
  EXPECT_FALSE(list.HasSameSavedPagesCount(msg));
  EXPECT_EQ(msg, QStringLiteral("3 pages are missing from the \u201edoc1.pdf\u201d file\r\n"
                                "5 pages are missing from the \u201edoc3.pdf\u201d file"));

  // A scan held by another process: asked through the message sink; No is code 6.
  SavePdfSink sink;
  SetMsgSink(&sink);
  const int fd = ::open(QFile::encodeName(deed).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  TPdfDataList held(nullptr, {});
  held.Add({}, {}, dir.filePath("held.pdf"), {}, {}, {}, {}, false);
  held.AddFile(deed);
  held.StartSave(210, 297, 5, QThread::NormalPriority);
  held.WaitFor();
  ::close(fd);
  SetMsgSink(nullptr);
  EXPECT_EQ(sink.questions, 1);
  EXPECT_TRUE(sink.lastText.contains("deed.tif"));
  EXPECT_EQ(held.NrError(), 6);
  EXPECT_EQ(held.MsgError2(), deed);
  EXPECT_FALSE(ProcessRunning.load());
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("held.pdf")));

  // A missing scan is code 5 and clears the flag.
  ProcessRunning = true;
  TPdfDataList missing(nullptr, {});
  missing.Add({}, {}, dir.filePath("m.pdf"), {}, {}, {}, {}, false);
  missing.AddFile(dir.filePath("gone.tif"));
  missing.StartSave(210, 297, 5, QThread::NormalPriority);
  missing.WaitFor();
  EXPECT_EQ(missing.NrError(), 5);
  EXPECT_EQ(missing.MsgError1(), dir.filePath("m.pdf"));
  EXPECT_EQ(missing.MsgError2(), dir.filePath("gone.tif"));
  EXPECT_FALSE(ProcessRunning.load());
}

TEST(PdfDataList, ConvertsSheetsAndAppendsScans) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  PLOVIT_REQUIRE_TOOL("pdftoppm");
  FlagOn flag;
  QTemporaryDir dir;
  const QString scan = dir.filePath("scan.pdf");
  pdftest::MakePdf(scan, {"SCAN1", "SCAN2"});
  TPdfDataList list(nullptr, {});
  for (int i = 0; i < 3; ++i) {
    list.Add(kRtfRo, {}, dir.filePath(QStringLiteral("sheet%1.pdf").arg(i)),
             QStringLiteral("Fi\u0219a %1").arg(i), "Subiect", "Autor", "Plovit", false);
    if (i < 2) list.AddFile(scan);
  }
  list.StartSave(210, 297, 5, QThread::NormalPriority);
  list.WaitFor();
  ASSERT_EQ(list.NrError(), 0) << list.MsgError1().toStdString();
  EXPECT_EQ(list.CompletionCount(), 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Pages(dir.filePath(QStringLiteral("sheet%1.pdf").arg(i))), i < 2 ? 3 : 1);
  const QString sheet = dir.filePath("sheet0.pdf");
  const QString text = pdftest::Tool("pdftotext", {sheet, "-"});
  EXPECT_TRUE(text.contains(QStringLiteral("Fi\u0219 a\u021b \u0103 \u00e2 \u00ee SHEETTEXT"))) << text.toStdString();
  EXPECT_LT(text.indexOf("SHEETTEXT"), text.indexOf("SCAN2"));
  // The same texts whether files were appended or not, and only those.
  for (int i : {0, 2}) {
    const QString info = pdftest::Tool("pdfinfo", {dir.filePath(QStringLiteral("sheet%1.pdf").arg(i))});
    for (const QString& line : {QStringLiteral("Title:\\s+Fisa %1\n").arg(i), QStringLiteral("Subject:\\s+Subiect\n"),
                                QStringLiteral("Author:\\s+Autor\n"), QStringLiteral("Producer:\\s+Plovit\n")})
      EXPECT_TRUE(info.contains(QRegularExpression(line))) << i << info.toStdString();
    EXPECT_FALSE(info.contains("Creator:")) << i << info.toStdString();
  }
  const auto r = plovit::test::Run("pdftoppm", {"-png", "-r", "20", "-f", "1", "-l", "1", sheet, dir.filePath("p")});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(QDir(dir.path()).entryList({"p*.png"}).isEmpty());
  QString msg;
  EXPECT_TRUE(list.HasSameSavedPagesCount(msg)) << msg.toStdString();
  EXPECT_TRUE(TempLeftovers().isEmpty()) << TempLeftovers().join(' ').toStdString();
}

// Documents with nothing to append are saved several at once: a target that
// cannot be written still fails the batch with its own name, the documents
// before it stand whole, and nothing is left in the temporary folder.
TEST(PdfDataList, AnUnwritableTargetFailsWithItsName) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  FlagOn flag;
  QTemporaryDir dir;
  TPdfDataList list(nullptr, {});
  const QString bad = dir.filePath(QStringLiteral("missing/d2.pdf"));
  for (int i = 0; i < 5; ++i) {
    QByteArray rtf = kRtfRo;
    rtf.replace("SHEETTEXT", QByteArray("DOC") + QByteArray::number(i) + "END");
    list.Add(rtf, {}, i == 2 ? bad : dir.filePath(QStringLiteral("d%1.pdf").arg(i)), {}, {}, {}, {}, false);
  }
  list.StartSave(210, 297, 5, QThread::NormalPriority);
  list.WaitFor();
  EXPECT_EQ(list.NrError(), 4);
  EXPECT_EQ(list.MsgError1(), bad);
  EXPECT_EQ(list.CompletionCount(), 1);
  EXPECT_FALSE(QFileInfo::exists(bad));
  for (int i = 0; i < 2; ++i) {
    const QString pdf = dir.filePath(QStringLiteral("d%1.pdf").arg(i));
    EXPECT_EQ(Pages(pdf), 1) << i;
    EXPECT_TRUE(pdftest::Tool("pdftotext", {pdf, "-"}).contains(QStringLiteral("DOC%1END").arg(i))) << i;
  }
  // A later document stands whole or not at all.
  for (int i = 3; i < 5; ++i) {
    const QString pdf = dir.filePath(QStringLiteral("d%1.pdf").arg(i));
    if (QFileInfo::exists(pdf)) { EXPECT_EQ(Pages(pdf), 1) << i; }
  }
  EXPECT_TRUE(TempLeftovers().isEmpty()) << TempLeftovers().join(' ').toStdString();
}

// A batch of ten range workers converts its documents in runs shared over
// the batch: each document still gets its own text and information, a
// single-thread one among them its own worker, and nothing is left in the
// temporary folder once the workers end.
TEST(PdfDataList, RangeWorkersShareTheirConverterRuns) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  FlagOn flag;
  QTemporaryDir dir;
  TPdfDataList list(nullptr, {});
  const int n = 41;
  for (int i = 0; i < n; ++i) {
    QByteArray rtf = kRtfRo;
    rtf.replace("SHEETTEXT", QByteArray("DOC") + QByteArray::number(i) + "END");
    list.Add(rtf, {}, dir.filePath(QStringLiteral("d%1.pdf").arg(i)), QStringLiteral("Fisa %1").arg(i), {}, {}, {},
             i == 20);
  }
  list.StartSave(210, 297, 5, QThread::NormalPriority);
  list.WaitFor();
  ASSERT_EQ(list.NrError(), 0) << list.MsgError1().toStdString();
  EXPECT_EQ(list.WorkerRanges().size(), 11u);
  for (int i = 0; i < n; ++i) {
    const QString pdf = dir.filePath(QStringLiteral("d%1.pdf").arg(i));
    EXPECT_EQ(Pages(pdf), 1) << i;
    EXPECT_TRUE(pdftest::Tool("pdftotext", {pdf, "-"}).contains(QStringLiteral("DOC%1END").arg(i))) << i;
    EXPECT_TRUE(pdftest::Tool("pdfinfo", {pdf}).contains(QStringLiteral("Fisa %1\n").arg(i))) << i;
  }
  EXPECT_TRUE(TempLeftovers().isEmpty()) << TempLeftovers().join(' ').toStdString();
}

// On one core the documents of a batch go through one converter start: the
// converter's time-out holds for each document of a run, so a run is not cut
// short for the number of its documents. The probe pins itself to one
// processor before its first conversion (the converter slots are counted
// then); the converter is a stand-in that notes each start with the number
// of its inputs.
TEST(PdfDataListOneCore, Probe) {
  const QString dir = qEnvironmentVariable("PLOVIT_SAVEPDF_ONECORE_PROBE");
  if (dir.isEmpty()) GTEST_SKIP() << "run as the probe of PdfDataListOneCore.ABatchGoesThroughOneConverterStart";
  cpu_set_t set;
  ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  int cpu = 0;
  while (cpu < CPU_SETSIZE - 1 && !CPU_ISSET(cpu, &set)) ++cpu;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
  ASSERT_EQ(QThread::idealThreadCount(), 1);
  FlagOn flag;
  TPdfDataList list(nullptr, {});
  const int n = 80;
  for (int i = 0; i < n; ++i)
    list.Add(QByteArray("{\\rtf1 ") + QByteArray::number(i) + "\\par}", {}, dir + QStringLiteral("/d%1.pdf").arg(i), {},
             {}, {}, {}, false);
  list.StartSave(210, 297, 5, QThread::NormalPriority);
  list.WaitFor();
  ASSERT_EQ(list.NrError(), 0) << list.MsgError1().toStdString();
  for (int i = 0; i < n; ++i) EXPECT_EQ(Pages(dir + QStringLiteral("/d%1.pdf").arg(i)), 1) << i;
}

TEST(PdfDataListOneCore, ABatchGoesThroughOneConverterStart) {
  QTemporaryDir bin, dir, out;
  const QString page = dir.filePath("page.pdf"), log = dir.filePath("starts.log");
  pdftest::MakePdf(page, {"x"});
  {
    QFile f(bin.filePath("soffice"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nout=''; prev=''; n=0\n"
            "for a in \"$@\"; do\n"
            "  if [ \"$prev\" = --outdir ]; then out=\"$a\"\n"
            "  elif [ -n \"$out\" ]; then base=${a##*/}; base=${base%.rtf}; cp '" + page.toLocal8Bit() +
            "' \"$out/$base.pdf\"; n=$((n+1)); fi\n"
            "  prev=\"$a\"\ndone\necho $n >> '" + log.toLocal8Bit() + "'\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  const test::ProcResult r =
      test::Run(QCoreApplication::applicationFilePath(), {"--gtest_filter=PdfDataListOneCore.Probe"}, {}, 120000,
                {"PLOVIT_SAVEPDF_ONECORE_PROBE=" + out.path(), "PATH=" + bin.path() + ":" + qEnvironmentVariable("PATH")});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_FALSE(r.out.contains("SKIPPED")) << r.out.toStdString();
  EXPECT_EQ(QString::fromLatin1(pdftest::ReadAll(log)).split('\n', Qt::SkipEmptyParts), QStringList{"80"});
}

// Each document goes to its place as soon as its PDF is whole, while the
// converter still writes the next ones, never before: the stand-in converter
// writes every output in two halves with a pause between, and before the
// last one waits until the first document stands in its place (noting
// whether it came). Every document is whole with its own text and
// information, for a worker's own run and for the batch's shared runs.
TEST(PdfDataList, DocumentsArePlacedWhileTheRunGoesOn) {
  PLOVIT_REQUIRE_TOOL("pdftotext");
  PLOVIT_REQUIRE_TOOL("pdfinfo");
  PLOVIT_REQUIRE_TOOL("qpdf");
  for (const int n : {4, 20}) {
    SCOPED_TRACE(n);
    QTemporaryDir bin, dir;
    const QString log = dir.filePath("first.log");
    {
      QFile f(bin.filePath("soffice"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("#!/bin/sh\nout=''; prev=''\n"
              "for a in \"$@\"; do\n"
              "  if [ \"$prev\" = --outdir ]; then out=\"$a\"\n"
              "  elif [ -n \"$out\" ]; then\n"
              "    base=${a##*/}; base=${base%.rtf}; src=$(sed -n 1p \"$a\"); first=$(sed -n 2p \"$a\")\n"
              "    if [ -n \"$first\" ]; then i=0\n"
              "      while [ ! -e \"$first\" ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done\n"
              "      if [ -e \"$first\" ]; then echo placed >> '" + log.toLocal8Bit() + "'; else echo missing >> '" +
              log.toLocal8Bit() + "'; fi\n"
              "    fi\n"
              "    head -c 300 \"$src\" > \"$out/$base.pdf\"; sleep 0.12; tail -c +301 \"$src\" >> \"$out/$base.pdf\"\n"
              "  fi\n"
              "  prev=\"$a\"\ndone\n");
      f.close();
      f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    FlagOn flag;
    TPdfDataList list(nullptr, {});
    for (int i = 0; i < n; ++i) {
      const QString src = dir.filePath(QStringLiteral("src%1.pdf").arg(i));
      pdftest::MakePdf(src, {QStringLiteral("DOC%1END").arg(i)});
      QByteArray rtf = src.toLocal8Bit() + '\n';
      if (i == n - 1) rtf += dir.filePath("d0.pdf").toLocal8Bit() + '\n';
      list.Add(rtf, {}, dir.filePath(QStringLiteral("d%1.pdf").arg(i)), QStringLiteral("Fi\u0219a %1").arg(i),
               QStringLiteral("Subiect %1").arg(i), QStringLiteral("Autor %1").arg(i), "Plovit", false);
    }
    list.StartSave(210, 297, 5, QThread::NormalPriority);
    list.WaitFor();
    qputenv("PATH", path);
    ASSERT_EQ(list.NrError(), 0) << list.MsgError1().toStdString();
    EXPECT_EQ(QString::fromLatin1(pdftest::ReadAll(log)).split('\n', Qt::SkipEmptyParts), QStringList{"placed"});
    for (int i = 0; i < n; ++i) {
      const QString pdf = dir.filePath(QStringLiteral("d%1.pdf").arg(i));
      const test::ProcResult check = test::Run("qpdf", {"--check", pdf});
      EXPECT_EQ(check.exitCode, 0) << i << check.out.toStdString();
      EXPECT_EQ(pdftest::Tool("pdftotext", {pdf, "-"}).simplified(), QStringLiteral("DOC%1END").arg(i)) << i;
      const QString info = pdftest::Tool("pdfinfo", {pdf});
      for (const QString& line : {QStringLiteral("Title:\\s+Fisa %1\n"), QStringLiteral("Subject:\\s+Subiect %1\n"),
                                  QStringLiteral("Author:\\s+Autor %1\n"), QStringLiteral("Producer:\\s+Plovit\n")})
        EXPECT_TRUE(info.contains(QRegularExpression(line.arg(i)))) << i << info.toStdString();
      EXPECT_FALSE(info.contains("Creator:")) << i << info.toStdString();
    }
    EXPECT_TRUE(TempLeftovers().isEmpty()) << TempLeftovers().join(' ').toStdString();
  }
}

// Also when the documents go through several runs at once: every run ends.
TEST(PdfDataList, StopEndsTheConversion) {
  PLOVIT_REQUIRE_TOOL("soffice");
  FlagOn flag;
  QTemporaryDir dir;
  TPdfDataList list(nullptr, {});
  for (int i = 0; i < 8; ++i) list.Add(kRtfRo, {}, dir.filePath(QStringLiteral("s%1.pdf").arg(i)), {}, {}, {}, {}, false);
  // The stop comes while the converter runs: as soon as its process is seen.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [] {
    if (ChildProcesses() > 0) ProcessRunning = false;
  });
  poll.start(10);
  list.StartSave(210, 297, 5, QThread::NormalPriority);
  list.WaitFor();
  EXPECT_EQ(list.CompletionCount(), 1);
  EXPECT_EQ(list.NrError(), 0);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(TempLeftovers().isEmpty());
  EXPECT_EQ(ChildProcesses(), 0);
}

TEST(PdfMergeList, DuplicateInsertAndSortRules) {
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("a"));
  QDir().mkpath(dir.filePath("b"));
  const QString rtf = dir.filePath("a/Deed.rtf"), pdf = dir.filePath("b/DEED.pdf");
  pdftest::MakePdf(pdf, {"d"});
  auto names = [](const TPdfMergeList& l) {
    QStringList n;
    for (int i = 0; i < l.Count(); ++i) n << QFileInfo(l.GetFileItem(i).FileName).fileName();
    return n;
  };
  TPdfMergeList l1("t.pdf");
  l1.AddFile(rtf);
  l1.AddFile(pdf);
  EXPECT_EQ(names(l1), QStringList{"DEED.pdf"});
  TPdfMergeList l2("t.pdf");
  l2.AddFile(pdf);
  l2.AddFile(rtf);
  l2.AddFile(pdf);
  EXPECT_EQ(names(l2), QStringList{"DEED.pdf"});
  // Two persons' identity cards share a name but are two files.
  TPdfMergeList l3("t.pdf");
  l3.AddFile(dir.filePath("a/CI.pdf"));
  l3.AddFile(dir.filePath("b/CI.pdf"));
  l3.AddFileDbl(dir.filePath("b/CI.pdf"));
  EXPECT_EQ(l3.Count(), 3);
  l3.InsertFile(3, dir.filePath("x.png"));
  l3.InsertFile(5, dir.filePath("y.png"));
  EXPECT_EQ(l3.Count(), 4);
  EXPECT_EQ(l3.GetFileItem(3).FileType, mftImg);
  TPdfMergeList l4("t.pdf");
  for (const char* n : {"act 10.pdf", "Act 2.pdf", "act 1.PDF", "b.pdf"}) l4.AddFileDbl(dir.filePath(n));
  l4.Sort();
  EXPECT_EQ(names(l4), QStringList({"act 1.PDF", "Act 2.pdf", "act 10.pdf", "b.pdf"}));
  TPdfMergeLists lists(nullptr, {});
  EXPECT_TRUE(lists.TmpPdfName(12, 3).endsWith("/TMP_CM_PDF_12_3.pdf"));
}

TEST(PdfMergeLists, PictureFirstAndErrors) {
  FlagOn flag;
  QTemporaryDir dir;
  const QString png = dir.filePath("plan.png"), scan = dir.filePath("scan.pdf");
  pdftest::MakeImage(png, 300, 200, 100, "PNG");
  pdftest::MakePdf(scan, {"A", "B"});
  TPdfMergeLists lists(nullptr, {});
  auto l = std::make_unique<TPdfMergeList>(dir.filePath("out.pdf"));
  l->AddFile(png);
  l->AddFile(scan);
  lists.Add(std::move(l));
  auto only = std::make_unique<TPdfMergeList>(dir.filePath("copy.pdf"));
  only->AddFile(scan);
  lists.Add(std::move(only));
  lists.StartSave(210, 297, 5, QThread::NormalPriority);
  lists.WaitFor();
  ASSERT_EQ(lists.NrError(), 0) << lists.MsgError1().toStdString();
  EXPECT_TRUE(lists.Finalized());
  EXPECT_EQ(Pages(dir.filePath("out.pdf")), 3);
  EXPECT_EQ(Pages(dir.filePath("copy.pdf")), 2);
  EXPECT_EQ(lists.GetPdfMergeList(1)->AddedPages, 0);
  QString msg;
  EXPECT_TRUE(lists.HasSameSavedPagesCount(msg));
  EXPECT_TRUE(TempLeftovers().isEmpty());
  // An unknown kind first is an error naming it.
  TPdfMergeLists bad(nullptr, {});
  auto b = std::make_unique<TPdfMergeList>(dir.filePath("bad.pdf"));
  b->AddFile(dir.filePath("notes.txt"));
  b->AddFile(scan);
  bad.Add(std::move(b));
  bad.StartSave(210, 297, 5, QThread::NormalPriority);
  bad.WaitFor();
  EXPECT_EQ(bad.NrError(), 7);
  EXPECT_EQ(bad.MsgError1(), dir.filePath("notes.txt"));
}

// A merged documentation carries its list's information texts (title,
// author, the program as producer), merged of several parts or copied of
// one; a list without texts keeps its first part's own.
TEST(PdfMergeLists, TheMergedDocumentCarriesItsInformation) {
  PLOVIT_REQUIRE_TOOL("pdfinfo");
  FlagOn flag;
  QTemporaryDir dir;
  const QString a = dir.filePath("a.pdf"), b = dir.filePath("b.pdf");
  pdftest::MakePdf(a, {"A"});
  pdftest::MakePdf(b, {"B1", "B2"});
  TPdfMergeLists lists(nullptr, {});
  const auto named = [&](const QString& out, const QStringList& parts, bool info) {
    auto l = std::make_unique<TPdfMergeList>(dir.filePath(out));
    for (const QString& p : parts) l->AddFile(p);
    if (info) {
      l->Title = QString::fromUtf8("Documentatie (12 Popescu)");
      l->Author = QStringLiteral("Ionescu Vasile");
      l->Producer = QStringLiteral("Plovit V1.0");
    }
    lists.Add(std::move(l));
  };
  named("merged.pdf", {a, b}, true);
  named("one.pdf", {b}, true);
  named("plain.pdf", {a, b}, false);
  lists.StartSave(210, 297, 5, QThread::NormalPriority);
  lists.WaitFor();
  ASSERT_EQ(lists.NrError(), 0) << lists.MsgError1().toStdString();
  for (const char* out : {"merged.pdf", "one.pdf"}) {
    const QString info = pdftest::Tool("pdfinfo", {dir.filePath(out)});
    for (const QString& line : {QStringLiteral("Title:\\s+Documentatie \\(12 Popescu\\)\n"),
                                QStringLiteral("Author:\\s+Ionescu Vasile\n"), QStringLiteral("Producer:\\s+Plovit V1.0\n")})
      EXPECT_TRUE(info.contains(QRegularExpression(line))) << out << "\n" << info.toStdString();
  }
  EXPECT_EQ(Pages(dir.filePath("merged.pdf")), 3);
  EXPECT_EQ(Pages(dir.filePath("one.pdf")), 2);
  EXPECT_FALSE(pdftest::Tool("pdfinfo", {dir.filePath("plain.pdf")}).contains("Ionescu"));
  EXPECT_TRUE(TempLeftovers().isEmpty());
}

TEST(PdfMergeLists, FinalDocumentOfRtfPdfAndPictures) {
  PLOVIT_REQUIRE_TOOL("soffice");
  PLOVIT_REQUIRE_TOOL("pdftotext");
  FlagOn flag;
  QTemporaryDir dir;
  const QString rtfFile = dir.filePath("cover.rtf"), scan = dir.filePath("scan.pdf"), jpg = dir.filePath("photo.jpg");
  {
    QFile f(rtfFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}\\f0 COVERPAGE\\par}");
  }
  pdftest::MakePdf(scan, {"SCANPAGE"});
  pdftest::MakeImage(jpg, 640, 480, 72, "JPG");
  TPdfMergeLists lists(nullptr, {});
  auto l = std::make_unique<TPdfMergeList>(dir.filePath("final.pdf"));
  l->AddFile(rtfFile);
  l->AddFile(dir.filePath("memo.rtf"), kRtfRo);
  l->AddFile(scan);
  l->AddFile(jpg);
  lists.Add(std::move(l));
  lists.StartSave(210, 297, 5, QThread::NormalPriority);
  lists.WaitFor();
  ASSERT_EQ(lists.NrError(), 0) << lists.MsgError1().toStdString();
  const QString out = dir.filePath("final.pdf");
  EXPECT_EQ(Pages(out), 4);
  const QString text = pdftest::Tool("pdftotext", {out, "-"});
  EXPECT_LT(text.indexOf("COVERPAGE"), text.indexOf("SHEETTEXT"));
  EXPECT_LT(text.indexOf("SHEETTEXT"), text.indexOf("SCANPAGE"));
  EXPECT_GE(text.indexOf("COVERPAGE"), 0);
  QString msg;
  EXPECT_TRUE(lists.HasSameSavedPagesCount(msg));
  EXPECT_TRUE(TempLeftovers().isEmpty());
}

TEST(PdfBatches, StressManySmallBatchesWithRandomStops) {
  QTemporaryDir dir;
  const QString shared = dir.filePath("shared.pdf"), deed = dir.filePath("deed.tif");
  pdftest::MakePdf(shared, {"S"});
  pdftest::MakeTiff(deed, {{100, 120}}, 100, true);
  auto* rng = QRandomGenerator::global();
  for (int round = 0; round < 8; ++round) {
    ProcessRunning = true;
    TPdfDataList list(nullptr, {});
    const int n = 5 + int(rng->bounded(20));
    for (int i = 0; i < n; ++i) {
      list.Add({}, {}, dir.filePath(QStringLiteral("r%1_%2.pdf").arg(round).arg(i)), {}, {}, {}, {}, i % 7 == 0);
      list.AddFile(shared);
      if (i % 3 == 0) list.AddFile(deed);
    }
    if (round % 3 == 1) QTimer::singleShot(int(rng->bounded(400)), [] { ProcessRunning = false; });
    list.StartSave(210, 297, 5, QThread::NormalPriority);
    list.WaitFor();
    EXPECT_EQ(list.CompletionCount(), 1);
    EXPECT_EQ(list.NrError(), 0);
    QCoreApplication::processEvents();
  }
  ProcessRunning = false;
}

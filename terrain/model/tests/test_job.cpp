// The terrain job on its worker thread: the steps it shows, its completion
// handler, stopping, questions, and the error report with the error file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <new>

#include "ExecutaCalculeModel.h"
#include "FisUtil.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "PlovitTest.h"
#include "TerrainRun.h"
#include "TestDataDir.h"
#include "UtilStream.h"

namespace plovit::terrain {
namespace {

// Records what the job shows; every call must come on the test's thread.
struct TRecordingView : TJobView {
  QStringList labels;
  int inits = 0, steps = 0, circular = 0;
  bool wrongThread = false;
  void Check() {
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) wrongThread = true;
  }
  void JobInitProces() override { Check(); ++inits; }
  void JobStepIt() override { Check(); ++steps; }
  void JobSaltLaProcent(int) override { Check(); }
  void JobFinalProces() override { Check(); }
  void JobCircular() override { Check(); ++circular; }
  void JobLabel(bool visible, const QString& caption) override {
    Check();
    if (visible) labels << caption;
  }
};

QByteArray Hash(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class TerrainJob : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ResetTerrainRun();
    TTerrainRun& r = TerrainRun();
    r.Files = {dir.filePath("Plovit.$$$"), dir.filePath("Plovit.err"), dir.filePath("Entities.lsp")};
    r.StepCaption = QStringLiteral("Pasul");
  }
  void TearDown() override {
    for (int m = 1; m <= 5; ++m) SetTerrainOperation(m, {});
    SetRequestAllocHook({});
  }
  void Request(const char* fixture) {
    QFile::remove(TerrainRun().Files.exchFile);
    ASSERT_TRUE(QFile::copy(test::TestDataDir() + "/requests/" + fixture + ".req", TerrainRun().Files.exchFile));
  }
  // Runs one job to its end; the number of completion calls comes back.
  int Run(int mode, TRecordingView& view, TCalculSeparat::TConfirmProvider confirm = {}) {
    TerrainRun().TerrainMode = mode;
    TExecutaCalculeModel job(CfgM3DRec{}, &view);
    if (confirm) job.SetConfirmProvider(confirm);
    int done = 0;
    QEventLoop loop;
    QObject::connect(&job, &QThread::finished, &loop, [&] {
      ++done;
      job.CloseThread();
      loop.quit();
    }, Qt::QueuedConnection);
    job.start();
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    job.wait();
    QCoreApplication::processEvents();
    return done;
  }
  QStringList ErrorFileByPython() {
    const test::ProcResult p = test::Run(
        "python3", {"-c",
                    "import sys\n"
                    "d = open(sys.argv[1], 'rb').read()\n"
                    "assert d[:2] == b'\\xff\\xfe', d[:2]\n"
                    "print('|'.join(d.decode('utf-16').splitlines()))",
                    TerrainRun().Files.errFile});
    EXPECT_EQ(p.exitCode, 0) << p.err.toStdString();
    return QString::fromUtf8(p.out).trimmed().split('|');
  }
  QTemporaryDir dir;
};

TEST_F(TerrainJob, StepsOfTheOperationReachTheLabelOnTheOwnersThread) {
  SetTerrainOperation(tmBuild, [](TExecutaCalculeModel& job) {
    job.ShowStep(1, 2);
    job.OperInit(5000);
    for (int i = 0; i < 5000; ++i) job.OperStep();
    job.ShowStep(2, 2);
    EXPECT_EQ(job.Request()->FPtLst.Count(), 3);
  });
  Request("build_points");
  TRecordingView view;
  EXPECT_EQ(Run(tmBuild, view), 1);
  EXPECT_EQ(view.labels, (QStringList{"Pasul 1 / 2", "Pasul 2 / 2"}));
  EXPECT_EQ(view.inits, 1);
  EXPECT_EQ(view.steps, 100);
  EXPECT_FALSE(view.wrongThread);
  EXPECT_EQ(TerrainRun().CalcM3DErrNo, 0);
  EXPECT_TRUE(TerrainRun().SendSetModel3D);
  // Read whole, the request was emptied; no error file.
  EXPECT_EQ(QFileInfo(TerrainRun().Files.exchFile).size(), 0);
  EXPECT_FALSE(QFileInfo::exists(TerrainRun().Files.errFile));
}

TEST_F(TerrainJob, UnusableRequestIsReportedAndKeepsTheExchangeFile) {
  bool ran = false;
  for (int m = 1; m <= 5; ++m) SetTerrainOperation(m, [&](TExecutaCalculeModel&) { ran = true; });
  struct Case {
    const char* fixture;
    int mode, msg;
  } cases[] = {
      {"fail_header", tmBuild, kMsgWrongHeader},
      {"fail_need_build", tmBuild, kMsgNeedBuild},
      {"fail_need_volumes2", tmVolumes, kMsgNeedVolumes2},
      {"fail_need_trim", tmTrim, kMsgNeedTrim},
      {"fail_need_join", tmJoin, kMsgNeedJoin},
      {"fail_need_change", tmChange, kMsgNeedChange},
      {"fail_mesh_zero", tmJoin, kMsgMeshEmpty},
      {"fail_count_too_large", tmJoin, kMsgCountTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    Request(c.fixture);
    QFile::remove(TerrainRun().Files.errFile);
    const QByteArray before = Hash(TerrainRun().Files.exchFile);
    TerrainRun().ViewerFlagVol = TerrainRun().ViewerFlagM3D = true;
    TerrainRun().SendSetModel3D = false;
    TRecordingView view;
    EXPECT_EQ(Run(c.mode, view), 1);
    EXPECT_EQ(TerrainRun().CalcM3DErrNo, c.msg);
    EXPECT_TRUE(TerrainRun().SendSetModel3D);
    EXPECT_FALSE(TerrainRun().ViewerFlagVol);
    EXPECT_FALSE(TerrainRun().ViewerFlagM3D);
    EXPECT_EQ(Hash(TerrainRun().Files.exchFile), before);
    EXPECT_EQ(ErrorFileByPython(), (QStringList{"Error", "", ""}));
  }
  EXPECT_FALSE(ran);
}

TEST_F(TerrainJob, JobThatEndsAtOnceCompletesOnce) {
  TRecordingView view;
  // No exchange file at all, then an empty one.
  EXPECT_EQ(Run(tmBuild, view), 1);
  EXPECT_EQ(TerrainRun().CalcM3DErrNo, kMsgExchEmpty);
  QFile f(TerrainRun().Files.exchFile);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_EQ(Run(tmTrim, view), 1);
  EXPECT_EQ(TerrainRun().CalcM3DErrNo, kMsgExchEmpty);
  EXPECT_EQ(TerrainRun().CalcM3DErrText, TerrainRun().Files.exchFile);
}

TEST_F(TerrainJob, ExchangeFileHeldByAnotherProgramIsNotRead) {
  SetTerrainOperation(tmBuild, [](TExecutaCalculeModel&) { ADD_FAILURE() << "operation ran"; });
  Request("build_points");
  const QByteArray before = Hash(TerrainRun().Files.exchFile);
  const int fd = ::open(QFile::encodeName(TerrainRun().Files.exchFile).constData(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  TRecordingView view;
  EXPECT_EQ(Run(tmBuild, view), 1);
  ::close(fd);
  EXPECT_EQ(TerrainRun().CalcM3DErrNo, kMsgExchInUse);
  EXPECT_EQ(Hash(TerrainRun().Files.exchFile), before);
}

// A volume request answered in the exchange file, read by the independent
// reader: the same square twice counts in both parts with no volume.
TEST_F(TerrainJob, VolumeRequestIsAnsweredInTheExchangeFile) {
  Request("volumes_two_surfaces");
  TRecordingView view;
  EXPECT_EQ(Run(tmVolumes, view), 1);
  EXPECT_EQ(TerrainRun().CalcM3DErrNo, 0) << TerrainRun().CalcM3DErrText.toStdString();
  const test::ProcResult p = test::Run("/usr/bin/python3", {test::TestDataDir() + "/check_volume.py", "volview",
                                                            TerrainRun().Files.exchFile});
  ASSERT_EQ(p.exitCode, 0) << p.err.toStdString();
  EXPECT_TRUE(p.out.contains(R"("header": ["VOLVIEW", "1", "2", "2", "0.0", "0.0", "100.0", "100.0")"))
      << p.out.toStdString();
  EXPECT_TRUE(p.out.contains(R"("bad": [])")) << p.out.toStdString();
  EXPECT_FALSE(QFile::exists(TerrainRun().Files.entitiesLsp));
}

TEST_F(TerrainJob, OutOfMemoryGives145) {
  SetRequestAllocHook([](int64_t) { throw std::bad_alloc(); });
  SetTerrainOperation(tmJoin, [](TExecutaCalculeModel&) { ADD_FAILURE() << "operation ran"; });
  Request("model_pgm_closed_m");
  TRecordingView view;
  EXPECT_EQ(Run(tmJoin, view), 1);
  EXPECT_EQ(TerrainRun().CalcM3DErrNo, kMsgOutOfMemory);
  EXPECT_EQ(ErrorFileByPython(), (QStringList{"Error", "", ""}));
}

TEST_F(TerrainJob, ErrorReportMapsTheMeshCodesAndWritesThePoints) {
  const struct {
    int code, msg;
  } cases[] = {{1000, 142}, {1001, 143}, {1002, 144}, {1003, 145}, {146, 146}, {kMsgNeedJoin, kMsgNeedJoin}};
  for (const auto& c : cases) {
    ResetTerrainRun();
    TerrainRun().ViewerFlagM3D = true;
    ASSERT_TRUE(ReportTerrainError(c.code, "mesh text", RealToText8(500000.125) + " " + RealToText8(1.5e-9),
                                   RealToText8(-3) + " " + RealToText8(0.1)));
    EXPECT_EQ(TerrainRun().CalcM3DErrNo, c.msg);
    EXPECT_EQ(TerrainRun().CalcM3DErrText, "mesh text");
    EXPECT_TRUE(TerrainRun().SendSetModel3D);
    EXPECT_FALSE(TerrainRun().ViewerFlagM3D);
    EXPECT_EQ(ErrorFileByPython(), (QStringList{"Error", "500000.125 0.0", "-3.0 0.1"}));
  }
  // The error file cannot be written: the report says so.
  TerrainRun().Files.errFile = dir.filePath("missing/folder/Plovit.err");
  EXPECT_FALSE(ReportTerrainError(144, {}, {}, {}));
  EXPECT_EQ(TerrainRun().CalcM3DErrNo, 144);
}

TEST_F(TerrainJob, SkippedPolyfaceFacesLeaveOneWarning) {
  SetTerrainOperation(tmJoin, [](TExecutaCalculeModel&) {});
  Request("model_pfm_faces");
  TRecordingView view;
  EXPECT_EQ(Run(tmJoin, view), 1);
  EXPECT_EQ(TerrainRun().CalcM3DErrNo, 0);
  EXPECT_EQ(TerrainRun().CalcM3DWarnNo, kMsgFacesSkipped);
  EXPECT_EQ(TerrainRun().CalcM3DWarnText, "3");
}

TEST_F(TerrainJob, QuestionsGoToTheProviderOnTheOwnersThread) {
  int answer = 0;
  SetTerrainOperation(tmBuild, [&](TExecutaCalculeModel& job) { answer = job.Ask(kConfLooseTriangles, "12"); });
  Request("build_points");
  TRecordingView view;
  int asked = 0;
  bool onOwner = false;
  EXPECT_EQ(Run(tmBuild, view,
                [&](int n, const QString& text) {
                  ++asked;
                  onOwner = QThread::currentThread() == QCoreApplication::instance()->thread();
                  EXPECT_EQ(n, kConfLooseTriangles);
                  EXPECT_EQ(text, "12");
                  return int(mrYes);
                }),
            1);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(onOwner);
  EXPECT_EQ(answer, mrYes);
}

// Stopped in a long loop, in a question, or while it finishes: the owner
// waits while serving the worker's calls; after the stop nothing reaches the view.
TEST_F(TerrainJob, StopWhileRunningNeverReachesTheViewAgain) {
  std::atomic<int> phase{0};
  SetTerrainOperation(tmBuild, [&](TExecutaCalculeModel& job) {
    const int kind = phase.load();
    job.ShowStep(1, 2);
    if (kind == 1) job.Ask(kConfManyBreaklines, "3000");
    while (!job.Terminated()) {
      job.OperStep();
      job.ShowStep(1, 2);
    }
    job.ShowStep(2, 2);
    job.Ask(kConfLooseTriangles, "1");
  });
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    phase = round % 3;
    Request("build_points");
    TerrainRun().TerrainMode = tmBuild;
    TRecordingView view;
    int asked = 0, done = 0;
    {
      TExecutaCalculeModel job(CfgM3DRec{}, &view);
      QObject::connect(&job, &QThread::finished, &job, [&] { ++done; }, Qt::QueuedConnection);
      job.SetConfirmProvider([&](int, const QString&) {
        ++asked;
        // The question is still open when the owner stops the job.
        job.TerminaThread();
        return int(mrYes);
      });
      job.start();
      while (view.labels.isEmpty()) QCoreApplication::processEvents();
      if (phase == 2) QThread::msleep(1);
      job.TerminaThread();
      const int labels = view.labels.size();
      EXPECT_TRUE(job.StopAndWait(20000));
      EXPECT_EQ(view.labels.size(), labels);
      QCoreApplication::processEvents();
      job.CloseThread();
    }
    EXPECT_EQ(done, 1);
    EXPECT_LE(asked, 1);
    EXPECT_FALSE(view.wrongThread);
  }
}

}  // namespace
}  // namespace plovit::terrain

namespace plovit::terrain {
namespace {

TEST(TerrainMessages, TextsComeFromTheLanguageFileOfTheRun) {
  frame::LangFile().LoadLangFromFile(test::BinDir() + "/Plovit-romana.lng");
  frame::LangFile().SetNrlStartMessages(frame::kNrlMsgInfo, frame::kNrlMsgConf, frame::kNrlMsgAtent, frame::kNrlMsgErr);
  EXPECT_TRUE(TerrainMsgText(kMsgNeedTrim, {}).startsWith("Pentru decuparea unui model")) << TerrainMsgText(kMsgNeedTrim, {}).toStdString();
  EXPECT_TRUE(TerrainMsgText(kMsgExchEmpty, "/tmp/Plovit.$$$").contains("„/tmp/Plovit.$$$”"));
  EXPECT_TRUE(TerrainMsgText(kMsgOutOfMemory, {}).startsWith("Memorie insuficientă")) << TerrainMsgText(kMsgOutOfMemory, {}).toStdString();
  EXPECT_TRUE(TerrainMsgText(kConfLooseTriangles, "7").contains("are 7 triunghiuri"));
  frame::LangFile().LoadLangFromFile(test::BinDir() + "/Plovit-english.lng");
  EXPECT_TRUE(TerrainMsgText(kMsgNeedTrim, {}).startsWith("Trimming a model needs")) << TerrainMsgText(kMsgNeedTrim, {}).toStdString();
}

// The built operations from the request fixtures to the drawing: the job
// reads the exchange file, writes "Entities.lsp", which cadsim runs, and a
// built model is written back as the model view file.
TEST_F(TerrainJob, BuiltOperationsDrawTheirFixtures) {
  const struct {
    const char* fixture;
    int mode;
    int error;
    bool drawn;
  } cases[] = {{"build_points", tmBuild, kMsgNoTriangle, false},  // three points on one line
               {"build_breaklines", tmBuild, 0, true},
               {"build_polyface_breaklines", tmBuild, 0, true},
               // the limit is the model's outline and the point inside: nothing stays
               {"trim_limit", tmTrim, 0, false},
               {"model_two_blocks", tmChange, 0, true},
               {"join_crossing", tmJoin, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    SetUp();
    QFile::remove(TerrainRun().Files.entitiesLsp);
    Request(c.fixture);
    TRecordingView view;
    QStringList asked;
    EXPECT_EQ(Run(c.mode, view, [&](int nr, const QString& t) {
                asked << QString::number(nr) + ":" + t;
                return int(mrYes);
              }),
              1);
    EXPECT_EQ(TerrainRun().CalcM3DErrNo, c.error) << TerrainRun().CalcM3DErrText.toStdString();
    EXPECT_TRUE(TerrainRun().SendSetModel3D);
    if (!c.drawn) {
      EXPECT_FALSE(QFile::exists(TerrainRun().Files.entitiesLsp));
      continue;
    }
    ASSERT_TRUE(QFile::exists(TerrainRun().Files.entitiesLsp)) << asked.join(' ').toStdString();
    const auto cad = test::Run(test::BinDir() + "/cadsim",
                               {"--batch", "--dxf", dir.filePath("out.dxf"), TerrainRun().Files.entitiesLsp});
    EXPECT_EQ(cad.exitCode, 0) << cad.err.left(1000).toStdString();
    if (c.mode == tmBuild) {
      QStringList view;
      TEncodingType enc = etUnicode;
      ASSERT_TRUE(LoadListFromFileEnc(TerrainRun().Files.exchFile, &view, enc));
      EXPECT_EQ(enc, etUnicode);
      ASSERT_GT(view.size(), 8);
      EXPECT_EQ(view.mid(0, 2), QStringList({"VIEWFILE", "PFM"}));
    }
  }
}

}  // namespace
}  // namespace plovit::terrain

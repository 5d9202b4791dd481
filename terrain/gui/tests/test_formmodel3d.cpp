// The terrain dialog offscreen: each code runs its job with the step label
// and closes with "(SetModel3D)"; a failure shows its message; closing while
// the job runs stops it and removes the job's files only after the worker ended.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>

#include "CommandTable.h"
#include "ExecutaCalculeModel.h"
#include "FormModel3D.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "ProgressBarProc.h"
#include "TerrainRun.h"
#include "TestDataDir.h"
#include "UtilStream.h"

namespace plovit::terrain::gui {
namespace {

struct TRecordingSink : TMsgSink {
  QStringList errors, warnings;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  void ShowAtentMsg(const QString& text, bool, bool) override { warnings << text; }
  int ShowConfirmMsg(const QString&, bool, bool, bool, bool) override { return mrYes; }
};

class TerrainDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    paths.caleProg = dir.path() + '/';
    paths.cfgFileName = dir.filePath("Plovit.cfg");
    paths.iniFileName = dir.filePath("Plovit.ini");
    paths.exchFileName = dir.filePath("Plovit.$$$");
    paths.errFileName = dir.filePath("Plovit.err");
    paths.entitiesLspFileName = dir.filePath("Entities.lsp");
    SetMsgSink(&sink);
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    for (int m = 1; m <= 5; ++m) SetTerrainOperation(m, {});
  }
  void Request(const char* fixture) {
    QFile::remove(paths.exchFileName);
    ASSERT_TRUE(QFile::copy(test::TestDataDir() + "/../../model/tests/requests/" + fixture + ".req",
                            paths.exchFileName));
    QFile::setPermissions(paths.exchFileName, QFile::ReadOwner | QFile::WriteOwner);
  }
  QTemporaryDir dir;
  frame::ProgramPaths paths;
  TRecordingSink sink;
};

TEST_F(TerrainDialog, EachCodeRunsItsJobAndClosesWithSetModel3D) {
  const struct {
    const char* code;
    int mode;
    const char* fixture;
    int steps;
  } cases[] = {{"M3D", tmBuild, "build_points", 2},
               {"VOL", tmVolumes, "volumes_two_surfaces", 2},
               {"TRM", tmTrim, "trim_limit", 2},
               {"JNM", tmJoin, "model_3df", 4},
               {"CHM", tmChange, "model_two_blocks", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Request(c.fixture);
    const int steps = c.steps;
    SetTerrainOperation(c.mode, [steps](TExecutaCalculeModel& job) {
      for (int s = 1; s <= steps; ++s) {
        job.ShowStep(s, steps);
        job.OperInit(1000);
        for (int i = 0; i < 1000; ++i) job.OperStep();
        job.Ask(kConfLooseTriangles, QString::number(s));  // the probe below reads the dialog
      }
    });
    QStringList seen;
    QString title;
    int bar = -1;
    frame::RunValues values;
    values.code = c.code;
    const int rc = RunModel3DIn(values, paths, [&](TFormModel3D& form) {
      form.SetConfirmProvider([&](int, const QString&) {
        seen << (form.LabelInfo->isVisible() ? form.LabelInfo->text() : QString());
        title = form.windowTitle();
        bar = form.ProgressBarProcCalc->value();
        return int(mrYes);
      });
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(values.pendingCadCall, "(SetModel3D)");
    QStringList expected;
    for (int s = 1; s <= steps; ++s) expected << QStringLiteral("Pasul %1 / %2").arg(s).arg(steps);
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(title.isEmpty());
    EXPECT_EQ(bar, 100);
    EXPECT_TRUE(sink.errors.isEmpty());
    EXPECT_EQ(TerrainRun().TerrainMode, c.mode);
  }
}

// The dialog's labels and its result by the job's state, for each code,
// under a language file whose every line holds its own number: made, the
// caption is the code's line and the action label the action's line (VOL:
// the caption), the step label hidden with the step word; while the job
// runs the step label shows its step; at the end the dialog is OK, or not
// when the job reported an error.
TEST_F(TerrainDialog, TheLabelsAndTheResultFollowTheJob) {
  const QString lng = dir.filePath("Plovit-numbered.lng");
  QStringList lines;
  for (int i = 0; i < 1000; ++i) lines << QStringLiteral("%1;h%1").arg(i);
  bool failed = false;
  ASSERT_TRUE(SaveTextFileEnc(lng, lines.join(QStringLiteral("\r\n")), etUnicode, failed));
  frame::LangFile().LoadLangFromFile(lng);
  const struct {
    const char* code;
    int mode;
    const char* fixture;
    bool fails;
    const char *title, *action;
  } cases[] = {{"M3D", tmBuild, "build_points", false, "715", "720"},
               {"VOL", tmVolumes, "volumes_two_surfaces", false, "716", "716"},
               {"TRM", tmTrim, "trim_limit", false, "717", "720"},
               {"JNM", tmJoin, "model_3df", false, "718", "720"},
               {"CHM", tmChange, "model_two_blocks", false, "719", "720"},
               {"CHM", tmChange, "model_two_blocks", true, "719", "720"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + (c.fails ? " failing" : ""));
    Request(c.fixture);
    sink.errors.clear();
    const bool fails = c.fails;
    SetTerrainOperation(c.mode, [fails](TExecutaCalculeModel& job) {
      job.ShowStep(1, 2);
      job.Ask(kConfLooseTriangles, QStringLiteral("1"));  // the dialog is read here
      if (fails) ReportTerrainError(146, QString(), QString(), QString());
    });
    QString title, action, madeStep, runningStep;
    bool madeShown = true, runningShown = false;
    int result = -1;
    frame::RunValues values;
    values.code = c.code;
    RunModel3DIn(values, paths, [&](TFormModel3D& form) {
      title = form.windowTitle();
      action = form.LabelActiune->text();
      madeShown = form.LabelInfo->isVisibleTo(&form);
      madeStep = form.LabelInfo->text();
      form.SetConfirmProvider([&](int, const QString&) {
        runningShown = form.LabelInfo->isVisible();
        runningStep = form.LabelInfo->text();
        return int(mrYes);
      });
      QObject::connect(&form, &QDialog::finished, [&](int r) { result = r; });
    });
    SetTerrainOperation(c.mode, {});
    EXPECT_EQ(title, QString::fromLatin1(c.title));
    EXPECT_EQ(action, QString::fromLatin1(c.action));
    EXPECT_FALSE(madeShown);
    EXPECT_EQ(madeStep, QStringLiteral("721"));
    EXPECT_TRUE(runningShown);
    EXPECT_EQ(runningStep, QStringLiteral("721 1 / 2"));
    EXPECT_EQ(result, c.fails ? QDialog::Rejected : QDialog::Accepted);
    EXPECT_EQ(sink.errors.size(), c.fails ? 1 : 0);
    EXPECT_EQ(values.pendingCadCall, "(SetModel3D)");
  }
  // Back to no language lines: the other tests read the built-in texts.
  const QString none = dir.filePath("Plovit-empty.lng");
  ASSERT_TRUE(SaveTextFileEnc(none, QString(), etUnicode, failed));
  frame::LangFile().LoadLangFromFile(none);
}

// The VOL command's drawing options reach the volume computation: solids
// in selection sets, the slice without the three-point option.
TEST_F(TerrainDialog, VolumeDrawingOptionsReachTheScript) {
  Request("volumes_two_surfaces");
  frame::RunValues values;
  values.code = "VOL";
  values.volFlag1 = true;   // draw in the CAD
  values.volFlag2 = true;   // solids
  values.volFlag3 = true;   // selection sets
  values.volFlag5 = false;  // no three-point slice
  EXPECT_EQ(RunModel3DIn(values, paths), 0);
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(' ').toStdString();
  QFile f(paths.entitiesLspFileName);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray lsp = f.readAll();
  EXPECT_TRUE(lsp.contains("(SETQ QSETP (ssadd) QSETN (ssadd))"));
  EXPECT_TRUE(lsp.contains("(defun MKPRM3DS"));
  EXPECT_FALSE(lsp.contains("\"_3\""));
  EXPECT_EQ(lsp.count("(SSADD (ENTLAST) QSETP)"), 2);
  EXPECT_EQ(lsp.count("(SSADD (ENTLAST) QSETN)"), 2);
}

// A run whose operation writes nothing (the user declined a question, or
// nothing was left to draw) still calls the CAD, which then must not find
// the script or the error file of an earlier run.
TEST_F(TerrainDialog, AnEarlierRunsScriptAndErrorFileAreNotHandedOn) {
  Request("trim_limit");
  for (const QString& f : {paths.entitiesLspFileName, paths.errFileName}) {
    QFile stale(f);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("(princ \"stale\")\r\n");
  }
  SetTerrainOperation(tmTrim, [](TExecutaCalculeModel&) {});
  frame::RunValues values;
  values.code = "TRM";
  EXPECT_EQ(RunModel3DIn(values, paths), 0);
  EXPECT_EQ(values.pendingCadCall, "(SetModel3D)");
  EXPECT_FALSE(QFile::exists(paths.entitiesLspFileName));
  EXPECT_FALSE(QFile::exists(paths.errFileName));
}

TEST_F(TerrainDialog, FailureShowsItsMessageAndStillAsksTheCadToRead) {
  // An empty exchange file: one message, the error file, "(SetModel3D)".
  QFile f(paths.exchFileName);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  frame::RunValues values;
  values.code = "TRM";
  int result = -1;
  EXPECT_EQ(RunModel3DIn(values, paths, [&](TFormModel3D& form) {
    QObject::connect(&form, &QDialog::finished, [&](int r) { result = r; });
  }), 0);
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(values.pendingCadCall, "(SetModel3D)");
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(paths.exchFileName)) << sink.errors[0].toStdString();
  EXPECT_TRUE(QFileInfo::exists(paths.errFileName));

  // Polyface faces outside their mesh: the job runs and warns once.
  sink.errors.clear();
  SetTerrainOperation(tmJoin, [](TExecutaCalculeModel&) {});
  Request("model_pfm_faces");
  values.code = "JNM";
  EXPECT_EQ(RunModel3DIn(values, paths), 0);
  EXPECT_TRUE(sink.errors.isEmpty());
  EXPECT_EQ(sink.warnings.size(), 1);
  EXPECT_EQ(values.pendingCadCall, "(SetModel3D)");
}

// The worker blocked in a question, in a long loop, or finishing; after the
// stop it writes "Entities.lsp" once more, so a removal made before it ended
// would leave the file behind.
TEST_F(TerrainDialog, ClosingWhileTheJobRunsStopsItCleanly) {
  std::atomic<int> kind{0};
  const QString lsp = paths.entitiesLspFileName;
  SetTerrainOperation(tmBuild, [&kind, lsp](TExecutaCalculeModel& job) {
    job.ShowStep(1, 2);
    job.Ask(kConfManyBreaklines, "2500");
    if (kind != 2)
      while (!job.Terminated()) job.OperStep();
    QFile late(lsp);
    if (late.open(QIODevice::WriteOnly)) late.write("(princ)\r\n");
  });
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    kind = round % 3;
    Request("build_points");
    frame::RunValues values;
    values.code = "M3D";
    int result = -1;
    RunModel3DIn(values, paths, [&](TFormModel3D& form) {
      form.SetConfirmProvider([&](int, const QString&) {
        if (kind == 0) {
          form.close();  // inside the question: the worker waits for this answer
        } else {
          QTimer::singleShot(0, &form, [&form] { form.reject(); });
        }
        return int(mrYes);
      });
      QObject::connect(&form, &QDialog::finished, [&](int r) { result = r; });
    });
    if (kind != 2 || result == QDialog::Rejected) {
      EXPECT_EQ(result, QDialog::Rejected);
      EXPECT_FALSE(QFileInfo::exists(lsp));
      EXPECT_EQ(QFileInfo(paths.exchFileName).size(), 0) << QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden).join(" ").toStdString();
    }
    if (kind != 2) { EXPECT_EQ(values.pendingCadCall, ""); }
    QFile::remove(lsp);
  }
  EXPECT_TRUE(sink.errors.isEmpty());
}

}  // namespace
}  // namespace plovit::terrain::gui

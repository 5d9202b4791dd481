// The JNP dialog as the run's main form: the job draws the exchange file's
// points into "Entities.lsp", the dialog closes itself, the exchange file is
// emptied and "(SetModel3D)" follows only when a figure was written; "T"
// keeps only lines from start codes.
#include <gtest/gtest.h>

#include "CalcSeparat.h"
#include "CommandTable.h"
#include "FormJoinPct.h"
#include "MsgSink.h"
#include "PlovitTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <new>

using namespace plovit;
using namespace plovit::survey::gui;

namespace {

class JoinPctDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    paths.caleProg = dir.path() + "/";
    paths.cfgFileName = dir.filePath("Plovit.cfg");
    paths.iniFileName = dir.filePath("Plovit.ini");
    paths.exchFileName = dir.filePath("Plovit.$$$");
    paths.entitiesLspFileName = dir.filePath("Entities.lsp");
  }
  void Exchange(const QByteArray& bytes) {
    QFile f(paths.exchFileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray Read(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QTemporaryDir dir;
  frame::ProgramPaths paths;
};

TEST_F(JoinPctDialog, RunsTheJobAndClosesWithSetModel3D) {
  const QByteArray pts = "1;0;0;0;ROAD\r\n2;10;0;0;ROAD\r\n3;20;5;0;ROAD\r\n";
  struct Case {
    bool onlyStart;
    const char* call;
  } cases[] = {{false, "(SetModel3D)"}, {true, ""}};
  for (const Case& c : cases) {
    Exchange(pts);
    frame::RunValues v;
    v.code = "JNP";
    v.joinPctFlag = c.onlyStart;
    v.pendingCadCall = "(stale)";
    EXPECT_EQ(RunJoinPctIn(v, paths), 0);
    EXPECT_EQ(v.pendingCadCall.toStdString(), c.call) << c.onlyStart;
    EXPECT_TRUE(QFile::exists(paths.exchFileName));
    EXPECT_TRUE(Read(paths.exchFileName).isEmpty()) << c.onlyStart;
    EXPECT_EQ(Read(paths.entitiesLspFileName).contains("LWPOLYLINE"), !c.onlyStart);
  }
}

TEST_F(JoinPctDialog, MissingExchangeFileGivesNoClosingCall) {
  frame::RunValues v;
  v.code = "JNP";
  EXPECT_EQ(RunJoinPctIn(v, paths), 0);
  EXPECT_TRUE(v.pendingCadCall.isEmpty());
  EXPECT_FALSE(QFile::exists(paths.exchFileName));
}

// The drawing script cannot be written (a folder holds its name): the CAD is
// not told to draw it, and the user is told once why.
TEST_F(JoinPctDialog, ScriptNotWrittenIsSaidAndGivesNoClosingCall) {
  struct Errors : TMsgSink {
    QStringList texts;
    void ShowErrMsg(const QString& t, bool, bool, bool) override { texts << t; }
    void Sleep(int) override {}
  } errors;
  SetMsgSink(&errors);
  ASSERT_TRUE(QDir(dir.path()).mkdir("Entities.lsp"));
  Exchange("1;0;0;0;ROAD\r\n2;10;0;0;ROAD\r\n3;20;5;0;ROAD\r\n");
  frame::RunValues v;
  v.code = "JNP";
  EXPECT_EQ(RunJoinPctIn(v, paths), 1);
  SetMsgSink(nullptr);
  EXPECT_TRUE(v.pendingCadCall.isEmpty()) << v.pendingCadCall.toStdString();
  ASSERT_EQ(errors.texts.size(), 1) << errors.texts.join(" | ").toStdString();
  EXPECT_TRUE(errors.texts[0].contains("Entities.lsp")) << errors.texts[0].toStdString();
  EXPECT_TRUE(Read(paths.exchFileName).isEmpty());
}

// A job that runs out of memory draws nothing: said once, in words, no
// closing call, and the run ends non-zero.
TEST_F(JoinPctDialog, AJobThatRunsOutOfMemoryFailsTheRun) {
  struct Errors : TMsgSink {
    QStringList texts;
    void ShowErrMsg(const QString& t, bool, bool, bool) override { texts << t; }
    void Sleep(int) override {}
  } errors;
  SetMsgSink(&errors);
  terrain::TCalculSeparat::SetBeforeWorkHook([] { throw std::bad_alloc(); });
  Exchange("1;0;0;0;ROAD\r\n2;10;0;0;ROAD\r\n3;20;5;0;ROAD\r\n");
  frame::RunValues v;
  v.code = "JNP";
  EXPECT_EQ(RunJoinPctIn(v, paths), 1);
  terrain::TCalculSeparat::SetBeforeWorkHook({});
  SetMsgSink(nullptr);
  EXPECT_TRUE(v.pendingCadCall.isEmpty()) << v.pendingCadCall.toStdString();
  ASSERT_EQ(errors.texts.size(), 1) << errors.texts.join(" | ").toStdString();
  EXPECT_FALSE(errors.texts[0].contains("bad_alloc")) << errors.texts[0].toStdString();
}

}  // namespace

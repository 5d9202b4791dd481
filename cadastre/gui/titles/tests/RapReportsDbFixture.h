// The suites of the report windows share one extract: the reports fixture
// written by mkmdb and connected once per test program.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

#include "DdaptDB.h"
#include "WindowProbe.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui::testkit {

class RapReportsDbTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir();
    const QString runDir = dir_->path() + QStringLiteral("/run");
    QDir().mkpath(runDir);
    QFile::setPermissions(runDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PLOVIT_RUNTIME_DIR", runDir.toUtf8());
    if (qEnvironmentVariableIsEmpty("PLOVIT_MDBREAD"))
      qputenv("PLOVIT_MDBREAD", (plovit::test::BinDir() + QStringLiteral("/plovit-mdbread")).toUtf8());
    const QString mdb = dir_->path() + QStringLiteral("/reports.mdb");
    const auto r = plovit::test::Run(QStringLiteral("python3"),
                             {plovit::test::SourceDir() + QStringLiteral("/tools/mkmdb/mkmdb.py"),
                              plovit::test::SourceDir() + QStringLiteral("/cadastre/titles/tests/data/reports.json"), mdb});
    if (r.finished && r.exitCode == 0) {
      db_ = new TddaptDB(mdb);
      db_->Connect();
    }
  }
  static void TearDownTestSuite() {
    delete db_;
    delete dir_;
  }
  void SetUp() override {
    PLOVIT_REQUIRE_TOOL("python3");
    ASSERT_TRUE(db_ && db_->Connected());
  }
  // Runs the events until done holds (10 s at most); false, what was waited
  // for on stderr, when it did not come.
  static bool Until(const char* what, const std::function<bool()>& done) {
    return plovit::test::probe::EventsUntil(what, done);
  }
  // A report window's report run `runs` times and the last run over (the
  // first starts once the window is shown, the next on an option's change).
  template <class TForm>
  static bool ReportOver(const TForm& form, int runs = 1) {
    return Until("the report's run to be over", [&] { return form.RunCount() >= runs && !form.Running(); });
  }
  // The events queued so far handled: for a step after which nothing more
  // is to happen (no run again, no layout left), there being no event of
  // its own to wait for.
  static bool QueuedHandled() { return plovit::test::probe::HandleQueued(); }
  // Shown by the window system (exposed) and what showing it queued handled.
  static bool Shown(const QWidget& w) {
    return Until("the window to be shown", [&w] { return w.windowHandle() && w.windowHandle()->isExposed(); }) &&
           QueuedHandled();
  }
  inline static QTemporaryDir* dir_ = nullptr;
  inline static TddaptDB* db_ = nullptr;
};

}  // namespace plovit::cadastre::gui::testkit

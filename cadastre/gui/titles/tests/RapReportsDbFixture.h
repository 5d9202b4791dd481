// The suites of the report windows share one extract: the reports fixture
// written by mkmdb and connected once per test program.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "DdaptDB.h"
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
  static void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  inline static QTemporaryDir* dir_ = nullptr;
  inline static TddaptDB* db_ = nullptr;
};

}  // namespace plovit::cadastre::gui::testkit

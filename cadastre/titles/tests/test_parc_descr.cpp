// The results as the search window shows them, without the window, over the
// reports extract written by mkmdb: the description of the current parcel
// with sorted and unsorted owners, rebuilt only when its keys change, and the
// search among the results for the parcel of a taken-over row.
#include <gtest/gtest.h>

#include "DdaptDB.h"
#include "DdaptFoundRows.h"
#include "FilterDBT.h"
#include "ParcDescr.h"
#include "PlovitTest.h"
#include "SavedParc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace plovit::cadastre;
namespace test = plovit::test;

namespace {

class ParcDescr : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir();
    const QString runDir = dir_->path() + QStringLiteral("/run");
    QDir().mkpath(runDir);
    QFile::setPermissions(runDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PLOVIT_RUNTIME_DIR", runDir.toUtf8());
    if (qEnvironmentVariableIsEmpty("PLOVIT_MDBREAD"))
      qputenv("PLOVIT_MDBREAD", (test::BinDir() + QStringLiteral("/plovit-mdbread")).toUtf8());
    const QString mdb = dir_->path() + QStringLiteral("/reports.mdb");
    const auto r = test::Run(QStringLiteral("python3"),
                             {test::SourceDir() + QStringLiteral("/tools/mkmdb/mkmdb.py"),
                              test::SourceDir() + QStringLiteral("/cadastre/titles/tests/data/reports.json"), mdb});
    if (r.finished && r.exitCode == 0) {
      db_ = new TddaptDB(mdb);
      if (db_->Connect()) ExecuteSearch(db_, TFilterDBT(), false, QString(), &rows_);
    }
  }
  static void TearDownTestSuite() {
    delete db_;
    delete dir_;
  }
  void SetUp() override {
    PLOVIT_REQUIRE_TOOL("python3");
    ASSERT_TRUE(db_ && db_->Connected());
    ASSERT_GT(rows_.rowCount(), 0);
  }
  // The result of a title number and a tarla.
  static int RowOf(const QString& titlu, const QString& tarla) {
    for (int r = 0; r < rows_.rowCount(); ++r)
      if (rows_.Value(r, 3).toString() == titlu && rows_.Value(r, 1).toString().trimmed() == tarla) return r;
    return -1;
  }
  inline static QTemporaryDir* dir_ = nullptr;
  inline static TddaptDB* db_ = nullptr;
  inline static TDdaptFoundRows rows_{nullptr};
};

QStringList Lines(const TParcDescr& d) {
  QStringList out;
  for (const TDescrLine& l : d.Lines) out << l.Caption + QLatin1Char('=') + l.Value;
  return out;
}

TEST_F(ParcDescr, DescriptionWithSortedAndUnsortedOwners) {
  const int row = RowOf(QStringLiteral("12"), QStringLiteral("3"));
  ASSERT_GE(row, 0);
  TParcDescrState state;
  ASSERT_TRUE(state.Show(rows_, row, db_, QStringLiteral(" "), false));
  const QStringList lines = Lines(state.Descr());
  ASSERT_EQ(lines.size(), 14 + 1 + 2) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("Nr.cadastral=9"));
  EXPECT_EQ(lines[3], QStringLiteral("Număr titlu=12"));
  EXPECT_EQ(lines[4], QStringLiteral("Suprafaţa parcelei=1000.4"));
  EXPECT_EQ(lines[7], QStringLiteral("Destinaţia terenului=Extravilan"));
  EXPECT_EQ(lines[9], QStringLiteral("Tip titlu=Legea 18/1991"));
  EXPECT_EQ(lines[13], QStringLiteral("Titular defunct="));  // the remarks are not listed
  for (const QString& l : lines) EXPECT_FALSE(l.startsWith(QStringLiteral("Observaţii"))) << l.toStdString();
  EXPECT_EQ(lines[14], QStringLiteral("Titulari="));
  EXPECT_EQ(state.Descr().Lines[15].Level, 1);
  EXPECT_TRUE(lines[15].startsWith(QStringLiteral("   - =")));
  const QString unsorted = state.Descr().Owners;
  // The same keys: nothing rebuilt; after the reset the owners sorted.
  EXPECT_FALSE(state.Show(rows_, row, db_, QStringLiteral(" "), true));
  EXPECT_EQ(state.Builds(), 1);
  state.Reset();
  ASSERT_TRUE(state.Show(rows_, row, db_, QStringLiteral(" "), true));
  const QString sorted = state.Descr().Owners;
  EXPECT_EQ(sorted.split(QStringLiteral(", ")).size(), 2);
  QStringList names = unsorted.split(QStringLiteral(", "));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(sorted, names.join(QStringLiteral(", ")));
  EXPECT_TRUE(sorted.startsWith(QStringLiteral("Ionescu"))) << sorted.toStdString();
  // Another parcel rebuilds.
  const int other = RowOf(QStringLiteral("15"), QStringLiteral("3"));
  ASSERT_GE(other, 0);
  EXPECT_TRUE(state.Show(rows_, other, db_, QStringLiteral(" "), true));
  EXPECT_EQ(state.Builds(), 3);
  // No current result: an empty description.
  EXPECT_TRUE(state.Show(rows_, -1, db_, QStringLiteral(" "), true));
  EXPECT_TRUE(state.Descr().Lines.empty());
}

TEST_F(ParcDescr, TakenOverRowFoundAmongTheResults) {
  const int row = RowOf(QStringLiteral("12"), QStringLiteral("3"));
  ASSERT_GE(row, 0);
  // The row as it was taken over: its area a whole number (1000.4 -> 1000).
  const TSavedParcRow saved = MakeSavedRow(SavedParcSourceOfRow(rows_, row), QString(), QStringLiteral("1"));
  EXPECT_EQ(saved[spcSup - 1], QStringLiteral("1000"));
  EXPECT_EQ(LocateSavedParcel(rows_, saved[spcTarla - 1], saved[spcParcela - 1], saved[spcNrTitlu - 1],
                              saved[spcSup - 1]),
            row);
  EXPECT_EQ(LocateSavedParcel(rows_, QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("12"),
                              QStringLiteral("1000.4")),
            row);
  EXPECT_EQ(LocateSavedParcel(rows_, QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("99"),
                              QStringLiteral("1000")),
            -1);
  EXPECT_EQ(LocateSavedParcel(rows_, QString(), QString(), QString(), QString()), -2);
}

}  // namespace

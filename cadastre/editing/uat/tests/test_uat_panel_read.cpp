// What the UAT editor's steps read of the table, the panel and the CAD's
// answers: a row naming a sector file, the sector folder, the land-title
// search's second folder, and "DONE" and "DELETED" taken only from the
// window that was asked, the exchange file emptied after them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FileUAT.h"
#include "GenUATRules.h"
#include "UATPanelRead.h"
#include "WorkPathsVUD.h"
#include "WorkRowStore.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

void WriteFile(const QString& path, const QByteArray& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

TEST(UATPanelRead, ARowNamingAFileAndTheSectorFolder) {
  TMemRowStore t(kUATSectorColCount, 3);
  EXPECT_TRUE(UATNoRowHasFile(t));
  t.SetCell(kUATColFile, 2, QStringLiteral("  "));
  EXPECT_TRUE(UATNoRowHasFile(t)) << "blanks name no file";
  t.SetCell(kUATColFile, 2, QStringLiteral("S2.scxml"));
  EXPECT_FALSE(UATNoRowHasFile(t));

  const QString saved = GDirSectorFiles;
  GDirSectorFiles.clear();
  EXPECT_EQ(UATSectorDir(), QString());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  GDirSectorFiles = dir.path() + u'/';
  EXPECT_EQ(UATSectorDir(), dir.path() + u'/');
  GDirSectorFiles = saved;
}

TEST(UATPanelRead, TheSearchsSecondFolderIsTheUatFilesElseTheDrawings) {
  QTemporaryDir a, b;
  ASSERT_TRUE(a.isValid() && b.isValid());
  const QString uat = a.filePath(QStringLiteral("u.uatxml")), dwg = b.filePath(QStringLiteral("plan.dwg"));
  WriteFile(dwg, "x");
  EXPECT_EQ(UATFindDBSecondFolder(uat, dwg), b.path()) << "the UAT file is not there yet";
  WriteFile(uat, "x");
  EXPECT_EQ(UATFindDBSecondFolder(uat, QStringLiteral(" ") + dwg), a.path());
  EXPECT_EQ(UATFindDBSecondFolder(QString(), QStringLiteral(" ") + dwg + QStringLiteral(" ")), b.path());
  EXPECT_EQ(UATFindDBSecondFolder(QString(), b.filePath(QStringLiteral("none.dwg"))), QString());
}

class UATCadAnswer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    exch = dir.filePath(QStringLiteral("exch.txt"));
    for (int r = 1; r < t.RowCount(); ++r) t.SetCell(kUATColSectNr, r, QString::number(r));
  }
  qint64 ExchSize() const { return QFileInfo(exch).size(); }
  QTemporaryDir dir;
  QString exch;
  TMemRowStore t{kUATSectorColCount, 4};
  TUATCadRequests requests;
};

TEST_F(UATCadAnswer, DoneIsTakenOnlyFromTheWindowAsked) {
  WriteFile(exch, "DWG_FILE\r\n/w/plan.dwg\r\nPARC_IMOB\r\n2B\r\n2\r\nENDC\r\n");
  EXPECT_FALSE(TakeDoneAnswerUAT(requests, 9, exch, t)) << "nothing asked";
  requests.Expect(ukDone, 5);
  EXPECT_FALSE(TakeDoneAnswerUAT(requests, 9, exch, t)) << "another window";
  EXPECT_GT(ExchSize(), 0) << "left for the window asked";
  const std::optional<TUATDoneResult> r = TakeDoneAnswerUAT(requests, 5, exch, t);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->HasDwg);
  EXPECT_EQ(r->DwgFile, QStringLiteral("/w/plan.dwg"));
  EXPECT_TRUE(r->Changed);
  EXPECT_EQ(t.Cell(kUATColHandle, 2), QStringLiteral("2B"));
  EXPECT_EQ(ExchSize(), 0);
  EXPECT_FALSE(TakeDoneAnswerUAT(requests, 5, exch, t)) << "asked once, taken once";
}

TEST_F(UATCadAnswer, DeletedClearsOnlyTheRowsTheRequestNamed) {
  t.SetCell(kUATColHandle, 1, QStringLiteral("1A"));
  t.SetCell(kUATColHandle, 3, QStringLiteral("3C"));
  WriteFile(exch, "DEL_ENTS\r\n1A\r\n3C\r\n");
  EXPECT_FALSE(TakeDeletedAnswerUAT(requests, 5, exch, t)) << "nothing asked";
  requests.Expect(ukDeleted, 5, {2, 3});
  const std::optional<int> n = TakeDeletedAnswerUAT(requests, 5, exch, t);
  ASSERT_TRUE(n);
  EXPECT_EQ(*n, 1);
  EXPECT_EQ(t.Cell(kUATColHandle, 1), QStringLiteral("1A")) << "outside the rows asked";
  EXPECT_EQ(t.Cell(kUATColHandle, 3), QString());
  EXPECT_EQ(ExchSize(), 0);
}

}  // namespace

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
#include "Parcela.h"
#include "UATDeliveryRows.h"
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

namespace {

// A polyline answer as the CAD side writes it (UTF-16 with its mark).
void WritePoly(const QString& path, const QString& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\xFF\xFE");
  f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

TEST_F(UATCadAnswer, APickedPolylineBecomesTheAskingRowsOutlineInOneStep) {
  WritePoly(exch, QStringLiteral("ENT_POLY\r\n2F\r\n1 500000 400000\r\n2 500100 400000\r\n3 500100 400100\r\n"
                                 "4 500000 400100\r\nEND\r\n"));
  EXPECT_FALSE(TakePolySavedUAT(requests, 5, exch, t).Asked) << "nothing asked";
  requests.Expect(ukPolySaved, 5, {2});
  const int steps = t.UndoStack() ? t.UndoStack()->Index() : 0;
  const TUATPolyTaken p = TakePolySavedUAT(requests, 5, exch, t);
  EXPECT_TRUE(p.Asked);
  EXPECT_EQ(p.AskedRow, 2);
  EXPECT_EQ(p.Row, 2) << p.Why.toStdString();
  EXPECT_EQ(t.Cell(kUATColHandle, 2), QStringLiteral("2F"));
  ASSERT_NE(t.Outline(2), nullptr);
  EXPECT_EQ(t.Outline(2)->CountPoint(), 4);
  EXPECT_EQ(t.Cell(kUATColArea, 2).toDouble(), 10000);
  if (t.UndoStack()) { EXPECT_EQ(t.UndoStack()->Index(), steps + 1); }

  requests.Expect(ukPolySaved, 5, {9});  // the row is gone
  const TUATPolyTaken gone = TakePolySavedUAT(requests, 5, exch, t);
  EXPECT_TRUE(gone.Asked);
  EXPECT_EQ(gone.Row, -1);
  EXPECT_FALSE(gone.Why.isEmpty());
}

TEST_F(UATCadAnswer, TheDeliveryTakesTheRowsWithFilesOfTheRange) {
  struct {
    int selTop, selBottom;
    bool rectif, only;
    int top, bottom;
  } const ranges[] = {
      {1, 1, false, false, 1, 3}, {1, 3, false, false, 1, 3}, {2, 3, false, true, 2, 3},
      {0, 2, false, true, 1, 2},  {2, 3, true, false, 1, 3},
  };
  for (const auto& r : ranges) {
    int top = -1, bottom = -1;
    EXPECT_EQ(UATDeliveryRange(1, 4, r.selTop, r.selBottom, r.rectif, top, bottom), r.only) << r.selTop << r.selBottom;
    EXPECT_EQ(top, r.top);
    EXPECT_EQ(bottom, r.bottom);
  }
  t.SetCell(kUATColFile, 1, QStringLiteral("S1.scxml"));
  t.SetCell(kUATColFile, 3, QStringLiteral("S3.scxml"));
  t.SetCell(kUATColImobCount, 3, QStringLiteral("12"));
  TDeliveryUATWork w;
  UATDeliverySectors(w, t, 1, 3, [](int row) { return QStringLiteral("/s/S%1.scxml").arg(row); }, nullptr);
  ASSERT_EQ(w.Sectors.size(), 2u);
  EXPECT_EQ(w.Sectors[0].Row, 1);
  EXPECT_EQ(w.Sectors[1].File, QStringLiteral("/s/S3.scxml"));
  EXPECT_EQ(w.Sectors[1].ImobCount, 12);
  const std::map<int, std::vector<int>> rectif = {{3, {4, 7}}};
  TDeliveryUATWork r;
  UATDeliverySectors(r, t, 1, 3, [](int) { return QString(); }, &rectif);
  ASSERT_EQ(r.Sectors.size(), 1u);
  EXPECT_EQ(r.Sectors[0].Row, 3);
  EXPECT_EQ(r.Sectors[0].RectifRows, (std::vector<int>{4, 7}));

  TMemRowStore lim(kUATLimitColCount, 4);
  for (int row = 1; row <= 3; ++row) lim.SetCell(kUATLimitColKind, row, QString::number(row));
  lim.SetCell(kUATLimitColVec, 2, QStringLiteral("T5"));
  TDeliveryUATWork l;
  UATDeliveryLimits(l, lim);
  ASSERT_EQ(l.Limits.size(), 2u) << "kinds 1 and 2 only";
  EXPECT_EQ(l.Limits[1].Tarla, QStringLiteral("T5"));
}

TEST(UATPanelRead, TheUnitOfTheFirstFileThatReads) {
  QString first = QStringLiteral("keep");
  EXPECT_FALSE(UATSirutaOfFirstFile({QStringLiteral("/none/a.scxml")}, first));
  EXPECT_EQ(first, QStringLiteral("keep"));
}

}  // namespace

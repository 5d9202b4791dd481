// Work numbers taken from the works register for rows of the table: the
// numbers written into the rows are those the register appended (read back
// by python3's csv), in one undo step; a register that gives nothing leaves
// the table as it was.
#include <QFile>
#include <QProcess>

#include "CMTestKit.h"
#include "FctStr.h"
#include "GenCMRegister.h"
#include "RegLucr.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::gui {
namespace {

const QString kTable = QStringLiteral("Registru_lucrari");

QStringList PyFirstColumn(const QString& csvFile) {
  QProcess p;
  p.start(QStringLiteral("python3"),
          {QStringLiteral("-c"),
           QStringLiteral("import csv,sys\n"
                          "rows=list(csv.reader(open(sys.argv[1],encoding='utf-16',newline=''),delimiter=';'))[1:]\n"
                          "print('\\n'.join(r[0] for r in rows))"),
           csvFile});
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return {QStringLiteral("python3 failed")};
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u'\n');
}

TEST(CMWorkNumbers, PrefixSuffixAndZeroPaddingKeptNumericPartCounts) {
  EXPECT_EQ(CMNextWorkNumbers(QStringLiteral("2024/098"), 3),
            (QStringList{QStringLiteral("2024/098"), QStringLiteral("2024/099"), QStringLiteral("2024/100")}));
  EXPECT_EQ(CMNextWorkNumbers(QStringLiteral("0999"), 2), (QStringList{QStringLiteral("0999"), QStringLiteral("1000")}));
  EXPECT_EQ(CMNextWorkNumbers(QStringLiteral("Nr 9 bis"), 2),
            (QStringList{QStringLiteral("Nr 9 bis"), QStringLiteral("Nr 10 bis")}));
  EXPECT_EQ(CMNextWorkNumbers(QStringLiteral("L7-b"), 2), (QStringList{QStringLiteral("L7-b"), QStringLiteral("L8-b")}));
  EXPECT_EQ(CMNextWorkNumbers(QStringLiteral("ABC"), 2), (QStringList{QStringLiteral("ABC"), QStringLiteral("ABC")}));
}

class CMRegisterTest : public cmtest::CMFixture {};

TEST_F(CMRegisterTest, RowsGetTheNumbersTheRegisterAppended) {
  const QString reg = Path(QStringLiteral("registru.csv"));
  const TRegLucrCols cols = TOptRegLucr().RegLucrCols;
  ASSERT_TRUE(CreateRegLucr(reg, QStringLiteral("2024/098"), cols, kTable, u';'));
  ASSERT_TRUE(AllocNrLucrInRegLucr(reg, cols, kTable, u';', 1).Allocated);  // the start row is taken

  TMemRowStore fresh(kCadMultiColCount, 5);
  fresh.SetCell(2, 1, QStringLiteral("vechi"));
  rows.TakeRows(fresh);
  const QByteArray before = wftest::RowsState(rows);
  ASSERT_TRUE(AllocRegNumbersCM(rows, 2, 4, reg, cols, kTable, u';'));
  EXPECT_EQ(rows.Cell(2, 1), QStringLiteral("vechi"));
  const QStringList inRegister = PyFirstColumn(reg);
  ASSERT_EQ(inRegister.size(), 4);
  for (int r = 2; r <= 4; ++r) EXPECT_EQ(rows.Cell(2, r), inRegister[r - 1]) << r;
  EXPECT_EQ(rows.Cell(2, 2), QStringLiteral("2024/099"));  // the zero padding kept, as the register counts

  TWorkUndoStack* u = rows.UndoStack();
  ASSERT_EQ(u->Index(), 1);
  u->Undo();
  EXPECT_EQ(wftest::RowsState(rows), before);
}

TEST_F(CMRegisterTest, NothingAllocatedLeavesTheTable) {
  TMemRowStore fresh(kCadMultiColCount, 3);
  rows.TakeRows(fresh);
  const QByteArray before = wftest::RowsState(rows);
  EXPECT_FALSE(AllocRegNumbersCM(rows, 1, 2, Path(QStringLiteral("lipsa.csv")), TOptRegLucr().RegLucrCols,
                                 kTable, u';'));
  EXPECT_EQ(wftest::RowsState(rows), before);
  EXPECT_EQ(rows.UndoStack()->Index(), 0);
  EXPECT_FALSE(sink.errors.isEmpty());
}

}  // namespace
}  // namespace plovit::cadastre::gui

// The commands on the rows that messages name: warnings accepted into
// column 16 as one undo step, the marks, clearing and moving rows to the top,
// each change found by the row's identity after the table was sorted.
#include <gtest/gtest.h>

#include "CheckCMRowCmds.h"
#include "CheckTestKit.h"
#include "Parcela.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::cm {
namespace {

using checktest::U;

// Ten works numbered 1..10 with outline identifiers H1..H10.
std::unique_ptr<TMemRowStore> TenRows() {
  auto t = std::make_unique<TMemRowStore>(colCountCM, 11);
  for (int r = 1; r <= 10; ++r) {
    t->SetCell(colNrLucr, r, QString::number(r));
    t->SetCell(colIdEnt, r, QStringLiteral("H%1").arg(r));
    auto p = std::make_unique<TParcela>();
    TParcPoint pt;
    pt.SetNoPt(QStringLiteral("p%1").arg(r));
    p->AddPoint(pt);
    t->SetOutline(r, std::move(p));
  }
  t->SetModified(false);
  return t;
}

TMsgItem Warning(const TWorkRowStore& t, int number, int row) {
  TMsgItem m(pntDateDuble, mtWarning, number, colNrTitlu, row, 1, row, 0, 0);
  m.RowIdNrLucr = t.Cell(colNrLucr, row);
  m.RowIdEnt = t.Cell(colIdEnt, row);
  return m;
}

QStringList Column(const TWorkRowStore& t, int col) {
  QStringList out;
  for (int r = 1; r < t.RowCount(); ++r) out << t.Cell(col, r);
  return out;
}

TEST(CheckCMRowCmds, AcceptedNumbersByTable) {
  struct {
    const char* cell;
    int number;
    const char* expected;
  } cases[] = {
      {"", 518, "518"}, {"518", 518, "518"}, {"503", 518, "503,518"},
      {"510-512", 530, "510,511,512,530"}, {"503,503,520", 503, "503,520"},
  };
  for (const auto& c : cases) EXPECT_EQ(AddAcceptedNumber(U(c.cell), c.number), U(c.expected)) << c.cell;
}

TEST(CheckCMRowCmds, AcceptingIsOneUndoStepAndLeavesAnUnchangedCellUnmodified) {
  auto t = TenRows();
  t->SetCell(colMsgAccept, 2, QStringLiteral("518"));
  t->SetModified(false);
  TMsgItem same = Warning(*t, 518, 2);
  EXPECT_EQ(AcceptWarnings(*t, {&same}), 1);
  EXPECT_FALSE(t->Modified());

  TMsgItem a = Warning(*t, 518, 3), b = Warning(*t, 516, 3), c = Warning(*t, 530, 7);
  TMsgItem error(pntDateDuble, mtError, 1660, colNrLucr, 4, 1, 4, 0, 0);
  TMsgItem outOfRange = Warning(*t, 600, 5);
  const QStringList before = Column(*t, colMsgAccept);
  EXPECT_EQ(AcceptWarnings(*t, {&a, &b, &c, &error, &outOfRange}), 3);
  EXPECT_EQ(t->Cell(colMsgAccept, 3), QStringLiteral("518,516"));
  EXPECT_EQ(t->Cell(colMsgAccept, 7), QStringLiteral("530"));
  EXPECT_TRUE(t->Cell(colMsgAccept, 4).isEmpty());
  EXPECT_TRUE(t->Modified());
  t->UndoStack()->Undo();
  EXPECT_EQ(Column(*t, colMsgAccept), before);
}

TEST(CheckCMRowCmds, AMessageFindsItsRowAfterASortOrSaysItIsGone) {
  auto t = TenRows();
  TMsgItem m = Warning(*t, 518, 3);
  t->MoveRow(3, 9);  // the table was sorted since the check
  EXPECT_EQ(MsgRow(*t, m), 9);
  EXPECT_EQ(AcceptWarnings(*t, {&m}), 1);
  EXPECT_EQ(t->Cell(colMsgAccept, 9), QStringLiteral("518"));
  EXPECT_TRUE(t->Cell(colMsgAccept, 3).isEmpty());
  t->TakeRow(9);
  EXPECT_EQ(MsgRow(*t, m), -1);
  EXPECT_EQ(MarkMsgRows(*t, {&m}), 0);
}

TEST(CheckCMRowCmds, MovingRowsFiveAndNineToTheTop) {
  auto t = TenRows();
  TMsgItem a = Warning(*t, 518, 9), b = Warning(*t, 518, 5);
  EXPECT_EQ(MarkMsgRows(*t, {&a, &b}), 2);
  EXPECT_EQ(MoveMarkedRowsToTop(*t), 2);
  EXPECT_EQ(Column(*t, colNrLucr), QString("5,9,1,2,3,4,6,7,8,10").split(','));
  // The outlines travel with their rows; no mark is left.
  EXPECT_EQ(t->Outline(1)->GetPoint(0).FNoPt, QStringLiteral("p5"));
  for (int r = 1; r <= 10; ++r) EXPECT_EQ(t->CellTag(0, r), 0);
  t->UndoStack()->Undo();
  EXPECT_EQ(Column(*t, colNrLucr), QString("1,2,3,4,5,6,7,8,9,10").split(','));
  // Every row named: nothing moves.
  std::vector<TMsgItem> all;
  for (int r = 1; r <= 10; ++r) all.push_back(Warning(*t, 518, r));
  std::vector<const TMsgItem*> ptrs;
  for (auto& m : all) ptrs.push_back(&m);
  EXPECT_EQ(MarkMsgRows(*t, ptrs), CountDataRows(*t));
  EXPECT_EQ(MoveMarkedRowsToTop(*t), 0);
  EXPECT_EQ(Column(*t, colNrLucr), QString("1,2,3,4,5,6,7,8,9,10").split(','));
}

TEST(CheckCMRowCmds, DeletingClearsTheRowsKeepsLockedColumnsAndIsUndone) {
  auto t = TenRows();
  t->SetCell(colNrTitlu, 4, QStringLiteral("T4"));
  t->SetColEditable(colNrTitlu, false);
  TMsgItem a = Warning(*t, 518, 4), b = Warning(*t, 518, 6);
  ASSERT_EQ(MarkMsgRows(*t, {&a, &b}), 2);
  QStringList words;
  int last = 0;
  EXPECT_EQ(DeleteMarkedRows(*t, &words, &last), 2);
  EXPECT_EQ(last, 6);
  EXPECT_EQ(words, (QStringList{QStringLiteral("H4"), QStringLiteral("H6")}));
  EXPECT_EQ(t->RowCount(), 11);  // cleared, not removed
  EXPECT_TRUE(t->Cell(colNrLucr, 4).isEmpty());
  EXPECT_EQ(t->Outline(4), nullptr);
  EXPECT_EQ(t->Cell(colNrTitlu, 4), QStringLiteral("T4"));
  EXPECT_EQ(t->Cell(colNrLucr, 5), QStringLiteral("5"));
  t->UndoStack()->Undo();
  EXPECT_EQ(t->Cell(colNrLucr, 4), QStringLiteral("4"));
  ASSERT_NE(t->Outline(6), nullptr);
  EXPECT_EQ(t->Outline(6)->GetPoint(0).FNoPt, QStringLiteral("p6"));
}

}  // namespace
}  // namespace plovit::cadastre::cm

// Replace and fill in the UAT sector table: only the columns the user may type
// change, the case rule holds, column 12 keeps its stored form, the area is
// clipped to the data rows and columns, and one undo takes the whole replace
// back.
#include <gtest/gtest.h>

#include "FileUAT.h"
#include "GenUATRules.h"
#include "UATReplaceCells.h"
#include "WorkRowStore.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

// Rows 1..3 with the same text in every column, "500,501" in column 12.
void Fill(TMemRowStore& s) {
  for (int r = 1; r <= 3; ++r) {
    for (int c = 0; c < kUATSectorColCount; ++c) s.SetCell(c, r, QStringLiteral("ab Ab"));
    s.SetCell(kUATColMsgAccept, r, QStringLiteral("500,501"));
  }
}

TEST(UATReplaceCells, OnlyTheColumnsTheUserTypesChange) {
  TMemRowStore s(kUATSectorColCount, 4);
  Fill(s);
  const TUATReplaceArea all{0, 0, kUATSectorColCount + 3, 10};
  int editable = 0;
  for (int c = 1; c < kUATSectorColCount; ++c)
    if (!UATColumn(c).Locked && c != kUATColMsgAccept) ++editable;
  ASSERT_GT(editable, 0);
  EXPECT_EQ(UATReplaceCells(s, all, QStringLiteral("ab"), QStringLiteral("x"), true), editable * 3);
  for (int r = 1; r <= 3; ++r)
    for (int c = 0; c < kUATSectorColCount; ++c) {
      if (c == kUATColMsgAccept) continue;
      const bool changes = c >= 1 && !UATColumn(c).Locked;
      EXPECT_EQ(s.Cell(c, r), changes ? QStringLiteral("x Ab") : QStringLiteral("ab Ab")) << c << "," << r;
    }
  EXPECT_EQ(s.Cell(1, 0), QString()) << "the header row stays";
}

TEST(UATReplaceCells, CaseAreaAndTheAcceptedMessagesColumn) {
  struct Case {
    const char* what;
    TUATReplaceArea area;
    const char *find, *repl;
    bool caseSensitive;
    int changed;
    const char* cell12;  // column 12 of row 2 after it
  } cases[] = {
      {"case-blind finds both", {kUATColObs, 2, kUATColObs, 2}, "AB", "z", false, 1, "500,501"},
      {"case-sensitive misses", {kUATColObs, 2, kUATColObs, 2}, "AB", "z", true, 0, "500,501"},
      {"nothing found", {kUATColObs, 1, kUATColObs, 3}, "q", "z", false, 0, "500,501"},
      {"an empty find changes nothing", {0, 0, 12, 3}, "", "z", false, 0, "500,501"},
      // Column 12 keeps its numbers 500..562 once each: 501 -> 500 leaves "500".
      {"column 12 filtered", {kUATColMsgAccept, 2, kUATColMsgAccept, 2}, "501", "500", true, 1, "500"},
      {"column 12 left as stored", {kUATColMsgAccept, 2, kUATColMsgAccept, 2}, "501", "999", true, 1, "500"},
      {"a replace giving the same text is no change", {kUATColMsgAccept, 2, kUATColMsgAccept, 2}, "500", "500", true, 0,
       "500,501"},
  };
  for (const Case& c : cases) {
    TMemRowStore s(kUATSectorColCount, 4);
    Fill(s);
    EXPECT_EQ(UATReplaceCells(s, c.area, QString::fromLatin1(c.find), QString::fromLatin1(c.repl), c.caseSensitive),
              c.changed)
        << c.what;
    EXPECT_EQ(s.Cell(kUATColMsgAccept, 2), QString::fromLatin1(c.cell12)) << c.what;
    EXPECT_EQ(s.Cell(kUATColObs, 1), QStringLiteral("ab Ab")) << c.what << ": row 1 outside the area";
  }
}

TEST(UATReplaceCells, FillWritesTheEditableCellsNotHoldingTheText) {
  TMemRowStore s(kUATSectorColCount, 4);
  Fill(s);
  s.SetCell(kUATColObs, 2, QStringLiteral("gata"));
  // Rows 0..2 of every column and beyond: row 0 is the header, row 2's
  // remark already holds the text.
  const TUATReplaceArea area{0, 0, kUATSectorColCount + 2, 2};
  int editable = 0;
  for (int c = 1; c < kUATSectorColCount; ++c)
    if (!UATColumn(c).Locked) ++editable;
  EXPECT_EQ(UATFillCells(s, area, QStringLiteral("gata")), 2 * editable - 1);
  for (int c = 0; c < kUATSectorColCount; ++c) {
    const bool changes = c >= 1 && !UATColumn(c).Locked;
    EXPECT_EQ(s.Cell(c, 1) == QStringLiteral("gata"), changes) << c;
    EXPECT_EQ(s.Cell(c, 3) == QStringLiteral("gata"), false) << c << ": row 3 outside the area";
  }
  EXPECT_TRUE(s.Cell(1, 0).isEmpty());
  EXPECT_EQ(UATFillCells(s, area, QStringLiteral("gata")), 0) << "a second fill finds nothing to do";
}

TEST(UATReplaceCells, OneUndoTakesTheReplaceBack) {
  TMemRowStore s(kUATSectorColCount, 4);
  Fill(s);
  TWorkUndoStack* undo = s.UndoStack();
  ASSERT_NE(undo, nullptr);
  undo->BeginMacro();
  EXPECT_EQ(UATReplaceCells(s, {kUATColObs, 1, kUATColObs, 3}, QStringLiteral("Ab"), QStringLiteral("q"), true), 3);
  undo->EndMacro();
  EXPECT_EQ(s.Cell(kUATColObs, 3), QStringLiteral("ab q"));
  ASSERT_TRUE(undo->CanUndo());
  undo->Undo();
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(s.Cell(kUATColObs, r), QStringLiteral("ab Ab"));
}

}  // namespace
}  // namespace plovit::cadastre::editing

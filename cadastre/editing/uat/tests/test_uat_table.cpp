// What the UAT table shows beside its cells: hover texts (rounded areas, the
// warnings of column 12, long texts only when cut) built once per row, the
// totals that skip what is not a number, the column names of the sort
// messages, and the undo step of sector numbers typed into the table.
#include <gtest/gtest.h>

#include "FileUAT.h"
#include "GenUATRules.h"
#include "GenUATTable.h"
#include "MsgVUD.h"
#include "VudGlobals.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

struct DecimalsSup {
  int old = NrZecSup;
  explicit DecimalsSup(int n) { NrZecSup = n; }
  ~DecimalsSup() { NrZecSup = old; }
};

TEST(UATTable, AreaHintRoundsHalvesAwayFromZero) {
  DecimalsSup dec(0);
  const struct {
    const char* text;
    const char* hint;
  } cases[] = {
      {"", ""},
      {"2.675", "2.68 (0.0003 ha)"},       // printf would give 2.67
      {"-0.125", "-0.13 (0.0000 ha)"},  // a zero has no sign
      {"12345", "12345.00 (1.2345 ha)"},
      {"abc", "0.00 (0.0000 ha)"},          // an invalid number counts 0
  };
  for (const auto& c : cases) EXPECT_EQ(UATAreaHint(c.text), QString::fromUtf8(c.hint)) << c.text;
}

TEST(UATTable, AcceptedWarningsHintListsEachWarning) {
  EXPECT_EQ(UATMsgAcceptHint(""), "");
  const QString dots = "...";
  // The title and one bullet per warning (a warning may span lines), no
  // line break at the end.
  EXPECT_EQ(UATMsgAcceptHint("501,540"), "Mesaje de atenţionare acceptate:\n• " + GetWarningVUD(501, dots, dots, dots) +
                                             "\n• " + GetWarningVUD(540, dots, dots, dots));
  EXPECT_TRUE(GetWarningVUD(540, dots, dots, dots).contains("..."));
}

TEST(UATTable, HoverTextsByColumnAndBuiltOncePerRow) {
  TMemRowStore rows(kUATSectorColCount, 3);
  rows.SetCell(kUATColHandle, 1, "2A");  // no outline
  rows.SetCell(kUATColHandle, 2, "2B");
  rows.SetOutline(2, wftest::Square(500000, 400000, 10, QStringLiteral("P")));
  rows.SetCell(kUATColFile, 1, "a_very_long_sector_file_name.SCxml");
  rows.SetCell(kUATColFile, 2, "S.SCxml");
  rows.SetCell(kUATColMsgAccept, 1, "501");
  rows.SetCell(6, 1, "not hinted");
  int measured = 0;
  const auto fits = [&](int, const QString& t) {
    ++measured;
    return t.size() < 10;
  };
  TUATHintCache cache;
  EXPECT_EQ(cache.Text(rows, kUATColHandle, 1, fits), "Entitatea nu are coordonate");
  EXPECT_EQ(cache.Text(rows, kUATColHandle, 2, fits), "");  // has its outline
  EXPECT_EQ(cache.Text(rows, kUATColFile, 1, fits), "a_very_long_sector_file_name.SCxml");
  EXPECT_EQ(cache.Text(rows, kUATColFile, 2, fits), "");  // fits its column
  EXPECT_TRUE(cache.Text(rows, kUATColMsgAccept, 1, fits).startsWith("Mesaje"));
  EXPECT_EQ(cache.Text(rows, kUATColMsgAccept, 2, fits), "");  // empty cell: no hint
  EXPECT_EQ(cache.Text(rows, 6, 1, fits), "");
  EXPECT_EQ(cache.Text(rows, kUATColFile, 0, fits), "");  // header row

  // The same row of a column again: the text is taken from the cache.
  const int builds = cache.Builds(), measures = measured;
  rows.SetCell(kUATColFile, 2, "changed_but_still_cached_name.SCxml");
  EXPECT_EQ(cache.Text(rows, kUATColFile, 2, fits), "");
  EXPECT_EQ(cache.Builds(), builds);
  EXPECT_EQ(measured, measures);
  cache.Reset();  // after a paste
  EXPECT_EQ(cache.Text(rows, kUATColFile, 2, fits), "changed_but_still_cached_name.SCxml");
}

TEST(UATTable, TotalsSkipTextsThatAreNotNumbers) {
  TMemRowStore empty(kUATSectorColCount, 1);
  EXPECT_EQ(UATPropsLabel(UATTotals(empty)), "(0)");
  EXPECT_EQ(UATTotals(empty).Area, 0);
  TMemRowStore rows(kUATSectorColCount, 5);
  const char* areas[] = {"100.5", "abc", "", " 20 "};
  const char* props[] = {"3", "x", "4", "1.5"};
  for (int r = 1; r <= 4; ++r) {
    rows.SetCell(kUATColArea, r, areas[r - 1]);
    rows.SetCell(kUATColImobCount, r, props[r - 1]);
  }
  const TUATTotals t = UATTotals(rows);
  EXPECT_DOUBLE_EQ(t.Area, 120.5);
  EXPECT_EQ(t.Props, 7);
  EXPECT_EQ(UATPropsLabel(t), "(7)");
}

TEST(UATTable, ColumnNamesOfTheSortMessagesHaveNoLineBreaks) {
  for (int c = 1; c <= 12; ++c) {
    const QString name = UATColumnName(c);
    EXPECT_FALSE(name.contains('\n') || name.contains('\r')) << c;
    EXPECT_EQ(name, name.trimmed()) << c;
  }
  QString hyphenated;
  for (int c = 1; c <= 12; ++c)
    if (UATColCaption(c).contains("-\r\n")) hyphenated = UATColumnName(c);
  if (!hyphenated.isEmpty()) {
    EXPECT_FALSE(hyphenated.contains("- ")) << hyphenated.toStdString();
  }
}

// The numbers typed over those of before: Undo puts back the old ones of the
// changed rows only, Redo the new; nothing to undo when none changed or the
// rows are no longer those of before.
TEST(UATTable, SectorNumbersTypedAreOneUndoableStep) {
  TMemRowStore rows(kUATSectorColCount, 4);
  for (int r = 1; r <= 3; ++r) rows.SetCell(kUATColSectNr, r, QString::number(r));
  const QStringList before = {QString(), "1", "2", "3"};
  EXPECT_EQ(UATSectNrCellsCommand(rows, before), nullptr);
  rows.SetCell(kUATColSectNr, 1, "10");
  rows.SetCell(kUATColSectNr, 3, "30");
  EXPECT_EQ(UATSectNrCellsCommand(rows, {QString(), "1", "2"}), nullptr) << "a row more than before";
  const std::unique_ptr<TWorkCommand> cmd = UATSectNrCellsCommand(rows, before);
  ASSERT_NE(cmd, nullptr);
  rows.SetCell(kUATColSectNr, 2, "kept");  // a row the command does not hold
  const auto numbers = [&] {
    return QStringList{rows.Cell(kUATColSectNr, 1), rows.Cell(kUATColSectNr, 2), rows.Cell(kUATColSectNr, 3)};
  };
  cmd->Undo();
  EXPECT_EQ(numbers(), (QStringList{"1", "kept", "3"}));
  cmd->Redo();
  EXPECT_EQ(numbers(), (QStringList{"10", "kept", "30"}));
}

}  // namespace
}  // namespace plovit::cadastre::editing

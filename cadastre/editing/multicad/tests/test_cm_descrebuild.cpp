// The descriptions of a range of rows rebuilt from their cells as one step
// of the work's history: an empty description is written at once, one with
// text only after the question; No and Yes for one row or for all the rest,
// and Cancel ending the command with the rows already written kept. The
// cells written back from the descriptions, asked the same way; the street
// cells formatted.
#include "CMTestKit.h"
#include "FileDocCad.h"
#include "GenCMDescRebuild.h"
#include "MsgSink.h"
#include "TextNormVUD.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

class CMDescRebuild : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    TMemRowStore fresh(kCadMultiColCount, 5);
    for (int r = 1; r <= 4; ++r) {
      fresh.SetCell(wcIdTeren, r, QString::number(r));
      fresh.SetCell(wcTarla, r, QStringLiteral("T%1").arg(r));
      fresh.SetCell(wcParcela, r, QStringLiteral("P%1").arg(r));
      fresh.SetOutline(r, wftest::Square(500000 + r * 50, 600000, 10, QStringLiteral("P"), r * 4));
      if (r > 1) fresh.SetCell(wcImobil, r, QStringLiteral("vechi"));
    }
    rows.TakeRows(fresh);
  }
  // The answers given in turn (with their "for all"), the rows asked about.
  struct Answer {
    int result;
    bool all;
  };
  TCMDescsRebuilt Run(std::vector<Answer> answers) {
    asked.clear();
    firsts.clear();
    size_t next = 0;
    return RebuildDescsFromCellsCM(rows, 1, 99, TRowSCInput{}, 0, 0, [&](int r, bool first, bool& all) {
      asked.push_back(r);
      firsts.push_back(first);
      const Answer a = next < answers.size() ? answers[next++] : Answer{int(mrNo), false};
      all = a.all;
      return a.result;
    });
  }
  bool Kept(int r) { return rows.Cell(wcImobil, r) == QStringLiteral("vechi"); }
  std::vector<int> asked;
  std::vector<bool> firsts;
};

TEST_F(CMDescRebuild, NoForOneRowAndYesForAllTheRest) {
  const int steps = rows.UndoStack()->Index();
  const TCMDescsRebuilt d = Run({{int(mrNo), false}, {int(mrYes), true}});
  EXPECT_EQ(asked, (std::vector<int>{2, 3}));
  EXPECT_EQ(firsts, (std::vector<bool>{true, false}));
  EXPECT_EQ(d.Count, 3) << "rows 1, 3 and 4";
  EXPECT_FALSE(d.Cancelled);
  EXPECT_TRUE(Kept(2));
  EXPECT_FALSE(rows.Cell(wcImobil, 1).isEmpty());
  EXPECT_FALSE(Kept(3));
  EXPECT_FALSE(Kept(4));
  EXPECT_TRUE(d.Changed);
  EXPECT_EQ(rows.UndoStack()->Index(), steps + 1) << "one step";
}

TEST_F(CMDescRebuild, NoForAllAndCancel) {
  TCMDescsRebuilt d = Run({{int(mrNo), true}});
  EXPECT_EQ(asked, (std::vector<int>{2}));
  EXPECT_EQ(d.Count, 1);
  EXPECT_TRUE(Kept(2) && Kept(3) && Kept(4));

  rows.SetCell(wcImobil, 1, QStringLiteral("vechi"));
  d = Run({{int(mrYes), false}, {int(mrCancel), false}});
  EXPECT_EQ(asked, (std::vector<int>{1, 2}));
  EXPECT_TRUE(d.Cancelled);
  EXPECT_EQ(d.Count, 1) << "row 1 written before the Cancel";
  EXPECT_FALSE(Kept(1));
  EXPECT_TRUE(Kept(2) && Kept(3));
}

// The descriptions made from the rows' cells, then the cells emptied and
// written back from them: row 4 has no outline, so its measured area column
// is written too; row 3 holds a cell and is asked about.
TEST_F(CMDescRebuild, TheCellsComeBackFromTheDescriptions) {
  rows.SetOutline(4, nullptr);
  rows.SetCell(wcSupActe, 2, QStringLiteral("250"));
  Run({{int(mrYes), true}});
  for (int r = 1; r <= 4; ++r)
    for (int c = wcSupMas; c <= wcNrTitlu; ++c) rows.SetCell(c, r, QString());
  rows.SetCell(wcSupMas, 1, QStringLiteral("77"));  // the measured area of an outline row is not written
  rows.SetCell(wcTarla, 3, QStringLiteral("99"));
  rows.SetCell(wcImobil, 2, QStringLiteral("no description"));

  struct Asked {
    int row, from;
    bool first;
  };
  std::vector<Asked> asks;
  std::vector<std::pair<int, int>> visits;
  int answer = mrNo;
  const auto run = [&] {
    asks.clear();
    visits.clear();
    return FillCellsFromDescsCM(
        rows, 1, 99,
        [&](int r, int from, bool first, bool& all) {
          asks.push_back({r, from, first});
          all = false;
          return answer;
        },
        [&](int r, int from) { visits.emplace_back(r, from); });
  };
  const int steps = rows.UndoStack()->Index();
  TCMCellsFromDescs d = run();
  // Row 1 holds its measured area only, in a column the outline row does not take: asked all the same.
  EXPECT_EQ(visits, (std::vector<std::pair<int, int>>{{1, wcSupActe}, {3, wcSupActe}, {4, wcSupMas}}))
      << "row 2's description does not read";
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].row, 3);
  EXPECT_TRUE(asks[0].first);
  EXPECT_EQ(d.Count, 2) << "rows 1 and 4; No leaves row 3";
  EXPECT_FALSE(d.Stopped);
  EXPECT_EQ(rows.UndoStack()->Index(), steps + 1) << "one step";
  EXPECT_EQ(rows.Cell(wcTarla, 1), QStringLiteral("T1"));
  EXPECT_FALSE(rows.Cell(wcParcela, 1).isEmpty());
  EXPECT_EQ(rows.Cell(wcSupMas, 1), QStringLiteral("77"));
  EXPECT_EQ(rows.Cell(wcTarla, 3), QStringLiteral("99"));
  EXPECT_EQ(rows.Cell(wcTarla, 4), QStringLiteral("T4"));

  answer = mrYes;
  d = run();
  EXPECT_EQ(d.Count, 3);
  EXPECT_EQ(rows.Cell(wcTarla, 3), QStringLiteral("T3"));

  // Cancel ends the command at the first row asked about.
  rows.SetCell(wcTarla, 1, QStringLiteral("x"));
  rows.SetCell(wcTarla, 3, QStringLiteral("y"));
  answer = mrCancel;
  d = run();
  EXPECT_TRUE(d.Stopped);
  EXPECT_EQ(d.Count, 0);
  EXPECT_EQ(rows.Cell(wcTarla, 3), QStringLiteral("y"));
}

TEST_F(CMDescRebuild, TheStreetCellsAreFormatted) {
  rows.SetCell(wcStrada, 1, QStringLiteral("strada mihai viteazu"));
  rows.SetCell(wcStrada, 2, FormatStreetName(QStringLiteral("strada mihai viteazu")));
  const int steps = rows.UndoStack()->Index();
  EXPECT_EQ(FormatStreetCellsCM(rows), 1);
  EXPECT_EQ(rows.Cell(wcStrada, 1), rows.Cell(wcStrada, 2));
  EXPECT_NE(rows.Cell(wcStrada, 1), QStringLiteral("strada mihai viteazu"));
  EXPECT_TRUE(rows.Cell(wcStrada, 3).isEmpty());
  EXPECT_GT(rows.UndoStack()->Index(), steps) << "recorded";
}

// The rows written again after the naming options changed: the streets only
// when asked, all of it one step that undo takes back.
TEST_F(CMDescRebuild, RowsReformattedForTheOptionsInOneStep) {
  rows.SetCell(wcStrada, 1, QStringLiteral("strada mihai viteazu"));
  ReformatRowsForOptionsCM(rows, false);
  EXPECT_EQ(rows.Cell(wcStrada, 1), QStringLiteral("strada mihai viteazu"));
  const int steps = rows.UndoStack()->Index();
  EXPECT_GE(ReformatRowsForOptionsCM(rows, true), 1);
  EXPECT_EQ(rows.Cell(wcStrada, 1), FormatStreetName(QStringLiteral("strada mihai viteazu")));
  EXPECT_EQ(rows.UndoStack()->Index(), steps + 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(wcStrada, 1), QStringLiteral("strada mihai viteazu"));
}

}  // namespace
}  // namespace plovit::cadastre::editing

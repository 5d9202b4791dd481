// The descriptions of a range of rows rebuilt from their cells as one step
// of the work's history: an empty description is written at once, one with
// text only after the question; No and Yes for one row or for all the rest,
// and Cancel ending the command with the rows already written kept.
#include "CMTestKit.h"
#include "FileDocCad.h"
#include "GenCMDescRebuild.h"
#include "MsgSink.h"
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

}  // namespace
}  // namespace plovit::cadastre::editing

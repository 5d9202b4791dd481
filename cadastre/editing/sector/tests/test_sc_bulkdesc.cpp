// The two bulk updates between the sector table's cells and its
// descriptions: the notices 908 / 909 answered in turn (Yes, No, Cancel,
// "Apply for all"), the rows written and skipped, one undo step, the counts
// in the hint and the refusals of a wrong selection.
#include <array>
#include <deque>

#include "MsgVUD.h"
#include "SCTestKit.h"
#include "SectorDescSync.h"
#include "SubParceleList.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

// Answers the continuable messages in turn (mrCancel when none is left).
class TTurnSink : public sctest::TSCSink {
 public:
  std::deque<std::pair<int, bool>> turns;
  std::vector<bool> keptPlace;
  int ShowMsgCont(bool keep, bool, const QString& text, bool, bool& checked) override {
    cont << text;
    keptPlace.push_back(keep);
    if (turns.empty()) return checked = false, mrCancel;
    const auto [a, all] = turns.front();
    turns.pop_front();
    checked = all;
    return a;
  }
};

class SCBulkDescTest : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    turns.cont.clear(), turns.errors.clear(), turns.keptPlace.clear(), turns.turns.clear();
    current.clear(), cleared = 0, hints.clear();
    SetMsgSink(&turns);
    // Rows 1 and 3 with descriptions, 2 and 4 only with cells; rows 1, 2 with outlines.
    TMemRowStore fresh(kSectorColCount, 5);
    for (int r = 1; r <= 4; ++r) {
      fresh.SetCell(wcIdTeren, r, QString::number(r));
      fresh.SetCell(wcStrada, r, QStringLiteral("Str. Mare"));
      fresh.SetCell(wcNrPostal, r, QString::number(10 + r));
      fresh.SetCell(wcTarla, r, QStringLiteral("T%1").arg(r));
      fresh.SetCell(wcParcela, r, QStringLiteral("P%1").arg(r));
      if (r % 2) fresh.SetCell(wcImobil, r, sctest::ImobSubparcels(1));
      if (r <= 2) fresh.SetOutline(r, wftest::Square(500000 + r * 50, 400000, 20, QStringLiteral("P"), r * 4));
    }
    rows.TakeRows(fresh);
    values.Siruta = 201;
    values.DestSector = 1;
    hooks.ShowCells = [this](int left, int right, int r) { current.push_back({left, right, r}); };
    hooks.ClearMsgs = [this] { ++cleared; };
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    SCFixture::TearDown();
  }
  QStringList Col(int col) {
    QStringList l;
    for (int r = 1; r < rows.RowCount(); ++r) l << rows.Cell(col, r);
    return l;
  }
  TSCBulkResult Forward(std::deque<std::pair<int, bool>> t) {
    turns.turns = std::move(t);
    return UpdateDescImobSel(Editor(), values, true, 1, 4, hooks);
  }
  QString Street(int row) {
    TImobil p;
    return p.LoadFromCsvString(rows.Cell(wcImobil, row), u',') ? p.FAddress.GetTextStrada() : QStringLiteral("?");
  }

  TTurnSink turns;
  TSCBulkValues values;
  TSCBulkHooks hooks;
  std::vector<std::array<int, 3>> current;
  int cleared = 0;
};

TEST_F(SCBulkDescTest, DescriptionsRebuiltAfterTheAnswersToNotice908) {
  const QString q = GetAttentionVUD(908, QStringLiteral("DESCRIEREA IMOBILULUI"));
  struct Case {
    const char* what;
    std::deque<std::pair<int, bool>> answers;
    int questions, count;
    std::vector<int> rebuilt;  // rows whose street reached the description
    bool cancelled;
  };
  const Case cases[] = {
      {"Yes for all: asked once", {{mrYes, true}}, 1, 4, {1, 2, 3, 4}, false},
      {"Yes, then No", {{mrYes, false}, {mrNo, false}}, 2, 3, {1, 2, 4}, false},
      {"No for all still makes the rows without one", {{mrNo, true}}, 1, 2, {2, 4}, false},
      {"Cancel at the second question", {{mrYes, false}, {mrCancel, false}}, 2, 2, {1, 2}, true},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.what);
    const QStringList before = Col(wcImobil);
    const int steps = rows.UndoStack()->Count();
    const TSCBulkResult res = Forward(c.answers);
    EXPECT_EQ(res.Count, c.count);
    EXPECT_EQ(res.Cancelled, c.cancelled);
    ASSERT_EQ(turns.cont.size(), c.questions);
    for (const QString& t : turns.cont) EXPECT_EQ(t, q);
    // The first question centred, the next ones where the last stood.
    EXPECT_FALSE(turns.keptPlace[0]);
    if (c.questions > 1) { EXPECT_TRUE(turns.keptPlace[1]); }
    for (int r = 1; r <= 4; ++r) {
      const bool rebuilt = std::find(c.rebuilt.begin(), c.rebuilt.end(), r) != c.rebuilt.end();
      EXPECT_EQ(Street(r) == QStringLiteral("Str. Mare"), rebuilt) << "row " << r << " " << Street(r).toStdString();
    }
    EXPECT_TRUE(Editor().Modified());
    // A cancelled run shows no count and keeps the message window.
    EXPECT_EQ(hints.size(), c.cancelled ? 0 : 1);
    if (!c.cancelled) { EXPECT_EQ(hints[0], QStringLiteral("Număr imobile actualizate: %1").arg(c.count)); }
    EXPECT_EQ(cleared, c.cancelled ? 0 : 1);
    EXPECT_EQ(rows.UndoStack()->Count(), steps + 1);
    rows.UndoStack()->Undo();
    EXPECT_EQ(Col(wcImobil), before);
    TearDown();
  }
  SetUp();
  // Rows written with the same text count too; the land took the outline.
  Forward({{mrYes, true}});
  hints.clear();
  Forward({{mrYes, true}});
  EXPECT_EQ(hints.value(0), QStringLiteral("Număr imobile actualizate: 4"));
  TImobil p;
  ASSERT_TRUE(p.LoadFromCsvString(rows.Cell(wcImobil, 2), u','));
  ASSERT_NE(p.GetParcelaTeren(), nullptr);
  EXPECT_EQ(p.GetParcelaTeren()->CountPoint(), 4);
  EXPECT_EQ(p.GetExistingAllNrTarla(), QStringLiteral("T2"));
  // Not whole rows selected.
  turns.errors.clear();
  EXPECT_EQ(UpdateDescImobSel(Editor(), values, false, 1, 4, hooks).Count, 0);
  EXPECT_EQ(turns.errors.value(0), GetMsgVUD(154));
}

TEST_F(SCBulkDescTest, CellsWrittenBackFromTheDescriptionsAfterNotice909) {
  Forward({{mrYes, true}});
  // The cells spoiled; row 3's cells emptied, row 4's description unreadable.
  for (int r = 1; r <= 4; ++r) rows.SetCell(wcTarla, r, QStringLiteral("X"));
  for (int c = wcSupMas; c <= wcNrTitlu; ++c) rows.SetCell(c, 3, QString());
  rows.SetCell(wcImobil, 4, QStringLiteral("not,a,property"));
  rows.SetCell(wcSupMas, 1, QStringLiteral("999"));
  const QStringList tarla = Col(wcTarla);
  turns.cont.clear();
  hints.clear();
  // Yes for row 1, No for row 2; row 3 (all empty) asks nothing.
  turns.turns = {{mrYes, false}, {mrNo, false}};
  current.clear();
  const TSCBulkResult res = UpdateFromDescImobSel(Editor(), wcImobil, 1, wcImobil, 4, hooks);
  EXPECT_EQ(res.Count, 2);
  // Each readable row shows the cells it would write: from the legal area
  // beside an outline, from the measured area without one.
  const std::vector<std::array<int, 3>> shown = {
      {wcSupActe, wcNrTitlu, 1}, {wcSupActe, wcNrTitlu, 2}, {wcSupMas, wcNrTitlu, 3}};
  EXPECT_EQ(current, shown);
  EXPECT_EQ(turns.cont.size(), 2);
  EXPECT_EQ(turns.cont.value(0), GetAttentionVUD(909));
  EXPECT_EQ(Col(wcTarla), (QStringList{"T1", "X", "T3", "X"}));
  EXPECT_EQ(rows.Cell(wcStrada, 3), QStringLiteral("Str. Mare"));
  EXPECT_EQ(rows.Cell(wcNrPostal, 3), QStringLiteral("13"));
  // Beside an outline the measured area stays; without one it is written.
  EXPECT_EQ(rows.Cell(wcSupMas, 1), QStringLiteral("999"));
  EXPECT_EQ(rows.Cell(wcSupMas, 3), QStringLiteral("0"));
  EXPECT_EQ(hints.value(0), QStringLiteral("Număr rânduri actualizate: 2"));
  rows.UndoStack()->Undo();
  EXPECT_EQ(Col(wcTarla), tarla);
  // No with "Apply for all" stops the run: no count shown.
  hints.clear();
  turns.turns = {{mrNo, true}};
  EXPECT_TRUE(UpdateFromDescImobSel(Editor(), wcImobil, 1, wcImobil, 4, hooks).Cancelled);
  EXPECT_TRUE(hints.isEmpty());
  EXPECT_EQ(Col(wcTarla), tarla);
  // A selection beside column 10, and a table without descriptions.
  turns.errors.clear();
  UpdateFromDescImobSel(Editor(), wcNrTitlu, 1, wcImobil, 4, hooks);
  EXPECT_EQ(turns.errors.value(0), GetMsgVUD(156));
  for (int r = 1; r <= 4; ++r) rows.SetCell(wcImobil, r, QString());
  UpdateFromDescImobSel(Editor(), wcImobil, 1, wcImobil, 4, hooks);
  EXPECT_EQ(turns.errors.value(1), GetMsgVUD(155, QStringLiteral("DESCRIEREA IMOBILULUI")));
}

}  // namespace
}  // namespace plovit::cadastre::editing

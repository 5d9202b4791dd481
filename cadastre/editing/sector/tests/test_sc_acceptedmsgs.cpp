// The accepted warnings of a row as the dialog's items and back: ranges
// expanded, repeats and junk dropped, the dialog's removals and new order
// carried into the cell.
#include "MsgVUD.h"
#include "PlovitTest.h"
#include "SCAcceptedMsgs.h"

namespace plovit::cadastre::editing {
namespace {

TEST(SCAcceptedMsgs, NumbersReadAsTheCellMeans) {
  const struct {
    const char* cell;
    QList<int32_t> nrs;
  } cases[] = {
      {"", {}},
      {"501", {501}},
      {"501,540", {501, 540}},
      {"501-503,540", {501, 502, 503, 540}},
      {" 540 ,x,501,540", {540, 501}},  // junk skipped, a repeat dropped
  };
  for (const auto& c : cases) EXPECT_EQ(SCMsgAcceptNumbers(QString::fromUtf8(c.cell)), c.nrs) << c.cell;
}

TEST(SCAcceptedMsgs, ItemsCarryTheWarningTextAndTheirPosition) {
  const TStringList items = SCMsgAcceptItems(QStringLiteral("540,501-502"));
  ASSERT_EQ(items.Count(), 3);
  const QString dots = QStringLiteral("...");
  EXPECT_EQ(items.Strings(0), GetWarningVUD(540, dots, dots, dots));
  EXPECT_EQ(items.Strings(2), GetWarningVUD(502, dots, dots, dots));
  EXPECT_FALSE(items.Strings(0).isEmpty());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(items.ObjectInt(i), i);
}

TEST(SCAcceptedMsgs, TheDialogsRemovalsAndOrderGoBackIntoTheCell) {
  const QString cell = QStringLiteral("501-503,540");
  TStringList items = SCMsgAcceptItems(cell);
  // Unchanged items give the numbers back, the range written out.
  EXPECT_EQ(SCMsgAcceptFromItems(cell, items), QStringLiteral("501,502,503,540"));
  // 502 removed, 540 moved first.
  TStringList edited;
  edited.Add(items.Strings(3), items.ObjectInt(3));
  edited.Add(items.Strings(0), items.ObjectInt(0));
  edited.Add(items.Strings(2), items.ObjectInt(2));
  EXPECT_EQ(SCMsgAcceptFromItems(cell, edited), QStringLiteral("540,501,503"));
  // Everything removed, and an item whose position is not in the list.
  EXPECT_EQ(SCMsgAcceptFromItems(cell, TStringList()), QString());
  TStringList stray;
  stray.Add(QStringLiteral("x"), 9);
  EXPECT_EQ(SCMsgAcceptFromItems(cell, stray), QString());
}

}  // namespace
}  // namespace plovit::cadastre::editing

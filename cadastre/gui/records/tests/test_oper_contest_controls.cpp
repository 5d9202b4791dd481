// The operation dialog of a contestation against the table of the controls
// it is built of (tests/data/oper_contest_controls.txt, read by
// testsupport/ControlTable.h); its object list holds the 20 object kinds and
// its usage list the three usages, in their designed order.
#include <gtest/gtest.h>

#include <QComboBox>

#include "ControlTable.h"
#include "FormEditOperContest.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(OperContestControls, TheDialogHoldsEveryControlOfItsTable) {
  TFormEditOperContest f(nullptr, QStringLiteral("Rectificare"), QStringLiteral("Cerere"), TStrLstInfoImob());
  EXPECT_TRUE(test::controls::HoldsItsTable(&f,
                                            QStringLiteral("cadastre/gui/records/tests/data/oper_contest_controls.txt"),
                                            QStringLiteral("TFormEditOperContest")));
  const auto* objects = f.findChild<QComboBox*>(QStringLiteral("ComboBoxObiect"));
  const auto* uses = f.findChild<QComboBox*>(QStringLiteral("ComboBoxUtilizare"));
  ASSERT_TRUE(objects && uses);
  EXPECT_EQ(objects->count(), 20);
  ASSERT_EQ(uses->count(), 3);
  EXPECT_EQ(uses->itemText(0), QStringLiteral("singulară"));
  EXPECT_EQ(uses->itemText(1), QStringLiteral("de la ... la ..."));
  EXPECT_EQ(uses->itemText(2), QStringLiteral("între ... şi ..."));
}

}  // namespace
}  // namespace plovit::cadastre::gui

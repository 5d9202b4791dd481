// The individual units dialog against the table of the controls it is
// built of (tests/data/units_dialog_controls.txt, read by
// testsupport/ControlTable.h); the common-part list offers its 22 types.
#include <gtest/gtest.h>

#include <QListWidget>

#include "ControlTable.h"
#include "FrmIntUI.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(UnitsDialogControls, TheDialogHoldsEveryControlOfItsTable) {
  TFormIntUI f(nullptr);
  EXPECT_TRUE(test::controls::HoldsItsTable(
      &f, QStringLiteral("cadastre/gui/property/tests/data/units_dialog_controls.txt"), QStringLiteral("TFormIntUI")));
  auto* available = f.findChild<QListWidget*>(QStringLiteral("ListAvailable"));
  ASSERT_NE(available, nullptr);
  EXPECT_EQ(available->count(), 22);
}

}  // namespace
}  // namespace plovit::cadastre::gui

// The address dialog against the table of the controls it is built of
// (tests/data/address_dialog_controls.txt, read by
// testsupport/ControlTable.h); the street-type list holds its 16 kinds and
// the district-type list its 4, each shown whole in the drop-down.
#include <gtest/gtest.h>

#include <QComboBox>

#include "ControlTable.h"
#include "FrmIntAdr.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(AddressDialogControls, TheDialogHoldsEveryControlOfItsTable) {
  TFormIntAdr f(nullptr);
  EXPECT_TRUE(
      test::controls::HoldsItsTable(&f, QStringLiteral("cadastre/gui/records/tests/data/address_dialog_controls.txt"),
                                    QStringLiteral("TFormIntAdr")));
  EXPECT_EQ(f.ComboBoxTipStrada->count(), 16);
  EXPECT_GE(f.ComboBoxTipStrada->maxVisibleItems(), 16);
  EXPECT_EQ(f.ComboBoxTipDistrict->count(), 4);
  ASSERT_EQ(f.ComboBoxDest->count(), 2);
  EXPECT_EQ(f.ComboBoxDest->itemText(0), QStringLiteral("Extravilan"));
  EXPECT_EQ(f.ComboBoxDest->itemText(1), QStringLiteral("Intravilan"));
}

}  // namespace
}  // namespace plovit::cadastre::gui

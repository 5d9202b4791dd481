// The registration dialog against the table of the controls it is built of
// (tests/data/registration_dialog_controls.txt, read by
// testsupport/ControlTable.h); its pick lists hold the designed items in
// their order (the stored value is the item's index).
#include <gtest/gtest.h>

#include <QComboBox>

#include "ControlTable.h"
#include "FormIntReg.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(RegistrationDialogControls, TheDialogHoldsEveryControlOfItsTable) {
  TFormIntReg f(nullptr);
  EXPECT_TRUE(test::controls::HoldsItsTable(
      &f, QStringLiteral("cadastre/gui/records/tests/data/registration_dialog_controls.txt"),
      QStringLiteral("TFormIntReg")));
  const struct {
    const char* combo;
    int count;
    const char* first;
  } lists[] = {{"ComboBoxRegType", 4, "Intabulare"},
               {"ComboBoxTitleType", 12, "Accesiune"},
               {"ComboBoxQuotaType", 3, "Cotă fracţionară"},
               {"ComboBoxCurrency", 16, "ATS"}};
  for (const auto& l : lists) {
    auto* c = f.findChild<QComboBox*>(QLatin1String(l.combo));
    ASSERT_NE(c, nullptr) << l.combo;
    EXPECT_EQ(c->count(), l.count) << l.combo;
    if (c->count() > 0) { EXPECT_EQ(c->itemText(0), QString::fromUtf8(l.first)) << l.combo; }
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui

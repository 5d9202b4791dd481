// The service fee dialog against the table of the controls it is built of
// (tests/data/calc_tarif_controls.txt, read by testsupport/ControlTable.h);
// its general total is read-only and Ok starts disabled.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "ControlTable.h"
#include "FormCalcTarif.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(CalcTarifControls, TheDialogHoldsEveryControlOfItsTable) {
  TFormCalcTarif f(nullptr);
  EXPECT_TRUE(test::controls::HoldsItsTable(&f, QStringLiteral("cadastre/gui/work/tests/data/calc_tarif_controls.txt"),
                                            QStringLiteral("TFormCalcTarif")));
  EXPECT_TRUE(f.findChild<QLineEdit*>(QStringLiteral("EditRealTotalGen"))->isReadOnly());
  EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->isEnabled());
}

}  // namespace
}  // namespace plovit::cadastre::gui

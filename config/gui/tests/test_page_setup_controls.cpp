// The page-setup dialog of the annex page buttons against the table of the
// controls it is built of (tests/data/page_setup_controls.txt, read by
// testsupport/ControlTable.h); each margin starts at its frame margin and
// never goes below its minimum.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>

#include "ControlTable.h"
#include "PageSetupDlg.h"
#include "PlovitTest.h"

namespace plovit::optioncontrols {
namespace {

TEST(PageSetupControls, TheDialogHoldsEveryControlOfItsTable) {
  TPageSetupData data;
  data.disablePrinter = data.margins = data.minMargins = true;
  data.Units = 0;  // hundredths of a millimetre
  data.PageWidth = 21000, data.PageHeight = 29700;
  data.MarginLeft = 2000, data.MarginTop = 1000, data.MarginRight = 500, data.MarginBottom = 1000;
  data.MinMarginLeft = 600, data.MinMarginTop = 600, data.MinMarginRight = 600, data.MinMarginBottom = 600;
  TPageSetupDlg f(nullptr, data, {QStringLiteral("A4"), QStringLiteral("A3")}, QStringLiteral("A4"), false, QString());
  EXPECT_TRUE(test::controls::HoldsItsTable(&f, QStringLiteral("config/gui/tests/data/page_setup_controls.txt"),
                                            QStringLiteral("TPageSetupDlg")));
  const struct {
    int i;
    double value, minimum;
  } margins[] = {{0, 20, 6}, {1, 10, 6}, {2, 6, 6}, {3, 10, 6}};
  for (const auto& m : margins) {
    EXPECT_DOUBLE_EQ(f.SpinMargin[m.i]->value(), m.value) << m.i;
    EXPECT_DOUBLE_EQ(f.SpinMargin[m.i]->minimum(), m.minimum) << m.i;
  }
}

}  // namespace
}  // namespace plovit::optioncontrols

// The page-setup dialog of the annex page buttons against the table of the
// controls it is built of (tests/data/page_setup_controls.txt, read by
// testsupport/ControlTable.h); each margin starts at its frame margin and
// never goes below its minimum.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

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


// The dialog in the states it is opened in and driven through: without a
// printer and with one, in millimetres and in inches, portrait and
// landscape, a paper of another size chosen. Every control stays usable
// (the printer is never chosen here), the orientation shows as given, the
// page size follows the paper and the orientation, and a margin never goes
// below its minimum.
TEST(PageSetupControls, TheControlsFollowThePrinterUnitsAndOrientation) {
  const auto data = [](int units, int w, int h, int margin, int minimum) {
    TPageSetupData d;
    d.disablePrinter = d.margins = d.minMargins = true;
    d.Units = units;
    d.PageWidth = w, d.PageHeight = h;
    d.MarginLeft = d.MarginTop = d.MarginRight = d.MarginBottom = margin;
    d.MinMarginLeft = d.MinMarginTop = d.MinMarginRight = d.MinMarginBottom = minimum;
    return d;
  };
  const struct {
    const char* state;
    TPageSetupData data;
    QString printer, paper;
    bool landscape;
    QString choosePaper;  // then chosen in the list; empty: none
    int turn;             // 1: then turned to landscape, 2: to portrait
    QString printerText, pageSize;
    bool portraitOn, landscapeOn;
    double margin, minimum;
  } cases[] = {
      {"no printer, millimetres, portrait", data(0, 21000, 29700, 1000, 600), "", "A4", false, "", 0,
       "no printer installed", "210 x 297 mm", true, false, 10, 6},
      {"a margin below its minimum is raised", data(0, 21000, 29700, 300, 600), "", "A4", false, "", 0,
       "no printer installed", "210 x 297 mm", true, false, 6, 6},
      {"a printer, inches, landscape", data(1, 11000, 8500, 500, 250), "Laser 1", "Letter", true, "", 0,
       "Laser 1", "11 x 8.5 inch", false, true, 0.5, 0.25},
      {"the page turned", data(0, 21000, 29700, 1000, 600), "", "A4", false, "", 1, "no printer installed",
       "297 x 210 mm", false, true, 10, 6},
      {"another paper chosen", data(0, 21000, 29700, 1000, 600), "", "A4", false, "A3", 0,
       "no printer installed", "297 x 420 mm", true, false, 10, 6},
      {"another paper chosen, then turned back", data(0, 29700, 21000, 1000, 600), "", "A4", true, "A5", 2,
       "no printer installed", "148 x 210 mm", true, false, 10, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    TPageSetupDlg f(nullptr, c.data, {QStringLiteral("A4"), QStringLiteral("A3"), QStringLiteral("A5"),
                                      QStringLiteral("Letter")},
                    c.paper, c.landscape, c.printer);
    if (!c.choosePaper.isEmpty()) f.ComboBoxPaper->setCurrentText(c.choosePaper);
    if (c.turn == 1) f.RadioButtonLandscape->setChecked(true);
    if (c.turn == 2) f.RadioButtonPortrait->setChecked(true);
    EXPECT_TRUE(f.LabelPrinter->text().contains(c.printerText)) << f.LabelPrinter->text().toStdString();
    EXPECT_EQ(f.LabelPageSize->text(), c.pageSize);
    EXPECT_TRUE(f.ComboBoxPaper->isEnabled());
    EXPECT_TRUE(f.RadioButtonPortrait->isEnabled() && f.RadioButtonLandscape->isEnabled());
    EXPECT_EQ(f.RadioButtonPortrait->isChecked(), c.portraitOn);
    EXPECT_EQ(f.RadioButtonLandscape->isChecked(), c.landscapeOn);
    EXPECT_EQ(f.PageChanged(), !c.choosePaper.isEmpty() || c.turn != 0);
    for (QDoubleSpinBox* s : f.SpinMargin) {
      EXPECT_TRUE(s->isEnabled());
      EXPECT_DOUBLE_EQ(s->value(), c.margin) << s->objectName().toStdString();
      EXPECT_DOUBLE_EQ(s->minimum(), c.minimum) << s->objectName().toStdString();
      s->setValue(c.minimum / 2);
      EXPECT_DOUBLE_EQ(s->value(), c.minimum) << "typed below the minimum";
      s->setValue(c.margin);
    }
    auto* ok = f.findChild<QPushButton*>(QStringLiteral("ButtonOK"));
    auto* cancel = f.findChild<QPushButton*>(QStringLiteral("ButtonCancel"));
    ASSERT_TRUE(ok && cancel);
    EXPECT_TRUE(ok->isEnabled() && cancel->isEnabled());
    // The printer is never chosen in the dialog: no button offers it.
    for (QPushButton* b : f.findChildren<QPushButton*>())
      EXPECT_TRUE(b == ok || b == cancel) << b->objectName().toStdString();
  }
}

}  // namespace
}  // namespace plovit::optioncontrols

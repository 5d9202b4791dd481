// The radiated points window against the table of the controls, frames,
// menus and menu items it is built of (tests/data/calc_rad_controls.txt, read
// by testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "ControlTable.h"
#include "FormCalcRad.h"
#include "PlovitTest.h"

namespace plovit::survey::gui {
namespace {

TEST(FormCalcRadControls, TheWindowHoldsEveryControlOfItsTable) {
  QTemporaryDir dir;
  TCalcRadSetup s;
  s.Mode = TRadMode::Standalone;
  s.IniFile = dir.filePath(QStringLiteral("p.ini"));
  s.CodSt = QStringLiteral("ST");
  TFormCalcRad f(s);
  f.show();
  QApplication::processEvents();
  EXPECT_TRUE(test::controls::HoldsItsTable(&f, QStringLiteral("survey/gui/tests/data/calc_rad_controls.txt"),
                                            QStringLiteral("TFormCalcRad")));
}

}  // namespace
}  // namespace plovit::survey::gui

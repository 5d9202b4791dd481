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
  const QString table = test::SourceDir() + QStringLiteral("/survey/gui/tests/data/calc_rad_controls.txt");
  const QStringList missing = test::controls::Missing(&f, table, QStringLiteral("TFormCalcRad"), QStringLiteral("TFormCalcRad"));
  EXPECT_TRUE(missing.isEmpty()) << "not in the window:\n" << missing.join(u'\n').toStdString();
}

}  // namespace
}  // namespace plovit::survey::gui

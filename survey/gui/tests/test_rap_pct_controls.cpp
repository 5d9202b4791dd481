// The points report window, the serial-port setup it opens and the
// radiated points' options dialog against the tables of the controls they
// are built of (tests/data/rap_pct_controls.txt, calc_rad_controls.txt, read
// by testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include <QApplication>

#include "ControlTable.h"
#include "FormCalcRadOpt.h"
#include "FormComSetup.h"
#include "FormRapPct.h"
#include "PlovitTest.h"

namespace plovit::survey::gui {
namespace {

QStringList MissingOf(QWidget& w, const char* table, const char* window) {
  w.show();
  QApplication::processEvents();
  return test::controls::Missing(&w, test::SourceDir() + QStringLiteral("/survey/gui/tests/data/") + QLatin1String(table),
                                 QLatin1String(window), QStringLiteral("TFormCalcRad"));
}

TEST(SurveyControls, EachWindowHoldsEveryControlOfItsTable) {
  TFormRapPct rap(TRapPctSetup{});
  TFormComSetup com;
  TFormCalcRadOpt opt;
  const struct {
    QWidget* w;
    const char* table;
    const char* window;
  } cases[] = {{&rap, "rap_pct_controls.txt", "TFormRapPct"},
               {&com, "rap_pct_controls.txt", "TFormComSetup"},
               {&opt, "calc_rad_controls.txt", "TFormCalcRadOpt"}};
  for (const auto& c : cases) {
    const QStringList missing = MissingOf(*c.w, c.table, c.window);
    EXPECT_TRUE(missing.isEmpty()) << c.window << " lacks:\n" << missing.join(u'\n').toStdString();
  }
}

}  // namespace
}  // namespace plovit::survey::gui

// The contestation dialog against the table of the controls it is built of
// (tests/data/contest_dialog_controls.txt, read by
// testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include "ControlTable.h"
#include "FormIntContest.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(ContestDialogControls, TheDialogHoldsEveryControlOfItsTable) {
  TFormIntContest f(nullptr, TStrLstInfoImob(), TOptContest());
  EXPECT_TRUE(
      test::controls::HoldsItsTable(&f, QStringLiteral("cadastre/gui/records/tests/data/contest_dialog_controls.txt"),
                                    QStringLiteral("TFormIntContest")));
}

}  // namespace
}  // namespace plovit::cadastre::gui

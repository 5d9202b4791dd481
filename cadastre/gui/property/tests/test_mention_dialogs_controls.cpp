// The land and building mention composers against the table of the controls
// they are built of (tests/data/mention_dialogs_controls.txt, read by
// testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include "ControlTable.h"
#include "FrmMakeMentConstr.h"
#include "FrmMakeMentTeren.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(MentionDialogsControls, BothComposersHoldEveryControlOfTheirTable) {
  {
    TFormMakeMentTeren f(nullptr, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    EXPECT_TRUE(test::controls::HoldsItsTable(
        &f, QStringLiteral("cadastre/gui/property/tests/data/mention_dialogs_controls.txt"),
        QStringLiteral("TFormMakeMentTeren")));
  }
  {
    TFormMakeMentConstr f(nullptr);
    EXPECT_TRUE(test::controls::HoldsItsTable(
        &f, QStringLiteral("cadastre/gui/property/tests/data/mention_dialogs_controls.txt"),
        QStringLiteral("TFormMakeMentConstr"), QStringLiteral("TFormMakeMentTeren")));
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui

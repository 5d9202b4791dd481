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
  const QString table =
      test::SourceDir() + QStringLiteral("/cadastre/gui/property/tests/data/mention_dialogs_controls.txt");
  {
    TFormMakeMentTeren f(nullptr, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    const QStringList missing =
        test::controls::Missing(&f, table, QStringLiteral("TFormMakeMentTeren"), QStringLiteral("TFormMakeMentTeren"));
    EXPECT_TRUE(missing.isEmpty()) << "the land mention lacks:\n" << missing.join(u'\n').toStdString();
  }
  {
    TFormMakeMentConstr f(nullptr);
    const QStringList missing =
        test::controls::Missing(&f, table, QStringLiteral("TFormMakeMentConstr"), QStringLiteral("TFormMakeMentTeren"));
    EXPECT_TRUE(missing.isEmpty()) << "the building mention lacks:\n" << missing.join(u'\n').toStdString();
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui

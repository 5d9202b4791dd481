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
  const QString table =
      test::SourceDir() + QStringLiteral("/cadastre/gui/records/tests/data/contest_dialog_controls.txt");
  const QStringList missing =
      test::controls::Missing(&f, table, QStringLiteral("TFormIntContest"), QStringLiteral("TFormIntContest"));
  EXPECT_TRUE(missing.isEmpty()) << "not in the dialog:\n" << missing.join(u'\n').toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::gui

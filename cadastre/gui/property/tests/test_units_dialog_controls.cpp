// The individual units dialog against the table of the controls it is
// built of (tests/data/units_dialog_controls.txt, read by
// testsupport/ControlTable.h); the common-part list offers its 22 types.
#include <gtest/gtest.h>

#include <QListWidget>

#include "ControlTable.h"
#include "FrmIntUI.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(UnitsDialogControls, TheDialogHoldsEveryControlOfItsTable) {
  TFormIntUI f(nullptr);
  const QString table =
      test::SourceDir() + QStringLiteral("/cadastre/gui/property/tests/data/units_dialog_controls.txt");
  const QStringList missing =
      test::controls::Missing(&f, table, QStringLiteral("TFormIntUI"), QStringLiteral("TFormIntUI"));
  EXPECT_TRUE(missing.isEmpty()) << "not in the dialog:\n" << missing.join(u'\n').toStdString();
  auto* available = f.findChild<QListWidget*>(QStringLiteral("ListAvailable"));
  ASSERT_NE(available, nullptr);
  EXPECT_EQ(available->count(), 22);
}

}  // namespace
}  // namespace plovit::cadastre::gui

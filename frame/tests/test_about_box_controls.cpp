// The about dialog against the table of the controls it is built of
// (tests/data/about_box_controls.txt, read by testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include <QApplication>

#include "ControlTable.h"
#include "FormAboutBox.h"
#include "PlovitTest.h"

namespace plovit::frame {
namespace {

TEST(FormAboutBoxControls, TheDialogHoldsEveryControlOfItsTable) {
  TFormAboutBox box;
  box.show();
  QApplication::processEvents();
  const QString table = test::SourceDir() + QStringLiteral("/frame/tests/data/about_box_controls.txt");
  const QStringList missing =
      test::controls::Missing(&box, table, QStringLiteral("TFormAboutBox"), QStringLiteral("TFormAboutBox"));
  EXPECT_TRUE(missing.isEmpty()) << "not in the dialog:\n" << missing.join(u'\n').toStdString();
}

}  // namespace
}  // namespace plovit::frame

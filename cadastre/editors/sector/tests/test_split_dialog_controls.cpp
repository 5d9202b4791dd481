// The sector split dialog against the table of the controls it is built of
// (tests/data/split_dialog_controls.txt, read by testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ControlTable.h"
#include "FrmMakeMultiSC.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(SplitDialogControls, TheDialogHoldsEveryControlOfItsTable) {
  QTemporaryDir dir;
  TFormMakeMultiSC f(dir.filePath(QStringLiteral("VUD.ini")));
  const QString table = test::SourceDir() + QStringLiteral("/cadastre/editors/sector/tests/data/split_dialog_controls.txt");
  const QStringList missing =
      test::controls::Missing(&f, table, QStringLiteral("TFormMakeMultiSC"), QStringLiteral("TFormMakeMultiSC"));
  EXPECT_TRUE(missing.isEmpty()) << "not in the dialog:\n" << missing.join(u'\n').toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::gui

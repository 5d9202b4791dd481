// The update dialog against the table of the controls it is built of
// (tests/data/msg_update_controls.txt, read by testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include <QApplication>

#include "ControlTable.h"
#include "FrmMsgUpdate.h"
#include "PlovitTest.h"

namespace plovit::update {
namespace {

TEST(FrmMsgUpdateControls, TheDialogHoldsEveryControlOfItsTable) {
  TFormMsgUpdate dlg;
  dlg.show();
  QApplication::processEvents();
  const QString table = test::SourceDir() + QStringLiteral("/update/tests/data/msg_update_controls.txt");
  const QStringList missing =
      test::controls::Missing(&dlg, table, QStringLiteral("TFormMsgUpdate"), QStringLiteral("TFormMsgUpdate"));
  EXPECT_TRUE(missing.isEmpty()) << "not in the dialog:\n" << missing.join(u'\n').toStdString();
}

}  // namespace
}  // namespace plovit::update

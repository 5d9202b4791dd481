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
  EXPECT_TRUE(test::controls::HoldsItsTable(&dlg, QStringLiteral("update/tests/data/msg_update_controls.txt"),
                                            QStringLiteral("TFormMsgUpdate")));
}

}  // namespace
}  // namespace plovit::update

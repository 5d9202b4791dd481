// The message form with a check box against the table of the controls it
// is built of (tests/data/msg_cont_controls.txt, read by
// testsupport/ControlTable.h): a question, then a notice, whose two buttons
// read OK and Cancel and whose box reads "Apply for all" when asked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include "ControlTable.h"
#include "FrmMsgCont.h"
#include "PlovitTest.h"

namespace plovit::ui {
namespace {

TEST(MsgContControls, TheFormHoldsEveryControlOfItsTable) {
  ResetMsgContLastPos();
  TFormMsgCont f(nullptr);
  f.SetValueForm(QStringLiteral("Scriem peste aceste rubrici?"), QString(), itConfirmation, false);
  f.show();
  QApplication::processEvents();
  EXPECT_TRUE(test::controls::HoldsItsTable(&f, QStringLiteral("ui/tests/data/msg_cont_controls.txt"),
                                            QStringLiteral("TFormMsgCont")));
  f.close();

  TFormMsgCont notice(nullptr);
  notice.SetValueForm(QStringLiteral("Gata."), QString(), itWarning, true);
  EXPECT_EQ(notice.ButtonYes->text(), QStringLiteral("OK"));
  EXPECT_EQ(notice.ButtonNo->text(), QStringLiteral("Cancel"));
  EXPECT_TRUE(notice.ButtonCancel->isHidden());
  EXPECT_EQ(notice.CheckBoxNoShow->text(), QStringLiteral("Apply for all"));
  EXPECT_EQ(notice.windowTitle(), QStringLiteral("Warning"));
}

}  // namespace
}  // namespace plovit::ui

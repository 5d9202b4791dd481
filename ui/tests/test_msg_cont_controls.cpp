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

// By the kind of the message and the box asked for: Cancel only with a
// question, the box's text, and no box when its text is empty.
TEST(MsgContControls, TheButtonsAndTheBoxFollowTheKindAndTheText) {
  ResetMsgContLastPos();
  struct Case {
    TDlgImageType kind;
    bool applyForAll, emptyNoShow;
    bool cancelShown, boxShown;
    const char* boxText;
  } cases[] = {{itConfirmation, false, false, true, true, "Do not show this message again"},
               {itConfirmation, true, false, true, true, "Apply for all"},
               {itWarning, false, false, false, true, "Do not show this message again"},
               {itInformation, true, false, false, true, "Apply for all"},
               {itThanks, false, false, false, true, "Do not show this message again"},
               {itConfirmation, false, true, true, false, ""}};
  const auto keep = MsgContTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind) * 10 + c.applyForAll);
    if (c.emptyNoShow) MsgContTexts().NoShow.clear();
    TFormMsgCont f(nullptr);
    f.SetValueForm(QStringLiteral("Mesaj"), QString(), c.kind, c.applyForAll);
    EXPECT_EQ(!f.ButtonCancel->isHidden(), c.cancelShown);
    EXPECT_EQ(!f.CheckBoxNoShow->isHidden(), c.boxShown);
    EXPECT_EQ(f.CheckBoxNoShow->text(), QLatin1String(c.boxText));
    EXPECT_TRUE(f.ButtonYes->isEnabled() && f.ButtonNo->isEnabled());
    MsgContTexts() = keep;
  }
}

}  // namespace
}  // namespace plovit::ui

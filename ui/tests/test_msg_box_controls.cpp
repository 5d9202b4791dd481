// The program's message form against the table of the controls it is built
// of (tests/data/msg_box_controls.txt, read by testsupport/ControlTable.h),
// for a question, an information to acknowledge and an error; the form's
// caption is its kind's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QtGlobal>
#include <memory>

#include "ControlTable.h"
#include "MsgBoxes.h"
#include "PlovitTest.h"
#include "UiTestUtil.h"

namespace plovit::ui {
namespace {

TEST(MsgBoxControls, TheFormHoldsEveryControlOfItsTable) {
  const struct {
    const char* section;
    const char* text;
    TMsgBoxType kind;
    TMsgBoxButtons buttons;
    const char* caption;
  } cases[] = {
      {"TMessageForm", "Scriem peste aceste rubrici?", mtConfirmation,
       TMsgBoxButtons(MsgButton(mbYes) | MsgButton(mbNo) | MsgButton(mbYesToAll) | MsgButton(mbCancel)), "Confirm"},
      {"TMessageForm/understand", "Gata.", mtInformation, MsgButton(mbIunderstand), "Information"},
      {"TMessageForm/error", "Eroare.", mtError, MsgButton(mbOK), "Error"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<TMessageForm> f(
        CreateMsgForm(PrimaryMonitor(), QString::fromUtf8(c.text), c.kind, c.buttons, false));
    EXPECT_TRUE(test::controls::HoldsItsTable(f.get(), QStringLiteral("ui/tests/data/msg_box_controls.txt"),
                                              QString::fromLatin1(c.section), QStringLiteral("TMessageForm")))
        << c.section;
    EXPECT_EQ(f->windowTitle(), QString::fromLatin1(c.caption)) << c.section;
    EXPECT_EQ(f->Buttons().size(), qPopulationCount(c.buttons)) << c.section;
  }
}


// Each button set: the buttons in table order, the default one (OK, else
// Yes, else Retry), the one Escape presses (Cancel, else No, else OK), the
// one that has the focus (the default, else the first), what Escape answers
// (-1: the form stays) and what a click on the Help button does (nothing).
TEST(MsgBoxControls, TheDefaultEscapeAndFocusFollowTheButtonSet) {
  const auto set = [](std::initializer_list<TMsgBoxButton> l) {
    TMsgBoxButtons m = 0;
    for (TMsgBoxButton b : l) m |= MsgButton(b);
    return m;
  };
  const struct {
    TMsgBoxButtons buttons;
    QStringList names;
    QString def, esc, focus;
    int escape;
  } cases[] = {
      {set({mbOK}), {"OK"}, "OK", "OK", "OK", 1},
      {set({mbYes, mbNo}), {"Yes", "No"}, "Yes", "No", "Yes", 7},
      {set({mbYes, mbNo, mbYesToAll}), {"Yes", "No", "YesToAll"}, "Yes", "No", "Yes", 7},
      {set({mbYes, mbNo, mbCancel}), {"Yes", "No", "Cancel"}, "Yes", "Cancel", "Yes", 2},
      {set({mbYes, mbNo, mbYesToAll, mbCancel}), {"Yes", "No", "Cancel", "YesToAll"}, "Yes", "Cancel", "Yes", 2},
      {set({mbCancel}), {"Cancel"}, "", "Cancel", "Cancel", 2},
      {set({mbIunderstand}), {"Iunderstand"}, "", "", "Iunderstand", -1},
      {set({mbAbort, mbRetry, mbIgnore}), {"Abort", "Retry", "Ignore"}, "Retry", "", "Retry", -1},
      {set({mbRetry, mbCancel}), {"Cancel", "Retry"}, "Retry", "Cancel", "Retry", 2},
      {set({mbHelp, mbClose}), {"Help", "Close"}, "", "", "Help", -1},
      {set({mbAll, mbNoToAll}), {"All", "NoToAll"}, "", "", "All", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("buttons 0x%1").arg(c.buttons, 4, 16, QChar(u'0')).toStdString());
    QStringList names, defaults;
    QString esc, focus;
    bool helpKeepsItOpen = true;
    int escape = -100;
    uitest::OnNextModal([&](QWidget* w) {
      auto* f = qobject_cast<TMessageForm*>(w);
      ASSERT_NE(f, nullptr);
      QApplication::processEvents();
      for (QPushButton* b : f->Buttons()) {
        names << b->objectName();
        // The focused button takes Enter as well; the one marked default is the form's own.
        if (b == f->DefaultButton()) defaults << b->objectName();
        EXPECT_TRUE(b->isEnabled() && b->isVisible()) << b->objectName().toStdString();
      }
      esc = f->EscapeButton() ? f->EscapeButton()->objectName() : QString();
      focus = f->focusWidget() ? f->focusWidget()->objectName() : QString();
      if (auto* help = f->findChild<QPushButton*>(QStringLiteral("Help"))) {
        help->click();
        helpKeepsItOpen = f->isVisible();
      }
      const QMetaObject::Connection seen =
          QObject::connect(f, &QDialog::finished, [&escape](int r) { escape = r; });
      uitest::Key(f, Qt::Key_Escape);
      QApplication::processEvents();
      QObject::disconnect(seen);
      if (f->isVisible()) escape = -1;
    });
    ShowMsgForm(QStringLiteral("Continuăm?"), mtConfirmation, c.buttons, false);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(defaults, c.def.isEmpty() ? QStringList() : QStringList{c.def});
    EXPECT_EQ(esc, c.esc);
    EXPECT_EQ(focus, c.focus);
    EXPECT_EQ(escape, c.escape);
    EXPECT_TRUE(helpKeepsItOpen);
  }
}

}  // namespace
}  // namespace plovit::ui

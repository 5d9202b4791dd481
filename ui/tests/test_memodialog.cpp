// The memo dialog: its text, buttons and focus, what OK, Close and Escape
// return, and room for the lines asked for.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include "MsgBoxes.h"
#include "UiTestUtil.h"

using namespace plovit::ui;
using uitest::Key;
using uitest::OnNextModal;

namespace {
struct MemoSeen {
  QString text, selected;
  bool hasOK = false, readOnly = false, wraps = false, memoFocused = false;
  int caret = -1, linesRoom = 0;
};

QPlainTextEdit* MemoOf(QWidget* w) { return w->findChild<QPlainTextEdit*>("Memo"); }
QPushButton* ButtonOf(QWidget* w, const char* name) { return w->findChild<QPushButton*>(name); }
}  // namespace

TEST(MemoDialog, ShowsLinesAndReturnsTheEditedTextOnOK) {
  MemoSeen s;
  OnNextModal([&s](QWidget* w) {
    QPlainTextEdit* memo = MemoOf(w);
    ASSERT_NE(memo, nullptr);
    s.text = memo->toPlainText();
    s.caret = memo->textCursor().position();
    s.hasOK = ButtonOf(w, "OK") != nullptr;
    s.readOnly = memo->isReadOnly();
    s.wraps = memo->lineWrapMode() != QPlainTextEdit::NoWrap;
    s.memoFocused = w->focusWidget() == memo;
    s.linesRoom = memo->viewport()->height() / memo->fontMetrics().lineSpacing();
    Key(memo, Qt::Key_A, Qt::ControlModifier);
    s.selected = memo->textCursor().selectedText();
    memo->appendPlainText("Pct 3");
    ButtonOf(w, "OK")->click();
  });
  QString text = "Pct 1\r\nPct 2";
  ASSERT_TRUE(InputMemoDlg("Puncte", "Lista punctelor", "Nr. X Y", "", 0, 20, text, false, true, true));
  EXPECT_EQ(s.text, "Nr. X Y\nPct 1\nPct 2");
  EXPECT_EQ(s.caret, 0);
  EXPECT_TRUE(s.hasOK);
  EXPECT_FALSE(s.readOnly);
  EXPECT_TRUE(s.wraps);
  EXPECT_TRUE(s.memoFocused);
  EXPECT_GE(s.linesRoom, 20);  // room for the least number of lines asked
  EXPECT_EQ(s.selected, QString("Nr. X Y") + QChar(0x2029) + "Pct 1" + QChar(0x2029) + "Pct 2");
  EXPECT_EQ(text, "Nr. X Y\r\nPct 1\r\nPct 2\r\nPct 3");  // the whole text, first line included
}

TEST(MemoDialog, CloseAndEscapeLeaveTheTextAlone) {
  MemoSeen s;
  OnNextModal([&s](QWidget* w) {
    s.hasOK = ButtonOf(w, "OK") != nullptr;
    s.readOnly = MemoOf(w)->isReadOnly();
    s.wraps = MemoOf(w)->lineWrapMode() != QPlainTextEdit::NoWrap;
    s.memoFocused = w->focusWidget() == MemoOf(w);
    ButtonOf(w, "Close")->click();
  });
  QString text = "Raport";
  EXPECT_FALSE(InputMemoDlg("Raport", "", "", "", 0, 0, text, true, false, false));
  EXPECT_FALSE(s.hasOK);
  EXPECT_TRUE(s.readOnly);
  EXPECT_FALSE(s.wraps);
  EXPECT_FALSE(s.memoFocused);  // without OK the Close button has the focus
  EXPECT_EQ(text, "Raport");

  OnNextModal([](QWidget* w) {
    QPlainTextEdit* memo = MemoOf(w);
    memo->setPlainText("changed");
    Key(memo, Qt::Key_Escape);
  });
  QStringList lines{"a", "b"};
  EXPECT_FALSE(InputMemoLinesDlg("Linii", "", "", "", 0, 0, lines, false, false, true));
  EXPECT_EQ(lines, QStringList({"a", "b"}));

  OnNextModal([](QWidget* w) {
    MemoOf(w)->setPlainText("x\ny\nz");
    ButtonOf(w, "OK")->click();
  });
  ASSERT_TRUE(InputMemoLinesDlg("Linii", "", "", "", 0, 0, lines, false, false, true));
  EXPECT_EQ(lines, QStringList({"x", "y", "z"}));
}

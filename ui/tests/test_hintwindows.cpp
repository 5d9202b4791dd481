// Hint timing and widths, the shared colour hint, the hint with a picture.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QImage>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>

#include "HintWindows.h"
#include "MsgBoxes.h"
#include "UiTestUtil.h"

using namespace plovit::ui;

TEST(HintWindows, TimeToShowGrowsWithTheText) {
  plovit::ScopedScreenProvider screens(uitest::TwoMonitors());
  TMyHintBox box;
  EXPECT_EQ(box.TimeToShow(), 16000);
  EXPECT_EQ(ApplicationHints().HintPause, 800);
  EXPECT_EQ(ApplicationHints().HintShortPause, 75);
  box.CalcHintRect(0, QString(300, 'x'));
  EXPECT_EQ(box.TimeToShow(), 17000);
  EXPECT_EQ(ApplicationHints().HintHidePause, 17000);
  box.CalcHintRect(0, QString());
  EXPECT_EQ(box.TimeToShow(), 2000);
}

TEST(HintWindows, WidthLimitsAndHeightCut) {
  plovit::ScopedScreenProvider screens(uitest::TwoMonitors());
  TMyHintBox box;
  EXPECT_EQ(box.HintWidth(), 600);  // set before the screen font rule is on
  box.SetHintWidth(1000);
  EXPECT_EQ(box.HintWidth(), 640);
  box.SetHintWidth(100);
  EXPECT_EQ(box.HintWidth(), 200);
  box.SetUseScreenFont(false);
  box.SetHintWidth(100);
  EXPECT_EQ(box.HintWidth(), 100);
  box.SetUseScreenFont(true);
  box.SetHintWidth(300);

  // Wrapped at the hint width plus the 6 x 2 pixel border allowance.
  QString words;
  for (int i = 0; i < 40; ++i) words += "boundary ";
  TRect r = box.CalcHintRect(0, words);
  EXPECT_LE(r.Width(), 300 + 6);
  EXPECT_GT(r.Height(), 3 * QFontMetrics(box.font()).height());

  // A text taller than the monitor is cut to its height minus 4.
  QString tall;
  for (int i = 0; i < 400; ++i) tall += "line\n";
  EXPECT_EQ(box.CalcHintRect(0, tall).Height(), 1080 - 4);

  // With a fixed width and no auto-resize the framework's width is taken.
  box.SetUseFixWidth(true);
  box.SetAutoResize(false);
  EXPECT_EQ(box.CalcHintRect(500, "short").Width(), 506);
}

TEST(HintWindows, ColourHintIsSharedAndTimed) {
  QWidget form;
  form.setGeometry(100, 100, 400, 200);
  auto* edit = new QLabel("field", &form);
  edit->setGeometry(10, 10, 200, 30);
  form.show();

  ShowColorHint(edit, "nothing yet", 0, false, false, 0);  // no window: nothing happens
  EXPECT_EQ(ColorHintWindow(), nullptr);

  CreateColorHintWindow(&form);
  CreateColorHintWindow(&form);
  ShowColorHint(edit, "", 0, false, false, 0);
  EXPECT_FALSE(ColorHintWindow()->isVisible());  // empty text shows nothing
  ShowColorHint(edit, "Check the area", 0, false, false, 0);
  EXPECT_TRUE(ColorHintWindow()->isVisible());
  EXPECT_TRUE(ColorHintTimerActive());  // hides itself after 4 s
  QPoint tl = edit->mapToGlobal(QPoint(8, 8));
  EXPECT_EQ(ColorHintWindow()->pos(), tl);

  // Kept shown: no timer; the next message box hides it.
  ShowColorHint(edit, "Stays", 0, true, true, 0);
  EXPECT_FALSE(ColorHintTimerActive());
  EXPECT_TRUE(ColorHintWindow()->isVisible());
  uitest::OnNextModal([](QWidget* w) { uitest::Key(w, Qt::Key_Return); });
  ShowInfoMsg("Saved", true);
  EXPECT_FALSE(ColorHintWindow()->isVisible());

  FreeColorHintWindow();
  EXPECT_NE(ColorHintWindow(), nullptr);  // the second dialog still uses it
  FreeColorHintWindow();
  EXPECT_EQ(ColorHintWindow(), nullptr);
}

TEST(HintWindows, AlphaHintGrowsForAPictureOutside) {
  plovit::ScopedScreenProvider screens(uitest::TwoMonitors());
  TAlphaHintWindow hint;
  QImage png(48, 48, QImage::Format_ARGB32);
  png.fill(Qt::red);
  hint.LoadImageFromPng(&png);
  hint.ImageRect = {-50, 0, -2, 48};
  hint.ActivateHint({500, 300, 700, 360}, "Picture on the left");
  EXPECT_EQ(hint.WindowRect(), (TRect{450, 300, 700, 364}));
  EXPECT_TRUE(hint.HasRectInt());
  EXPECT_EQ(hint.RectInt(), (TRect{50, 0, 250, 64}));  // the text keeps its place
  EXPECT_TRUE(hint.TranspBkg());
  EXPECT_EQ(hint.WindowColor(), QColor(0xDC, 0xDC, 0xDC));

  // Near the right edge of the last monitor it moves left to stay on it.
  TAlphaHintWindow edge;
  edge.ActivateHint({4700, 100, 4900, 150}, "Edge");
  EXPECT_EQ(edge.WindowRect().Right, 4800);
}

namespace {
TMyHintBox* ShownHintBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* b = qobject_cast<TMyHintBox*>(w); b && b->isVisible()) return b;
  return nullptr;
}
}  // namespace

// A dialog that sets up the colour hint shows the hints of its controls in
// the program's hint window, for a time that follows the text, and the hint
// goes when the pointer leaves the control.
TEST(HintWindows, DialogHintsUseTheProgramHintWindow) {
  QWidget form;
  form.setGeometry(100, 100, 400, 200);
  auto* button = new QPushButton("Add", &form);
  button->setGeometry(10, 10, 100, 30);
  const QString tip = QString(300, 'h');
  button->setToolTip(tip);
  form.show();
  CreateColorHintWindow(&form);

  QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(button, &help);
  TMyHintBox* box = ShownHintBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Text(), tip);
  EXPECT_EQ(box->TimeToShow(), 17000);
  EXPECT_EQ(ApplicationHints().HintHidePause, 17000);

  // Shown again with another text, the time is that text's even without
  // measuring it first.
  box->ActivateHint({0, 0, 50, 20}, "Short");
  EXPECT_EQ(box->TimeToShow(), 5 * 50 + 2000);
  EXPECT_EQ(ApplicationHints().HintHidePause, 2250);

  QApplication::sendEvent(button, &help);
  ASSERT_EQ(ShownHintBox(), box);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(button, &leave);
  EXPECT_EQ(ShownHintBox(), nullptr);
  FreeColorHintWindow();
}

// A dialog's hint comes the hint pause after the pointer entered its control,
// even when the platform asks for it earlier; moving on to the next control
// while a hint is up it comes after the short pause.
TEST(HintWindows, DialogHintsComeAfterTheHintPauses) {
  QWidget form;
  form.setGeometry(100, 100, 400, 200);
  auto* a = new QPushButton("Add", &form);
  a->setGeometry(10, 10, 100, 30);
  a->setToolTip("Adds a row");
  auto* b = new QPushButton("Delete", &form);
  b->setGeometry(120, 10, 100, 30);
  b->setToolTip("Deletes the row");
  form.show();
  QApplication::processEvents();
  CreateColorHintWindow(&form);
  const auto enter = [](QWidget* w) {
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(w, &e);
  };
  const auto leave = [](QWidget* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
  };
  const auto asked = [](QWidget* w) {
    QHelpEvent e(QEvent::ToolTip, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w, &e);
  };
  const auto shown = [] {
    QElapsedTimer t;
    t.start();
    while (!ShownHintBox() && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return ShownHintBox();
  };
  // A key press takes any hint away: the next one waits the whole pause.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
  QApplication::sendEvent(&form, &key);

  QElapsedTimer since;
  since.start();
  enter(a);
  asked(a);
  EXPECT_EQ(ShownHintBox(), nullptr) << "asked for before the pause";
  ASSERT_NE(shown(), nullptr);
  const qint64 first = since.elapsed();
  EXPECT_GE(first, ApplicationHints().HintPause);
  EXPECT_EQ(ShownHintBox()->Text(), "Adds a row");

  leave(a);
  since.restart();
  enter(b);
  asked(b);
  EXPECT_EQ(ShownHintBox(), nullptr);
  ASSERT_NE(shown(), nullptr);
  EXPECT_GE(since.elapsed(), ApplicationHints().HintShortPause);
  EXPECT_LT(since.elapsed(), first);
  EXPECT_EQ(ShownHintBox()->Text(), "Deletes the row");

  leave(b);
  FreeColorHintWindow();
}

// What a probe waits for before it types or picks, so that no step depends
// on the machine's speed: the control's place on the screen held (a panel
// still opening, a layout still growing, a window the window manager still
// moves), the control holding the keys (the program's focus in the active
// window, and that window holding the X server's input focus), a list's
// items there. Each wait ends at its event, has a deadline, and says on
// stderr what it waited for and what was there instead when it did not come.
// Header only, beside WindowProbe.h, for the probe programs and the window
// tests that drive a window through the X server.
#pragma once

#include <QAbstractAnimation>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdio>
#include <functional>

#include "WindowProbe.h"

namespace plovit::test::probe {

// Under an X server (the server's input focus can be asked).
inline bool OnX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The name a failure's message gives a widget: its object name, else its class.
inline QString NameOf(const QWidget* w) {
  if (!w) return QStringLiteral("none");
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The widget holds the keys a typed key needs: it has the program's focus
// (itself or through its focus proxy) in its window, which is the active
// one, and under an X server that window holds the server's input focus too:
// xdotool's keys go to the window holding it, whichever the program counts
// active.
inline bool HoldsKeys(const QWidget* w) {
  if (!w || !w->isVisible() || !w->hasFocus() || !w->window()->isActiveWindow()) return false;
  return !OnX() || XFocusWindow() == w->window()->winId();
}

// Where the focus is instead, for a failure's message.
inline QString FocusState(const QWidget* w) {
  const QWidget* f = QApplication::focusWidget();
  const QWidget* active = QApplication::activeWindow();
  QString s = QStringLiteral("the program's focus is on '%1' in window '%2', the active window is '%3'")
                  .arg(NameOf(f), f ? f->window()->windowTitle() : QStringLiteral("-"),
                       active ? active->windowTitle() : QStringLiteral("none of the program's"));
  if (OnX() && w)
    s += QStringLiteral(", the X server's input focus is on window %1 (the control's window is %2)")
             .arg(qulonglong(XFocusWindow()))
             .arg(qulonglong(w->window()->winId()));
  return s;
}

// Waits (ms at most) until w holds the keys (HoldsKeys); false, with what was
// waited for (how: what was meant to give it the focus) and where the focus
// is instead on stderr, when it does not come.
inline bool WaitKeys(QWidget* w, const char* how, int ms = 30000) {
  const QPointer<QWidget> p(w);
  if (WaitUntil([&p] { return HoldsKeys(p); }, ms)) return true;
  std::fprintf(stderr, "TIMEOUT after %d ms waiting for '%s' in window '%s' to hold the keys after %s: %s\n", ms,
               qPrintable(NameOf(p)), p ? qPrintable(p->window()->windowTitle()) : "gone", how,
               qPrintable(FocusState(p)));
  return false;
}

// No animation of the widget's window runs: a panel that slides open moves
// and widens the controls in it until its animation has ended, however long
// a loaded machine takes over its steps.
inline bool AnimationsRest(const QWidget* w) {
  for (const QAbstractAnimation* a : w->window()->findChildren<QAbstractAnimation*>())
    if (a->state() == QAbstractAnimation::Running) return false;
  return true;
}

// Waits (ms at most) until the widget is shown, no animation of its window
// runs, and its place on the screen and its size have held still for
// heldMs: a click sent then lands where the widget stays. False, with the
// widget and its last place on stderr, when it does not hold.
inline bool WaitPlaceHeld(QWidget* w, int heldMs = 150, int ms = 20000) {
  const QPointer<QWidget> p(w);
  QElapsedTimer t, still;
  t.start();
  still.start();
  QRect last;
  bool resting = false;
  while (t.elapsed() < ms) {
    if (!p) break;
    const QRect now = p->isVisible() ? QRect(p->mapToGlobal(QPoint(0, 0)), p->size()) : QRect();
    resting = AnimationsRest(p);
    if (now != last || !resting) last = now, still.restart();
    if (now.isValid() && still.elapsed() >= heldMs) return true;
    Settle(20);
  }
  std::fprintf(stderr,
               "TIMEOUT after %d ms waiting for '%s' to be shown and hold its place %d ms (last at %d,%d %dx%d, "
               "animations of its window %s)\n",
               ms, qPrintable(NameOf(p)), heldMs, last.x(), last.y(), last.width(), last.height(),
               resting ? "at rest" : "running");
  return false;
}

// Clicked at a point once its place holds (WaitPlaceHeld), then waited
// until it holds the keys (WaitKeys): the keys typed next reach it. False,
// what was missing on stderr, when it did not come.
inline bool ClickInForKeys(QWidget* w, const QPoint& local, int ms = 30000) {
  if (!w) {
    std::fprintf(stderr, "no control to click for the keys\n");
    return false;
  }
  if (!WaitPlaceHeld(w)) return false;
  XClickIn(w, local);
  return WaitKeys(w, "a click", ms);
}
inline bool ClickForKeys(QWidget* w, int ms = 30000) { return ClickInForKeys(w, w ? w->rect().center() : QPoint(), ms); }

// Waits (ms at most) until the list holds an item for which index finds a
// place (a list filled from a register or after another list's choice is
// filled once that is done); the item's index, or -1 with the list's items
// on stderr when it does not come.
inline int WaitListItem(QComboBox* c, const std::function<int(QComboBox*)>& index, const char* what, int ms = 30000) {
  int at = -1;
  const QPointer<QComboBox> p(c);
  if (WaitUntil([&] { return p && (at = index(p)) >= 0; }, ms)) return at;
  QStringList items;
  for (int i = 0; p && i < p->count() && i < 20; ++i) items << p->itemText(i);
  std::fprintf(stderr, "TIMEOUT after %d ms waiting for the list '%s' to hold %s: it holds %d item(s) [%s]\n", ms,
               qPrintable(NameOf(p)), what, p ? p->count() : 0, qPrintable(items.join(QStringLiteral(" | "))));
  return -1;
}

}  // namespace plovit::test::probe

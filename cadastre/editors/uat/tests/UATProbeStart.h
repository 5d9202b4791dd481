// What the UAT editor's window probes share: the editor's files in a folder,
// the editor window opened as a start opens it (framed and placed by the
// window manager, activated, active, holding the input focus), and the
// user's steps each followed by a wait for what the next step needs: keys
// and text only to a window holding the X server's input focus, clicks and
// pointer moves placed from the window's real position, waits bounded and
// named on stderr when they run out. Header only, for the probe programs
// (they link no test library).
#pragma once

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QPixmap>
#include <QRect>
#include <QSaveFile>
#include <QScreen>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>

#include "FrmRozIRI.h"
#include "WindowProbe.h"

namespace plovit::cadastre::gui::uatprobe {

namespace probe = plovit::test::probe;

// The editor's settings files in the folder: Plovit.ini, VUD.ini.
inline TUATEditorFiles FilesIn(const QString& dir) {
  TUATEditorFiles files;
  files.iniFile = QDir(dir).filePath(QStringLiteral("Plovit.ini"));
  files.optFile = QDir(dir).filePath(QStringLiteral("VUD.ini"));
  return files;
}

// The start of the editor on a work file ("/UA", the file; none: a new work).
inline TUATStart StartOn(const QString& work = {}) {
  TUATStart start;
  start.code = QStringLiteral("/UA");
  start.file = work;
  return start;
}

// Waits until done holds; false, what was waited for on stderr, when it did
// not.
using probe::WaitFor;

// The window holds the X server's input focus (and is the program's active
// window), asked for once more when late: what a key needs.
inline bool WaitKeyFocus(QWidget* w) {
  QWidget* top = w->window();
  if (!top->isActiveWindow()) {
    top->raise();
    top->activateWindow();
  }
  if (WaitFor("the window to be active and hold the input focus",
              [top] { return top->isActiveWindow() && probe::XFocusWindow() == top->winId(); }, 15000))
    return true;
  QWidget* a = QApplication::activeWindow();
  std::fprintf(stderr, "  window %s (%llu), active: %s, input focus: %llu\n", top->metaObject()->className(),
               (unsigned long long)top->winId(), a ? a->metaObject()->className() : "none",
               (unsigned long long)probe::XFocusWindow());
  return false;
}

// The editor window shown until the window manager has framed and placed it,
// activated as the program's start activates it, active and holding the
// input focus, and what the X server sent meanwhile handled. False (the
// reason on stderr) when no frame came.
inline bool OpenEditor(TFormRozIRI* form) {
  if (!probe::ShowFramed(form, [form] { form->FirstActivation(); })) return false;
  probe::WaitReady(form);
  WaitKeyFocus(form);
  probe::SyncX();
  return true;
}

// A key pressed as a user presses it, once the window of w holds the focus.
inline void Key(QWidget* w, const QString& key) { probe::XKeyFocused(w->window(), key); }

// Text typed as a user types it, once the window of w holds the focus.
inline void Type(QWidget* w, const QString& text, int delayMs = 40) {
  probe::WaitActiveForKeys({QStringLiteral("type"), QStringLiteral("--window"), QString::number(w->window()->winId())});
  probe::XdoNow({QStringLiteral("type"), QStringLiteral("--delay"), QString::number(delayMs), text});
}

// The pointer moved onto a point of the widget, placed from its window's
// real position; the move awaited (none asked where the pointer stands).
inline void MoveTo(QWidget* w, const QPoint& local) {
  QWidget* top = w->window();
  const QPoint at = (QPointF(w->mapTo(top, local)) * w->devicePixelRatioF()).toPoint();
  probe::XdoNow(QStringList{QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(top->winId())} +
                probe::MoveSync(w, local) + QStringList{QString::number(at.x()), QString::number(at.y())});
}

// The pointer moved onto a point of the widget placed on the screen (for a
// window whose X window the program makes anew, as a change of its
// stay-in-front flag does); the move awaited.
inline void MoveToScreen(QWidget* w, const QPoint& local) {
  const QPoint at = probe::ScreenPixel(w, local);
  probe::XdoNow(QStringList{QStringLiteral("mousemove")} + probe::MoveSync(w, local) +
                QStringList{QString::number(at.x()), QString::number(at.y())});
}

// A left click at a point of the widget (its centre when none is given).
inline void Click(QWidget* w, const QPoint& local) { probe::XClickIn(w, local); }
inline void Click(QWidget* w) { probe::XClickIn(w, w->rect().center()); }

// The window's frame has held still for 300 ms (the window manager's moves
// are over), 10 s at most.
inline bool WaitStill(QWidget* w) {
  QElapsedTimer still;
  still.start();
  QRect last = w->frameGeometry();
  return WaitFor("the window's frame to hold still", [&] {
    const QRect now = w->frameGeometry();
    if (now != last) last = now, still.restart();
    return probe::Framed(w) && still.elapsed() >= 300;
  }, 10000);
}

// The picture of the window with its frame, as the screen shows it: taken
// once the window is shown, framed by the window manager and lies on its
// screen (10 s at most), of the part of the frame on the screen, and written
// whole or not at all. False, with why on stderr, when no picture was kept.
inline bool Shot(QWidget* w, const QString& file) {
  QWidget* top = w->window();
  QScreen* screen = nullptr;
  QRect f;
  const auto onScreen = [&] {
    screen = top->screen();
    f = top->frameGeometry();
    if (screen) f &= screen->virtualGeometry();
    return top->isVisible() && probe::Framed(top) && screen && !f.isEmpty();
  };
  const auto state = [&] {
    const QRect g = top->frameGeometry();
    return QStringLiteral("window '%1' shown %2, framed %3, frame %4,%5 %6x%7, screen %8")
        .arg(top->windowTitle())
        .arg(top->isVisible())
        .arg(probe::Framed(top))
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .arg(screen ? QStringLiteral("%1x%2").arg(screen->virtualGeometry().width()).arg(screen->virtualGeometry().height())
                    : QStringLiteral("none"));
  };
  if (!WaitFor("the window to be shown, framed and on its screen for its picture", onScreen, 10000)) {
    std::fprintf(stderr, "  no picture %s: %s\n", qPrintable(file), qPrintable(state()));
    return false;
  }
  const QPixmap shot = screen->grabWindow(0, f.x(), f.y(), f.width(), f.height());
  if (shot.isNull()) {
    std::fprintf(stderr, "no picture %s: the screen gave none of %d,%d %dx%d (%s)\n", qPrintable(file), f.x(), f.y(),
                 f.width(), f.height(), qPrintable(state()));
    return false;
  }
  QSaveFile out(file);
  QImageWriter writer(&out, "png");
  if (!out.open(QIODevice::WriteOnly) || !writer.write(shot.toImage()) || !out.commit()) {
    std::fprintf(stderr, "no picture %s: %s\n", qPrintable(file),
                 qPrintable(writer.error() != QImageWriter::UnknownError ? writer.errorString() : out.errorString()));
    return false;
  }
  return true;
}

// The visible top-level window of that name, or none.
inline QWidget* TopNamed(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

}  // namespace plovit::cadastre::gui::uatprobe

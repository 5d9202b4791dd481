// The frame of a top-level window as the window manager has drawn it.
//
// QWidget::frameGeometry() keeps the frame margins it read at the last move
// or resize; when the window manager sets them later (it often does just
// after mapping a window), the widget goes on answering a rectangle without
// a frame. The window's own margins are read again whenever they changed, so
// these routines ask the window and fall back to the widget's rectangle for
// a window not created yet and for child widgets.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace plovit {

// The frame margins of a top-level window (none for a child or a window
// without a frame).
QMargins WindowFrameMargins(const QWidget* w);

// The frame rectangle, in screen coordinates, of a top-level window;
// frameGeometry() for anything else.
QRect WindowFrameGeometry(const QWidget* w);

// Shown, and the window manager has put a frame around it.
bool WindowIsFramed(const QWidget* w);

}  // namespace plovit

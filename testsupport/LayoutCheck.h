// The geometry of a shown window read from its live widget tree, for the
// probes of the screen tests (header only; they link no test library). A
// window fits when its frame lies on its screen's available area and, for
// every visible control of it:
//   OUTSIDE   the control lies inside its parent (and so inside the window);
//             a control inside a scrolling area is measured against the
//             scrolled content, which the area's scroll bars reach;
//   SQUEEZED  a panel with a layout is not smaller than that layout's
//             minimum (a layout forced below its minimum lays its controls
//             over one another);
//   OVERLAP   a label does not overlap a sibling control;
//   CUT       a one-line label or a button is as wide as its text needs.
// Each problem is one line: "KIND <window> <control> <geometry …>". A framed
// window's frame is measured once it has come onto its work area (20 s at
// most: the window manager and the program place it after it is framed).
// InViewProblems adds, for a control that must be seen without scrolling (a
// window's button bar):
//   HIDDEN    the control lies wholly in the visible part of every scrolling
//             area around it.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QRect>
#include <QScreen>
#include <QScrollBar>
#include <QSplitterHandle>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QToolButton>
#include <QWidget>

#include "WindowFrame.h"

namespace plovit::test::probe {

inline QString LayoutName(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

inline QString RectText(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Inside an item view's or an editor's viewport (a cell editor, a header):
// the view clips and scrolls them itself.
inline bool InsideItemViewport(const QWidget* w, const QWidget* top) {
  for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
    if (auto* a = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); a && a->viewport() == p)
      return !a->inherits("QScrollArea");
  for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p) && !p->inherits("QScrollArea")) return true;
  return false;
}

// The widgets the check passes over: a scroll area's own parts, splitter
// handles, combo boxes' popups, and what lives inside item views.
inline bool LayoutSkipped(const QWidget* w, const QWidget* top) {
  if (qobject_cast<const QScrollBar*>(w) || qobject_cast<const QSplitterHandle*>(w)) return true;
  if (w->inherits("QFocusFrame") || w->inherits("QRubberBand") || w->inherits("QSizeGrip") ||
      w->inherits("QComboBoxPrivateContainer") || w->inherits("QMenu") || w->inherits("QToolBarExtension"))
    return true;
  return InsideItemViewport(w, top);
}

// Width the control's text needs: one-line labels and buttons.
inline int TextNeed(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    if (l->wordWrap() || l->text().isEmpty() || l->pixmap().isNull() == false) return 0;
    if (l->textFormat() == Qt::RichText || l->text().contains(u'<')) return 0;
    return l->minimumSizeHint().width();
  }
  if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w) || w->inherits("QPushButton"))
    return static_cast<const QAbstractButton*>(w)->text().isEmpty() ? 0 : w->sizeHint().width();
  if (auto* t = qobject_cast<const QToolButton*>(w))
    return t->text().isEmpty() || t->toolButtonStyle() == Qt::ToolButtonIconOnly ? 0 : t->sizeHint().width();
  return 0;
}

// Until the frame of the window lies on its screen's work area (ms at most),
// the program's events handled meanwhile; at once for a window no window
// manager frames (the offscreen platform, a server without one), which
// stands where the program puts it.
inline bool WaitFrameOnWorkArea(const QWidget* top, int ms) {
  const auto on = [top] {
    return top->screen() && top->screen()->availableGeometry().contains(plovit::WindowFrameGeometry(top));
  };
  if (!plovit::WindowIsFramed(top)) return on();
  QElapsedTimer t;
  t.start();
  while (!on() && t.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  return on();
}

inline QStringList LayoutProblems(QWidget* top) {
  QStringList out;
  const QString win = top->objectName().isEmpty() ? QString::fromLatin1(top->metaObject()->className()) : top->objectName();
  // The frame on the screen's available area. A window the window manager
  // has framed is placed by it, and then fitted onto its work area by the
  // program, after it is framed (late on a loaded machine): its frame is
  // measured once it lies there, or once it has not come there in 20 s.
  WaitFrameOnWorkArea(top, 20000);
  if (QScreen* s = top->screen()) {
    const QRect frame = plovit::WindowFrameGeometry(top), avail = s->availableGeometry();
    if (!avail.contains(frame))
      out << QStringLiteral("OFFSCREEN %1 frame %2 screen %3").arg(win, RectText(frame), RectText(avail));
  }
  const QList<QWidget*> all = top->findChildren<QWidget*>();
  for (QWidget* w : all) {
    if (!w->isVisible() || w->isWindow() || !w->parentWidget() || LayoutSkipped(w, top)) continue;
    const QWidget* p = w->parentWidget();
    // A scrolling area's content is as large as it needs: its scroll bars reach it.
    auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
    const bool scrolled = area && area->viewport() == p && area->inherits("QScrollArea");
    if (!scrolled && !p->rect().contains(w->geometry()))
      out << QStringLiteral("OUTSIDE %1 %2 %3 in %4 %5").arg(win, LayoutName(w), RectText(w->geometry()), LayoutName(p),
                                                           RectText(p->rect()));
    if (QLayout* l = w->layout(); l && !qobject_cast<QAbstractScrollArea*>(w)) {
      const QSize need = l->minimumSize();
      if (w->width() < need.width() || w->height() < need.height())
        out << QStringLiteral("SQUEEZED %1 %2 %3x%4 below %5x%6")
                   .arg(win, LayoutName(w))
                   .arg(w->width())
                   .arg(w->height())
                   .arg(need.width())
                   .arg(need.height());
    }
    if (const int need = TextNeed(w); need > w->width())
      out << QStringLiteral("CUT %1 %2 %3 wide, its text needs %4").arg(win, LayoutName(w)).arg(w->width()).arg(need);
    if (!qobject_cast<QLabel*>(w)) continue;
    for (QWidget* o : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (o == w || !o->isVisible() || o->isWindow() || LayoutSkipped(o, top)) continue;
      // A label and the frame it names (a group box's title is its own).
      if (qobject_cast<QGroupBox*>(o) && o->geometry().contains(w->geometry())) continue;
      if (qobject_cast<QLabel*>(o) && o < w) continue;  // each pair of labels once
      const QRect both = w->geometry() & o->geometry();
      if (both.width() > 1 && both.height() > 1)
        out << QStringLiteral("OVERLAP %1 %2 %3 %4 %5")
                   .arg(win, LayoutName(w), RectText(w->geometry()), LayoutName(o), RectText(o->geometry()));
    }
  }
  return out;
}

inline QStringList InViewProblems(QWidget* top, QWidget* control) {
  QStringList out;
  if (!control || !control->isVisible()) return out;
  const QString win = LayoutName(top);
  QRect seen(control->mapTo(top, QPoint(0, 0)), control->size());
  const QRect whole = seen;
  for (QWidget* p = control->parentWidget(); p && p != top; p = p->parentWidget())
    if (auto* a = qobject_cast<QAbstractScrollArea*>(p->parentWidget()); a && a->viewport() == p)
      seen &= QRect(p->mapTo(top, QPoint(0, 0)), p->size());
  seen &= top->rect();
  if (seen != whole)
    out << QStringLiteral("HIDDEN %1 %2 %3 seen %4").arg(win, LayoutName(control), RectText(whole), RectText(seen));
  return out;
}

}  // namespace plovit::test::probe

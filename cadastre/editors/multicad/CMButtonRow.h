// A row of the window's tool buttons that goes on in further rows when the
// window is narrow (a tool bar would hide the buttons that do not fit behind
// its extension arrow).
#pragma once

#include <QEvent>
#include <QFrame>
#include <QScrollArea>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "FlowLayout.h"

namespace plovit::cadastre::gui {

// A text tool button named name, with its hint (none when empty), checkable
// when toggle, made in parent.
inline QToolButton* MakeTextToolButton(QWidget* parent, const char* name, const QString& text,
                                       const QString& hint = QString(), bool toggle = false) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setText(text);
  b->setToolTip(hint);
  b->setCheckable(toggle);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

// The same button added to bar: a flow layout on parent or a row of tool
// buttons (then parent is the row itself).
template <class Bar>
QToolButton* AddTextToolButton(Bar& bar, QWidget* parent, const char* name, const QString& text,
                               const QString& hint = QString(), bool toggle = false) {
  QToolButton* b = MakeTextToolButton(parent, name, text, hint, toggle);
  bar.addWidget(b);
  return b;
}

class TCMButtonRow : public QWidget {
 public:
  explicit TCMButtonRow(QWidget* parent) : QWidget(parent), FLay(new ui::TFlowLayout(this, 2, 2)) {
    FLay->setContentsMargins(0, 0, 0, 0);
  }
  void addWidget(QWidget* w) { FLay->addWidget(Flat(w)); }
  void addSeparator() { FLay->addWidget(Separator()); }
  // w placed right after the control named after (at the end when none is).
  void InsertAfter(const QString& after, QWidget* w) {
    int at = FLay->count();
    for (int i = 0; i < FLay->count(); ++i)
      if (QWidget* x = FLay->itemAt(i)->widget(); x && x->objectName() == after) at = i + 1;
    FLay->InsertWidget(at, Flat(w));
  }
  // A text button named name placed after the control named after, which
  // then names the new button (so that buttons added in turn keep their
  // order); click runs on a click.
  template <class Fn>
  QToolButton* AddTextButtonAfter(QString& after, const char* name, const QString& face, const QString& hint,
                                  QObject* context, Fn click) {
    QToolButton* b = MakeTextToolButton(this, name, face, hint);
    QObject::connect(b, &QToolButton::clicked, context, click);
    InsertAfter(after, b);
    after = b->objectName();
    return b;
  }

 private:
  QWidget* Flat(QWidget* w) {
    if (auto* b = qobject_cast<QToolButton*>(w)) b->setAutoRaise(true);
    return w;
  }
  QWidget* Separator() {
    auto* f = new QFrame(this);
    f->setFrameShape(QFrame::VLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
  }
  ui::TFlowLayout* FLay;
};

// The rows of tool buttons above the table, one under the other, in a box
// as tall as the lines of buttons that have whole room in what the window
// leaves once everything else under and over it has its least height (the
// table its whole rows): on a short window (a small screen, a large scale)
// the other lines scroll in it, by whole lines, with the wheel or the arrows.
class TCMButtonRowsBox : public QScrollArea {
 public:
  explicit TCMButtonRowsBox(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A click on a button of the rows leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    auto* inner = new QWidget(this);
    FLay = new QVBoxLayout(inner);
    FLay->setContentsMargins(0, 0, 0, 0);
    FLay->setSpacing(4);
    setWidget(inner);
    // The rows' room is asked for again whenever they flow anew.
    inner->installEventFilter(this);
    // The room left by the window is known at each resize of its client and
    // each change of what else it holds.
    if (parent) parent->installEventFilter(this);
    // Scrolled, the rows stop at the top of a line: no line is cut at the top.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { SnapToLine(v); });
  }
  // The layout the rows are added to.
  QVBoxLayout* Rows() const { return FLay; }
  // The table under the rows: it keeps its least height (its whole rows) in
  // view, the rows take what it leaves.
  void SetTable(QWidget* table) {
    FTable = table;
    if (table) table->installEventFilter(this);
    PostFit();
  }
  // Fits the rows at once to the room the window leaves now, and lays the
  // window out again with them: what the window needs is measured right
  // after (a box left as tall as a taller client allowed would cut the
  // table and ask the window to grow for what the box gives back anyway).
  void FitNow() {
    QLayout* l = parentWidget() ? parentWidget()->layout() : nullptr;
    if (l) l->activate();
    FitToRoom();
    if (l) l->activate();
  }
  // Set once the table lies in its panel: the panel's resizes count too.
  void WatchTablePanel() {
    if (FTable && FTable->parentWidget()) FTable->parentWidget()->installEventFilter(this);
  }
  QSize sizeHint() const override {
    const int w = width() > 0 ? width() : widget()->sizeHint().width();
    return {widget()->minimumSizeHint().width(), RowsHeight(w)};
  }
  QSize minimumSizeHint() const override {
    // The tallest control of the first row, and the scroll bar's own least length.
    int row = 0;
    if (QLayoutItem* first = FLay->itemAt(0); first && first->widget())
      for (const QWidget* c : first->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        row = std::max(row, c->sizeHint().height());
    return {widget()->minimumSizeHint().width(), std::max(row, verticalScrollBar()->minimumSizeHint().height())};
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == widget() && (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Resize)) {
      const int h = RowsHeight(width());
      if (h != FAskedHeight) {
        FAskedHeight = h;
        updateGeometry();
      }
      PostFit();
    } else if ((o == parentWidget() && (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest)) ||
               (FTable && (o == FTable || o == FTable->parentWidget()) && e->type() == QEvent::Resize)) {
      // Resized, or a panel shown or hidden round the table.
      PostFit();
    }
    return QScrollArea::eventFilter(o, e);
  }
  void resizeEvent(QResizeEvent* e) override {
    QScrollArea::resizeEvent(e);
    const int h = RowsHeight(width());
    if (h != FAskedHeight) {
      FAskedHeight = h;
      updateGeometry();
    }
    ShowWholeRows();
  }

 private:
  struct TLine {
    int Top = 0, Bottom = 0;
  };
  // The lines of buttons as they flow now, from the top (in the rows' widget).
  std::vector<TLine> Lines() const {
    std::vector<TLine> spans;
    for (int i = 0; i < FLay->count(); ++i) {
      QWidget* bar = FLay->itemAt(i)->widget();
      if (!bar || bar->isHidden()) continue;
      for (const QWidget* c : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (c->isHidden() || c->height() <= 0) continue;
        const int top = c->mapTo(widget(), QPoint(0, 0)).y();
        spans.push_back({top, top + c->height()});
      }
    }
    std::sort(spans.begin(), spans.end(), [](const TLine& a, const TLine& b) { return a.Top < b.Top; });
    std::vector<TLine> lines;
    for (const TLine& s : spans)
      if (lines.empty() || s.Top >= lines.back().Bottom) lines.push_back(s);
      else lines.back().Bottom = std::max(lines.back().Bottom, s.Bottom);
    return lines;
  }
  void PostFit() {
    if (FFitPosted) return;
    FFitPosted = true;
    QTimer::singleShot(0, this, [this] {
      FFitPosted = false;
      FitToRoom();
    });
  }
  // As tall as the whole lines that fit in the room the window leaves.
  void FitToRoom() {
    QWidget* host = parentWidget();
    QLayout* l = host ? host->layout() : nullptr;
    const std::vector<TLine> lines = Lines();
    if (!l || lines.empty() || !isVisible()) return;
    const int own = minimumHeight() > 0 ? minimumHeight() : minimumSizeHint().height();
    int room = host->height() - (l->minimumSize().height() - own);
    if (FTable && FTable->isVisible()) {
      // What the table shows of itself against what it needs: the rows give
      // back what it lacks, or take what it has over.
      const QWidget* top = window();
      QRect shown(FTable->mapTo(top, QPoint(0, 0)), FTable->size());
      for (const QWidget* p = FTable->parentWidget(); p && p != top; p = p->parentWidget())
        shown &= QRect(p->mapTo(top, QPoint(0, 0)), p->size());
      room = height() + std::max(0, shown.height()) - FTable->minimumHeight();
    }
    const int all = RowsHeight(width());
    int h = lines.front().Bottom;
    if (all <= room) {
      h = all;
    } else {
      for (const TLine& line : lines)
        if (line.Bottom <= room) h = std::max(h, line.Bottom);
    }
    if (h != height() || minimumHeight() != h || maximumHeight() != h) setFixedHeight(h);
    verticalScrollBar()->setSingleStep(std::max(1, lines.front().Bottom - lines.front().Top + FLay->spacing()));
  }
  // The view starts at a line's top, the one nearest to v, down to the top
  // from which the last line is in view (that one at the scroll bar's end).
  void SnapToLine(int v) {
    if (FSnapping) return;
    const std::vector<TLine> lines = Lines();
    if (lines.empty()) return;
    int last = 0;
    for (const TLine& line : lines)
      if (lines.back().Bottom - line.Top <= height()) {
        last = line.Top;
        break;
      }
    // At the end of the scroll bar: the last lines.
    const bool atEnd = v >= verticalScrollBar()->maximum();
    int best = atEnd ? last : 0;
    for (const TLine& line : lines)
      if (!atEnd && line.Top <= last && std::abs(line.Top - v) < std::abs(best - v)) best = line.Top;
    FSnapping = true;
    ShowWholeRows(best);
    // The view made lower for the lines at best: the scroll bar's end is
    // there already (the box sets its range again at its next layout).
    if (best > verticalScrollBar()->maximum()) verticalScrollBar()->setMaximum(best);
    if (best != verticalScrollBar()->value()) verticalScrollBar()->setValue(best);
    FSnapping = false;
  }
  // The height of all the rows laid out at width w (without a scroll bar).
  int RowsHeight(int w) const {
    QLayout* l = widget()->layout();
    return l && l->hasHeightForWidth() ? l->heightForWidth(w) : widget()->sizeHint().height();
  }
  // Lower than its rows, the box shows only the rows it has whole room for
  // (a row cut in half reads as a broken bar).
  // Scrolled, the lines in view from the line at the top of the view (at:
  // the view's top; the scroll bar's value when none is given).
  void ShowWholeRows(int at = -1) {
    int shown = height();
    if (RowsHeight(width()) > height()) {
      if (at < 0) at = verticalScrollBar()->value();
      int best = 0;
      for (const TLine& line : Lines())
        if (line.Top >= at && line.Bottom - at <= height()) best = std::max(best, line.Bottom - at);
      if (best > 0) shown = best;
    }
    if (height() - shown != FMarginBottom) {
      FMarginBottom = height() - shown;
      setViewportMargins(0, 0, 0, FMarginBottom);
    }
  }
  QVBoxLayout* FLay = nullptr;
  QPointer<QWidget> FTable;
  int FAskedHeight = -1, FMarginBottom = 0;
  bool FFitPosted = false, FSnapping = false;
};

}  // namespace plovit::cadastre::gui

// A row of the window's tool buttons that goes on in further rows when the
// window is narrow (a tool bar would hide the buttons that do not fit behind
// its extension arrow).
#pragma once

#include <QEvent>
#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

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
// that asks for the height of all their rows at its width and may be made as
// low as one row: on a short window (a small screen, a large scale) the rows
// scroll in it and the table under it keeps its rows.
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
  }
  // The layout the rows are added to.
  QVBoxLayout* Rows() const { return FLay; }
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
  // The height of all the rows laid out at width w (without a scroll bar).
  int RowsHeight(int w) const {
    QLayout* l = widget()->layout();
    return l && l->hasHeightForWidth() ? l->heightForWidth(w) : widget()->sizeHint().height();
  }
  // Lower than its rows, the box shows only the rows it has whole room for
  // (a row cut in half reads as a broken bar); the wheel and the arrows move
  // the rows by one row.
  void ShowWholeRows() {
    int shown = height(), step = 0;
    if (RowsHeight(width()) > height()) {
      int best = 0;
      for (int i = 0; i < FLay->count(); ++i) {
        QWidget* bar = FLay->itemAt(i)->widget();
        if (!bar) continue;
        for (const QWidget* c : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
          if (c->isHidden()) continue;
          const int bottom = c->mapTo(widget(), QPoint(0, c->height())).y();
          if (bottom <= height()) best = std::max(best, bottom);
          if (!step) step = c->height() + 2;
        }
      }
      if (best > 0) shown = best;
    }
    setViewportMargins(0, 0, 0, height() - shown);
    if (step) verticalScrollBar()->setSingleStep(step);
  }
  QVBoxLayout* FLay = nullptr;
  int FAskedHeight = -1;
};

}  // namespace plovit::cadastre::gui

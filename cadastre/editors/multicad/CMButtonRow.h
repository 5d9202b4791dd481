// A row of the window's tool buttons that goes on in further rows when the
// window is narrow (a tool bar would hide the buttons that do not fit behind
// its extension arrow).
#pragma once

#include <QFrame>
#include <QToolButton>
#include <QWidget>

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

}  // namespace plovit::cadastre::gui

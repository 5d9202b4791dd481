// A one-line label whose text, when wider than the label, is shown from its
// start and cut at the right with "…", never clipped at both ends; text()
// keeps the whole text, and the caller's hint gives it to the user.
// Header only.
#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace plovit::ui {

class TElidedLabel : public QLabel {
 public:
  using QLabel::QLabel;

  // True when the text is wider than the label (it is shown cut).
  bool Elided() const { return fontMetrics().horizontalAdvance(text()) > contentsRect().width(); }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (!Elided()) {
      QLabel::paintEvent(e);
      return;
    }
    QPainter p(this);
    const QRect r = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
    style()->drawItemText(&p, r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, palette(), isEnabled(), shown,
                          foregroundRole());
  }
};

}  // namespace plovit::ui

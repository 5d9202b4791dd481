#include "SymbEdit.h"
#include "FormPlace.h"
#include "VclStyles.h"

#include <QAction>
#include <QEvent>
#include <QPainter>

namespace plovit::ui {

TSymbEdit::TSymbEdit(QWidget* parent) : QLineEdit(parent) {
  FButton = addAction(QIcon(), QLineEdit::TrailingPosition);
  FButton->setVisible(false);
}

bool TSymbEdit::RightButtonVisible() const { return FButton->isVisible(); }
QImage TSymbEdit::SymbolImage() const { return FImage; }

void TSymbEdit::SetSymbolText(const QString& text) { DrawSymbol(text); }

void TSymbEdit::DrawSymbol(const QString& v) {
  FSymbolText = v;
  FImage = QImage();
  FButton->setIcon(QIcon());
  FButton->setVisible(false);
  if (v.isEmpty()) return;
  const int p = FormDpi(this);
  const QColor bg = GetStyledColor(this, isEnabled());
  const QColor fg = GetStyledFontColor(this, isEnabled(), true);
  QFontMetrics fm(font());
  const int w = fm.horizontalAdvance(v) + MulDiv(2, p, DefaultDpi);
  const int h = qMax(1, height() - MulDiv(4, p, DefaultDpi));
  FImage = QImage(w, h, QImage::Format_ARGB32);
  FImage.fill(bg);
  QPainter pa(&FImage);
  pa.setFont(font());
  pa.setPen(fg);
  pa.drawText(MulDiv(1, p, DefaultDpi), (h - fm.height()) / 2 - 1 + fm.ascent(), v);
  pa.end();
  FButton->setIcon(QIcon(QPixmap::fromImage(FImage)));
  FButton->setVisible(true);
}

void TSymbEdit::changeEvent(QEvent* e) {
  QLineEdit::changeEvent(e);
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange || e->type() == QEvent::PaletteChange)
    DrawSymbol(FSymbolText);
}

}  // namespace plovit::ui

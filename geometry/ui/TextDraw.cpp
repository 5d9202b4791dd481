#include "TextDraw.h"

#include <QFontMetrics>
#include <QPainter>

#include <cstdint>
#include <cstdlib>

namespace plovit {

int MulDivSwap(int Number, int Denominator, int Numerator) {
  if (Denominator == 0) return -1;
  int64_t num = int64_t(Number) * Numerator;
  int64_t den = Denominator;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  const int64_t half = den / 2;
  // Halves away from zero.
  const int64_t q = num >= 0 ? (num + half) / den : -((-num + half) / den);
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return int(q);
}

QSize TextSizeWithFont(const QString& Text, const QFont& Font) {
  const QFontMetrics fm(Font);
  return QSize(fm.horizontalAdvance(Text), fm.height());
}

void DrawTextAtXY(QPainter& Canvas, int X, int Y, const QString& Text) {
  const QSize sz = TextSizeWithFont(Text, Canvas.font());
  const QRect r(X, Y, sz.width(), sz.height());
  Canvas.save();
  if (Canvas.brush().style() != Qt::NoBrush) Canvas.fillRect(r, Canvas.brush());
  Canvas.setClipRect(r, Qt::IntersectClip);
  Canvas.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Text);
  Canvas.restore();
}

}  // namespace plovit

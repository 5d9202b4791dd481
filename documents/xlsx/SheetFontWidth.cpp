#include "SheetFontWidth.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRectF>
#include <QScreen>
#include <QString>
#include <algorithm>
#include <cmath>

namespace plovit::documents {

double PrimaryScreenDpi() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->logicalDotsPerInch() : 96.0;
}

double ZeroDigitWidthMm(const TFontProp& font) {
  QFont f(font.Name);
  f.setPointSize(std::max(1, std::abs(font.Size)));
  const double px = QFontMetricsF(f).horizontalAdvance(QLatin1Char('0')) * 96.0 / PrimaryScreenDpi();
  return px * 0.26458333333333334;
}

double CellTextHeight(const QString& fontName, int size, bool bold, bool italic, int alignment,
                      const QString& text, double lineHeight, double cellWidthMm, double cellMarginMm,
                      int& lines, double dpi) {
  const bool fixed = dpi > 0;
  if (!fixed) dpi = PrimaryScreenDpi();
  const int widthPx =
      int(std::lround(std::lround((cellWidthMm - 2 * cellMarginMm) * 3.613228346456693) * dpi / 96.0));
  QFont font(fontName);
  if (fixed) font.setPixelSize(std::max(1, int(std::lround(std::abs(size) * dpi / 72.0))));
  else font.setPointSize(std::max(1, std::abs(size)));
  font.setBold(bold);
  font.setItalic(italic);
  const QFontMetricsF fm(font);
  const int align = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  const double h =
      fm.boundingRect(QRectF(0, 0, std::max(1, widthPx), 1e9), align | Qt::TextWordWrap, text).height();
  const double l = fm.boundingRect(QStringLiteral("Hp")).height();
  lines = l < 1 ? 1 : int(std::lround(h / l));
  return lines * lineHeight;
}

}  // namespace plovit::documents

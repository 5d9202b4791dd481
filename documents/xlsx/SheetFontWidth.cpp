#include "SheetFontWidth.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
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

}  // namespace plovit::documents

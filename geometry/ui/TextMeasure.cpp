#include "TextMeasure.h"

#include "FctStr.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>

#include <cmath>

namespace plovit {

namespace {

// The pixel size at which TrueType texts are measured: large, so that the
// widths rounded to whole pixels stay exact to well below a thousandth.
constexpr int kMeasurePixels = 2048;
// Points per inch over the screen's default pixels per inch: a text measured
// in ems at 32 points, divided by 32 scaled to the screen, gives ems x 96/72.
constexpr double kEmToLength = 96.0 / 72.0;

QString FamilyOf(const QString& fontName) {
  const QFileInfo fi(fontName.trimmed());
  const QString ext = fi.suffix().toLower();
  if (ext == u"ttf" || ext == u"otf" || ext == u"ttc") return fi.completeBaseName();
  return fontName.trimmed();
}

}  // namespace

TextInkEm MeasureInkEm(const QString& text, const QString& face, bool bold, bool italic) {
  QFont f(face);
  f.setPixelSize(kMeasurePixels);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(false);
  f.setBold(bold);
  f.setItalic(italic);
  const QFontMetricsF fm(f);
  TextInkEm ink;
  for (const QChar c : text) {
    if (c.isSurrogate()) continue;
    const double adv = fm.horizontalAdvance(c);
    const double a = fm.leftBearing(c), cc = fm.rightBearing(c);
    const double b = adv - a - cc;
    ink.width += std::fabs(a) + b + std::fabs(cc);
    if (!ink.measured) ink.firstA = std::fabs(a);
    ink.measured = true;
    ink.lastC = std::fabs(cc);
  }
  if (ink.measured) ink.width -= ink.firstA + ink.lastC;
  ink.width /= kMeasurePixels;
  ink.firstA /= kMeasurePixels;
  ink.lastC /= kMeasurePixels;
  return ink;
}

bool IsShapeFontName(const QString& fontName) {
  const QFileInfo fi(fontName.trimmed());
  const QString ext = fi.suffix().toLower();
  if (ext == u"shx") return true;
  if (!ext.isEmpty()) return false;
  return CadFontKind(fontName.trimmed().toUpper()) < 4;
}

double CalcLngText(const QString& text, const QString& fontName, double height, double widthFactor) {
  if (text.isEmpty()) return 0;
  if (IsShapeFontName(fontName)) {
    const QString base = QFileInfo(fontName.trimmed()).completeBaseName().toUpper();
    return TextWidthFactor(CadFontKind(base), text) * height * widthFactor;
  }
  return MeasureInkEm(text, FamilyOf(fontName)).width * kEmToLength * height * widthFactor;
}

}  // namespace plovit

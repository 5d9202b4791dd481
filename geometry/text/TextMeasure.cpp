#include "TextMeasure.h"

#include "FctStr.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QRawFont>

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

namespace {
int16_t TextMeasureBig16(const QByteArray& t, int at) {
  return int16_t((uint8_t(t[at]) << 8) | uint8_t(t[at + 1]));
}
}  // namespace

FontPixelMetrics MeasureFontPixels(const QFont& font) {
  const QFontMetricsF fm(font);
  FontPixelMetrics m;
  m.tmAscent = int(std::lround(fm.ascent()));
  m.tmDescent = int(std::lround(fm.descent()));
  m.tmAveCharWidth = int(std::lround(fm.averageCharWidth()));
  const QRawFont raw = QRawFont::fromFont(font);
  if (!raw.isValid()) return m;
  const QByteArray os2 = raw.fontTable("OS/2"), head = raw.fontTable("head");
  const double upem = raw.unitsPerEm();
  if (os2.size() < 78 || head.size() < 44 || upem <= 0) return m;
  const double px = raw.pixelSize() / upem;
  auto at = [px](int16_t v) { return int(std::lround(v * px)); };
  // OS/2: xAvgCharWidth 2, sTypoAscender 68, sTypoDescender 70, sTypoLineGap 72,
  // usWinAscent 74, usWinDescent 76; head: yMin 38, yMax 42.
  m.tmAscent = int(std::lround(uint16_t(TextMeasureBig16(os2, 74)) * px));
  m.tmDescent = int(std::lround(uint16_t(TextMeasureBig16(os2, 76)) * px));
  m.tmAveCharWidth = at(TextMeasureBig16(os2, 2));
  m.otmAscent = at(TextMeasureBig16(os2, 68));
  m.otmDescent = at(TextMeasureBig16(os2, 70));
  m.otmLineGap = at(TextMeasureBig16(os2, 72));
  m.boxBottom = at(TextMeasureBig16(head, 38));
  m.boxTop = at(TextMeasureBig16(head, 42));
  m.outline = true;
  return m;
}

CharAbcWidths MeasureCharAbc(const QFont& font, QChar ch) {
  CharAbcWidths w;
  if (ch.isSurrogate()) return w;
  const QFontMetricsF fm(font);
  const double adv = fm.horizontalAdvance(ch);
  w.a = fm.leftBearing(ch);
  w.c = fm.rightBearing(ch);
  w.b = adv - w.a - w.c;
  w.ok = true;
  return w;
}

double TextAdvancePixels(const QFont& font, const QString& text) { return QFontMetricsF(font).horizontalAdvance(text); }

}  // namespace plovit

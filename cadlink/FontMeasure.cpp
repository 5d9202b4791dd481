#include "FontMeasure.h"

#include "ConvVal.h"
#include "FctStr.h"
#include "FontProp.h"
#include "TextMeasure.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRawFont>
#include <QScreen>
#include <QtEndian>

#include <cmath>

namespace plovit {

namespace {

constexpr int kDefaultPixelsPerInch = 96;

// a x b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
  return c == 0 ? 0 : static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

// Rounding to the nearest integer with halves to even.
double RoundEven(double v) { return std::nearbyint(v); }

// A screen font of the face at the size in points (pixel height rounded).
QFont FaceFont(const QString& face, int size, bool bold, bool italic) {
  QFont f(face.left(kMaxFaceLen));
  f.setPixelSize(std::max(1, MulDiv(size, ScreenPixelsPerInch(), 72)));
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

int AlignFlag(int alignment) {
  return alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
}

// Height of the text word-wrapped to the width, measured from a rectangle of
// that width by the font's height.
int WrappedHeight(const QFontMetrics& fm, int alignment, const QString& text, int width) {
  const QRect r = fm.boundingRect(QRect(0, 0, width, fm.height()), Qt::TextWordWrap | AlignFlag(alignment), text);
  return r.height();
}

QFontMetrics DcMetrics(QPainter* dc) { return QFontMetrics(dc->font(), dc->device()); }

}  // namespace

int ScreenPixelsPerInch() {
  const QScreen* s = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                         ? QGuiApplication::primaryScreen()
                         : nullptr;
  const int dpi = s ? qRound(s->logicalDotsPerInchY()) : kDefaultPixelsPerInch;
  return dpi > 0 ? dpi : kDefaultPixelsPerInch;
}

int CanvasTextHeightWrapped(QPainter* canvas, int alignment, const QString& text, int width) {
  return canvas ? WrappedHeight(DcMetrics(canvas), alignment, text, width) : 0;
}

int TextHeightWrapped(const QFont& font, int alignment, const QString& text, int width) {
  return WrappedHeight(QFontMetrics(font), alignment, text, width);
}

int TextHeightWrappedFontName(const QString& face, bool bold, bool italic, int size, int alignment,
                              const QString& text, int width) {
  return TextHeightWrapped(FaceFont(face, size, bold, italic), alignment, text, width);
}

int CanvasTextHeight(QPainter* canvas, const QString& text) {
  return canvas ? CanvasTextExtent(canvas, text).height() : 0;
}

int TextHeightWithFont(const QFont& font, const QString& text) { return TextExtentWithFont(text, font).height(); }

int TextHeightWithFontName(const QString& face, int size, bool bold, bool italic, const QString& text) {
  return TextHeightWithFont(FaceFont(face, size, bold, italic), text);
}

QSize ScreenTextExtent(const QString& text) { return TextExtentWithFont(text, QFont()); }

QSize TextExtentWithFont(const QString& text, const QFont& font) {
  const QFontMetrics fm(font);
  return {fm.horizontalAdvance(text), fm.height()};
}

QSize TextExtentWithFontName(const QString& text, const QString& face, int size) {
  return TextExtentWithFont(text, FaceFont(face, size, false, false));
}

QSize CanvasTextExtent(QPainter* canvas, const QString& text) {
  if (!canvas) return {};
  const QFontMetrics fm = DcMetrics(canvas);
  return {fm.horizontalAdvance(text), fm.height()};
}

double TextAbcWidthFontName(const QString& text, const QString& face, bool bold, bool italic, int size) {
  if (text.isEmpty()) return 0;
  const int px = MulDiv(size, ScreenPixelsPerInch(), 72);
  return MeasureInkEm(text, face.left(kMaxFaceLen), bold, italic).width * px;
}

double TextAbcWidthFontNameRegular(const QString& text, const QString& face, int size) {
  return TextAbcWidthFontName(text, face, false, false, size);
}

double MeasureTextWithFont(QPainter* /*canvas*/, const QString& text, const QString& face, double& left,
                           double& right, double& descent) {
  left = right = descent = 0;
  if (text.isEmpty()) return 0;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 1;
  // The font at 72 pixels of character height; its unit is the typographic
  // ascent, read from the font's OS/2 table.
  constexpr double kHeight = 72;
  const QString f = face.left(kMaxFaceLen);
  QFont font(f);
  font.setPixelSize(static_cast<int>(kHeight));
  const QRawFont raw = QRawFont::fromFont(font);
  double u = 54, desc = kHeight / 4;
  if (raw.isValid() && raw.unitsPerEm() > 0) {
    const QByteArray os2 = raw.fontTable("OS/2");
    if (os2.size() >= 72) {
      const auto* p = reinterpret_cast<const uchar*>(os2.constData());
      const qint16 typoAsc = qFromBigEndian<qint16>(p + 68), typoDesc = qFromBigEndian<qint16>(p + 70);
      u = typoAsc * kHeight / raw.unitsPerEm();
      desc = std::abs(typoDesc) * kHeight / raw.unitsPerEm();
    }
  }
  const TextInkEm ink = MeasureInkEm(text, f);
  const double sum = ink.width * kHeight;
  if (u <= 0) u = kHeight;
  // The bearings and the descent are always fractions of the unit, also when
  // nothing could be measured and the width is taken as 1.
  left = ink.firstA * kHeight / u;
  right = ink.lastC * kHeight / u;
  descent = desc / u;
  if (!(sum > 0)) return 1;
  return sum / u;
}

QRect TextRectWrapped(int width, const QString& text, const QFont& font) {
  if (text.isEmpty()) return {};
  const QFontMetrics fm(font);
  const QRect r = fm.boundingRect(QRect(0, 0, width, fm.height()), Qt::TextWordWrap | Qt::AlignLeft, text);
  return {0, 0, width, r.height()};
}

bool TextWiderThan(const QString& text, const QFont& font, int width) {
  return TextExtentWithFont(text, font).width() > width;
}

QSize TextExtentOnDC(QPainter* dc, const QString& text) { return CanvasTextExtent(dc, text); }

int TextAscentOnDC(QPainter* dc) { return dc ? DcMetrics(dc).ascent() : 0; }

int CharAWidthScaled(QPainter* dc, const QString& text, double factor) {
  if (!dc || text.isEmpty()) return 0;
  return static_cast<int>(RoundEven(DcMetrics(dc).leftBearing(text.front()) * factor));
}

int TextInkWidthOnDC(QPainter* dc, const QString& text) {
  if (!dc) return 0;
  const QFontMetrics fm = DcMetrics(dc);
  int w = fm.horizontalAdvance(text);
  if (!text.isEmpty()) w -= fm.leftBearing(text.front()) + fm.rightBearing(text.back());
  return w;
}

QString ReplaceMissingGlyphs(const QString& face, const QString& text) {
  if (text.isEmpty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return text;
  const QRawFont raw = QRawFont::fromFont(QFont(face.left(kMaxFaceLen)));
  if (!raw.isValid()) return text;
  QString out = text;
  QByteArray ascii;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const uint code = pair ? QChar::surrogateToUcs4(c, text[i + 1]) : c.unicode();
    const int units = pair ? 2 : 1;
    if (!raw.supportsCharacter(code)) {
      if (ascii.isEmpty()) ascii = UnicodeToAscii(text);
      for (int k = 0; k < units; ++k)
        if (i + k < ascii.size()) out[i + k] = QChar(static_cast<uchar>(ascii[i + k]));
    }
    i += units - 1;
  }
  return out;
}

double TextWidthToDrawing(const QString& text, const QString& face, double H) {
  if (text.isEmpty()) return 0;
  const double w = TextAbcWidthFontNameRegular(text, face, 10);
  const int div = (ScreenPixelsPerInch() * 10) / kDefaultPixelsPerInch;
  return div > 0 ? w * H / div : 0;
}

double TextFitFactor(const QString& text, const QString& face, double H, double width, double margin) {
  if (text.isEmpty()) return 1;
  const double avail = width - margin;
  const double l = TextWidthToDrawing(text, face, H);
  // A text of no measurable length always fits.
  if (l > 0 && l > avail) return RoundEven(avail / l * 100) / 100;
  return 1;
}

double GetTextWidthFactor(const QString& text, double width) {
  if (!(width > 1e-8)) return 0;
  const double l = TextWidthToDrawing(text, QStringLiteral("ARIAL"), 5);
  return l > width ? width / l : 0;
}

double TextBoxHeight(const QString& text, const QString& face, int alignment, double H, double F, double B,
                     double S, double c, double e) {
  const double result = H + 2 * e;
  if (std::fabs(H) < 1e-8) return result;
  const int ppi = ScreenPixelsPerInch();
  const int f = ppi <= 144 ? 12 : ppi <= 168 ? 8 : 6;
  QString t = RestoreCtrlChars(text);
  t.replace(u'\t', QString(7, u' '));
  // The wrapping width in pixels, kept within the integers (a width factor of
  // 0 would make it endless).
  double w = RoundEven((B - 2.8 * c) * ((f * ppi) / kDefaultPixelsPerInch) / (H * F * 1.04));
  if (!std::isfinite(w) || w > 1e6) w = 1e6;
  if (w < 0) w = 0;
  const int h = TextHeightWrappedFontName(face, false, false, f, alignment, t, static_cast<int>(w));
  const int l = TextHeightWithFontName(face, f, false, false, QStringLiteral("Hp"));
  const double m = l == 0 ? 1 : RoundEven(static_cast<double>(h) / l);
  if (m < 2) return S;
  return RoundEven((m * 1.75 * H + 0.41 * H + 2 * e) * 2) / 2;
}

}  // namespace plovit

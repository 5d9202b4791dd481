// Length of a one-line text in drawing units, for the layout of drawn labels.
// TrueType fonts are measured through the system's font engine; CAD shape
// fonts through the character width tables of the common library.
#pragma once

#include <QString>

class QFont;

namespace plovit {

// True for a CAD shape font: a ".shx" file name, or the name of one of the
// CAD's own fonts (TXT, ROMANS, ROMAND, ROMANT).
bool IsShapeFontName(const QString& fontName);

// The ink of a one-line text in ems of the face (unhinted, without kerning):
// every character's ABC widths summed as |A| + B + |C|, less |A| of the first
// and |C| of the last character; firstA and lastC are those two bearings.
// Characters whose widths cannot be read (surrogates) are skipped; measured
// is false when none was read.
struct TextInkEm {
  double width = 0;
  double firstA = 0;
  double lastC = 0;
  bool measured = false;
};
TextInkEm MeasureInkEm(const QString& text, const QString& face, bool bold = false, bool italic = false);

// The length of text in font fontName at the text height and width factor;
// 0 for an empty text. A TrueType text of height H is as long as its ink
// measured at a 32-point font on a 96 pixels-per-inch screen, per 32 pixels,
// times H (the CAD's text height is about three quarters of the font's em).
double CalcLngText(const QString& text, const QString& fontName, double height, double widthFactor);

// The cell and outline metrics of a font at its pixel size, in pixels, as a
// CAD text is laid out with them: the cell ascent and descent (the font's
// Windows ascent and descent), the average character width, and the outline
// ascent, descent (negative below the baseline), line gap and the top and
// bottom of the font box. outline is false when the font's tables cannot be
// read; the outline values are then 0.
struct FontPixelMetrics {
  int tmAscent = 0, tmDescent = 0, tmAveCharWidth = 0;
  bool outline = false;
  int otmAscent = 0, otmDescent = 0, otmLineGap = 0, boxTop = 0, boxBottom = 0;
};
FontPixelMetrics MeasureFontPixels(const QFont& font);

// A character's widths in pixels at the font's pixel size, unrounded: the
// bearing before the ink (A), the ink (B) and the bearing after it (C);
// A + B + C is the advance. ok is false for a character that cannot be
// measured alone (a surrogate half).
struct CharAbcWidths {
  double a = 0, b = 0, c = 0;
  bool ok = false;
};
CharAbcWidths MeasureCharAbc(const QFont& font, QChar ch);
// The advance of the whole text in pixels at the font's pixel size.
double TextAdvancePixels(const QFont& font, const QString& text);

}  // namespace plovit

// Text measuring for the drawing code and the dialogs: widths and heights of
// texts in a given font on the screen, word-wrapped heights, ink widths, the
// width of a text per unit of text height, fit factors and the height of a text
// box in drawing units.
//
// A canvas or device context is a painter: its font and its device. Fonts
// given by face name and point size are measured at the screen's pixels per
// inch (ScreenPixelsPerInch), their pixel height rounded as the size in points
// times pixels per inch over 72. Ink widths are unhinted, through the system's
// font engine; a face that is not installed is measured in fontconfig's
// substitute for it.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QFont;
class QPainter;

namespace plovit {

// The screen's logical pixels per inch (96 without a screen).
int ScreenPixelsPerInch();

// Height of the text word-wrapped to the width (alignment 0 left, 1 right,
// 2 centred), in the font of the canvas, a font, or a font given by name.
int CanvasTextHeightWrapped(QPainter* canvas, int alignment, const QString& text, int width);
int TextHeightWrapped(const QFont& font, int alignment, const QString& text, int width);
int TextHeightWrappedFontName(const QString& face, bool bold, bool italic, int size, int alignment,
                              const QString& text, int width);

// Height of the text's extent (0 without a canvas).
int CanvasTextHeight(QPainter* canvas, const QString& text);
int TextHeightWithFont(const QFont& font, const QString& text);
int TextHeightWithFontName(const QString& face, int size, bool bold, bool italic, const QString& text);

// Size (width, height) of the text: in the default font, a font, a regular font
// of a face and size, on a canvas (zero size without one).
QSize ScreenTextExtent(const QString& text);
QSize TextExtentWithFont(const QString& text, const QFont& font);
QSize TextExtentWithFontName(const QString& text, const QString& face, int size);
QSize CanvasTextExtent(QPainter* canvas, const QString& text);

// Ink width in pixels: every character's |A| + B + |C| summed, less |A| of the
// first and |C| of the last character; 0 for an empty text.
double TextAbcWidthFontName(const QString& text, const QString& face, bool bold, bool italic, int size);
double TextAbcWidthFontNameRegular(const QString& text, const QString& face, int size);

// The text's ink width in units of the font's typographic ascent (times a CAD
// text height it gives the text's length in the drawing); left and right get
// the first character's left and the last character's right bearing, descent
// the font's descent, in the same unit. 0 for an empty text, 1 when nothing
// could be measured. The canvas is not needed.
double MeasureTextWithFont(QPainter* canvas, const QString& text, const QString& face, double& left,
                           double& right, double& descent);

// Rectangle (0, 0, width, height) of the text word-wrapped to the width, "&"
// shown as it is; an empty rectangle for an empty text.
QRect TextRectWrapped(int width, const QString& text, const QFont& font);
// True when the text is wider than the width in the font.
bool TextWiderThan(const QString& text, const QFont& font, int width);

// On a device context (zero / 0 without one): the text's size, the ascent of
// its font, the first character's A width times the factor rounded, and the
// width less the first character's A and the last one's C width.
QSize TextExtentOnDC(QPainter* dc, const QString& text);
int TextAscentOnDC(QPainter* dc);
int CharAWidthScaled(QPainter* dc, const QString& text, double factor);
int TextInkWidthOnDC(QPainter* dc, const QString& text);

// The text with every character the face has no glyph for replaced by its
// plain ASCII form.
QString ReplaceMissingGlyphs(const QString& face, const QString& text);
// Width of the text in the face at text height H, in drawing units.
double TextWidthToDrawing(const QString& text, const QString& face, double H);
// The factor (two decimals) by which the text must be narrowed to fit
// width - margin at height H; 1 when it fits or is empty.
double TextFitFactor(const QString& text, const QString& face, double H, double width, double margin);
// The width factor that fits the text, written in Arial at text height 5,
// into the width (drawing units): the width over the text's length when the
// text is longer; 0 when it fits (an empty text always does) or when the
// width is not above 1e-8. The cadastral labels and attributes use it.
double GetTextWidthFactor(const QString& text, double width);
// Height of a box holding the text word-wrapped to the box width B: text height
// H, width factor F, single-line height S, side margin c, margin e.
double TextBoxHeight(const QString& text, const QString& face, int alignment, double H, double F, double B,
                     double S, double c, double e);

}  // namespace plovit

// TextDraw: small text routines shared by the preview and other controls.
#pragma once

#include <QSize>
#include <QString>

class QFont;
class QPainter;

namespace plovit {

// Number x Numerator / Denominator rounded to the nearest integer (halves
// away from zero); -1 when Denominator is 0 or the result leaves the 32-bit
// range.
int MulDivSwap(int Number, int Denominator, int Numerator);
// Width (advance) and height (ascent + descent) of the text in the font.
QSize TextSizeWithFont(const QString& Text, const QFont& Font);
// Draws the text with the painter's font, pen and brush in the rectangle
// (X, Y, X + text width, Y + text height), clipped to it.
void DrawTextAtXY(QPainter& Canvas, int X, int Y, const QString& Text);

}  // namespace plovit

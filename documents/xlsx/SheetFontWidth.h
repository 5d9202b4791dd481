// The screen measures that spreadsheet widths and text heights start from:
// the primary screen's logical resolution and the width of a font's "0";
// the height of a text wrapped in a cell.
#pragma once

#include <QString>

#include "FontProp.h"

namespace plovit::documents {

// Logical dots per inch of the screen the text is measured on (96 without one).
double PrimaryScreenDpi();
// Width of "0" in the font, in millimetres at the default screen resolution.
double ZeroDigitWidthMm(const TFontProp& font);
// Height of a text wrapped in a table cell: lines × lineHeight. With dpi 0
// the text is measured on the screen; with a dpi (96 for the workbooks) the
// result is the same on every machine with the same fonts.
double CellTextHeight(const QString& fontName, int size, bool bold, bool italic, int alignment,
                      const QString& text, double lineHeight, double cellWidthMm, double cellMarginMm,
                      int& lines, double dpi = 0);

}  // namespace plovit::documents

// The screen measures that spreadsheet widths and text heights start from:
// the primary screen's logical resolution and the width of a font's "0".
#pragma once

#include "FontProp.h"

namespace plovit::documents {

// Logical dots per inch of the screen the text is measured on (96 without one).
double PrimaryScreenDpi();
// Width of "0" in the font, in millimetres at the default screen resolution.
double ZeroDigitWidthMm(const TFontProp& font);

}  // namespace plovit::documents

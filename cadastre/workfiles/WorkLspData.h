// The texts of the drawing data as they come back from the CAD (module
// WorkLspData): a string of a compressible column that ends with a TAB is a
// zlib stream carried as Windows-1250 characters, with line feeds, carriage
// returns and the character 26 written as three-character marks.
#pragma once

#include <QString>

namespace plovit::cadastre {

// The largest text a compressed drawing text may give; a longer one is
// refused as damaged.
inline constexpr qsizetype kDrawingTextMaxBytes = 16 * 1024 * 1024;

// Without its last character, the marks U+0337 U+0337 and a letter replaced:
// U+01B6 by the character 0, U+019E by a line feed, U+024C by a carriage return,
// U+01BD by the character 26 (in this order).
QString DecodeDrawingText(const QString& text);

// The text of a compressed drawing text (DecodeDrawingText, to 1250 bytes,
// inflated, read as 1250). False with an empty text when the stream is
// damaged or gives more than maxBytes; the caller shows message 2752.
bool InflateDrawingText(const QString& text, QString& out, qsizetype maxBytes = kDrawingTextMaxBytes);

}  // namespace plovit::cadastre

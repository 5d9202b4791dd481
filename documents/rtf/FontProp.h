// TFontProp: the font record the document writers and the CAD link share:
// face name, size in points, bold and italic, and an optional colour that the
// RTF writer does not use.
#pragma once

#include <QString>

#include <cstdint>

namespace plovit {

struct TFontProp {
  QString Name;
  int32_t Size = 0;
  bool IsBold = false;
  bool IsItalic = false;
  bool HasColor = false;
  uint32_t Color = 0;  // 0x00BBGGRR
};

}  // namespace plovit

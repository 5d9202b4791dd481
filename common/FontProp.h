// TFontProp: a font setting as dialogs, configurations and documents keep it
// (name, size in points, bold, italic, and a colour that counts only when
// HasColor is set).
#pragma once

#include <QString>
#include <cstdint>

namespace plovit {

// The longest font face name the font records and the system keep.
inline constexpr int kMaxFaceLen = 31;

struct TFontProp {
  QString Name;
  int32_t Size = 0;
  bool IsBold = false, IsItalic = false, HasColor = false;
  uint32_t Color = 0;  // 0x00BBGGRR

  bool operator==(const TFontProp&) const = default;
};

}  // namespace plovit

// ImgGraphic: what the program's own picture classes (PCX, TGA) share: the
// progress event of a load or save and the little-endian byte helpers of
// their headers.
#pragma once

#include <QIODevice>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

namespace plovit::documents {

enum TImgProgressStage { psStarting, psRunning, psEnding };

// Stage, percent done (0-100), redraw flag, rectangle and message; the
// picture classes send an empty rectangle, no redraw and an empty message.
using TImgProgressEvent =
    std::function<void(TImgProgressStage stage, int percent, bool redraw, const QRect& rect, const QString& msg)>;

// Writes a picture through `write` into memory, then to the file by the one
// safe save (beside it, renamed over it); false with the reason otherwise.
bool ImgSaveFile(const QString& fileName, const std::function<bool(QIODevice&)>& write, const QString& format,
                 QString* reason);

inline uint16_t ImgLE16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline void ImgPutLE16(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v & 0xFF);
  p[1] = uint8_t((v >> 8) & 0xFF);
}
// row * 100 / height rounded to the nearest integer.
inline int ImgRowPercent(int row, int height) {
  return height <= 0 ? 100 : int((int64_t(row) * 200 + height) / (int64_t(height) * 2));
}

}  // namespace plovit::documents

#include "PngAlpha.h"

#include <cmath>

namespace plovit {

QImage BitmapToPng(const QImage& bitmap, const QColor& transparent) {
  if (bitmap.isNull() || bitmap.width() == 0 || bitmap.height() == 0) return {};
  QImage out(bitmap.size(), QImage::Format_ARGB32);
  const bool premultiplied = bitmap.format() == QImage::Format_ARGB32_Premultiplied;
  if (bitmap.hasAlphaChannel()) {
    const QImage src = premultiplied ? bitmap : bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y) {
      const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
      QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (int x = 0; x < src.width(); ++x) {
        const int a = qAlpha(in[x]);
        int r = qRed(in[x]), g = qGreen(in[x]), b = qBlue(in[x]);
        if (premultiplied && a != 0) {
          auto un = [a](int c) { return qMin(255, int(std::nearbyint(c * 255.0 / a))); };
          r = un(r);
          g = un(g);
          b = un(b);
        }
        o[x] = qRgba(r, g, b, a);
      }
    }
  } else {
    const QImage src = bitmap.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
      const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
      QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (int x = 0; x < src.width(); ++x) {
        const bool clear = transparent.isValid() && (in[x] & 0xFFFFFF) == (transparent.rgb() & 0xFFFFFF);
        o[x] = qRgba(qRed(in[x]), qGreen(in[x]), qBlue(in[x]), clear ? 0 : 255);
      }
    }
  }
  return out;
}

QImage PngToAlphaPng(const QImage& image, const QColor& transparent) {
  if (image.isNull() || image.width() == 0 || image.height() == 0) return {};
  return BitmapToPng(image.convertToFormat(QImage::Format_RGB888), transparent);
}

QImage BitmapToAlphaPng(const TBitmap& bitmap) {
  if (IsBitmapEmpty(&bitmap)) return {};
  if (bitmap.PixelFormat() == pf32bit) return bitmap.ToImage().convertToFormat(QImage::Format_ARGB32);
  TBitmap rgb = bitmap;
  rgb.SetPixelFormat(pf24bit);
  QImage out(rgb.Width(), rgb.Height(), QImage::Format_ARGB32);
  const TColor key = bitmap.TransparentColor & 0xFFFFFF;
  for (int y = 0; y < rgb.Height(); ++y) {
    const uint8_t* s = rgb.ScanLine(y);
    QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < rgb.Width(); ++x, s += 3) {
      const TColor c = TColor(s[2]) | (TColor(s[1]) << 8) | (TColor(s[0]) << 16);
      const bool clear = bitmap.Transparent && c == key;
      o[x] = qRgba(s[2], s[1], s[0], clear ? 0 : 255);
    }
  }
  return out;
}

}  // namespace plovit

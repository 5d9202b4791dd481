#include "BmpUtils.h"

#include <QPainter>

#include <cmath>
#include <cstring>

namespace plovit {

namespace {

QVector<QRgb> GrayPalette(int n) {
  QVector<QRgb> p(n);
  for (int i = 0; i < n; ++i) {
    const int v = n == 1 ? 0 : i * 255 / (n - 1);
    p[i] = qRgb(v, v, v);
  }
  return p;
}

QImage::Format QtFormat(TPixelFormat pf) {
  switch (pf) {
    case pf1bit: return QImage::Format_Mono;
    case pf4bit:
    case pf8bit: return QImage::Format_Indexed8;
    case pf15bit: return QImage::Format_RGB555;
    case pf16bit: return QImage::Format_RGB16;
    case pf24bit: return QImage::Format_BGR888;
    case pf32bit: return QImage::Format_ARGB32;
    default: return QImage::Format_Invalid;
  }
}

void Rgb(TColor c, uint8_t& r, uint8_t& g, uint8_t& b) {
  r = uint8_t(c & 0xFF);
  g = uint8_t((c >> 8) & 0xFF);
  b = uint8_t((c >> 16) & 0xFF);
}

}  // namespace

TBitmap::TBitmap(int width, int height, TPixelFormat pf) : FPixelFormat(pf) { SetSize(width, height); }

int TBitmap::BitsPerPixel() const {
  switch (FPixelFormat) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf15bit:
    case pf16bit: return 16;
    case pf24bit: return 24;
    case pf32bit: return 32;
    default: return 0;
  }
}

int TBitmap::Stride() const { return ((FWidth * BitsPerPixel() + 31) / 32) * 4; }

void TBitmap::SetSize(int width, int height) {
  FWidth = std::max(0, width);
  FHeight = std::max(0, height);
  FBits.assign(size_t(Stride()) * FHeight, 0);
}

QImage TBitmap::ToImage() const {
  const QImage::Format f = QtFormat(FPixelFormat);
  if (f == QImage::Format_Invalid || FWidth == 0 || FHeight == 0) return {};
  QImage img(FWidth, FHeight, f);
  if (FPixelFormat == pf4bit) {
    for (int y = 0; y < FHeight; ++y) {
      uchar* d = img.scanLine(y);
      const uint8_t* s = ScanLine(y);
      for (int x = 0; x < FWidth; ++x) d[x] = GetPixelNibble4(s[x / 2], x % 2);
    }
  } else {
    const int n = std::min<int>(Stride(), int(img.bytesPerLine()));
    for (int y = 0; y < FHeight; ++y) std::memcpy(img.scanLine(y), ScanLine(y), size_t(n));
  }
  if (FPixelFormat == pf1bit || FPixelFormat == pf4bit || FPixelFormat == pf8bit) img.setColorTable(EffectivePalette());
  return img;
}

QVector<QRgb> TBitmap::EffectivePalette() const {
  const int n = FPixelFormat == pf1bit ? 2 : FPixelFormat == pf4bit ? 16 : FPixelFormat == pf8bit ? 256 : 0;
  if (n == 0) return {};
  if (Palette.isEmpty()) return n == 2 ? QVector<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)} : GrayPalette(n);
  QVector<QRgb> p = Palette.mid(0, n);
  while (p.size() < n) p.append(qRgb(0, 0, 0));
  return p;
}

void TBitmap::FromImage(const QImage& image) {
  if (FPixelFormat == pfDevice || FPixelFormat == pfCustom) FPixelFormat = pf32bit;
  SetSize(image.width(), image.height());
  if (image.isNull()) return;
  QImage img;
  if (FPixelFormat == pf1bit) {
    img = image.convertToFormat(QImage::Format_Mono, EffectivePalette());
  } else if (FPixelFormat == pf4bit) {
    img = image.convertToFormat(QImage::Format_Indexed8, EffectivePalette());
  } else if (FPixelFormat == pf8bit) {
    img = image.convertToFormat(QImage::Format_Indexed8, EffectivePalette());
  } else {
    img = image.convertToFormat(QtFormat(FPixelFormat));
  }
  if (FPixelFormat == pf1bit || FPixelFormat == pf4bit || FPixelFormat == pf8bit) Palette = img.colorTable();
  // Only the row's pixels: the source's bytes past them are not defined, and
  // the padding stays zero so that one picture always gives the same bytes.
  const int used = (FWidth * BitsPerPixel() + 7) / 8;
  for (int y = 0; y < FHeight; ++y) {
    uint8_t* d = ScanLine(y);
    const uchar* s = img.constScanLine(y);
    if (FPixelFormat == pf4bit) {
      for (int x = 0; x < FWidth; ++x) SetPixelNibble4(s[x] & 0x0F, x % 2, d[x / 2]);
    } else {
      std::memcpy(d, s, size_t(std::min({Stride(), int(img.bytesPerLine()), used})));
    }
  }
}

void TBitmap::SetPixelFormat(TPixelFormat pf) {
  if (pf == FPixelFormat) return;
  // A wider indexed format keeps the indices and the colours they show.
  if ((FPixelFormat == pf1bit && (pf == pf4bit || pf == pf8bit)) || (FPixelFormat == pf4bit && pf == pf8bit)) {
    const TBitmap old = *this;
    FPixelFormat = pf;
    SetSize(old.FWidth, old.FHeight);
    Palette = old.EffectivePalette();
    for (int y = 0; y < FHeight; ++y) {
      const uint8_t* s = old.ScanLine(y);
      uint8_t* d = ScanLine(y);
      for (int x = 0; x < FWidth; ++x) {
        const int v = old.FPixelFormat == pf1bit ? GetPixelBit1(s[x / 8], x % 8) : GetPixelNibble4(s[x / 2], x % 2);
        if (pf == pf4bit) SetPixelNibble4(v, x % 2, d[x / 2]);
        else d[x] = uint8_t(v);
      }
    }
    return;
  }
  const QImage img = ToImage();
  FPixelFormat = pf;
  Palette.clear();
  if (BitsPerPixel() == 0 || img.isNull()) {
    SetSize(FWidth, FHeight);
    return;
  }
  FromImage(img);
}

void AssignImageToBitmap(const QImage& image, TPixelFormat pf, TBitmap& bmp) {
  const bool indexed = image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
                       image.format() == QImage::Format_MonoLSB;
  const int colours = int(image.colorCount());
  const int room = pf == pf1bit ? 2 : pf == pf4bit ? 16 : pf == pf8bit ? 256 : 0;
  bmp = TBitmap(0, 0, pf);
  if (!indexed || room == 0 || colours > room) {
    bmp.FromImage(image);
    return;
  }
  bmp.SetSize(image.width(), image.height());
  bmp.Palette = image.colorTable();
  for (int y = 0; y < image.height(); ++y) {
    uint8_t* d = bmp.ScanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      const int v = image.pixelIndex(x, y);
      if (pf == pf1bit) SetPixelBit1(v, x % 8, d[x / 8]);
      else if (pf == pf4bit) SetPixelNibble4(v, x % 2, d[x / 2]);
      else d[x] = uint8_t(v);
    }
  }
}

// ---- pixels and colours ------------------------------------------------------------

uint8_t GetPixelBit1(uint8_t byte, int pos) { return (byte >> (7 - pos)) & 1; }

void SetPixelBit1(int value, int pos, uint8_t& byte) {
  const uint8_t mask = uint8_t(1u << (7 - pos));
  byte = value ? uint8_t(byte | mask) : uint8_t(byte & ~mask);
}

uint8_t GetPixelNibble4(uint8_t byte, int pos) { return pos == 0 ? byte >> 4 : byte & 0x0F; }

void SetPixelNibble4(int value, int pos, uint8_t& byte) {
  if (pos == 0)
    byte = uint8_t((byte & 0x0F) | ((value & 0x0F) << 4));
  else
    byte = uint8_t((byte & 0xF0) | (value & 0x0F));
}

void ColorToRGBBytes(TColor color, uint8_t& r, uint8_t& g, uint8_t& b) { Rgb(color, r, g, b); }

int32_t ColorToRGBInt(TColor color) {
  uint8_t r, g, b;
  Rgb(color, r, g, b);
  return r + 256 * g + 65536 * b;
}

uint8_t BlendByte(double f, uint8_t a, uint8_t b) {
  // Halves go to the even neighbour.
  return uint8_t(std::clamp(std::nearbyint((1 - f) * a + f * b), 0.0, 255.0));
}

void BlendRGB(double f, uint8_t& r, uint8_t& g, uint8_t& b, uint8_t r2, uint8_t g2, uint8_t b2) {
  r = BlendByte(f, r, r2);
  g = BlendByte(f, g, g2);
  b = BlendByte(f, b, b2);
}

int ClampValue(int min, int max, int value) { return value < min ? min : value > max ? max : value; }

bool IsBitmapEmpty(const TBitmap* bmp) { return !bmp || bmp->Width() == 0 || bmp->Height() == 0; }

// ---- copying and filling ----------------------------------------------------------------

void CopyBitmapRect(const TBitmap* src, TBitmap* dest, QRect rect, int x, int y) {
  // rect holds inclusive edges: left(), top(), right(), bottom().
  int left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();
  if (IsBitmapEmpty(src) || !dest || right < left || bottom < top) return;
  dest->SetPixelFormat(src->PixelFormat());
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, left + dest->Width() - 1);
  right = std::min(right, src->Width() - 1);
  bottom = std::min(bottom, top + dest->Height() - 1);
  bottom = std::min(bottom, src->Height() - 1);
  const TPixelFormat pf = src->PixelFormat();
  if (pf != pf32bit) {
    dest->Transparent = src->Transparent;
    dest->TransparentColor = src->TransparentColor;
    dest->TransparentMode = src->TransparentMode;
  }
  if (pf == pfDevice || pf == pf15bit || pf == pfCustom) return;
  if (pf == pf1bit || pf == pf4bit || pf == pf8bit) dest->Palette = src->Palette;
  for (int r = top; r <= bottom; ++r) {
    const int dy = y + r - top;
    if (dy < 0 || dy >= dest->Height()) continue;
    const uint8_t* s = src->ScanLine(r);
    uint8_t* d = dest->ScanLine(dy);
    for (int c = left; c <= right; ++c) {
      const int dx = x + c - left;
      if (dx < 0 || dx >= dest->Width()) continue;
      switch (pf) {
        case pf1bit: SetPixelBit1(GetPixelBit1(s[c / 8], c % 8), dx % 8, d[dx / 8]); break;
        case pf4bit: SetPixelNibble4(GetPixelNibble4(s[c / 2], c % 2), dx % 2, d[dx / 2]); break;
        case pf8bit: d[dx] = s[c]; break;
        case pf16bit: std::memcpy(d + 2 * dx, s + 2 * c, 2); break;
        case pf24bit: std::memcpy(d + 3 * dx, s + 3 * c, 3); break;
        case pf32bit: std::memcpy(d + 4 * dx, s + 4 * c, 4); break;
        default: break;
      }
    }
  }
}

void FillBitmap(TBitmap* bmp, TColor color, uint8_t alpha) {
  if (IsBitmapEmpty(bmp)) return;
  uint8_t r, g, b;
  Rgb(color, r, g, b);
  if (bmp->PixelFormat() == pf32bit) {
    for (int y = 0; y < bmp->Height(); ++y) {
      uint8_t* p = bmp->ScanLine(y);
      for (int x = 0; x < bmp->Width(); ++x, p += 4) {
        p[0] = b;
        p[1] = g;
        p[2] = r;
        p[3] = alpha;
      }
    }
    return;
  }
  QImage img(bmp->Width(), bmp->Height(), QImage::Format_ARGB32);
  img.fill(QColor(r, g, b));
  bmp->FromImage(img);
}

void ReplaceLightPixels(TBitmap* bmp, uint8_t threshold, uint8_t alpha, TColor color) {
  if (IsBitmapEmpty(bmp) || bmp->PixelFormat() == pf1bit) return;
  uint8_t r, g, b;
  Rgb(color, r, g, b);
  const bool is32 = bmp->PixelFormat() == pf32bit;
  if (!is32) bmp->SetPixelFormat(pf24bit);
  const int step = is32 ? 4 : 3;
  for (int y = 0; y < bmp->Height(); ++y) {
    uint8_t* p = bmp->ScanLine(y);
    for (int x = 0; x < bmp->Width(); ++x, p += step) {
      if (p[0] >= threshold && p[1] >= threshold && p[2] >= threshold) {
        p[0] = b;
        p[1] = g;
        p[2] = r;
        if (is32) p[3] = alpha;
      }
    }
  }
}

void ReplaceBitmapColor(TBitmap* bmp, TColor oldColor, TColor newColor) {
  if (IsBitmapEmpty(bmp) || bmp->PixelFormat() != pf32bit) return;
  const int32_t old = ColorToRGBInt(oldColor);
  uint8_t r, g, b;
  Rgb(newColor, r, g, b);
  for (int y = 0; y < bmp->Height(); ++y) {
    uint8_t* p = bmp->ScanLine(y);
    for (int x = 0; x < bmp->Width(); ++x, p += 4) {
      if (p[2] + 256 * p[1] + 65536 * p[0] == old) {
        p[0] = b;
        p[1] = g;
        p[2] = r;
      }
    }
  }
}

// ---- drawing ------------------------------------------------------------------------------

void AlphaDrawBitmap(const TBitmap* bmp, QPainter* canvas, int x, int y, int w, int h, uint8_t alpha) {
  if (IsBitmapEmpty(bmp) || !canvas) return;
  canvas->save();
  canvas->setCompositionMode(QPainter::CompositionMode_SourceOver);
  canvas->setOpacity(alpha / 255.0);
  canvas->setRenderHint(QPainter::SmoothPixmapTransform, true);
  canvas->drawImage(QRect(x, y, w, h), bmp->ToImage());
  canvas->restore();
}

void AlphaDrawToBitmap(const TBitmap* bmp, TBitmap* dest, int x, int y, int w, int h, uint8_t alpha) {
  if (IsBitmapEmpty(bmp) || IsBitmapEmpty(dest)) return;
  QImage img = dest->ToImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  {
    QPainter p(&img);
    AlphaDrawBitmap(bmp, &p, x, y, w, h, alpha);
  }
  dest->FromImage(img);
}

void RotateBitmap(TBitmap* bmp, double angle, TColor color, uint8_t alpha) {
  if (IsBitmapEmpty(bmp) || bmp->PixelFormat() != pf32bit) return;
  if (color == clDefault) color = bmp->TransparentColor;
  uint8_t br, bg, bb;
  Rgb(color, br, bg, bb);
  const float s = std::sin(float(angle)), c = std::cos(float(angle));
  const int w = bmp->Width(), h = bmp->Height();
  const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
  if (std::fabs(s * cx) < 1 && std::fabs(s * cy) < 1) return;
  const int w2 = int(std::fabs(std::nearbyint(w * c)) + std::fabs(std::nearbyint(h * s)));
  const int h2 = int(std::fabs(std::nearbyint(w * s)) + std::fabs(std::nearbyint(h * c)));
  TBitmap out(w2, h2, pf32bit);
  out.Palette = bmp->Palette;
  out.Transparent = bmp->Transparent;
  out.TransparentColor = bmp->TransparentColor;
  out.TransparentMode = bmp->TransparentMode;
  const double cx2 = (w2 - 1) / 2.0, cy2 = (h2 - 1) / 2.0;
  for (int j = 0; j < h2; ++j) {
    uint8_t* d = out.ScanLine(j);
    const double dy = j - cy2;
    for (int i = 0; i < w2; ++i) {
      uint8_t* px = d + 4 * i;
      px[0] = bb;
      px[1] = bg;
      px[2] = br;
      px[3] = alpha;
      const double dx = i - cx2;
      const int sx = int(std::nearbyint(cx + dx * c - dy * s));
      const int sy = int(std::nearbyint(cy + dx * s + dy * c));
      if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
      const uint8_t* sp = bmp->ScanLine(sy) + 4 * sx;
      if (sp[0] == bb && sp[1] == bg && sp[2] == br) continue;
      std::memcpy(px, sp, 4);
    }
  }
  *bmp = out;
}

void InvertBitmap(TBitmap* bmp) {
  if (IsBitmapEmpty(bmp)) return;
  const TPixelFormat pf = bmp->PixelFormat();
  if (pf != pf32bit && pf != pf24bit) return;
  const int step = pf == pf32bit ? 4 : 3;
  for (int y = 0; y < bmp->Height(); ++y) {
    uint8_t* p = bmp->ScanLine(y);
    for (int x = 0; x < bmp->Width(); ++x, p += step) {
      if (pf == pf32bit && p[3] == 0) continue;
      p[0] = uint8_t(255 - p[0]);
      p[1] = uint8_t(255 - p[1]);
      p[2] = uint8_t(255 - p[2]);
    }
  }
}

bool ImageListToBitmap32(const QList<QImage>* imageList, int index, int w, int h, TBitmap* bmp) {
  if (!imageList || !bmp) return false;
  *bmp = TBitmap(w, h, pf32bit);
  FillBitmap(bmp, 0, 0);
  if (index < 0 || index >= imageList->size() || imageList->at(index).isNull()) return false;
  const QImage& img = imageList->at(index);
  if (img.width() == w && img.height() == h) {
    bmp->FromImage(img.convertToFormat(QImage::Format_ARGB32));
    return true;
  }
  TBitmap tmp(img.width(), img.height(), pf32bit);
  tmp.FromImage(img.convertToFormat(QImage::Format_ARGB32));
  AlphaDrawToBitmap(&tmp, bmp, 0, 0, w, h, 255);
  return true;
}

}  // namespace plovit

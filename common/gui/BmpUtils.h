// BmpUtils: pixel-level routines on in-memory bitmaps — pixels of 1-bit and
// 4-bit scan lines, colour blending, copying a rectangle between bitmaps of
// any common pixel format, filling, replacing colours, drawing with alpha,
// rotating, inverting, and an image-list image as a 32-bit bitmap with alpha.
//
// TBitmap is a device-independent bitmap: rows top-down, each padded to 32
// bits; 1-bit rows hold eight pixels a byte (first pixel in the high bit),
// 4-bit rows two (first in the high nibble), 24-bit pixels are blue, green,
// red bytes, 32-bit pixels blue, green, red, alpha (straight alpha). Drawing
// goes through QImage/QPainter. Colours are 0x00BBGGRR values; a system
// colour (high byte set) is taken by its low 24 bits. An empty bitmap (absent,
// or zero width or height) is left alone by every routine.
#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QVector>

#include <cstdint>
#include <vector>

class QPainter;

namespace plovit {

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
using TColor = uint32_t;
inline constexpr TColor clDefault = 0x1FFFFFFF;

class TBitmap {
 public:
  TBitmap() = default;
  TBitmap(int width, int height, TPixelFormat pf);

  TPixelFormat PixelFormat() const { return FPixelFormat; }
  // Changes the format, converting the pixels (device and custom hold none).
  void SetPixelFormat(TPixelFormat pf);
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // A new size clears the pixels to 0.
  void SetSize(int width, int height);
  int BitsPerPixel() const;
  int Stride() const;
  uint8_t* ScanLine(int y) { return FBits.data() + size_t(y) * Stride(); }
  const uint8_t* ScanLine(int y) const { return FBits.data() + size_t(y) * Stride(); }
  QVector<QRgb> Palette;  // of the 1-, 4- and 8-bit formats
  // The colours the pixels show: the palette cut or padded with black to the
  // format's 2, 16 or 256 entries, or, without a palette, black and white,
  // 16 or 256 greys from black. Empty for the other formats.
  QVector<QRgb> EffectivePalette() const;
  bool Transparent = false;
  TColor TransparentColor = 0;
  int TransparentMode = 0;

  // The pixels as an image (32-bit: ARGB32 with straight alpha).
  QImage ToImage() const;
  // Takes the image's pixels in this bitmap's format (32-bit when it has none).
  void FromImage(const QImage& image);

 private:
  TPixelFormat FPixelFormat = pfDevice;
  int FWidth = 0, FHeight = 0;
  std::vector<uint8_t> FBits;
};

// The image into bmp in the format pf. An indexed image (Mono, Indexed8)
// keeps its colour indices and palette when pf is an indexed format wide
// enough for its colour table; anything else is converted.
void AssignImageToBitmap(const QImage& image, TPixelFormat pf, TBitmap& bmp);

uint8_t GetPixelBit1(uint8_t byte, int pos);
void SetPixelBit1(int value, int pos, uint8_t& byte);
uint8_t GetPixelNibble4(uint8_t byte, int pos);
void SetPixelNibble4(int value, int pos, uint8_t& byte);
void ColorToRGBBytes(TColor color, uint8_t& r, uint8_t& g, uint8_t& b);
int32_t ColorToRGBInt(TColor color);
uint8_t BlendByte(double f, uint8_t a, uint8_t b);
void BlendRGB(double f, uint8_t& r, uint8_t& g, uint8_t& b, uint8_t r2, uint8_t g2, uint8_t b2);
int ClampValue(int min, int max, int value);
bool IsBitmapEmpty(const TBitmap* bmp);
// Rect: right and bottom inclusive.
void CopyBitmapRect(const TBitmap* src, TBitmap* dest, QRect rect, int x, int y);
void FillBitmap(TBitmap* bmp, TColor color, uint8_t alpha);
void ReplaceLightPixels(TBitmap* bmp, uint8_t threshold, uint8_t alpha, TColor color);
void ReplaceBitmapColor(TBitmap* bmp, TColor oldColor, TColor newColor);
void AlphaDrawBitmap(const TBitmap* bmp, QPainter* canvas, int x, int y, int w, int h, uint8_t alpha);
void AlphaDrawToBitmap(const TBitmap* bmp, TBitmap* dest, int x, int y, int w, int h, uint8_t alpha);
void RotateBitmap(TBitmap* bmp, double angle, TColor color, uint8_t alpha);
void InvertBitmap(TBitmap* bmp);
// The image list is a list of images of one size.
bool ImageListToBitmap32(const QList<QImage>* imageList, int index, int w, int h, TBitmap* bmp);

}  // namespace plovit

// TgaImg: the program's TGA picture class (Truevision TGA).
//
// TTgaImage reads colour-mapped (type 1), true-colour (2) and grey (3)
// images, plain or run-length coded (9, 10, 11), at 8, 15, 16, 24 and 32
// bits a pixel, bottom-up or top-down; the rows go into the bitmap byte for
// byte (8 bits: pf8bit with the colour map or a grey palette, 15 and 16:
// pf15bit, 24: pf24bit, 32: pf32bit). It writes run-length coded (or plain)
// files, top row first, with a 256-entry colour map for 8-bit images. A load
// reports invalid depths as a status; a truncated file ends the load with
// false and never makes a row reach past its scan line.
#pragma once

#include "BmpUtils.h"
#include "ImgGraphic.h"

#include <QIODevice>
#include <QString>

namespace plovit::documents {

enum TTgaStatus { TgaOk = 0, TgaInvalidSampleDepth = 1, TgaInvalidPixelDepth = 2 };
enum TRawPaletteFormat { pfInterlaced8Triple, pfInterlaced8Quad };
enum TCompressionType { ctNone, ctRLE };

struct TImageProperties {
  uint32_t Width = 0, Height = 0;
  uint8_t BitsPerSample = 0, SamplesPerPixel = 0, BitsPerPixel = 0;
  TCompressionType Compression = ctNone;
};

// Sample depths of the source data and of the target bitmap, checked as
// they are set, and the palettes built from them.
class TColorManager {
 public:
  uint8_t SourceBitsPerSample() const { return FSourceBPS; }
  uint8_t SourceSamplesPerPixel() const { return FSourceSPP; }
  uint8_t TargetBitsPerSample() const { return FTargetBPS; }
  uint8_t TargetSamplesPerPixel() const { return FTargetSPP; }
  // Bits per sample outside 1-16 set TgaInvalidSampleDepth, samples per
  // pixel outside 1-4 TgaInvalidPixelDepth; the value is kept either way and
  // the status never goes back to TgaOk by itself.
  void SetSourceBitsPerSample(uint8_t v);
  void SetSourceSamplesPerPixel(uint8_t v);
  void SetTargetBitsPerSample(uint8_t v);
  void SetTargetSamplesPerPixel(uint8_t v);
  TPixelFormat TargetPixelFormat() const;
  TTgaStatus ErrorStatus() const { return FErrorStatus; }
  void SetErrorStatus(TTgaStatus s) { FErrorStatus = s; }
  // min(colorCount, 256) entries of 3 or 4 bytes; rgb: the bytes of an entry
  // are blue, green, red (else red, green, blue).
  QVector<QRgb> CreateColorPalette(const uint8_t* data, int dataBytes, TRawPaletteFormat format, int colorCount,
                                   bool rgb) const;
  QVector<QRgb> CreateGrayscalePalette(bool minimumIsWhite) const;

 private:
  TTgaStatus FErrorStatus = TgaOk;
  uint8_t FSourceBPS = 8, FTargetBPS = 8, FSourceSPP = 3, FTargetSPP = 3;
};

class TTgaBitmap : public TBitmap {
 public:
  virtual ~TTgaBitmap() = default;
  TColorManager& ColorManager() { return FColorManager; }
  const TImageProperties& ImageProperties() const { return FImageProperties; }
  void SetImageProperties(const TImageProperties& p) { FImageProperties = p; }
  void Assign(const TBitmap& source);
  void Assign(const TTgaBitmap& source);
  TTgaStatus GetTgaStatus() const { return lastResult; }

 protected:
  TTgaStatus lastResult = TgaOk;
  TColorManager FColorManager;
  TImageProperties FImageProperties;
  qint64 FBasePosition = 0;
};

class TTgaImage : public TTgaBitmap {
 public:
  TImgProgressEvent OnProgress;

  // True when the header at the stream's position describes an image this
  // class reads; the position is restored.
  static bool CanLoad(QIODevice& stream);
  static bool CanLoad(const QString& fileName);
  // Clears the properties; false when the stream is shorter than 18 bytes,
  // else reads the header at the current position into them.
  bool ReadImageProperties(QIODevice& stream, int imageIndex = 0);
  // False when the stream ends before the image does (what was read stays).
  bool LoadFromStream(QIODevice& stream);
  bool LoadFromFile(const QString& fileName);
  // Run-length coded unless asked otherwise; false when a write fails.
  bool SaveToStream(QIODevice& stream, bool compressed = true);
  // Written beside the file and renamed over it (the one safe save).
  bool SaveToFile(const QString& fileName, bool compressed = true, QString* reason = nullptr);

 private:
  void Progress(TImgProgressStage stage, int percent);
};

}  // namespace plovit::documents

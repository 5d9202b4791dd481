#include "TgaImg.h"

#include "RleEncDec.h"

#include <QFile>

#include <cstring>
#include <limits>
#include <vector>

namespace plovit::documents {

namespace {

constexpr int kTgaHeaderSize = 18;
// The largest bitmap a TGA load prepares (bytes).
constexpr qint64 kTgaMaxBitmapBytes = qint64(1) << 30;

bool TgaHeaderReadable(const uint8_t* h) {
  const int type = h[2], cmType = h[1], cmSize = h[7], depth = h[16];
  const bool typeOk = type == 0 || type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
  const bool cmSizeOk = cmSize == 15 || cmSize == 16 || cmSize == 24 || cmSize == 32;
  const bool depthOk = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
  return typeOk && (cmType == 0 || cmType == 1) && cmSizeOk && depthOk;
}

void TgaPropertiesFromHeader(const uint8_t* h, TImageProperties& p) {
  p = TImageProperties();
  p.Width = ImgLE16(h + 12);
  p.Height = ImgLE16(h + 14);
  const int depth = h[16];
  p.BitsPerSample = (depth == 15 || depth == 16) ? 5 : 8;
  switch (depth) {
    case 8: p.SamplesPerPixel = 1; break;
    case 15:
    case 16:
    case 24: p.SamplesPerPixel = 3; break;
    case 32: p.SamplesPerPixel = 4; break;
    default: p.SamplesPerPixel = 0; break;
  }
  p.BitsPerPixel = uint8_t(p.BitsPerSample * p.SamplesPerPixel);
  p.Compression = (h[2] == 9 || h[2] == 10 || h[2] == 11) ? ctRLE : ctNone;
}

}  // namespace

// ---- colour manager --------------------------------------------------------------------

void TColorManager::SetSourceBitsPerSample(uint8_t v) {
  if (v < 1 || v > 16) FErrorStatus = TgaInvalidSampleDepth;
  FSourceBPS = v;
}
void TColorManager::SetTargetBitsPerSample(uint8_t v) {
  if (v < 1 || v > 16) FErrorStatus = TgaInvalidSampleDepth;
  FTargetBPS = v;
}
void TColorManager::SetSourceSamplesPerPixel(uint8_t v) {
  if (v < 1 || v > 4) FErrorStatus = TgaInvalidPixelDepth;
  FSourceSPP = v;
}
void TColorManager::SetTargetSamplesPerPixel(uint8_t v) {
  if (v < 1 || v > 4) FErrorStatus = TgaInvalidPixelDepth;
  FTargetSPP = v;
}

TPixelFormat TColorManager::TargetPixelFormat() const {
  const int bps = FTargetBPS;
  switch (FTargetSPP) {
    case 1:
      if (bps == 1) return pf1bit;
      if (bps >= 2 && bps <= 4) return pf4bit;
      if (bps >= 8 && bps <= 16) return pf8bit;
      return pfCustom;
    case 3: return (bps >= 1 && bps <= 5) ? pf15bit : pf24bit;
    case 4: return bps >= 8 ? pf32bit : pfCustom;
    default: return pfCustom;
  }
}

QVector<QRgb> TColorManager::CreateColorPalette(const uint8_t* data, int dataBytes, TRawPaletteFormat format,
                                                int colorCount, bool rgb) const {
  const int step = format == pfInterlaced8Quad ? 4 : 3;
  const int n = std::min({colorCount, 256, data ? dataBytes / step : 0});
  QVector<QRgb> pal(std::max(n, 0));
  for (int i = 0; i < n; ++i) {
    const uint8_t* e = data + size_t(i) * step;
    pal[i] = rgb ? qRgb(e[2], e[1], e[0]) : qRgb(e[0], e[1], e[2]);
  }
  return pal;
}

QVector<QRgb> TColorManager::CreateGrayscalePalette(bool minimumIsWhite) const {
  const int bits = std::min(int(FTargetBPS) * int(FTargetSPP), 8);
  const int n = 1 << std::max(bits, 1);
  const int step = 255 / (n - 1);
  QVector<QRgb> pal(n);
  for (int i = 0; i < n; ++i) {
    const int g = (i * step) & 0xFF;
    pal[minimumIsWhite ? n - 1 - i : i] = qRgb(g, g, g);
  }
  return pal;
}

// ---- bitmap ------------------------------------------------------------------------------

void TTgaBitmap::Assign(const TBitmap& source) { static_cast<TBitmap&>(*this) = source; }

void TTgaBitmap::Assign(const TTgaBitmap& source) {
  FImageProperties = source.FImageProperties;
  static_cast<TBitmap&>(*this) = static_cast<const TBitmap&>(source);
}

// ---- image -----------------------------------------------------------------------------

void TTgaImage::Progress(TImgProgressStage stage, int percent) {
  if (OnProgress) OnProgress(stage, percent, false, QRect(), QString());
}

bool TTgaImage::CanLoad(QIODevice& stream) {
  const qint64 pos = stream.pos();
  if (stream.size() - pos <= kTgaHeaderSize) return false;
  const QByteArray head = stream.read(kTgaHeaderSize);
  stream.seek(pos);
  return head.size() == kTgaHeaderSize && TgaHeaderReadable(reinterpret_cast<const uint8_t*>(head.constData()));
}

bool TTgaImage::CanLoad(const QString& fileName) {
  QFile f(fileName);
  return f.open(QIODevice::ReadOnly) && CanLoad(f);
}

bool TTgaImage::ReadImageProperties(QIODevice& stream, int) {
  FImageProperties = TImageProperties();
  if (stream.size() < kTgaHeaderSize) return false;
  const QByteArray head = stream.read(kTgaHeaderSize);
  if (head.size() < kTgaHeaderSize) return false;
  TgaPropertiesFromHeader(reinterpret_cast<const uint8_t*>(head.constData()), FImageProperties);
  return true;
}

bool TTgaImage::LoadFromStream(QIODevice& stream) {
  static_cast<TBitmap&>(*this) = TBitmap();
  FBasePosition = stream.pos();
  if (!ReadImageProperties(stream)) return true;
  stream.seek(FBasePosition);
  Progress(psStarting, 0);
  uint8_t h[kTgaHeaderSize];
  if (stream.read(reinterpret_cast<char*>(h), kTgaHeaderSize) != kTgaHeaderSize) return false;
  const bool topFirst = (h[17] & 0x20) != 0;
  if (h[0] > 0 && stream.read(h[0]).size() != h[0]) return false;
  TColorManager& cm = FColorManager;
  cm.SetSourceSamplesPerPixel(FImageProperties.SamplesPerPixel);
  cm.SetTargetSamplesPerPixel(FImageProperties.SamplesPerPixel);
  cm.SetSourceBitsPerSample(FImageProperties.BitsPerSample);
  cm.SetTargetBitsPerSample(FImageProperties.BitsPerSample);
  lastResult = cm.ErrorStatus();
  if (lastResult != TgaOk) return true;
  const TPixelFormat pf = cm.TargetPixelFormat();
  SetPixelFormat(pf);
  const int cmType = h[1], imageType = h[2], cmLen = ImgLE16(h + 5), cmSize = h[7];
  if (cmType == 1 || imageType == 3 || imageType == 11) {
    const qint64 mapBytes = qint64(cmLen) * ((cmSize + 7) / 8);
    if (imageType == 3 || imageType == 11) {
      Palette = cm.CreateGrayscalePalette(false);
      if (cmType == 1 && stream.read(mapBytes).size() != mapBytes) return false;
    } else {
      const QByteArray map = stream.read(mapBytes);
      if (map.size() != mapBytes) return false;
      const auto* m = reinterpret_cast<const uint8_t*>(map.constData());
      if (cmSize == 24) {
        Palette = cm.CreateColorPalette(m, int(map.size()), pfInterlaced8Triple, cmLen, true);
      } else if (cmSize == 32) {
        Palette = cm.CreateColorPalette(m, int(map.size()), pfInterlaced8Quad, cmLen, true);
      } else if (cmSize == 15 || cmSize == 16) {
        QVector<QRgb> pal(std::min(cmLen, 256));
        for (int i = 0; i < pal.size(); ++i) {
          const uint16_t v = ImgLE16(m + 2 * i);
          pal[i] = qRgb(((v >> 10) & 0x1F) << 3, ((v >> 5) & 0x1F) << 3, (v & 0x1F) << 3);
        }
        Palette = pal;
      }
      // Maps of other entry sizes are skipped: the image keeps the grey look.
    }
  }
  const int width = FImageProperties.Width, height = FImageProperties.Height;
  const int pixelBytes = (h[16] + 7) / 8;
  const qint64 rowBytes = qint64(pixelBytes) * width;
  const bool raw = imageType == 1 || imageType == 2 || imageType == 3;
  const bool rle = imageType == 9 || imageType == 10 || imageType == 11;
  // No pixel data of a kind this reader knows (image type 0 or a foreign
  // one): no picture, rather than a blank bitmap of the size in the header.
  if (!raw && !rle) return false;
  const qint64 remaining = std::max<qint64>(0, stream.size() - stream.pos());
  // A header that asks for more pixels than the rest of the file can hold
  // is a truncated file; the bitmap is not prepared for it.
  const qint64 pixels = qint64(width) * height;
  if ((raw && rowBytes * height > remaining) || (rle && pixels > remaining * 128)) return false;
  if (qint64(TBitmap(width, 1, pf).Stride()) * height > kTgaMaxBitmapBytes) return false;
  SetSize(width, height);
  if (raw) {
    for (int i = 0; i < height; ++i) {
      uint8_t* line = ScanLine(topFirst ? i : height - 1 - i);
      if (stream.read(reinterpret_cast<char*>(line), rowBytes) != rowBytes) return false;
      Progress(psRunning, ImgRowPercent(i + 1, height));
    }
  } else if (rle) {
    const qint64 start = stream.pos();
    const QByteArray data = stream.read(remaining);
    TTgaRleEncDec dec(h[16]);
    const auto* src = reinterpret_cast<const uint8_t*>(data.constData());
    const uint8_t* end = src + data.size();
    for (int i = 0; i < height; ++i) {
      uint8_t* line = ScanLine(topFirst ? i : height - 1 - i);
      dec.Decode(src, int(std::min<qint64>(end - src, std::numeric_limits<int>::max())), line, width);
      Progress(psRunning, ImgRowPercent(i + 1, height));
    }
    stream.seek(start + (src - reinterpret_cast<const uint8_t*>(data.constData())));
  }
  Progress(psEnding, 100);
  return true;
}

bool TTgaImage::LoadFromFile(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return LoadFromStream(f);
}

bool TTgaImage::SaveToStream(QIODevice& stream, bool compressed) {
  Progress(psStarting, 0);
  TBitmap img = *this;
  switch (img.PixelFormat()) {
    case pf1bit:
    case pf4bit: img.SetPixelFormat(pf8bit); break;
    // 16-bit pixels are 5-6-5; TGA's 16-bit pixels are 5-5-5 and would lose
    // the lowest bit of green: such a picture is written in 24 bits, and its
    // colours read back as they were.
    case pf16bit: img.SetPixelFormat(pf24bit); break;
    default: break;
  }
  int bpp = 0;
  switch (img.PixelFormat()) {
    case pf8bit: bpp = 1; break;
    case pf15bit: bpp = 2; break;
    case pf24bit: bpp = 3; break;
    case pf32bit: bpp = 4; break;
    default: bpp = 0; break;  // a bitmap without pixels of its own
  }
  const int w = img.Width(), hgt = img.Height();
  if (bpp == 0 || w == 0 || hgt == 0) {
    Progress(psEnding, 100);
    return true;
  }
  if (w > 65535 || hgt > 65535) return false;
  uint8_t h[kTgaHeaderSize] = {};
  h[1] = bpp == 1 ? 1 : 0;
  h[2] = uint8_t(compressed ? (bpp == 1 ? 9 : 10) : (bpp == 1 ? 1 : 2));
  ImgPutLE16(h + 5, 256);
  h[7] = 24;
  ImgPutLE16(h + 12, uint32_t(w));
  ImgPutLE16(h + 14, uint32_t(hgt));
  h[16] = uint8_t(8 * bpp);
  h[17] = 0x20;
  if (stream.write(reinterpret_cast<const char*>(h), kTgaHeaderSize) != kTgaHeaderSize) return false;
  if (bpp == 1) {
    // The colours the pixels show; entries the palette lacks are black.
    const QVector<QRgb> pal = img.Palette.isEmpty() ? img.EffectivePalette() : img.Palette;
    QByteArray map(256 * 3, '\0');
    for (int i = 0; i < 256 && i < pal.size(); ++i) {
      map[3 * i] = char(qBlue(pal[i]));
      map[3 * i + 1] = char(qGreen(pal[i]));
      map[3 * i + 2] = char(qRed(pal[i]));
    }
    if (stream.write(map) != map.size()) return false;
  }
  const int rowBytes = w * bpp;
  std::vector<uint8_t> buf(size_t(rowBytes) * 2);
  TTgaRleEncDec enc(unsigned(8 * bpp));
  for (int y = 0; y < hgt; ++y) {
    const uint8_t* line = img.ScanLine(y);
    if (compressed) {
      int stored = 0;
      enc.Encode(line, buf.data(), w, stored);
      if (stream.write(reinterpret_cast<const char*>(buf.data()), stored) != stored) return false;
    } else if (stream.write(reinterpret_cast<const char*>(line), rowBytes) != rowBytes) {
      return false;
    }
    Progress(psRunning, ImgRowPercent(y + 1, hgt));
  }
  Progress(psEnding, 100);
  return true;
}

bool TTgaImage::SaveToFile(const QString& fileName, bool compressed, QString* reason) {
  return ImgSaveFile(
      fileName, [this, compressed](QIODevice& s) { return SaveToStream(s, compressed); }, QStringLiteral("TGA"),
      reason);
}

}  // namespace plovit::documents

#include "PcxImg.h"

#include "RleEncDec.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>

#include <cstring>

namespace plovit::documents {

namespace {

constexpr int kPcxHeaderSize = 128;
constexpr int kPcxTrailerSize = 769;
// The largest bitmap a PCX load prepares (bytes), and how many bitmap bytes
// one byte of coded data may stand for before the header is taken as absurd.
constexpr qint64 kPcxMaxBitmapBytes = qint64(1) << 28;
constexpr qint64 kPcxMaxExpansion = 64;

}  // namespace

TPcxImage::TPcxImage() : FBitmap(std::make_unique<TBitmap>()) {}

void TPcxImage::Progress(TImgProgressStage stage, int percent) {
  if (OnProgress) OnProgress(stage, percent, false, QRect(), QString());
}

bool TPcxImage::ReadImageProperties(QIODevice& stream, uint32_t& width, uint32_t& height) {
  width = height = 0;
  if (stream.size() - stream.pos() <= kPcxHeaderSize && !stream.isSequential()) return false;
  const QByteArray head = stream.read(kPcxHeaderSize);
  if (head.size() < kPcxHeaderSize || uint8_t(head[0]) != 10) return false;
  const auto* h = reinterpret_cast<const uint8_t*>(head.constData());
  width = uint32_t(int32_t(ImgLE16(h + 8)) - int32_t(ImgLE16(h + 4)) + 1);
  height = uint32_t(int32_t(ImgLE16(h + 10)) - int32_t(ImgLE16(h + 6)) + 1);
  return width != 0 && height != 0;
}

bool TPcxImage::LoadFromStream(QIODevice& stream) {
  if (!FBitmap) FBitmap = std::make_unique<TBitmap>();
  const qint64 streamSize = stream.size();
  const QByteArray head = stream.read(kPcxHeaderSize);
  if (head.size() < 0) return false;
  *FBitmap = TBitmap();
  if (head.size() < kPcxHeaderSize || uint8_t(head[0]) != 10) {
    lastResult = PcxInvalid;
    return true;
  }
  const auto* h = reinterpret_cast<const uint8_t*>(head.constData());
  Progress(psStarting, 0);
  FpcxHDpi = ImgLE16(h + 12);
  FpcxVDpi = ImgLE16(h + 14);
  const int width = int(ImgLE16(h + 8)) - int(ImgLE16(h + 4)) + 1;
  const int height = int(ImgLE16(h + 10)) - int(ImgLE16(h + 6)) + 1;
  const int bits = h[3], planes = h[65];
  const int bpl = ImgLE16(h + 66);
  TPixelFormat pf = pfDevice;
  if (bits == 1 && planes == 1) pf = pf1bit;
  else if (bits == 1 && planes == 4) pf = pf4bit;
  else if (bits == 8 && planes == 1) pf = pf8bit;
  else if (bits == 8 && planes == 3) pf = pf24bit;
  const QByteArray data = stream.readAll();
  // The bitmap is prepared only for a sane size that the data can describe.
  const int pixelBits = pf == pf1bit ? 1 : pf == pf4bit ? 4 : pf == pf8bit ? 8 : pf == pf24bit ? 24 : 1;
  const qint64 bitmapBytes = (qint64(std::max(width, 0)) * pixelBits + 31) / 32 * 4 * std::max(height, 0);
  if (width <= 0 || height <= 0 || bitmapBytes > kPcxMaxBitmapBytes ||
      bitmapBytes > kPcxMaxExpansion * (data.size() + 1024)) {
    lastResult = PcxErrorBitmap;
    return true;
  }
  if (pf == pfDevice) {
    lastResult = PcxUnknownFormat;
    FBitmap->SetSize(width, height);
    Progress(psEnding, 100);
    return true;
  }
  FBitmap->SetPixelFormat(pf);
  FBitmap->SetSize(width, height);
  const qint64 rowBytes = qint64(bpl) * planes;
  const QByteArray decoded = TPcxRleEncDec::Decode(data, rowBytes * height);
  const auto* dec = reinterpret_cast<const uint8_t*>(decoded.constData());
  // Palettes.
  if (pf == pf4bit) {
    QVector<QRgb> pal(16);
    for (int i = 0; i < 16; ++i) pal[i] = qRgb(h[16 + 3 * i], h[17 + 3 * i], h[18 + 3 * i]);
    FBitmap->Palette = pal;
  } else if (pf == pf8bit && streamSize >= kPcxTrailerSize && stream.seek(streamSize - kPcxTrailerSize)) {
    const QByteArray tr = stream.read(kPcxTrailerSize);
    if (tr.size() == kPcxTrailerSize && uint8_t(tr[0]) == 0x0C) {
      const auto* t = reinterpret_cast<const uint8_t*>(tr.constData()) + 1;
      QVector<QRgb> pal(256);
      for (int i = 0; i < 256; ++i) pal[i] = qRgb(t[3 * i], t[3 * i + 1], t[3 * i + 2]);
      FBitmap->Palette = pal;
    }
  }
  // Rows, top row first; a row takes only what the decoded data and its
  // scan line hold.
  const int stride = FBitmap->Stride();
  for (int y = 0; y < height; ++y) {
    const qint64 off = rowBytes * y;
    const qint64 avail = std::clamp<qint64>(decoded.size() - off, 0, rowBytes);
    const uint8_t* row = dec + std::min<qint64>(off, decoded.size());
    uint8_t* line = FBitmap->ScanLine(y);
    if (avail > 0) {
      switch (pf) {
        case pf1bit:
        case pf8bit: std::memcpy(line, row, size_t(std::min<qint64>(avail, stride))); break;
        case pf4bit:
          std::memset(line, 0, size_t(stride));
          for (int x = 0; x < width; ++x) {
            const int byteIdx = x / 8;
            if (byteIdx >= bpl) break;
            int v = 0;
            for (int p = 0; p < 4; ++p) {
              const qint64 at = qint64(p) * bpl + byteIdx;
              if (at < avail) v |= ((row[at] >> (7 - x % 8)) & 1) << p;
            }
            SetPixelNibble4(v, x % 2, line[x / 2]);
          }
          break;
        case pf24bit:
          for (int x = 0; x < width && x < bpl; ++x) {
            const qint64 r = x, g = qint64(bpl) + x, b = 2 * qint64(bpl) + x;
            line[3 * x] = b < avail ? row[b] : 0;
            line[3 * x + 1] = g < avail ? row[g] : 0;
            line[3 * x + 2] = r < avail ? row[r] : 0;
          }
          break;
        default: break;
      }
    }
    Progress(psRunning, ImgRowPercent(y + 1, height));
  }
  Progress(psEnding, 100);
  return true;
}

bool TPcxImage::SaveToStream(QIODevice& stream) {
  if (!FBitmap) return true;
  TBitmap& bmp = *FBitmap;
  TPixelFormat pf = bmp.PixelFormat();
  if (pf != pf1bit && pf != pf4bit && pf != pf8bit && pf != pf24bit) {
    bmp.SetPixelFormat(pf24bit);
    pf = pf24bit;
  }
  const int w = bmp.Width(), hgt = bmp.Height();
  if (w > 65536 || hgt > 65536) return false;  // beyond the header's fields
  Progress(psStarting, 0);
  int bits = 8, planes = 1, bpl = w;
  switch (pf) {
    case pf1bit: bits = 1; planes = 1; bpl = (w + 7) / 8; break;
    case pf4bit: bits = 1; planes = 4; bpl = (w + 7) / 8; break;
    case pf8bit: bits = 8; planes = 1; bpl = w; break;
    default: bits = 8; planes = 3; bpl = w; break;
  }
  if (bpl > 65535) return false;
  uint8_t h[kPcxHeaderSize] = {};
  h[0] = 10;
  h[1] = 5;
  h[2] = 1;
  h[3] = uint8_t(bits);
  ImgPutLE16(h + 8, uint32_t(w - 1));
  ImgPutLE16(h + 10, uint32_t(hgt - 1));
  ImgPutLE16(h + 12, FpcxHDpi);
  ImgPutLE16(h + 14, FpcxVDpi);
  if (pf == pf4bit) {
    const QVector<QRgb> pal = bmp.EffectivePalette();
    for (int i = 0; i < 16 && i < pal.size(); ++i) {
      h[16 + 3 * i] = uint8_t(qRed(pal[i]));
      h[17 + 3 * i] = uint8_t(qGreen(pal[i]));
      h[18 + 3 * i] = uint8_t(qBlue(pal[i]));
    }
  }
  h[65] = uint8_t(planes);
  ImgPutLE16(h + 66, uint32_t(bpl));
  const uint8_t info[6] = {0x00, 0x01, 0x04, 0xB0, 0x06, 0x40};
  std::memcpy(h + 68, info, sizeof info);
  if (stream.write(reinterpret_cast<const char*>(h), kPcxHeaderSize) != kPcxHeaderSize) return false;
  const QVector<QRgb> pal1 = bmp.EffectivePalette();
  const bool invert1 = pf == pf1bit && qGray(pal1[0]) > qGray(pal1[1]);
  // Each scan line (all its planes) is coded on its own: a run never goes
  // on into the next line, which readers that decode line by line refuse.
  QByteArray coded;
  QByteArray rows;
  rows.reserve(qsizetype(bpl) * planes);
  QByteArray plane(qsizetype(bpl) * planes, '\0');
  auto* pl = reinterpret_cast<uint8_t*>(plane.data());
  for (int y = 0; y < hgt; ++y) {
    const uint8_t* line = bmp.ScanLine(y);
    rows.clear();
    switch (pf) {
      case pf1bit:
        rows.append(reinterpret_cast<const char*>(line), bpl);
        // A PCX bit 0 is black: a palette with white first is turned over.
        if (invert1)
          for (qsizetype i = 0; i < rows.size(); ++i) rows[i] = char(~uint8_t(rows[i]));
        break;
      case pf8bit: rows.append(reinterpret_cast<const char*>(line), bpl); break;
      case pf4bit:
        plane.fill('\0');
        for (int x = 0; x < w; ++x) {
          const int v = GetPixelNibble4(line[x / 2], x % 2);
          for (int p = 0; p < 4; ++p)
            if (v & (1 << p)) pl[p * bpl + x / 8] |= uint8_t(0x80 >> (x % 8));
        }
        rows.append(plane);
        break;
      default:
        for (int x = 0; x < w; ++x) {
          pl[x] = line[3 * x + 2];
          pl[bpl + x] = line[3 * x + 1];
          pl[2 * bpl + x] = line[3 * x];
        }
        rows.append(plane);
        break;
    }
    coded += TPcxRleEncDec::Encode(rows);
    Progress(psRunning, ImgRowPercent(y + 1, hgt));
  }
  if (stream.write(coded) != coded.size()) return false;
  if (pf == pf8bit && !bmp.Palette.isEmpty()) {
    QByteArray tr(kPcxTrailerSize, '\0');
    tr[0] = char(0x0C);
    for (int i = 0; i < 256 && i < bmp.Palette.size(); ++i) {
      tr[1 + 3 * i] = char(qRed(bmp.Palette[i]));
      tr[2 + 3 * i] = char(qGreen(bmp.Palette[i]));
      tr[3 + 3 * i] = char(qBlue(bmp.Palette[i]));
    }
    if (stream.write(tr) != tr.size()) return false;
  }
  Progress(psEnding, 100);
  return true;
}

bool TPcxImage::LoadFromFile(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return LoadFromStream(f);
}

bool TPcxImage::SaveToFile(const QString& fileName, QString* reason) {
  return ImgSaveFile(fileName, [this](QIODevice& s) { return SaveToStream(s); }, QStringLiteral("PCX"), reason);
}

void TPcxImage::SetWidth(int w) {
  if (FBitmap) FBitmap->SetSize(w, FBitmap->Height());
}

void TPcxImage::SetHeight(int h) {
  if (FBitmap) FBitmap->SetSize(FBitmap->Width(), h);
}

void TPcxImage::Draw(QPainter& canvas, const QRect& rect) const {
  if (FBitmap && !IsBitmapEmpty(FBitmap.get())) canvas.drawImage(rect, FBitmap->ToImage());
}

void TPcxImage::Assign(const TPcxImage* source) {
  if (!source) {
    FBitmap.reset();
    return;
  }
  if (source == this) return;
  FBitmap = std::make_unique<TBitmap>();
  if (!source->FBitmap) return;
  // Through the PCX form, so the copy holds what a file would.
  TPcxImage tmp;
  *tmp.FBitmap = *source->FBitmap;
  tmp.FpcxHDpi = source->FpcxHDpi;
  tmp.FpcxVDpi = source->FpcxVDpi;
  QBuffer buf;
  buf.open(QIODevice::ReadWrite);
  if (!tmp.SaveToStream(buf)) return;
  buf.seek(0);
  LoadFromStream(buf);
}

void TPcxImage::Assign(const TBitmap* source) {
  if (!source) {
    FBitmap.reset();
    return;
  }
  FBitmap = std::make_unique<TBitmap>(*source);
}

void TPcxImage::AssignTo(TBitmap& dest) const {
  if (FBitmap) dest = *FBitmap;
  else dest = TBitmap();
}

bool TPcxImage::Equals(const TPcxImage* other) const {
  if (!FBitmap) return other == nullptr;
  return other && other->FBitmap.get() == FBitmap.get();
}

}  // namespace plovit::documents

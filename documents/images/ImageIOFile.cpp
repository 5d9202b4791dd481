// TImageIO: kinds, loads, thumbnails and saves (see ImageIO.h).
#include "ImageIO.h"

#include "FisUtil.h"
#include "PcxImg.h"
#include "PngAlpha.h"
#include "SafeSave.h"
#include "MyIniFis.h"
#include "TgaImg.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QMutex>
#include <QMutexLocker>

#include <gif_lib.h>
#include <tiffio.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <unordered_map>

namespace plovit::documents {

namespace {

QMutex& ImgPropsLock() {
  static QMutex m;
  return m;
}
TImgProps& ImgPropsRecord() {
  static TImgProps p;
  return p;
}

int ImgRoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// The screen's pixels per inch, from the provider the user interface installs.
float ImgScreenPpi() { return float(IniDpiProvider().ScreenDpi()); }

// ---- reading the file's own facts ----------------------------------------------------

QByteArray ImgReadHead(const QString& fileName, qint64 n) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.read(n);
}

// JFIF density (APP0) of a JPEG file: dots per inch, false without one.
bool ImgJfifDensity(const QString& fileName, float& dx, float& dy) {
  const QByteArray b = ImgReadHead(fileName, 64 * 1024);
  const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
  const qint64 n = b.size();
  if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
  qint64 i = 2;
  while (i + 4 <= n && p[i] == 0xFF) {
    const int marker = p[i + 1];
    const int len = (p[i + 2] << 8) | p[i + 3];
    if (marker == 0xDA || len < 2) return false;
    if (marker == 0xE0 && len >= 14 && i + 4 + 12 <= n && std::memcmp(p + i + 4, "JFIF\0", 5) == 0) {
      const uint8_t* d = p + i + 4 + 7;  // units, X density, Y density
      const int unit = d[0], x = (d[1] << 8) | d[2], y = (d[3] << 8) | d[4];
      if (unit == 0 || x == 0 || y == 0) return false;
      const float f = unit == 2 ? 2.54f : 1.0f;
      dx = x * f;
      dy = y * f;
      return true;
    }
    i += 2 + len;
  }
  return false;
}

// pHYs of a PNG file in dots per inch; false without one in metres.
bool ImgPngPhys(const QString& fileName, float& dx, float& dy, int& bitDepth, int& colourType) {
  bitDepth = colourType = -1;
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  if (f.read(8) != QByteArray("\x89PNG\r\n\x1a\n", 8)) return false;
  for (int chunks = 0; chunks < 4096; ++chunks) {
    const QByteArray h = f.read(8);
    if (h.size() < 8) return false;
    const auto* q = reinterpret_cast<const uint8_t*>(h.constData());
    const quint32 len = (quint32(q[0]) << 24) | (q[1] << 16) | (q[2] << 8) | q[3];
    const QByteArray type = h.mid(4, 4);
    if (type == "IDAT" || type == "IEND" || len > (1u << 30)) return false;
    const QByteArray body = f.read(len);
    if (body.size() != qint64(len) || !f.seek(f.pos() + 4)) return false;
    const auto* d = reinterpret_cast<const uint8_t*>(body.constData());
    if (type == "IHDR" && len >= 13) {
      bitDepth = d[8];
      colourType = d[9];
    }
    if (type == "pHYs" && len >= 9) {
      const quint32 x = (quint32(d[0]) << 24) | (d[1] << 16) | (d[2] << 8) | d[3];
      const quint32 y = (quint32(d[4]) << 24) | (d[5] << 16) | (d[6] << 8) | d[7];
      if (d[8] != 1 || x == 0 || y == 0) return false;
      dx = float(x * 0.0254);
      dy = float(y * 0.0254);
      return true;
    }
  }
  return false;
}

// Resolution and palette depth of the first page of a TIFF file.
bool ImgTiffFacts(const QString& fileName, float& dx, float& dy, int& indexBits) {
  indexBits = 0;
  TIFFSetWarningHandler(nullptr);
  TIFFSetErrorHandler(nullptr);
  TIFF* t = TIFFOpen(QFile::encodeName(fileName).constData(), "r");
  if (!t) return false;
  uint16_t bps = 1, spp = 1, unit = RESUNIT_INCH;
  TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bps);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &spp);
  TIFFGetFieldDefaulted(t, TIFFTAG_RESOLUTIONUNIT, &unit);
  if (spp == 1) indexBits = bps;
  float rx = 0, ry = 0;
  const bool has = TIFFGetField(t, TIFFTAG_XRESOLUTION, &rx) && TIFFGetField(t, TIFFTAG_YRESOLUTION, &ry) &&
                   rx > 0 && ry > 0 && unit != RESUNIT_NONE;
  TIFFClose(t);
  if (!has) return false;
  const float f = unit == RESUNIT_CENTIMETER ? 2.54f : 1.0f;
  dx = rx * f;
  dy = ry * f;
  return true;
}

// The first page of a TIFF file through libtiff: bilevel pages as Mono,
// palette and grey pages of 4 and 8 bits as indexed images with their
// colour maps, anything else as 32-bit colour. Null when it cannot be read.
QImage ImgDecodeTiffPage(TIFF* t);

QImage ImgDecodeTiff(const QString& fileName) {
  TIFFSetWarningHandler(nullptr);
  TIFFSetErrorHandler(nullptr);
  TIFF* t = TIFFOpen(QFile::encodeName(fileName).constData(), "r");
  if (!t) return {};
  QImage img = ImgDecodeTiffPage(t);
  TIFFClose(t);
  return img;
}

// The current page of an open TIFF file.
QImage ImgDecodeTiffPage(TIFF* t) {
  uint32_t w = 0, h = 0;
  uint16_t bps = 1, spp = 1, photo = PHOTOMETRIC_MINISWHITE, planar = PLANARCONFIG_CONTIG;
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
  TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bps);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &spp);
  TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photo);
  QImage img;
  if (w == 0 || h == 0 || w > 65535u * 4 || h > 65535u * 4 || uint64_t(w) * h > (uint64_t(1) << 28)) {
    return {};
  }
  const bool indexed = spp == 1 && !TIFFIsTiled(t) && (bps == 1 || bps == 4 || bps == 8) &&
                       (photo == PHOTOMETRIC_MINISBLACK || photo == PHOTOMETRIC_MINISWHITE ||
                        (photo == PHOTOMETRIC_PALETTE && bps != 1));
  if (indexed) {
    const int colours = 1 << bps;
    QVector<QRgb> table(colours);
    if (photo == PHOTOMETRIC_PALETTE) {
      uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
      if (!TIFFGetField(t, TIFFTAG_COLORMAP, &r, &g, &b)) {
        return {};
      }
      // Some writers store 8-bit values in the 16-bit map.
      bool eight = true;
      for (int i = 0; i < colours && eight; ++i) eight = r[i] < 256 && g[i] < 256 && b[i] < 256;
      const int div = eight ? 1 : 257;
      for (int i = 0; i < colours; ++i) table[i] = qRgb(r[i] / div, g[i] / div, b[i] / div);
    } else {
      for (int i = 0; i < colours; ++i) {
        const int v = i * 255 / (colours - 1);
        table[photo == PHOTOMETRIC_MINISWHITE ? colours - 1 - i : i] = qRgb(v, v, v);
      }
    }
    img = QImage(int(w), int(h), bps == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
    img.setColorTable(table);
    std::vector<uint8_t> line(size_t(std::max<tmsize_t>(TIFFScanlineSize(t), 1)));
    for (uint32_t y = 0; y < h; ++y) {
      if (TIFFReadScanline(t, line.data(), y, 0) != 1) {
        return {};
      }
      uchar* d = img.scanLine(int(y));
      if (bps == 1) {
        std::memcpy(d, line.data(), std::min<size_t>(line.size(), size_t(img.bytesPerLine())));
      } else if (bps == 8) {
        std::memcpy(d, line.data(), std::min<size_t>(line.size(), w));
      } else {
        for (uint32_t x = 0; x < w && x / 2 < line.size(); ++x) d[x] = x % 2 ? line[x / 2] & 0x0F : line[x / 2] >> 4;
      }
    }
  } else {
    std::vector<uint32_t> rgba(size_t(w) * h);
    if (!TIFFReadRGBAImageOriented(t, w, h, rgba.data(), ORIENTATION_TOPLEFT, 0)) {
      return {};
    }
    const bool alpha = spp == 4 || (spp == 2 && photo <= PHOTOMETRIC_MINISBLACK);
    img = QImage(int(w), int(h), alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    for (uint32_t y = 0; y < h; ++y) {
      QRgb* d = reinterpret_cast<QRgb*>(img.scanLine(int(y)));
      for (uint32_t x = 0; x < w; ++x) {
        const uint32_t p = rgba[size_t(y) * w + x];
        d[x] = qRgba(TIFFGetR(p), TIFFGetG(p), TIFFGetB(p), alpha ? TIFFGetA(p) : 255);
      }
    }
    if (alpha) img = img.convertToFormat(QImage::Format_ARGB32);
  }
  return img;
}

// What a BMP file's header says of its depth.
TPixelFormat ImgBmpFileFormat(const QString& fileName) {
  const QByteArray b = ImgReadHead(fileName, 70);
  if (b.size() < 30) return pf24bit;
  const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
  const int bits = p[28] | (p[29] << 8);
  switch (bits) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16: {
      // Bit fields with a six-bit green mask: 5-6-5.
      const int compression = b.size() >= 34 ? p[30] | (p[31] << 8) : 0;
      if (compression == 3 && b.size() >= 62) {
        const quint32 green = p[58] | (p[59] << 8) | (p[60] << 16) | (quint32(p[61]) << 24);
        if (green == 0x7E0) return pf16bit;
      }
      return pf15bit;
    }
    case 32: return pf32bit;
    default: return pf24bit;
  }
}

// The pixel format a decoded image is given (the table of the decoders'
// formats: 1, 4 and 8-bit indexed, 16-bit, 32-bit with alpha, else 24-bit).
TPixelFormat ImgDecodedFormat(const QImage& img, int kind, int indexBits) {
  if (kind == ikGif) return pf8bit;
  switch (img.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: return pf1bit;
    case QImage::Format_Indexed8:
      if (indexBits == 1 && img.colorCount() <= 2) return pf1bit;
      if ((indexBits == 2 || indexBits == 4) && img.colorCount() <= 16) return pf4bit;
      return pf8bit;
    case QImage::Format_Grayscale8: return pf8bit;
    case QImage::Format_RGB32:
      if (kind == ikTiff && (indexBits == 2 || indexBits == 4)) return pf4bit;
      if (kind == ikTiff && indexBits == 8) return pf8bit;
      return pf24bit;
    case QImage::Format_RGB16:
    case QImage::Format_RGB555:
    case QImage::Format_ARGB8555_Premultiplied: return pf16bit;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied: return pf32bit;
    default: return pf24bit;
  }
}

TColor ImgColorOf(QRgb c) { return TColor(qRed(c)) | (TColor(qGreen(c)) << 8) | (TColor(qBlue(c)) << 16); }

// ---- writers ---------------------------------------------------------------------------

void ImgPut32(QByteArray& b, quint32 v) {
  for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}
void ImgPut16(QByteArray& b, quint32 v) {
  b.append(char(v & 0xFF));
  b.append(char((v >> 8) & 0xFF));
}

// A Windows bitmap file in the bitmap's own depth: bottom-up rows, the
// palette of indexed formats, 5-6-5 and 32-bit pixels by bit fields.
QByteArray ImgEncodeBmp(const TBitmap& bmp, float dpiX, float dpiY) {
  const TPixelFormat pf = bmp.PixelFormat();
  const int bits = bmp.BitsPerPixel();
  const QVector<QRgb> pal = bmp.EffectivePalette();
  const bool fields = pf == pf16bit || pf == pf32bit;
  const int infoSize = pf == pf32bit ? 108 : 40;
  const int masks = pf == pf16bit ? 12 : 0;
  const int rowBytes = ((bmp.Width() * bits + 31) / 32) * 4;
  const quint32 offBits = 14 + infoSize + masks + 4 * quint32(pal.size());
  const quint32 imageBytes = quint32(rowBytes) * quint32(bmp.Height());
  QByteArray b;
  b.reserve(int(offBits + imageBytes));
  b.append("BM", 2);
  ImgPut32(b, offBits + imageBytes);
  ImgPut32(b, 0);
  ImgPut32(b, offBits);
  ImgPut32(b, quint32(infoSize));
  ImgPut32(b, quint32(bmp.Width()));
  ImgPut32(b, quint32(bmp.Height()));
  ImgPut16(b, 1);
  ImgPut16(b, quint32(bits));
  ImgPut32(b, fields ? 3 : 0);
  ImgPut32(b, imageBytes);
  ImgPut32(b, quint32(std::lround(std::max(0.0f, dpiX) / 0.0254)));
  ImgPut32(b, quint32(std::lround(std::max(0.0f, dpiY) / 0.0254)));
  ImgPut32(b, quint32(pal.size()));
  ImgPut32(b, 0);
  if (pf == pf16bit) {
    ImgPut32(b, 0xF800);
    ImgPut32(b, 0x07E0);
    ImgPut32(b, 0x001F);
  } else if (pf == pf32bit) {
    ImgPut32(b, 0x00FF0000);
    ImgPut32(b, 0x0000FF00);
    ImgPut32(b, 0x000000FF);
    ImgPut32(b, 0xFF000000);
    b.append("BGRs", 4);  // sRGB
    b.append(QByteArray(48, '\0'));
  }
  for (QRgb c : pal) {
    b.append(char(qBlue(c)));
    b.append(char(qGreen(c)));
    b.append(char(qRed(c)));
    b.append('\0');
  }
  for (int y = bmp.Height() - 1; y >= 0; --y) b.append(reinterpret_cast<const char*>(bmp.ScanLine(y)), rowBytes);
  return b;
}

// libtiff on a growing byte array.
struct TImgTiffMem {
  QByteArray Data;
  qint64 Pos = 0;
};
tmsize_t ImgTiffRead(thandle_t h, void* buf, tmsize_t n) {
  auto* m = static_cast<TImgTiffMem*>(h);
  const qint64 k = std::clamp<qint64>(m->Data.size() - m->Pos, 0, n);
  std::memcpy(buf, m->Data.constData() + m->Pos, size_t(k));
  m->Pos += k;
  return tmsize_t(k);
}
tmsize_t ImgTiffWrite(thandle_t h, void* buf, tmsize_t n) {
  auto* m = static_cast<TImgTiffMem*>(h);
  if (m->Pos + n > m->Data.size()) m->Data.resize(qsizetype(m->Pos + n));
  std::memcpy(m->Data.data() + m->Pos, buf, size_t(n));
  m->Pos += n;
  return n;
}
toff_t ImgTiffSeek(thandle_t h, toff_t off, int whence) {
  auto* m = static_cast<TImgTiffMem*>(h);
  qint64 p = whence == SEEK_SET ? qint64(off) : whence == SEEK_CUR ? m->Pos + qint64(off) : m->Data.size() + qint64(off);
  if (p < 0) return toff_t(-1);
  if (p > m->Data.size()) m->Data.resize(qsizetype(p));
  m->Pos = p;
  return toff_t(p);
}
int ImgTiffClose(thandle_t) { return 0; }
toff_t ImgTiffSize(thandle_t h) { return toff_t(static_cast<TImgTiffMem*>(h)->Data.size()); }
int ImgTiffMap(thandle_t, void**, toff_t*) { return 0; }
void ImgTiffUnmap(thandle_t, void*, toff_t) {}

bool ImgIsGreyRamp(const QVector<QRgb>& pal) {
  if (pal.size() != 256) return false;
  for (int i = 0; i < 256; ++i)
    if (pal[i] != qRgb(i, i, i)) return false;
  return true;
}

// compression: COMPRESSION_NONE, _LZW or _CCITTFAX4 (1-bit images only).
bool ImgEncodeTiff(const TBitmap& src, int compression, float dpiX, float dpiY, QByteArray& out) {
  TBitmap bmp = src;
  if (bmp.PixelFormat() == pf15bit || bmp.PixelFormat() == pf16bit) bmp.SetPixelFormat(pf24bit);
  const TPixelFormat pf = bmp.PixelFormat();
  TImgTiffMem mem;
  TIFFSetWarningHandler(nullptr);
  TIFFSetErrorHandler(nullptr);
  TIFF* t = TIFFClientOpen("mem", "w", &mem, ImgTiffRead, ImgTiffWrite, ImgTiffSeek, ImgTiffClose, ImgTiffSize,
                           ImgTiffMap, ImgTiffUnmap);
  if (!t) return false;
  const int w = bmp.Width(), h = bmp.Height();
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(w));
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(h));
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  if (compression == COMPRESSION_CCITTFAX4 && pf != pf1bit) compression = COMPRESSION_LZW;
  TIFFSetField(t, TIFFTAG_COMPRESSION, uint16_t(compression));
  const QVector<QRgb> pal = bmp.EffectivePalette();
  std::vector<uint16_t> cr, cg, cb;
  int spp = 1, bps = 8;
  switch (pf) {
    case pf1bit:
      bps = 1;
      TIFFSetField(t, TIFFTAG_PHOTOMETRIC,
                   qGray(pal[0]) <= qGray(pal[1]) ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_MINISWHITE);
      break;
    case pf4bit:
    case pf8bit:
      bps = pf == pf4bit ? 4 : 8;
      // The colour map's size follows the bits per sample set before it.
      TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(bps));
      if (ImgIsGreyRamp(pal)) {
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
      } else {
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        for (QRgb c : pal) {
          cr.push_back(uint16_t(qRed(c) * 257));
          cg.push_back(uint16_t(qGreen(c) * 257));
          cb.push_back(uint16_t(qBlue(c) * 257));
        }
        TIFFSetField(t, TIFFTAG_COLORMAP, cr.data(), cg.data(), cb.data());
      }
      break;
    case pf32bit: {
      spp = 4;
      TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
      const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
      TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
      break;
    }
    default:
      spp = 3;
      TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
      break;
  }
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(bps));
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(spp));
  if (dpiX > 0 && dpiY > 0) {
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, dpiX);
    TIFFSetField(t, TIFFTAG_YRESOLUTION, dpiY);
  }
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, compression == COMPRESSION_CCITTFAX4 ? uint32_t(h) : TIFFDefaultStripSize(t, 0));
  const tmsize_t lineBytes = TIFFScanlineSize(t);
  std::vector<uint8_t> line(size_t(std::max<tmsize_t>(lineBytes, 1)));
  bool ok = true;
  for (int y = 0; y < h && ok; ++y) {
    const uint8_t* s = bmp.ScanLine(y);
    if (pf == pf24bit || pf == pf32bit) {
      const int step = pf == pf32bit ? 4 : 3;
      for (int x = 0; x < w; ++x) {
        line[size_t(x) * step] = s[x * step + 2];
        line[size_t(x) * step + 1] = s[x * step + 1];
        line[size_t(x) * step + 2] = s[x * step];
        if (step == 4) line[size_t(x) * 4 + 3] = s[x * 4 + 3];
      }
    } else {
      std::memcpy(line.data(), s, size_t(std::min<tmsize_t>(lineBytes, bmp.Stride())));
    }
    ok = TIFFWriteScanline(t, line.data(), uint32_t(y), 0) == 1;
  }
  ok = ok && TIFFWriteDirectory(t) == 1;
  TIFFClose(t);
  if (!ok) return false;
  out = mem.Data;
  return true;
}

int ImgGifWrite(GifFileType* gif, const GifByteType* data, int n) {
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), n);
  return n;
}

// A GIF of the bitmap: indexed bitmaps keep their indices; others are
// exact when they have at most 256 colours, else reduced to 256.
bool ImgEncodeGif(const TBitmap& bmp, QByteArray& out) {
  const int w = bmp.Width(), h = bmp.Height();
  if (w > 65535 || h > 65535) return false;
  std::vector<GifByteType> idx(size_t(w) * h);
  QVector<QRgb> pal;
  const TPixelFormat pf = bmp.PixelFormat();
  if (pf == pf1bit || pf == pf4bit || pf == pf8bit) {
    pal = bmp.EffectivePalette();
    for (int y = 0; y < h; ++y) {
      const uint8_t* s = bmp.ScanLine(y);
      for (int x = 0; x < w; ++x)
        idx[size_t(y) * w + x] = pf == pf1bit ? GetPixelBit1(s[x / 8], x % 8)
                                 : pf == pf4bit ? GetPixelNibble4(s[x / 2], x % 2)
                                                : s[x];
    }
  } else {
    const QImage img = bmp.ToImage().convertToFormat(QImage::Format_RGB32);
    std::unordered_map<QRgb, int> seen;
    bool exact = true;
    for (int y = 0; y < h && exact; ++y) {
      const QRgb* s = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      for (int x = 0; x < w; ++x) {
        const QRgb c = s[x] | 0xFF000000u;
        auto it = seen.find(c);
        if (it == seen.end()) {
          if (seen.size() == 256) {
            exact = false;
            break;
          }
          it = seen.emplace(c, int(pal.size())).first;
          pal.append(c);
        }
        idx[size_t(y) * w + x] = GifByteType(it->second);
      }
    }
    if (!exact) {
      std::vector<GifByteType> r(idx.size()), g(idx.size()), b(idx.size());
      for (int y = 0; y < h; ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
          const size_t i = size_t(y) * w + x;
          r[i] = GifByteType(qRed(s[x]));
          g[i] = GifByteType(qGreen(s[x]));
          b[i] = GifByteType(qBlue(s[x]));
        }
      }
      int size = 256;
      std::vector<GifColorType> map(256);
      if (GifQuantizeBuffer(unsigned(w), unsigned(h), &size, r.data(), g.data(), b.data(), idx.data(), map.data()) !=
          GIF_OK)
        return false;
      pal.clear();
      for (int i = 0; i < size; ++i) pal.append(qRgb(map[i].Red, map[i].Green, map[i].Blue));
    }
  }
  int mapSize = 2;
  while (mapSize < pal.size()) mapSize *= 2;
  ColorMapObject* cmap = GifMakeMapObject(mapSize, nullptr);
  if (!cmap) return false;
  for (int i = 0; i < mapSize; ++i) {
    const QRgb c = i < pal.size() ? pal[i] : qRgb(0, 0, 0);
    cmap->Colors[i] = GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
  }
  int err = 0;
  QByteArray data;
  GifFileType* gif = EGifOpen(&data, ImgGifWrite, &err);
  if (!gif) {
    GifFreeMapObject(cmap);
    return false;
  }
  bool ok = EGifPutScreenDesc(gif, w, h, cmap->BitsPerPixel, 0, cmap) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
  for (int y = 0; y < h && ok; ++y) ok = EGifPutLine(gif, idx.data() + size_t(y) * w, w) == GIF_OK;
  ok = EGifCloseFile(gif, &err) == GIF_OK && ok;
  GifFreeMapObject(cmap);
  if (!ok) return false;
  out = data;
  return true;
}

void ImgPngChunk(QByteArray& out, const char* type, const QByteArray& body) {
  QByteArray chunk(type, 4);
  chunk.append(body);
  const quint32 n = quint32(body.size());
  for (int i = 3; i >= 0; --i) out.append(char((n >> (8 * i)) & 0xFF));
  out.append(chunk);
  const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(chunk.constData()), uInt(chunk.size())));
  for (int i = 3; i >= 0; --i) out.append(char((crc >> (8 * i)) & 0xFF));
}

// A 16-colour bitmap as a 4-bit palette PNG (Qt's writer would widen it to
// 8 bits): the rows as they are in memory, high nibble first, filter 0.
bool ImgEncodePng4(const TBitmap& bmp, float dpiX, float dpiY, QByteArray& out) {
  auto be32 = [](quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char((v >> (24 - 8 * i)) & 0xFF);
    return b;
  };
  const int w = bmp.Width(), h = bmp.Height(), rowBytes = (w + 1) / 2;
  QByteArray raw;
  raw.reserve(qsizetype(rowBytes + 1) * h);
  for (int y = 0; y < h; ++y) {
    raw.append('\0');
    raw.append(reinterpret_cast<const char*>(bmp.ScanLine(y)), rowBytes);
  }
  uLongf packedSize = compressBound(uLong(raw.size()));
  QByteArray packed(qsizetype(packedSize), '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.constData()),
                uLong(raw.size()), 9) != Z_OK)
    return false;
  packed.resize(qsizetype(packedSize));
  QByteArray pal;
  for (QRgb c : bmp.EffectivePalette()) pal.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
  out = QByteArray("\x89PNG\r\n\x1a\n", 8);
  ImgPngChunk(out, "IHDR", be32(quint32(w)) + be32(quint32(h)) + QByteArray("\x04\x03\x00\x00\x00", 5));
  ImgPngChunk(out, "PLTE", pal);
  if (dpiX > 0 && dpiY > 0)
    ImgPngChunk(out, "pHYs", be32(quint32(std::lround(dpiX / 0.0254))) + be32(quint32(std::lround(dpiY / 0.0254))) +
                                 QByteArray(1, '\1'));
  ImgPngChunk(out, "IDAT", packed);
  ImgPngChunk(out, "IEND", QByteArray());
  return true;
}

QImage ImgForQtWriter(const TBitmap& bmp, float dpiX, float dpiY) {
  QImage img = bmp.ToImage();
  if (dpiX > 0) img.setDotsPerMeterX(int(std::lround(dpiX / 0.0254)));
  if (dpiY > 0) img.setDotsPerMeterY(int(std::lround(dpiY / 0.0254)));
  return img;
}

}  // namespace

// ---- TIFF pages ----------------------------------------------------------------------------

bool TTiffImage::GetFrameBitmap(int index, TBitmap& frameBitmap, float& pageWidth, float& pageHeight) {
  if (!Select(index)) return false;
  const QImage page = ImgDecodeTiffPage(static_cast<TIFF*>(FTif));
  if (page.isNull()) return false;
  int indexBits = 0;
  uint16_t bps = 1, spp = 1;
  TIFFGetFieldDefaulted(static_cast<TIFF*>(FTif), TIFFTAG_BITSPERSAMPLE, &bps);
  TIFFGetFieldDefaulted(static_cast<TIFF*>(FTif), TIFFTAG_SAMPLESPERPIXEL, &spp);
  if (spp == 1) indexBits = bps;
  AssignImageToBitmap(page, ImgDecodedFormat(page, ikTiff, indexBits), frameBitmap);
  // A bitmap's physical dimension is its size in pixels.
  pageWidth = float(page.width());
  pageHeight = float(page.height());
  return true;
}

// ---- kinds -------------------------------------------------------------------------------

int GetImgKind(const QString& fileName) {
  const int dot = fileName.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return ikNone;
  QString ext = fileName.mid(dot);
  for (QChar& c : ext)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
  if (ext == QLatin1String(".BMP")) return ikBmp;
  if (ext == QLatin1String(".JPG") || ext == QLatin1String(".JPEG")) return ikJpeg;
  if (ext == QLatin1String(".PCX")) return ikPcx;
  if (ext == QLatin1String(".TGA")) return ikTga;
  if (ext == QLatin1String(".PNG")) return ikPng;
  if (ext == QLatin1String(".TIF") || ext == QLatin1String(".TIFF")) return ikTiff;
  if (ext == QLatin1String(".GIF")) return ikGif;
  return ikNone;
}

bool IsImgExtSupported(const QString& fileName) { return GetImgKind(fileName) != ikNone; }

TPixelFormat PixelFormatForImageKind(const QString& fileName, TPixelFormat wanted) {
  const int kind = GetImgKind(fileName);
  if (kind == ikNone) return wanted;
  if (wanted == pfDevice || wanted == pfCustom) return pf24bit;
  switch (kind) {
    case ikBmp: return wanted;
    case ikJpeg:
    case ikTga:
      if (wanted == pf24bit || wanted == pf32bit) return pf24bit;
      return pf8bit;
    case ikPcx:
      if (wanted == pf15bit || wanted == pf16bit) return pf8bit;
      if (wanted == pf32bit) return pf24bit;
      return wanted;
    default:
      if (wanted == pf15bit || wanted == pf16bit) return pf8bit;
      return wanted;
  }
}

QList<TPictureFormat> ProgramPictureFormats() {
  return {{QStringLiteral("pcx"), QStringLiteral("PCX Image")}, {QStringLiteral("tga"), QStringLiteral("Tga Image")}};
}

TImgProps LastImgProps() {
  QMutexLocker lock(&ImgPropsLock());
  return ImgPropsRecord();
}

void ResetLastImgProps() {
  QMutexLocker lock(&ImgPropsLock());
  ImgPropsRecord() = TImgProps();
}

// ---- TImageIO ------------------------------------------------------------------------------

TImageIO::TImageIO(const QString& fileName) : FFileName(fileName), FTipImg(GetImgKind(fileName)) {
  FHorizRes = FVertRes = ImgScreenPpi();
  if (FTipImg == ikPcx) FPcx = std::make_unique<TPcxImage>();
  if (FTipImg == ikTga) {
    FTga = std::make_unique<TTgaImage>();
    FTga->OnProgress = [this](TImgProgressStage s, int pct, bool redraw, const QRect& r, const QString& m) {
      if (OnProgress) OnProgress(s, pct, redraw, r, m);
    };
  }
}

TImageIO::~TImageIO() = default;

int TImageIO::DpiX() const { return ImgRoundEven(FHorizRes); }
int TImageIO::DpiY() const { return ImgRoundEven(FVertRes); }

void TImageIO::SetDpiX(int v) {
  if (v <= 0) return;
  FHorizRes = float(v);
  QMutexLocker lock(&ImgPropsLock());
  TImgProps& p = ImgPropsRecord();
  if (!p.Filled) p = {FPixelFormat, FHorizRes, FVertRes, FMonochrome, FGrayScale, FTransparentColor, true};
  p.HorizRes = FHorizRes;
}

void TImageIO::SetDpiY(int v) {
  if (v <= 0) return;
  FVertRes = float(v);
  QMutexLocker lock(&ImgPropsLock());
  TImgProps& p = ImgPropsRecord();
  if (!p.Filled) p = {FPixelFormat, FHorizRes, FVertRes, FMonochrome, FGrayScale, FTransparentColor, true};
  p.VertRes = FVertRes;
}

void SetLastImgPropsForSave(TPixelFormat pf, bool grayScale, bool monochrome) {
  QMutexLocker lock(&ImgPropsLock());
  TImgProps& p = ImgPropsRecord();
  if (!p.Filled) p = {pf, 96, 96, monochrome, grayScale, 0xFFFFFF, true};
  p.PixelFormat = pf;
  p.GrayScale = grayScale;
  p.Monochrome = monochrome;
}

void TImageIO::StoreImgProps() {
  QMutexLocker lock(&ImgPropsLock());
  ImgPropsRecord() = {FPixelFormat, FHorizRes, FVertRes, FMonochrome, FGrayScale, FTransparentColor, true};
}

void TImageIO::RestoreImgProps() {
  QMutexLocker lock(&ImgPropsLock());
  const TImgProps& p = ImgPropsRecord();
  // Nothing remembered yet: the object keeps its own values (the screen's
  // resolution and 24 bits); an all-zero record would write files of 0 dots
  // per inch and no colour depth.
  if (!p.Filled) return;
  FPixelFormat = p.PixelFormat;
  FHorizRes = p.HorizRes;
  FVertRes = p.VertRes;
  FMonochrome = p.Monochrome;
  FGrayScale = p.GrayScale;
  FTransparentColor = p.TransparentColor;
}

// Reads the file into `out` and sets the properties; false when the file
// cannot be read at all (the properties are then not remembered), else
// codErrStatus tells whether the image came out.
bool TImageIO::LoadBitmap(TBitmap& out) {
  out = TBitmap();
  out.Transparent = true;
  QImage decoded;
  bool assignedFromGraphic = false;
  switch (FTipImg) {
    case ikBmp: {
      QImageReader reader(FFileName, "bmp");
      reader.setAutoTransform(false);
      decoded = reader.read();
      if (decoded.isNull()) codErrStatus = true;
      else FPixelFormat = ImgBmpFileFormat(FFileName);
      break;
    }
    case ikJpeg: {
      QImageReader reader(FFileName, "jpeg");
      reader.setAutoTransform(false);
      decoded = reader.read();
      if (decoded.isNull()) {
        codErrStatus = true;
        break;
      }
      FGrayScale = decoded.format() == QImage::Format_Grayscale8;
      FPixelFormat = FGrayScale ? pf8bit : pf24bit;
      float dx = 0, dy = 0;
      if (ImgJfifDensity(FFileName, dx, dy)) {
        FHorizRes = dx;
        FVertRes = dy;
      }
      assignedFromGraphic = true;
      break;
    }
    case ikPcx:
      if (!FPcx->LoadFromFile(FFileName)) return false;
      if (FPcx->GetPcxStatus() != PcxOk) {
        codErrStatus = true;
        break;
      }
      FPixelFormat = FPcx->GetPixelFormat();
      FHorizRes = FPcx->HorizDpi();
      FVertRes = FPcx->VertDpi();
      assignedFromGraphic = true;
      break;
    case ikTga:
      if (!FTga->LoadFromFile(FFileName)) return false;
      if (FTga->GetTgaStatus() != TgaOk) {
        codErrStatus = true;
        break;
      }
      FPixelFormat = FTga->PixelFormat();
      assignedFromGraphic = true;
      break;
    default: {
      if (FTipImg == ikTiff) {
        decoded = ImgDecodeTiff(FFileName);
      } else {
        QImageReader reader(FFileName);
        reader.setAutoTransform(false);
        decoded = reader.read();
      }
      if (decoded.isNull()) {
        codErrStatus = true;
        break;
      }
      int indexBits = 0;
      float dx = ImgScreenPpi(), dy = dx;
      if (FTipImg == ikPng) {
        int colourType = -1;
        float px = 0, py = 0;
        if (ImgPngPhys(FFileName, px, py, indexBits, colourType)) {
          dx = px;
          dy = py;
        }
        if (colourType != 0 && colourType != 3) indexBits = 0;
      } else if (FTipImg == ikTiff) {
        float tx = 0, ty = 0;
        if (ImgTiffFacts(FFileName, tx, ty, indexBits)) {
          dx = tx;
          dy = ty;
        }
      }
      FPixelFormat = ImgDecodedFormat(decoded, FTipImg, indexBits);
      FHorizRes = dx;
      FVertRes = dy;
      break;
    }
  }
  if (!codErrStatus) {
    if (FTipImg == ikPcx) {
      out = *FPcx->GetBitmap();
      out.Transparent = false;
    } else if (FTipImg == ikTga) {
      out = static_cast<const TBitmap&>(*FTga);
      out.Transparent = false;
    } else {
      // Decoders that give indexed files as RGB (GIF, 4-bit TIFF): the
      // colours go back into an exact table (they are at most 256).
      const bool indexedTarget = FPixelFormat == pf1bit || FPixelFormat == pf4bit || FPixelFormat == pf8bit;
      if (indexedTarget && decoded.format() != QImage::Format_Indexed8 && decoded.format() != QImage::Format_Mono &&
          decoded.format() != QImage::Format_MonoLSB && decoded.format() != QImage::Format_Grayscale8)
        decoded = decoded.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
      AssignImageToBitmap(decoded, FPixelFormat, out);
      out.Transparent = !assignedFromGraphic;
    }
    if (out.PixelFormat() != FPixelFormat) out.SetPixelFormat(FPixelFormat);
    FMonochrome = out.PixelFormat() == pf1bit;
    if (!IsBitmapEmpty(&out)) FTransparentColor = ImgColorOf(out.ToImage().pixel(0, out.Height() - 1));
  }
  return true;
}

bool TImageIO::LoadImgFromFile(TBitmap& bmpOut) {
  codErrStatus = false;
  if (FTipImg == ikNone || !QFileInfo(FFileName).isFile()) return false;
  if (!LoadBitmap(bmpOut)) return false;
  StoreImgProps();
  return !codErrStatus;
}

bool TImageIO::LoadImgFromFile(bool setTransparent, TColor transpColor, QImage& pngOut) {
  codErrStatus = false;
  if (FTipImg == ikNone || !QFileInfo(FFileName).isFile()) return false;
  if (FTipImg == ikPng) {
    QImageReader reader(FFileName, "png");
    reader.setAutoTransform(false);
    QImage img = reader.read();
    if (img.isNull()) return false;  // a file that does not decode is no picture
    float dx = 0, dy = 0;
    int depth = -1, colourType = -1;
    ImgPngPhys(FFileName, dx, dy, depth, colourType);
    FPixelFormat = (colourType == 4 || colourType == 6) ? pf32bit : pf24bit;
    if (setTransparent && FPixelFormat == pf24bit) {
      img = PngToAlphaPng(img, QColor(int(transpColor & 0xFF), int((transpColor >> 8) & 0xFF),
                                      int((transpColor >> 16) & 0xFF)));
      FPixelFormat = pf32bit;
    }
    pngOut = img;
    StoreImgProps();
    return true;
  }
  TBitmap tmp;
  if (FTipImg == ikBmp) {
    QImageReader reader(FFileName, "bmp");
    const QImage img = reader.read();
    if (img.isNull()) return false;
    AssignImageToBitmap(img, ImgBmpFileFormat(FFileName), tmp);
  } else {
    if (!LoadBitmap(tmp)) return false;
    StoreImgProps();
    if (codErrStatus) return false;
  }
  tmp.Transparent = setTransparent;
  tmp.TransparentColor = transpColor;
  const QImage png = BitmapToAlphaPng(tmp);
  if (!png.isNull()) pngOut = png;
  return true;
}

bool TImageIO::LoadImgFromFile(int defaultResVH, int& imgWidth, int& imgHeight, int& imgResVH) {
  imgWidth = imgHeight = 0;
  imgResVH = defaultResVH;
  FHorizRes = FVertRes = float(defaultResVH);
  TBitmap tmp;
  const bool ok = LoadImgFromFile(tmp);
  if (ok && tmp.Width() > 0 && tmp.Height() > 0) {
    imgWidth = tmp.Width();
    imgHeight = tmp.Height();
    imgResVH = ImgRoundEven((double(FVertRes) + FHorizRes) / 2);
  }
  return ok;
}

bool TImageIO::GetTumbnailsFromFile(TBitmap& bmpOut, int aproxWidth) {
  TBitmap src;
  if (!LoadImgFromFile(src) || src.Width() <= 0 || src.Height() <= 0) return false;
  src.Transparent = false;
  const TPixelFormat pf = src.PixelFormat();
  const double scale = double(aproxWidth) / src.Width();
  if (scale >= 1) {
    bmpOut = src;
    bmpOut.Transparent = false;
    return true;
  }
  const int w = std::max(1, ImgRoundEven(src.Width() * scale));
  const int h = std::max(1, ImgRoundEven(src.Height() * scale));
  bmpOut = TBitmap(w, h, pf);
  bmpOut.Palette = src.Palette;
  bmpOut.Transparent = false;
  if (pf == pf1bit) {
    // Each thumbnail pixel covers a block of the source: with a white
    // background it is black when any pixel of the block is black (so thin
    // lines stay), otherwise white when any is white.
    const QVector<QRgb> pal = src.EffectivePalette();
    const int blackIdx = qGray(pal[0]) <= qGray(pal[1]) ? 0 : 1;
    const bool keepBlack = (FTransparentColor & 0xFFFFFF) == 0xFFFFFF;
    const int keep = keepBlack ? blackIdx : 1 - blackIdx;
    for (int y = 0; y < h; ++y) {
      const int y0 = int(qint64(y) * src.Height() / h), y1 = std::max(y0 + 1, int(qint64(y + 1) * src.Height() / h));
      uint8_t* d = bmpOut.ScanLine(y);
      for (int x = 0; x < w; ++x) {
        const int x0 = int(qint64(x) * src.Width() / w), x1 = std::max(x0 + 1, int(qint64(x + 1) * src.Width() / w));
        bool found = false;
        for (int sy = y0; sy < y1 && !found; ++sy) {
          const uint8_t* s = src.ScanLine(sy);
          for (int sx = x0; sx < x1; ++sx)
            if (GetPixelBit1(s[sx / 8], sx % 8) == keep) {
              found = true;
              break;
            }
        }
        SetPixelBit1(found ? keep : 1 - keep, x % 8, d[x / 8]);
      }
    }
    return true;
  }
  // Nearest pixel: each thumbnail pixel takes the source pixel at its centre.
  const int bpp = src.BitsPerPixel();
  for (int y = 0; y < h; ++y) {
    const int sy = std::min(src.Height() - 1, int((y + 0.5) * src.Height() / h));
    const uint8_t* s = src.ScanLine(sy);
    uint8_t* d = bmpOut.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      const int sx = std::min(src.Width() - 1, int((x + 0.5) * src.Width() / w));
      if (bpp == 4) SetPixelNibble4(GetPixelNibble4(s[sx / 2], sx % 2), x % 2, d[x / 2]);
      else if (bpp >= 8) std::memcpy(d + size_t(x) * (bpp / 8), s + size_t(sx) * (bpp / 8), size_t(bpp / 8));
    }
  }
  return true;
}

bool TImageIO::Encode(TBitmap& bmp, bool compressTiff, QByteArray& bytes) {
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  switch (FTipImg) {
    case ikBmp:
      bmp.TransparentColor = FTransparentColor;
      if (FMonochrome && bmp.PixelFormat() != pf1bit) {
        const QImage mono = bmp.ToImage().convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
        AssignImageToBitmap(mono, pf1bit, bmp);
        bmp.TransparentColor = FTransparentColor;
      }
      bytes = ImgEncodeBmp(bmp, FHorizRes, FVertRes);
      return true;
    case ikJpeg: {
      QImageWriter w(&buf, "jpeg");
      w.setQuality(100);
      return w.write(ImgForQtWriter(bmp, FHorizRes, FVertRes).convertToFormat(QImage::Format_RGB888));
    }
    case ikPcx:
      FPcx->Assign(&bmp);
      FPcx->SetHorizDpi(uint16_t(std::clamp(ImgRoundEven(FHorizRes), 0, 65535)));
      FPcx->SetVertDpi(uint16_t(std::clamp(ImgRoundEven(FVertRes), 0, 65535)));
      return FPcx->SaveToStream(buf);
    case ikTga:
      FTga->Assign(bmp);
      return FTga->SaveToStream(buf, true);
    case ikPng: {
      if (bmp.PixelFormat() == pf4bit) return ImgEncodePng4(bmp, FHorizRes, FVertRes, bytes);
      QImageWriter w(&buf, "png");
      return w.write(ImgForQtWriter(bmp, FHorizRes, FVertRes));
    }
    case ikTiff:
      return ImgEncodeTiff(bmp,
                           !compressTiff ? COMPRESSION_NONE
                           : FPixelFormat == pf1bit ? COMPRESSION_CCITTFAX4
                                                    : COMPRESSION_LZW,
                           FHorizRes, FVertRes, bytes);
    case ikGif: return ImgEncodeGif(bmp, bytes);
    default: return false;
  }
}

bool TImageIO::SaveBmpToImgFile(TBitmap* bmpIn, bool compressTiff) {
  RestoreImgProps();
  codErrStatus = false;
  FLastError.clear();
  // A save with no picture wrote nothing: it is not told as a success.
  if (!bmpIn || IsBitmapEmpty(bmpIn)) {
    FLastError = QStringLiteral("No picture to save in %1").arg(FFileName);
    return false;
  }
  if (FTipImg == ikNone) {
    FLastError = QStringLiteral("No image kind for the file name %1").arg(FFileName);
    return false;
  }
  WaitFileFree(FFileName, 30);
  QByteArray bytes;
  if (!Encode(*bmpIn, compressTiff, bytes) || bytes.isEmpty()) {
    codErrStatus = true;
    FLastError = QStringLiteral("The picture cannot be encoded for %1").arg(FFileName);
  } else {
    const TSaveResult r = SaveFileSafely(FFileName, bytes);
    if (!r.Ok()) {
      codErrStatus = true;
      FLastError = r.Reason;
    }
  }
  WaitFileFree(FFileName, 30);
  return !codErrStatus;
}

}  // namespace plovit::documents

// GetImgSizeFromHeader: the pixel size of an image file from its header
// alone (see ImageIO.h). Every read is checked against the file's size, so a
// hostile file ends with false (and, when it ends inside a structure that it
// announces, with the access message).
#include "ImageIO.h"

#include "FisUtil.h"
#include "MsgSink.h"
#include "PcxImg.h"
#include "TgaImg.h"

#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cstring>

namespace plovit::documents {

namespace {

// A file read only at checked offsets; a read beyond the end marks Overrun.
class THdrFile {
 public:
  explicit THdrFile(const QString& name) : F(name) {}
  bool Open() {
    if (!F.open(QIODevice::ReadOnly)) return false;
    Size = F.size();
    return true;
  }
  bool Read(qint64 off, void* buf, qint64 n) {
    if (off < 0 || n < 0 || off > Size - n || !F.seek(off) || F.read(static_cast<char*>(buf), n) != n) {
      Overrun = true;
      return false;
    }
    return true;
  }
  bool U8(qint64 off, uint32_t& v) {
    uint8_t b = 0;
    if (!Read(off, &b, 1)) return false;
    v = b;
    return true;
  }
  bool U16(qint64 off, bool be, uint32_t& v) {
    uint8_t b[2];
    if (!Read(off, b, 2)) return false;
    v = be ? (uint32_t(b[0]) << 8) | b[1] : (uint32_t(b[1]) << 8) | b[0];
    return true;
  }
  bool U32(qint64 off, bool be, uint32_t& v) {
    uint8_t b[4];
    if (!Read(off, b, 4)) return false;
    v = be ? (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3]
           : (uint32_t(b[3]) << 24) | (uint32_t(b[2]) << 16) | (uint32_t(b[1]) << 8) | b[0];
    return true;
  }
  QFile F;
  qint64 Size = 0;
  bool Overrun = false;
};

// A 32-bit size as an Integer; sizes beyond its range count as none.
int HdrDim(int64_t v) { return (v < INT_MIN || v > INT_MAX) ? 0 : int(v); }

QString HdrTrimmed(const char* p, int n) { return QString::fromLatin1(p, n).trimmed(); }

bool HdrBmp(THdrFile& f, int& w, int& h) {
  uint8_t b[54];
  if (f.Size < 54 || !f.Read(0, b, 54) || b[0] != 0x42 || b[1] != 0x4D) return false;
  const int32_t sw = int32_t(uint32_t(b[18]) | (uint32_t(b[19]) << 8) | (uint32_t(b[20]) << 16) | (uint32_t(b[21]) << 24));
  const int32_t sh = int32_t(uint32_t(b[22]) | (uint32_t(b[23]) << 8) | (uint32_t(b[24]) << 16) | (uint32_t(b[25]) << 24));
  w = sw;
  h = HdrDim(sh < 0 ? -int64_t(sh) : int64_t(sh));
  return true;
}

bool HdrJpeg(THdrFile& f, int& w, int& h) {
  uint32_t a = 0, b = 0;
  if (f.Size < 2 || !f.U8(0, a) || !f.U8(1, b) || a != 0xFF || b != 0xD8) return false;
  qint64 pos = 2;
  uint32_t prefix = 0;
  if (!f.U8(pos++, prefix)) {
    f.Overrun = false;  // the walk ends where the data ends
    return false;
  }
  while (prefix == 0xFF && pos < f.Size) {
    uint32_t code = 0;
    if (!f.U8(pos++, code)) break;
    while (code == 0xFF) {
      if (!f.U8(pos++, code)) break;
    }
    if (f.Overrun) break;
    // The frame header of a baseline, extended or progressive image.
    if (code == 0xC0 || code == 0xC1 || code == 0xC2) {
      uint32_t hh = 0, ww = 0;
      if (!f.U16(pos + 3, true, hh) || !f.U16(pos + 5, true, ww)) return false;
      w = int(ww);
      h = int(hh);
      return true;
    }
    if (code == 0x01 || (code >= 0xD0 && code <= 0xD7)) {
      prefix = 0xFF;  // no segment: the next byte is a marker code again
      continue;
    }
    uint32_t len = 0;
    if (!f.U16(pos, true, len) || len < 2) break;
    pos += len;
    if (!f.U8(pos++, prefix)) break;
  }
  f.Overrun = false;  // a walk that runs out of data finds no size
  return false;
}

bool HdrJp2(THdrFile& f, int& w, int& h) {
  static const uint8_t sig[12] = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};
  uint8_t b[12];
  if (f.Size < 12 || !f.Read(0, b, 12) || std::memcmp(b, sig, 12) != 0) return false;
  // The boxes are searched in blocks; each block overlaps the next by three
  // bytes so that a name across the border is found.
  constexpr qint64 kBlock = 1 << 16;
  QByteArray buf;
  for (qint64 start = 12; start < f.Size - 4; start += kBlock) {
    const qint64 n = std::min<qint64>(kBlock + 3, f.Size - start);
    buf.resize(qsizetype(n));
    if (!f.Read(start, buf.data(), n)) return false;
    const int at = buf.indexOf("ihdr");
    if (at < 0 || start + at >= f.Size - 4) continue;
    const qint64 p = start + at;
    if (f.Size - (p + 4) <= 8) return false;
    uint32_t hh = 0, ww = 0;
    if (!f.U32(p + 4, true, hh) || !f.U32(p + 8, true, ww)) return false;
    w = HdrDim(ww);
    h = HdrDim(hh);
    return true;
  }
  return false;
}

bool HdrJ2k(THdrFile& f, int& w, int& h) {
  uint8_t b[4];
  if (f.Size < 4 || !f.Read(0, b, 4) || b[0] != 0xFF || b[1] != 0x4F || b[2] != 0xFF || b[3] != 0x51) return false;
  uint32_t ww = 0, hh = 0;
  if (!f.U32(8, true, ww) || !f.U32(12, true, hh)) return false;
  w = HdrDim(ww);
  h = HdrDim(hh);
  return true;
}

bool HdrEcw(THdrFile& f, int& w, int& h) {
  uint32_t b = 0, ww = 0, hh = 0;
  if (f.Size < 22 || !f.U8(0, b) || b != 0x65) return false;
  if (!f.U32(6, true, ww) || !f.U32(10, true, hh)) return false;
  w = HdrDim(ww);
  h = HdrDim(hh);
  return true;
}

bool HdrGif(THdrFile& f, int& w, int& h) {
  char b[6];
  if (f.Size < 14 || !f.Read(0, b, 6)) return false;
  const QString s = HdrTrimmed(b, 6);
  if (s != QLatin1String("GIF89a") && s != QLatin1String("GIF87a")) return false;
  uint32_t ww = 0, hh = 0;
  if (!f.U16(6, false, ww) || !f.U16(8, false, hh)) return false;
  w = int(ww);
  h = int(hh);
  return true;
}

bool HdrPcx(THdrFile& f, int& w, int& h) {
  uint32_t b = 0;
  if (f.Size < 129 || !f.U8(0, b) || b != 0x0A || !f.F.seek(0)) return false;
  uint32_t ww = 0, hh = 0;
  TPcxImage::ReadImageProperties(f.F, ww, hh);
  w = HdrDim(int32_t(ww));
  h = HdrDim(int32_t(hh));
  return true;
}

bool HdrPng(THdrFile& f, int& w, int& h) {
  static const uint8_t sig[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  uint8_t b[8];
  if (f.Size < 24 || !f.Read(0, b, 8) || std::memcmp(b, sig, 8) != 0) return false;
  // The whole 32-bit width and height: their low halves alone would give a
  // picture 70,000 pixels wide as 4,464.
  uint32_t ww = 0, hh = 0;
  if (!f.U32(16, true, ww) || !f.U32(20, true, hh)) return false;
  w = HdrDim(ww);
  h = HdrDim(hh);
  return true;
}

bool HdrSid(THdrFile& f, int& w, int& h) {
  char b[4];
  uint32_t version = 0;
  if (f.Size < 34 || !f.Read(0, b, 4) || HdrTrimmed(b, 4).compare(QLatin1String("MSID"), Qt::CaseInsensitive) != 0)
    return false;
  if (!f.U8(4, version)) return false;
  const qint64 p = version == 0 ? 5 : version <= 2 ? 15 : 26;
  uint32_t ww = 0, hh = 0;
  if (!f.U32(p, true, ww) || !f.U32(p + 4, true, hh)) return false;
  w = HdrDim(ww);
  h = HdrDim(hh);
  return true;
}

bool HdrTga(THdrFile& f, int& w, int& h) {
  if (f.Size < 18 || !f.F.seek(0)) return false;
  TTgaImage tga;
  if (!tga.ReadImageProperties(f.F)) return false;
  w = int(tga.ImageProperties().Width);
  h = int(tga.ImageProperties().Height);
  return true;
}

// Directory `dir` of a TIFF file: tags 256 and 257.
bool HdrTiff(THdrFile& f, int dir, int& w, int& h) {
  uint8_t b[4];
  if (f.Size < 8 || !f.Read(0, b, 4)) return false;
  const bool be = b[0] == 0x4D && b[1] == 0x4D;
  uint32_t magic = 0, off = 0;
  if (!f.U16(2, be, magic) || magic != 42 || !f.U32(4, be, off)) return false;
  for (int k = 0; k < dir; ++k) {
    uint32_t n = 0;
    if (!f.U16(off, be, n) || !f.U32(qint64(off) + 2 + 12 * qint64(n), be, off)) return false;
    if (off == 0) return false;
  }
  uint32_t n = 0;
  if (!f.U16(off, be, n)) return false;
  static const int kTypeSize[10] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4};
  uint32_t width = 0, height = 0;
  for (uint32_t i = 0; i < n; ++i) {
    uint8_t e[12];
    if (!f.Read(qint64(off) + 2 + 12 * qint64(i), e, 12)) return false;
    auto u16 = [be](const uint8_t* p) { return be ? uint32_t((p[0] << 8) | p[1]) : uint32_t((p[1] << 8) | p[0]); };
    auto u32 = [be](const uint8_t* p) {
      return be ? (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]
                : (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    };
    const uint32_t tag = u16(e), type = u16(e + 2), count = u32(e + 4);
    if (tag != 256 && tag != 257) continue;
    const uint64_t size = uint64_t(type <= 9 ? kTypeSize[type] : 4) * count;
    uint32_t value;
    if (!be || size >= 4) {
      value = u32(e + 8);
    } else if (type == 3 || type == 8) {
      value = count <= 1 ? uint32_t((e[8] << 8) | e[9]) : u32(e + 8);
    } else {
      value = uint32_t(e[8]) | (uint32_t(e[9]) << 8) | (uint32_t(e[10]) << 16) | (uint32_t(e[11]) << 24);
    }
    if (count == 1) {
      switch (type) {
        case 1: value &= 0xFF; break;
        case 3:
        case 8: value &= 0xFFFF; break;
        case 4:
        case 9: break;
        default: value = 0; break;
      }
    }
    (tag == 256 ? width : height) = value;
  }
  w = HdrDim(width);
  h = HdrDim(height);
  return true;
}

}  // namespace

bool GetImgSizeFromHeader(const QString& fileName, int& width, int& height) {
  width = height = 0;
  if (!QFileInfo(fileName).isFile()) return false;
  if (!CheckFileWritable(fileName, 0, false)) return false;
  const int slash = fileName.lastIndexOf(QLatin1Char('/'));
  const int dot = fileName.lastIndexOf(QLatin1Char('.'));
  if (dot < 0 || dot < slash) return false;
  const QString ext = fileName.mid(dot).toUpper();
  THdrFile f(fileName);
  bool read = false;
  int w = 0, h = 0;
  if (!f.Open()) {
    f.Overrun = true;
  } else if (ext == QLatin1String(".BMP") || ext == QLatin1String(".DIB") || ext == QLatin1String(".RLE")) {
    read = HdrBmp(f, w, h);
  } else if (ext == QLatin1String(".JPG") || ext == QLatin1String(".JPEG")) {
    read = HdrJpeg(f, w, h);
  } else if (ext == QLatin1String(".JP2")) {
    read = HdrJp2(f, w, h);
  } else if (ext == QLatin1String(".J2K") || ext == QLatin1String(".J2C")) {
    read = HdrJ2k(f, w, h);
  } else if (ext == QLatin1String(".ECW")) {
    read = HdrEcw(f, w, h);
  } else if (ext == QLatin1String(".GIF")) {
    read = HdrGif(f, w, h);
  } else if (ext == QLatin1String(".PCX")) {
    read = HdrPcx(f, w, h);
  } else if (ext == QLatin1String(".PNG")) {
    read = HdrPng(f, w, h);
  } else if (ext == QLatin1String(".SID")) {
    read = HdrSid(f, w, h);
  } else if (ext == QLatin1String(".TGA")) {
    read = HdrTga(f, w, h);
  } else if (ext == QLatin1String(".TIF") || ext == QLatin1String(".TIFF")) {
    read = HdrTiff(f, 0, w, h);
  } else {
    return false;
  }
  if (!read) {
    if (f.Overrun) MsgSink().ShowErrMsg(FillDots(TxtAccessError, {fileName}), true, true, true);
    return false;
  }
  width = w;
  height = h;
  return w != 0 && h != 0;
}

}  // namespace plovit::documents

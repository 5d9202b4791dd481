// The program's PCX and TGA classes and their run-length coders: the packet
// rules as tables, round trips at every depth, the header bytes, files laid
// out as other writers lay them out, and malformed data.
#include "PcxImg.h"
#include "RleEncDec.h"
#include "TgaImg.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::documents;

namespace {

QByteArray Hex(const char* s) { return QByteArray::fromHex(s); }

// A bitmap of the format with every pixel byte set from a pattern.
TBitmap Pattern(int w, int h, TPixelFormat pf, int seed = 1) {
  TBitmap b(w, h, pf);
  const int rowBytes = (w * b.BitsPerPixel() + 7) / 8;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < rowBytes; ++x) b.ScanLine(y)[x] = uint8_t((x * 7 + y * 13 + seed * (x / 5)) & 0xFF);
  if (pf == pf15bit)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) b.ScanLine(y)[2 * x + 1] &= 0x7F;
  if (pf == pf4bit)
    for (int i = 0; i < 16; ++i) b.Palette << qRgb(i * 16, 255 - i * 8, i * 3);
  if (pf == pf8bit)
    for (int i = 0; i < 256; ++i) b.Palette << qRgb(i, (i * 3) & 0xFF, 255 - i);
  return b;
}

// Pixels of the bitmap's width (padding bits and bytes left out).
bool SamePixels(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.PixelFormat() != b.PixelFormat()) return false;
  const int bits = a.Width() * a.BitsPerPixel();
  for (int y = 0; y < a.Height(); ++y) {
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), size_t(bits / 8)) != 0) return false;
    if (bits % 8) {
      const uint8_t mask = uint8_t(0xFF << (8 - bits % 8));
      if ((a.ScanLine(y)[bits / 8] & mask) != (b.ScanLine(y)[bits / 8] & mask)) return false;
    }
  }
  return true;
}

QByteArray PcxBytes(TPcxImage& img) {
  QBuffer buf;
  buf.open(QIODevice::WriteOnly);
  EXPECT_TRUE(img.SaveToStream(buf));
  return buf.data();
}

void PcxLoad(TPcxImage& img, const QByteArray& bytes) {
  QBuffer buf;
  buf.setData(bytes);
  buf.open(QIODevice::ReadOnly);
  EXPECT_TRUE(img.LoadFromStream(buf));
}

QByteArray TgaBytes(TTgaImage& img, bool compressed = true) {
  QBuffer buf;
  buf.open(QIODevice::WriteOnly);
  EXPECT_TRUE(img.SaveToStream(buf, compressed));
  return buf.data();
}

bool TgaLoad(TTgaImage& img, const QByteArray& bytes) {
  QBuffer buf;
  buf.setData(bytes);
  buf.open(QIODevice::ReadOnly);
  return img.LoadFromStream(buf);
}

QByteArray TgaHeader(int cmType, int type, int cmLen, int cmSize, int w, int h, int depth, int desc) {
  QByteArray hd(18, '\0');
  hd[1] = char(cmType);
  hd[2] = char(type);
  hd[5] = char(cmLen & 0xFF);
  hd[6] = char(cmLen >> 8);
  hd[7] = char(cmSize);
  hd[12] = char(w & 0xFF);
  hd[13] = char(w >> 8);
  hd[14] = char(h & 0xFF);
  hd[15] = char(h >> 8);
  hd[16] = char(depth);
  hd[17] = char(desc);
  return hd;
}

}  // namespace

// ---- coders --------------------------------------------------------------------------------

TEST(PcxRle, PacketRules) {
  struct Case {
    QByteArray in;
    QByteArray out;
  } cases[] = {
      {QByteArray(100, char(0x11)), Hex("F011F011C411")},  // 48 + 48 + 4
      {Hex("C5"), Hex("C1C5")},
      {Hex("3F"), Hex("3F")},
      {Hex("0102"), Hex("0102")},
      {Hex("C0C0"), Hex("C2C0")},
      {QByteArray(48, char(0xFF)), Hex("F0FF")},
      {QByteArray(49, char(0x05)), Hex("F005") + Hex("05")},
      {QByteArray(), QByteArray()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TPcxRleEncDec::Encode(c.in).toHex(), c.out.toHex()) << c.in.toHex().constData();
    EXPECT_EQ(TPcxRleEncDec::Decode(c.out), c.in);
  }
}

TEST(PcxRle, RunsNeverCrossABlockAndStartTheNextOne) {
  // 1014 different bytes, then 10 equal ones ending exactly at byte 1024,
  // then 5 more of them: the run of 15 is coded in the second block.
  QByteArray in;
  for (int i = 0; i < 1014; ++i) in.append(char(i % 2 ? 0x10 : 0x20));
  in.append(QByteArray(15, char(0x33)));
  const QByteArray out = TPcxRleEncDec::Encode(in);
  EXPECT_TRUE(out.endsWith(Hex("CF33"))) << out.right(4).toHex().constData();
  EXPECT_EQ(TPcxRleEncDec::Decode(out), in);
  // A run of 48 that ends a block is written in it.
  QByteArray full(976, char(0x01));
  for (int i = 0; i < 976; ++i) full[i] = char(i % 2);
  full.append(QByteArray(48, char(0x44)));
  EXPECT_EQ(TPcxRleEncDec::Decode(TPcxRleEncDec::Encode(full)), full);
}

TEST(PcxRle, DecoderIsBoundedOnBrokenData) {
  EXPECT_EQ(TPcxRleEncDec::Decode(Hex("0102C5")), Hex("0102"));  // count byte without its value
  EXPECT_EQ(TPcxRleEncDec::Decode(Hex("FF07FF07"), 70).size(), 70);
  EXPECT_EQ(TPcxRleEncDec::Decode(Hex("C007")), QByteArray());  // a count of 0
}

TEST(TgaRle, PacketRules) {
  struct Case {
    unsigned depth;
    QByteArray pixels;
    QByteArray packets;
  } cases[] = {
      {8, Hex("0A0B0C"), Hex("010A0B" "000C")},          // A B C: raw A B, raw C
      {8, Hex("0A0B0B"), Hex("000A" "810B")},            // A B B: raw A, run 2 x B
      {8, Hex("0A"), Hex("000A")},
      {8, Hex("0A0B"), Hex("000A" "000B")},
      {24, Hex("010203010203"), Hex("81010203")},
      {16, Hex("0100" "0200" "0200" "0200"), Hex("000100" "820200")},
      {32, Hex("01020304" "05060708"), Hex("0001020304" "0005060708")},
  };
  for (const Case& c : cases) {
    TTgaRleEncDec coder(c.depth);
    const int count = int(c.pixels.size()) / coder.PixelBytes();
    std::vector<uint8_t> out(size_t(c.pixels.size()) * 2 + 2);
    int stored = 0;
    coder.Encode(reinterpret_cast<const uint8_t*>(c.pixels.constData()), out.data(), count, stored);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(out.data()), stored).toHex(), c.packets.toHex());
    std::vector<uint8_t> back(size_t(c.pixels.size()));
    const auto* src = reinterpret_cast<const uint8_t*>(c.packets.constData());
    EXPECT_EQ(coder.Decode(src, int(c.packets.size()), back.data(), count), count);
    EXPECT_EQ(src, reinterpret_cast<const uint8_t*>(c.packets.constData()) + c.packets.size());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(back.data()), int(back.size())), c.pixels);
  }
}

TEST(TgaRle, LongRowsSplitAt128AndPacketsCarryIntoTheNextRow) {
  TTgaRleEncDec coder(8);
  const QByteArray same(130, char(7));
  std::vector<uint8_t> out(300);
  int stored = 0;
  coder.Encode(reinterpret_cast<const uint8_t*>(same.constData()), out.data(), 130, stored);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(out.data()), stored).toHex(), Hex("FF07" "8107").toHex());
  QByteArray distinct;
  for (int i = 0; i < 200; ++i) distinct.append(char(i));
  coder.Encode(reinterpret_cast<const uint8_t*>(distinct.constData()), out.data(), 200, stored);
  EXPECT_EQ(stored, 1 + 128 + 1 + 71 + 1 + 1);
  EXPECT_EQ(out[0], 0x7F);
  // A run of 6 over rows of 4: two pixels continue the next row.
  const QByteArray packets = Hex("8509" "010102");
  const auto* src = reinterpret_cast<const uint8_t*>(packets.constData());
  uint8_t row[4] = {};
  EXPECT_EQ(coder.Decode(src, int(packets.size()), row, 4), 4);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(row), 4), Hex("09090909"));
  const int left = int(reinterpret_cast<const uint8_t*>(packets.constData()) + packets.size() - src);
  EXPECT_EQ(coder.Decode(src, left, row, 4), 4);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(row), 4), Hex("09090102"));
  // Broken data: a raw packet announcing more pixels than the bytes given.
  TTgaRleEncDec fresh(24);
  const QByteArray broken = Hex("7F010203");
  src = reinterpret_cast<const uint8_t*>(broken.constData());
  uint8_t px[3 * 8] = {};
  EXPECT_EQ(fresh.Decode(src, int(broken.size()), px, 8), 1);
  EXPECT_LE(src, reinterpret_cast<const uint8_t*>(broken.constData()) + broken.size());
}

// ---- PCX -----------------------------------------------------------------------------------

TEST(PcxImage, RoundTripsEveryDepthWithTheHeaderLaidOut) {
  struct Case {
    TPixelFormat pf;
    int bits, planes, bpl;
  } cases[] = {{pf1bit, 1, 1, 2}, {pf4bit, 1, 4, 2}, {pf8bit, 8, 1, 10}, {pf24bit, 8, 3, 10}};
  for (const Case& c : cases) {
    TPcxImage img;
    img.Assign(std::make_unique<TBitmap>(Pattern(10, 7, c.pf)).get());
    img.SetHorizDpi(300);
    img.SetVertDpi(200);
    int starts = 0, ends = 0, last = -1;
    img.OnProgress = [&](TImgProgressStage s, int pct, bool, const QRect&, const QString&) {
      starts += s == psStarting;
      ends += s == psEnding;
      if (s == psRunning) last = pct;
    };
    const QByteArray bytes = PcxBytes(img);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(last, 100);
    const auto* h = reinterpret_cast<const uint8_t*>(bytes.constData());
    EXPECT_EQ(h[0], 10);
    EXPECT_EQ(h[1], 5);
    EXPECT_EQ(h[2], 1);
    EXPECT_EQ(h[3], c.bits);
    EXPECT_EQ(h[65], c.planes);
    EXPECT_EQ(ImgLE16(h + 66), c.bpl);
    EXPECT_EQ(ImgLE16(h + 8), 9);
    EXPECT_EQ(ImgLE16(h + 10), 6);
    EXPECT_EQ(ImgLE16(h + 12), 300);
    EXPECT_EQ(bytes.mid(68, 6).toHex(), QByteArray("000104b00640"));
    if (c.pf == pf8bit) {
      EXPECT_EQ(uint8_t(bytes[bytes.size() - 769]), 0x0C);
      EXPECT_EQ(uint8_t(bytes[bytes.size() - 765]), 1);  // entry 1: red 1
    }
    TPcxImage back;
    PcxLoad(back, bytes);
    EXPECT_EQ(back.GetPcxStatus(), PcxOk);
    EXPECT_EQ(back.HorizDpi(), 300);
    EXPECT_EQ(back.VertDpi(), 200);
    EXPECT_TRUE(SamePixels(*back.GetBitmap(), *img.GetBitmap())) << c.pf;
    if (c.pf == pf4bit || c.pf == pf8bit) { EXPECT_EQ(back.GetBitmap()->Palette, img.GetBitmap()->Palette); }
  }
}

TEST(PcxImage, OddWidthsAndPaddedLinesOfOtherWriters) {
  TPcxImage img;
  TBitmap src = Pattern(101, 5, pf24bit);
  img.Assign(&src);
  const QByteArray bytes = PcxBytes(img);
  EXPECT_EQ(ImgLE16(reinterpret_cast<const uint8_t*>(bytes.constData()) + 66), 101);
  TPcxImage back;
  PcxLoad(back, bytes);
  EXPECT_TRUE(SamePixels(*back.GetBitmap(), src));
  // The same picture with 102 bytes a line: green from 102, blue from 204.
  QByteArray rows;
  for (int y = 0; y < 5; ++y)
    for (int p = 0; p < 3; ++p) {
      for (int x = 0; x < 101; ++x) rows.append(char(src.ScanLine(y)[3 * x + (2 - p)]));
      rows.append(char(0x5A));
    }
  QByteArray padded = bytes.left(128);
  padded[66] = 102;
  padded.append(TPcxRleEncDec::Encode(rows));
  TPcxImage other;
  PcxLoad(other, padded);
  EXPECT_EQ(other.GetPcxStatus(), PcxOk);
  EXPECT_TRUE(SamePixels(*other.GetBitmap(), src));
}

TEST(PcxImage, StatusesOfForeignAndUnsupportedFiles) {
  TPcxImage img;
  TBitmap src = Pattern(10, 4, pf8bit);
  img.Assign(&src);
  const QByteArray good = PcxBytes(img);
  struct Case {
    QByteArray bytes;
    TPcxStatus status;
    int width;
  } cases[] = {
      {good.left(100), PcxInvalid, 0},
      {QByteArray(1, char(0x0B)) + good.mid(1), PcxInvalid, 0},
      {good.left(65) + QByteArray(1, char(2)) + good.mid(66), PcxUnknownFormat, 10},  // 8 bits, 2 planes
      {good.left(3) + QByteArray(1, char(1)) + good.mid(4, 61) + QByteArray(1, char(2)) + good.mid(66),
       PcxUnknownFormat, 10},  // 1 bit, 2 planes
      {good.left(8) + Hex("FFFF") + good.mid(10), PcxErrorBitmap, 0},  // 65 536 pixels wide from a small file
  };
  for (const Case& c : cases) {
    TPcxImage t;
    PcxLoad(t, c.bytes);
    EXPECT_EQ(t.GetPcxStatus(), c.status);
    EXPECT_EQ(t.GetWidth(), c.width);
  }
  // An 8-bit file without the 0C marker has no palette and stays PcxOk.
  QByteArray noMark = good;
  noMark[noMark.size() - 769] = 0;
  TPcxImage t;
  PcxLoad(t, noMark);
  EXPECT_EQ(t.GetPcxStatus(), PcxOk);
  EXPECT_TRUE(t.GetBitmap()->Palette.isEmpty());
  // Header properties.
  QBuffer buf;
  buf.setData(good);
  buf.open(QIODevice::ReadOnly);
  uint32_t w = 0, h = 0;
  EXPECT_TRUE(TPcxImage::ReadImageProperties(buf, w, h));
  EXPECT_EQ(w, 10u);
  EXPECT_EQ(h, 4u);
}

// ---- TGA -----------------------------------------------------------------------------------

TEST(TgaImage, RoundTripsEveryDepthCodedAndPlain) {
  for (TPixelFormat pf : {pf8bit, pf15bit, pf24bit, pf32bit}) {
    for (bool rle : {true, false}) {
      TTgaImage img;
      img.Assign(Pattern(13, 6, pf));
      const QByteArray bytes = TgaBytes(img, rle);
      const auto* h = reinterpret_cast<const uint8_t*>(bytes.constData());
      const int bpp = pf == pf8bit ? 1 : pf == pf15bit ? 2 : pf == pf24bit ? 3 : 4;
      EXPECT_EQ(h[1], bpp == 1 ? 1 : 0);
      EXPECT_EQ(h[2], rle ? (bpp == 1 ? 9 : 10) : (bpp == 1 ? 1 : 2));
      EXPECT_EQ(ImgLE16(h + 5), 256);
      EXPECT_EQ(h[7], 24);
      EXPECT_EQ(h[16], 8 * bpp);
      EXPECT_EQ(h[17], 0x20);
      if (!rle) { EXPECT_EQ(bytes.size(), 18 + (bpp == 1 ? 768 : 0) + 13 * 6 * bpp); }
      TTgaImage back;
      EXPECT_TRUE(TgaLoad(back, bytes));
      EXPECT_EQ(back.GetTgaStatus(), TgaOk);
      EXPECT_TRUE(SamePixels(back, img)) << pf << rle;
      if (pf == pf8bit) { EXPECT_EQ(back.Palette, img.Palette); }
    }
  }
}

TEST(TgaImage, BottomUpAndTopDownGiveTheSameBitmap) {
  TBitmap src = Pattern(5, 4, pf24bit);
  QByteArray top = TgaHeader(0, 2, 0, 24, 5, 4, 24, 0x20), bottom = TgaHeader(0, 2, 0, 24, 5, 4, 24, 0x00);
  for (int y = 0; y < 4; ++y) {
    top.append(reinterpret_cast<const char*>(src.ScanLine(y)), 15);
    bottom.append(reinterpret_cast<const char*>(src.ScanLine(3 - y)), 15);
  }
  TTgaImage a, b;
  EXPECT_TRUE(TgaLoad(a, top));
  EXPECT_TRUE(TgaLoad(b, bottom));
  EXPECT_TRUE(SamePixels(a, src));
  EXPECT_TRUE(SamePixels(b, src));
}

TEST(TgaImage, ColourMapsGreyFilesAndFifteenBitRows) {
  // 16-bit colour map entries: 7FFF is F8 F8 F8, 001F blue F8.
  QByteArray f = TgaHeader(1, 1, 2, 16, 2, 1, 8, 0x20) + Hex("FF7F" "1F00") + Hex("0100");
  TTgaImage img;
  EXPECT_TRUE(TgaLoad(img, f));
  ASSERT_EQ(img.Palette.size(), 2);
  EXPECT_EQ(img.Palette[0], qRgb(0xF8, 0xF8, 0xF8));
  EXPECT_EQ(img.Palette[1], qRgb(0, 0, 0xF8));
  EXPECT_EQ(img.PixelFormat(), pf8bit);
  // A grey file gets 256 greys from black, and a map in the file is skipped.
  TTgaImage grey;
  EXPECT_TRUE(TgaLoad(grey, TgaHeader(1, 3, 1, 24, 2, 1, 8, 0x20) + Hex("AABBCC") + Hex("00FF")));
  ASSERT_EQ(grey.Palette.size(), 256);
  EXPECT_EQ(grey.Palette[0], qRgb(0, 0, 0));
  EXPECT_EQ(grey.Palette[255], qRgb(255, 255, 255));
  EXPECT_EQ(grey.ScanLine(0)[1], 0xFF);
  // 15 bits: rows of 2 x width bytes.
  TTgaImage fifteen;
  EXPECT_TRUE(TgaLoad(fifteen, TgaHeader(0, 2, 0, 24, 3, 2, 15, 0x20) + Hex("010002000300" "040005000600")));
  EXPECT_EQ(fifteen.PixelFormat(), pf15bit);
  EXPECT_EQ(fifteen.ScanLine(1)[4], 6);
  // An 8-bit bitmap with 16 colours writes 256 entries, the last 240 zeros.
  TTgaImage sixteen;
  TBitmap b(4, 1, pf8bit);
  for (int i = 0; i < 16; ++i) b.Palette << qRgb(200, 100, 50);
  sixteen.Assign(b);
  const QByteArray bytes = TgaBytes(sixteen);
  EXPECT_EQ(bytes.mid(18, 3).toHex(), QByteArray("3264c8"));
  EXPECT_EQ(bytes.mid(18 + 48, 720), QByteArray(720, '\0'));
}

TEST(TgaImage, CanLoadStatusesAndTruncatedFiles) {
  QBuffer buf;
  QByteArray good = TgaHeader(0, 2, 0, 24, 1, 1, 24, 0x20) + Hex("010203");
  buf.setData(good);
  buf.open(QIODevice::ReadOnly);
  EXPECT_TRUE(TTgaImage::CanLoad(buf));
  EXPECT_EQ(buf.pos(), 0);
  buf.close();
  QByteArray noMapSize = TgaHeader(0, 2, 0, 0, 1, 1, 24, 0x20) + Hex("010203");
  buf.setData(noMapSize);
  buf.open(QIODevice::ReadOnly);
  EXPECT_FALSE(TTgaImage::CanLoad(buf));
  buf.close();
  // A pixel size of 12: the status, no image; and it stays.
  TTgaImage img;
  EXPECT_TRUE(TgaLoad(img, TgaHeader(0, 2, 0, 24, 1, 1, 12, 0x20) + Hex("0102")));
  EXPECT_EQ(img.GetTgaStatus(), TgaInvalidPixelDepth);
  EXPECT_EQ(img.Width(), 0);
  EXPECT_TRUE(TgaLoad(img, good));
  EXPECT_EQ(img.GetTgaStatus(), TgaInvalidPixelDepth);
  // Shorter than a header: nothing happens.
  TTgaImage shortOne;
  EXPECT_TRUE(TgaLoad(shortOne, Hex("000002")));
  EXPECT_EQ(shortOne.GetTgaStatus(), TgaOk);
  EXPECT_EQ(shortOne.Width(), 0);
  // Plain data that ends early, and an absurd size: false.
  TTgaImage cut;
  EXPECT_FALSE(TgaLoad(cut, TgaHeader(0, 2, 0, 24, 4, 4, 24, 0x20) + Hex("010203")));
  EXPECT_FALSE(TgaLoad(cut, TgaHeader(0, 10, 0, 24, 65535, 65535, 24, 0x20) + Hex("FF010203")));
  // An image type with no pixel data (0) or a foreign one: false and no
  // bitmap, not a blank one of the size the header asks for.
  for (int type : {0, 5, 0x70}) {
    TTgaImage none;
    EXPECT_FALSE(TgaLoad(none, TgaHeader(0, type, 0, 24, 8448, 6216, 24, 0x20) + Hex("FF010203"))) << type;
    EXPECT_EQ(none.Width(), 0) << type;
    EXPECT_EQ(none.Height(), 0) << type;
  }
  // Coded data that ends early leaves the rest blank.
  TTgaImage rleCut;
  EXPECT_TRUE(TgaLoad(rleCut, TgaHeader(0, 10, 0, 24, 4, 2, 24, 0x20) + Hex("81AABBCC")));
  EXPECT_EQ(rleCut.ScanLine(0)[3], 0xAA);
  EXPECT_EQ(rleCut.ScanLine(1)[0], 0);
}

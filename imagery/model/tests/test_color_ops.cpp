// The colour operations on every pixel format: invert keeps alpha and turns
// palette colours, mirror in both directions (one row and one column too),
// the black-and-white threshold, 16-bit packing, JPEG quantisation and the
// depth reduction that leaves a lower depth alone.
#include "ImgColorOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace plovit;
using namespace plovit::imagery;

namespace {

// A bitmap whose pixel (x, y) has a value that tells x and y apart.
TBitmap Pattern(TPixelFormat pf, int w, int h) {
  TBitmap b(w, h, pf);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = b.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      const int v = x + 7 * y;
      switch (pf) {
        case pf1bit: SetPixelBit1(v % 2, x % 8, row[x / 8]); break;
        case pf4bit: SetPixelNibble4(v % 16, x % 2, row[x / 2]); break;
        case pf8bit: row[x] = uint8_t(v); break;
        case pf15bit:
        case pf16bit: row[2 * x] = uint8_t(v); row[2 * x + 1] = uint8_t(y); break;
        case pf24bit: row[3 * x] = uint8_t(v); row[3 * x + 1] = uint8_t(x); row[3 * x + 2] = uint8_t(y); break;
        case pf32bit:
          row[4 * x] = uint8_t(v); row[4 * x + 1] = uint8_t(x); row[4 * x + 2] = uint8_t(y);
          row[4 * x + 3] = uint8_t(40 + x);
          break;
        default: break;
      }
    }
  }
  return b;
}

int Pixel(const TBitmap& b, int x, int y) {
  const uint8_t* row = b.ScanLine(y);
  switch (b.PixelFormat()) {
    case pf1bit: return GetPixelBit1(row[x / 8], x % 8);
    case pf4bit: return GetPixelNibble4(row[x / 2], x % 2);
    case pf8bit: return row[x];
    case pf15bit:
    case pf16bit: return row[2 * x] | row[2 * x + 1] << 8;
    case pf24bit: return row[3 * x] | row[3 * x + 1] << 8 | row[3 * x + 2] << 16;
    case pf32bit: return int(uint32_t(row[4 * x]) | row[4 * x + 1] << 8 | row[4 * x + 2] << 16 |
                             uint32_t(row[4 * x + 3]) << 24);
    default: return 0;
  }
}

const TPixelFormat kFormats[] = {pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit};

struct TCounting : TJobControl {
  int steps = 0, stopAfter = -1;
  bool Stopped() const override { return stopAfter >= 0 && steps >= stopAfter; }
  void ProgressStep() override { ++steps; }
};

}  // namespace

TEST(ColorOps, MirrorEveryFormat) {
  for (TPixelFormat pf : kFormats) {
    for (int kind : {1, 2}) {
      for (const auto& [w, h] : {std::pair{5, 4}, std::pair{9, 5}, std::pair{1, 3}, std::pair{6, 1}}) {
        SCOPED_TRACE(testing::Message() << "format " << pf << " kind " << kind << " " << w << "x" << h);
        const TBitmap src = Pattern(pf, w, h);
        TBitmap b = src;
        ASSERT_TRUE(MirrorImage(kind, b, nullptr, true));
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const int sx = kind == 2 ? w - 1 - x : x, sy = kind == 1 ? h - 1 - y : y;
            ASSERT_EQ(Pixel(b, x, y), Pixel(src, sx, sy)) << x << "," << y;
          }
      }
    }
  }
  TBitmap b = Pattern(pf24bit, 3, 3);
  EXPECT_TRUE(MirrorImage(3, b, nullptr, false));
  EXPECT_EQ(Pixel(b, 0, 0), Pixel(Pattern(pf24bit, 3, 3), 0, 0));
  TBitmap empty;
  EXPECT_FALSE(MirrorImage(1, empty, nullptr, false));
}

TEST(ColorOps, InvertKeepsAlphaAndTurnsPalettes) {
  for (TPixelFormat pf : kFormats) {
    SCOPED_TRACE(testing::Message() << "format " << pf);
    TBitmap src = Pattern(pf, 7, 1);  // one row: the stride comes from the format
    if (pf == pf8bit) src.Palette = {qRgb(10, 20, 30), qRgba(0, 0, 0, 0)};
    TBitmap b = src;
    ASSERT_TRUE(InvertColors(b, nullptr, true));
    for (int x = 0; x < 7; ++x) {
      const int s = Pixel(src, x, 0), d = Pixel(b, x, 0);
      switch (pf) {
        case pf1bit:
        case pf4bit:
        case pf8bit: EXPECT_EQ(d, s) << "indices stay"; break;
        case pf15bit: EXPECT_EQ(d, (s & 0x8000) | (~s & 0x7FFF)); break;
        case pf16bit: EXPECT_EQ(d, ~s & 0xFFFF); break;
        case pf24bit: EXPECT_EQ(d, ~s & 0xFFFFFF); break;
        default: EXPECT_EQ(uint32_t(d), (uint32_t(s) & 0xFF000000u) | (~uint32_t(s) & 0xFFFFFF)); break;
      }
    }
    if (pf == pf1bit) {
      ASSERT_EQ(b.Palette.size(), 2);
      EXPECT_EQ(b.Palette[0], qRgb(255, 255, 255));
      EXPECT_EQ(b.Palette[1], qRgb(0, 0, 0));
    }
    if (pf == pf8bit) {
      EXPECT_EQ(b.Palette[0], qRgb(245, 235, 225));
      EXPECT_EQ(b.Palette[1], qRgba(255, 255, 255, 0));  // alpha kept
      EXPECT_EQ(b.Palette[200], qRgb(255, 255, 255));  // a padded black entry
    }
  }
}

TEST(ColorOps, BlackAndWhiteThreshold) {
  TBitmap b(3, 1, pf24bit);
  const uint8_t px[9] = {128, 128, 127, 128, 128, 128, 255, 0, 0};
  std::memcpy(b.ScanLine(0), px, 9);
  ASSERT_TRUE(ConvertToBlackWhite(b, nullptr, false));
  ASSERT_EQ(b.PixelFormat(), pf1bit);
  EXPECT_EQ(Pixel(b, 0, 0), 0);  // mean 127: black
  EXPECT_EQ(Pixel(b, 1, 0), 1);  // mean 128: white
  EXPECT_EQ(Pixel(b, 2, 0), 0);  // mean 85
  ASSERT_EQ(b.Palette.size(), 2);
  EXPECT_EQ(b.Palette[0], qRgb(0, 0, 0));
  EXPECT_EQ(b.Palette[1], qRgb(255, 255, 255));
}

TEST(ColorOps, SixteenBitPacking) {
  TBitmap b(3, 1, pf24bit);
  const uint8_t px[9] = {255, 255, 255, 0, 0, 255, 0x18, 0x24, 0x08};  // white, red, mixed
  std::memcpy(b.ScanLine(0), px, 9);
  ASSERT_TRUE(ConvertTo16Bit(b, nullptr, true));
  ASSERT_EQ(b.PixelFormat(), pf16bit);
  EXPECT_EQ(Pixel(b, 0, 0), 65535);
  EXPECT_EQ(Pixel(b, 1, 0), 63488);
  EXPECT_EQ(Pixel(b, 2, 0), (1 << 11) | (9 << 5) | 3);
}

TEST(ColorOps, QuantiseAndReduceDepth) {
  TBitmap b = Pattern(pf24bit, 40, 30);
  ASSERT_TRUE(QuantizeByJpeg(false, b, nullptr, true));
  EXPECT_EQ(b.PixelFormat(), pf8bit);
  EXPECT_LE(b.Palette.size(), 256);
  EXPECT_GT(b.Palette.size(), 1);
  TBitmap g = Pattern(pf32bit, 20, 10);
  ASSERT_TRUE(ConvertToGray(g, nullptr, false));
  ASSERT_EQ(g.PixelFormat(), pf8bit);
  EXPECT_EQ(g.Palette[77], qRgb(77, 77, 77));
  TBitmap g4 = Pattern(pf4bit, 9, 3);
  ASSERT_TRUE(ConvertToGray(g4, nullptr, false));
  EXPECT_EQ(g4.PixelFormat(), pf4bit);

  // Nothing to do at or below the target, on 1-bit and custom bitmaps.
  for (const auto& [pf, target] : {std::pair{pf4bit, pf8bit}, std::pair{pf1bit, pf8bit},
                                   std::pair{pf8bit, pf8bit}, std::pair{pf16bit, pf24bit}}) {
    const TBitmap src = Pattern(pf, 6, 2);
    TBitmap c = src;
    ASSERT_TRUE(ReduceColorDepth(target, target, c, nullptr, false));
    EXPECT_EQ(c.PixelFormat(), pf);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(Pixel(c, x, 1), Pixel(src, x, 1));
  }
  struct C {
    TPixelFormat from, target, final_;
  } cases[] = {{pf24bit, pf1bit, pf1bit}, {pf32bit, pf8bit, pf8bit}, {pf24bit, pf16bit, pf16bit},
               {pf32bit, pf24bit, pf24bit}, {pf24bit, pf8bit, pf24bit}, {pf32bit, pf4bit, pf4bit}};
  for (const C& c : cases) {
    TBitmap x = Pattern(c.from, 8, 4);
    ASSERT_TRUE(ReduceColorDepth(c.target, c.final_, x, nullptr, false));
    EXPECT_EQ(x.PixelFormat(), c.final_) << c.from << "->" << c.target;
  }
}

TEST(ColorOps, StopLeavesTheBitmap) {
  const TBitmap src = Pattern(pf24bit, 4, 10);
  TCounting ctl;
  ctl.stopAfter = 3;
  TBitmap b = src;
  EXPECT_TRUE(InvertColors(b, &ctl, true));
  EXPECT_EQ(ctl.steps, 3);
  EXPECT_EQ(Pixel(b, 0, 0), Pixel(src, 0, 0));  // unchanged
  ctl.steps = 0;
  TBitmap c = src;
  EXPECT_TRUE(ConvertTo16Bit(c, &ctl, true));
  EXPECT_EQ(c.PixelFormat(), pf24bit);
  ctl.stopAfter = -1;
  ctl.steps = 0;
  EXPECT_TRUE(MirrorImage(1, c, &ctl, true));
  EXPECT_EQ(ctl.steps, 5);  // one unit per swapped pair
}

TEST(ColorOps, QuantisingReportsTheCodersPercentages) {
  struct TPercents : TJobControl {
    std::vector<int> seen;
    void ProgressPercent(int percent) override { seen.push_back(percent); }
  };
  for (bool withProgress : {true, false}) {
    SCOPED_TRACE(withProgress);
    TPercents ctl;
    TBitmap b = Pattern(pf24bit, 64, 240);
    ASSERT_TRUE(QuantizeByJpeg(false, b, &ctl, withProgress));
    if (!withProgress) {
      EXPECT_TRUE(ctl.seen.empty());
      continue;
    }
    ASSERT_GT(ctl.seen.size(), 5u);
    EXPECT_TRUE(std::is_sorted(ctl.seen.begin(), ctl.seen.end()));
    EXPECT_EQ(std::adjacent_find(ctl.seen.begin(), ctl.seen.end()), ctl.seen.end()) << "a percentage told twice";
    EXPECT_GE(ctl.seen.front(), 0);
    EXPECT_LE(ctl.seen.back(), 100);
  }
}

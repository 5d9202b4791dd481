// PNG files made transparent, read back by a small PNG decoder in python3
// (zlib and the five row filters), independent of the Qt reader.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "ImageUtils.h"
#include "PlovitTest.h"

using namespace plovit::ui;

namespace {
// Prints the bit depth, the colour type and the alpha (high byte) of every
// pixel of the first row.
const char* kDecoder = R"(
import sys, zlib, struct
d = open(sys.argv[1], 'rb').read()
assert d[:8] == b'\x89PNG\r\n\x1a\n'
pos, idat = 8, b''
while pos < len(d):
    n, = struct.unpack('>I', d[pos:pos + 4]); t = d[pos + 4:pos + 8]; c = d[pos + 8:pos + 8 + n]
    if t == b'IHDR': w, h, depth, ctype, _, _, il = struct.unpack('>IIBBBBB', c)
    if t == b'IDAT': idat += c
    pos += 12 + n
assert il == 0
ch = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
bpp = max(1, ch * depth // 8); stride = w * ch * depth // 8
raw = zlib.decompress(idat); prev = bytearray(stride); i = 0; rows = []
for y in range(h):
    f = raw[i]; i += 1; line = bytearray(raw[i:i + stride]); i += stride
    for x in range(stride):
        a = line[x - bpp] if x >= bpp else 0; b = prev[x]; c = prev[x - bpp] if x >= bpp else 0
        if f == 1: line[x] = (line[x] + a) & 255
        elif f == 2: line[x] = (line[x] + b) & 255
        elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line); prev = line
out = [depth, ctype]
if ctype in (4, 6):
    out += [rows[0][x * bpp + (bpp - (2 if depth == 16 else 1))] for x in range(w)]
print(*out)
)";

QString Decode(const QString& file) {
  const auto r = plovit::test::Run("python3", {"-c", kDecoder, file});
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  return QString::fromUtf8(r.out).trimmed();
}
}  // namespace

TEST(ImageUtilsOracle, TransparentColourReachesTheFile) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QColor key(255, 0, 255);
  QImage rgb(4, 2, QImage::Format_RGB888);
  rgb.fill(QColor(90, 60, 30));
  rgb.setPixelColor(1, 0, key);
  rgb.setPixelColor(3, 0, key);
  const QString eight = dir.filePath("rgb8.png");
  ASSERT_TRUE(rgb.save(eight, "PNG"));
  ASSERT_EQ(Decode(eight), "8 2");
  ASSERT_TRUE(MakePngTransparent(eight, key));
  EXPECT_EQ(Decode(eight), "8 6 255 0 255 0");

  // 16 bits a channel with alpha: rewritten, and the depth is kept.
  QImage deep = rgb.convertToFormat(QImage::Format_RGBA64);
  const QString sixteen = dir.filePath("rgba16.png");
  ASSERT_TRUE(deep.save(sixteen, "PNG"));
  ASSERT_EQ(Decode(sixteen), "16 6 255 255 255 255");
  ASSERT_TRUE(MakePngTransparent(sixteen, key));
  EXPECT_EQ(Decode(sixteen), "16 6 255 0 255 0");
}

// The image files against independent readers and writers: Pillow opens our
// PCX and TGA files with the same size, mode, palette and pixels; files that
// Pillow and ImageMagick write load as the reader expects; saves through a
// fresh object keep depth, compression and resolution as Pillow and tiffinfo
// see them; header sizes equal ImageMagick's identify; and pictures we write
// become PDF pages that poppler renders and lists.
#include "FisPdf.h"
#include "ImageIO.h"
#include "PcxImg.h"
#include "PlovitTest.h"
#include "TgaImg.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

using namespace plovit;
using namespace plovit::documents;

namespace {

// The system interpreter, where the distribution's Pillow lives.
QString Python() { return QFile::exists("/usr/bin/python3") ? QString("/usr/bin/python3") : QString("python3"); }

#define REQUIRE_PILLOW()                                                              \
  do {                                                                                \
    PLOVIT_REQUIRE_TOOL("python3");                                                   \
    if (test::Run(Python(), {"-c", "import PIL"}).exitCode != 0) {                    \
      if (test::UnderCi()) FAIL() << "python3 Pillow missing under CI";               \
      GTEST_SKIP() << "python3 Pillow not installed";                                 \
    }                                                                                 \
  } while (0)

namespace test = plovit::test;

// Runs a Python script in the folder; its printed lines.
QStringList Py(const QString& dir, const char* script) {
  const test::ProcResult r = test::Run(Python(), {"-c", script, dir});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& b) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

QImage Shown(const TBitmap& b) { return b.ToImage().convertToFormat(QImage::Format_RGBA8888); }

QByteArray RgbaBytes(const QImage& img) {
  QByteArray out;
  for (int y = 0; y < img.height(); ++y) out.append(reinterpret_cast<const char*>(img.constScanLine(y)), img.width() * 4);
  return out;
}

int MaxDiff(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return 1000;
  int d = 0;
  for (qsizetype i = 0; i < a.size(); ++i) d = std::max(d, std::abs(int(uint8_t(a[i])) - int(uint8_t(b[i]))));
  return d;
}

TBitmap Picture(int w, int h, TPixelFormat pf) {
  TBitmap b(w, h, pf);
  const int rowBytes = (w * b.BitsPerPixel() + 7) / 8;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < rowBytes; ++x) b.ScanLine(y)[x] = uint8_t((x / 3 == y / 2) ? 0 : (x * 29 + y * 7) & 0xFF);
  if (pf == pf15bit)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) b.ScanLine(y)[2 * x + 1] &= 0x7F;
  if (pf == pf4bit)
    for (int i = 0; i < 16; ++i) b.Palette << qRgb(i * 16, 255 - i * 9, (i * 77) & 0xFF);
  if (pf == pf8bit)
    for (int i = 0; i < 256; ++i) b.Palette << qRgb(i, (i * 5) & 0xFF, 255 - i);
  if (pf == pf32bit)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) b.ScanLine(y)[4 * x + 3] = uint8_t(x % 2 ? 255 : 40 * y);
  return b;
}

// Compares each NAME with NAME.rgba (straight RGBA rows) and NAME.pal (the
// palette's RGB triples): "NAME MODE W H MAXDIFF PALETTE-OK".
const char* kCompare = R"PY(
import sys, os
from PIL import Image
d = sys.argv[1]
for n in sorted(os.listdir(d)):
    if n.endswith('.rgba') or n.endswith('.pal'):
        continue
    p = os.path.join(d, n)
    if not os.path.exists(p + '.rgba'):
        continue
    im = Image.open(p)
    im.load()
    ref = open(p + '.rgba', 'rb').read()
    got = im.convert('RGBA').tobytes()
    diff = max(abs(a - b) for a, b in zip(got, ref)) if len(got) == len(ref) else 999
    palok = 1
    if os.path.exists(p + '.pal') and im.mode == 'P':
        want = open(p + '.pal', 'rb').read()
        have = bytes(im.getpalette()[:len(want)])
        palok = int(have == want)
    print(n, im.mode, im.size[0], im.size[1], diff, palok)
)PY";

}  // namespace

TEST(ImagesOracle, PillowOpensOurPcxAndTgaFiles) {
  REQUIRE_PILLOW();
  QTemporaryDir dir;
  struct Case {
    const char* name;
    TPixelFormat pf;
    const char* mode;
    int tolerance;
    bool solid = false;  // one colour: runs that reach the end of a scan line
  } cases[] = {
      {"p1.pcx", pf1bit, "1", 0},    {"p4.pcx", pf4bit, "P", 0},    {"p8.pcx", pf8bit, "P", 0},
      {"p24.pcx", pf24bit, "RGB", 0}, {"t8.tga", pf8bit, "P", 0},   {"t15.tga", pf15bit, "RGB", 8},
      {"t16.tga", pf16bit, "RGB", 0},  // written in 24 bits: every colour as shown
      {"t24.tga", pf24bit, "RGB", 0}, {"t32.tga", pf32bit, "RGBA", 0}, {"t24raw.tga", pf24bit, "RGB", 0},
      {"s1.pcx", pf1bit, "1", 0, true}, {"s4.pcx", pf4bit, "P", 0, true}, {"s8.pcx", pf8bit, "P", 0, true},
      {"s24.pcx", pf24bit, "RGB", 0, true},
  };
  for (const Case& c : cases) {
    const QString path = dir.filePath(c.name);
    TBitmap b = Picture(37, 13, c.pf);
    if (c.solid)
      for (int y = 0; y < b.Height(); ++y)
        std::memset(b.ScanLine(y), c.pf == pf4bit ? 0x35 : 0x5A, size_t((37 * b.BitsPerPixel() + 7) / 8));
    QString why;
    if (QString(c.name).endsWith(".pcx")) {
      TPcxImage img;
      img.Assign(&b);
      ASSERT_TRUE(img.SaveToFile(path, &why)) << why.toStdString();
    } else {
      TTgaImage img;
      img.Assign(b);
      ASSERT_TRUE(img.SaveToFile(path, !QString(c.name).contains("raw"), &why)) << why.toStdString();
    }
    ASSERT_TRUE(WriteAll(path + ".rgba", RgbaBytes(Shown(b))));
    if (c.pf == pf4bit || c.pf == pf8bit) {
      QByteArray pal;
      for (QRgb q : b.EffectivePalette()) pal.append(char(qRed(q))).append(char(qGreen(q))).append(char(qBlue(q)));
      ASSERT_TRUE(WriteAll(path + ".pal", pal));
    }
    // Our own reader gives the same bitmap back.
    TBitmap back;
    ASSERT_TRUE(TImageIO(path).LoadImgFromFile(back));
    EXPECT_EQ(back.PixelFormat(), c.pf == pf16bit ? pf24bit : c.pf);
    EXPECT_EQ(RgbaBytes(Shown(back)), RgbaBytes(Shown(b))) << c.name;
  }
  const QStringList lines = Py(dir.path(), kCompare);
  ASSERT_EQ(lines.size(), int(std::size(cases))) << lines.join('\n').toStdString();
  for (const Case& c : cases) {
    const QString line = lines.filter(QRegularExpression("^" + QRegularExpression::escape(c.name) + " ")).value(0);
    const QStringList f = line.split(' ');
    ASSERT_EQ(f.size(), 6) << c.name;
    EXPECT_EQ(f[1], c.mode) << c.name;
    EXPECT_EQ(f[2], "37");
    EXPECT_EQ(f[3], "13");
    EXPECT_LE(f[4].toInt(), c.tolerance) << c.name;
    EXPECT_EQ(f[5], "1") << c.name << " palette";
  }
}

// Writers of other programs: each file, and PIL's own decode of it as
// NAME.rgba.
const char* kOtherWriters = R"PY(
import sys, os, struct, subprocess
from PIL import Image
d = sys.argv[1]
def picture(mode, w=7, h=5):
    im = Image.new('RGB', (w, h))
    for y in range(h):
        for x in range(w):
            im.putpixel((x, y), ((x * 40) % 256, (y * 60) % 256, (x * y * 17) % 256))
    if mode == 'RGBA':
        im = im.convert('RGBA')
        for x in range(w):
            im.putpixel((x, 1), (x * 30, 5, 9, x * 36))
        return im
    if mode == 'P':
        return im.quantize(16)
    return im.convert(mode)
def ref(name, im=None):
    p = os.path.join(d, name)
    if im is None:
        im = Image.open(p)
    open(p + '.rgba', 'wb').write(im.convert('RGBA').tobytes())
files = [('pil_1.pcx', '1', 'PCX', {}), ('pil_l.pcx', 'L', 'PCX', {}), ('pil_p.pcx', 'P', 'PCX', {}),
         ('pil_rgb.pcx', 'RGB', 'PCX', {}), ('pil_rgb.tga', 'RGB', 'TGA', {}),
         ('pil_rle.tga', 'RGB', 'TGA', {'compression': 'tga_rle'}), ('pil_rgba.tga', 'RGBA', 'TGA', {}),
         ('pil_l.tga', 'L', 'TGA', {}), ('pil_p.tga', 'P', 'TGA', {}), ('pil_prle.tga', 'P', 'TGA', {'compression': 'tga_rle'})]
for name, mode, fmt, kw in files:
    picture(mode).save(os.path.join(d, name), fmt, **kw)
    ref(name)
# ImageMagick: run-length coded true colour and colour-mapped TGA, and PCX.
picture('RGB').save(os.path.join(d, 'src.png'))
for name, args in [('im_rle.tga', ['-compress', 'RLE']), ('im_p.tga', ['-type', 'Palette', '-compress', 'RLE']),
                   ('im.pcx', [])]:
    subprocess.run(['convert', os.path.join(d, 'src.png')] + args + [os.path.join(d, name)], check=True)
    ref(name)
# 16-bit colour map entries (A1R5G5B5), bottom-up, and 16-bit pixels, top-down.
cmap = [0x7FFF, 0x001F, 0x03E0, 0x7C00, 0x4210]
hdr = struct.pack('<BBBHHBHHHHBB', 0, 1, 1, 0, len(cmap), 16, 0, 0, 3, 2, 8, 0)
open(os.path.join(d, 'map16.tga'), 'wb').write(hdr + struct.pack('<5H', *cmap) + bytes([0, 1, 2, 3, 4, 0]))
ref('map16.tga')
pix = [0x7FFF, 0x001F, 0x03E0, 0x7C00, 0x4210, 0x0000]
hdr = struct.pack('<BBBHHBHHHHBB', 0, 0, 2, 0, 0, 0, 0, 0, 3, 2, 16, 0x20)
open(os.path.join(d, 'pix16.tga'), 'wb').write(hdr + struct.pack('<6H', *pix))
ref('pix16.tga')
)PY";

TEST(ImagesOracle, FilesOfPillowAndImageMagickLoad) {
  REQUIRE_PILLOW();
  PLOVIT_REQUIRE_TOOL("convert");
  QTemporaryDir dir;
  Py(dir.path(), kOtherWriters);
  struct Case {
    const char* name;
    TPixelFormat pf;
    int tolerance;
  } cases[] = {
      {"pil_1.pcx", pf1bit, 0},   {"pil_l.pcx", pf8bit, 0},    {"pil_p.pcx", pf8bit, 0},    {"pil_rgb.pcx", pf24bit, 0},
      {"pil_rgb.tga", pf24bit, 0}, {"pil_rle.tga", pf24bit, 0}, {"pil_rgba.tga", pf32bit, 0}, {"pil_l.tga", pf8bit, 0},
      {"pil_p.tga", pf8bit, 0},   {"pil_prle.tga", pf8bit, 0}, {"im_rle.tga", pf24bit, 0},  {"im_p.tga", pf8bit, 0},
      {"im.pcx", pf24bit, 0},     {"map16.tga", pf8bit, 8},    {"pix16.tga", pf15bit, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(c.name);
    TBitmap b;
    TImageIO io(path);
    ASSERT_TRUE(io.LoadImgFromFile(b));
    if (QString(c.name) != "im_p.tga" && QString(c.name) != "im.pcx") { EXPECT_EQ(b.PixelFormat(), c.pf); }
    EXPECT_LE(MaxDiff(RgbaBytes(Shown(b)), ReadAll(path + ".rgba")), c.tolerance);
  }
  // The 16-bit colour map entries as the reader lays them out.
  TBitmap map;
  ASSERT_TRUE(TImageIO(dir.filePath("map16.tga")).LoadImgFromFile(map));
  EXPECT_EQ(map.Palette.value(0), qRgb(0xF8, 0xF8, 0xF8));
  EXPECT_EQ(map.Palette.value(1), qRgb(0, 0, 0xF8));
}

// Saves through fresh objects after loads of Pillow's 1-, 8- and 24-bit
// pictures (300 dpi), as Pillow and tiffinfo read them.
const char* kSources = R"PY(
import sys, os
from PIL import Image
d = sys.argv[1]
im = Image.new('RGB', (64, 40), (250, 250, 250))
for x in range(64):
    im.putpixel((x, 20), (0, 0, 0))
    im.putpixel((x, 5), (200, x * 3, 10))
    im.putpixel((x, 30), (x * 4, 255 - x * 4, 128))
im.convert('1').save(os.path.join(d, 'one.png'), dpi=(300, 300))
im.quantize(64).save(os.path.join(d, 'eight.png'), dpi=(300, 300))
im.quantize(8).save(os.path.join(d, 'four.png'), dpi=(300, 300))
im.save(os.path.join(d, 'rgb.png'), dpi=(300, 300))
rgba = im.convert('RGBA')
rgba.putpixel((3, 3), (1, 2, 3, 77))
rgba.save(os.path.join(d, 'rgba.png'), dpi=(300, 300))
)PY";

const char* kInspect = R"PY(
import sys, os
from PIL import Image
d = sys.argv[1]
for n in sorted(os.listdir(d)):
    if not n.startswith('out_'):
        continue
    im = Image.open(os.path.join(d, n))
    im.load()
    dpi = im.info.get('dpi', (0, 0))
    comp = im.info.get('compression', '-') if n.endswith('.tif') else '-'
    if n.endswith('.bmp'):
        comp = 'bits%d' % int.from_bytes(open(os.path.join(d, n), 'rb').read()[28:30], 'little')
    if n.endswith('.png'):
        comp = 'bits%d' % open(os.path.join(d, n), 'rb').read()[24]
    print(n, im.mode, im.size[0], im.size[1], comp, round(float(dpi[0])), round(float(dpi[1])))
)PY";

TEST(ImagesOracle, SavesKeepDepthCompressionAndResolution) {
  REQUIRE_PILLOW();
  PLOVIT_REQUIRE_TOOL("tiffinfo");
  QTemporaryDir dir;
  Py(dir.path(), kSources);
  struct Case {
    const char* source;
    const char* target;
    bool compress;
    const char* mode;
    const char* compression;
    int dpi;
  } cases[] = {
      {"one.png", "out_1g4.tif", true, "1", "group4", 300},     {"eight.png", "out_8lzw.tif", true, "P", "tiff_lzw", 300},
      {"rgb.png", "out_24lzw.tif", true, "RGB", "tiff_lzw", 300}, {"one.png", "out_1raw.tif", false, "1", "raw", 300},
      {"rgb.png", "out_24raw.tif", false, "RGB", "raw", 300},   {"rgb.png", "out_24.gif", false, "P", "-", 0},
      {"rgba.png", "out_32.png", false, "RGBA", "bits8", 300},  {"four.png", "out_4.png", false, "P", "bits4", 300},       {"rgb.png", "out_24.jpg", false, "RGB", "-", 300},
      {"rgb.png", "out_24.bmp", false, "RGB", "bits24", 300},   {"one.png", "out_1.bmp", false, "1|P", "bits1", 300},
      {"eight.png", "out_8.bmp", false, "P", "bits8", 300},      {"rgba.png", "out_32.bmp", false, "RGBA", "bits32", 300},
      {"eight.png", "out_8.gif", false, "P", "-", 0},
  };
  for (const Case& c : cases) {
    TBitmap b;
    ASSERT_TRUE(TImageIO(dir.filePath(c.source)).LoadImgFromFile(b)) << c.source;
    TImageIO out(dir.filePath(c.target));
    ASSERT_TRUE(out.SaveBmpToImgFile(&b, c.compress)) << c.target << out.LastError().toStdString();
  }
  const QStringList lines = Py(dir.path(), kInspect);
  ASSERT_EQ(lines.size(), int(std::size(cases))) << lines.join('\n').toStdString();
  for (const Case& c : cases) {
    const QStringList f = lines.filter(QRegularExpression(QString("^") + c.target + " ")).value(0).split(' ');
    ASSERT_EQ(f.size(), 7) << c.target;
    EXPECT_TRUE(QString(c.mode).split('|').contains(f[1])) << c.target << " " << f[1].toStdString();
    EXPECT_EQ(f[2], "64");
    EXPECT_EQ(f[3], "40");
    EXPECT_EQ(f[4], c.compression) << c.target;
    if (c.dpi) { EXPECT_EQ(f[5].toInt(), c.dpi) << c.target; }
    if (c.dpi) { EXPECT_EQ(f[6].toInt(), c.dpi) << c.target; }
  }
  const test::ProcResult info = test::Run("tiffinfo", {dir.filePath("out_1g4.tif")});
  EXPECT_TRUE(info.out.contains("CCITT Group 4")) << info.out.toStdString();
  EXPECT_TRUE(test::Run("tiffinfo", {dir.filePath("out_8lzw.tif")}).out.contains("LZW"));
}

// Header fixtures of every kind the tools write, with identify's sizes.
const char* kHeaderFixtures = R"PY(
import sys, os, io, subprocess, shutil
from PIL import Image, ImageCms
d = sys.argv[1]
def p(n): return os.path.join(d, n)
im = Image.new('RGB', (123, 45), (30, 60, 90))
im.save(p('a.bmp'))
exif = Image.Exif()
exif[0x010F] = 'Maker'
icc = ImageCms.ImageCmsProfile(ImageCms.createProfile('sRGB')).tobytes()
im.save(p('exif.jpg'), exif=exif.tobytes(), icc_profile=icc)
im.save(p('prog.jpeg'), progressive=True)
im.save(p('a.jp2'))
im.save(p('code.j2k'))
shutil.copy(p('code.j2k'), p('code.jp2'))
im.save(p('a.gif'))
im.save(p('a.pcx'))
im.save(p('a.png'))
im.save(p('a.tga'))
im.save(p('le.tif'))
subprocess.run(['convert', p('a.png'), '-define', 'tiff:endian=msb', p('be.tiff')], check=True)
subprocess.run(['convert', p('a.png'), '-flip', p('im.bmp')], check=True)
subprocess.run(['convert', p('a.png'), p('im.tga')], check=True)
Image.new('1', (70000, 2)).save(p('wide.png'))
)PY";

TEST(ImagesOracle, HeaderSizesEqualIdentify) {
  REQUIRE_PILLOW();
  PLOVIT_REQUIRE_TOOL("identify");
  QTemporaryDir dir;
  Py(dir.path(), kHeaderFixtures);
  const std::pair<const char*, bool> cases[] = {
      {"a.bmp", true},  {"im.bmp", true},  {"exif.jpg", true}, {"prog.jpeg", true}, {"a.jp2", true},
      {"code.j2k", true}, {"code.jp2", false}, {"a.gif", true}, {"a.pcx", true},     {"a.png", true},
      {"a.tga", true},  {"im.tga", true},  {"le.tif", true},   {"be.tiff", true},    {"wide.png", true},
  };
  for (const auto& [name, ok] : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(GetImgSizeFromHeader(dir.filePath(name), w, h), ok) << name;
    if (!ok) continue;
    if (QString(name) == "wide.png") {  // wider than identify's limits allow
      EXPECT_EQ(w, 70000);
      EXPECT_EQ(h, 2);
      continue;
    }
    const test::ProcResult id = test::Run("identify", {"-format", "%w %h", dir.filePath(name) + "[0]"});
    ASSERT_EQ(id.exitCode, 0) << name << id.err.toStdString();
    EXPECT_EQ(QString("%1 %2").arg(w).arg(h), QString::fromUtf8(id.out).trimmed()) << name;
  }
  const QByteArray be = ReadAll(dir.filePath("be.tiff"));
  EXPECT_TRUE(be.startsWith("MM")) << "ImageMagick wrote a little-endian TIFF";
}

TEST(ImagesOracle, OurPicturesBecomePdfPages) {
  PLOVIT_REQUIRE_TOOL("pdfimages");
  PLOVIT_REQUIRE_TOOL("pdftoppm");
  QTemporaryDir dir;
  // A scanned deed: 1-bit with a frame and a line; and a signature with alpha.
  TBitmap deed(800, 1000, pf1bit);
  deed.Palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
  for (int y = 0; y < 1000; ++y)
    for (int x = 0; x < 800; ++x)
      SetPixelBit1(!(x < 8 || y < 8 || x >= 792 || y >= 992 || (y >= 500 && y < 510)), x % 8, deed.ScanLine(y)[x / 8]);
  {
    ResetLastImgProps();
    TImageIO src(dir.filePath("deed.png"));
    ASSERT_TRUE(src.SaveBmpToImgFile(&deed, false));
    TBitmap loaded;
    ASSERT_TRUE(TImageIO(dir.filePath("deed.png")).LoadImgFromFile(loaded));
    TImageIO tif(dir.filePath("deed.tif"));
    tif.SetDpiX(200);
    tif.SetDpiY(200);
    ASSERT_TRUE(tif.SaveBmpToImgFile(&loaded, true));
  }
  TBitmap sig(300, 120, pf32bit);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 300; ++x) {
      uint8_t* p = sig.ScanLine(y) + 4 * x;
      const bool ink = std::abs(y - 60 - (x - 150) / 5) < 4;
      p[0] = p[1] = p[2] = 0;
      p[3] = ink ? 255 : 0;
    }
  ASSERT_TRUE(TImageIO(dir.filePath("sig.png")).SaveBmpToImgFile(&sig, false));
  const QString pdf = dir.filePath("deed.pdf");
  TPdfMerger m(pdf, false);
  m.AddFile(dir.filePath("deed.tif"));
  m.AddFile(dir.filePath("sig.png"));
  m.AddMultiFiles(210, 297, 5);
  ASSERT_EQ(m.NrError(), 0) << m.StrError1().toStdString();
  EXPECT_EQ(m.GetAddedPages(), 2);
  const QString list = QString::fromUtf8(test::Run("pdfimages", {"-list", pdf}).out).simplified();
  EXPECT_TRUE(list.contains(" 800 1000 ")) << list.toStdString();
  EXPECT_TRUE(list.contains(" 300 120 ")) << list.toStdString();
  // Rendered in grey, the deed page keeps its dark frame and line and the
  // signature page its ink on a white ground.
  const test::ProcResult r = test::Run("pdftoppm", {"-gray", "-r", "25", pdf, dir.filePath("pg")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList pages = QDir(dir.path()).entryList({"pg*.pgm"}, QDir::Files, QDir::Name);
  ASSERT_EQ(pages.size(), 2);
  for (int i = 0; i < 2; ++i) {
    const QImage page(dir.filePath(pages[i]));
    ASSERT_FALSE(page.isNull());
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, i == 0 ? page.width() : 10) << pages[i].toStdString();  // the deed's line crosses the page
    EXPECT_LT(dark, page.width() * page.height() / 4) << pages[i].toStdString();
  }
}

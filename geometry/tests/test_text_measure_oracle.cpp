// TrueType text lengths compared with the font file's own metrics, read by a
// small python3 reader of the TrueType tables (cmap, hmtx, loca, glyf).
#include "TextMeasure.h"

#include "PlovitTest.h"

#include <gtest/gtest.h>

using namespace plovit;

namespace {

const char* kInkWidth = R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
def u(fmt, off): return struct.unpack_from('>' + fmt, data, off)
tables = {}
for i in range(u('H', 4)[0]):
    tag, _, off, ln = u('4sIII', 12 + 16 * i)
    tables[tag.decode()] = off
head, hhea, maxp = tables['head'], tables['hhea'], tables['maxp']
upem, locfmt = u('H', head + 18)[0], u('h', head + 50)[0]
nhm = u('H', hhea + 34)[0]
hmtx, loca, glyf, cmap = tables['hmtx'], tables['loca'], tables['glyf'], tables['cmap']
def metrics(g):
    if g < nhm: return u('Hh', hmtx + 4 * g)
    return u('H', hmtx + 4 * (nhm - 1))[0], u('h', hmtx + 4 * nhm + 2 * (g - nhm))[0]
def xextent(g):
    a, b = (u('HH', loca + 2 * g) if locfmt == 0 else u('II', loca + 4 * g))
    if locfmt == 0: a, b = 2 * a, 2 * b
    if a == b: return None
    xmin, _, xmax, _ = u('hhhh', glyf + a + 2)
    return xmin, xmax
sub = None
for i in range(u('H', cmap + 2)[0]):
    pid, eid, off = u('HHI', cmap + 4 + 8 * i)
    if pid == 3 and eid == 1: sub = cmap + off
assert u('H', sub)[0] == 4
seg = u('H', sub + 6)[0] // 2
ends = u('%dH' % seg, sub + 14)
starts = u('%dH' % seg, sub + 16 + 2 * seg)
deltas = u('%dh' % seg, sub + 16 + 4 * seg)
ro = sub + 16 + 6 * seg
roffs = u('%dH' % seg, ro)
def gid(ch):
    c = ord(ch)
    for i in range(seg):
        if starts[i] <= c <= ends[i]:
            if roffs[i] == 0: return (c + deltas[i]) & 0xFFFF
            g = u('H', ro + 2 * i + roffs[i] + 2 * (c - starts[i]))[0]
            return (g + deltas[i]) & 0xFFFF if g else 0
    return 0
w, last_c = 0.0, 0.0
text = sys.argv[2]
for k, ch in enumerate(text):
    g = gid(ch)
    assert g != 0, ch
    adv, _ = metrics(g)
    ext = xextent(g)
    a, b = (ext[0], ext[1] - ext[0]) if ext else (0, 0)
    c = adv - a - b
    w += abs(a) + b + abs(c)
    if k == 0: w -= abs(a)
    last_c = abs(c)
w -= last_c
print(repr(w / upem))
)";

}  // namespace

TEST(TextMeasureOracle, InkWidthFromTheFontFile) {
  PLOVIT_REQUIRE_TOOL("python3");
  PLOVIT_REQUIRE_TOOL("fc-match");
  const auto f = plovit::test::Run("fc-match", {"--format=%{file}", "DejaVu Sans"});
  ASSERT_EQ(f.exitCode, 0);
  const QString file = QString::fromUtf8(f.out).trimmed();
  ASSERT_TRUE(file.endsWith(".ttf")) << file.toStdString();
  for (const QString& text : {QStringLiteral("Plovit"), QStringLiteral("Parcela 12/3 Țară ăîșț"),
                             QStringLiteral("jW.f"), QStringLiteral("S=1234.56 mp")}) {
    const auto r = plovit::test::Run("python3", {"-c", kInkWidth, file, text});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const double em = QString::fromUtf8(r.out).trimmed().toDouble();
    // A text of height 2.5 and width factor 0.8 measured at 32 points on a
    // 96 pixels-per-inch screen: ems x 96/72 x 2.5 x 0.8.
    EXPECT_NEAR(CalcLngText(text, "DejaVu Sans", 2.5, 0.8), em * 96 / 72 * 2.5 * 0.8, em * 0.0005)
        << text.toStdString() << " " << em;
  }
}

namespace {

// The OS/2 and head values a CAD text is laid out with, and the glyph of one
// character: advance, xMin, xMax (font units), read from the file.
const char* kFontTables = R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
def u(fmt, off): return struct.unpack_from('>' + fmt, data, off)
tables = {}
for i in range(u('H', 4)[0]):
    tag, _, off, ln = u('4sIII', 12 + 16 * i)
    tables[tag.decode()] = off
head, os2 = tables['head'], tables['OS/2']
upem = u('H', head + 18)[0]
ymin, ymax = u('h', head + 38)[0], u('h', head + 42)[0]
avg = u('h', os2 + 2)[0]
tasc, tdesc, tgap, wasc, wdesc = u('hhhHH', os2 + 68)
print(upem, avg, tasc, tdesc, tgap, wasc, wdesc, ymax, ymin)
)";

}  // namespace

TEST(TextMeasureOracle, FontPixelMetricsFromTheFontFile) {
  PLOVIT_REQUIRE_TOOL("python3");
  PLOVIT_REQUIRE_TOOL("fc-match");
  const auto f = plovit::test::Run("fc-match", {"--format=%{file}", "DejaVu Sans"});
  ASSERT_EQ(f.exitCode, 0);
  const QString file = QString::fromUtf8(f.out).trimmed();
  const auto r = plovit::test::Run("python3", {"-c", kFontTables, file});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList v = QString::fromUtf8(r.out).trimmed().split(' ');
  ASSERT_EQ(v.size(), 9);
  const double upem = v[0].toDouble();
  for (int px : {2048, 37, 12}) {
    SCOPED_TRACE(px);
    QFont font("DejaVu Sans");
    font.setPixelSize(px);
    font.setHintingPreference(QFont::PreferNoHinting);
    const FontPixelMetrics m = MeasureFontPixels(font);
    ASSERT_TRUE(m.outline);
    auto at = [&](int i) { return int(std::lround(v[i].toDouble() * px / upem)); };
    EXPECT_EQ(m.tmAveCharWidth, at(1));
    EXPECT_EQ(m.otmAscent, at(2));
    EXPECT_EQ(m.otmDescent, at(3));
    EXPECT_EQ(m.otmLineGap, at(4));
    EXPECT_EQ(m.tmAscent, at(5));
    EXPECT_EQ(m.tmDescent, at(6));
    EXPECT_EQ(m.boxTop, at(7));
    EXPECT_EQ(m.boxBottom, at(8));
  }
  // The widths of a character sum to its advance.
  QFont font("DejaVu Sans");
  font.setPixelSize(2048);
  font.setHintingPreference(QFont::PreferNoHinting);
  const TextInkEm ink = MeasureInkEm("H", "DejaVu Sans");
  const CharAbcWidths h = MeasureCharAbc(font, u'H');
  ASSERT_TRUE(h.ok);
  EXPECT_NEAR(h.b, ink.width * 2048, 1e-6);
  EXPECT_NEAR(h.a + h.b + h.c, TextAdvancePixels(font, "H"), 1e-6);
  EXPECT_FALSE(MeasureCharAbc(font, QChar(0xD83D)).ok);  // half of a surrogate pair
}

// Widths per unit of text height compared with the font file's own tables,
// read by a small python3 reader (head, OS/2, cmap, hmtx, loca, glyf).
#include "FontMeasure.h"

#include "PlovitTest.h"

#include <gtest/gtest.h>

using namespace plovit;

namespace {

// Prints, for each text, the ink width, the first character's left bearing, the last one's
// right bearing (font units), the typographic ascender and descender.
const char* kReader = R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
def u(fmt, off): return struct.unpack_from('>' + fmt, data, off)
tables = {}
for i in range(u('H', 4)[0]):
    tag, _, off, ln = u('4sIII', 12 + 16 * i)
    tables[tag.decode()] = off
head, hhea, os2 = tables['head'], tables['hhea'], tables['OS/2']
locfmt = u('h', head + 50)[0]
asc, desc = u('hh', os2 + 68)
nhm = u('H', hhea + 34)[0]
hmtx, loca, glyf, cmap = tables['hmtx'], tables['loca'], tables['glyf'], tables['cmap']
def adv(g): return u('H', hmtx + 4 * min(g, nhm - 1))[0]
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
for text in sys.argv[2:]:
    w = first_a = last_c = 0
    for k, ch in enumerate(text):
        g = gid(ch)
        ext = xextent(g)
        a, b = (ext[0], ext[1] - ext[0]) if ext else (0, 0)
        c = adv(g) - a - b
        w += abs(a) + b + abs(c)
        if k == 0: first_a = abs(a)
        last_c = abs(c)
    print(w - first_a - last_c, first_a, last_c, asc, desc)
)";

}  // namespace

TEST(FontMeasureOracle, WidthPerAscentFromTheFontFile) {
  PLOVIT_REQUIRE_TOOL("python3");
  PLOVIT_REQUIRE_TOOL("fc-match");
  for (const char* face : {"DejaVu Sans", "DejaVu Serif"}) {
    const auto f = plovit::test::Run("fc-match", {"--format=%{file}", face});
    ASSERT_EQ(f.exitCode, 0);
    const QString file = QString::fromUtf8(f.out).trimmed();
    ASSERT_TRUE(file.endsWith(".ttf")) << file.toStdString();
    const QStringList texts = {QStringLiteral("Plovit"), QStringLiteral("jWf Țară"), QStringLiteral("S=12.5 mp")};
    const auto r = plovit::test::Run("python3", QStringList{"-c", kReader, file} + texts);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = QString::fromUtf8(r.out).trimmed().split('\n');
    ASSERT_EQ(lines.size(), texts.size());
    for (int t = 0; t < texts.size(); ++t) {
      const QString& text = texts[t];
      const QStringList v = lines[t].split(' ');
      ASSERT_EQ(v.size(), 5);
      const double ink = v[0].toDouble(), a = v[1].toDouble(), c = v[2].toDouble(), asc = v[3].toDouble(),
                   desc = std::abs(v[4].toDouble());
      double left = 0, right = 0, descent = 0;
      const double got = MeasureTextWithFont(nullptr, text, face, left, right, descent);
      const std::string what = std::string(face) + " " + text.toStdString();
      EXPECT_NEAR(got, ink / asc, ink / asc * 5e-4) << what;
      EXPECT_NEAR(left, a / asc, 1e-3) << what;
      EXPECT_NEAR(right, c / asc, 1e-3) << what;
      EXPECT_NEAR(descent, desc / asc, 1e-12) << what;
    }
  }
}

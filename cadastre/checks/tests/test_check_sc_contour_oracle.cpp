// The contour of random sectors at national projection coordinates against an
// independent union in python3 over exact fractions: jittered grids of
// parcels sharing their corners, with single parcels left out inside (holes).
#include <QTemporaryDir>

#include <algorithm>
#include <random>
#include <set>

#include "PlovitTest.h"
#include "SectorTestKit.h"

namespace plovit::cadastre::sc {
namespace {

using namespace test;

// The union's outline from the sides met once, chained into rings; the
// outer ring's area less the holes', each hole's area (exact).
const char* kOracle = R"PY(
import sys
from fractions import Fraction as F
out = []
for line in sys.stdin.read().strip().split('\n'):
    cells = [[tuple(F(v) for v in p.split(',')) for p in c.split(' ')] for c in line.split('|')]
    count = {}
    for c in cells:
        for k in range(len(c)):
            e = frozenset((c[k], c[(k + 1) % len(c)]))
            count[e] = count.get(e, 0) + 1
    adj = {}
    for e, n in count.items():
        if n == 1:
            a, b = tuple(e)
            adj.setdefault(a, []).append(b)
            adj.setdefault(b, []).append(a)
    seen = set()
    areas = []
    for start in adj:
        if start in seen:
            continue
        ring = [start]
        seen.add(start)
        prev, cur = None, start
        while True:
            nxt = [q for q in adj[cur] if q != prev and (q not in seen or q == start)]
            if not nxt or nxt[0] == start:
                break
            prev, cur = cur, nxt[0]
            ring.append(cur)
            seen.add(cur)
        s = sum(ring[i][0] * ring[(i + 1) % len(ring)][1] - ring[(i + 1) % len(ring)][0] * ring[i][1] for i in range(len(ring)))
        areas.append(abs(s) / 2)
    areas.sort(reverse=True)
    outer, holes = areas[0], areas[1:]
    out.append(' '.join(['%.6f' % float(outer - sum(holes)), str(len(holes))] + ['%.6f' % float(h) for h in sorted(holes)]))
print('\n'.join(out))
)PY";

struct TSector {
  std::vector<TPts> Cells;
};

// A w x h grid of cells about 20 m wide near (585 km, 412 km), its nodes
// moved by up to 4 m (to the millimetre); inner cells left out with no other
// left-out cell around them.
TSector RandomSector(std::mt19937_64& rng) {
  std::uniform_int_distribution<int> size(4, 9);
  std::uniform_real_distribution<double> u(0, 1);
  const int w = size(rng), h = size(rng);
  const double x0 = 585000 + std::round(u(rng) * 1e6) / 1000, y0 = 412000 + std::round(u(rng) * 1e6) / 1000;
  std::vector<std::vector<std::pair<double, double>>> node(size_t(w + 1), std::vector<std::pair<double, double>>(size_t(h + 1)));
  for (int i = 0; i <= w; ++i)
    for (int j = 0; j <= h; ++j)
      node[size_t(i)][size_t(j)] = {std::round((x0 + 20 * i + (u(rng) - 0.5) * 8) * 1000) / 1000,
                                    std::round((y0 + 20 * j + (u(rng) - 0.5) * 8) * 1000) / 1000};
  std::set<std::pair<int, int>> out;
  for (int i = 1; i + 1 < w; ++i)
    for (int j = 1; j + 1 < h; ++j) {
      if (u(rng) > 0.2) continue;
      bool near = false;
      for (auto [a, b] : out) near = near || (std::abs(a - i) <= 1 && std::abs(b - j) <= 1);
      if (!near) out.insert({i, j});
    }
  TSector s;
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) {
      if (out.count({i, j})) continue;
      const auto n = [&](int a, int b) { return node[size_t(a)][size_t(b)]; };
      s.Cells.push_back({n(i, j), n(i, j + 1), n(i + 1, j + 1), n(i + 1, j)});
    }
  // Rows in a shuffled order: the contour must not depend on it.
  std::shuffle(s.Cells.begin(), s.Cells.end(), rng);
  return s;
}

TEST(SectorContourOracle, RandomSectorsMatchAnExactUnion) {
  PLOVIT_REQUIRE_TOOL("python3");
  std::mt19937_64 rng(20261219);
  std::vector<TSector> sectors;
  QByteArray input;
  for (int k = 0; k < 12; ++k) {
    sectors.push_back(RandomSector(rng));
    QStringList cells;
    for (const TPts& c : sectors.back().Cells) {
      QStringList pts;
      for (auto [x, y] : c) pts << QString::number(x, 'f', 3) + QLatin1Char(',') + QString::number(y, 'f', 3);
      cells << pts.join(QLatin1Char(' '));
    }
    input += cells.join(QLatin1Char('|')).toUtf8() + '\n';
  }
  const plovit::test::ProcResult r = plovit::test::Run(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(kOracle)}, input, 120000);
  ASSERT_TRUE(r.finished) << r.err.constData();
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  const QList<QByteArray> lines = r.out.trimmed().split('\n');
  ASSERT_EQ(lines.size(), qsizetype(sectors.size()));
  int withHoles = 0;
  for (size_t k = 0; k < sectors.size(); ++k) {
    const QList<QByteArray> f = lines[qsizetype(k)].split(' ');
    const double area = f[0].toDouble();
    const int holes = f[1].toInt();
    withHoles += holes > 0;
    TDrawnTable t(sectors[k].Cells);
    TCheckGridSC c(tmSC);
    ASSERT_EQ(RunGeom(c, t.Rows), 1);
    ASSERT_GT(c.PolyContur().Count(), 3) << k;
    EXPECT_NEAR(c.PolyContur().Area(), area, 1e-4) << k;
    EXPECT_TRUE(c.IntegralPolyCnt()) << k;
    ASSERT_EQ(int(c.LstPolyErr().size()), holes) << k;
    std::vector<double> got;
    for (const auto& p : c.LstPolyErr()) got.push_back(p->Area());
    std::sort(got.begin(), got.end());
    for (int h = 0; h < holes; ++h) EXPECT_NEAR(got[size_t(h)], f[2 + h].toDouble(), 1e-4) << k;
    EXPECT_EQ(Numbers(c), std::vector<int>(size_t(holes), 189)) << k;  // nothing else
  }
  EXPECT_GT(withHoles, 3);
}

}  // namespace
}  // namespace plovit::cadastre::sc

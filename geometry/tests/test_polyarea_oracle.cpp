// Areas and label points of random parcels at national-grid coordinates,
// checked against an independent computation in python3 (exact fractions for
// the straight part, the circular segments by their own formula).
#include "Geometry.h"
#include "PlovitTest.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include "TestDataDir.h"

using namespace plovit;

namespace {

// A star-shaped parcel of n vertices around a centre near (585 km, 412 km),
// coordinates to the millimetre; with arcs, some sides bulge in or out.
TPoly2D RandomParcel(std::mt19937_64& rng, bool arcs) {
  std::uniform_int_distribution<int> count(4, 40);
  std::uniform_real_distribution<double> u(0, 1);
  const int n = count(rng);
  const double cx = 585000 + 1000 * u(rng), cy = 412000 + 1000 * u(rng);
  std::vector<double> angles(n);
  for (auto& a : angles) a = 2 * M_PI * u(rng);
  std::sort(angles.begin(), angles.end());
  TPoly2D p;
  for (int i = 0; i < n; ++i) {
    const double r = 60 + 40 * u(rng);
    const double x = std::round((cx + r * std::cos(angles[i])) * 1000) / 1000;
    const double y = std::round((cy + r * std::sin(angles[i])) * 1000) / 1000;
    const double bul = arcs && u(rng) < 0.5 ? (u(rng) - 0.5) * 0.3 : 0;
    p.AddPoint(x, y, bul);
  }
  p.SetClosed(u(rng) < 0.7);  // the area ignores the flag
  if (u(rng) < 0.5) p.Reverse();
  return p;
}

QByteArray Describe(const TPoly2D& p, bool arcs, double lx, double ly) {
  QByteArray s = "P " + QByteArray::number(p.Count()) + (arcs ? " 1\n" : " 0\n");
  for (int i = 0; i < p.Count(); ++i) {
    const TPt2DRec v = p.GetPoint(i);
    s += QByteArray::number(v.X, 'g', 17) + ' ' + QByteArray::number(v.Y, 'g', 17) + ' ' +
         QByteArray::number(v.Bul, 'g', 17) + '\n';
  }
  s += "L " + QByteArray::number(lx, 'g', 17) + ' ' + QByteArray::number(ly, 'g', 17) + '\n';
  return s;
}

}  // namespace

TEST(PolyAreaOracle, RandomParcelsAtNationalGridCoordinates) {
  PLOVIT_REQUIRE_TOOL("python3");
  std::mt19937_64 rng(20261217);
  std::vector<TPoly2D> polys;
  std::vector<bool> withArcs;
  std::vector<double> lxs, lys;
  QByteArray input;
  for (int k = 0; k < 600; ++k) {
    const bool arcs = k % 2 == 1;
    polys.push_back(RandomParcel(rng, arcs));
    withArcs.push_back(arcs);
    double x, y, o;
    polys.back().CalcCentroid(x, y, o);
    lxs.push_back(x);
    lys.push_back(y);
    input += Describe(polys.back(), arcs, x, y);
  }
  const QString script = test::TestDataDir() + QStringLiteral("/poly_oracle.py");
  const test::ProcResult r = test::Run(QStringLiteral("python3"), {script}, input, 120000);
  ASSERT_TRUE(r.finished) << r.err.constData();
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  const QList<QByteArray> lines = r.out.trimmed().split('\n');
  ASSERT_EQ(lines.size(), static_cast<qsizetype>(polys.size()));
  int checkedLabels = 0;
  for (size_t k = 0; k < polys.size(); ++k) {
    const QList<QByteArray> f = lines[k].split(' ');
    ASSERT_EQ(f.size(), 4);
    const double area = f[0].toDouble();
    EXPECT_NEAR(polys[k].Area(), area, 1e-9 * area) << "parcel " << k;
    EXPECT_EQ(f[3], "1") << "label point outside parcel " << k;
    if (!withArcs[k]) {
      TPt2DRec lo, hi;
      polys[k].GetMinMax(lo, hi);
      const double tol = 1e-9 * std::max(hi.X - lo.X, hi.Y - lo.Y);
      EXPECT_NEAR(lxs[k], f[1].toDouble(), tol) << "parcel " << k;
      EXPECT_NEAR(lys[k], f[2].toDouble(), tol) << "parcel " << k;
      ++checkedLabels;
    }
  }
  EXPECT_EQ(checkedLabels, 300);
}

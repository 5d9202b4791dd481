// The NTF-RGF93 procedure of the IGN three-value grid against cct: with the
// same translation at every node it is a geocentric translation between
// GRS80 and Clarke 1880 (IGN), which cct computes with cart and helmert.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "GridFileIGN.h"
#include "GridTestKit.h"
#include "PlovitTest.h"

using namespace coordix::geogrid;

namespace {

TEST(GridIgnOracle, ConstantTranslationAgreesWithCct) {
  PLOVIT_REQUIRE_TOOL("cct");
  QTemporaryDir dir;
  QByteArray o = "GR3D 1\nGR3D1 -5.5 10.0 41.0 52.0 0.5 0.5\nGR3D2 x\nGR3D3 y\n";
  int k = 1;
  for (int c = 0; c < 32; ++c)
    for (int r = 0; r < 23; ++r, ++k)
      o += QByteArray::number(k) + " " + QByteArray::number(-5.5 + 0.5 * c) + " " + QByteArray::number(41 + 0.5 * r) +
           " -165.027 -67.100 315.813 1\n";
  TGridFileIGN g(imBilinear, gd3D);
  g.InitGridFile(gridtest::Write(dir, "gr3d.txt", o));
  ASSERT_EQ(g.MsgErr, 0);
  const double pts[][2] = {{2.35, 48.85}, {-4.48, 48.39}, {7.75, 48.58}, {5.37, 43.3}, {1.44, 43.6}};
  QByteArray in;
  for (const auto& p : pts) in += QByteArray::number(p[0], 'f', 10) + " " + QByteArray::number(p[1], 'f', 10) + " 0 0\n";
  // RGF93 (GRS80) to NTF (Clarke 1880 IGN): NTF = RGF93 - T.
  const auto r = plovit::test::Run("cct", {"-d", "12", "+proj=pipeline", "+step", "+proj=cart", "+ellps=GRS80",
                                          "+step", "+proj=helmert", "+x=165.027", "+y=67.100", "+z=-315.813",
                                          "+step", "+inv", "+proj=cart", "+a=6378249.2", "+rf=293.466021293629"}, in);
  const QList<QByteArray> lines = r.out.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 5) << r.err.toStdString();
  for (int i = 0; i < 5; ++i) {
    const auto f = lines[i].simplified().split(' ');
    double dX, dY, dH;
    g.doInterpolation(pts[i][0], pts[i][1], dX, dY, dH, 1);
    ASSERT_EQ(g.MsgErr, 0);
    EXPECT_NEAR(pts[i][0] + dX, f[0].toDouble(), 1e-10) << i;
    EXPECT_NEAR(pts[i][1] + dY, f[1].toDouble(), 1e-10) << i;
  }
}

}  // namespace

// The three interpolation kernels on analytic fields written into small grids:
// bilinear reproduces bilinear fields, biquadratic and the bicubic spline
// reproduce biquadratic ones (its corner derivatives are three-point
// differences, exact to second degree); every kernel returns node values at
// nodes. Also the node windows at the grid's borders.
#include <gtest/gtest.h>

#include <functional>

#include "GridFileGRD.h"
#include "GridTestKit.h"

using namespace coordix::geogrid;
using namespace gridtest;

namespace {

using Field = std::function<double(double, double)>;

struct Case {
  const char* what;
  TInterpolMeth meth;
  Field f;
  bool exact;  // exact everywhere, else only at the nodes
};

TEST(GridKernels, AnalyticFields) {
  const Field plane = [](double x, double y) { return 3 + 0.5 * x - 0.25 * y; };
  const Field bilin = [](double x, double y) { return 1 + x * y / 7 - y; };
  const Field quad = [](double x, double y) {
    return 2 - x + 0.3 * y + 0.05 * x * x - 0.02 * x * y + 0.07 * y * y + 0.001 * x * x * y * y;
  };
  const Field cubic = [](double x, double y) { return 0.01 * x * x * x - 0.02 * y * y * y + x; };
  const Case cases[] = {
      {"bilinear plane", imBilinear, plane, true},
      {"bilinear xy", imBilinear, bilin, true},
      {"bilinear quadric", imBilinear, quad, false},
      {"biquadratic plane", imBiquadratic, plane, true},
      {"biquadratic quadric", imBiquadratic, quad, true},
      {"biquadratic cubic", imBiquadratic, cubic, false},
      {"bicubic plane", imBicubicSpline, plane, true},
      {"bicubic quadric", imBicubicSpline, quad, true},
      {"bicubic cubic", imBicubicSpline, cubic, false},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    // 7 × 6 nodes, steps 2 and 3, origin (-4, 10).
    const QString p = Write(dir, "f.grd", AncpiGrd(-4, 8, 10, 25, 2, 3, 1, [&](double x, double y, int) {
                              return c.f(x, y);
                            }));
    TGridFileGRD_1D g(c.meth);
    g.InitGridFile(p);
    ASSERT_EQ(g.MsgErr, 0) << c.what;
    for (double x = g.LimMinX; x <= g.LimMaxX + 1e-9; x += 0.37)
      for (double y = g.LimMinY; y <= g.LimMaxY + 1e-9; y += 0.53) {
        double v = 0;
        g.doInterpolation(x, y, v);
        ASSERT_EQ(g.MsgErr, 0) << c.what << " " << x << " " << y;
        if (c.exact) {
          EXPECT_NEAR(v, c.f(x, y), 1e-11) << c.what << " " << x << " " << y;
        }
      }
    for (int i = 0; i < 7; ++i)
      for (int j = 0; j < 6; ++j) {
        const double x = -4 + 2 * i, y = 10 + 3 * j;
        if (x < g.LimMinX || x > g.LimMaxX || y < g.LimMinY || y > g.LimMaxY) continue;
        double v = 0;
        g.doInterpolation(x, y, v);
        ASSERT_EQ(g.MsgErr, 0) << c.what << " node " << i << " " << j;
        EXPECT_NEAR(v, c.f(x, y), 1e-11) << c.what << " node " << i << " " << j;
      }
  }
}

TEST(GridKernels, WindowsAtTheBorders) {
  TGridBaseProp g;
  g.ColCount = 5; g.RowCount = 4; g.ElemCount = 20;
  g.stepX = g.stepY = 1;
  g.maxX = 4; g.maxY = 3;
  int ii, jj, i1, i2, j1, j2;
  // Biquadratic: the window is the first or last three nodes at the borders.
  g.SetIndexStartEnd(imBiquadratic, 0.2, 0.2, ii, jj, i1, i2, j1, j2);
  EXPECT_EQ(i1, 0); EXPECT_EQ(i2, 2); EXPECT_EQ(j1, 0); EXPECT_EQ(j2, 2);
  g.SetIndexStartEnd(imBiquadratic, 3.9, 2.9, ii, jj, i1, i2, j1, j2);
  EXPECT_EQ(i1, 2); EXPECT_EQ(i2, 4); EXPECT_EQ(j1, 1); EXPECT_EQ(j2, 3);
  // Centred on the nearest node inside.
  g.SetIndexStartEnd(imBiquadratic, 1.6, 1.4, ii, jj, i1, i2, j1, j2);
  EXPECT_EQ(ii, 2); EXPECT_EQ(jj, 1);
  // Bicubic: limits shrunk by one step, so a point next to the border is refused.
  g.SetLimits(imBicubicSpline);
  EXPECT_FALSE(g.PointInLimits(0.5, 1.5));
  EXPECT_EQ(g.MsgErr, kGridOutside);
  EXPECT_TRUE(g.PointInLimits(1, 2));
}

}  // namespace

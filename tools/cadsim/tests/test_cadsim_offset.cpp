// cadsim's offset of an in-memory lightweight polyline: sides moved in
// parallel and joined where their lines cross, arcs with a changed radius,
// one curve or a failure.
#include "PolylineOffset.h"

#include <gtest/gtest.h>

#include <cmath>

using plovit::cadhost::PolyVertex;
using plovit::cadsim::OffsetPolyVertices;

namespace {

double ShoelaceArea(const std::vector<PolyVertex>& v) {
  double s = 0;
  for (size_t i = 0; i < v.size(); ++i) s += v[i].x * v[(i + 1) % v.size()].y - v[(i + 1) % v.size()].x * v[i].y;
  return std::fabs(s) / 2;
}

}  // namespace

TEST(CadsimOffset, StraightSidesMeetWhereTheirLinesCross) {
  std::vector<PolyVertex> out;
  // open L: right of the direction for a positive distance, left for a negative one
  const std::vector<PolyVertex> ell{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  ASSERT_TRUE(OffsetPolyVertices(ell, false, 1, out));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_NEAR(out[0].x, 0, 1e-12);
  EXPECT_NEAR(out[0].y, -1, 1e-12);
  EXPECT_NEAR(out[1].x, 11, 1e-12);
  EXPECT_NEAR(out[1].y, -1, 1e-12);
  EXPECT_NEAR(out[2].x, 11, 1e-12);
  EXPECT_NEAR(out[2].y, 10, 1e-12);
  ASSERT_TRUE(OffsetPolyVertices(ell, false, -1, out));
  EXPECT_NEAR(out[1].x, 9, 1e-12);
  EXPECT_NEAR(out[1].y, 1, 1e-12);
  // closed squares go inward for a positive distance, whatever their direction
  for (bool ccw : {true, false}) {
    std::vector<PolyVertex> sq{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    if (!ccw) std::swap(sq[1], sq[3]);
    ASSERT_TRUE(OffsetPolyVertices(sq, true, 1, out));
    EXPECT_NEAR(ShoelaceArea(out), 64, 1e-9);
    ASSERT_TRUE(OffsetPolyVertices(sq, true, -1, out));
    EXPECT_NEAR(ShoelaceArea(out), 144, 1e-9);
    EXPECT_FALSE(OffsetPolyVertices(sq, true, 6, out));  // the sides turn round: no curve
  }
  // collinear sides continue each other
  ASSERT_TRUE(OffsetPolyVertices({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, false, 2, out));
  EXPECT_NEAR(out[1].y, -2, 1e-12);
  EXPECT_FALSE(OffsetPolyVertices({{0, 0, 0}}, false, 1, out));
}

TEST(CadsimOffset, ArcsKeepTheirCentreAndChangeTheirRadius) {
  std::vector<PolyVertex> out;
  // a half circle of radius 5 round (5, 0), counter-clockwise below the chord
  const std::vector<PolyVertex> half{{0, 0, 1}, {10, 0, 0}};
  ASSERT_TRUE(OffsetPolyVertices(half, false, 1, out));  // right of the direction: outward
  EXPECT_NEAR(out[0].x, -1, 1e-12);
  EXPECT_NEAR(out[1].x, 11, 1e-12);
  EXPECT_NEAR(out[0].bulge, 1, 1e-12);
  ASSERT_TRUE(OffsetPolyVertices(half, false, -2, out));
  EXPECT_NEAR(out[0].x, 2, 1e-12);
  EXPECT_FALSE(OffsetPolyVertices(half, false, -5, out));  // shrunk to nothing
  // a line then an arc tangent to it
  const std::vector<PolyVertex> road{{-10, 5, 0}, {0, 5, -1}, {0, -5, 0}};
  ASSERT_TRUE(OffsetPolyVertices(road, false, 1, out));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_NEAR(out[1].x, 0, 1e-9);
  EXPECT_NEAR(out[1].y, 4, 1e-9);
  EXPECT_NEAR(out[1].bulge, -1, 1e-9);
  EXPECT_NEAR(out[2].y, -4, 1e-9);
}

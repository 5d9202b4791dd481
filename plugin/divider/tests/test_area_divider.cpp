// The area divider's searches on a rectangle, a trapezoid and an outline
// with an arc: each part has the requested area, part and remainder cover
// what was left, and the picks and the path are taken as each kind says.
#include "AreaDivider.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plovit::plugin;

namespace {

const double kPi = std::acos(-1.0);

struct NoDrawing : VertexListHost {
  bool MakeLwPolyline(const PolylineProps&, const std::vector<ListVertex>&, const EntityLinks*) override {
    return true;
  }
  void DrawVector(const Point2&, const Point2&, int, int) override {}
  bool OffsetPolyline(const std::vector<ListVertex>&, bool, double, std::vector<ListVertex>&, bool&) override {
    return false;
  }
};

struct Shape {
  const char* name;
  std::vector<std::array<double, 3>> vertices;
};

const Shape kRectangle{"rectangle", {{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {0, 10, 0}}};
const Shape kTrapezoid{"trapezoid", {{0, 0, 0}, {30, 0, 0}, {24, 12, 0}, {4, 12, 0}}};
// a rectangle whose top side bulges out as a half circle
const Shape kArched{"arched", {{0, 0, 0}, {20, 0, 0}, {20, 10, 1}, {0, 10, 0}}};

class DividerTest : public ::testing::Test {
 protected:
  NoDrawing host;
  AreaDivider div;
  void Load(const Shape& s, int kind) {
    div.Reset();
    div.host = &host;
    div.kind = static_cast<int16_t>(kind);
    div.areaTol = 0.001;
    div.wholeTol = 0.05;
    div.outline.closed = 1;
    for (const auto& v : s.vertices) div.AppendOutlineVertex(v[0], v[1], v[2]);
  }
  int Pick(int mode, Point2 p, Point2 q = {}) {
    div.SetRayLength();
    Point2 out[4];
    if (mode == 1 || mode == 4) {
      div.a = p;
      div.b = q;
      return div.PreviewVectors(0.01, out);
    }
    if (mode == 2) {
      div.c = p;
      div.d = q;
      return div.PreviewSecondSide(0.01, out);
    }
    div.e = p;
    return 1;
  }
  // Divides by the areas; checks each part and that nothing is lost.
  void DivideAndCheck(const std::vector<double>& areas, const char* what) {
    VertexList whole = div.outline;
    const double total = whole.ComputeArea();
    div.Prepare();
    double taken = 0;
    for (size_t i = 0; i < areas.size(); ++i) {
      bool w1 = false, w2 = false;
      ASSERT_TRUE(div.ComputePart(areas[i], 0, &w1, &w2)) << what << " part " << i;
      VertexList part = div.part;
      EXPECT_NEAR(part.ComputeArea(), areas[i], 0.001) << what << " part " << i;
      taken += part.ComputeArea();
      VertexList rest = div.remainder;
      EXPECT_NEAR(taken + (rest.Count() > 1 ? rest.ComputeArea() : 0), total, 1e-6) << what << " part " << i;
      if (i + 1 < areas.size()) { ASSERT_EQ(div.NextRemainder(), 1) << what; }
    }
  }
};

TEST_F(DividerTest, KindOneStripsAlongAPickedSide) {
  Load(kRectangle, 1);
  ASSERT_EQ(Pick(1, {7, 0}), 1);
  div.Prepare();
  bool w1, w2;
  ASSERT_TRUE(div.ComputePart(50, 0, &w1, &w2));
  div.part.ComputeExtents();
  EXPECT_NEAR(div.part.maxY, 2.5, 1e-3);
  EXPECT_NEAR(div.part.minY, 0, 1e-12);
  ASSERT_EQ(div.NextRemainder(), 1);
  ASSERT_TRUE(div.ComputePart(50, 0, &w1, &w2));
  div.part.ComputeExtents();
  EXPECT_NEAR(div.part.minY, 2.5, 1e-3);
  EXPECT_NEAR(div.part.maxY, 5, 1e-3);
  for (const Shape* s : {&kTrapezoid, &kArched}) {
    Load(*s, 1);
    ASSERT_EQ(Pick(1, {10, 0}), 1) << s->name;
    DivideAndCheck({40, 55.5, 30}, s->name);
  }
  Load(kArched, 1);  // a pick on the arc: parallel to its tangent there
  ASSERT_EQ(Pick(1, {10, 20}), 1);
  EXPECT_NEAR(std::fabs(std::sin(AngleOf(div.a, div.b))), 0, 1e-9);
  DivideAndCheck({30, 40}, "arched from its arc");
}

TEST_F(DividerTest, KindsTwoAndThreeStartOnTheSidePoint) {
  for (const Shape* s : {&kRectangle, &kTrapezoid, &kArched}) {
    Load(*s, 2);
    ASSERT_EQ(Pick(1, {0, 0}, {10, 10}), 2);
    Pick(3, {20, 0});
    DivideAndCheck({30, 45}, s->name);
    Load(*s, 3);
    ASSERT_EQ(Pick(1, {10, 0}), 2);
    Pick(3, {25, 5});
    DivideAndCheck({35, 25}, s->name);
  }
}

TEST_F(DividerTest, KindFourJoinsTwoSidesAtEqualFractions) {
  Load(kRectangle, 4);
  ASSERT_EQ(Pick(1, {10, 0}), 1);
  EXPECT_EQ(Pick(2, {10, 0}), 2);  // the same side again
  ASSERT_EQ(Pick(2, {10, 10}), 0);
  Pick(3, {-5, 5});
  div.Prepare();
  bool w1, w2;
  ASSERT_TRUE(div.ComputePart(60, 0, &w1, &w2));
  EXPECT_NEAR(div.part.ComputeArea(), 60, 1e-3);
  EXPECT_NEAR(div.p1.x, 6, 1e-3);  // measured from the ends on E's side
  EXPECT_NEAR(div.p2.x, 6, 1e-3);
  for (const Shape* s : {&kTrapezoid, &kArched}) {
    Load(*s, 4);
    ASSERT_EQ(Pick(1, {10, 0}), 1) << s->name;
    ASSERT_EQ(Pick(2, {s == &kArched ? 0.0 : 2.0, 6}), 0) << s->name;  // the left side
    Pick(3, {15, -3});
    DivideAndCheck({50, 40}, s->name);
  }
}

TEST_F(DividerTest, KindFiveTurnsAboutThePivot) {
  for (const Shape* s : {&kRectangle, &kTrapezoid, &kArched}) {
    Load(*s, 5);
    // every line through a rectangle's centre halves it: the pivot lies off it
    const bool arched = s == &kArched;
    ASSERT_EQ(Pick(1, {12, 0.001}, {10, arched ? 2.0 : 9.0}), 3) << s->name;
    EXPECT_NEAR(div.a.y, 0, 1e-12);
    DivideAndCheck({arched ? 60.0 : 120.0}, s->name);
  }
  Load(kRectangle, 5);  // the pivot outside: a ray, never behind the pivot
  ASSERT_EQ(Pick(1, {20, 3}, {30, 5}), 3);
  DivideAndCheck({25, 50}, "outside pivot");
}

TEST_F(DividerTest, KindSixAdvancesAlongTheFrontage) {
  Load(kRectangle, 6);
  ASSERT_EQ(Pick(4, {10, 0}), 1);
  ASSERT_EQ(Pick(4, {20, 5}), 1);
  EXPECT_EQ(Pick(4, {20, 5}), 0);  // the same side twice
  EXPECT_EQ(div.AddPathSide({50, 50}, {60, 60}), 0);  // not adjacent to an end
  div.e = {20, 10};
  double len = 0;
  ASSERT_EQ(div.PathLength(&len), 1);  // E at the far end: the path is reversed
  EXPECT_NEAR(len, 30, 1e-12);
  EXPECT_NEAR(div.path.V(0).y, 10, 1e-12);
  div.Prepare();
  bool w1, w2;
  ASSERT_TRUE(div.ComputePart(40, 6, &w1, &w2));
  EXPECT_NEAR(div.part.ComputeArea(), 40, 1e-3);
  EXPECT_GE(div.part.FindVertex({20, 4}), 0);  // the cut starts 6 along the frontage
}

TEST_F(DividerTest, KindSevenShiftsTheFrontage) {
  for (const Shape* s : {&kRectangle, &kTrapezoid}) {
    Load(*s, 7);
    ASSERT_EQ(Pick(4, {10, 0}), 1);
    ASSERT_EQ(Pick(4, {s == &kRectangle ? 20.0 : 27.0, s == &kRectangle ? 5.0 : 6.0}), 1);
    div.c = {10, 0};
    div.d = {8, 3};
    DivideAndCheck({30, 40}, s->name);
  }
}

TEST_F(DividerTest, WholeOutlineTooLargeAndFailures) {
  Load(kRectangle, 1);
  Pick(1, {7, 0});
  div.Prepare();
  bool w1, w2;
  EXPECT_FALSE(div.ComputePart(250, 0, &w1, &w2));
  EXPECT_EQ(div.outline.Count(), 4);
  ASSERT_TRUE(div.ComputePart(199.99, 0, &w1, &w2));
  EXPECT_EQ(div.part.Count(), 4);
  EXPECT_EQ(div.remainder.Count(), 0);
  EXPECT_EQ(div.outline.Count(), 0);
  EXPECT_EQ(div.NextRemainder(), 0);
  div.kind = 9;
  EXPECT_FALSE(div.KindValid());
}

}  // namespace

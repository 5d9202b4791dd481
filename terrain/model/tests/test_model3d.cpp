// The terrain model record: the area filter of AddTri, the nearest and
// touched triangles, the colour decisions and the array lengths.
#include <gtest/gtest.h>

#include "Model3D.h"

namespace plovit::terrain {
namespace {

// Two triangles sharing the side (1,0)-(0,1) of the unit square.
TModel3D Square(int cul1 = 1, int cul2 = 1) {
  TModel3D m;
  m.AddPts(0, 0, 10);
  m.AddPts(1, 0, 11);
  m.AddPts(0, 1, 12);
  m.AddPts(1, 1, 13);
  m.AddTri(0, 1, 2, cul1);
  m.AddTri(1, 3, 2, cul2);
  m.FixLength();
  return m;
}

TEST(Model3D, AddTriKeepsOnlyTrianglesAboveTheAreaLimit) {
  struct Case {
    double x3, y3;  // third corner; the others are (0,0) and (1,0)
    bool kept;
  } cases[] = {
      {0.5, 0, false},     // collinear
      {0.5, 2e-11, false}, // area 1e-11
      {0.5, 4e-10, true},  // area 2e-10
      {0.5, -1, true},     // orientation does not matter
  };
  for (const Case& c : cases) {
    TModel3D m;
    m.AddPts(0, 0, 0);
    m.AddPts(1, 0, 0);
    m.AddPts(c.x3, c.y3, 0);
    m.AddTri(0, 1, 2, 5);
    EXPECT_EQ(m.IndexTri(), c.kept ? 1 : 0) << c.y3;
    // The array grew for the triangle before the test, kept or not.
    EXPECT_EQ(m.CountTri(), 1);
    m.FixLength();
    EXPECT_EQ(m.CountTri(), c.kept ? 1 : 0);
    if (c.kept) {
      EXPECT_TRUE(m.TriUtl(0));
      EXPECT_EQ(m.TriCul(0), 5);
      EXPECT_EQ(m.TriIdx(0, 2), 2);
    }
  }
}

TEST(Model3D, LengthsAndGrowth) {
  TModel3D m;
  Point3Drec lo{1, 1, 1}, hi{1, 1, 1};
  m.GetMinMax(lo, hi);
  EXPECT_EQ(lo.X, 0);
  EXPECT_EQ(hi.Z, 0);
  m.SetGrowList(0);
  EXPECT_EQ(m.GrowList(), 1);
  m.SetGrowList(10);
  m.AddPts(5, -2, 3);
  EXPECT_EQ(m.CountPts(), 10);
  EXPECT_EQ(m.IndexPts(), 1);
  m.AddPts(-1, 4, 0);
  m.FixLength();
  EXPECT_EQ(m.CountPts(), 2);
  m.GetMinMax(lo, hi);
  EXPECT_EQ(lo.X, -1);
  EXPECT_EQ(lo.Y, -2);
  EXPECT_EQ(hi.X, 5);
  EXPECT_EQ(hi.Z, 3);
  TModel3D s = Square();
  s.SetCountTri(-1);
  EXPECT_EQ(s.CountTri(), 0);
  EXPECT_EQ(s.IndexTri(), 0);
  EXPECT_EQ(s.CountPts(), 4);
}

TEST(Model3D, NearAndTouchedTriangles) {
  TModel3D s = Square();
  EXPECT_EQ(s.FindNearTri(2, 2), 1);      // corner (1,1) only in the second
  EXPECT_EQ(s.FindNearTri(-1, -1), 0);
  EXPECT_EQ(s.FindNearTri(1.2, -0.1), 0); // (1,0) in both: the first wins
  EXPECT_EQ(s.GetTouchTri(0.2, 0.2), 0);
  EXPECT_EQ(s.GetTouchTri(0.9, 0.9), 1);
  EXPECT_EQ(s.GetTouchTri(0.5, 0.5), 0);  // on the shared side: the lower number
  EXPECT_EQ(s.GetTouchTri(1, 0), 0);      // a corner passes
  EXPECT_EQ(s.GetTouchTri(1.5, 0.5), -1);
  TModel3D one;
  one.AddPts(0, 0, 0);
  one.AddPts(1, 0, 0);
  one.AddPts(0, 1, 0);
  one.AddTri(0, 1, 2, 3);
  one.FixLength();
  EXPECT_EQ(one.FindNearTri(100, 100), 0);
  EXPECT_EQ(TModel3D().GetTouchTri(0, 0), -1);
  EXPECT_EQ(s.FindPoint(1 + 5e-9, 1), 3);
  EXPECT_EQ(s.FindPoint(1 + 5e-8, 1), -1);
}

TEST(Model3D, GeneralColourAndColourAtAPoint) {
  TModel3D same = Square(4, 4);
  same.FindMultiColor();
  EXPECT_TRUE(same.UseGenCol());
  EXPECT_EQ(same.CulGen(), 4);
  EXPECT_EQ(same.GetCulTri(0.9, 0.9), 4);

  TModel3D mixed = Square(4, 9);
  mixed.FindMultiColor();
  EXPECT_FALSE(mixed.UseGenCol());
  EXPECT_EQ(mixed.CulGen(), 256);
  EXPECT_EQ(mixed.GetCulTri(0.1, 0.1), 4);
  EXPECT_EQ(mixed.GetCulTri(0.9, 0.9), 9);
  EXPECT_EQ(mixed.GetCulTri(5, 5), 256);

  // One triangle: the general colour stays as it was and serves the model.
  TModel3D one;
  one.SetCulGen(77);
  one.AddPts(0, 0, 0);
  one.AddPts(1, 0, 0);
  one.AddPts(0, 1, 0);
  one.AddTri(0, 1, 2, 3);
  one.FixLength();
  one.FindMultiColor();
  EXPECT_TRUE(one.UseGenCol());
  EXPECT_EQ(one.CulGen(), 77);
}

}  // namespace
}  // namespace plovit::terrain

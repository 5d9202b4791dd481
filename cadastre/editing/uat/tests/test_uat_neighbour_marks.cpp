// The marks of a UAT limit's described sides: the tick from the side's first
// vertex away from the outline, the name outside the side moved out of the
// outline's way, and the sides that get a tick only or nothing.
#include <cmath>
#include <gtest/gtest.h>

#include "Parcela.h"
#include "UATNeighbourMarks.h"
#include "VecLimUAT.h"

namespace plovit::cadastre::editing {
namespace {

std::unique_ptr<TParcela> Outline(std::initializer_list<std::pair<double, double>> pts) {
  auto p = std::make_unique<TParcela>();
  for (auto [x, y] : pts) p->AddPoint(x, y);
  p->SetMinMaxForAllPoints();
  return p;
}

TVecLimUAT OneSide(TVecLatUAT side) {
  TVecLimUAT vec;
  vec.SetCountVecNumeUAT(1);
  vec.SetVecNumeUAT(0, QStringLiteral("Dejul Mare"));
  vec.SetCountVecLatUAT(1);
  vec.SetVecLatUAT(0, side);
  return vec;
}

// A name's length: 100 drawing units a character.
double Length(const QString& name) { return 100.0 * name.size(); }

TEST(UATNeighbourMarks, TickAndNameOfEachDescribedSide) {
  // A square with a tooth hanging below its south side between x 4800 and
  // 5400, down to y -3000.
  const auto tooth = Outline({{0, 0}, {4800, 0}, {5300, -3000}, {5400, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});
  struct Case {
    const char* what;
    TVecLatUAT side;
    size_t marks;
    bool name;
  } cases[] = {
      {"a side whose to point is out of range: its tick, no name", {0, 99, 0}, 1, false},
      {"a neighbour not listed: its tick, no name", {0, 4, 5}, 1, false},
      {"a from point out of range: nothing", {99, 4, 0}, 0, false},
      {"a whole side", {0, 4, 0}, 1, true},
  };
  for (const Case& c : cases) {
    const auto marks = NeighbourMarksUAT(*tooth, OneSide(c.side), Length);
    ASSERT_EQ(marks.size(), c.marks) << c.what;
    if (!c.marks) continue;
    const TNeighbourMarkUAT& m = marks[0];
    // From the corner (0, 0), 800 long, away from the outline (its bisector points inside).
    EXPECT_NEAR(m.TickX0, 0, 1e-9) << c.what;
    EXPECT_NEAR(m.TickX1, -800 / std::sqrt(2.0), 1e-6) << c.what;
    EXPECT_NEAR(m.TickY1, -800 / std::sqrt(2.0), 1e-6) << c.what;
    ASSERT_EQ(m.HasName, c.name) << c.what;
    if (!c.name) {
      EXPECT_TRUE(m.Name.isEmpty()) << c.what;
      continue;
    }
    // The side's middle (5000, 0) lies in the tooth: the boundary is met at
    // (5000, -1200), the name starts 800 further out and moves down by 200
    // while its box (1000 long) crosses the tooth: clear of it at -3200.
    EXPECT_EQ(m.Name, QStringLiteral("Dejul Mare"));
    EXPECT_NEAR(m.X, 5000, 1e-6);
    EXPECT_NEAR(m.Y, -3200, 1e-6);
    EXPECT_DOUBLE_EQ(m.Length, 1000);
    EXPECT_NEAR(m.Angle, 0, 1e-9) << "upright along the side";
  }
}

TEST(UATNeighbourMarks, ANameWhosePlaceIsNotFoundIsLeftOut) {
  // The side from (1000, 1000) back to (0, 0): its chord runs through the
  // outline close by the centroid, and the short search from its middle
  // meets no boundary, so only its tick is drawn; the other sides get names.
  const auto o = Outline({{0, 0}, {1000, 0}, {1200, 600}, {1000, 1000}, {0, 1000}});
  TVecLimUAT vec;
  vec.SetCountVecNumeUAT(3);
  for (int i = 0; i < 3; ++i) vec.SetVecNumeUAT(i, QStringList{"Alfa", "Beta", "Gama"}[i]);
  vec.SetCountVecLatUAT(3);
  vec.SetVecLatUAT(0, {0, 1, 0});
  vec.SetVecLatUAT(1, {1, 3, 1});
  vec.SetVecLatUAT(2, {3, 0, 2});
  const auto marks = NeighbourMarksUAT(*o, vec, Length);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_TRUE(marks[0].HasName);
  EXPECT_EQ(marks[0].Name, "Alfa");
  EXPECT_LT(marks[0].Y, 0) << "below the south side";
  EXPECT_TRUE(marks[1].HasName);
  EXPECT_GT(marks[1].X, 1000) << "east of the east sides";
  EXPECT_FALSE(marks[2].HasName);
  // Too few points: nothing at all.
  EXPECT_TRUE(NeighbourMarksUAT(*Outline({{0, 0}, {1, 1}}), vec, Length).empty());
}

}  // namespace
}  // namespace plovit::cadastre::editing

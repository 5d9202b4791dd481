// The outlines two neighbouring terrain models are joined by: the crossing
// points both polygons get, the outer ring of one polygon's sides, and the
// outer outline of two polygons together, read back by GEOS (shapely).
#include "Geometry.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <random>

#include "PlovitTest.h"
#include "TestDataDir.h"

using namespace plovit;

namespace {

TPoly2D Ring(std::initializer_list<std::pair<double, double>> pts, double dx = 0, double dy = 0) {
  TPoly2D p;
  for (const auto& [x, y] : pts) p.AddPoint(x + dx, y + dy);
  p.SetClosed(true);
  return p;
}

TPoly2D Rect(double x0, double y0, double x1, double y1, double dx = 0, double dy = 0) {
  return Ring({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, dx, dy);
}

QByteArray Block(char tag, const TPoly2D& p) {
  QByteArray s = QByteArray(1, tag) + ' ' + QByteArray::number(p.Count()) + '\n';
  for (int i = 0; i < p.Count(); ++i)
    s += QByteArray::number(p.GetPoint(i).X, 'g', 17) + ' ' + QByteArray::number(p.GetPoint(i).Y, 'g', 17) + '\n';
  return s;
}

// Runs the GEOS reader over the blocks; one verdict per case name.
std::map<std::string, std::string> Oracle(const QByteArray& input) {
  const QString py = QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
  const test::ProcResult r = test::Run(py, {test::TestDataDir() + "/outline_oracle.py"}, input, 120000);
  EXPECT_TRUE(r.finished && r.exitCode == 0) << r.err.constData();
  std::map<std::string, std::string> v;
  for (const QByteArray& l : r.out.trimmed().split('\n')) {
    const int sp = l.indexOf(' ');
    if (sp > 0) v[l.left(sp).toStdString()] = l.mid(sp + 1).toStdString();
  }
  return v;
}

// A convex polygon at national coordinates cut by a chord into two parts
// that share the chord (one of them with an extra vertex on it).
std::pair<TPoly2D, TPoly2D> SplitPolygon(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> ang(0, 2 * M_PI), rad(40, 60);
  std::vector<double> t;
  for (int i = 0; i < 9; ++i) t.push_back(ang(rng));
  std::sort(t.begin(), t.end());
  std::vector<TPt2DRec> v;
  const double r = rad(rng);
  // On a grid of 1/1024 m, so that the extra vertex lies exactly on the chord.
  for (double a : t) v.push_back({std::round((412345.0 + r * std::cos(a)) * 1024) / 1024,
                                  std::round((587654.0 + r * std::sin(a)) * 1024) / 1024, 0});
  TPoly2D a, b;
  a.SetClosed(true);
  b.SetClosed(true);
  for (int i = 0; i <= 4; ++i) a.AddPoint(v[i]);
  const TPt2DRec mid{(v[4].X + v[0].X) / 2, (v[4].Y + v[0].Y) / 2, 0};
  for (int i = 4; i < 9; ++i) b.AddPoint(v[i]);
  b.AddPoint(v[0]);
  b.AddPoint(mid);
  return {a, b};
}

}  // namespace

TEST(OuterOutline, TheUnionsExteriorForTouchingNestedAndCrossingPairs) {
  PLOVIT_REQUIRE_PY_MODULE("shapely");
  struct Case {
    std::string name;
    TPoly2D a, b;
  };
  std::vector<Case> cases = {
      {"crossing_squares", Rect(0, 0, 2, 2), Rect(1, 1, 3, 3)},
      {"common_side", Rect(0, 0, 2, 2), Rect(2, 0, 4, 2)},
      {"part_of_a_side", Rect(0, 0, 2, 2), Rect(2, 1, 4, 3)},
      {"nested", Rect(0, 0, 10, 10), Rect(2, 2, 5, 5)},
      {"nested_touching_a_side", Rect(0, 0, 10, 10), Ring({{0, 3}, {4, 5}, {2, 8}})},
      {"apart", Rect(0, 0, 2, 2), Rect(5, 5, 7, 7)},
      {"one_common_corner", Rect(0, 0, 2, 2), Rect(2, 2, 4, 4)},
      {"square_in_a_notch",
       Ring({{0, 0}, {9, 0}, {9, 9}, {6, 9}, {6, 3}, {3, 3}, {3, 9}, {0, 9}}), Rect(3, 3, 6, 6)},
      {"square_closing_a_notch",
       Ring({{0, 0}, {9, 0}, {9, 9}, {6, 9}, {6, 3}, {3, 3}, {3, 9}, {0, 9}}), Rect(3, 4, 6, 9)},
      {"clockwise_and_counter", Rect(0, 0, 2, 2), Ring({{2, 2}, {4, 2}, {4, 0}, {2, 0}})},
  };
  std::mt19937_64 rng(143);
  for (int k = 0; k < 30; ++k) {
    auto [a, b] = SplitPolygon(rng);
    cases.push_back({"split_" + std::to_string(k), a, b});
  }
  QByteArray input;
  std::map<std::string, TPoly2D> results;
  for (const Case& c : cases) {
    TPoly2D out;
    c.a.GetOuterOutlineWith(c.b, out);
    EXPECT_TRUE(out.Closed()) << c.name;
    input += QByteArray("C ") + c.name.c_str() + " outer\n" + Block('A', c.a) + Block('B', c.b) + Block('R', out);
    results[c.name] = out;
  }
  const auto verdict = Oracle(input);
  for (const Case& c : cases) EXPECT_EQ(verdict.at(c.name), "ok") << c.name;
  EXPECT_EQ(results["common_side"].Count(), 4);
  EXPECT_EQ(results["part_of_a_side"].Count(), 8);
  EXPECT_NEAR(results["square_closing_a_notch"].Area(), 81, 1e-9);
}

TEST(OuterOutline, EmptyForAnOpenOrTooSmallPolygon) {
  TPoly2D open = Rect(0, 0, 2, 2);
  open.SetClosed(false);
  const TPoly2D two = Ring({{0, 0}, {1, 1}});
  for (const auto& [p, q] : {std::pair{open, Rect(1, 1, 3, 3)}, {Rect(1, 1, 3, 3), open}, {two, Rect(0, 0, 2, 2)}}) {
    TPoly2D out = Rect(7, 7, 8, 8);
    p.GetOuterOutlineWith(q, out);
    EXPECT_EQ(out.Count(), 0);
  }
}

TEST(OuterOutline, MutualCrossPointsAreVerticesOfBoth) {
  PLOVIT_REQUIRE_PY_MODULE("shapely");
  struct Case {
    std::string name;
    TPoly2D a, b;
    int addedA, addedB;
  };
  std::vector<Case> cases = {
      {"two_crossings", Rect(0, 0, 2, 2), Rect(1, 1, 3, 3), 2, 2},
      {"through_a_vertex", Rect(0, 0, 2, 2), Ring({{1, 3}, {3, 1}, {3, 3}}), 0, 1},
      {"sharing_a_vertex", Rect(0, 0, 2, 2), Ring({{2, 2}, {3, 0}, {4, 4}, {1, 3}}), 0, 0},
      {"four_crossings", Rect(0, 1, 10, 3), Rect(4, 0, 6, 4), 4, 4},
      {"national", Rect(587000.125, 412000.5, 587100.375, 412080.25),
       Ring({{587050.001, 411990.002}, {587130.3, 412040.7}, {587060.9, 412100.1}}), 6, 6},
      {"apart", Rect(0, 0, 1, 1), Rect(3, 3, 4, 4), 0, 0},
  };
  QByteArray input;
  for (Case& c : cases) {
    TPoly2D a = c.a, b = c.b;
    AddMutualCrossPoints(a, b);
    EXPECT_EQ(a.Count() - c.a.Count(), c.addedA) << c.name;
    EXPECT_EQ(b.Count() - c.b.Count(), c.addedB) << c.name;
    input += QByteArray("C ") + c.name.c_str() + " cross\n" + Block('A', c.a) + Block('B', c.b) + Block('R', a) +
             Block('S', b);
  }
  const auto verdict = Oracle(input);
  for (const Case& c : cases) EXPECT_EQ(verdict.at(c.name), "ok") << c.name;
}

TEST(OuterOutline, OutlinePolyDropsTheWayRoundAHole) {
  // The outline of a model with a hole, grown from its triangles, walks in
  // along a slit, round the hole and back: the outer polygon is the square.
  const TPoly2D slit = Ring({{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 7}, {3, 7}, {3, 3}, {7, 3}, {7, 7}, {5, 7}, {5, 10}, {0, 10}});
  TPoly2D out;
  GetOutlinePoly(slit, out);
  EXPECT_EQ(out.Count(), 4);
  EXPECT_NEAR(out.Area(), 100, 1e-9);
  // Collinear vertices go; a plain ring keeps its shape.
  const TPoly2D l = Ring({{0, 0}, {2, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}, {0, 2}});
  GetOutlinePoly(l, out);
  EXPECT_EQ(out.Count(), 6);
  EXPECT_NEAR(out.Area(), 12, 1e-9);
}

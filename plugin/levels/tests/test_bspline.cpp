// The smoothing curve and its matrix: knots, points, knot insertion and
// refinement, splitting, extraction and derivatives against scipy
// (bspline_oracle.py), and the cases scipy has no word on: the short lines,
// the arc samples, the ends of the range and the nearest-parameter search.
#include "Bspline.h"

#include "PlovitTest.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <random>
#include <sstream>
#include "TestDataDir.h"

using namespace plovit::plugin;

namespace {

bool BsplineOracleReady() {
  const auto r = plovit::test::Run(QStringLiteral("/usr/bin/python3"),
                                   {QStringLiteral("-c"), QStringLiteral("import numpy, scipy.interpolate")});
  return r.finished && r.exitCode == 0;
}

std::string Num(double x) {
  std::ostringstream o;
  o.precision(17);
  o << x;
  return o.str();
}

std::string Pts(const std::vector<Point2>& p) {
  std::string s = "[";
  for (size_t i = 0; i < p.size(); ++i) s += (i ? ",[" : "[") + Num(p[i].x) + "," + Num(p[i].y) + "]";
  return s + "]";
}

std::string Vals(const std::vector<double>& v) {
  std::string s = "[";
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + Num(v[i]);
  return s + "]";
}

std::string Spline(const BsplineCurve& c) {
  return "\"t\":" + Vals(c.knots) + ",\"c\":" + Pts(c.controlPoints) + ",\"k\":" + std::to_string(c.degree);
}

std::vector<Point2> RandomPoints(std::mt19937& rng, int n) {
  std::uniform_real_distribution<double> d(-50, 50);
  std::vector<Point2> p;
  for (int i = 0; i < n; ++i) p.push_back({d(rng), d(rng)});
  return p;
}

BsplineCurve Built(const std::vector<Point2>& pts, int degree, int param, bool closed, int samples = 8) {
  BsplineCurve c;
  c.SetUp(degree, samples, closed ? 1 : 0, param);
  for (const Point2& p : pts) c.AddFitPoint(p);
  c.Build(0);
  return c;
}

}  // namespace

TEST(Bspline, AgreesWithScipy) {
  PLOVIT_REQUIRE_TOOL("python3");
  if (!BsplineOracleReady()) {
    if (plovit::test::UnderCi()) FAIL() << "python3 scipy missing under CI";
    GTEST_SKIP() << "python3 scipy not installed";
  }
  std::mt19937 rng(2024);
  std::vector<std::string> cases;
  for (int degree : {2, 3, 4})
    for (int param : {0, 1, 2}) {
      const std::string what = "\"what\":\"degree " + std::to_string(degree) + " param " + std::to_string(param) + "\"";
      const std::vector<Point2> pts = RandomPoints(rng, 9);
      // open: clamped knots over the points, and the curve through them
      BsplineCurve c = Built(pts, degree, param, false);
      cases.push_back("{\"kind\":\"knots\"," + what + ",\"mode\":\"clamped\",\"param\":" + std::to_string(param) +
                      ",\"k\":" + std::to_string(degree) + ",\"points\":" + Pts(pts) + ",\"knots\":" + Vals(c.knots) + "}");
      std::vector<double> us;
      std::vector<Point2> at;
      for (int i = 0; i <= 40; ++i) {
        us.push_back(i / 40.0);
        at.push_back(c.PointAt(i / 40.0));
      }
      cases.push_back("{\"kind\":\"eval\"," + what + "," + Spline(c) + ",\"u\":" + Vals(us) + ",\"pts\":" + Pts(at) + "}");
      // periodic knots over the wrapped points, evaluated inside their range
      BsplineCurve per;
      per.SetUp(degree, 8, 1, param);
      per.controlPoints = pts;
      per.PeriodicKnots(static_cast<int>(pts.size()));
      cases.push_back("{\"kind\":\"knots\"," + what + ",\"mode\":\"periodic\",\"param\":" + std::to_string(param) +
                      ",\"k\":" + std::to_string(degree) + ",\"points\":" + Pts(pts) + ",\"knots\":" + Vals(per.knots) + "}");
      us.clear();
      at.clear();
      for (int i = 0; i <= 20; ++i) {
        const double u = per.StartParam() + (per.EndParam() - per.StartParam()) * i / 20.0;
        us.push_back(u);
        at.push_back(per.PointAt(u));
      }
      cases.push_back("{\"kind\":\"eval\"," + what + ",\"periodic\":1," + Spline(per) + ",\"u\":" + Vals(us) +
                      ",\"pts\":" + Pts(at) + "}");
      // a new knot 1, 2 and degree + 1 times, and an existing one once
      for (int times : {1, 2, degree + 1}) {
        BsplineCurve d(c);
        const double x = 0.37;
        ASSERT_GE(d.InsertKnot(x, times), 0);
        cases.push_back("{\"kind\":\"insert\"," + what + "," + Spline(c) + ",\"x\":" + Num(x) + ",\"m\":" +
                        std::to_string(times) + ",\"t2\":" + Vals(d.knots) + ",\"c2\":" + Pts(d.controlPoints) + "}");
      }
      {
        BsplineCurve d(c);
        const double x = c.knots[static_cast<size_t>(degree + 2)];
        ASSERT_GE(d.InsertKnot(x, 1), 0);
        cases.push_back("{\"kind\":\"insert\"," + what + "," + Spline(c) + ",\"x\":" + Num(x) + ",\"m\":1,\"t2\":" +
                        Vals(d.knots) + ",\"c2\":" + Pts(d.controlPoints) + "}");
        BsplineCurve q(per);
        const double y = per.knots[static_cast<size_t>(degree + 1)];
        ASSERT_GE(q.InsertKnot(y, 1), 0);
        cases.push_back("{\"kind\":\"insert\"," + what + ",\"periodic\":1," + Spline(per) + ",\"x\":" + Num(y) +
                        ",\"m\":1,\"t2\":" + Vals(q.knots) + ",\"c2\":" + Pts(q.controlPoints) + "}");
      }
      // refinement by three values at once, one of them twice
      {
        BsplineCurve d(c);
        double xs[] = {0.1, 0.55, 0.55, 0.83};
        d.RefineKnots(Matrice(xs, 4, 1));
        cases.push_back("{\"kind\":\"refine\"," + what + "," + Spline(c) + ",\"xs\":[0.1,0.55,0.55,0.83],\"t2\":" +
                        Vals(d.knots) + ",\"c2\":" + Pts(d.controlPoints) + "}");
      }
      // splits at a new value and at an existing knot
      for (double u : {0.4321, c.knots[static_cast<size_t>(degree + 3)]}) {
        BsplineCurve a, b;
        ASSERT_EQ(c.SplitAt(u, a, b), 1);
        cases.push_back("{\"kind\":\"split\"," + what + "," + Spline(c) + ",\"u\":" + Num(u) + ",\"first\":{\"t\":" +
                        Vals(a.knots) + ",\"c\":" + Pts(a.controlPoints) + "},\"second\":{\"t\":" + Vals(b.knots) +
                        ",\"c\":" + Pts(b.controlPoints) + "}}");
      }
      // extraction between two values: the original's points on the piece
      {
        BsplineCurve piece;
        ASSERT_EQ(c.ExtractBetween(0.71, 0.22, piece), 1);
        EXPECT_DOUBLE_EQ(piece.StartParam(), 0.22);
        EXPECT_DOUBLE_EQ(piece.EndParam(), 0.71);
        us.clear();
        at.clear();
        for (int i = 0; i <= 10; ++i) {
          const double u = 0.22 + 0.49 * i / 10;
          us.push_back(u);
          at.push_back(piece.PointAt(u));
        }
        cases.push_back("{\"kind\":\"eval\"," + what + ",\"extract\":1," + Spline(c) + ",\"u\":" + Vals(us) +
                        ",\"pts\":" + Pts(at) + "}");
        BsplineCurve head, tail;
        ASSERT_EQ(c.ExtractBetween(0.0, 0.3, head), 1);
        ASSERT_EQ(c.ExtractBetween(0.6, 1.0, tail), 1);
        EXPECT_EQ(head.EndParam(), 0.3);
        EXPECT_EQ(tail.StartParam(), 0.6);
        cases.push_back("{\"kind\":\"eval\"," + what + ",\"extract\":2," + Spline(c) + ",\"u\":[0.0,0.15,0.3,0.6,0.8,1.0],\"pts\":" +
                        Pts({head.PointAt(0), head.PointAt(0.15), head.PointAt(0.3), tail.PointAt(0.6), tail.PointAt(0.8),
                             tail.PointAt(1.0)}) + "}");
      }
      // derivatives up to one above the degree
      for (double u : {0.0, 0.3, 0.77, 1.0}) {
        const std::vector<Point2> d = c.Derivatives(u, degree + 1);
        cases.push_back("{\"kind\":\"deriv\"," + what + "," + Spline(c) + ",\"u\":" + Num(u) + ",\"ders\":" + Pts(d) + "}");
        const std::vector<Point2> r = c.RationalDerivatives(u, degree);
        for (int k = 0; k <= degree; ++k) {
          EXPECT_NEAR(r[static_cast<size_t>(k)].x, d[static_cast<size_t>(k)].x, 1e-9 * (1 + std::fabs(d[static_cast<size_t>(k)].x)));
          EXPECT_NEAR(r[static_cast<size_t>(k)].y, d[static_cast<size_t>(k)].y, 1e-9 * (1 + std::fabs(d[static_cast<size_t>(k)].y)));
        }
      }
    }
  std::string json = "[";
  for (size_t i = 0; i < cases.size(); ++i) json += (i ? ",\n" : "") + cases[i];
  json += "]";
  QTemporaryDir dir;
  const QString path = dir.path() + "/cases.json";
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(json.c_str());
  f.close();
  const auto r = plovit::test::Run(QStringLiteral("/usr/bin/python3"),
                                   {plovit::test::TestDataDir() + "/bspline_oracle.py", path});
  EXPECT_EQ(r.exitCode, 0) << QString::fromUtf8(r.out + r.err).toStdString();
}

TEST(Bspline, ShortLinesClosedLinesAndSamples) {
  // two points, degree 3: four equal steps on the segment, a straight curve
  BsplineCurve two = Built({{0, 0}, {9, 3}}, 3, 0, false);
  ASSERT_EQ(two.ControlPointCount(), 4);
  EXPECT_NEAR(two.controlPoints[1].x, 3, 1e-12);
  EXPECT_NEAR(two.controlPoints[2].y, 2, 1e-12);
  EXPECT_EQ(two.controlPoints[3].x, 9);
  const Point2 mid = two.PointAt(0.5);
  EXPECT_NEAR(mid.y, mid.x / 3, 1e-12);
  // three points, degree 3: P0 P1 P1 P2
  BsplineCurve three = Built({{0, 0}, {5, 5}, {10, 0}}, 3, 0, false);
  ASSERT_EQ(three.ControlPointCount(), 4);
  EXPECT_EQ(three.controlPoints[1].x, three.controlPoints[2].x);
  // three points, degree 4: the degree the points can carry
  BsplineCurve lowered = Built({{0, 0}, {5, 5}, {10, 0}}, 4, 0, false);
  EXPECT_EQ(lowered.degree, 2);
  EXPECT_EQ(lowered.KnotCount(), 6);
  // -4 samples per span on a three-span cubic: 2 x 13 - 1, arcs through the curve's midpoints
  BsplineCurve arcs = Built({{0, 0}, {10, 8}, {20, -4}, {30, 6}, {40, 0}, {50, 5}}, 3, 0, false, -4);
  arcs.SampleForDrawing();
  ASSERT_EQ(arcs.SampleCount(), 25);
  const double e = 1.0 / 24;
  for (int i = 0; i + 1 < 25; ++i) {
    const CurveSample& s = arcs.samples[static_cast<size_t>(i)];
    const Point2 a{s.x, s.y}, b = arcs.PointAt((i + 1) * e), m = arcs.PointAt((i + 0.5) * e);
    ArcDef arc;
    if (StraightBulge(s.bulge)) continue;
    ASSERT_TRUE(ArcFromBulge(a, b, s.bulge, &arc));
    EXPECT_NEAR(Dist2D(arc.centre, m), arc.radius, 1e-7) << i;
  }
  EXPECT_EQ(arcs.samples.back().bulge, 0);
  EXPECT_EQ(arcs.samples.back().x, 50);
  // a closed line: a clamped curve that starts and ends at one point
  for (int param : {0, 1, 2}) {
    BsplineCurve ring = Built({{0, 0}, {10, 0}, {12, 9}, {3, 11}, {-2, 5}, {0, 0}}, 3, param, true);
    const Point2 a = ring.PointAt(ring.StartParam()), b = ring.PointAt(ring.EndParam());
    EXPECT_NEAR(Dist2D(a, b), 0, 1e-12) << param;
    EXPECT_EQ(ring.KnotMultiplicity(0, 0), 4) << param;
    EXPECT_EQ(ring.KnotMultiplicity(1, 0), 4) << param;
    ring.SampleToVertexList();
    EXPECT_EQ(ring.sampled.Count(), (ring.ControlPointCount() - 3) * 16 + 1);
    EXPECT_EQ(ring.sampled.closed, 0) << "the samples count as open";
    EXPECT_GT(ring.length, 20);
  }
}

TEST(Bspline, RangeEndsAndSearches) {
  BsplineCurve c = Built({{0, 0}, {10, 8}, {20, -4}, {30, 6}, {40, 0}}, 3, 1, false);
  BsplineCurve a, b;
  const std::vector<Point2> before = c.controlPoints;
  EXPECT_EQ(c.SplitAt(c.StartParam(), a, b), 0);
  EXPECT_EQ(c.SplitAt(c.EndParam(), a, b), 0);
  EXPECT_EQ(c.ExtractBetween(0.4, 0.4, a), 0);
  EXPECT_EQ(c.InsertKnot(c.EndParam(), 1), -1) << "the end of the range";
  EXPECT_EQ(c.InsertKnot(1.5, 1), -1);
  EXPECT_EQ(c.ControlPointCount(), static_cast<int>(before.size()));
  // inserting more copies than the degree allows stops at degree + 1
  BsplineCurve d(c);
  EXPECT_GE(d.InsertKnot(0.5, 9), 0);
  EXPECT_EQ(d.KnotMultiplicity(0.5, 0), 4);
  // the nearest parameter of a point at the far end of the window is found
  // (the search keeps the half whose end lies nearer the point)
  for (double u : {0.3, 0.3 + 0.05, 0.3 + 0.025, 0.3 + 0.0001}) {
    const Point2 p = c.PointAt(u);
    double found = -1;
    Point2 at;
    c.NearestParam(p, 0.3, 0.05, 1e-8, 50, found, at);
    EXPECT_NEAR(found, u, 1e-6) << u;
    EXPECT_LT(Dist2D(at, p), 1e-6) << u;
  }
  // the closest point and the point inversion of a point off the curve
  const Point2 on = c.PointAt(0.62);
  const std::vector<Point2> d1 = c.Derivatives(0.62, 1);
  const double len = std::hypot(d1[1].x, d1[1].y);
  const Point2 off{on.x - d1[1].y / len * 0.5, on.y + d1[1].x / len * 0.5};
  double u = 0;
  Point2 at;
  c.ClosestPoint(off, u, at);
  EXPECT_NEAR(u, 0.62, 1e-6);
  double v = 0.55;
  EXPECT_TRUE(c.InvertPoint(off, v, 1e-10, 1e-12, 50));
  EXPECT_NEAR(v, 0.62, 1e-9);
  double w = 0.6;
  EXPECT_TRUE(c.InvertPoint(on, w, 1e-10, 1e-12, 50));
  EXPECT_NEAR(w, 0.62, 1e-9);
}

TEST(Matrice, Operations) {
  Matrice def;
  EXPECT_EQ(def.Rows(), 1);
  EXPECT_EQ(def[0][0], 0);
  double raw[] = {4, 7, 2, 6, 1, 3, 5, 9, 8};
  Matrice a(raw, 3, 3);
  EXPECT_FALSE(a.OwnsStorage());
  const Matrice inv = Matrice::Inverse(a);
  EXPECT_FALSE(Matrice::ErrorFlag());
  const Matrice one = Matrice::Product(a, inv);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(one[i][j], i == j ? 1 : 0, 1e-12);
  // a zero pivot: the flag and a zero matrix, not a half-inverted one
  double singular[] = {0, 1, 1, 0};
  const Matrice z = Matrice::Inverse(Matrice(singular, 2, 2));
  EXPECT_TRUE(Matrice::ErrorFlag());
  EXPECT_EQ(z[0][1], 0);
  EXPECT_EQ(z[1][0], 0);
  Matrice rect(2, 3);
  const Matrice zi = Matrice::Inverse(rect);
  EXPECT_TRUE(Matrice::ErrorFlag());
  EXPECT_EQ(zi.Rows(), 2);
  EXPECT_EQ(zi.Cols(), 2);
  // shapes that do not fit: the flag, the matrix unchanged
  Matrice b(3, 3);
  b.Fill(2);
  b.AddMatrix(rect);
  EXPECT_TRUE(Matrice::ErrorFlag());
  EXPECT_EQ(b[1][1], 2);
  const Matrice s = Matrice::Sum(b, rect);
  EXPECT_TRUE(Matrice::ErrorFlag());
  EXPECT_EQ(s[2][2], 2);
  const Matrice p = Matrice::Product(rect, rect);
  EXPECT_TRUE(Matrice::ErrorFlag());
  EXPECT_EQ(p.Rows(), 2);
  const Matrice sub = Matrice::SubMatrix(a, 1, 1, 2, 2);
  EXPECT_FALSE(Matrice::ErrorFlag());
  EXPECT_EQ(sub[1][1], 8);
  Matrice::SubMatrix(a, 2, 2, 2, 2);
  EXPECT_TRUE(Matrice::ErrorFlag());
  const Matrice t = Matrice::Transpose(rect);
  EXPECT_EQ(t.Rows(), 3);
  b.ScaleBy(3);
  b.SubtractScalar(1);
  b.DivideBy(5);
  EXPECT_EQ(b[0][2], 1);
  // assigning into wrapped storage of the same shape writes it
  Matrice w(raw, 3, 3);
  w.Assign(b);
  EXPECT_EQ(raw[4], 1);
  const Matrice bin = BsplineCurve::BinomialTable(5);
  EXPECT_EQ(bin[5][2], 10);
  EXPECT_EQ(bin[4][4], 1);
}

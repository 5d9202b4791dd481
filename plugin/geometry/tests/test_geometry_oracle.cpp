// The plane geometry against an independent reader: the formulas replayed
// in python3 on the same libm, and shapely for intersections, on-segment
// tests, areas, inside tests and cuts of seeded random outlines.
#include "PlaneGeometry.h"
#include "VertexList.h"

#include "PlovitTest.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include "TestDataDir.h"

using namespace plovit::plugin;
namespace test = plovit::test;

namespace {

const double kPi = std::acos(-1.0);

QString Python() { return QFile::exists("/usr/bin/python3") ? QString("/usr/bin/python3") : QString("python3"); }

std::string Num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

std::string Arr(const std::vector<double>& v) {
  std::string s = "[";
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + Num(v[i]);
  return s + "]";
}

std::string Verts(const VertexList& l) {
  std::string s = "[";
  for (int i = 0; i < l.Count(); ++i)
    s += (i ? "," : "") + Arr({l.V(i).x, l.V(i).y, l.V(i).bulge});
  return s + "]";
}

struct Cases {
  std::vector<std::string> prim, segments, onSegment, outlines, inside, cuts;
  void Prim(const char* fn, const std::vector<double>& args, const std::vector<double>& res) {
    prim.push_back(std::string("{\"fn\":\"") + fn + "\",\"args\":" + Arr(args) + ",\"res\":" + Arr(res) + "}");
  }
  std::string Json() const {
    auto list = [](const std::vector<std::string>& v) {
      std::string s = "[";
      for (size_t i = 0; i < v.size(); ++i) s += (i ? ",\n" : "") + v[i];
      return s + "]";
    };
    return "{\"prim\":" + list(prim) + ",\"segments\":" + list(segments) + ",\"on_segment\":" + list(onSegment) +
           ",\"outlines\":" + list(outlines) + ",\"inside\":" + list(inside) + ",\"cuts\":" + list(cuts) + "}";
  }
};

// Runs the checker on the cases; its output lists the disagreements.
void RunOracle(const Cases& cases) {
  QTemporaryDir dir;
  const QString path = dir.filePath("cases.json");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray::fromStdString(cases.Json()));
  f.close();
  const QString script = test::TestDataDir() + "/geometry_oracle.py";
  const test::ProcResult r = test::Run(Python(), {script, path}, {}, 240000);
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
}

#define GEOMETRY_REQUIRE_SHAPELY() PLOVIT_REQUIRE_PY_MODULE("shapely")

double Uni(std::mt19937& g, double a, double b) { return std::uniform_real_distribution<double>(a, b)(g); }

// A star-shaped outline round (cx, cy): vertices at sorted random angles.
VertexList RandomOutline(std::mt19937& g, int n, bool arcs, bool convex) {
  std::vector<double> angles;
  for (int i = 0; i < n; ++i) angles.push_back(Uni(g, 0, 2 * kPi));
  std::sort(angles.begin(), angles.end());
  const double cx = Uni(g, -500, 500), cy = Uni(g, -500, 500);
  VertexList l;
  l.Reset();
  l.closed = 1;
  for (double a : angles) {
    const double r = convex ? 40 : Uni(g, 20, 50);
    const double b = arcs && Uni(g, 0, 1) < 0.5 ? Uni(g, -0.25, 0.25) : 0;
    l.AppendVertex(cx + r * std::cos(a), cy + r * std::sin(a), b);
  }
  return l;
}

}  // namespace

TEST(GeometryOracle, PrimitivesAgreeWithTheReplicaAndShapely) {
  GEOMETRY_REQUIRE_SHAPELY();
  Cases c;
  std::mt19937 g(20261218);
  // edge cases of the angle rules, then seeded random ones
  const std::vector<std::array<double, 2>> dirs = {{0, 0}, {-1, 0}, {0, -1}, {1, -1}, {1, 1}, {-1, 1},
                                                   {-1, -1}, {3, -0.0}, {1e-300, 1}, {-2, 1e-17}};
  for (const auto& d : dirs) c.Prim("AngleOf", {0, 0, d[0], d[1]}, {AngleOf(0, 0, d[0], d[1])});
  // the edge cases of the primitives and the intersections, each a row
  c.Prim("SweepBetween", {1, 1, -1}, {SweepBetween(1, 1, -1)});
  c.Prim("SweepBetween", {1, 1, 1}, {SweepBetween(1, 1, 1)});
  for (const auto& r : std::vector<std::array<double, 3>>{{0.1, 6.0, 0.5}, {3, 6.0, 0.5}, {6.0, 6.0, 0.5}, {0.5, 6.0, 0.5}})
    c.Prim("AngleInRange", {r[0], r[1], r[2]}, {AngleInRange(r[0], r[1], r[2]) ? 1.0 : 0.0});
  c.Prim("MidAngle", {0.1, 6.2}, {MidAngle(0.1, 6.2)});
  for (const auto& r : std::vector<std::array<double, 2>>{{2.346, 2}, {-2.346, 2}, {1.25, 1}, {0.5, 0}, {0.51, 0}, {-0.51, 0}, {2.5, 0}, {-2.5, 0}, {-2.7, 0}})
    c.Prim("RoundDecimals", {r[0], r[1]}, {RoundDecimals(r[0], static_cast<int>(r[1]))});
  for (const auto& r : std::vector<std::array<double, 5>>{{0, 0, 2, 0, 1}, {0, 0, 2, 0, -1}, {0, 0, 2, 0, 1e-11}, {0, 0, 0.00008, 0, 1}, {0, 0, 2, 0, 2}, {0, 0, 2, 0, -2}}) {
    ArcDef arc;
    const int ok = ArcFromBulge({r[0], r[1]}, {r[2], r[3]}, r[4], &arc);
    c.Prim("ArcFromBulge", {r[0], r[1], r[2], r[3], r[4]}, ok ? std::vector<double>{1, arc.centre.x, arc.centre.y, arc.start, arc.sweep, arc.radius} : std::vector<double>{0});
  }
  c.Prim("ArcStepAngle", {10, 0.001, kPi / 12}, {ArcStepAngle(10, 0.001, kPi / 12)});
  {
    Point2 out;
    struct Seg {
      double v[8];
    } segs[] = {{{0, 0, 1, 0, 0, 1, 1, 1 + 1e-12}}, {{0, 0, 1, 0, 1 + 0.5e-8, -1, 1 + 0.5e-8, 1}}, {{0, 0, 1, 0, 1 + 2e-8, -1, 1 + 2e-8, 1}}};
    for (const Seg& sg : segs) {
      const int hit = LineLineIntersect({sg.v[0], sg.v[1]}, {sg.v[2], sg.v[3]}, {sg.v[4], sg.v[5]}, {sg.v[6], sg.v[7]}, 1e-8, 1, &out);
      c.Prim("LineLineIntersect", {sg.v[0], sg.v[1], sg.v[2], sg.v[3], sg.v[4], sg.v[5], sg.v[6], sg.v[7], 1e-8, 1}, {double(hit), out.x, out.y});
    }
    for (const auto& p : std::vector<std::array<double, 7>>{{0.5, 1e-7, 0, 0, 1, 0, 1e-8}, {1 + 0.5e-8, 0, 0, 0, 1, 0, 1e-8}, {1 + 2e-8, 0, 0, 0, 1, 0, 1e-8}, {500, 2e-9, 0, 0, 1000, 0, 1e-8}})
      c.Prim("PointOnSegment", {p[0], p[1], p[2], p[3], p[4], p[5], p[6]}, {PointOnSegment({p[0], p[1]}, {p[2], p[3]}, {p[4], p[5]}, p[6]) ? 1.0 : 0.0});
    Point2 o1, o2;
    for (const auto& l : std::vector<std::array<double, 8>>{{-0.5, 0, 0.5, 0, 0, 0, 1, 1}, {0, 0, 2, 0, 0, 0, 1, 1}, {-2, 1, 2, 1, 0, 0, 1, 1}}) {
      const int k = LineCircleIntersect({l[0], l[1]}, {l[2], l[3]}, {l[4], l[5]}, l[6], static_cast<int>(l[7]), &o1, &o2);
      std::vector<double> res{double(k)};
      if (k >= 1) res.insert(res.end(), {o1.x, o1.y});
      if (k == 2) res.insert(res.end(), {o2.x, o2.y});
      c.Prim("LineCircleIntersect", {l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7]}, res);
    }
  }
  for (int i = 0; i < 300; ++i) {
    const double x1 = Uni(g, -100, 100), y1 = Uni(g, -100, 100), x2 = Uni(g, -100, 100), y2 = Uni(g, -100, 100);
    c.Prim("AngleOf", {x1, y1, x2, y2}, {AngleOf(x1, y1, x2, y2)});
    const double a = Uni(g, -20, 20), b = Uni(g, -20, 20), t = Uni(g, -20, 20);
    c.Prim("NormalizeAngle", {a}, {NormalizeAngle(a)});
    c.Prim("MidAngle", {a, b}, {MidAngle(a, b)});
    c.Prim("SweepBetween", {a, b, t}, {SweepBetween(a, b, t)});
    c.Prim("AngleInRange", {a, b, t}, {AngleInRange(a, b, t) ? 1.0 : 0.0});
    const double x = Uni(g, -1000, 1000);
    const int n = static_cast<int>(Uni(g, 0, 5));
    c.Prim("RoundDecimals", {x, double(n)}, {RoundDecimals(x, n)});
    const double bulge = Uni(g, -3, 3);
    ArcDef arc;
    const int ok = ArcFromBulge({x1, y1}, {x2, y2}, bulge, &arc);
    c.Prim("ArcFromBulge", {x1, y1, x2, y2, bulge}, ok ? std::vector<double>{1, arc.centre.x, arc.centre.y, arc.start, arc.sweep, arc.radius} : std::vector<double>{0});
    if (ok) c.Prim("BulgeFromCenter", {x1, y1, x2, y2, arc.centre.x, arc.centre.y, arc.sweep}, {BulgeFromCenter({x1, y1}, {x2, y2}, arc.centre, arc.sweep)});
    const double r = Uni(g, 0.01, 1000);
    c.Prim("ArcStepAngle", {r, 0.001, kPi / 12}, {ArcStepAngle(r, 0.001, kPi / 12)});
    const Point2 a1{x1, y1}, a2{x2, y2}, b1{Uni(g, -100, 100), Uni(g, -100, 100)}, b2{Uni(g, -100, 100), Uni(g, -100, 100)};
    Point2 out;
    const int hit = LineLineIntersect(a1, a2, b1, b2, 1e-8, 1, &out);
    c.Prim("LineLineIntersect", {x1, y1, x2, y2, b1.x, b1.y, b2.x, b2.y, 1e-8, 1}, {double(hit), out.x, out.y});
    c.segments.push_back("{\"args\":" + Arr({x1, y1, x2, y2, b1.x, b1.y, b2.x, b2.y}) + ",\"res\":" + Arr({double(hit), out.x, out.y}) + "}");
    Point2 o1, o2;
    const int flag = i % 2;
    const int k = LineCircleIntersect(a1, a2, b1, r / 5, flag, &o1, &o2);
    std::vector<double> res{double(k)};
    if (k >= 1) res.insert(res.end(), {o1.x, o1.y});
    if (k == 2) res.insert(res.end(), {o2.x, o2.y});
    c.Prim("LineCircleIntersect", {x1, y1, x2, y2, b1.x, b1.y, r / 5, double(flag)}, res);
    // a point near the segment, off the tolerance band of 1e-3
    const double len = Dist2D(a1, a2);
    if (len < 150) {
      const double along = Uni(g, -0.1, 1.1), off = (i % 3 == 0 ? 0.4e-3 : 2.5e-3) * (i % 2 ? 1 : -1);
      const double ang = AngleOf(a1, a2);
      const Point2 p = Polar(Polar(a1, ang, along * len), ang + kPi / 2, off);
      const double tol = 1e-3;
      const bool on = PointOnSegment(p, a1, a2, tol);
      c.Prim("PointOnSegment", {p.x, p.y, x1, y1, x2, y2, tol}, {on ? 1.0 : 0.0});
      if (std::fabs(along * len) > 2e-3 && std::fabs((1 - along) * len) > 2e-3)
        c.onSegment.push_back("{\"args\":" + Arr({p.x, p.y, x1, y1, x2, y2, tol}) + ",\"res\":" + Arr({on ? 1.0 : 0.0}) + "}");
    }
  }
  RunOracle(c);
}

TEST(GeometryOracle, OutlinesMeasureAndKeepTheirShape) {
  GEOMETRY_REQUIRE_SHAPELY();
  Cases c;
  for (int seed = 1; seed <= 80; ++seed) {
    std::mt19937 g(static_cast<unsigned>(seed));
    VertexList l = RandomOutline(g, 4 + seed % 6, true, false);
    VertexList m = l;
    const double area = m.ComputeArea();
    const double length = m.ComputeLength();
    m.ComputeExtents();
    std::ostringstream row;
    row << "{\"seed\":" << seed << ",\"vertices\":" << Verts(l) << ",\"area\":" << Num(area)
        << ",\"length\":" << Num(length) << ",\"extents\":" << Arr({m.minX, m.minY, m.maxX, m.maxY})
        << ",\"same_shape\":{";
    VertexList rev = l;
    rev.Reverse();
    // points inserted on every segment (arcs split at their middle), then simplified away again
    VertexList ins = l;
    for (int i = l.Count() - 1; i >= 0; --i) {
      ArcDef arc;
      const Point2 s = l.Pt(i), e = l.Pt((i + 1) % l.Count());
      ins.InsertPointOnBoundary(l.SegmentArc(i, &arc) ? ArcPointAt(arc, arc.start + arc.sweep / 2)
                                                      : Point2{(s.x + e.x) / 2, (s.y + e.y) / 2});
    }
    VertexList simp = ins;
    simp.Simplify(1e-8);
    VertexList rep = l;
    rep.vertices.insert(rep.vertices.begin() + 1, ListVertex{l.V(0).x, l.V(0).y, 0, 0, 0});
    rep.vertices.insert(rep.vertices.begin(), ListVertex{l.V(0).x, l.V(0).y, 0, 0, 0});
    rep.vertices[1].bulge = l.V(0).bulge;
    rep.vertices[0].bulge = 0;
    rep.vertices.erase(rep.vertices.begin() + 2);
    rep.vertices.insert(rep.vertices.begin() + 2, ListVertex{l.V(1).x, l.V(1).y, 0, 0, 0});
    rep.vertices[2].bulge = l.V(1).bulge;
    rep.vertices[1].bulge = l.V(0).bulge;
    rep.vertices.push_back(ListVertex{l.V(0).x, l.V(0).y, 0, 0, 0});
    rep.RemoveRepeated(1e-8);
    row << "\"Reverse\":" << Verts(rev) << ",\"InsertPointOnBoundary\":" << Verts(ins)
        << ",\"Simplify\":" << Verts(simp) << ",\"RemoveRepeated\":" << Verts(rep) << "}}";
    EXPECT_EQ(simp.Count(), l.Count()) << seed;
    c.outlines.push_back(row.str());
  }
  RunOracle(c);
}

TEST(GeometryOracle, InsideTestsAndCutsAgreeWithShapely) {
  GEOMETRY_REQUIRE_SHAPELY();
  Cases c;
  for (int seed = 1; seed <= 80; ++seed) {
    std::mt19937 g(static_cast<unsigned>(1000 + seed));
    VertexList l = RandomOutline(g, 4 + seed % 7, false, false);
    l.ComputeExtents();
    std::ostringstream pts, on;
    for (int k = 0; k < 60; ++k) {
      const Point2 p{Uni(g, l.minX - 5, l.maxX + 5), Uni(g, l.minY - 5, l.maxY + 5)};
      pts << (k ? "," : "") << Arr({p.x, p.y, double(l.PointInPolygon(p, 1e-8))});
    }
    for (int i = 0; i < l.Count(); ++i) {
      const Point2 s = l.Pt(i), e = l.Pt((i + 1) % l.Count());
      const Point2 mid{(s.x + e.x) / 2, (s.y + e.y) / 2};
      on << (i ? "," : "") << Arr({s.x, s.y, double(l.PointInPolygon(s, 1e-8))}) << ","
         << Arr({mid.x, mid.y, double(l.PointInPolygon(mid, 1e-8))});
    }
    c.inside.push_back("{\"seed\":" + std::to_string(seed) + ",\"vertices\":" + Verts(l) + ",\"points\":[" +
                       pts.str() + "],\"on\":[" + on.str() + "]}");

    // convex outlines cut by a line and by a bent polyline through an inside point
    VertexList cv = RandomOutline(g, 4 + seed % 6, false, true);
    cv.ComputeExtents();
    const Point2 inside{cv.centre.x + Uni(g, -10, 10), cv.centre.y + Uni(g, -10, 10)};
    const double dir = Uni(g, 0, 2 * kPi);
    const Point2 a = Polar(inside, dir + kPi, 200), b = Polar(inside, dir, 200);
    VertexList kept, other;
    kept.Reset();
    other.Reset();
    int n1 = 0, n2 = 0;
    const int r1 = cv.CutByLine(a, b, 1, &n1, kept), r2 = cv.CutByLine(a, b, 0, &n2, other);
    c.cuts.push_back("{\"kind\":\"line\",\"seed\":" + std::to_string(seed) + ",\"vertices\":" + Verts(cv) +
                     ",\"cutter\":[" + Arr({a.x, a.y}) + "," + Arr({b.x, b.y}) + "],\"res\":" +
                     Arr({double(r1), double(r2)}) + ",\"kept\":" + Verts(kept) + ",\"other\":" + Verts(other) + "}");
    VertexList path;
    path.Reset();
    const Point2 far2 = Polar(inside, dir + Uni(g, 0.6, 2.5), 200);
    path.AppendVertex(a, 0);
    path.AppendVertex(inside, 0);
    path.AppendVertex(far2, 0);
    const int r3 = cv.CutByList(path, 1, &n1, kept), r4 = cv.CutByList(path, 0, &n2, other);
    c.cuts.push_back("{\"kind\":\"list\",\"seed\":" + std::to_string(seed) + ",\"vertices\":" + Verts(cv) +
                     ",\"cutter\":[" + Arr({a.x, a.y}) + "," + Arr({inside.x, inside.y}) + "," +
                     Arr({far2.x, far2.y}) + "],\"res\":" + Arr({double(r3), double(r4)}) + ",\"kept\":" +
                     Verts(kept) + ",\"other\":" + Verts(other) + "}");
  }
  RunOracle(c);
}

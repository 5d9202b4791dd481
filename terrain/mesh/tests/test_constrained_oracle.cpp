// Constrained segments: random breaklines crossing each other, collinear
// runs through vertices and segments ending on vertices, checked with exact
// rationals (every unconstrained edge locally Delaunay, every segment a
// union of constrained edges); the heights of crossing vertices by rule.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "Mesh.h"
#include "Predicates.h"
#include "PlovitTest.h"
#include "TestDataDir.h"

namespace plovit::terrain {

// Reaches the mesh's private face routines.
struct TMeshInternals {
  // Removes every unconstrained edge whose middle lies strictly inside the
  // polygon: with a constrained ring and no vertex inside, the polygon is
  // then one face.
  static int EmptyPolygon(TMesh& m, const std::vector<TPoint2D>& ring) {
    std::vector<TEdge*> inside;
    for (TListItem* pos = m.FQuadEdgeList.First(); !m.FQuadEdgeList.IsEnd(pos); pos = m.FQuadEdgeList.Next(pos)) {
      TEdge* e = static_cast<TQuadEdge*>(m.FQuadEdgeList.Retrive(pos))->GetEdge(0);
      if (e->IsConstrained()) continue;
      const double x = (e->Org()->X() + e->Dest()->X()) / 2, y = (e->Org()->Y() + e->Dest()->Y()) / 2;
      bool in = false;
      for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        if ((ring[i].Y() > y) != (ring[j].Y() > y) &&
            x < (ring[j].X() - ring[i].X()) * (y - ring[i].Y()) / (ring[j].Y() - ring[i].Y()) + ring[i].X())
          in = !in;
      if (in) inside.push_back(e);
    }
    for (TEdge* e : inside) m.DeleteEdge(e);
    return int(inside.size());
  }
  // The side from a to b, directed so.
  static TEdge* Side(TMesh& m, const TPoint2D& a, const TPoint2D& b) {
    TEdge* e = m.FindEdge(a.X(), a.Y(), b.X(), b.Y());
    if (e && !a.Coincide(*e->Org(), 1e-8)) e = e->Sym();
    return e;
  }
  // The face left of the side from a to b triangulated again and made
  // Delaunay; the number of vertices of that face, or -1 when it failed.
  static int Refill(TMesh& m, const TPoint2D& a, const TPoint2D& b) {
    TEdge* e = Side(m, a, b);
    if (!e) return -1;
    int n = 0;
    for (TEdge* x = e; n == 0 || x != e; x = x->LNext()) ++n;
    std::vector<TEdge*> made;
    if (!m.RetriangulateFace(e, made)) return -1;
    std::vector<TEdge*> check;
    for (TEdge* x : made)
      for (TEdge* y : {x, x->LNext(), x->LPrev(), x->Sym()->LNext(), x->Sym()->LPrev()}) check.push_back(y);
    m.RestoreDelaunay(check);
    return n;
  }
  static void Snap(TPoint2D& p, TEdge* e) { TMesh::SnapToEdgeSide(p, e); }
};

namespace {

QString Hex(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", v);
  return QString::fromLatin1(buf);
}

// The exact checker over the whole mesh (ghosts included): the triangles
// tile the rectangle, the unconstrained edges are locally Delaunay and
// every segment is a union of constrained edges.
test::ProcResult CheckConstrained(TMesh& mesh, const std::vector<std::array<double, 4>>& segs) {
  QTemporaryDir dir;
  QFile pf(dir.filePath("p")), tf(dir.filePath("t")), cf(dir.filePath("c")), sf(dir.filePath("s"));
  if (!pf.open(QIODevice::WriteOnly) || !tf.open(QIODevice::WriteOnly) || !cf.open(QIODevice::WriteOnly) ||
      !sf.open(QIODevice::WriteOnly))
    return {};
  QTextStream ps(&pf), ts(&tf), cs(&cf), ss(&sf);
  for (int i = 0; i < mesh.GetPTSize(); ++i) ps << Hex(mesh.GetPT(i).X) << ' ' << Hex(mesh.GetPT(i).Y) << '\n';
  for (const auto& t : mesh.TriangleIds(true)) ts << t[0] << ' ' << t[1] << ' ' << t[2] << '\n';
  for (const auto& c : mesh.ConstrainedEdgeIds()) cs << c[0] << ' ' << c[1] << '\n';
  for (const auto& s : segs) ss << Hex(s[0]) << ' ' << Hex(s[1]) << ' ' << Hex(s[2]) << ' ' << Hex(s[3]) << '\n';
  ps.flush(), ts.flush(), cs.flush(), ss.flush();
  pf.close(), tf.close(), cf.close(), sf.close();
  const QString py = QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
  return test::Run(py, {test::TestDataDir() + "/check_mesh.py", "constrained", pf.fileName(), tf.fileName(),
                        cf.fileName(), sf.fileName()}, {}, 280000);
}

TEST(ConstrainedOracle, RandomBreaklinesAreEdgesAndTheRestIsDelaunay) {
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> u(0, 200);
  TMesh mesh;
  const double x0 = 500000, y0 = 300000;
  mesh.Initialize(x0 - 1000, y0 - 1000, x0 + 1200, y0 + 1200);
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 1500; ++i) {
    const double x = std::round((x0 + u(rng)) * 1000) / 1000, y = std::round((y0 + u(rng)) * 1000) / 1000;
    ASSERT_NE(mesh.InsertSite(x, y, 100 + (x - x0) / 100), nullptr);
    pts.push_back({x, y});
  }
  // A row of a grid: a collinear run through vertices.
  for (int i = 0; i <= 20; ++i) ASSERT_NE(mesh.InsertSite(x0 + 10 + i * 5, y0 + 100, 50), nullptr);
  std::vector<std::array<double, 4>> segs;
  segs.push_back({x0 + 10, y0 + 100, x0 + 110, y0 + 100});
  for (int k = 0; k < 40; ++k) segs.push_back({x0 + u(rng), y0 + u(rng), x0 + u(rng), y0 + u(rng)});
  // Ending on existing vertices.
  for (int k = 0; k < 10; ++k) {
    const auto& p = pts[size_t(k) * 7], & q = pts[size_t(k) * 11 + 3];
    segs.push_back({p.first, p.second, q.first, q.second});
  }
  for (const auto& s : segs) {
    mesh.InsertEdge(s[0], s[1], 0, s[2], s[3], 0, itLeftRightAB);
    ASSERT_EQ(mesh.MsgErr, 0) << mesh.GetTextMsgErr().toStdString();
  }
  EXPECT_TRUE(mesh.codPctNoiDinIntersectii);
  // Inserting a segment again marks the same edges and makes nothing new.
  const int32_t before = mesh.GetPTSize();
  const auto constrainedBefore = mesh.ConstrainedEdgeIds().size();
  mesh.InsertEdge(segs[0][0], segs[0][1], 0, segs[0][2], segs[0][3], 0, itLeftRightAB);
  EXPECT_EQ(mesh.GetPTSize(), before);
  EXPECT_EQ(mesh.ConstrainedEdgeIds().size(), constrainedBefore);

  const auto r = CheckConstrained(mesh, segs);
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
}

TEST(Constrained, CrossingVertexHeightsAndFailures) {
  struct Case {
    TInterpType type;
    double z;
  } cases[] = {{itLeftRightAB, 5}, {itForcedAlongAB, 30}, {itClosestTwoSides, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    TMesh mesh;
    mesh.Initialize(-100, -100, 100, 100);
    mesh.InsertEdge(0, 0, 0, 10, 10, 10, c.type);
    EXPECT_FALSE(mesh.codPctNoiDinIntersectii);
    mesh.InsertEdge(0, 10, 20, 10, 0, 40, c.type);
    EXPECT_EQ(mesh.MsgErr, 0);
    EXPECT_TRUE(mesh.codPctNoiDinIntersectii);
    EXPECT_NEAR(mesh.Pt1Err.X, 5, 1e-9);
    EXPECT_NEAR(mesh.Pt1Err.Y, 5, 1e-9);
    ASSERT_EQ(mesh.GetPTSize(), 9);
    EXPECT_NEAR(mesh.GetPT(8).Z, c.z, 1e-9);
    // Four constrained halves meet at the crossing.
    EXPECT_EQ(mesh.ConstrainedEdgeIds().size(), 4u);
  }
  TMesh mesh;
  mesh.Initialize(0, 0, 10, 10);
  mesh.InsertEdge(1, 1, 0, 1 + 5e-9, 1, 0, itLeftRightAB);  // one vertex: only the point
  EXPECT_EQ(mesh.MsgErr, 0);
  EXPECT_EQ(mesh.GetPTSize(), 5);
  mesh.InsertEdge(1, 1, 0, 20, 1, 0, itLeftRightAB);  // B outside: 1001, B first
  EXPECT_EQ(mesh.MsgErr, kMeshErrEdge);
  EXPECT_EQ(mesh.GetTextMsgErr(), "(20.00000 , 1.00000) - (1.00000 , 1.00000)");
}

// A polygon whose ring is constrained, emptied and filled again by ears.
void AddFace(TMesh& mesh, const std::vector<TPoint2D>& ring, std::vector<std::array<double, 4>>& segs) {
  for (const TPoint2D& p : ring) ASSERT_NE(mesh.InsertSite(p.X(), p.Y(), 0), nullptr);
  for (size_t i = 0; i < ring.size(); ++i) {
    const TPoint2D &a = ring[i], &b = ring[(i + 1) % ring.size()];
    mesh.InsertEdge(a.X(), a.Y(), 0, b.X(), b.Y(), 0, itLeftRightAB);
    ASSERT_EQ(mesh.MsgErr, 0);
    segs.push_back({a.X(), a.Y(), b.X(), b.Y()});
  }
  TMeshInternals::EmptyPolygon(mesh, ring);
  EXPECT_EQ(TMeshInternals::Refill(mesh, ring[0], ring[1]), int(ring.size()));
}

TEST(ConstrainedOracle, FacesRefilledByEarsNeverOverlap) {
  // An M: the first vertex that turns left (at (10, 0)) holds (5, 1) in its
  // ear, so an ear chosen by the turn alone overlaps the rest.
  {
    TMesh mesh;
    mesh.Initialize(-10, -10, 20, 20);
    std::vector<std::array<double, 4>> segs;
    const std::vector<TPoint2D> m{{0, 0}, {10, 0}, {9, 5}, {5, 1}, {1, 4}};
    AddFace(mesh, m, segs);
    EXPECT_TRUE(mesh.VerificaLaturi());
    const auto r = CheckConstrained(mesh, segs);
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  }
  // Many random star-shaped faces with spikes (reflex vertices, collinear
  // runs from the millimetre rounding) at national coordinates, each in a
  // cell of its own.
  TMesh mesh;
  const double x0 = 500000, y0 = 300000, cell = 40;
  const int side = 12;
  mesh.Initialize(x0 - 10, y0 - 10, x0 + side * cell + 10, y0 + side * cell + 10);
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<std::array<double, 4>> segs;
  for (int cy = 0; cy < side; ++cy)
    for (int cx = 0; cx < side; ++cx) {
      const int n = 4 + int(u(rng) * 30);
      const double mx = x0 + (cx + 0.5) * cell, my = y0 + (cy + 0.5) * cell;
      // Angles about the middle with every gap below a half turn, so the
      // ring is simple.
      std::vector<double> ang;
      for (int k = 0; k < n; ++k) ang.push_back((k + 0.8 * u(rng)) / n * 2 * M_PI);
      std::vector<TPoint2D> ring;
      for (double a : ang) {
        const double r = cell * (0.08 + 0.4 * u(rng) * u(rng));
        ring.emplace_back(std::round((mx + r * std::cos(a)) * 1000) / 1000, std::round((my + r * std::sin(a)) * 1000) / 1000);
      }
      SCOPED_TRACE(cy * side + cx);
      AddFace(mesh, ring, segs);
    }
  EXPECT_TRUE(mesh.VerificaLaturi());
  EXPECT_EQ(mesh.VerificaPuncte(1e-9), 0);
  const auto r = CheckConstrained(mesh, segs);
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
}

TEST(ConstrainedOracle, BreaklinesOverGridsAndCloudsFromManySeeds) {
  // Grids give co-circular cells and collinear runs; breaklines along rows,
  // diagonals and at random, crossing each other, at national coordinates
  // and near the origin.
  for (int seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937_64 rng(uint64_t(seed) * 7919);
    std::uniform_real_distribution<double> u(0, 1);
    const double x0 = seed % 2 ? 500000 : 0, y0 = seed % 2 ? 300000 : 0, step = seed % 3 ? 0.1 : 1;
    const int n = 30;
    TMesh mesh;
    mesh.Initialize(x0 - 1, y0 - 1, x0 + n * step + 1, y0 + n * step + 1);
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i)
        if (seed > 3 || u(rng) < 0.7) mesh.InsertSite(x0 + i * step, y0 + j * step, 0);
    for (int k = 0; k < 300; ++k) mesh.InsertSite(x0 + u(rng) * n * step, y0 + u(rng) * n * step, 0);
    auto at = [&](double i, double j) { return std::array<double, 2>{x0 + i * step, y0 + j * step}; };
    std::vector<std::array<double, 4>> segs;
    for (int k = 0; k < 25; ++k) {
      std::array<double, 2> a, b;
      switch (k % 3) {
        case 0: {  // along a row or a column
          const int r = int(u(rng) * n), p = int(u(rng) * n), q = int(u(rng) * n);
          a = k % 2 ? at(p, r) : at(r, p), b = k % 2 ? at(q, r) : at(r, q);
          break;
        }
        case 1: {  // a diagonal through grid vertices
          const int i = int(u(rng) * n / 2), j = int(u(rng) * n / 2), d = 1 + int(u(rng) * n / 2);
          a = at(i, j), b = at(i + d, j + d);
          break;
        }
        default:
          a = at(u(rng) * n, u(rng) * n), b = at(u(rng) * n, u(rng) * n);
      }
      if (a == b) continue;
      mesh.InsertEdge(a[0], a[1], 0, b[0], b[1], 0, itLeftRightAB);
      ASSERT_EQ(mesh.MsgErr, 0) << mesh.GetTextMsgErr().toStdString();
      segs.push_back({a[0], a[1], b[0], b[1]});
    }
    EXPECT_TRUE(mesh.VerificaLaturi());
    const auto r = CheckConstrained(mesh, segs);
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  }
}

TEST(Constrained, CrossingPointKeptOnItsSideOfTheEdge) {
  // The edge from a to b at national coordinates; points off it by less,
  // and by more, than the coincidence distance.
  TMesh mesh;
  const double x0 = 512345.678, y0 = 345678.912;
  mesh.Initialize(x0 - 10, y0 - 10, x0 + 10, y0 + 10);
  mesh.InsertEdge(x0 - 3.3, y0 - 1.7, 0, x0 + 4.1, y0 + 2.9, 0, itLeftRightAB);
  ASSERT_EQ(mesh.MsgErr, 0);
  TEdge* e = TMeshInternals::Side(mesh, TPoint2D(x0 - 3.3, y0 - 1.7), TPoint2D(x0 + 4.1, y0 + 2.9));
  ASSERT_NE(e, nullptr);
  const double nx = -4.6 / std::hypot(7.4, 4.6), ny = 7.4 / std::hypot(7.4, 4.6);  // unit normal, to the left
  struct Case {
    double along, off;
    bool moves;
  } cases[] = {{0.3, 3e-9, true}, {0.5, -4e-9, true}, {0.7, 0, true}, {0.4, 5e-8, false}, {0.6, -2e-7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.off);
    const double px = x0 - 3.3 + 7.4 * c.along + nx * c.off, py = y0 - 1.7 + 4.6 * c.along + ny * c.off;
    TPoint2D p(px, py);
    const int sideBefore = Orient2D(e->Org()->X(), e->Org()->Y(), e->Dest()->X(), e->Dest()->Y(), p.X(), p.Y());
    TMeshInternals::Snap(p, e);
    const int sideAfter = Orient2D(e->Org()->X(), e->Org()->Y(), e->Dest()->X(), e->Dest()->Y(), p.X(), p.Y());
    if (!c.moves) {
      EXPECT_EQ(p.X(), px);
      EXPECT_EQ(p.Y(), py);
      continue;
    }
    // Never to the other side; at least halfway to the line (onto it as
    // nearly as the rounding allows unless that place is on the other side).
    EXPECT_TRUE(sideAfter == sideBefore || sideAfter == 0) << sideBefore << ' ' << sideAfter;
    const double before = TPoint2D(px, py).DistToLine(*e->Org(), *e->Dest());
    EXPECT_LE(p.DistToLine(*e->Org(), *e->Dest()), std::max(before / 2, 1e-10));
    EXPECT_LE(std::hypot(p.X() - px, p.Y() - py), 1e-8);
  }
}

}  // namespace
}  // namespace plovit::terrain

// The quad-edge algebra, the edge list's order, and the mesh's edge cases:
// coinciding points, points on edges and on the rectangle, points outside,
// co-circular points, a re-initialized mesh, and the error texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <thread>

#include <sched.h>

#include "Mesh.h"
#include "MeshChunks.h"
#include "MeshEdgeMap.h"
#include "Predicates.h"
#include "QuadEdge.h"

namespace plovit::terrain {
namespace {

// A process held to one core (a CI runner's slice of a larger machine) works
// in one chunk on its own thread, however many processors the machine has.
// The count is taken once per process: nothing may ask for it before.
TEST(MeshChunks, WorkersFollowTheCoresTheProcessMayUse) {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const std::thread::id caller = std::this_thread::get_id();
  bool elsewhere = false;
  EXPECT_EQ(ForChunks(1 << 20, 1, [&](size_t, size_t, size_t) {
              if (std::this_thread::get_id() != caller) elsewhere = true;
            }),
            1u);
  EXPECT_FALSE(elsewhere);
}

TEST(QuadEdge, AlgebraOfAFreshEdgeAndOfEveryMeshEdge) {
  TQuadEdge q;
  TEdge* e = q.GetEdge(0);
  EXPECT_EQ(e->ONext(), e);
  EXPECT_EQ(e->Sym()->ONext(), e->Sym());
  EXPECT_EQ(e->Rot()->ONext(), e->InvRot());
  EXPECT_EQ(e->OPrev(), e);
  EXPECT_EQ(e->Rot()->Rot()->Rot()->Rot(), e);
  EXPECT_EQ(e->Sym()->Sym(), e);
  EXPECT_EQ(e->Sym(), e->Rot()->Rot());
  // Splicing twice restores the structure.
  TQuadEdge r;
  TEdge* f = r.GetEdge(0);
  e->Splice(f);
  EXPECT_EQ(e->ONext(), f);
  EXPECT_EQ(f->ONext(), e);
  e->Splice(f);
  EXPECT_EQ(e->ONext(), e);
  EXPECT_EQ(f->ONext(), f);

  TMesh mesh;
  mesh.Initialize(0, 0, 10, 10);
  for (double x : {2.0, 5.0, 7.5, 3.3})
    for (double y : {1.0, 4.0, 8.0}) ASSERT_NE(mesh.InsertSite(x, y + x / 10, 1), nullptr);
  // Every triangle's edges: LNext three times comes back, LNext.LPrev is the edge.
  TEdge *e1 = nullptr, *e2 = nullptr, *e3 = nullptr;
  ASSERT_TRUE(mesh.GetTriangleEdge(4, 4, false, e1, e2, e3));
  EXPECT_EQ(e3->LNext(), e1);
  for (TEdge* x : {e1, e2, e3}) {
    EXPECT_EQ(x->LNext()->LPrev(), x);
    EXPECT_EQ(x->ONext()->OPrev(), x);
    EXPECT_EQ(x->Dest(), x->Sym()->Org());
  }
}

TEST(QuadEdge, ListIteratesNewestFirst) {
  TLList list;
  int a = 1, b = 2, c = 3;
  for (int* p : {&a, &b, &c}) list.Insert(list.First(), p);
  std::vector<int> seen;
  for (TListItem* pos = list.First(); !list.IsEnd(pos); pos = list.Next(pos))
    seen.push_back(*static_cast<int*>(list.Retrive(pos)));
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
  list.Remove(list.First());
  EXPECT_EQ(list.Length(), 2);
  EXPECT_EQ(*static_cast<int*>(list.Retrive(list.First())), 2);
  list.Initialize();
  EXPECT_TRUE(list.IsEmpty());
}

TEST(Mesh, EdgeCasesOfInsertion) {
  TMesh mesh;
  mesh.Initialize(0, 0, 100, 100);
  EXPECT_EQ(mesh.GetPTSize(), 4);
  ASSERT_NE(mesh.InsertSite(10, 10, 5), nullptr);
  ASSERT_NE(mesh.InsertSite(50, 10, 6), nullptr);
  ASSERT_NE(mesh.InsertSite(30, 40, 7), nullptr);
  // Within 1e-8 of a vertex: that vertex; its height and the list unchanged,
  // the other height recorded.
  TEdge* same = mesh.InsertSite(10 + 5e-9, 10, 99);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->Org()->IDP(), 4);
  EXPECT_EQ(mesh.GetPTSize(), 7);
  EXPECT_EQ(mesh.GetPT(4).Z, 5);
  ASSERT_EQ(mesh.DuplicatePoints().size(), 1u);
  EXPECT_EQ(mesh.DuplicatePoints()[0].OtherZ, 99);
  EXPECT_EQ(mesh.DuplicatePoints()[0].KeptZ, 5);
  // On a constrained edge: it is split, both halves stay constrained.
  mesh.SetEdgeConstrained(10, 10, 50, 10, true);
  TEdge* mid = mesh.InsertSite(30, 10 + 5e-8, 1);
  ASSERT_NE(mid, nullptr);
  EXPECT_EQ(mesh.MsgErr, 0);
  EXPECT_FALSE(mesh.EdgeExists(10, 10, 50, 10));
  EXPECT_TRUE(mesh.EdgeExists(10, 10, 30, 10 + 5e-8));
  EXPECT_TRUE(mesh.EdgeExists(30, 10 + 5e-8, 50, 10));
  // On the rectangle: located and inserted; outside: refused without a code.
  EXPECT_NE(mesh.InsertSite(100, 60, 0), nullptr);
  EXPECT_NE(mesh.InsertSite(0, 0, 0), nullptr);  // the corner itself
  EXPECT_EQ(mesh.InsertSite(100.5, 60, 0), nullptr);
  EXPECT_EQ(mesh.MsgErr, 0);
  EXPECT_EQ(mesh.LocatePoint(TPoint2D(30, 40.001), 0.01), 6);
  EXPECT_EQ(mesh.LocatePoint(TPoint2D(30, 41), 0.01), -1);
  EXPECT_TRUE(mesh.TryToLocate(99, 99));
  // Every triangle counter-clockwise.
  for (const auto& t : mesh.TriangleIds(true)) {
    const TPt3DRec a = mesh.GetPT(t[0]), b = mesh.GetPT(t[1]), c = mesh.GetPT(t[2]);
    EXPECT_GT(Orient2D(a.X, a.Y, b.X, b.Y, c.X, c.Y), 0);
  }
  // A second Initialize: the four corners only, the next id 4.
  mesh.Initialize(0, 0, 1, 1);
  EXPECT_EQ(mesh.GetPTSize(), 4);
  EXPECT_TRUE(mesh.DuplicatePoints().empty());
  TEdge* e = mesh.InsertSite(0.5, 0.5, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Org()->IDP(), 4);
}

// Two points are one when std::hypot of their difference is within 1e-8.
// These lie at that length to the last bit, where the plain sum of squares
// says "beyond": an edge between them is the one point, not a failed edge.
TEST(Mesh, AnEdgeAtTheLimitOfCoincidenceIsOnePoint) {
  const double vx = 1e-4, vy = 1e-4;
  const std::pair<double, double> atLimit[] = {
      {9.9994158494714632e-05, 0.00010000811645341273},
      {0.00010000868039747868, 9.9995035052909435e-05},
      {0.00010000739043505956, 0.00010000673657699656},
  };
  for (const auto& [x, y] : atLimit) {
    SCOPED_TRACE(testing::Message() << x << ' ' << y);
    ASSERT_LE(std::hypot(x - vx, y - vy), 1e-8);
    ASSERT_GT((x - vx) * (x - vx) + (y - vy) * (y - vy), 1e-8 * 1e-8);
    TMesh mesh;
    mesh.Initialize(0, 0, 1, 1);
    ASSERT_NE(mesh.InsertSite(0.5, 0.5, 6), nullptr);
    mesh.InsertEdge(vx, vy, 5, x, y, 99, itLeftRightAB);
    EXPECT_EQ(mesh.MsgErr, 0);
    EXPECT_EQ(mesh.GetPTSize(), 6);
    EXPECT_EQ(mesh.ConstrainedEdgeIds().size(), 0u);
  }
}

TEST(Mesh, CocircularPointsNeverFlip) {
  // A 4 × 4 grid of decimetre cells at national coordinates, where every
  // cell's corners are co-circular, in two insertion orders: each order
  // places every point and gives the 18 triangles of the grid.
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) pts.push_back({500000.1 + 0.1 * i, 300000.1 + 0.1 * j});
  auto run = [&](bool reverse) {
    TMesh mesh;
    mesh.Initialize(499990, 299990, 500010, 300010);
    for (size_t k = 0; k < pts.size(); ++k) {
      const auto& p = pts[reverse ? pts.size() - 1 - k : k];
      EXPECT_NE(mesh.InsertSite(p.first, p.second, 0), nullptr);
    }
    EXPECT_EQ(mesh.MsgErr, 0);
    const auto t = mesh.TriangleIds(false);
    EXPECT_EQ(t.size(), 18u);
    return t.size();
  };
  EXPECT_EQ(run(false), run(true));
}

TEST(Mesh, ErrorTexts) {
  TMesh mesh;
  mesh.Initialize(0, 0, 1, 1);
  EXPECT_EQ(mesh.GetTextMsgErr(), "");
  EXPECT_EQ(mesh.GetPt1Err(), "");
  mesh.SetPt1Err(500000.123456789, -2.5);
  EXPECT_EQ(mesh.GetPt1Err(), "500000.12345679 -2.50000000");
  EXPECT_EQ(mesh.GetTextMsgErr(), "(500000.12346 , -2.50000)");
  mesh.SetPt2Err(1, 2);
  EXPECT_EQ(mesh.GetTextMsgErr(), "(500000.12346 , -2.50000) - (1.00000 , 2.00000)");
}

}  // namespace
}  // namespace plovit::terrain

namespace plovit::terrain {
namespace {

// A million grid points at national coordinates (decimetre cells, every
// one co-circular): no recursion to overflow, every cell split once, and a
// second run of a smaller grid gives the same triangles in the same order.
TEST(Mesh, MillionPointGridWithoutStackGrowth) {
  auto run = [](int side) {
    TMesh mesh;
    mesh.Initialize(499000, 299000, 501000 + side * 0.1, 301000 + side * 0.1);
    for (int j = 0; j < side; ++j)
      for (int i = 0; i < side; ++i)
        if (!mesh.InsertSite(500000 + i * 0.1, 300000 + j * 0.1, 100 + 0.01 * i)) {
          ADD_FAILURE() << i << " " << j << " " << mesh.MsgErr;
          return std::vector<std::array<int32_t, 3>>{};
        }
    EXPECT_EQ(mesh.MsgErr, 0);
    return mesh.TriangleIds(false);
  };
  EXPECT_EQ(run(1000).size(), size_t(2) * 999 * 999);
  const auto a = run(200), b = run(200);
  EXPECT_EQ(a.size(), size_t(2) * 199 * 199);
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace plovit::terrain

namespace plovit::terrain {
namespace {

// The points in Hilbert order give the same triangles (compared by their
// corners' coordinates) as the points one by one in the order given.
TEST(Mesh, BulkInsertionGivesTheSameTriangles) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(0, 300);
  std::vector<TPt3DRec> pts;
  for (int i = 0; i < 3000; ++i)
    pts.push_back({std::round((500000 + u(rng)) * 1000) / 1000, std::round((300000 + u(rng)) * 1000) / 1000, 1, 0});
  pts.push_back(pts[5]);  // a repeated point: one vertex
  auto faces = [](TMesh& m) {
    std::set<std::array<double, 6>> out;
    for (const auto& t : m.TriangleIds(false)) {
      std::array<std::pair<double, double>, 3> c;
      for (int k = 0; k < 3; ++k) c[size_t(k)] = {m.GetPT(t[size_t(k)]).X, m.GetPT(t[size_t(k)]).Y};
      std::sort(c.begin(), c.end());
      out.insert({c[0].first, c[0].second, c[1].first, c[1].second, c[2].first, c[2].second});
    }
    return out;
  };
  TMesh one, bulk;
  one.Initialize(499000, 299000, 501000, 301000);
  bulk.Initialize(499000, 299000, 501000, 301000);
  for (const TPt3DRec& p : pts) ASSERT_NE(one.InsertSite(p.X, p.Y, p.Z), nullptr);
  std::vector<int32_t> ids;
  bulk.InsertSites(pts, &ids);
  EXPECT_EQ(bulk.MsgErr, 0);
  EXPECT_EQ(bulk.GetPTSize(), one.GetPTSize());
  EXPECT_EQ(ids[5], ids.back());
  EXPECT_EQ(bulk.DuplicatePoints().size(), 1u);
  for (size_t k = 0; k < pts.size(); ++k) {
    ASSERT_GE(ids[k], 4);
    EXPECT_EQ(bulk.GetPT(ids[k]).X, pts[k].X);
  }
  EXPECT_EQ(faces(one), faces(bulk));
}

}  // namespace
}  // namespace plovit::terrain

namespace plovit::terrain {
namespace {

// A tilted plane z = 100 + x / 10 + y / 20 sampled at a few points: the
// touched triangle, and points and segments inserted at the surface's height.
TEST(Mesh, HeightsFromTheSurface) {
  TMesh mesh;
  mesh.Initialize(0, 0, 100, 100);
  auto plane = [](double x, double y) { return 100 + x / 10 + y / 20; };
  for (double x : {10.0, 50.0, 90.0})
    for (double y : {10.0, 50.0, 90.0}) ASSERT_NE(mesh.InsertSite(x, y, plane(x, y)), nullptr);
  TTriangle3D tri;
  ASSERT_TRUE(mesh.GetTouchTriangle(30, 20, false, tri));
  EXPECT_NEAR(tri.CotaPctIntCuPlanTri(30, 20), plane(30, 20), 1e-9);
  // On a side and at a vertex: a real triangle.
  ASSERT_TRUE(mesh.GetTouchTriangle(50, 30, false, tri));
  ASSERT_TRUE(mesh.GetTouchTriangle(50, 50, false, tri));
  for (int k = 0; k < 3; ++k) EXPECT_GE(tri.IDP(k), 4);
  // Outside the real triangles only the ghosts hold it.
  EXPECT_FALSE(mesh.GetTouchTriangle(5, 5, false, tri));
  EXPECT_TRUE(mesh.GetTouchTriangle(5, 5, true, tri));
  EXPECT_FALSE(mesh.InsertSiteInterpTri(5, 5, false));
  EXPECT_TRUE(mesh.InsertSiteInterpTri(70, 30, false));
  EXPECT_NEAR(mesh.GetPT(mesh.GetPTSize() - 1).Z, plane(70, 30), 1e-9);
  const int32_t before = mesh.GetPTSize();
  EXPECT_FALSE(mesh.InsertEdgeInterpTri(20, 20, 95, 95, false, itLeftRightAB));
  EXPECT_EQ(mesh.GetPTSize(), before);
  EXPECT_TRUE(mesh.InsertEdgeInterpTri(20, 20, 80, 70, false, itLeftRightAB));
  EXPECT_EQ(mesh.MsgErr, 0);
  EXPECT_FALSE(mesh.ConstrainedEdgeIds().empty());
  EXPECT_NEAR(mesh.GetPT(before).Z, plane(20, 20), 1e-9);
  EXPECT_NEAR(mesh.GetPT(before + 1).Z, plane(80, 70), 1e-9);
}

}  // namespace
}  // namespace plovit::terrain

namespace plovit::terrain {
namespace {

// With the request's breaklines given: a segment crossing one inside both
// is split at the crossing (kept, not dropped), one through a breakline's
// end is inserted through that end, an end on a breakline takes its height.
TEST(Constrained, BreaklinesConsultedOnTheWay) {
  TLine3DList brk;
  brk.AddLine(0, 50, 10, 100, 50, 20, 1);   // crossed inside both at (40, 50): height 14
  brk.AddLine(70, 0, 30, 70, 20, 30, 1);    // its end (70, 20) lies on the second segment
  TMesh mesh;
  mesh.Initialize(-10, -10, 110, 110);
  mesh.SetLstLnBrk(&brk);
  mesh.InsertEdge(40, 0, 0, 40, 100, 100, itLeftRightAB);
  EXPECT_EQ(mesh.MsgErr, 0);
  EXPECT_TRUE(mesh.codPctNoiDinIntersectii);
  EXPECT_EQ(mesh.Pt1Err.X, 40);
  EXPECT_EQ(mesh.Pt1Err.Y, 50);
  EXPECT_TRUE(mesh.EdgeExists(40, 0, 40, 50));
  EXPECT_TRUE(mesh.EdgeExists(40, 50, 40, 100));
  const int32_t crossing = mesh.LocatePoint(TPoint2D(40, 50), 1e-9);
  ASSERT_GE(crossing, 4);
  EXPECT_NEAR(mesh.GetPT(crossing).Z, 14, 1e-9);
  mesh.codPctNoiDinIntersectii = false;
  mesh.InsertEdge(50, 20, 0, 90, 20, 0, itLeftRightAB);
  EXPECT_EQ(mesh.MsgErr, 0);
  EXPECT_FALSE(mesh.codPctNoiDinIntersectii);
  EXPECT_TRUE(mesh.EdgeExists(50, 20, 70, 20));
  EXPECT_TRUE(mesh.EdgeExists(70, 20, 90, 20));
  const int32_t end = mesh.LocatePoint(TPoint2D(70, 20), 1e-9);
  ASSERT_GE(end, 4);
  EXPECT_EQ(mesh.GetPT(end).Z, 30);
  // An end on a breakline: the breakline's height there.
  mesh.InsertEdge(20, 80, 0, 20, 50, 0, itLeftRightAB);
  EXPECT_NEAR(mesh.GetPT(mesh.LocatePoint(TPoint2D(20, 50), 1e-9)).Z, 12, 1e-9);
}

}  // namespace
}  // namespace plovit::terrain

namespace plovit::terrain {
namespace {

TEST(MeshOutputs, TrianglesQuadsAndChecks) {
  TMesh empty;
  empty.Initialize(0, 0, 10, 10);
  empty.LoadTriangles(false, true);
  EXPECT_EQ(empty.GetFTSize(), 0);  // corners only

  // A unit square of four points: two triangles, one quad; the ghosts stay invalid.
  TMesh mesh;
  mesh.Initialize(-10, -10, 20, 20);
  for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}) ASSERT_NE(mesh.InsertSite(x, y, x + y), nullptr);
  EXPECT_TRUE(mesh.VerificaLaturi());
  EXPECT_EQ(mesh.VerificaPuncte(1e-9), 0);
  mesh.LoadTriangles(false, true);
  int valid = 0;
  for (int i = 0; i < mesh.GetFTSize(); ++i) valid += mesh.ValidFT(i);
  EXPECT_EQ(valid, 2);
  EXPECT_EQ(mesh.LstExt().Count(), mesh.GetFTSize());
  EXPECT_GT(mesh.GetFTSize(), 2);  // the ghost triangles are listed, not valid
  // Each triangle once, counter-clockwise, with its heights.
  for (int i = 0; i < mesh.GetFTSize(); ++i) {
    TTriangle3D t;
    mesh.GetFT(i, t);
    EXPECT_GT((t.X(1) - t.X(0)) * (t.Y(2) - t.Y(0)) - (t.Y(1) - t.Y(0)) * (t.X(2) - t.X(0)), 0);
    if (mesh.ValidFT(i)) {
      for (int k = 0; k < 3; ++k) EXPECT_EQ(t.Z(k), t.X(k) + t.Y(k));
    }
  }
  const TriIdRec first = mesh.LstTri().GetTri(0);
  EXPECT_EQ(mesh.LstTri().FindTri(first.C, first.A, first.B), 0);
  mesh.MakePossibleQuads();
  ASSERT_EQ(mesh.GetQuadSize(), 1);
  valid = 0;
  for (int i = 0; i < mesh.GetFTSize(); ++i) valid += mesh.ValidFT(i);
  EXPECT_EQ(valid, 0);
  const QuadRec q = mesh.GetQuad(0);
  EXPECT_EQ(std::set<int32_t>({q.A, q.B, q.C, q.D}), (std::set<int32_t>{4, 5, 6, 7}));
  EXPECT_EQ(mesh.GetQuad(5).A, 0);  // out of range: a zero record

  // Loaded again with ghosts: all valid, sorted by smallest id, no neighbours.
  mesh.DelAllTriangles();
  EXPECT_EQ(mesh.GetFTSize(), 0);
  mesh.LoadTriangles(true, true);
  EXPECT_EQ(mesh.LstExt().Count(), 0);
  int last = -1;
  for (int i = 0; i < mesh.GetFTSize(); ++i) {
    EXPECT_TRUE(mesh.ValidFT(i));
    const int m = std::min({mesh.GetFTA(i), mesh.GetFTB(i), mesh.GetFTC(i)});
    EXPECT_GE(m, last);
    last = m;
  }

  // A parallelogram that is no rectangle makes no quad.
  TMesh slanted;
  slanted.Initialize(-10, -10, 20, 20);
  for (auto [x, y] : {std::pair{0.0, 0.0}, {2.0, 0.0}, {3.0, 1.0}, {1.0, 1.0}}) ASSERT_NE(slanted.InsertSite(x, y, 0), nullptr);
  slanted.LoadTriangles(false, true);
  slanted.MakePossibleQuads();
  EXPECT_EQ(slanted.GetQuadSize(), 0);
}

}  // namespace
}  // namespace plovit::terrain

namespace plovit::terrain {
namespace {

TEST(MeshOutputs, Outlines) {
  // A square ring of 12 points (3 a side) with two inside.
  TMesh mesh;
  mesh.Initialize(-100, -100, 100, 100);
  std::vector<std::pair<double, double>> ring;
  for (int i = 0; i < 3; ++i) ring.push_back({i * 10.0, 0});
  for (int i = 0; i < 3; ++i) ring.push_back({30, i * 10.0});
  for (int i = 0; i < 3; ++i) ring.push_back({30 - i * 10.0, 30});
  for (int i = 0; i < 3; ++i) ring.push_back({0, 30 - i * 10.0});
  for (const auto& p : ring) ASSERT_NE(mesh.InsertSite(p.first, p.second, 0), nullptr);
  ASSERT_NE(mesh.InsertSite(12, 14, 0), nullptr);
  ASSERT_NE(mesh.InsertSite(17, 11, 0), nullptr);
  mesh.GetContur(1);
  EXPECT_EQ(mesh.FTS.size(), 12u);
  std::set<int32_t> onRing(mesh.FTS.begin(), mesh.FTS.end());
  EXPECT_EQ(onRing.size(), 12u);
  EXPECT_FALSE(onRing.count(16));  // the inside points
  EXPECT_FALSE(onRing.count(17));
  // The start is the vertex nearest the corner (MinX, MaxY): (0, 30), id 13.
  EXPECT_EQ(mesh.FTS.front(), 13);
  mesh.GetContur(2);
  EXPECT_EQ(mesh.FTS.size(), 4u);
  EXPECT_EQ(std::set<int32_t>(mesh.FTS.begin(), mesh.FTS.end()), (std::set<int32_t>{4, 7, 10, 13}));
  // Dropping the middle vertices of the sides does not enlarge the area: all kept.
  mesh.GetContur(0);
  EXPECT_EQ(mesh.FTS.size(), 12u);
  // Three points: the three, whatever the kind.
  TMesh tri;
  tri.Initialize(-10, -10, 10, 10);
  for (auto [x, y] : {std::pair{0.0, 0.0}, {5.0, 0.0}, {0.0, 5.0}}) ASSERT_NE(tri.InsertSite(x, y, 0), nullptr);
  tri.GetContur(2);
  EXPECT_EQ(tri.FTS.size(), 3u);
  TMesh none;
  none.Initialize(0, 0, 1, 1);
  none.GetContur(1);
  EXPECT_TRUE(none.FTS.empty());
}

}  // namespace
}  // namespace plovit::terrain

namespace plovit::terrain {
namespace {

// Edges looked up from the vertex rings agree with the triangles' sides.
TEST(Mesh, EdgeLookupMatchesTheTriangles) {
  TMesh mesh;
  mesh.Initialize(0, 0, 100, 100);
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> u(1, 99);
  for (int i = 0; i < 300; ++i) ASSERT_NE(mesh.InsertSite(u(rng), u(rng), 0), nullptr);
  std::set<std::pair<int32_t, int32_t>> sides;
  for (const auto& t : mesh.TriangleIds(false))
    for (int k = 0; k < 3; ++k) sides.insert(std::minmax(t[size_t(k)], t[size_t((k + 1) % 3)]));
  int found = 0;
  for (int32_t i = 4; i < 60; ++i)
    for (int32_t j = i + 1; j < 60; ++j) {
      const TPt3DRec a = mesh.GetPT(i), b = mesh.GetPT(j);
      const bool side = sides.count({i, j}) > 0;
      EXPECT_EQ(mesh.EdgeExists(a.X, a.Y, b.X, b.Y), side) << i << " " << j;
      EXPECT_EQ(mesh.EdgeExists(b.X, b.Y, a.X, a.Y), side);
      found += side;
    }
  EXPECT_GT(found, 20);
  EXPECT_EQ(mesh.MsgErr, 0);
  EXPECT_FALSE(mesh.EdgeExists(-5, 0, 50, 50));
}

// The pair table against a plain map, through runs that pile up on one id,
// wrap past the table's end and lose entries in random order: removal
// leaves every other pair reachable, and a pair is forgotten only by the
// quad-edge it names. Also with the table sized beforehand for fewer ids
// than come (ids 120 to 199 then share the slots of smaller ones).
TEST(MeshEdgeMap, MatchesAPlainMapThroughPutsAndRemovals) {
  for (const size_t sizedFor : {size_t(0), size_t(120)}) {
    SCOPED_TRACE(sizedFor);
    TEdgePairMap table;
    table.Reserve(sizedFor, 64);
    std::map<std::pair<int32_t, int32_t>, TQuadEdge*> plain;
    std::vector<TQuadEdge> owners(4);
    std::mt19937_64 rng(3);
    std::vector<std::pair<int32_t, int32_t>> pairs;
    // Ids 0, 7 and 120 are the smaller ends of many pairs (long runs); 120, the
    // highest smaller end, has its slots at the end of the table (1024
    // slots), so its run wraps to the start.
    for (int32_t j = 8; j < 80; ++j) pairs.push_back({j, 7});
    for (int32_t j = 121; j < 200; ++j) pairs.push_back({120, j});
    for (int32_t j = 1; j < 30; ++j) pairs.push_back({0, j});  // behind the wrapped run
    for (int k = 0; k < 300; ++k) pairs.push_back({int32_t(rng() % 120), int32_t(rng() % 120)});
    for (int round = 0; round < 3; ++round) {
      for (const auto& [a, b] : pairs) {
        if (a == b) continue;
        TQuadEdge* q = &owners[rng() % owners.size()];
        table.Put(a, b, q);
        plain[std::minmax(a, b)] = q;
      }
      std::shuffle(pairs.begin(), pairs.end(), rng);
      for (size_t k = 0; k < pairs.size() / 2; ++k) {
        const auto [a, b] = pairs[k];
        TQuadEdge* q = &owners[rng() % owners.size()];
        table.Remove(b, a, q);
        const auto it = plain.find(std::minmax(a, b));
        if (it != plain.end() && it->second == q) plain.erase(it);
      }
      for (int32_t a = 0; a < 200; ++a)
        for (int32_t b = 0; b < 200; ++b) {
          if (a == b) continue;
          const auto it = plain.find(std::minmax(a, b));
          ASSERT_EQ(table.Find(a, b), it == plain.end() ? nullptr : it->second) << round << ": " << a << " " << b;
        }
      ASSERT_EQ(table.Count(), plain.size());
    }
  }
}

// Two vertices 1.5e-8 apart are both within 1e-8 of their midpoint: an
// edge asked for from there is found whichever of the two it leaves, and
// the one given is the newest quad-edge joining the two places (the one a
// scan of the edge list, newest first, meets first).
TEST(Mesh, EdgeFromAPlaceNearTwoVerticesIsFoundFromEither) {
  TMesh mesh;
  mesh.Initialize(0, 0, 100, 100);
  std::mt19937_64 rng(9);
  std::uniform_real_distribution<double> u(1, 99);
  for (int i = 0; i < 200; ++i) ASSERT_NE(mesh.InsertSite(u(rng), u(rng), 0), nullptr);
  const int32_t v1 = mesh.GetPTSize();
  ASSERT_NE(mesh.InsertSite(50, 50, 0), nullptr);
  const int32_t v2 = mesh.GetPTSize();
  ASSERT_NE(mesh.InsertSite(50 + 1.5e-8, 50, 0), nullptr);
  ASSERT_EQ(mesh.GetPTSize(), v2 + 1);  // not merged into the first
  std::map<int32_t, std::set<int32_t>> around;  // neighbours of each of the two
  for (const auto& t : mesh.TriangleIds(true))
    for (int k = 0; k < 3; ++k) {
      const int32_t a = t[size_t(k)], b = t[size_t((k + 1) % 3)];
      for (int32_t v : {v1, v2}) {
        if (a == v && b != v1 && b != v2) around[v].insert(b);
        if (b == v && a != v1 && a != v2) around[v].insert(a);
      }
    }
  ASSERT_FALSE(around[v1].empty());
  ASSERT_FALSE(around[v2].empty());
  std::set<int32_t> onlyOne;
  for (int32_t v : {v1, v2})
    for (int32_t n : around[v])
      if (!around[v1 == v ? v2 : v1].count(n)) onlyOne.insert(n);
  ASSERT_FALSE(onlyOne.empty());  // the case that matters: a neighbour of one of them only
  const double mx = 50 + 0.75e-8, my = 50;
  for (int32_t v : {v1, v2})
    for (int32_t n : around[v]) {
      const TPt3DRec b = mesh.GetPT(n);
      EXPECT_TRUE(mesh.EdgeExists(mx, my, b.X, b.Y)) << "from near " << v << " to " << n;
      EXPECT_TRUE(mesh.EdgeExists(b.X, b.Y, mx, my)) << "to near " << v << " from " << n;
    }
  // Marking from the midpoint reaches the edge of whichever vertex joins it.
  for (int32_t n : onlyOne) {
    const TPt3DRec b = mesh.GetPT(n);
    mesh.SetEdgeConstrained(mx, my, b.X, b.Y, true);
  }
  std::set<int32_t> marked;
  for (const auto& e : mesh.ConstrainedEdgeIds()) {
    ASSERT_TRUE(e[0] == v1 || e[0] == v2 || e[1] == v1 || e[1] == v2);
    marked.insert(e[0] == v1 || e[0] == v2 ? e[1] : e[0]);
  }
  EXPECT_EQ(marked, onlyOne);
}

// Every vertex is found again by its coordinates after flips and splits
// have moved the edges about it: exactly, within 1e-8, and not beyond.
TEST(Mesh, VerticesAreFoundByTheirCoordinatesAfterFlipsAndSplits) {
  TMesh mesh;
  mesh.Initialize(587000, 412000, 588000, 413000);
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(100, 900);
  std::vector<TPt3DRec> pts;
  for (int i = 0; i < 3000; ++i) {
    pts.push_back({587000 + std::round(u(rng) * 1000) / 1000, 412000 + std::round(u(rng) * 1000) / 1000, 0, 0});
    mesh.InsertSite(pts.back().X, pts.back().Y, 0);
  }
  // Segments between random points: their crossed edges flip away, and
  // where they cross each other the constrained edges split.
  for (int i = 0; i < 60; ++i) {
    const TPt3DRec& a = pts[size_t(rng() % pts.size())];
    const TPt3DRec& b = pts[size_t(rng() % pts.size())];
    mesh.InsertEdge(a.X, a.Y, 0, b.X, b.Y, 0, itLeftRightAB);
    ASSERT_EQ(mesh.MsgErr, 0) << i;
  }
  ASSERT_TRUE(mesh.codPctNoiDinIntersectii);
  int checked = 0;
  for (int id = 4; id < mesh.GetPTSize(); ++id) {
    const TPt3DRec p = mesh.GetPT(id);
    if (mesh.LocatePoint(TPoint2D(p.X, p.Y), 1e-8) != id) {
      ADD_FAILURE() << "vertex " << id << " not found at its place";
      break;
    }
    EXPECT_EQ(mesh.LocatePoint(TPoint2D(p.X + 0.6e-8, p.Y - 0.6e-8), 1e-8), id);
    EXPECT_EQ(mesh.LocatePoint(TPoint2D(p.X + 3e-8, p.Y), 1e-8), -1);
    ++checked;
  }
  EXPECT_GT(checked, 3000);
  // Every side of every triangle is found as an edge, from either end.
  for (const auto& t : mesh.TriangleIds(false))
    for (int k = 0; k < 3; ++k) {
      const TPt3DRec a = mesh.GetPT(t[size_t(k)]), b = mesh.GetPT(t[size_t((k + 1) % 3)]);
      ASSERT_TRUE(mesh.EdgeExists(a.X, a.Y, b.X, b.Y));
      ASSERT_TRUE(mesh.EdgeExists(b.X, b.Y, a.X, a.Y));
    }
}

}  // namespace
}  // namespace plovit::terrain

namespace plovit::terrain {

// The triangle list's search, against a plain scan for the first record
// holding the ids: repeated triples (in any order, valid or not) give the
// first, records added after a search are found, large ids share no answer
// with small ones, and the index grows past its first size.
TEST(MeshLists, FindTriGivesTheFirstRecordWithTheIds) {
  TLstTriIDP list;
  std::mt19937_64 rng(11);
  std::vector<std::array<int32_t, 3>> asked;
  auto scan = [&](int32_t a, int32_t b, int32_t c) {
    std::array<int32_t, 3> w{a, b, c};
    std::sort(w.begin(), w.end());
    for (int i = 0; i < list.Count(); ++i) {
      const TriIdRec r = list.GetTri(i);
      std::array<int32_t, 3> v{r.A, r.B, r.C};
      std::sort(v.begin(), v.end());
      if (v == w) return i;
    }
    return -1;
  };
  for (int round = 0; round < 4; ++round) {
    for (int k = 0; k < 300; ++k) {
      const int32_t base = k % 3 == 0 ? int32_t(1) << 22 : 0;  // ids past 2^21 too
      std::array<int32_t, 3> t{base + int32_t(rng() % 40), base + int32_t(rng() % 40), int32_t(rng() % 40)};
      list.AddTri(k % 2 == 0, t[0], t[1], t[2]);
      asked.push_back({t[2], t[0], t[1]});
      asked.push_back({t[0], t[1], t[2] + 1});  // mostly absent
    }
    for (const auto& q : asked) ASSERT_EQ(list.FindTri(q[0], q[1], q[2]), scan(q[0], q[1], q[2]));
  }
  list.SortTri();
  for (const auto& q : asked) ASSERT_EQ(list.FindTri(q[0], q[1], q[2]), scan(q[0], q[1], q[2]));
  list.Clear();
  EXPECT_EQ(list.FindTri(1, 2, 3), -1);
}

}  // namespace plovit::terrain

// Loose segments into rings and polylines.
#include "Geometry.h"

#include <gtest/gtest.h>

#include <random>

using namespace plovit;

namespace {
TPoly2D Poly(std::initializer_list<TPt2DRec> pts, bool closed = true) {
  TPoly2D p;
  for (const auto& v : pts) p.AddPoint(v);
  p.SetClosed(closed);
  return p;
}
std::vector<std::pair<double, double>> Vertices(const TPoly2D& p) {
  std::vector<std::pair<double, double>> v;
  for (int i = 0; i < p.Count(); ++i) v.emplace_back(p.GetPoint(i).X, p.GetPoint(i).Y);
  return v;
}
using V = std::vector<std::pair<double, double>>;
}  // namespace

TEST(SegmentsToPolygons, SquareWithDiagonal) {
  TLine2DList l;
  l.AddLineFromPoly(Poly({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), false);
  l.AddLine(0, 0, 1, 1);
  TPoly2D out;
  out.SetColor(5);
  l.MakeBigPoly(out, false);
  EXPECT_EQ(Vertices(out), (V{{1, 1}, {1, 0}, {0, 0}, {0, 1}}));
  EXPECT_TRUE(out.Closed());
  EXPECT_TRUE(l.GetLine(l.FindLine(0, 0, 1, 1)).Utl);  // touched although not in the ring

  l.DelLinesFromPoly(out);
  ASSERT_EQ(l.Count(), 1);
  l.SetLineUtlForAll(false);
  l.MakePoly(out);
  EXPECT_EQ(out.Count(), 0);
}

TEST(SegmentsToPolygons, TwoSquaresSharingASide) {
  TLine2DList l;
  l.AddLineFromPoly(Poly({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), true);
  l.AddLineFromPoly(Poly({{1, 0}, {2, 0}, {2, 1}, {1, 1}}), true);
  EXPECT_EQ(l.Count(), 6);
  EXPECT_TRUE(l.FindedDblLines());
  TPoly2D out;
  l.MakeBigPoly(out, false);
  EXPECT_EQ(out.Count(), 6);
  EXPECT_DOUBLE_EQ(out.Area(), 2);
  EXPECT_TRUE(out.Closed());
}

TEST(SegmentsToPolygons, ShortestOfOverlappingStarts) {
  // At the north-east point (2, 2) two segments leave southwards, of length 1 and 3.
  TLine2DList l;
  l.AddLine(2, 2, 2, -1);
  l.AddLine(2, 2, 2, 1);
  l.AddLine(2, 1, 2, -1);
  l.AddLine(2, -1, 0, -1);
  l.AddLine(0, -1, 0, 2);
  l.AddLine(0, 2, 2, 2);
  TPoly2D out;
  l.MakePoly(out);
  ASSERT_GE(out.Count(), 2);
  EXPECT_EQ(out.GetPoint(0).Y, 2);
  EXPECT_EQ(out.GetPoint(1).Y, 1);
  EXPECT_TRUE(out.Closed());
}

TEST(SegmentsToPolygons, OpenChainGivesNoRing) {
  TLine2DList l;
  l.AddLine(0, 0, 1, 0);
  l.AddLine(1, 0, 1, 1);
  l.AddLine(1, 1, 0, 2);
  TPoly2D out;
  l.MakePoly(out);
  EXPECT_EQ(out.Count(), 0);
}

TEST(SegmentsToPolygons, SplitAtCrossings) {
  TLine2DList x;
  x.AddLine(0, 0, 2, 2);
  x.AddLine(0, 2, 2, 0);
  x.AddSelfIntLine();
  ASSERT_EQ(x.Count(), 4);
  for (int i = 0; i < 4; ++i) {
    const TLine2Drec r = x.GetLine(i);
    EXPECT_TRUE((r.X1 == 1 && r.Y1 == 1) || (r.X2 == 1 && r.Y2 == 1)) << i;
  }
  TLine2DList t;
  t.AddLine(0, 0, 2, 0);
  t.AddLine(1, 0, 1, 1);
  t.AddSelfIntLine();
  ASSERT_EQ(t.Count(), 3);
  const double want[3][4] = {{0, 0, 1, 0}, {1, 0, 2, 0}, {1, 0, 1, 1}};
  for (int i = 0; i < 3; ++i) {
    const TLine2Drec r = t.GetLine(i);
    EXPECT_EQ(r.X1, want[i][0]);
    EXPECT_EQ(r.Y1, want[i][1]);
    EXPECT_EQ(r.X2, want[i][2]);
    EXPECT_EQ(r.Y2, want[i][3]);
  }
}

TEST(SegmentsToPolygons, OpenPolyline) {
  TLine2DList l;
  l.AddLine(2, 0, 3, 0);
  l.AddLine(0, 0, 1, 0);
  l.AddLine(2, 0, 1, 0);
  TPoly2D out;
  l.MakeOpenPoly(out);
  EXPECT_EQ(Vertices(out), (V{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
  EXPECT_FALSE(out.Closed());
}

TEST(SegmentsToPolygons, SidesAgainstTestPolygons) {
  const TPoly2D sq = Poly({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  const TPoly2D line = Poly({{0, 0}, {5, 5}}, true);  // two vertices: not a test polygon
  TLine2DList l;
  l.AddLineFromPoly(Poly({{1, 1}, {3, 1}, {3, 3}, {1, 3}}), line, true);
  EXPECT_EQ(l.Count(), 0);
  // A rectangle half in, half out: its sides inside and outside.
  const TPoly2D r = Poly({{2, 1}, {6, 1}, {6, 3}, {2, 3}});
  l.AddLineFromPoly(r, sq, true);
  EXPECT_EQ(l.Count(), 1);  // (2,3)-(2,1), midpoint (2,2); the others straddle or lie outside
  TLine2DList out;
  out.AddLineFromPoly(r, sq, false);
  EXPECT_EQ(out.Count(), 1);  // (6,1)-(6,3)
  TLine2DList both;
  both.AddLineFromPoly(r, sq, Poly({{-1, -1}, {10, -1}, {10, 10}, {-1, 10}}), true);
  EXPECT_EQ(both.Count(), 1);
}

TEST(SegmentsToPolygons, NationalGridParcels) {
  // Three parcels in a row at national-grid coordinates, the shared sides
  // cancelling: the outer ring has the area of the three.
  TLine2DList l;
  const double x0 = 585123.456, y0 = 412345.678;
  for (int k = 0; k < 3; ++k)
    l.AddLineFromPoly(Poly({{x0 + 20 * k, y0}, {x0 + 20 * (k + 1), y0}, {x0 + 20 * (k + 1), y0 + 30},
                            {x0 + 20 * k, y0 + 30}}),
                      true);
  TPoly2D out;
  l.MakeBigPoly(out, true);
  EXPECT_NEAR(out.Area(), 1800, 1e-6);
  EXPECT_EQ(out.Count(), 8);
}

// A polygon's sides cancelling their doubles, against adding them one by one:
// rings that go back over their own sides with their ends moved by less or
// a little more than the tolerance, onto lists empty or already holding
// some of those sides more than once, must leave the same segments in the same order.
TEST(SegmentsToPolygons, SidesCancelledAsOneByOne) {
  std::mt19937_64 rng(1772);
  std::uniform_int_distribution<int> cell(0, 5);
  const double shifts[] = {0, 0.4e-8, 0.9e-8, 1.1e-8, 2.5e-8};
  std::uniform_int_distribution<int> shift(0, 4);
  for (int k = 0; k < 200; ++k) {
    TPoly2D p;
    const int n = 3 + k % 40;
    for (int i = 0; i < n; ++i) {
      const double s = shifts[shift(rng)] * (rng() % 2 ? 1 : -1);
      p.AddPoint(500000 + cell(rng) + s, 300000 + cell(rng) - s);
    }
    p.SetClosed(k % 3 != 0);
    TLine2DList fast, slow;
    if (k % 2) {
      // Sides of the ring twice and more, each a little off, so that a side
      // may match several of them.
      for (int i = 0; i < 8; ++i) {
        const int v = int(rng() % unsigned(n));
        const TPt2DRec a = p.GetPoint(v), b = p.GetPoint((v + 1) % n);
        const double s = shifts[shift(rng)] * (rng() % 2 ? 1 : -1);
        fast.AddLine(a.X + s, a.Y, b.X, b.Y - s);
        slow.AddLine(a.X + s, a.Y, b.X, b.Y - s);
      }
    }
    fast.AddLineFromPoly(p, true);
    const int m = p.Count();
    for (int i = p.Closed() ? -1 : 0; i + 1 < m; ++i) {
      const TPt2DRec a = p.GetPoint(i < 0 ? m - 1 : i), b = p.GetPoint(i + 1);
      slow.AddLineDelDuplicate(a.X, a.Y, b.X, b.Y);
    }
    ASSERT_EQ(fast.Count(), slow.Count()) << k;
    EXPECT_EQ(fast.FindedDblLines(), slow.FindedDblLines()) << k;
    for (int i = 0; i < slow.Count(); ++i) {
      const TLine2Drec a = fast.GetLine(i), b = slow.GetLine(i);
      ASSERT_TRUE(a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2) << k << " " << i;
    }
  }
}

// Each side of the polygon takes away the last matching segment of the list
// (either way round, ends within the point tolerance), the rest keeping their
// order: as FindLine and DeleteLine side by side would, here at national
// coordinates with ends on both sides of the index's cell borders.
TEST(SegmentsToPolygons, DelLinesFromPolyTakesTheLastMatchOfEachSide) {
  std::mt19937 rnd(177);
  int removed = 0;
  for (int round = 0; round < 20; ++round) {
    std::uniform_int_distribution<int> grid(0, 2), coin(0, 3);
    std::uniform_real_distribution<double> jitter(-4e-9, 4e-9);
    // Vertices a cell width (1e-6) apart, so that near ends fall in either cell.
    const auto place = [&](int k) { return 585000.0 + k * 1e-6 + jitter(rnd); };
    TLine2DList lines;
    for (int i = 0; i < 60; ++i) {
      const double x1 = place(grid(rnd)), y1 = place(grid(rnd)), x2 = place(grid(rnd)), y2 = place(grid(rnd));
      lines.AddLine(x1, y1, x2, y2);
    }
    TPoly2D sides;
    for (int i = 0; i < 40; ++i) sides.AddPoint(place(grid(rnd)), place(grid(rnd)), 0);
    sides.SetClosed(coin(rnd) != 0);
    TLine2DList expected = lines;
    const int n = sides.Count();
    const auto take = [&](int a, int b) {
      const TPt2DRec p = sides.GetPoint(a), q = sides.GetPoint(b);
      const int i = expected.FindLine(p.X, p.Y, q.X, q.Y);
      if (i >= 0) expected.DeleteLine(i);
    };
    if (sides.Closed()) take(n - 1, 0);
    for (int i = 0; i + 1 < n; ++i) take(i, i + 1);
    removed += lines.Count() - expected.Count();
    lines.DelLinesFromPoly(sides);
    ASSERT_EQ(lines.Count(), expected.Count()) << round;
    for (int i = 0; i < lines.Count(); ++i) {
      const TLine2Drec a = lines.GetLine(i), b = expected.GetLine(i);
      EXPECT_TRUE(a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2) << round << " " << i;
    }
  }
  EXPECT_GT(removed, 100);  // the cases do take segments away
}

// The rings taken one after another from one index, against MakePoly and
// DelLinesFromPoly repeated on the list as it shrinks: the sides of a grid of
// parcels at national coordinates with some parcels left out (holes, some
// touching each other at a corner or a side), the shared sides cancelled,
// some sides doubled a little off, the outer ring taken out first. The same
// rings, vertex for vertex, and the same segments left.
TEST(SegmentsToPolygons, RingsTakenFromOneIndexAsOneByOne) {
  std::mt19937 rnd(1779);
  int rings = 0;
  for (int round = 0; round < 40; ++round) {
    const int nx = 6 + round % 7, ny = 5 + round % 5;
    std::uniform_int_distribution<int> coin(0, 4);
    std::uniform_real_distribution<double> jitter(-6e-9, 6e-9);
    TLine2DList lines;
    for (int i = 0; i < nx; ++i)
      for (int j = 0; j < ny; ++j) {
        const bool edge = i == 0 || j == 0 || i + 1 == nx || j + 1 == ny;
        if (!edge && coin(rnd) < 2) continue;  // a hole
        const double x = 585000.25 + 10 * i, y = 412000.75 + 10 * j;
        lines.AddLineFromPoly(Poly({{x, y}, {x, y + 10}, {x + 10, y + 10}, {x + 10, y}}), true);
        if (round % 4 == 0 && coin(rnd) == 0) lines.AddLine(x + jitter(rnd), y, x + 10, y + jitter(rnd));
      }
    TPoly2D big;
    lines.MakeBigPoly(big, true);
    if (big.Count() > 2) lines.DelLinesFromPoly(big);
    lines.SetLineUtlForAll(false);
    const TLine2DList start = lines;
    TLine2DList slow = lines;
    std::vector<V> expected;
    while (slow.Count() > 2) {
      TPoly2D ring;
      slow.MakePoly(ring);
      if (ring.Count() <= 2) break;
      slow.DelLinesFromPoly(ring);
      expected.push_back(Vertices(ring));
    }
    std::vector<V> got;
    int asked = 0;
    EXPECT_TRUE(lines.TakeRings([&] { return ++asked > 0; },
                                [&](const TPoly2D& ring) {
                                  EXPECT_TRUE(ring.Closed());
                                  got.push_back(Vertices(ring));
                                  return true;
                                }));
    ASSERT_EQ(got, expected) << round;
    rings += int(got.size());
    ASSERT_EQ(lines.Count(), slow.Count()) << round;
    for (int i = 0; i < lines.Count(); ++i) {
      const TLine2Drec a = lines.GetLine(i), b = slow.GetLine(i);
      EXPECT_TRUE(a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2 && a.Utl == b.Utl) << round << " " << i;
    }
    if (expected.size() < 2) continue;
    // Stopped by the first ring: that ring alone taken out. Stopped before
    // it: nothing taken.
    TLine2DList one = start, stopped = start, before = start;
    TPoly2D first;
    one.MakePoly(first);
    one.DelLinesFromPoly(first);
    int takes = 0;
    EXPECT_FALSE(stopped.TakeRings([] { return true; }, [&](const TPoly2D&) { return ++takes > 1; }));
    EXPECT_EQ(takes, 1);
    EXPECT_FALSE(before.TakeRings([] { return false; }, [&](const TPoly2D&) { return ++takes > 0; }));
    EXPECT_EQ(takes, 1);
    EXPECT_EQ(before.Count(), start.Count());
    ASSERT_EQ(stopped.Count(), one.Count()) << round;
    for (int i = 0; i < one.Count(); ++i) {
      const TLine2Drec a = stopped.GetLine(i), b = one.GetLine(i);
      EXPECT_TRUE(a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2 && a.Utl == b.Utl) << round << " " << i;
    }
  }
  EXPECT_GT(rings, 40);  // the cases do hold holes
}

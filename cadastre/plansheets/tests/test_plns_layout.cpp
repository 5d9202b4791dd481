// The sheet layout without threads: the cell placement over a range on every
// branch, the frame test, the three arrangements on square, concave and
// holed zones checked against a shapely oracle, the number advance with
// keep-back, and the stop callback.
#include <gtest/gtest.h>

#include "PlnsLayout.h"
#include "PlovitTest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <random>

using namespace plovit;
using namespace plovit::cadastre;
namespace test = plovit::test;

namespace {

TPoly2D Poly(std::initializer_list<std::pair<double, double>> pts) {
  TPoly2D p;
  for (const auto& [x, y] : pts) p.AddPoint(x, y);
  p.SetClosed(true);
  return p;
}

TPoly2D Box(double l, double b, double r, double t) {
  return Poly({{l, b}, {r, b}, {r, t}, {l, t}});
}

struct Layout {
  TPlnsPrepared prep;
  TRectRealList out;
};

Layout Lay(const TPoly2D& zone, std::vector<const TPoly2D*> cuts, TModAranjChen mode, double W,
           double H, double xo, double yo, const QString& nr = QStringLiteral("1"),
           bool keep = false, int keepVal = 0, bool makeNr = true) {
  Layout l;
  EXPECT_TRUE(PreparePlnsLayout(zone, xo, yo, W, H, l.prep));
  TPlnsLayoutInput in;
  in.Zona = &zone;
  in.Cut = std::move(cuts);
  in.Mode = mode;
  in.W = W, in.H = H;
  in.nX = l.prep.nX, in.nY = l.prep.nY;
  in.Rtot = l.prep.Rtot;
  in.NrStart = nr;
  in.MakeNrPlns = makeNr;
  in.UseKeepNr = keep;
  in.ValKeepNr = keepVal;
  CalcPlnsLayout(in, l.out, {});
  return l;
}

QStringList Ids(const TRectRealList& l) {
  QStringList r;
  for (int i = 0; i < l.Count(); ++i) r << l.Get(i).id;
  return r;
}

QJsonArray Ring(const TPoly2D& p) {
  QJsonArray a;
  for (int i = 0; i < p.Count(); ++i) a.append(QJsonArray{p.GetPoint(i).X, p.GetPoint(i).Y});
  return a;
}

}  // namespace

TEST(PlnsLayout, FitRangeToStepBranches) {
  struct Case {
    const char* what;
    double o, lo, hi, s;
    double start, end;
    int count;
  } cases[] = {
      {"half a cell off needs fewer cells", 0, 0.5, 9.5, 1, 0.5, 9.5, 9},
      {"exact fit stays aligned", 0, 0, 10, 5, 0, 10, 2},
      {"equal counts: aligned wins", 0, 1, 4, 10, 0, 10, 1},
      {"half off wins across the origin", 0, -3, 3, 10, -5, 5, 1},
      {"negative bounds", -100, -250, -120, 50, -250, -100, 3},
      {"origin above hi is not moved down", 20, 0, 10, 5, 0, 20, 4},
      {"origin below lo", -7, 3, 18, 5, 3, 18, 3},
  };
  for (const Case& c : cases) {
    const TFitRange r = FitRangeToStep(c.o, c.lo, c.hi, c.s);
    EXPECT_DOUBLE_EQ(r.Start, c.start) << c.what;
    EXPECT_DOUBLE_EQ(r.End, c.end) << c.what;
    EXPECT_EQ(r.Count, c.count) << c.what;
    EXPECT_LE(r.Start, c.lo) << c.what;
    EXPECT_GE(r.End, c.hi) << c.what;
  }
  // A zero, negative or non-finite step is no placement, and a tiny step over
  // a long range is worked out without stepping through every cell.
  EXPECT_EQ(FitRangeToStep(0, 0, 10, 0).Count, 0);
  EXPECT_EQ(FitRangeToStep(0, 0, 10, -1).Count, 0);
  EXPECT_EQ(FitRangeToStep(0, 0, 10, NAN).Count, 0);
  const TFitRange big = FitRangeToStep(0, 0, 1e6, 1e-3);
  EXPECT_EQ(big.Count, 1000000000);
}

// The placement worked out in closed form agrees with the stepping the
// layout is defined by, over ranges where stepping is cheap.
TEST(PlnsLayout, FitRangeToStepMatchesStepping) {
  const auto stepped = [](double o, double lo, double hi, double s) {
    const auto place = [&](double from) {
      double end = from;
      while (hi > end) end += s;
      double start = end;
      while (start > lo) start -= s;
      return TFitRange{start, end, int(std::nearbyint((end - start) / s))};
    };
    const TFitRange a = place(o), b = place(o - s / 2);
    return b.Count < a.Count ? b : a;
  };
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-5000, 5000), step(0.7, 400);
  for (int i = 0; i < 20000; ++i) {
    double lo = u(rng), hi = u(rng);
    if (lo > hi) std::swap(lo, hi);
    const double o = i % 3 == 0 ? std::round(u(rng)) : u(rng), s = i % 5 == 0 ? 100 : step(rng);
    const TFitRange want = stepped(o, lo, hi, s), got = FitRangeToStep(o, lo, hi, s);
    ASSERT_EQ(got.Count, want.Count) << o << " " << lo << " " << hi << " " << s;
    ASSERT_NEAR(got.Start, want.Start, 1e-6 * s) << o << " " << lo << " " << hi << " " << s;
    ASSERT_NEAR(got.End, want.End, 1e-6 * s) << o << " " << lo << " " << hi << " " << s;
    ASSERT_LE(got.Start, lo);
    ASSERT_GE(got.End, hi);
  }
}

TEST(PlnsLayout, FrameTestCornersVerticesAndSides) {
  const TPoly2D tri = Poly({{0, 0}, {10, 0}, {5, 10}});
  TRectReal f;
  struct Case {
    double l, b, r, t;
    bool meets;
    const char* what;
  } cases[] = {
      {1, 1, 2, 2, true, "corner inside"},
      {-1, -1, 20, 20, true, "outline inside the frame"},
      {4, -5, 6, 20, true, "sides cross, no corner or vertex inside"},
      {10, -5, 20, 0, true, "vertex on the border"},
      {20, 20, 30, 30, false, "apart"},
      {8, 8, 12, 12, false, "beside a side, not touching"},
  };
  for (const Case& c : cases) {
    f.SetValues(c.l, c.r, c.b, c.t);
    EXPECT_EQ(RectIntersectPoly(f, tri), c.meets) << c.what;
  }
  f.SetValues(1, 2, 1, 2);
  EXPECT_FALSE(RectIntersectPoly(f, Poly({{0, 0}, {10, 0}})));  // fewer than three vertices
}

TEST(PlnsLayout, PreparedOriginAndRefusals) {
  const TPoly2D zone = Box(1000, 2000, 1990, 2590);
  TPlnsPrepared p;
  ASSERT_TRUE(PreparePlnsLayout(zone, 5000, 2600, 100, 100, p));
  EXPECT_EQ(p.Xorg, 1495);  // centre 1495 (ties to even do not arise here)
  EXPECT_EQ(p.Yorg, 2295);
  ASSERT_TRUE(PreparePlnsLayout(zone, -3, 10, 100, 100, p));  // below the zone: unchanged
  EXPECT_EQ(p.Xorg, -3);
  EXPECT_EQ(p.Yorg, 10);
  EXPECT_LE(p.Rtot.Left, 1000);
  EXPECT_GE(p.Rtot.Right, 1990);
  EXPECT_FALSE(PreparePlnsLayout(zone, 0, 0, 1e-9, 100, p));
  EXPECT_FALSE(PreparePlnsLayout(Poly({{0, 0}, {1, 1}}), 0, 0, 1, 1, p));
  // Halves go to the even neighbour: the centre 2.5 becomes 2.
  ASSERT_TRUE(PreparePlnsLayout(Box(0, 0, 5, 5), 9, 9, 1, 1, p));
  EXPECT_EQ(p.Xorg, 2);
}

// The origin in the middle of the grid cell holding the zone's centre, on both
// sides of zero (a cut toward zero would pick the neighbouring cell there).
TEST(PlnsLayout, OriginInTheGridCellOfTheCentre) {
  struct Case {
    double cx, cy, c;
    bool grid;
    double x, y;
  } cases[] = {
      {1234.5, 567.8, 100, true, 1250, 550},
      {-1234.5, -567.8, 100, true, -1250, -550},
      {-50, 50, 100, true, -50, 50},
      {1234.5, -567.5, 100, false, 1234, -568},
      {1234.5, 567.8, 0, true, 1234, 568},  // no spacing: the rounded centre
  };
  for (const Case& c : cases) {
    const QPointF o = PlnsOriginOf(c.cx, c.cy, c.c, c.grid);
    EXPECT_DOUBLE_EQ(o.x(), c.x) << c.cx;
    EXPECT_DOUBLE_EQ(o.y(), c.y) << c.cy;
  }
}

// A zone that is exactly one aligned frame keeps the frames to its right,
// below and below-right too: its vertices lie on their borders.
TEST(PlnsLayout, OneFrameZoneKeepsBorderFrames) {
  const TPoly2D zone = Box(0, 0, 100, 100);
  const Layout l = Lay(zone, {}, macGrila, 100, 100, 0, 0);
  EXPECT_EQ(l.prep.nX, 1);
  EXPECT_EQ(l.prep.nY, 1);
  ASSERT_EQ(l.out.Count(), 4);
  const double want[4][4] = {{0, 0, 100, 100}, {100, 0, 200, 100}, {0, -100, 100, 0},
                             {100, -100, 200, 0}};
  for (int i = 0; i < 4; ++i) {
    const TRectReal f = l.out.Get(i);
    EXPECT_EQ(f.Left, want[i][0]);
    EXPECT_EQ(f.Bottom, want[i][1]);
    EXPECT_EQ(f.Right, want[i][2]);
    EXPECT_EQ(f.Top, want[i][3]);
  }
  EXPECT_EQ(Ids(l.out), QStringList({"1", "2", "3", "4"}));
}

TEST(PlnsLayout, BricksShiftTheTopRowLeft) {
  const TPoly2D zone = Box(1, 1, 299, 199);
  const Layout l = Lay(zone, {}, macCaramizi, 100, 100, 0, 0);
  ASSERT_GT(l.out.Count(), 0);
  EXPECT_EQ(l.out.Get(0).Top, 200);
  EXPECT_EQ(l.out.Get(0).Left, -50);  // top row, half a frame to the left
  int firstOfRow2 = -1;
  for (int i = 0; i < l.out.Count(); ++i)
    if (l.out.Get(i).Top == 100) {
      firstOfRow2 = i;
      break;
    }
  ASSERT_GE(firstOfRow2, 0);
  EXPECT_EQ(l.out.Get(firstOfRow2).Left, 0);
  EXPECT_EQ(l.out.Count(), 4 + 3);
}

TEST(PlnsLayout, NumberAdvanceAndKeepBack) {
  const TPoly2D row3 = Box(1, 1, 299, 99);
  struct Case {
    const char* start;
    QStringList ids;
  } cases[] = {
      {"A9", {"A9", "A10", "A11"}},
      {"007", {"007", "8", "9"}},
      {"X", {"X", "X", "X"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Ids(Lay(row3, {}, macGrila, 100, 100, 0, 0, c.start).out), c.ids) << c.start;

  // Five frames in a row, the third removed by a cut zone.
  const TPoly2D row5 = Box(1, 1, 499, 99);
  const TPoly2D cut = Box(240, 40, 260, 60);
  EXPECT_EQ(Ids(Lay(row5, {&cut}, macGrila, 100, 100, 0, 0, "11", true, 4).out),
            QStringList({"11", "12", "17", "18"}));
  EXPECT_EQ(Ids(Lay(row5, {&cut}, macGrila, 100, 100, 0, 0, "11", true, 0).out),
            QStringList({"11", "12", "13", "14"}));
  EXPECT_EQ(Ids(Lay(row5, {&cut}, macGrila, 100, 100, 0, 0, "11", false, 4).out),
            QStringList({"11", "12", "13", "14"}));
  EXPECT_EQ(Ids(Lay(row5, {&cut}, macGrila, 100, 100, 0, 0, "11", true, 4, false).out),
            QStringList({"", "", "", ""}));
}

TEST(PlnsLayout, OffsetRowsNeedTheRowLines) {
  // Wholly inside one row band, touching neither line: no frames at all.
  EXPECT_EQ(Lay(Box(10, 10, 90, 90), {}, macRandDec, 100, 100, 0, 0).out.Count(), 0);
  // A staircase: each row is placed over its own part and aligned with the
  // row below where its part allows.
  const TPoly2D stair = Poly({{0, -5}, {530, -5}, {530, 95}, {260, 95}, {260, 195}, {120, 195},
                              {120, 295}, {0, 295}});
  const Layout l = Lay(stair, {}, macRandDec, 100, 100, 0, 0);
  ASSERT_GT(l.out.Count(), 0);
  for (int i = 0; i < l.out.Count(); ++i)
    EXPECT_TRUE(RectIntersectPoly(l.out.Get(i), stair)) << i;
}

TEST(PlnsLayout, StopCallbackEndsAtOnceWithWhatWasKept) {
  const TPoly2D zone = Box(0.5, 0.5, 999.5, 999.5);
  for (TModAranjChen mode : {macGrila, macCaramizi, macRandDec}) {
    TPlnsPrepared p;
    ASSERT_TRUE(PreparePlnsLayout(zone, 0, 0, 10, 10, p));
    TPlnsLayoutInput in;
    in.Zona = &zone;
    in.Mode = mode;
    in.W = in.H = 10;
    in.nX = p.nX, in.nY = p.nY;
    in.Rtot = p.Rtot;
    in.NrStart = "1";
    int polls = 0;
    TRectRealList out;
    CalcPlnsLayout(in, out, [&] { return ++polls <= 50; });
    EXPECT_EQ(polls, 51) << int(mode);
    EXPECT_LT(out.Count(), 50) << int(mode);
  }
}

// Square, concave and holed zones, with and without cut zones, origins on
// both sides of zero, each checked by shapely.
TEST(PlnsLayout, LayoutsAgreeWithShapely) {
  PLOVIT_REQUIRE_PY_MODULE("shapely");
  const TPoly2D square = Box(-1234.5, -321.25, 987.75, 1111.5);
  const TPoly2D concave = Poly({{-500.3, -400.7}, {800.2, -400.7}, {800.2, 900.9}, {300.4, 900.9},
                                {300.4, 100.1}, {-100.6, 100.1}, {-100.6, 700.3}, {-500.3, 700.3}});
  // A ring zone: the inner court is a cut zone.
  const TPoly2D outer = Box(10010.5, 5020.5, 12990.5, 7980.5);
  const TPoly2D court = Box(10800.3, 5800.7, 12200.9, 7100.1);
  const TPoly2D cutA = Poly({{-300.1, -200.2}, {-150.3, -180.4}, {-200.5, 50.6}});
  const TPoly2D cutB = Box(500.5, 500.5, 700.5, 800.5);
  struct Case {
    const char* what;
    const TPoly2D* zone;
    std::vector<const TPoly2D*> cuts;
    double xo, yo, w, h;
  } cases[] = {
      {"square", &square, {}, 0, 0, 150, 210},
      {"square, negative origin, cut", &square, {&cutA}, -2000, -700, 175, 125},
      {"concave", &concave, {}, 33, -41, 97, 143},
      {"concave with cuts", &concave, {&cutA, &cutB}, -600, 5, 120, 80},
      {"holed", &outer, {&court}, 10000, 5000, 300, 250},
  };
  QTemporaryDir dir;
  int n = 0;
  for (const Case& c : cases) {
    for (TModAranjChen mode : {macGrila, macCaramizi, macRandDec}) {
      const Layout l = Lay(*c.zone, c.cuts, mode, c.w, c.h, c.xo, c.yo);
      ASSERT_GT(l.out.Count(), 0) << c.what << " mode " << int(mode);
      QJsonArray cuts, kept;
      for (const TPoly2D* p : c.cuts) cuts.append(Ring(*p));
      for (int i = 0; i < l.out.Count(); ++i) {
        const TRectReal f = l.out.Get(i);
        kept.append(QJsonArray{f.Left, f.Bottom, f.Right, f.Top});
      }
      const QJsonObject o{{"zone", Ring(*c.zone)},
                          {"cuts", cuts},
                          {"mode", int(mode)},
                          {"rtot", QJsonArray{l.prep.Rtot.Left, l.prep.Rtot.Bottom,
                                              l.prep.Rtot.Right, l.prep.Rtot.Top}},
                          {"w", c.w},
                          {"h", c.h},
                          {"nx", l.prep.nX},
                          {"ny", l.prep.nY},
                          {"kept", kept}};
      const QString file = dir.filePath(QStringLiteral("case%1.json").arg(n++));
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(QJsonDocument(o).toJson());
      f.close();
      const auto py = test::Run(QStringLiteral("/usr/bin/python3"),
                                {QStringLiteral(PLOVIT_TEST_DATA_DIR "/plns_oracle.py"), file});
      EXPECT_EQ(py.exitCode, 0) << c.what << " mode " << int(mode) << ": " << py.out.constData()
                                << py.err.constData();
    }
  }
}

// The layout keeps exactly the frames that the plain frame test keeps, on
// zones made to meet the frames in every way: a spiky star of long and short
// sides, vertices and sides lying on the frame lines, sides a hair's breadth
// high, vertices at the corners' heights, a cut zone touching frames at one
// corner, and an open outline.
TEST(PlnsLayout, GridKeepsWhatThePlainFrameTestKeeps) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> rad(300, 1000);
  TPoly2D star;
  for (int i = 0; i < 600; ++i) {
    const double a = 2 * M_PI * i / 600, r = rad(rng);
    star.AddPoint(37.1 + r * std::cos(a), -12.9 + r * std::sin(a));
  }
  star.SetClosed(true);
  // Vertices on the lines of 100 x 100 frames, sides along them, a side
  // 1e-9 high, and one 1e-6 high.
  const TPoly2D onLines = Poly({{0, 0}, {300, 0}, {300, 100}, {400, 100}, {400, 300}, {250, 300},
                                {200, 200 + 1e-9}, {100, 200}, {100, 300 + 1e-6}, {0, 300}});
  // A zone whose vertex heights are the frames' corner heights (200, 100).
  const TPoly2D heights = Poly({{-50, 100}, {150, 200}, {350, 100}, {150, 0.5}, {520, -100}, {-80, -100}});
  // Large zones whose right side zigzags far from the inner frames: through
  // vertices at the frames' corner heights (0, 100), or across them on
  // sides 2e-5 high, which the point test does not count as crossings.
  const TPoly2D throughVertices = Poly({{-1000, -1000}, {1000, -1000}, {1100, 0}, {1000, 50}, {1100, 100},
                                        {1000, 1000}, {-1000, 1000}});
  const TPoly2D hairSides = Poly({{-1000, -1000}, {1000, -1000}, {1100, -1e-5}, {1000, 1e-5}, {1100, 100 - 1e-5},
                                  {1000, 100 + 1e-5}, {1000, 1000}, {-1000, 1000}});
  TPoly2D open = onLines;
  open.SetClosed(false);
  const TPoly2D cornerCut = Box(200, 100, 250, 150);   // meets frames at their corners
  const TPoly2D sideCut = Poly({{100, 0}, {150, 50}, {100, 100}});  // on a frame line
  struct Case {
    const char* what;
    const TPoly2D* zone;
    std::vector<const TPoly2D*> cuts;
    double w, h;
  } cases[] = {
      {"star", &star, {&cornerCut}, 97, 61},
      {"star, frames along its spikes", &star, {}, 13, 400},
      {"vertices and sides on the frame lines", &onLines, {&cornerCut, &sideCut}, 100, 100},
      {"vertices at the corners' heights", &heights, {&sideCut}, 100, 100},
      {"an open outline", &open, {}, 100, 100},
      {"through vertices at the corners' heights", &throughVertices, {}, 100, 100},
      {"across sides a hair's breadth high", &hairSides, {}, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Layout l = Lay(*c.zone, c.cuts, macGrila, c.w, c.h, 0, 0, QStringLiteral("1"), false, 0, false);
    std::vector<std::array<double, 4>> want;
    for (int r = 0; r <= l.prep.nY; ++r)
      for (int k = 0; k <= l.prep.nX; ++k) {
        TRectReal f;
        f.Left = l.prep.Rtot.Left + k * c.w;
        f.Right = f.Left + c.w;
        f.Top = l.prep.Rtot.Top - r * c.h;
        f.Bottom = f.Top - c.h;
        bool cut = false;
        for (const TPoly2D* p : c.cuts) cut = cut || RectIntersectPoly(f, *p);
        if (RectIntersectPoly(f, *c.zone) && !cut) want.push_back({f.Left, f.Bottom, f.Right, f.Top});
      }
    ASSERT_EQ(l.out.Count(), int(want.size()));
    for (int i = 0; i < l.out.Count(); ++i) {
      const TRectReal f = l.out.Get(i);
      EXPECT_EQ((std::array<double, 4>{f.Left, f.Bottom, f.Right, f.Top}), want[size_t(i)]) << "frame " << i;
    }
  }
}

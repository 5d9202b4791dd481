// The terrain model: faces from corners, heights against numpy's barycentric
// interpolation, level lines against matplotlib's tricontour on seeded random
// triangle networks, flat outlines and the chaining rules.
#include "TerrainModel.h"

#include "PlovitTest.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include "TestDataDir.h"

using namespace plovit::plugin;

namespace {

bool TerrainOracleReady() {
  const auto r = plovit::test::Run(QStringLiteral("/usr/bin/python3"),
                                   {QStringLiteral("-c"), QStringLiteral("import numpy, matplotlib")});
  return r.finished && r.exitCode == 0;
}

#define TERRAIN_REQUIRE_ORACLE()                                                        \
  do {                                                                                  \
    PLOVIT_REQUIRE_TOOL("python3");                                                     \
    if (!TerrainOracleReady()) {                                                        \
      if (plovit::test::UnderCi()) FAIL() << "python3 numpy and matplotlib missing under CI"; \
      GTEST_SKIP() << "python3 numpy or matplotlib not installed";                      \
    }                                                                                   \
  } while (0)

// Runs the oracle on a JSON text; its output, prefixed "FAILED" when it failed.
QString RunOracle(const char* mode, const std::string& json) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/in.json";
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return "FAILED: not written";
  f.write(json.c_str());
  f.close();
  const auto r = plovit::test::Run(
      QStringLiteral("/usr/bin/python3"),
      {plovit::test::TestDataDir() + "/terrain_oracle.py", QString::fromLatin1(mode), path}, {},
      300000);
  const QString out = QString::fromUtf8(r.out + r.err);
  return r.finished && r.exitCode == 0 ? out : "FAILED\n" + out;
}

std::string VerticesJson(const TerrainModel& t) {
  std::ostringstream o;
  o.precision(17);
  o << "[";
  for (size_t i = 0; i < t.vertices.size(); ++i)
    o << (i ? "," : "") << "[" << t.vertices[i].x << "," << t.vertices[i].y << "," << t.vertices[i].z << "]";
  o << "]";
  return o.str();
}

// A jittered grid of n x n vertices with random heights; cells as
// quadrilaterals (quads) or as two triangles.
void RandomNetwork(TerrainModel& t, int n, unsigned seed, bool quads) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> jitter(-0.3, 0.3), height(100.0, 110.0);
  t.Reset();
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) t.AddVertex(j * 10.0 + jitter(rng), i * 10.0 + jitter(rng), height(rng));
  for (int i = 0; i + 1 < n; ++i)
    for (int j = 0; j + 1 < n; ++j) {
      const int a = i * n + j, b = a + 1, c = a + n + 1, d = a + n;
      if (quads && (i + j) % 3 != 0) {
        ASSERT_TRUE(t.AddFace(a, b, c, d));
      } else {
        ASSERT_TRUE(t.AddFace(a, b, c, c));
        ASSERT_TRUE(t.AddFace(a, c, d, d));
      }
    }
}

}  // namespace

TEST(TerrainModel, FacesFromCornersAndIndexChecks) {
  struct Case {
    const char* what;
    Point3 d;
    bool triangle;
  } cases[] = {
      {"four distinct corners", {0, 10, 5}, false},
      {"fourth repeats third", {10, 10, 3}, true},
      {"fourth within 1e-6 of first", {0, 0.0000005, 1}, true},
      {"fourth 2e-6 from the third", {10, 10.000002, 3}, false},
  };
  for (const Case& c : cases) {
    TerrainModel t;
    t.Reset();
    t.AddVertex(0, 0, 1);
    t.AddVertex(10, 0, 2);
    t.AddVertex(10, 10, 3);
    t.AddVertex(c.d.x, c.d.y, c.d.z);
    ASSERT_TRUE(t.AddFace(0, 1, 2, 3)) << c.what;
    EXPECT_EQ(t.faces[0].IsTriangle(), c.triangle) << c.what;
    EXPECT_EQ(t.minLevel, std::min(1.0, c.d.z)) << c.what;
    EXPECT_EQ(t.maxLevel, std::max(3.0, c.d.z)) << c.what;
  }
  TerrainModel t;
  t.Reset();
  EXPECT_EQ(t.minLevel, 3.4e38);
  EXPECT_EQ(t.maxLevel, -3.4e38);
  t.AddVertex(0, 0, 0);
  t.AddVertex(1, 0, 0);
  t.AddVertex(0, 1, 0);
  EXPECT_FALSE(t.AddFace(0, 1, 3, 3));
  EXPECT_FALSE(t.AddFace(-1, 1, 2, 2));
  EXPECT_EQ(t.FaceCount(), 0);
  double z = 7;
  EXPECT_FALSE(t.HeightAt(0.2, 0.2, z));  // no face at all
}

TEST(TerrainModel, HeightsAgreeWithBarycentricInterpolation) {
  TERRAIN_REQUIRE_ORACLE();
  TerrainModel t;
  RandomNetwork(t, 8, 4711, true);
  std::mt19937 rng(99);
  std::uniform_real_distribution<double> at(-5.0, 75.0);
  std::ostringstream o;
  o.precision(17);
  std::ostringstream pts, found, zs;
  pts.precision(17);
  zs.precision(17);
  int inside = 0;
  for (int k = 0; k < 400; ++k) {
    double x = at(rng), y = at(rng), z = 0;
    if (k < 20) {  // vertices and inner edges' midpoints: the boundary belongs to a face
      const size_t idx = static_cast<size_t>((1 + k % 5) * 8 + 1 + (k / 5) % 5);
      const Point3& v = t.vertices[idx];
      const Point3& w = t.vertices[idx + 1];
      x = k % 2 ? v.x : (v.x + w.x) / 2;
      y = k % 2 ? v.y : (v.y + w.y) / 2;
    }
    const bool f = t.HeightAt(x, y, z);
    inside += f;
    pts << (k ? "," : "") << "[" << x << "," << y << "]";
    found << (k ? "," : "") << (f ? "true" : "false");
    zs << (k ? "," : "") << (f ? z : 0.0);
  }
  EXPECT_GT(inside, 250);
  o << "{\"vertices\":" << VerticesJson(t) << ",\"faces\":[";
  for (size_t i = 0; i < t.faces.size(); ++i) {
    const ModelFace& f = t.faces[i];
    o << (i ? "," : "") << "[" << f.a << "," << f.b << "," << f.c << "," << f.d << "]";
  }
  o << "],\"points\":[" << pts.str() << "],\"found\":[" << found.str() << "],\"z\":[" << zs.str() << "]}";
  const QString out = RunOracle("heights", o.str());
  EXPECT_FALSE(out.startsWith("FAILED")) << out.toStdString();
}

TEST(TerrainModel, LevelLinesLieOnTricontourPaths) {
  TERRAIN_REQUIRE_ORACLE();
  for (unsigned seed : {1u, 2u, 3u}) {
    TerrainModel t;
    RandomNetwork(t, 12, seed, false);
    std::ostringstream o;
    o.precision(17);
    o << "{\"vertices\":" << VerticesJson(t) << ",\"triangles\":[";
    for (size_t i = 0; i < t.faces.size(); ++i)
      o << (i ? "," : "") << "[" << t.faces[i].a << "," << t.faces[i].b << "," << t.faces[i].c << "]";
    o << "],\"levels\":{";
    int lines = 0;
    const double levels[] = {101.25, 103.5, 105.0, 106.75, 108.5};
    for (size_t li = 0; li < std::size(levels); ++li) {
      t.TraceLevel(levels[li]);
      o << (li ? "," : "") << "\"" << levels[li] << "\":[";
      for (size_t k = 0; k < t.traced.size(); ++k) {
        const VertexList& l = t.traced[k];
        EXPECT_EQ(l.closed != 0, Near(l.Pt(0), l.Pt(l.Count() - 1), 1e-6));
        o << (k ? "," : "") << "[";
        for (int v = 0; v < l.Count(); ++v) o << (v ? "," : "") << "[" << l.V(v).x << "," << l.V(v).y << "]";
        o << "]";
      }
      lines += static_cast<int>(t.traced.size());
      o << "]";
    }
    o << "}}";
    EXPECT_GT(lines, 10) << seed;
    const QString out = RunOracle("levels", o.str());
    EXPECT_FALSE(out.startsWith("FAILED")) << "seed " << seed << "\n" << out.toStdString();
  }
}

TEST(TerrainModel, FlatFacesAtTheLevelGiveTheirOutline) {
  // a flat square of two triangles and a flat quadrilateral beside it at 5,
  // a sloping triangle above: the level along the edge the sloping face
  // shares, then the outline of the flat region, closed
  TerrainModel t;
  t.Reset();
  const double v[][3] = {{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}, {20, 0, 5}, {20, 10, 5}, {10, 20, 9}};
  for (const auto& p : v) t.AddVertex(p[0], p[1], p[2]);
  ASSERT_TRUE(t.AddFace(0, 1, 2, 2));
  ASSERT_TRUE(t.AddFace(0, 2, 3, 3));
  ASSERT_TRUE(t.AddFace(1, 4, 5, 2));
  ASSERT_TRUE(t.AddFace(3, 2, 6, 6));
  t.TraceLevel(5.0);
  ASSERT_EQ(t.traced.size(), 2u);
  EXPECT_EQ(t.traced[0].closed, 0);
  EXPECT_NEAR(t.traced[0].length, 10.0, 1e-12);
  const VertexList& l = t.traced[1];
  EXPECT_EQ(l.closed, 1);
  EXPECT_EQ(l.Count(), 7);
  EXPECT_NEAR(l.length, 60.0, 1e-9);
  // a level at the top of the peak draws nothing; just under it, a short line
  t.TraceLevel(9.0);
  EXPECT_TRUE(t.traced.empty());
  t.TraceLevel(8.0);
  ASSERT_EQ(t.traced.size(), 1u);
  EXPECT_EQ(t.traced[0].closed, 0);
}

// The levels of a run: a level on a minimum above the origin is drawn and
// one on such a maximum is not; below the origin the halves round toward
// zero too, so the ends swap (a flat bottom at -13 is not outlined).
TEST(TerrainModel, LevelRangeRoundsHalvesTowardZero) {
  struct Case {
    double min, max, origin, step;
    long first, last;
  } cases[] = {
      {10.0, 13.0, 0, 1, 10, 12},   {-13.0, -10.0, 0, 1, -12, -10}, {10.2, 13.7, 0, 0.5, 21, 27},
      {-2.0, 3.0, 0, 1, -1, 2},     {1.0, 2.0, 0.5, 1, 1, 1},       {0.0, 1e-3, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    long first = 99, last = 99;
    ASSERT_TRUE(TerrainModel::LevelIndexRange(c.min, c.max, c.origin, c.step, first, last)) << c.min;
    EXPECT_EQ(first, c.first) << c.min << " .. " << c.max;
    EXPECT_EQ(last, c.last) << c.min << " .. " << c.max;
  }
  long first = 0, last = 0;
  for (double step : {0.0, -1.0, std::nan("")})
    EXPECT_FALSE(TerrainModel::LevelIndexRange(0, 10, 0, step, first, last)) << step;
  EXPECT_FALSE(TerrainModel::LevelIndexRange(0, 1e20, 0, 1e-3, first, last));
}

TEST(TerrainModel, ChainingRules) {
  struct Case {
    const char* what;
    std::vector<PlanSegment> segments;
    std::vector<std::vector<Point2>> lines;
  } cases[] = {
      {"start at the highest first end, back side in order",
       {{{0, 0}, {1, 0}}, {{1, 0}, {2, 1}}, {{0, 5}, {0, 0}}},
       {{{0, 5}, {0, 0}, {1, 0}, {2, 1}}}},
      {"front side attached from the far end, reversed when its last vertex is highest",
       {{{0, 0}, {1, 0}}, {{2, 3}, {1, 0}}, {{-1, 1}, {0, 0}}},
       {{{2, 3}, {1, 0}, {0, 0}, {-1, 1}}}},
      {"tie in y: the smaller azimuth starts",
       {{{0, 5}, {-1, 5}}, {{0, 5}, {1, 5}}},
       {{{-1, 5}, {0, 5}, {1, 5}}}},
      {"a duplicate pair vanishes",
       {{{0, 0}, {1, 0}}, {{1, 0}, {0, 0}}, {{5, 5}, {6, 6}}},
       {{{6, 6}, {5, 5}}}},
      {"a gap of 2e-6 is not joined, 5e-7 is",
       {{{0, 1}, {1, 0}}, {{1.000002, 0}, {2, 0}}, {{2.0000005, 0}, {3, -1}}},
       {{{0, 1}, {1, 0}}, {{1.000002, 0}, {2, 0}, {3, -1}}}},
      {"a ring grows at its front and closes with its first vertex repeated",
       {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 0}}},
       {{{0, 0}, {1, 0}, {1, 1}, {0, 0}}}},
  };
  for (const Case& c : cases) {
    TerrainModel t;
    t.Reset();
    t.levelSegments = c.segments;
    t.ChainLevelSegments();
    EXPECT_TRUE(t.levelSegments.empty());
    ASSERT_EQ(t.traced.size(), c.lines.size()) << c.what;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      const VertexList& l = t.traced[i];
      ASSERT_EQ(l.Count(), static_cast<int>(c.lines[i].size())) << c.what << " line " << i;
      for (int k = 0; k < l.Count(); ++k) {
        EXPECT_EQ(l.V(k).x, c.lines[i][static_cast<size_t>(k)].x) << c.what << " line " << i << " vertex " << k;
        EXPECT_EQ(l.V(k).y, c.lines[i][static_cast<size_t>(k)].y) << c.what << " line " << i << " vertex " << k;
      }
    }
  }
}

TEST(TerrainModel, BoundaryNormals) {
  // a square of two triangles split along (0,0)-(10,10)
  TerrainModel t;
  t.Reset();
  for (const Point2& p : {Point2{0, 0}, Point2{10, 0}, Point2{10, 10}, Point2{0, 10}}) t.AddVertex(p.x, p.y, 1);
  ASSERT_TRUE(t.AddFace(0, 1, 2, 2));
  ASSERT_TRUE(t.AddFace(0, 2, 3, 3));
  const double pi = std::acos(-1.0);
  struct Case {
    const char* what;
    Point2 p;
    bool found;
    double angle;
  } cases[] = {
      {"bottom edge", {5, 0}, true, 1.5 * pi},
      {"right edge", {10, 5}, true, 0},
      {"top edge, second face", {4, 10}, true, 0.5 * pi},
      {"corner: across the first edge that leaves the model", {0, 0}, true, 1.5 * pi},
      {"inner edge: the first face decides", {5, 5}, true, 0.75 * pi},
      {"inside", {3, 7}, false, 9},
      {"outside", {30, 7}, false, 9},
  };
  for (const Case& c : cases) {
    double a = 9;
    EXPECT_EQ(t.BoundaryNormalAt(c.p, a), c.found) << c.what;
    EXPECT_NEAR(a, c.angle, 1e-9) << c.what;
  }
}

namespace {

// The chaining as a scan of every segment in position order: the rules the
// faster chaining must give line for line.
std::vector<VertexList> ChainByScanning(std::vector<PlanSegment> seg) {
  const double tol = 1e-6;
  const size_t n = seg.size();
  std::vector<char> marked(n, 0);
  for (size_t i = 0; i < n; ++i) {
    if (marked[i]) continue;
    for (size_t j = i + 1; j < n; ++j)
      if (!marked[j] && SameSegment(seg[i].p, seg[i].q, seg[j].p, seg[j].q, tol)) marked[i] = marked[j] = 1;
  }
  auto meet = [&](const Point2& a, const Point2& b) { return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol; };
  auto azimuth = [](const PlanSegment& s) { return NormalizeAngle(2.5 * std::acos(-1.0) - AngleOf(s.p, s.q)); };
  std::vector<VertexList> out;
  for (size_t s = 0; s < n; ++s) {
    if (marked[s]) continue;
    size_t start = s;
    for (size_t i = s; i < n; ++i)
      if (!marked[i] && seg[i].p.y > seg[start].p.y) start = i;
    for (size_t i = s; i < n; ++i) {
      if (marked[i] || i == start || !(std::fabs(seg[i].p.y - seg[start].p.y) < tol)) continue;
      if (azimuth(seg[i]) < azimuth(seg[start])) start = i;
      break;
    }
    std::swap(seg[start], seg[s]);
    marked[s] = 1;
    Point2 front = seg[s].p, back = seg[s].q;
    std::vector<Point2> fs, bs;
    for (bool attached = true; attached;) {
      attached = false;
      for (size_t i = s + 1; i < n; ++i) {
        if (marked[i]) continue;
        const PlanSegment& t = seg[i];
        if (meet(t.p, front)) fs.push_back(front = t.q);
        else if (meet(t.q, front)) fs.push_back(front = t.p);
        else if (meet(t.p, back)) bs.push_back(back = t.q);
        else if (meet(t.q, back)) bs.push_back(back = t.p);
        else continue;
        marked[i] = 1;
        attached = true;
      }
    }
    VertexList l;
    for (auto it = fs.rbegin(); it != fs.rend(); ++it) l.AppendVertex(*it, 0);
    l.vertices.push_back({seg[s].p.x, seg[s].p.y});
    l.vertices.push_back({seg[s].q.x, seg[s].q.y});
    for (const Point2& p : bs) l.vertices.push_back({p.x, p.y});
    l.UpdateClosed();
    l.ReverseIfEndsHighest();
    out.push_back(l);
  }
  return out;
}

}  // namespace

// Segments found by their ends give the lines of the scan over all
// segments, on random sets full of shared ends, duplicates, near misses
// (5e-7 joins, 2e-6 does not) and ties in y: on a lattice of whole metres
// (ends on the sides of the end grid's cells, 64e-6 wide), moved off them by
// half a cell, or by a little so that near misses fall on either side, far
// from the origin, and in sets of hundreds of segments (more than the first
// lines, whose starts are found by a scan).
TEST(TerrainModel, ChainingByEndsMatchesTheScan) {
  struct Case {
    const char* what;
    double x0, y0;
    int side, fewest, most, rounds, lines, closed, linesInARound;
  } cases[] = {
      {"whole metres", 0, 0, 5, 2, 60, 400, 2000, 10, 0},
      {"half a cell off", 3.2e-5, 3.2e-5, 5, 2, 60, 200, 1000, 2, 0},
      {"by the cells' sides", 2.5e-7, 2.5e-7, 5, 2, 60, 200, 1000, 2, 0},
      {"far from the origin", 500000.123457, 300000.987654, 5, 2, 60, 200, 1000, 2, 0},
      {"hundreds of segments", 0.25, -17.5, 14, 200, 400, 30, 600, 0, 40},
  };
  for (const Case& c : cases) {
    std::mt19937 rng(4242);
    std::uniform_int_distribution<int> lattice(0, c.side), count(c.fewest, c.most), nudge(0, 5);
    const double nudges[] = {0, 0, 0, 5e-7, -5e-7, 2e-6};
    int lines = 0, closed = 0, most = 0;
    for (int round = 0; round < c.rounds; ++round) {
      std::vector<PlanSegment> seg;
      const int n = count(rng);
      for (int k = 0; k < n; ++k) {
        PlanSegment s{{c.x0 + lattice(rng), c.y0 + lattice(rng)}, {c.x0 + lattice(rng), c.y0 + lattice(rng)}};
        s.p.x += nudges[nudge(rng)];
        s.q.y += nudges[nudge(rng)];
        if (Near(s.p, s.q, 1e-3)) continue;
        seg.push_back(s);
        if (k % 7 == 0) seg.push_back({s.q, s.p});  // a duplicate, reversed
      }
      const std::vector<VertexList> want = ChainByScanning(seg);
      TerrainModel t;
      t.Reset();
      t.levelSegments = seg;
      t.ChainLevelSegments();
      ASSERT_EQ(t.traced.size(), want.size()) << c.what << " round " << round;
      for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(t.traced[i].Count(), want[i].Count()) << c.what << " round " << round << " line " << i;
        for (int k = 0; k < want[i].Count(); ++k) {
          ASSERT_EQ(t.traced[i].V(k).x, want[i].V(k).x) << c.what << " round " << round << " line " << i << " vertex " << k;
          ASSERT_EQ(t.traced[i].V(k).y, want[i].V(k).y) << c.what << " round " << round << " line " << i << " vertex " << k;
        }
        closed += t.traced[i].closed;
      }
      lines += static_cast<int>(want.size());
      most = std::max(most, static_cast<int>(want.size()));
    }
    EXPECT_GT(lines, c.lines) << c.what;
    EXPECT_GT(closed, c.closed) << c.what;
    EXPECT_GT(most, c.linesInARound) << c.what;
  }
}

// First ends at an infinite y chain as the scan says (the greatest is the
// start, with no near ties), and a y that is not a number still starts a
// line: every segment ends in one line, none is read past the list.
TEST(TerrainModel, ChainingTakesEndsWithoutAFiniteY) {
  std::mt19937 rng(77);
  std::uniform_int_distribution<int> lattice(0, 5), count(2, 40), pick(0, 9);
  const double odd[] = {HUGE_VAL, -HUGE_VAL};
  for (int round = 0; round < 200; ++round) {
    std::vector<PlanSegment> seg;
    const int n = count(rng);
    for (int k = 0; k < n; ++k) {
      PlanSegment s{{double(lattice(rng)), double(lattice(rng))}, {double(lattice(rng)), double(lattice(rng))}};
      if (Near(s.p, s.q, 1e-3)) continue;
      if (pick(rng) < 2) s.p.y = odd[pick(rng) % 2];
      seg.push_back(s);
    }
    const std::vector<VertexList> want = ChainByScanning(seg);
    TerrainModel t;
    t.Reset();
    t.levelSegments = seg;
    t.ChainLevelSegments();
    ASSERT_EQ(t.traced.size(), want.size()) << "round " << round;
    for (size_t i = 0; i < want.size(); ++i) {
      ASSERT_EQ(t.traced[i].Count(), want[i].Count()) << "round " << round << " line " << i;
      for (int k = 0; k < want[i].Count(); ++k) {
        ASSERT_EQ(t.traced[i].V(k).x, want[i].V(k).x) << "round " << round << " line " << i << " vertex " << k;
        ASSERT_EQ(t.traced[i].V(k).y, want[i].V(k).y) << "round " << round << " line " << i << " vertex " << k;
      }
    }
  }
  // not a number at the top and further down: each of the five segments in
  // a line (the lines hold one vertex more than their segments)
  TerrainModel t;
  t.Reset();
  t.levelSegments = {{{0, std::nan("")}, {1, 1}}, {{1, 1}, {2, 2}}, {{5, 5}, {6, std::nan("")}},
                     {{7, std::nan("")}, {8, 8}}, {{8, 8}, {9, 3}}};
  t.ChainLevelSegments();
  int chords = 0;
  for (const VertexList& l : t.traced) chords += l.Count() - 1;
  EXPECT_EQ(chords, 5);
}

// A level looks only at the faces of its band of heights: the chords and the
// flat edges are those of looking at every face (a model with a face of no
// height looks at every face), at levels through vertices, between them, on
// flat faces and outside the model, and again after faces were added.
TEST(TerrainModel, LevelsByBandsGiveWhatEveryFaceGives) {
  for (bool quads : {false, true}) {
    TerrainModel banded, every;
    RandomNetwork(banded, 40, 17, quads);
    RandomNetwork(every, 40, 17, quads);
    // A flat patch at 104.
    for (TerrainModel* t : {&banded, &every}) {
      const int v = t->VertexCount();
      t->AddVertex(500, 500, 104), t->AddVertex(510, 500, 104), t->AddVertex(510, 510, 104);
      ASSERT_TRUE(t->AddFace(v, v + 1, v + 2, v + 2));
    }
    auto noHeight = [](TerrainModel& t) {
      const int v = t.VertexCount();
      t.AddVertex(900, 900, std::nan("")), t.AddVertex(910, 900, 1), t.AddVertex(910, 910, 1);
      ASSERT_TRUE(t.AddFace(v, v + 1, v + 2, v + 2));
    };
    noHeight(every);
    auto same = [&](const std::string& what) {
      std::vector<double> levels = {99, 100.5, 104, 111, banded.vertices[7].z, banded.vertices[300].z};
      for (int k = 0; k < 40; ++k) levels.push_back(100 + k * 0.25);
      for (double L : levels) {
        banded.level = every.level = L;
        banded.TraceLevelSegments();
        every.TraceLevelSegments();
        ASSERT_EQ(banded.levelSegments.size(), every.levelSegments.size()) << what << " level " << L;
        for (size_t i = 0; i < every.levelSegments.size(); ++i) {
          const PlanSegment &a = banded.levelSegments[i], &b = every.levelSegments[i];
          ASSERT_TRUE(a.p.x == b.p.x && a.p.y == b.p.y && a.q.x == b.q.x && a.q.y == b.q.y)
              << what << " level " << L << " chord " << i;
        }
        ASSERT_EQ(banded.flatEdges.size(), every.flatEdges.size()) << what << " level " << L;
      }
    };
    same(quads ? "quadrilaterals" : "triangles");
    // Faces added after a level was traced are found by the next one.
    for (TerrainModel* t : {&banded, &every}) {
      const int v = t->VertexCount();
      t->AddVertex(600, 600, 95), t->AddVertex(620, 600, 115), t->AddVertex(620, 620, 105);
      ASSERT_TRUE(t->AddFace(v, v + 1, v + 2, v + 2));
    }
    same(std::string(quads ? "quadrilaterals" : "triangles") + ", faces added");
  }
}

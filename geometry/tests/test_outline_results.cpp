// Outlines of a table of parcel sets held against recorded results: every
// vertex (exact, in order), the error code and index, the hole's area and
// centre, the free area and the border-first order of the triangles. The
// recorded file is data/outline_results.txt; it is written anew (and the test
// passes) when PLOVIT_WRITE_OUTLINE_RESULTS is set, so a deliberate change of
// results is one command, and a change made for speed shows as a failure.
#include "Geometry.h"
#include "PlovitTest.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include "TestDataDir.h"

using namespace plovit;

namespace {

struct ParcelSet {
  std::string name;
  std::vector<std::unique_ptr<TPoly2D>> polys;  // null entries stay null
  void Add(const std::vector<TPt2DRec>& pts, bool closed = true) {
    auto p = std::make_unique<TPoly2D>();
    for (const auto& v : pts) p->AddPoint(v);
    p->SetClosed(closed);
    polys.push_back(std::move(p));
  }
  TLstPoly2D List() const {
    TLstPoly2D l;
    for (const auto& p : polys) l.push_back(p.get());
    return l;
  }
};

struct GridOptions {
  int cols = 6, rows = 6;
  double x0 = 0, y0 = 0, step = 10, jitter = 0;  // inner nodes moved up to jitter
  unsigned seed = 1;
  double dropShare = 0;     // cells left out (holes, islands)
  double splitShare = 0;    // cells cut into two triangles along a diagonal
  double mergeShare = 0;    // cells joined with the one to their right (sides shared in part)
  double reverseShare = 0;  // cells given the other orientation
  bool roundMm = true;      // coordinates rounded to the millimetre
  double nearBorder = 0;    // nodes this close to a millimetre (x) or micrometre (y)
  double noise = 0;         // each parcel's own copy of a node moved up to this much
};

// A grid of quadrilateral parcels with moved inner nodes; some cells left
// out, cut in two or joined with a neighbour, as the options ask.
ParcelSet Grid(const std::string& name, const GridOptions& o) {
  std::mt19937_64 rng(o.seed);
  std::uniform_real_distribution<double> u(-o.jitter, o.jitter), share(0, 1);
  std::vector<std::vector<TPt2DRec>> node(o.cols + 1, std::vector<TPt2DRec>(o.rows + 1));
  for (int i = 0; i <= o.cols; ++i)
    for (int j = 0; j <= o.rows; ++j) {
      const bool inner = i > 0 && j > 0 && i < o.cols && j < o.rows;
      double x = o.x0 + o.step * i + (inner ? u(rng) : 0);
      double y = o.y0 + o.step * j + (inner ? u(rng) : 0);
      if (o.roundMm) {
        x = std::round(x * 1000) / 1000;
        y = std::round(y * 1000) / 1000;
      }
      if (o.nearBorder > 0) {
        x = std::round(x * 1e3) / 1e3 + (share(rng) < 0.5 ? -1 : 1) * o.nearBorder * share(rng);
        y = std::round(y * 1e6) / 1e6 + (share(rng) < 0.5 ? -1 : 1) * o.nearBorder * share(rng);
      }
      node[i][j] = {x, y, 0};
    }
  ParcelSet s;
  s.name = name;
  std::vector<std::vector<char>> taken(o.cols, std::vector<char>(o.rows, 0));
  for (int i = 0; i < o.cols; ++i)
    for (int j = 0; j < o.rows; ++j) {
      if (taken[i][j]) continue;
      taken[i][j] = 1;
      if (share(rng) < o.dropShare) continue;
      const TPt2DRec a = node[i][j], b = node[i + 1][j], c = node[i + 1][j + 1], d = node[i][j + 1];
      std::vector<std::vector<TPt2DRec>> parts;
      if (i + 1 < o.cols && !taken[i + 1][j] && share(rng) < o.mergeShare) {
        taken[i + 1][j] = 1;
        // The joined parcel keeps only its corners: its bottom and top sides
        // each meet two sides of the neighbours below and above.
        parts.push_back({a, node[i + 2][j], node[i + 2][j + 1], d});
      } else if (share(rng) < o.splitShare) {
        parts.push_back({a, b, c});
        parts.push_back({a, c, d});
      } else {
        parts.push_back({a, b, c, d});
      }
      for (auto& p : parts) {
        if (o.noise > 0)
          for (auto& v : p) {
            v.X += (share(rng) * 2 - 1) * o.noise;
            v.Y += (share(rng) * 2 - 1) * o.noise;
          }
        if (share(rng) < o.reverseShare) std::reverse(p.begin(), p.end());
        s.Add(p);
      }
    }
  return s;
}

std::vector<ParcelSet> Table() {
  std::vector<ParcelSet> t;
  {
    GridOptions o;
    o.cols = o.rows = 100;
    o.x0 = 585000;
    o.y0 = 412000;
    o.step = 25;
    o.jitter = 3;
    o.seed = 11;
    t.push_back(Grid("adjacent grid 100 x 100", o));
  }
  {
    GridOptions o;
    o.cols = 30;
    o.rows = 20;
    o.x0 = 585000.5;
    o.y0 = 412000.5;
    o.step = 30;
    o.jitter = 4;
    o.seed = 5;
    o.reverseShare = 0.35;
    t.push_back(Grid("grid 30 x 20, mixed orientations", o));
  }
  {
    // A 6 x 6 block without its four middle cells: a courtyard.
    GridOptions o;
    ParcelSet s = Grid("", o);
    ParcelSet c;
    c.name = "grid with a courtyard";
    for (int k = 0; k < 36; ++k) {
      const int i = k / 6, j = k % 6;
      if ((i == 2 || i == 3) && (j == 2 || j == 3)) continue;
      c.polys.push_back(std::move(s.polys[k]));
    }
    t.push_back(std::move(c));
  }
  {
    GridOptions o;
    o.cols = 5;
    o.rows = 4;
    ParcelSet s = Grid("grid with isolated parcels", o);
    s.Add({{100, 100, 0}, {110, 100, 0}, {110, 110, 0}, {100, 110, 0}});
    s.Add({{-50, 5, 0}, {-40, 5, 0}, {-45, 15, 0}});
    t.push_back(std::move(s));
  }
  {
    // Two groups, the second larger; a null entry and an open line among them.
    ParcelSet s;
    s.name = "two groups, a null entry and an open line";
    s.Add({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    s.polys.push_back(nullptr);
    s.Add({{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}});
    s.Add({{5, 5, 0}, {9, 5, 0}}, false);
    s.Add({{10, 0, 0}, {12, 0, 0}, {12, 2, 0}, {10, 2, 0}});
    s.Add({{12, 0, 0}, {14, 0, 0}, {14, 2, 0}, {12, 2, 0}});
    s.Add({{10, 2, 0}, {14, 2, 0}, {12, 4, 0}});
    t.push_back(std::move(s));
  }
  {
    // Sides shared in part: a wide parcel under two narrow ones, an L-shaped
    // parcel beside them and a parcel whose side carries a middle vertex.
    ParcelSet s;
    s.name = "sides shared in part";
    s.Add({{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {0, 10, 0}});
    s.Add({{0, 10, 0}, {10, 10, 0}, {10, 20, 0}, {0, 20, 0}});
    s.Add({{10, 10, 0}, {20, 10, 0}, {20, 20, 0}, {10, 20, 0}});
    s.Add({{20, 0, 0}, {40, 0, 0}, {40, 30, 0}, {30, 30, 0}, {30, 10, 0}, {20, 10, 0}});
    s.Add({{20, 10, 0}, {30, 10, 0}, {30, 20, 0}, {30, 30, 0}, {20, 30, 0}, {20, 20, 0}});
    s.Add({{0, 20, 0}, {20, 20, 0}, {20, 30, 0}, {0, 30, 0}});
    t.push_back(std::move(s));
  }
  {
    // A self-crossing parcel among good ones: no triangulation covers it.
    ParcelSet s;
    s.name = "a parcel that cannot be triangulated";
    s.Add({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    s.Add({{10, 0, 0}, {20, 0, 0}, {20, 10, 0}, {10, 10, 0}});
    s.Add({{20, 0, 0}, {30, 10, 0}, {30, 0, 0}, {20, 10, 0}});
    s.Add({{0, 10, 0}, {10, 10, 0}, {10, 20, 0}, {0, 20, 0}});
    t.push_back(std::move(s));
  }
  {
    // Repeated vertices, a concave parcel and a parcel touching another at a corner.
    ParcelSet s;
    s.name = "repeated vertices and touching corners";
    s.Add({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    s.Add({{10, 0, 0}, {30, 0, 0}, {30, 20, 0}, {20, 20, 0}, {20, 10, 0}, {10, 10, 0}});
    s.Add({{10, 10, 0}, {20, 10, 0}, {20, 20, 0}, {10, 20, 0}, {10, 20, 0}});
    s.Add({{30, 20, 0}, {40, 20, 0}, {40, 30, 0}, {30, 30, 0}});
    s.Add({{0, 10, 0}, {10, 10, 0}, {10, 20, 0}, {0, 20, 0}});
    t.push_back(std::move(s));
  }
  // Random sets: holes, islands, joined and cut cells, mixed orientations.
  for (unsigned seed = 1; seed <= 8; ++seed) {
    GridOptions o;
    o.seed = seed;
    o.cols = 4 + int(seed % 5) * 2;
    o.rows = 3 + int(seed % 4) * 3;
    o.jitter = seed % 2 ? 2.5 : 0;
    o.x0 = seed % 3 ? 585000 : -20;
    o.y0 = seed % 3 ? 412000 : 7;
    o.dropShare = 0.04 * (seed % 4);
    o.splitShare = 0.15;
    o.mergeShare = 0.12;
    o.reverseShare = 0.3;
    o.roundMm = seed != 4;
    t.push_back(Grid("random set " + std::to_string(seed), o));
  }
  // Corners shared within the point tolerance but not bit for bit (each
  // parcel has its own copy), many next to the borders of the cells the
  // searches use: sets drawn at random, kept where the searches' rounding
  // next to a border decides which sides meet.
  for (unsigned seed : {8u, 11u, 20u, 35u, 45u, 64u}) {
    std::mt19937_64 r(seed * 7919);
    std::uniform_real_distribution<double> u(0, 1);
    GridOptions o;
    o.seed = seed;
    o.cols = 2 + int(u(r) * 12);
    o.rows = 1 + int(u(r) * 12);
    o.jitter = u(r) < 0.5 ? u(r) * 4 : 0;
    o.step = u(r) < 0.3 ? 1 : 10 + u(r) * 20;
    o.x0 = u(r) < 0.6 ? 585000 + u(r) * 1000 : -100 * u(r);
    o.y0 = u(r) < 0.6 ? 412000 + u(r) * 1000 : 50 * u(r);
    o.dropShare = u(r) * 0.3;
    o.splitShare = u(r) * 0.5;
    o.mergeShare = u(r) * 0.3;
    o.reverseShare = u(r);
    o.roundMm = u(r) < 0.7;
    o.noise = u(r) < 0.5 ? 4e-9 : 0;
    o.nearBorder = u(r) < 0.7 ? 4e-9 : 0;
    t.push_back(Grid("corners within the tolerance " + std::to_string(seed), o));
  }
  return t;
}

std::string Hex(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%a", v);
  return b;
}

void WritePoly(std::ostringstream& o, const TPoly2D& p) {
  o << "  vertices " << p.Count() << " closed " << p.Closed() << '\n';
  for (int i = 0; i < p.Count(); ++i) {
    const TPt2DRec v = p.GetPoint(i);
    o << "  " << Hex(v.X) << ' ' << Hex(v.Y) << ' ' << Hex(v.Bul) << '\n';
  }
}

std::string Results(const ParcelSet& s) {
  std::ostringstream o;
  const TLstPoly2D list = s.List();
  o << "set " << s.name << '\n';
  for (bool allow : {true, false}) {
    TPoly2D out;
    int code = -7, index = -7;
    QString area, centre;
    MakeOutlinePolyEx(list, &out, false, allow, code, index, area, centre);
    o << " outline allowIsolated " << allow << " code " << code << " index " << index
      << " hole [" << area.toStdString() << "] [" << centre.toStdString() << "]\n";
    WritePoly(o, out);
  }
  {
    TPoly2D out;
    int code = -7, index = -7;
    QString area, centre;
    double free = -1;
    MakeOutlineCore(list, &out, false, true, true, code, index, area, centre, free);
    o << " core code " << code << " index " << index << " hole [" << area.toStdString() << "] ["
      << centre.toStdString() << "] free " << Hex(free) << '\n';
    WritePoly(o, out);
  }
  {
    // The border-first order of all the parcels' triangles.
    TTri2Darray tris;
    for (const TPoly2D* p : list)
      if (p && p->Count() > 2) p->Triangulate(true, tris);
    SortTrianglesFromBorder(tris);
    unsigned long long h = 1469598103934665603ull;
    auto mix = [&](double v) {
      unsigned long long bits;
      std::memcpy(&bits, &v, sizeof bits);
      for (int k = 0; k < 8; ++k) h = (h ^ ((bits >> (8 * k)) & 0xff)) * 1099511628211ull;
    };
    for (const auto& t : tris)
      for (int k = 0; k < 3; ++k) {
        mix(t.X[k]);
        mix(t.Y[k]);
      }
    char b[24];
    std::snprintf(b, sizeof b, "%016llx", h);
    o << " border order " << tris.size() << " triangles " << b << '\n';
  }
  return o.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> l;
  std::istringstream in(text);
  for (std::string s; std::getline(in, s);) l.push_back(s);
  return l;
}

}  // namespace

TEST(OutlineResults, MatchRecordedResults) {
  const QString path = test::TestDataDir() + "/data/outline_results.txt";
  std::string all;
  for (const ParcelSet& s : Table()) all += Results(s);
  if (std::getenv("PLOVIT_WRITE_OUTLINE_RESULTS")) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(all.data(), qint64(all.size()));
    return;
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  const std::vector<std::string> want = Lines(f.readAll().toStdString()), got = Lines(all);
  std::string set;
  for (std::size_t i = 0; i < std::min(want.size(), got.size()); ++i) {
    if (want[i].rfind("set ", 0) == 0) set = want[i];
    ASSERT_EQ(got[i], want[i]) << "line " << i + 1 << " in " << set;
  }
  EXPECT_EQ(got.size(), want.size());
}

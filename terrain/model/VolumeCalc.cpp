#include "VolumeCalc.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <future>
#include <span>
#include <thread>

#include "AuxProcess.h"
#include "EntMake.h"
#include "FctMat.h"
#include "FisUtil.h"
#include "LispText.h"
#include "MeshChunks.h"
#include "MeshLists.h"
#include "ModelViewFormat.h"
#include "MsgSink.h"
#include "PolyTriangulation.h"
#include "Predicates.h"
#include "TerrainRequest.h"
#include "TerrainRun.h"

namespace plovit::terrain {

namespace {

constexpr double kInsideEps = 1e-8;
constexpr double kOnSurface = 1e-10;
// A segment end this close to another segment splits it there (the mesh
// takes a point this close to an edge as lying on it).
constexpr double kOnSegment = 1e-7;
constexpr double kSamePoint = 1e-8;
constexpr double kAreaCheck = 1e-6;

struct P2 {
  double x, y;
};

// Whether std::hypot(a, b) <= limit, as it answers; the squares decide
// unless they lie within a hair of the limit's, far wider than their
// rounding, and only then is the exact length taken.
inline bool WithinDist(double a, double b, double limit) {
  const double s = a * a + b * b, l2 = limit * limit;
  if (s < l2 * (1 - 1e-9)) return true;
  if (s > l2 * (1 + 1e-9)) return false;
  return std::hypot(a, b) <= limit;
}

// The plane of a triangle: z at (x, y), from its first corner.
struct TPlane {
  double x0 = 0, y0 = 0, z0 = 0, a = 0, b = 0;
  bool ok = false;
  TPlane() = default;
  TPlane(const double (&x)[3], const double (&y)[3], const double (&z)[3]) {
    x0 = x[0];
    y0 = y[0];
    z0 = z[0];
    const double x1 = x[1] - x0, y1 = y[1] - y0, x2 = x[2] - x0, y2 = y[2] - y0;
    const double det = x1 * y2 - x2 * y1;
    if (det == 0) return;
    a = ((z[1] - z0) * y2 - (z[2] - z0) * y1) / det;
    b = (x1 * (z[2] - z0) - x2 * (z[1] - z0)) / det;
    ok = true;
  }
  double At(double x, double y) const { return z0 + a * (x - x0) + b * (y - y0); }
};

double Area2D(const double (&x)[3], const double (&y)[3]) {
  return std::fabs((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0])) / 2;
}

// A plan polygon of a few vertices, kept in place: a triangle clipped by
// the three sides of another has at most six (each side adds at most one).
struct TSmallPoly {
  std::array<P2, 12> p;
  size_t n = 0;
  size_t size() const { return n; }
  bool empty() const { return n == 0; }
  void push_back(const P2& v) { p[n++] = v; }
  const P2& operator[](size_t i) const { return p[i]; }
  P2& operator[](size_t i) { return p[i]; }
};

// The plan polygon common to two triangles (Sutherland–Hodgman, both made
// counter-clockwise), in coordinates relative to (ox, oy).
TSmallPoly ClipTriangles(const std::array<P2, 3>& t, std::array<P2, 3> u) {
  auto cross = [](const P2& o, const P2& a, const P2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  if (cross(u[0], u[1], u[2]) < 0) std::swap(u[1], u[2]);
  TSmallPoly poly;
  for (const P2& v : t) poly.push_back(v);
  if (cross(poly[0], poly[1], poly[2]) < 0) std::swap(poly[1], poly[2]);
  for (int k = 0; k < 3 && !poly.empty(); ++k) {
    const P2 a = u[k], b = u[(k + 1) % 3];
    TSmallPoly out;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
      const P2 p = poly[i], q = poly[(i + 1) % n];
      const double sp = cross(a, b, p), sq = cross(a, b, q);
      if (sp >= 0) out.push_back(p);
      if ((sp > 0 && sq < 0) || (sp < 0 && sq > 0)) {
        const double s = sp / (sp - sq);
        out.push_back({p.x + s * (q.x - p.x), p.y + s * (q.y - p.y)});
      }
    }
    poly = out;
  }
  return poly;
}

// A uniform grid of cells over a rectangle, each cell listing the items
// whose boxes reach it (in the order they were added); the lists are laid
// out in one array once every item is in (Build).
class TBoxGrid {
 public:
  TBoxGrid(double x0, double y0, double x1, double y1, size_t nItems) : X0(x0), Y0(y0) {
    const double w = std::max(x1 - x0, 1e-9), h = std::max(y1 - y0, 1e-9);
    const double side = std::sqrt(w * h / double(std::max<size_t>(nItems, 1)));
    NX = std::clamp<int64_t>(int64_t(w / side) + 1, 1, 2048);
    NY = std::clamp<int64_t>(int64_t(h / side) + 1, 1, 2048);
    CX = w / double(NX);
    CY = h / double(NY);
    Added.reserve(nItems * 2);
  }
  void Range(double xa, double ya, double xb, double yb, int64_t& i0, int64_t& j0, int64_t& i1, int64_t& j1) const {
    i0 = Clamp(int64_t(std::floor((xa - X0) / CX)), NX);
    i1 = Clamp(int64_t(std::floor((xb - X0) / CX)), NX);
    j0 = Clamp(int64_t(std::floor((ya - Y0) / CY)), NY);
    j1 = Clamp(int64_t(std::floor((yb - Y0) / CY)), NY);
  }
  void Add(int32_t item, double xa, double ya, double xb, double yb) {
    int64_t i0, j0, i1, j1;
    Range(xa, ya, xb, yb, i0, j0, i1, j1);
    for (int64_t j = j0; j <= j1; ++j)
      for (int64_t i = i0; i <= i1; ++i) Added.push_back({uint32_t(j * NX + i), item});
  }
  void Build() {
    Start.assign(size_t(NX * NY) + 1, 0);
    for (const auto& [c, item] : Added) ++Start[c + 1];
    for (size_t c = 1; c < Start.size(); ++c) Start[c] += Start[c - 1];
    Items.resize(Added.size());
    std::vector<uint32_t> fill(Start.begin(), Start.end() - 1);
    for (const auto& [c, item] : Added) Items[fill[c]++] = item;
    std::vector<std::pair<uint32_t, int32_t>>().swap(Added);
  }
  std::span<const int32_t> Cell(int64_t i, int64_t j) const {
    const size_t c = size_t(j * NX + i);
    return {Items.data() + Start[c], size_t(Start[c + 1] - Start[c])};
  }
  P2 Centre(int64_t i, int64_t j) const { return {X0 + (double(i) + 0.5) * CX, Y0 + (double(j) + 0.5) * CY}; }
  int64_t NX = 1, NY = 1;

 private:
  static int64_t Clamp(int64_t v, int64_t n) { return std::clamp<int64_t>(v, 0, n - 1); }
  double X0, Y0, CX = 1, CY = 1;
  std::vector<std::pair<uint32_t, int32_t>> Added;  // (cell, item) as added
  std::vector<uint32_t> Start;
  std::vector<int32_t> Items;
};

// One step of a hash over 64-bit words (doubles by their bits, 0 and -0
// alike).
inline uint64_t MixBits(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 29);
}
inline uint64_t MixBits(uint64_t h, double v) { return MixBits(h, std::bit_cast<uint64_t>(v == 0 ? 0.0 : v)); }

// A map from keys to numbers in one array (open addressing, never more
// than half full): keys are only added, a key found again keeps its number.
template <class K, class Hash>
class TFlatIndex {
 public:
  explicit TFlatIndex(size_t expected) { Resize(expected); }
  const int32_t* Find(const K& k) const {
    for (size_t s = Hash()(k) & (Keys.size() - 1);; s = (s + 1) & (Keys.size() - 1)) {
      if (Vals[s] < 0) return nullptr;
      if (Keys[s] == k) return &Vals[s];
    }
  }
  // k absent (or never equal to itself): added with value v >= 0.
  void Add(const K& k, int32_t v) {
    if (2 * (Count + 1) > Keys.size()) Resize(Keys.size());
    Put(k, v);
  }

 private:
  void Put(const K& k, int32_t v) {
    for (size_t s = Hash()(k) & (Keys.size() - 1);; s = (s + 1) & (Keys.size() - 1))
      if (Vals[s] < 0) {
        Keys[s] = k;
        Vals[s] = v;
        ++Count;
        return;
      }
  }
  void Resize(size_t expected) {
    size_t size = 64;
    while (size < 2 * expected + 2) size *= 2;
    std::vector<K> keys(size);
    std::vector<int32_t> vals(size, -1);
    keys.swap(Keys);
    vals.swap(Vals);
    Count = 0;
    for (size_t i = 0; i < keys.size(); ++i)
      if (vals[i] >= 0) Put(keys[i], vals[i]);
  }
  std::vector<K> Keys;
  std::vector<int32_t> Vals;
  size_t Count = 0;
};

// The point test of a polygon (border included, 1e-8) over bands of its
// sides: a point farther than 1e-6 from every side is decided by the
// crossings of its ray with the sides of its band; a point nearer takes
// the polygon's own test.
class TPolyInside {
 public:
  explicit TPolyInside(const TPoly2D& poly) : P(poly) {
    const int n = poly.Count();
    if (!poly.Closed() || n <= 2) return;
    Usable = true;
    for (int i = 0; i < n; ++i) {
      const TPt2DRec v = poly.GetPoint(i);
      X0 = std::min(X0, v.X), X1 = std::max(X1, v.X), Y0 = std::min(Y0, v.Y), Y1 = std::max(Y1, v.Y);
    }
    NB = std::clamp(n / 2, 1, 4096);
    H = std::max((Y1 - Y0) / NB, 1e-9);
    Bands.resize(size_t(NB));
    for (int i = 0; i < n; ++i) {
      const TPt2DRec p = poly.GetPoint((i + n - 1) % n), q = poly.GetPoint(i);
      Sides.push_back({p.X, p.Y, q.X, q.Y});
      for (int b = Band(std::min(p.Y, q.Y) - kMargin); b <= Band(std::max(p.Y, q.Y) + kMargin); ++b)
        Bands[size_t(b)].push_back(i);
    }
  }
  bool Inside(double x, double y) const {
    if (!Usable) return false;
    if (x < X0 - kMargin || x > X1 + kMargin || y < Y0 - kMargin || y > Y1 + kMargin) return false;
    bool parity = false;
    for (int i : Bands[size_t(Band(y))]) {
      const auto& s = Sides[size_t(i)];
      const double dx = s[2] - s[0], dy = s[3] - s[1], l2 = dx * dx + dy * dy;
      const double t = l2 > 0 ? std::clamp(((x - s[0]) * dx + (y - s[1]) * dy) / l2, 0.0, 1.0) : 0.0;
      if (WithinDist(x - s[0] - t * dx, y - s[1] - t * dy, kMargin)) return P.PointIsInside(x, y, true, kInsideEps);
      if ((s[1] > y) != (s[3] > y) && s[0] + (y - s[1]) * dx / dy > x) parity = !parity;
    }
    return parity;
  }
  // Centroid and corners inside.
  bool Holds(const TTriangle3D& tri) const {
    if (!Inside(tri.CalcXmed(), tri.CalcYmed())) return false;
    for (int k = 0; k < 3; ++k)
      if (!Inside(tri.X(k), tri.Y(k))) return false;
    return true;
  }

 private:
  static constexpr double kMargin = 1e-6;
  int Band(double y) const { return std::clamp(int(std::floor((y - Y0) / H)), 0, NB - 1); }
  const TPoly2D& P;
  bool Usable = false;
  double X0 = 1e300, X1 = -1e300, Y0 = 1e300, Y1 = -1e300, H = 1;
  int NB = 1;
  std::vector<std::array<double, 4>> Sides;
  std::vector<std::vector<int>> Bands;
};

// A corner of a plan piece: x, y, the upper height and the other.
using TCorner = std::array<double, 4>;
using TCornerPoly = std::vector<TCorner>;

// Twice the signed area of a ring of corners.
double SignedArea2(const TCorner* c, size_t n) {
  // From the first corner, so that far coordinates lose nothing.
  double a = 0;
  for (size_t k = 1; k + 1 < n; ++k)
    a += (c[k][0] - c[0][0]) * (c[k + 1][1] - c[0][1]) - (c[k + 1][0] - c[0][0]) * (c[k][1] - c[0][1]);
  return a;
}

// A simple limit ring cutting convex plan pieces: a piece no limit side
// reaches lies wholly inside or outside; a piece the sides reach is cut
// along them, each part inside the limit coming out as one ring (convex or
// not), so that it is cut into as many triangles as the rebuilt mesh
// makes of it. Where a limit corner or side lies on a piece's side or
// corner, the piece is cut by the limit's own triangles instead.
class TLimitClip {
 public:
  // False (nothing usable) for a ring with fewer than three corners, a
  // corner met twice, or sides that cross or touch.
  bool Build(const TPoly2D& poly) {
    const int n = poly.Count();
    if (n < 3) return false;
    TTriangPolygon ring;
    for (int i = 0; i < n; ++i) {
      const TPt2DRec v = poly.GetPoint(i);
      if (!std::isfinite(v.X) || !std::isfinite(v.Y)) return false;
      ring.push_back({v.X, v.Y});
    }
    std::vector<std::pair<double, double>> sorted;
    for (const auto& p : ring) sorted.emplace_back(p.x, p.y);
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
    TTriangTriangles tris;
    if (!TriangulatePolygon(ring, tris)) return false;
    double a2 = 0;
    for (int i = 1; i + 1 < n; ++i)
      a2 += (ring[size_t(i)].x - ring[0].x) * (ring[size_t(i) + 1].y - ring[0].y) -
            (ring[size_t(i) + 1].x - ring[0].x) * (ring[size_t(i)].y - ring[0].y);
    if (!(a2 != 0)) return false;
    if (a2 < 0) std::reverse(ring.begin(), ring.end());
    Ring = ring;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& p : Ring) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    for (const auto& t : tris) {
      std::array<P2, 3> tri{};
      for (int k = 0; k < 3; ++k) {
        const TPt2DRec v = poly.GetPoint(t[size_t(k)]);
        tri[size_t(k)] = {v.X, v.Y};
      }
      Tris.push_back(tri);
    }
    BoxX0 = x0, BoxY0 = y0, BoxX1 = x1, BoxY1 = y1;
    // Cells fine enough that a piece meets only the sides passing near it:
    // each side goes into the cells along it, a stretch at a time.
    SideGrid = std::make_unique<TBoxGrid>(x0, y0, x1, y1, std::max<size_t>(16 * Ring.size(), 4096));
    const double cell = std::sqrt(std::max((x1 - x0) * (y1 - y0), 1e-18) / double(std::max<size_t>(16 * Ring.size(), 4096)));
    TriGrid = std::make_unique<TBoxGrid>(x0, y0, x1, y1, Tris.size());
    for (size_t i = 0; i < Ring.size(); ++i) {
      const auto& p = Ring[i];
      const auto& q = Ring[(i + 1) % Ring.size()];
      const int steps = int(std::clamp(std::hypot(q.x - p.x, q.y - p.y) / cell, 1.0, 1e5));
      for (int k = 0; k < steps; ++k) {
        const double f0 = double(k) / steps, f1 = double(k + 1) / steps;
        const double ax = p.x + f0 * (q.x - p.x), ay = p.y + f0 * (q.y - p.y);
        const double bx = k + 1 == steps ? q.x : p.x + f1 * (q.x - p.x), by = k + 1 == steps ? q.y : p.y + f1 * (q.y - p.y);
        SideGrid->Add(int32_t(i), std::min(ax, bx) - 1e-9 * cell, std::min(ay, by) - 1e-9 * cell,
                      std::max(ax, bx) + 1e-9 * cell, std::max(ay, by) + 1e-9 * cell);
      }
    }
    for (size_t i = 0; i < Tris.size(); ++i) {
      const auto& t = Tris[i];
      TriGrid->Add(int32_t(i), std::min({t[0].x, t[1].x, t[2].x}), std::min({t[0].y, t[1].y, t[2].y}),
                   std::max({t[0].x, t[1].x, t[2].x}), std::max({t[0].y, t[1].y, t[2].y}));
    }
    SideGrid->Build();
    TriGrid->Build();
    // A cell no side reaches (its fragments' boxes widened by 1e-9 of a
    // cell) lies wholly inside or wholly outside: the point test gives the
    // same for every point in it, its centre's.
    CellInside.assign(size_t(SideGrid->NX * SideGrid->NY), -1);
    for (int64_t j = 0; j < SideGrid->NY; ++j)
      for (int64_t i = 0; i < SideGrid->NX; ++i)
        if (SideGrid->Cell(i, j).empty()) {
          const P2 m = SideGrid->Centre(i, j);
          CellInside[size_t(j * SideGrid->NX + i)] = Inside(m.x, m.y) ? 1 : 0;
        }
    // No side may meet another but the two next to it, at their corners.
    const size_t nr = Ring.size();
    std::vector<int32_t> near;
    for (size_t i = 0; i < nr; ++i) {
      const auto& a = Ring[i];
      const auto& b = Ring[(i + 1) % nr];
      Near(*SideGrid, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), near);
      for (int32_t j : near) {
        if (size_t(j) == i || size_t(j) == (i + 1) % nr || (size_t(j) + 1) % nr == i) continue;
        const auto& c = Ring[size_t(j)];
        const auto& d = Ring[(size_t(j) + 1) % nr];
        const int o1 = Orient2D(a.x, a.y, b.x, b.y, c.x, c.y), o2 = Orient2D(a.x, a.y, b.x, b.y, d.x, d.y);
        const int o3 = Orient2D(c.x, c.y, d.x, d.y, a.x, a.y), o4 = Orient2D(c.x, c.y, d.x, d.y, b.x, b.y);
        if (o1 * o2 > 0 || o3 * o4 > 0) continue;
        if (o1 == 0 && o2 == 0) {
          // On one line: meeting only where their spans overlap.
          const double ex = b.x - a.x, ey = b.y - a.y;
          const double tc = (c.x - a.x) * ex + (c.y - a.y) * ey, td = (d.x - a.x) * ex + (d.y - a.y) * ey;
          if (std::max(tc, td) < 0 || std::min(tc, td) > ex * ex + ey * ey) continue;
        }
        return false;
      }
    }
    return true;
  }
  const TTriangPolygon& Corners() const { return Ring; }

  // The parts inside the limit of the convex piece c (n corners,
  // counter-clockwise), each a counter-clockwise ring.
  void Clip(int n, const TCorner* c, std::vector<TCornerPoly>& out) const {
    out.clear();
    double bx0 = 1e300, by0 = 1e300, bx1 = -1e300, by1 = -1e300;
    for (int k = 0; k < n; ++k)
      bx0 = std::min(bx0, c[k][0]), by0 = std::min(by0, c[k][1]), bx1 = std::max(bx1, c[k][0]), by1 = std::max(by1, c[k][1]);
    // A piece off the ring's box is wholly outside.
    if (bx1 < BoxX0 || bx0 > BoxX1 || by1 < BoxY0 || by0 > BoxY1) return;
    thread_local std::vector<int32_t> sides;
    Near(*SideGrid, bx0, by0, bx1, by1, sides);
    if (sides.empty()) {
      // No side near: wholly inside or outside, as its cells are.
      double cx = 0, cy = 0;
      for (int k = 0; k < n; ++k) cx += c[k][0], cy += c[k][1];
      if (InsideAway(cx / n, cy / n)) out.emplace_back(c, c + n);
      return;
    }
    const size_t nr = Ring.size();
    // Where the limit sides cross the piece's sides: (limit side, its
    // parameter, piece side, its parameter, entering).
    struct TCross {
      int32_t ls;
      double lt;
      int ps;
      double pt;
      bool enters;
      bool used = false;
    };
    std::vector<TCross> cross;
    bool cornerInside = false;
    for (int32_t i : sides) {
      const auto& a = Ring[size_t(i)];
      const auto& b = Ring[(size_t(i) + 1) % nr];
      // The limit corner a against the piece.
      int in = 1;
      for (int k = 0; k < n && in > 0; ++k) {
        const int o = Orient2D(c[k][0], c[k][1], c[(k + 1) % n][0], c[(k + 1) % n][1], a.x, a.y);
        in = std::min(in, o);
      }
      if (in == 0) {
        // On a side's line: on the piece's border unless a side has it
        // outside.
        bool outside = false;
        for (int k = 0; k < n && !outside; ++k)
          outside = Orient2D(c[k][0], c[k][1], c[(k + 1) % n][0], c[(k + 1) % n][1], a.x, a.y) < 0;
        if (!outside) return ByTriangles(n, c, out);
      }
      if (in > 0) cornerInside = true;
      for (int k = 0; k < n; ++k) {
        const int j = (k + 1) % n;
        const int o1 = Orient2D(c[k][0], c[k][1], c[j][0], c[j][1], a.x, a.y);
        const int o2 = Orient2D(c[k][0], c[k][1], c[j][0], c[j][1], b.x, b.y);
        const int o3 = Orient2D(a.x, a.y, b.x, b.y, c[k][0], c[k][1]);
        const int o4 = Orient2D(a.x, a.y, b.x, b.y, c[j][0], c[j][1]);
        if (o1 * o2 > 0 || o3 * o4 > 0) continue;
        if (o1 == 0 || o2 == 0 || o3 == 0 || o4 == 0) {
          if (o1 == 0 && o2 == 0) {
            // Along the piece side's line: touching it only if the spans meet.
            const double ex = c[j][0] - c[k][0], ey = c[j][1] - c[k][1];
            const double ta = (a.x - c[k][0]) * ex + (a.y - c[k][1]) * ey, tb = (b.x - c[k][0]) * ex + (b.y - c[k][1]) * ey;
            const double l2 = ex * ex + ey * ey;
            if (std::max(ta, tb) < 0 || std::min(ta, tb) > l2) continue;
          }
          return ByTriangles(n, c, out);
        }
        const double dx = b.x - a.x, dy = b.y - a.y, ex = c[j][0] - c[k][0], ey = c[j][1] - c[k][1];
        const double den = dx * ey - dy * ex;
        const double lt = ((c[k][0] - a.x) * ey - (c[k][1] - a.y) * ex) / den;
        const double pt = ((c[k][0] - a.x) * dy - (c[k][1] - a.y) * dx) / den;
        cross.push_back({i, lt, k, std::clamp(pt, 0.0, 1.0), o1 < 0});
      }
    }
    if (cross.empty()) {
      if (cornerInside) {
        // The whole limit inside the piece.
        TCornerPoly p;
        for (const auto& v : Ring) p.push_back(Lift(n, c, v.x, v.y));
        out.push_back(std::move(p));
        return;
      }
      double cx = 0, cy = 0;
      for (int k = 0; k < n; ++k) cx += c[k][0], cy += c[k][1];
      if (Inside(cx / n, cy / n)) out.emplace_back(c, c + n);
      return;
    }
    // Along the limit and along the piece, the crossings in order.
    std::vector<int> byLimit(cross.size()), byPiece(cross.size());
    for (size_t q = 0; q < cross.size(); ++q) byLimit[q] = byPiece[q] = int(q);
    std::sort(byLimit.begin(), byLimit.end(), [&](int u, int v) {
      return std::pair(cross[size_t(u)].ls, cross[size_t(u)].lt) < std::pair(cross[size_t(v)].ls, cross[size_t(v)].lt);
    });
    std::sort(byPiece.begin(), byPiece.end(), [&](int u, int v) {
      return std::pair(cross[size_t(u)].ps, cross[size_t(u)].pt) < std::pair(cross[size_t(v)].ps, cross[size_t(v)].pt);
    });
    std::vector<int> rankL(cross.size()), rankP(cross.size());
    for (size_t q = 0; q < cross.size(); ++q) rankL[size_t(byLimit[q])] = int(q), rankP[size_t(byPiece[q])] = int(q);
    for (size_t q = 0; q + 1 < byLimit.size(); ++q)
      if (cross[size_t(byLimit[q])].enters == cross[size_t(byLimit[q + 1])].enters) return ByTriangles(n, c, out);
    auto at = [&](const TCross& x) {
      const TCorner& p = c[x.ps];
      const TCorner& q = c[(x.ps + 1) % n];
      TCorner r;
      for (int m = 0; m < 4; ++m) r[size_t(m)] = p[size_t(m)] + x.pt * (q[size_t(m)] - p[size_t(m)]);
      return r;
    };
    std::vector<TCross>& cr = cross;
    const size_t nc = cr.size();
    for (size_t s = 0; s < nc; ++s) {
      if (!cr[s].enters || cr[s].used) continue;
      TCornerPoly poly;
      int e = int(s);
      for (size_t guard = 0;; ++guard) {
        if (guard > nc) return ByTriangles(n, c, out);
        cr[size_t(e)].used = true;
        poly.push_back(at(cr[size_t(e)]));
        // Along the limit to the next crossing, an exit.
        const int x = byLimit[size_t(rankL[size_t(e)] + 1) % nc];
        size_t steps = (size_t(cr[size_t(x)].ls) + nr - size_t(cr[size_t(e)].ls)) % nr;
        if (steps == 0 && rankL[size_t(x)] < rankL[size_t(e)]) steps = nr;
        for (size_t q = 1; q <= steps; ++q) {
          const auto& v = Ring[(size_t(cr[size_t(e)].ls) + q) % nr];
          poly.push_back(Lift(n, c, v.x, v.y));
        }
        cr[size_t(x)].used = true;
        poly.push_back(at(cr[size_t(x)]));
        // Along the piece to the next crossing, an entry.
        const int next = byPiece[size_t(rankP[size_t(x)] + 1) % nc];
        int turns = (cr[size_t(next)].ps - cr[size_t(x)].ps + n) % n;
        if (turns == 0 && rankP[size_t(next)] < rankP[size_t(x)]) turns = n;
        for (int q = 1; q <= turns; ++q) poly.push_back(c[(cr[size_t(x)].ps + q) % n]);
        if (!cr[size_t(next)].enters) return ByTriangles(n, c, out);
        if (next == int(s)) break;
        if (cr[size_t(next)].used) return ByTriangles(n, c, out);
        e = next;
      }
      out.push_back(std::move(poly));
    }
  }

 private:
  static void Near(const TBoxGrid& g, double x0, double y0, double x1, double y1, std::vector<int32_t>& items) {
    int64_t i0, j0, i1, j1;
    g.Range(x0, y0, x1, y1, i0, j0, i1, j1);
    items.clear();
    for (int64_t j = j0; j <= j1; ++j)
      for (int64_t i = i0; i <= i1; ++i)
        for (int32_t u : g.Cell(i, j)) items.push_back(u);
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
  }
  // Both heights at (x, y) inside the piece, from its planes.
  static TCorner Lift(int n, const TCorner* c, double x, double y) {
    int bj = 1, bk = 2;
    double best = -1;
    for (int j = 1; j < n; ++j)
      for (int k = j + 1; k < n; ++k) {
        const double a = std::fabs((c[j][0] - c[0][0]) * (c[k][1] - c[0][1]) - (c[k][0] - c[0][0]) * (c[j][1] - c[0][1]));
        if (a > best) best = a, bj = j, bk = k;
      }
    const double px[3] = {c[0][0], c[bj][0], c[bk][0]}, py[3] = {c[0][1], c[bj][1], c[bk][1]};
    const double pz[3] = {c[0][2], c[bj][2], c[bk][2]}, pw[3] = {c[0][3], c[bj][3], c[bk][3]};
    const TPlane tz(px, py, pz), tw(px, py, pw);
    return {x, y, tz.At(x, y), tw.At(x, y)};
  }
  // Inside for a point whose cell no side may reach: the cell's answer when
  // it has one.
  bool InsideAway(double x, double y) const {
    if (x < BoxX0 || x > BoxX1 || y < BoxY0 || y > BoxY1) return false;  // off the ring's box
    int64_t i0, j0, i1, j1;
    SideGrid->Range(x, y, x, y, i0, j0, i1, j1);
    const int8_t known = CellInside[size_t(j0 * SideGrid->NX + i0)];
    return known >= 0 ? known == 1 : Inside(x, y);
  }
  bool Inside(double x, double y) const {
    if (x < BoxX0 || x > BoxX1 || y < BoxY0 || y > BoxY1) return false;  // off the ring's box
    bool parity = false;
    const size_t nr = Ring.size();
    thread_local std::vector<int32_t> sides;
    // The sides right of the point, on its row of cells.
    Near(*SideGrid, x, y, BoxX1, y, sides);
    for (int32_t i : sides) {
      const auto& s = Ring[size_t(i)];
      const auto& t = Ring[(size_t(i) + 1) % nr];
      if ((s.y > y) != (t.y > y) && s.x + (y - s.y) * (t.x - s.x) / (t.y - s.y) > x) parity = !parity;
    }
    return parity;
  }
  // The piece cut by each of the limit's triangles near it.
  void ByTriangles(int n, const TCorner* c, std::vector<TCornerPoly>& out) const {
    out.clear();
    double bx0 = 1e300, by0 = 1e300, bx1 = -1e300, by1 = -1e300;
    for (int k = 0; k < n; ++k)
      bx0 = std::min(bx0, c[k][0]), by0 = std::min(by0, c[k][1]), bx1 = std::max(bx1, c[k][0]), by1 = std::max(by1, c[k][1]);
    std::vector<int32_t> tris;
    Near(*TriGrid, bx0, by0, bx1, by1, tris);
    for (int32_t t : tris) {
      TCornerPoly poly(c, c + n);
      const auto& u = Tris[size_t(t)];
      for (int k = 0; k < 3 && !poly.empty(); ++k) {
        const P2 a = u[size_t(k)], b = u[size_t(k + 1) % 3];
        TCornerPoly next;
        for (size_t i = 0; i < poly.size(); ++i) {
          const TCorner& p = poly[i];
          const TCorner& q = poly[(i + 1) % poly.size()];
          const int sp = Orient2D(a.x, a.y, b.x, b.y, p[0], p[1]), sq = Orient2D(a.x, a.y, b.x, b.y, q[0], q[1]);
          if (sp >= 0) next.push_back(p);
          if (sp * sq < 0) {
            const double fp = (b.x - a.x) * (p[1] - a.y) - (b.y - a.y) * (p[0] - a.x);
            const double fq = (b.x - a.x) * (q[1] - a.y) - (b.y - a.y) * (q[0] - a.x);
            const double s = fp / (fp - fq);
            TCorner r;
            for (int m = 0; m < 4; ++m) r[size_t(m)] = p[size_t(m)] + s * (q[size_t(m)] - p[size_t(m)]);
            next.push_back(r);
          }
        }
        poly.swap(next);
      }
      if (poly.size() >= 3 && SignedArea2(poly.data(), poly.size()) > 0) out.push_back(std::move(poly));
    }
  }
  TTriangPolygon Ring;  // counter-clockwise
  double BoxX0 = 0, BoxY0 = 0, BoxX1 = 0, BoxY1 = 0;  // the ring's box
  std::vector<std::array<P2, 3>> Tris;
  std::unique_ptr<TBoxGrid> SideGrid, TriGrid;
  std::vector<int8_t> CellInside;  // by cell of SideGrid: 1 inside, 0 outside, -1 a side reaches it
};

QString Pt8(double x, double y) { return RealToText8(x) + QLatin1Char(' ') + RealToText8(y); }

}  // namespace

bool TVolumeCalc::SurfaceHeight(TMesh& mesh, double x, double y, double& z) {
  TTriangle3D tri;
  if (!mesh.GetTouchTriangle(x, y, false, tri) && !mesh.GetTouchTriangle(x, y, true, tri)) return false;
  const double xs[3] = {tri.X(0), tri.X(1), tri.X(2)}, ys[3] = {tri.Y(0), tri.Y(1), tri.Y(2)},
               zs[3] = {tri.Z(0), tri.Z(1), tri.Z(2)};
  const TPlane pl(xs, ys, zs);
  z = pl.ok ? pl.At(x, y) : tri.CotaPctIntCuPlanTri(x, y);
  return true;
}

namespace {

// Every side of every triangle of the model inserted with both end heights,
// as TModelRework::InsertModelEdges does, for a worker: done counts the
// triangles begun; it ends at the first mesh error, or when cancelled.
void InsertModelSides(const TModel3D& model, TMesh& mesh, int& done, const std::atomic<bool>& cancel) {
  static const int kSides[3][2] = {{2, 0}, {0, 1}, {1, 2}};
  for (int t = 0; t < model.IndexTri(); ++t) {
    if (cancel.load(std::memory_order_relaxed)) return;
    done = t + 1;
    for (const auto& s : kSides) {
      const Point3Drec& a = model.PtTri(t, s[0]);
      const Point3Drec& b = model.PtTri(t, s[1]);
      mesh.InsertEdge(a.X, a.Y, a.Z, b.X, b.Y, b.Z, itLeftRightAB);
      if (mesh.MsgErr != 0) return;
    }
  }
}

}  // namespace

void TVolumeCalc::Await(std::future<void>& work, std::atomic<bool>& cancel) const {
  if (!work.valid()) return;
  while (work.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
    if (H.Stopped()) cancel = true;
  work.get();
}

bool TVolumeCalc::Steps(int64_t n) const {
  for (int64_t i = 0; i < n; ++i) {
    H.Step();
    if (H.Stopped()) return false;
  }
  return true;
}

// Steps 1 to 11: the outlines, each surface's own mesh, the overlay of
// both cut into each mesh. Workers build the overlay and each surface's
// mesh while the outlines grow here; the job's progress, stop and
// questions stay on this thread, and what the workers met is answered in
// the order a single pass would have met it: a mesh's steps and its own
// sequence of operations are the same.
bool TVolumeCalc::BuildMeshes() {
  const int64_t t1 = R.FMsus.IndexTri(), t2 = R.FMjos.IndexTri(), c = R.FPlCnt.Count();
  int64_t h = t1 + (HasLimit ? c - 2 : 0);
  if (Case == 1)
    h += 3 * t1 + 2 * t2 + (HasLimit ? c - 2 : 0);
  else
    h += t1;
  H.Label(1, 2);
  H.Init(quint32(5 * h / 2));
  std::atomic<bool> cancel{false};
  TModelJobHooks quiet;
  quiet.stopped = [&cancel] { return cancel.load(std::memory_order_relaxed); };
  std::vector<TSeg> segs;
  std::vector<TXY> verts;
  std::vector<std::pair<int32_t, int32_t>> pieces;
  std::shared_future<void> overlay = std::async(std::launch::async, [&] {
                                       CollectSegments(segs, cancel);
                                       SplitSegments(segs, verts, pieces, cancel);
                                       std::vector<TSeg>().swap(segs);
                                     }).share();
  std::vector<TMeshRun> runs(Case == 1 ? 2 : 1);
  runs[0].model = &R.FMsus;
  runs[0].mesh = &FMesh1;
  if (Case == 1) runs[1].model = &R.FMjos, runs[1].mesh = &FMesh2;
  std::vector<std::future<void>> work;
  for (TMeshRun& run : runs) {
    InitializeWidened(*run.mesh);
    work.push_back(std::async(std::launch::async, [&, run = &run] {
      InsertModelSides(*run->model, *run->mesh, run->edgesDone, cancel);
      if (run->mesh->MsgErr != 0 || run->mesh->codPctNoiDinIntersectii) return;
      overlay.wait();
      if (!cancel.load()) FillMesh(*run, verts, pieces, cancel);
    }));
  }
  std::future<void> outline2;
  if (Case == 1) outline2 = std::async(std::launch::async, [this, &quiet] { BuildOutline2With(quiet); });
  // No worker outlives this call.
  auto finish = [&](bool ok) {
    if (!ok) cancel = true;
    Await(outline2, cancel);
    for (std::future<void>& w : work) Await(w, cancel);
    while (overlay.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
      if (H.Stopped()) cancel = true;
    overlay.get();
    return ok && !H.Stopped();
  };
  BuildOutline1(Case == 1 ? 4 : 2);
  if (FPLm1.Count() == 0 || H.Stopped() || !UnconnectedConfirmed(R.FMsus)) return finish(false);
  if (Case == 1) {
    Await(outline2, cancel);
    if (FPLm2.Count() == 0 || H.Stopped() || !UnconnectedConfirmed(R.FMjos)) return finish(false);
  }
  H.Percent(59);
  if (!finish(true)) return false;
  for (const TMeshRun& run : runs) {
    if (!Steps(run.edgesDone) || ReportMeshError(*run.mesh)) return false;
    if (run.mesh->codPctNoiDinIntersectii) {
      ReportTerrainError(kMsgNewPoints, {}, run.mesh->GetPt1Err(), {});
      return false;
    }
  }
  if (!Steps(t1 * (Case == 1 ? 2 : 1))) return false;
  // A limit side with an end outside every real triangle of a surface: the
  // first such side, the upper surface's first.
  int side = -1;
  for (const TMeshRun& run : runs)
    if (run.limitFail >= 0 && (side < 0 || run.limitFail < side)) side = run.limitFail;
  if (side >= 0) {
    const int nl = R.FPlCnt.Count();
    const TPt2DRec prev = R.FPlCnt.GetPoint((side + nl - 1) % nl), cur = R.FPlCnt.GetPoint(side);
    ReportTerrainError(kMsgLimitSideBuild, {}, Pt8(prev.X, prev.Y), Pt8(cur.X, cur.Y));
    return false;
  }
  // A point of the overlay that neither surface holds: a limit side when
  // there is a limit, else a point the mesh cannot locate.
  int64_t k = -1;
  for (const TMeshRun& run : runs)
    if (run.heightFail >= 0 && (k < 0 || run.heightFail < k)) k = run.heightFail;
  if (k >= 0) {
    const TXY& v = verts[size_t(k)];
    const QString p = Pt8(v.x, v.y);
    ReportTerrainError(HasLimit ? kMsgLimitSide : kMsgMeshLocate,
                       QStringLiteral("(") + RealToText8(v.x) + QStringLiteral(" , ") + RealToText8(v.y) +
                           QStringLiteral(")"),
                       p, p);
    return false;
  }
  for (const TMeshRun& run : runs)
    if (!Steps(run.piecesDone) || ReportMeshError(*run.mesh)) return false;
  return true;
}

namespace {

struct SegKey {
  double a, b, c, d;
  bool operator==(const SegKey& o) const { return a == o.a && b == o.b && c == o.c && d == o.d; }
};
// The segments met, by their ordered ends: open addressing in one array,
// never more than half full.
struct SegSet {
  std::vector<SegKey> keys;
  std::vector<char> used;
  size_t count = 0;
  static std::uint64_t Mix(std::uint64_t h, double v) {
    // 0 and -0 are the same end.
    h ^= std::bit_cast<std::uint64_t>(v == 0 ? 0.0 : v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 29);
  }
  size_t Slot(const SegKey& k) const { return size_t(Mix(Mix(Mix(Mix(0, k.a), k.b), k.c), k.d)) & (keys.size() - 1); }
  void Reserve(size_t n) {
    size_t size = 64;
    while (size < 2 * n + 2) size *= 2;
    if (size <= keys.size()) return;
    std::vector<SegKey> old;
    std::vector<char> oldUsed;
    old.swap(keys);
    oldUsed.swap(used);
    keys.assign(size, SegKey{});
    used.assign(size, 0);
    count = 0;
    for (size_t i = 0; i < old.size(); ++i)
      if (oldUsed[i]) Insert(old[i]);
  }
  bool Insert(const SegKey& k) {
    if (2 * (count + 1) > keys.size()) Reserve(2 * count + 2);
    for (size_t s = Slot(k);; s = (s + 1) & (keys.size() - 1)) {
      if (!used[s]) {
        keys[s] = k;
        used[s] = 1;
        ++count;
        return true;
      }
      if (keys[s] == k) return false;
    }
  }
};

void TriCorners(const TModel3D& m, int t, double (&x)[3], double (&y)[3], double (&z)[3]) {
  for (int k = 0; k < 3; ++k) {
    x[k] = m.PtTriX(t, k);
    y[k] = m.PtTriY(t, k);
    z[k] = m.PtTriZ(t, k);
  }
}

}  // namespace

// One run of CollectSegments: the segments met so far, and each chunk's
// crossing lines, added in the triangles' order.
struct TVolumeCalc::TSegmentsRun {
  const TVolumeCalc& v;
  std::vector<TSeg>& segs;
  const std::atomic<bool>& cancel;
  SegSet seen;
  std::vector<std::vector<TSeg>> found;

  void Add(double x1, double y1, double x2, double y2) {
    if (WithinDist(x2 - x1, y2 - y1, kSamePoint)) return;
    SegKey k = std::make_pair(x1, y1) < std::make_pair(x2, y2) ? SegKey{x1, y1, x2, y2} : SegKey{x2, y2, x1, y1};
    if (seen.Insert(k)) segs.push_back({x1, y1, x2, y2});
  }
  void AddFound() {
    for (const std::vector<TSeg>& f : found)
      for (const TSeg& g : f) Add(g.x1, g.y1, g.x2, g.y2);
  }
  static void ZeroLine(const TSmallPoly& poly, const double* d, double ox, double oy, std::vector<TSeg>& out);
  void Sides();
  void PlaneTrace();
  void Crossings();
};

// The points of a convex plan polygon (relative to ox, oy) where a linear
// difference d changes sign: the crossing line's two ends, onto out.
void TVolumeCalc::TSegmentsRun::ZeroLine(const TSmallPoly& poly, const double* d, double ox, double oy,
                                         std::vector<TSeg>& out) {
  TSmallPoly pts;
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    if (d[i] == 0) pts.push_back(poly[i]);
    if ((d[i] > 0 && d[j] < 0) || (d[i] < 0 && d[j] > 0)) {
      const double s = d[i] / (d[i] - d[j]);
      pts.push_back({poly[i].x + s * (poly[j].x - poly[i].x), poly[i].y + s * (poly[j].y - poly[i].y)});
    }
  }
  if (pts.size() < 2) return;
  size_t bi = 0, bj = 1;
  double best = -1;
  // Of two ends there is no longer pair to find.
  for (size_t i = 0; pts.size() > 2 && i < pts.size(); ++i)
    for (size_t j = i + 1; j < pts.size(); ++j) {
      const double l = std::hypot(pts[i].x - pts[j].x, pts[i].y - pts[j].y);
      if (l > best) best = l, bi = i, bj = j;
    }
  out.push_back({pts[bi].x + ox, pts[bi].y + oy, pts[bj].x + ox, pts[bj].y + oy});
}

// The sides of both surfaces and the limit's.
void TVolumeCalc::TSegmentsRun::Sides() {
  const auto& R = v.R;
  seen.Reserve(size_t(3) * size_t(R.FMsus.IndexTri() + (v.Case == 1 ? R.FMjos.IndexTri() : 0)) +
               size_t(v.HasLimit ? R.FPlCnt.Count() : 0));
  static const int kSides[3][2] = {{2, 0}, {0, 1}, {1, 2}};
  for (const TModel3D* m : {&R.FMsus, &R.FMjos}) {
    if (m == &R.FMjos && v.Case != 1) break;
    for (int t = 0; t < m->IndexTri(); ++t)
      for (const auto& s : kSides) Add(m->PtTriX(t, s[0]), m->PtTriY(t, s[0]), m->PtTriX(t, s[1]), m->PtTriY(t, s[1]));
  }
  if (v.HasLimit) {
    const int n = R.FPlCnt.Count();
    TPt2DRec prev = R.FPlCnt.GetPoint(n - 1);
    for (int i = 0; i < n; ++i) {
      const TPt2DRec cur = R.FPlCnt.GetPoint(i);
      Add(prev.X, prev.Y, cur.X, cur.Y);
      prev = cur;
    }
  }
}

// The surface's trace on the plane.
void TVolumeCalc::TSegmentsRun::PlaneTrace() {
  const TModel3D& up = v.R.FMsus;
  const double zplan = v.Zplan;
  ForChunks(size_t(up.IndexTri()), 4096, [&](size_t chunk, size_t from, size_t to) {
    for (size_t t = from; t < to; ++t) {
      if (cancel.load(std::memory_order_relaxed)) return;
      double x[3], y[3], z[3];
      TriCorners(up, int(t), x, y, z);
      TSmallPoly poly;
      double d[3];
      for (int k = 0; k < 3; ++k) {
        poly.push_back({x[k] - x[0], y[k] - y[0]});
        d[k] = z[k] - zplan;
      }
      ZeroLine(poly, d, x[0], y[0], found[chunk]);
    }
  });
}

// The crossing lines of the two surfaces: the pairs of an upper and a
// lower triangle whose plans overlap, from a grid over the lower
// triangles, each upper triangle's candidates in the lower triangles'
// order.
void TVolumeCalc::TSegmentsRun::Crossings() {
  const auto& R = v.R;
  const TModel3D& up = R.FMsus;
  const TModel3D& lo = R.FMjos;
  TBoxGrid grid(R.FXmin, R.FYmin, R.FXmax, R.FYmax, size_t(lo.IndexTri()));
  std::vector<std::array<double, 4>> box(size_t(lo.IndexTri()));
  for (int u = 0; u < lo.IndexTri(); ++u) {
    double x[3], y[3], z[3];
    TriCorners(lo, u, x, y, z);
    box[size_t(u)] = {std::min({x[0], x[1], x[2]}), std::min({y[0], y[1], y[2]}), std::max({x[0], x[1], x[2]}),
                      std::max({y[0], y[1], y[2]})};
    grid.Add(u, box[size_t(u)][0], box[size_t(u)][1], box[size_t(u)][2], box[size_t(u)][3]);
  }
  grid.Build();
  ForChunks(size_t(up.IndexTri()), 2048, [&](size_t chunk, size_t from, size_t to) {
    std::vector<int32_t> cand;
    std::vector<char> mark(size_t(lo.IndexTri()), 0);
    for (int t = int(from); t < int(to); ++t) {
      if (cancel.load(std::memory_order_relaxed)) return;
      double x[3], y[3], z[3];
      TriCorners(up, t, x, y, z);
      const double bx0 = std::min({x[0], x[1], x[2]}), by0 = std::min({y[0], y[1], y[2]});
      const double bx1 = std::max({x[0], x[1], x[2]}), by1 = std::max({y[0], y[1], y[2]});
      int64_t i0, j0, i1, j1;
      grid.Range(bx0, by0, bx1, by1, i0, j0, i1, j1);
      cand.clear();
      for (int64_t j = j0; j <= j1; ++j)
        for (int64_t i = i0; i <= i1; ++i)
          for (int32_t u : grid.Cell(i, j))
            if (!mark[size_t(u)]) {
              mark[size_t(u)] = 1;
              cand.push_back(u);
            }
      std::sort(cand.begin(), cand.end());
      const TPlane pt(x, y, z);
      for (int32_t u : cand) {
        mark[size_t(u)] = 0;
        const auto& b = box[size_t(u)];
        if (b[0] > bx1 || b[2] < bx0 || b[1] > by1 || b[3] < by0 || !pt.ok) continue;
        double ux[3], uy[3], uz[3];
        TriCorners(lo, u, ux, uy, uz);
        const TPlane pu(ux, uy, uz);
        if (!pu.ok) continue;
        const double ox = x[0], oy = y[0];
        const std::array<P2, 3> tt{P2{0, 0}, P2{x[1] - ox, y[1] - oy}, P2{x[2] - ox, y[2] - oy}};
        const std::array<P2, 3> uu{P2{ux[0] - ox, uy[0] - oy}, P2{ux[1] - ox, uy[1] - oy}, P2{ux[2] - ox, uy[2] - oy}};
        const TSmallPoly poly = ClipTriangles(tt, uu);
        if (poly.size() < 3) continue;
        double d[12];
        for (size_t k = 0; k < poly.size(); ++k)
          d[k] = pt.At(poly[k].x + ox, poly[k].y + oy) - pu.At(poly[k].x + ox, poly[k].y + oy);
        ZeroLine(poly, d, ox, oy, found[chunk]);
      }
    }
  });
}

// The segments of the overlay: the sides of both surfaces, the crossing
// lines of the two surfaces (or the surface's trace on the plane), the
// limit's sides.
void TVolumeCalc::CollectSegments(std::vector<TSeg>& segs, const std::atomic<bool>& cancel) const {
  TSegmentsRun run{*this, segs, cancel, {}, {}};
  run.Sides();
  run.found.resize(static_cast<size_t>(Workers()));
  if (Case != 1)
    run.PlaneTrace();
  else
    run.Crossings();
  run.AddFound();
}

namespace {

struct PtKey {
  double x, y;
  bool operator==(const PtKey& o) const { return x == o.x && y == o.y; }
};
struct PtKeyHash {
  size_t operator()(const PtKey& k) const { return size_t(MixBits(MixBits(0, k.x), k.y)); }
};
struct CellKey {
  int64_t i, j;
  bool operator==(const CellKey& o) const { return i == o.i && j == o.j; }
};
struct CellKeyHash {
  size_t operator()(const CellKey& k) const { return size_t(MixBits(MixBits(0, uint64_t(k.i)), uint64_t(k.j))); }
};

// The vertices of the overlay. Points closer than the mesh keeps apart (a
// crossing line met again by the clip of the next pair of triangles a few
// hundred-millionths of a metre away) are one vertex: the first of them.
struct TOverlayVertices {
  TFlatIndex<PtKey, PtKeyHash> index;
  // The vertices by cell, each cell's in the order they came: its first and
  // last, and after each vertex the next one of its cell.
  TFlatIndex<CellKey, CellKeyHash> cells;
  std::vector<std::pair<int32_t, int32_t>> chains;
  std::vector<int32_t> nextInCell;
  std::vector<P2> verts;

  explicit TOverlayVertices(size_t n) : index(2 * n), cells(n) {}
  static int64_t CellOf(double v) { return int64_t(std::floor(v / kOnSegment)); }
  int32_t Vertex(const P2& p) {
    if (const int32_t* known = index.Find({p.x, p.y})) return *known;
    const int64_t cx = CellOf(p.x), cy = CellOf(p.y);
    int32_t near = -1;
    double best = kOnSegment;
    for (int64_t j = cy - 1; j <= cy + 1; ++j)
      for (int64_t i = cx - 1; i <= cx + 1; ++i) {
        const int32_t* c = cells.Find({i, j});
        if (!c) continue;
        for (int32_t v = chains[size_t(*c)].first; v >= 0; v = nextInCell[size_t(v)]) {
          if (!WithinDist(verts[size_t(v)].x - p.x, verts[size_t(v)].y - p.y, best)) continue;
          const double d = std::hypot(verts[size_t(v)].x - p.x, verts[size_t(v)].y - p.y);
          if (d <= best) best = d, near = v;
        }
      }
    if (near < 0) {
      near = int32_t(verts.size());
      verts.push_back(p);
      nextInCell.push_back(-1);
      if (const int32_t* c = cells.Find({cx, cy})) {
        nextInCell[size_t(chains[size_t(*c)].second)] = near;
        chains[size_t(*c)].second = near;
      } else {
        cells.Add({cx, cy}, int32_t(chains.size()));
        chains.push_back({near, near});
      }
    }
    index.Add({p.x, p.y}, near);
    return near;
  }
};

}  // namespace

// One run of SplitSegments: the segments' grid, the split points found and
// each segment's, sorted along it.
struct TVolumeCalc::TSplitRun {
  struct TSplitAt {
    int32_t seg;
    double t;
    P2 p;
  };
  const std::vector<TSeg>& segs;
  const std::atomic<bool>& cancel;
  const size_t n;
  TBoxGrid grid;
  std::vector<std::pair<int64_t, int64_t>> firstCell;
  // The split points each chunk of rows of cells finds, in the order a
  // single pass over the cells would find them.
  std::vector<std::vector<TSplitAt>> found;
  // Split points of each segment: (parameter along it, point).
  std::vector<std::vector<std::pair<double, P2>>> splits;

  TSplitRun(const TVolumeCalc& v, const std::vector<TSeg>& segs, const std::atomic<bool>& cancel)
      : segs(segs), cancel(cancel), n(segs.size()), grid(v.R.FXmin - 1, v.R.FYmin - 1, v.R.FXmax + 1, v.R.FYmax + 1, n) {}

  static double Param(const TSeg& s, double x, double y) {
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    return ((x - s.x1) * dx + (y - s.y1) * dy) / (dx * dx + dy * dy);
  }
  // An end of one segment lying on the other's inside splits it there.
  bool EndOn(std::vector<TSplitAt>& out, size_t i, double px, double py) const {
    const TSeg& s = segs[i];
    const double t = Param(s, px, py);
    if (!(t > 0 && t < 1)) return false;
    // Off the segment (the likelier refusal first).
    const double qx = s.x1 + t * (s.x2 - s.x1), qy = s.y1 + t * (s.y2 - s.y1);
    if (!WithinDist(px - qx, py - qy, kOnSegment)) return false;
    const double len = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
    if (t * len <= kSamePoint || (1 - t) * len <= kSamePoint) return false;
    out.push_back({int32_t(i), t, {px, py}});
    return true;
  }
  void Grid();
  void Crossings();
  void SortSplits();
  void Pieces(std::vector<TXY>& outVerts, std::vector<std::pair<int32_t, int32_t>>& pieces) const;
};

// The segments' boxes on the grid, and each segment's first cell: the cell
// of the lower-left corner of two boxes' overlap is the later of theirs
// (the cell of a coordinate grows with it).
void TVolumeCalc::TSplitRun::Grid() {
  for (size_t i = 0; i < n; ++i) {
    const TSeg& s = segs[i];
    grid.Add(int32_t(i), std::min(s.x1, s.x2) - kOnSegment, std::min(s.y1, s.y2) - kOnSegment,
             std::max(s.x1, s.x2) + kOnSegment, std::max(s.y1, s.y2) + kOnSegment);
  }
  grid.Build();
  firstCell.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const TSeg& s = segs[i];
    int64_t i0, j0, i1, j1;
    const double x = std::min(s.x1, s.x2) - kOnSegment, y = std::min(s.y1, s.y2) - kOnSegment;
    grid.Range(x, y, x, y, i0, j0, i1, j1);
    firstCell[i] = {i0, j0};
  }
}

// The split points: each pair of segments in a cell, its ends on the
// other's inside or its proper crossing.
void TVolumeCalc::TSplitRun::Crossings() {
  found.resize(static_cast<size_t>(Workers()));
  ForChunks(size_t(grid.NY), 1, [&](size_t chunk, size_t fromRow, size_t toRow) {
    std::vector<TSplitAt>& out = found[chunk];
    for (int64_t cj = int64_t(fromRow); cj < int64_t(toRow); ++cj)
      for (int64_t ci = 0; ci < grid.NX; ++ci) {
        const std::span<const int32_t> cell = grid.Cell(ci, cj);
        for (size_t a = 0; a < cell.size(); ++a) {
          if (cancel.load(std::memory_order_relaxed)) return;
          for (size_t b = a + 1; b < cell.size(); ++b) {
            const size_t i = size_t(cell[a]), j = size_t(cell[b]);
            const TSeg &s = segs[i], &t = segs[j];
            // The pair is taken in the cell holding the lower-left corner of
            // the overlap of its boxes only.
            const double ox = std::max(std::min(s.x1, s.x2), std::min(t.x1, t.x2)) - kOnSegment;
            const double oy = std::max(std::min(s.y1, s.y2), std::min(t.y1, t.y2)) - kOnSegment;
            if (ox > std::min(std::max(s.x1, s.x2), std::max(t.x1, t.x2)) + kOnSegment ||
                oy > std::min(std::max(s.y1, s.y2), std::max(t.y1, t.y2)) + kOnSegment)
              continue;
            if (std::max(firstCell[i].first, firstCell[j].first) != ci ||
                std::max(firstCell[i].second, firstCell[j].second) != cj)
              continue;
            bool touch = false;
            touch |= EndOn(out, i, t.x1, t.y1);
            touch |= EndOn(out, i, t.x2, t.y2);
            touch |= EndOn(out, j, s.x1, s.y1);
            touch |= EndOn(out, j, s.x2, s.y2);
            if (touch) continue;
            // Sides with an end in common (an orientation of exactly 0): no
            // proper crossing.
            if ((s.x1 == t.x1 && s.y1 == t.y1) || (s.x1 == t.x2 && s.y1 == t.y2) || (s.x2 == t.x1 && s.y2 == t.y1) ||
                (s.x2 == t.x2 && s.y2 == t.y2))
              continue;
            const int o1 = Orient2D(s.x1, s.y1, s.x2, s.y2, t.x1, t.y1);
            const int o2 = Orient2D(s.x1, s.y1, s.x2, s.y2, t.x2, t.y2);
            const int o3 = Orient2D(t.x1, t.y1, t.x2, t.y2, s.x1, s.y1);
            const int o4 = Orient2D(t.x1, t.y1, t.x2, t.y2, s.x2, s.y2);
            if (o1 * o2 >= 0 || o3 * o4 >= 0) continue;
            // A proper crossing, away from every end: one point for both.
            const double ax = s.x2 - s.x1, ay = s.y2 - s.y1, bx = t.x2 - t.x1, by = t.y2 - t.y1;
            const double den = ax * by - ay * bx;
            if (den == 0) continue;
            const double u = ((t.x1 - s.x1) * by - (t.y1 - s.y1) * bx) / den;
            const P2 p{s.x1 + u * ax, s.y1 + u * ay};
            out.push_back({int32_t(i), u, p});
            out.push_back({int32_t(j), Param(t, p.x, p.y), p});
          }
        }
      }
  });
}

// Each segment's split points, sorted along it.
void TVolumeCalc::TSplitRun::SortSplits() {
  splits.resize(n);
  for (const std::vector<TSplitAt>& f : found)
    for (const TSplitAt& at : f) splits[size_t(at.seg)].push_back({at.t, at.p});
  std::vector<std::vector<TSplitAt>>().swap(found);
  ForChunks(n, 4096, [&](size_t, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
      std::sort(splits[i].begin(), splits[i].end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  });
}

// The vertices and the pieces between them.
void TVolumeCalc::TSplitRun::Pieces(std::vector<TXY>& outVerts,
                                    std::vector<std::pair<int32_t, int32_t>>& pieces) const {
  TOverlayVertices vx(n);
  for (size_t i = 0; i < n; ++i) {
    const auto& sp = splits[i];
    int32_t prev = vx.Vertex({segs[i].x1, segs[i].y1});
    for (const auto& [t, p] : sp) {
      const int32_t v = vx.Vertex(p);
      if (v != prev) pieces.push_back({prev, v});
      prev = v;
    }
    const int32_t last = vx.Vertex({segs[i].x2, segs[i].y2});
    if (last != prev) pieces.push_back({prev, last});
  }
  outVerts.resize(vx.verts.size());
  for (size_t k = 0; k < vx.verts.size(); ++k) outVerts[k] = {vx.verts[k].x, vx.verts[k].y};
}

// Every segment split at every crossing with another (each crossing
// computed once, from the pair): the vertices of the overlay and the pieces
// between them, for a worker (ends early when cancelled).
void TVolumeCalc::SplitSegments(const std::vector<TSeg>& segs, std::vector<TXY>& outVerts,
                                std::vector<std::pair<int32_t, int32_t>>& pieces,
                                const std::atomic<bool>& cancel) const {
  TSplitRun run(*this, segs, cancel);
  run.Grid();
  run.Crossings();
  if (cancel.load(std::memory_order_relaxed)) return;
  run.SortSplits();
  run.Pieces(outVerts, pieces);
}

// The first limit side (by its end) with an end outside every real
// triangle of the mesh, or -1.
int TVolumeCalc::LimitSideNotHeld(TMesh& mesh) const {
  const int nl = R.FPlCnt.Count();
  TPt2DRec prev = R.FPlCnt.GetPoint(nl - 1);
  TTriangle3D tri;
  for (int i = 0; i < nl; ++i) {
    const TPt2DRec cur = R.FPlCnt.GetPoint(i);
    if (!mesh.GetTouchTriangle(prev.X, prev.Y, false, tri) || !mesh.GetTouchTriangle(cur.X, cur.Y, false, tri))
      return i;
    prev = cur;
  }
  return -1;
}

// One surface's mesh through the overlay, for a worker: the heights of the
// overlay's vertices from the mesh as the model built it, then the vertices
// and the pieces inserted. Each stage ends at its first failure, noted in
// the run.
void TVolumeCalc::FillMesh(TMeshRun& run, const std::vector<TXY>& verts,
                           const std::vector<std::pair<int32_t, int32_t>>& pieces,
                           const std::atomic<bool>& cancel) {
  TMesh& mesh = *run.mesh;
  auto cancelled = [&cancel] { return cancel.load(std::memory_order_relaxed); };
  if (HasLimit && (run.limitFail = LimitSideNotHeld(mesh)) >= 0) return;
  std::vector<double> h(verts.size(), Zplan);
  for (size_t k = 0; k < verts.size(); ++k) {
    if (cancelled()) return;
    if (!SurfaceHeight(mesh, verts[k].x, verts[k].y, h[k])) {
      run.heightFail = int64_t(k);
      return;
    }
  }
  for (size_t k = 0; k < verts.size(); ++k) {
    if (cancelled()) return;
    mesh.InsertSite(verts[k].x, verts[k].y, h[k]);
    if (mesh.MsgErr != 0) return;
  }
  for (const auto& [a, b] : pieces) {
    if (cancelled()) return;
    ++run.piecesDone;
    mesh.InsertEdge(verts[size_t(a)].x, verts[size_t(a)].y, h[size_t(a)], verts[size_t(b)].x, verts[size_t(b)].y,
                    h[size_t(b)], itForcedAlongAB);
    if (mesh.MsgErr != 0) return;
  }
}

// Steps 12 to 16: the triangles of the common area, and for each vertex
// of the upper mesh the vertex of the lower mesh at its place (found by a
// worker meanwhile: the lower mesh is not touched here).
bool TVolumeCalc::FilterAndMatch(std::vector<int32_t>& idZet) {
  H.Finish();
  H.Label(2, 2);
  std::atomic<bool> cancel{false};
  int64_t notFound = -1;
  std::future<void> match;
  if (Case == 1)
    match = std::async(std::launch::async, [&] {
      idZet.assign(size_t(FMesh1.GetPTSize()), -1);
      for (int i = 0; i < FMesh1.GetPTSize(); ++i) {
        if (cancel.load(std::memory_order_relaxed)) return;
        const TPt3DRec p = FMesh1.GetPT(i);
        int32_t k = FMesh2.LocatePoint(TPoint2D(p.X, p.Y), 1e-8);
        if (k < 0) k = FMesh2.LocatePoint(TPoint2D(p.X, p.Y), 1e-6);
        if (k < 0) {
          notFound = i;
          return;
        }
        idZet[size_t(i)] = k;
      }
    });
  auto finish = [&](bool ok) {
    if (!ok) cancel = true;
    Await(match, cancel);
    return ok && !H.Stopped();
  };
  FMesh1.LoadTriangles(false, false);
  if (CountValid(FMesh1) == 0 || FMesh1.MsgErr != 0) {
    finish(false);
    ReportTerrainError(FMesh1.MsgErr != 0 ? FMesh1.MsgErr : kMsgNoTriangle, {}, {}, {});
    return false;
  }
  const int nTri = FMesh1.GetFTSize();
  H.Init(quint32(int64_t(nTri) * (2 + (HasLimit ? 1 : 0) + 2)));
  const TPolyInside limit(R.FPlCnt), outline1(FPLm1), outline2(FPLm2);
  std::vector<char> keep(size_t(nTri), 1);
  ForChunks(size_t(nTri), 4096, [&](size_t, size_t from, size_t to) {
    TTriangle3D tri;
    for (size_t i = from; i < to; ++i) {
      if (!FMesh1.ValidFT(int(i))) continue;
      FMesh1.GetFT(int(i), tri);
      keep[i] = (!HasLimit || limit.Holds(tri)) && outline1.Holds(tri) && (Case != 1 || outline2.Holds(tri));
    }
  });
  for (int i = 0; i < nTri; ++i) {
    if (!FMesh1.ValidFT(i)) continue;
    H.Step();
    if (H.Stopped()) return finish(false);
    if (!keep[size_t(i)]) FMesh1.DelFT(i);
  }
  FPLm1.Clear();
  FPLm2.Clear();
  if (!finish(true)) return false;
  if (notFound >= 0) {
    const TPt3DRec p = FMesh1.GetPT(int(notFound));
    ReportTerrainError(kMsgMeshLocate,
                       QStringLiteral("(") + RealToText8(p.X) + QStringLiteral(" , ") + RealToText8(p.Y) +
                           QStringLiteral(")"),
                       Pt8(p.X, p.Y), {});
    return false;
  }
  return true;
}

namespace {

// One piece's prism into its part: the first part lies with the upper
// surface on top, the second below the other surface (or the plane).
// slopeZ, slopeW: the ratio of an area on the upper surface, on the other,
// to its plan area (each surface plane over the piece).
void AddPrismTo(TVolumePart& p, double a, bool first, bool twoSurfaces, bool keep, const double* x, const double* y,
                const double* z, const double* w, double slopeZ, double slopeW) {
  if (!(a > 0)) return;
  p.planArea += a;
  p.volume += a * (std::fabs(z[0] - w[0]) + std::fabs(z[1] - w[1]) + std::fabs(z[2] - w[2])) / 3;
  const double own = a * slopeZ;
  if (twoSurfaces) {
    const double other = a * slopeW;
    p.topArea += first ? own : other;
    p.bottomArea += first ? other : own;
  } else {
    p.topArea += own;
  }
  ++p.count;
  if (!keep) return;
  TVolumePrism pr;
  for (int k = 0; k < 3; ++k) {
    pr.x[size_t(k)] = x[k];
    pr.y[size_t(k)] = y[k];
    pr.top[size_t(k)] = first ? z[k] : w[k];
    pr.bottom[size_t(k)] = first ? w[k] : z[k];
  }
  p.prisms.push_back(pr);
}

void AddPieceTo(TVolumePart& p, bool first, bool twoSurfaces, bool keep, const double (&x)[3],
                const double (&y)[3], const double (&z)[3], const double (&w)[3], double slopeZ, double slopeW) {
  AddPrismTo(p, Area2D(x, y), first, twoSurfaces, keep, x, y, z, w, slopeZ, slopeW);
}

// What a run of pieces adds to the parts and to the common area; the
// prisms themselves only when kept.
struct TPartSums {
  TVolumePart* part[2];
  double* common;
  double* both;
  bool twoSurfaces;
  bool keep;
  // The limit the pieces are cut by, if any.
  const TLimitClip* limit = nullptr;
};

// The ratio of an area on each of two surfaces plane over a plan polygon
// (heights z and w at its corners) to its plan area, from the polygon's
// fullest fan triangle; 1 for a polygon of no area.
void SlopeRatios(int n, const double* x, const double* y, const double* z, const double* w, double& slopeZ,
                 double& slopeW) {
  int best = 0;
  double most = 0;
  for (int k = 1; k + 1 < n; ++k) {
    const double a2 = std::fabs((x[k] - x[0]) * (y[k + 1] - y[0]) - (x[k + 1] - x[0]) * (y[k] - y[0]));
    if (a2 > most) most = a2, best = k;
  }
  if (!(most > 0)) return;
  const double ux = x[best] - x[0], uy = y[best] - y[0], vx = x[best + 1] - x[0], vy = y[best + 1] - y[0];
  auto ratio = [&](const double* h) {
    const double uz = h[best] - h[0], vz = h[best + 1] - h[0];
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz;
    return std::sqrt(nx * nx + ny * ny + most * most) / most;
  };
  slopeZ = ratio(z);
  slopeW = ratio(w);
}

// A triangle with no limit and all its corners on one side of the other
// surface (or on it): its prism straight to its part (to both when it lies
// on the other surface), with the figures the general path below gives it:
// the same area, slopes and sums, in the same order. False (nothing done)
// for a triangle with corners on both sides.
bool ClassifyWholeTriangle(const TPartSums& s, const double* x, const double* y, const double* z, const double* w) {
  const double d0 = z[0] - w[0], d1 = z[1] - w[1], d2 = z[2] - w[2];
  const bool first = d0 > -kOnSurface && d1 > -kOnSurface && d2 > -kOnSurface;
  const bool second = d0 < kOnSurface && d1 < kOnSurface && d2 < kOnSurface;
  if (!first && !second) return false;
  // Twice the plan area: the fan's one triangle, and SlopeRatios' fullest.
  const double ux = x[1] - x[0], uy = y[1] - y[0], vx = x[2] - x[0], vy = y[2] - y[0];
  const double most = std::fabs(ux * vy - vx * uy);
  double slopeZ = 1, slopeW = 1;
  if (most > 0) {
    auto ratio = [&](const double* h) {
      const double uz = h[1] - h[0], vz = h[2] - h[0];
      const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz;
      return std::sqrt(nx * nx + ny * ny + most * most) / most;
    };
    slopeZ = ratio(z);
    if (s.twoSurfaces) slopeW = ratio(w);
  }
  const double a = most / 2;
  *s.common += a;
  if (first) AddPrismTo(*s.part[0], a, true, s.twoSurfaces, s.keep, x, y, z, w, slopeZ, slopeW);
  if (second) AddPrismTo(*s.part[1], a, false, s.twoSurfaces, s.keep, x, y, z, w, slopeZ, slopeW);
  if (first && second) *s.both += a;
  return true;
}

// A convex plan polygon of n corners (at most 12), both surfaces plane over
// it, z the upper height and w the other at each corner: its area to the
// common area, and its prisms (a fan from its first corner) to the part it
// lies in, to both when it lies on the other surface within 1e-10; corners
// on both sides split it along the line where the heights cross, each side
// to its part.
void ClassifyPolygon(const TPartSums& s, int n, const double* x, const double* y, const double* z,
                     const double* w) {
  if (n == 3 && !s.limit && ClassifyWholeTriangle(s, x, y, z, w)) return;
  if (s.limit) {
    // The limit cuts counter-clockwise pieces.
    double a2 = 0;
    for (int k = 1; k + 1 < n; ++k) a2 += (x[k] - x[0]) * (y[k + 1] - y[0]) - (x[k + 1] - x[0]) * (y[k] - y[0]);
    if (a2 < 0) {
      double rx[12], ry[12], rz[12], rw[12];
      for (int k = 0; k < n; ++k) rx[k] = x[n - 1 - k], ry[k] = y[n - 1 - k], rz[k] = z[n - 1 - k], rw[k] = w[n - 1 - k];
      return ClassifyPolygon(s, n, rx, ry, rz, rw);
    }
  }
  double d[12];
  for (int k = 0; k < n; ++k) d[k] = z[k] - w[k];
  // Both surfaces are plane over the polygon: a piece's area on either is
  // its plan area times the surface's slope ratio.
  double slopeZ = 1, slopeW = 1;
  SlopeRatios(n, x, y, z, w, slopeZ, slopeW);
  // The polygon's triangles: a fan from its first corner, unless a corner
  // lying on a side between two others (a point where a side was split)
  // would leave a fan triangle flat; then the fullest corner is cut off,
  // again and again. Either way m - 2 triangles.
  auto piece = [&](int part, const std::array<double, 4>& a, const std::array<double, 4>& b,
                   const std::array<double, 4>& c) {
    const double px[3] = {a[0], b[0], c[0]}, py[3] = {a[1], b[1], c[1]};
    const double pz[3] = {a[2], b[2], c[2]}, pw[3] = {a[3], b[3], c[3]};
    AddPieceTo(*s.part[part - 1], part == 1, s.twoSurfaces, s.keep, px, py, pz, pw, slopeZ, slopeW);
  };
  auto area = [](const std::array<double, 4>& a, const std::array<double, 4>& b, const std::array<double, 4>& c) {
    const double px[3] = {a[0], b[0], c[0]}, py[3] = {a[1], b[1], c[1]};
    return Area2D(px, py);
  };
  auto convexFan = [&](int part, int m, const std::array<double, 4>* c) {
    double whole = 0, least = 1e300;
    for (int k = 1; k + 1 < m; ++k) {
      const double a = area(c[0], c[k], c[k + 1]);
      whole += a;
      least = std::min(least, a);
    }
    if (m <= 3 || least > 1e-9 * whole) {
      for (int k = 1; k + 1 < m; ++k) piece(part, c[0], c[k], c[k + 1]);
      return;
    }
    std::array<std::array<double, 4>, 16> r;
    for (int k = 0; k < m; ++k) r[size_t(k)] = c[k];
    for (int left = m; left > 3; --left) {
      int best = 0;
      double most = -1;
      for (int k = 0; k < left; ++k) {
        const double a = area(r[size_t((k + left - 1) % left)], r[size_t(k)], r[size_t((k + 1) % left)]);
        if (a > most) most = a, best = k;
      }
      piece(part, r[size_t((best + left - 1) % left)], r[size_t(best)], r[size_t((best + 1) % left)]);
      for (int k = best; k + 1 < left; ++k) r[size_t(k)] = r[size_t(k + 1)];
    }
    piece(part, r[0], r[1], r[2]);
  };
  // Inside a limit: each convex part cut by it, and what lies inside cut
  // into triangles, convex rings as above, others by the ring
  // triangulation (as many triangles either way).
  const TLimitClip* limit = s.limit;
  thread_local std::vector<TCornerPoly> inside;
  auto fan = [&](int part, int m, const std::array<double, 4>* c) {
    if (!limit) return convexFan(part, m, c);
    limit->Clip(m, c, inside);
    for (const TCornerPoly& r : inside) {
      const size_t k = r.size();
      bool convex = k <= 16;
      for (size_t q = 0; q < k && convex; ++q) {
        const TCorner &a = r[q], &b = r[(q + 1) % k], &d = r[(q + 2) % k];
        convex = (b[0] - a[0]) * (d[1] - a[1]) - (d[0] - a[0]) * (b[1] - a[1]) >= 0;
      }
      if (convex) {
        convexFan(part, int(k), r.data());
        continue;
      }
      TTriangPolygon ring;
      for (const TCorner& v : r) ring.push_back({v[0], v[1]});
      TTriangTriangles tris;
      if (!TriangulatePolygon(ring, tris)) {
        for (size_t q = 1; q + 1 < k; ++q) piece(part, r[0], r[q], r[q + 1]);
        continue;
      }
      for (const auto& t : tris) piece(part, r[size_t(t[0])], r[size_t(t[1])], r[size_t(t[2])]);
    }
  };
  // Only the first n corners are ever read: no need to clear the rest.
  std::array<std::array<double, 4>, 16> poly;
  for (int k = 0; k < n; ++k) poly[size_t(k)] = {x[k], y[k], z[k], w[k]};
  double a = 0;
  for (int k = 1; k + 1 < n; ++k) {
    const double px[3] = {x[0], x[k], x[k + 1]}, py[3] = {y[0], y[k], y[k + 1]};
    a += Area2D(px, py);
  }
  if (limit) {
    limit->Clip(n, poly.data(), inside);
    if (inside.empty()) return;
    const bool whole = inside.size() == 1 && inside[0].size() == size_t(n) &&
                       std::equal(inside[0].begin(), inside[0].end(), poly.begin());
    if (whole) {
      limit = nullptr;
    } else {
      a = 0;
      for (const TCornerPoly& r : inside) a += SignedArea2(r.data(), r.size()) / 2;
    }
  }
  *s.common += a;
  bool first = true, second = true;
  for (int k = 0; k < n; ++k) {
    first = first && d[k] > -kOnSurface;
    second = second && d[k] < kOnSurface;
  }
  if (first) fan(1, n, poly.data());
  if (second) fan(2, n, poly.data());
  if (first && second) *s.both += a;
  if (first || second) return;
  // Corners on both sides: the pieces on each side of the crossing line.
  for (int part : {1, 2}) {
    const double sgn = part == 1 ? 1 : -1;
    std::array<std::array<double, 4>, 16> side;
    int m = 0;
    for (int k = 0; k < n; ++k) {
      const int j = (k + 1) % n;
      const double dk = sgn * d[k], dj = sgn * d[j];
      if (dk >= -kOnSurface) side[size_t(m++)] = poly[size_t(k)];
      if ((dk > kOnSurface && dj < -kOnSurface) || (dk < -kOnSurface && dj > kOnSurface)) {
        const double t = d[k] / (d[k] - d[j]);
        side[size_t(m++)] = {x[k] + t * (x[j] - x[k]), y[k] + t * (y[j] - y[k]), z[k] + t * (z[j] - z[k]),
                             w[k] + t * (w[j] - w[k])};
      }
    }
    fan(part, m, side.data());
  }
}

}  // namespace

// Steps 17 to 19: each triangle's prism to its part; a triangle with
// corners on both sides split where the surfaces cross.
void TVolumeCalc::Classify(const std::vector<int32_t>& idZet) {
  CommonArea = BothArea = 0;
  const TPartSums sums{{&Part1, &Part2}, &CommonArea, &BothArea, Case == 1, KeepPrisms};
  for (int i = 0; i < FMesh1.GetFTSize(); ++i) {
    if (!FMesh1.ValidFT(i)) continue;
    H.Step();
    if (H.Stopped()) return;
    const TriIdRec t = FMesh1.LstTri().GetTri(i);
    const int32_t ids[3] = {t.A, t.B, t.C};
    double x[3], y[3], z[3], w[3];
    for (int k = 0; k < 3; ++k) {
      const TPt3DRec p = FMesh1.GetPT(ids[k]);
      x[k] = p.X;
      y[k] = p.Y;
      z[k] = p.Z;
      w[k] = Case == 1 ? FMesh2.GetPT(idZet[size_t(ids[k])]).Z : Zplan;
    }
    ClassifyPolygon(sums, 3, x, y, z, w);
  }
  if (Case == 3) std::swap(Part1, Part2);
}

namespace {

// One model's run of PlainTiling: its triangles turned counter-clockwise,
// the sides leaving each corner, the outline's ring.
struct TTilingCheck {
  const TModel3D& m;
  const std::atomic<bool>& cancel;
  std::vector<std::array<int64_t, 3>>& across;
  const int nt, np;
  // The sides leaving each corner: each side leaving it, to its next
  // corner, by its number in the model's order of the corners, with the
  // previous corner of the same triangle (the side arriving at it is the
  // triangle's side before). A side's way back is then found among the
  // sides arriving at its first corner, in the same stretch.
  struct TCornerSides {
    int32_t to, from;
    int64_t side;
  };
  // The sides are first laid out by buckets of 2^shift consecutive corners
  // (bucket b from bucketStart[b] to bucketStart[b + 1], in the triangles'
  // order), each side's number carrying its corner's place in the bucket
  // from bit kPlaceBit up; each bucket is then sorted by corner where it
  // stays in cache. Laying the sides out by corner straight away writes
  // each one to a place of its own across the whole array.
  static constexpr int kPlaceBit = 34;
  static constexpr int64_t kSideMask = (int64_t(1) << kPlaceBit) - 1;
  int shift = 8;
  std::vector<int64_t> bucketStart;
  // Every element written before it is read; in large pages, so that its
  // tens of megabytes of fresh memory take a few page faults.
  std::vector<TCornerSides, TUninitAlloc<TCornerSides>> sides;
  std::vector<char> turned;
  // The number of the side before side s in its triangle, taken
  // counter-clockwise: side k goes from corner k to corner k + 1.
  int64_t SideBefore(int64_t s) const {
    const int32_t t = TriangleOfSide(s);
    const int k = SideInTriangle(s);
    return TriangleSideNumber(t, turned[size_t(t)] ? (k + 1) % 3 : (k + 2) % 3);
  }
  std::atomic<bool> bad{false};
  std::vector<int32_t> next;
  int64_t ringSides = 0;
  int32_t first = -1;
  std::vector<int32_t> ring;

  TTilingCheck(const TModel3D& m, const std::atomic<bool>& cancel, std::vector<std::array<int64_t, 3>>& across)
      : m(m), cancel(cancel), across(across), nt(m.IndexTri()), np(m.IndexPts()) {}

  bool TrianglesTurned();
  void SidesByCorner();
  bool OutlineSides();
  bool OneRing();
  void RingSide(size_t i, double& ax, double& ay, double& bx, double& by) const {
    const size_t nr = ring.size();
    ax = m.PtX(ring[i]), ay = m.PtY(ring[i]), bx = m.PtX(ring[(i + 1) % nr]), by = m.PtY(ring[(i + 1) % nr]);
  }
  bool RingApart() const;
};

// The triangles, each taken counter-clockwise; false for a corner out of
// range, a triangle thinner than 1e-6, or when cancelled.
bool TTilingCheck::TrianglesTurned() {
  sides.resize(size_t(nt) * 3);
  turned.assign(static_cast<size_t>(nt), 0);
  ForChunks(size_t(nt), 16384, [&](size_t, size_t from, size_t to) {
    // The corners of a triangle some way ahead asked of memory meanwhile
    // (the triangles name their points in no order of the points).
    constexpr size_t kAhead = 12;
    for (size_t t = from; t < to; ++t) {
      if ((t & 4095) == 0 && (cancel.load(std::memory_order_relaxed) || bad.load(std::memory_order_relaxed))) {
        bad = true;
        return;
      }
      if (t + kAhead < to)
        for (int k = 0; k < 3; ++k)
          if (const int32_t i = m.TriIdx(int(t + kAhead), k); i >= 0 && i < np) __builtin_prefetch(&m.Pt(i));
      std::array<int32_t, 3> c{};
      for (int k = 0; k < 3; ++k) {
        const int32_t i = m.TriIdx(int(t), k);
        if (i < 0 || i >= np) {
          bad = true;
          return;
        }
        c[size_t(k)] = i;
      }
      const double ax = m.PtX(c[0]), ay = m.PtY(c[0]), bx = m.PtX(c[1]), by = m.PtY(c[1]), cx = m.PtX(c[2]),
                   cy = m.PtY(c[2]);
      const int o = Orient2D(ax, ay, bx, by, cx, cy);
      // Twice the area against the longest side: the triangle's least height.
      const double a2 = std::fabs((bx - ax) * (cy - ay) - (cx - ax) * (by - ay));
      const double l2 = std::max({(bx - ax) * (bx - ax) + (by - ay) * (by - ay),
                                  (cx - bx) * (cx - bx) + (cy - by) * (cy - by),
                                  (ax - cx) * (ax - cx) + (ay - cy) * (ay - cy)});
      if (o == 0 || !(a2 * a2 >= 1e-12 * l2)) {
        bad = true;
        return;
      }
      if (o < 0) turned[t] = 1;
    }
  });
  return !bad.load();
}

// The sides leaving each corner, by buckets of corners.
void TTilingCheck::SidesByCorner() {
  // At most 4096 buckets: few enough that writing to each one's next place
  // stays in cache.
  while ((int64_t(np) >> shift) >= 4096) ++shift;
  const size_t nb = (size_t(np) >> shift) + 1;
  bucketStart.assign(nb + 1, 0);
  for (int t = 0; t < nt; ++t)
    for (int k = 0; k < 3; ++k) ++bucketStart[(size_t(m.TriIdx(t, k)) >> shift) + 1];
  for (size_t b = 1; b < bucketStart.size(); ++b) bucketStart[b] += bucketStart[b - 1];
  std::vector<int64_t> fill(bucketStart.begin(), bucketStart.end() - 1);
  const int32_t mask = (int32_t(1) << shift) - 1;
  for (int t = 0; t < nt; ++t) {
    // The corners counter-clockwise, and the sides' numbers in the model's
    // order of the corners.
    const bool back = turned[size_t(t)] != 0;
    int32_t c[3] = {m.TriIdx(t, 0), m.TriIdx(t, 1), m.TriIdx(t, 2)};
    if (back) std::swap(c[1], c[2]);
    for (int k = 0; k < 3; ++k) {
      TCornerSides& e = sides[size_t(fill[size_t(c[k]) >> shift]++)];
      e.to = c[(k + 1) % 3];
      e.from = c[(k + 2) % 3];
      e.side = TriangleSideNumber(t, back ? 2 - k : k) | (int64_t(c[k] & mask) << kPlaceBit);
    }
  }
}

// The sides met once, each corner's next along them, and the triangles
// across the others; false for a side met twice the same way, or a corner
// that two sides met once leave.
bool TTilingCheck::OutlineSides() {
  across.assign(size_t(nt), {-1, -1, -1});
  next.assign(static_cast<size_t>(np), -1);
  // Each chunk of corners: its sides met once, and the first corner one leaves.
  std::vector<std::pair<int64_t, int32_t>> found(size_t(Workers()), {0, -1});
  const size_t nb = bucketStart.size() - 1, places = size_t(1) << shift;
  ForChunks(nb, std::max<size_t>(16384 >> shift, 1), [&](size_t chunk, size_t from, size_t to) {
    auto& [chunkSides, chunkFirst] = found[chunk];
    // One bucket's sides by corner: corner a0 + i from at[i] to at[i + 1].
    std::vector<int64_t> at(places + 1), put(places);
    std::vector<TCornerSides> byCorner;
    for (size_t bucket = from; bucket < to; ++bucket) {
      const TCornerSides* const e0 = sides.data() + bucketStart[bucket];
      const TCornerSides* const e1 = sides.data() + bucketStart[bucket + 1];
      std::fill(at.begin(), at.end(), 0);
      for (const TCornerSides* e = e0; e < e1; ++e) ++at[size_t(e->side >> kPlaceBit) + 1];
      for (size_t i = 1; i <= places; ++i) at[i] += at[i - 1];
      std::copy(at.begin(), at.end() - 1, put.begin());
      byCorner.resize(size_t(e1 - e0));
      for (const TCornerSides* e = e0; e < e1; ++e)
        byCorner[size_t(put[size_t(e->side >> kPlaceBit)]++)] = {e->to, e->from, e->side & kSideMask};
      const int32_t a0 = int32_t(bucket << shift), a1 = int32_t(std::min<size_t>(size_t(np), (bucket + 1) << shift));
      for (int32_t a = a0; a < a1; ++a) {
        const TCornerSides* const s0 = byCorner.data() + at[size_t(a - a0)];
        const TCornerSides* const s1 = byCorner.data() + at[size_t(a - a0) + 1];
        for (const TCornerSides* e = s0; e < s1; ++e) {
          const int32_t b = e->to;
          // The sides a to b, and the ways back (b to a) with the last of them.
          int ahead = 0, back = 0;
          const TCornerSides* other = nullptr;
          // Without a branch on the match (taken once in a stretch, never
          // guessed right).
          for (const TCornerSides* f = s0; f < s1; ++f) {
            const bool way = f->from == b;
            ahead += f->to == b;
            back += way;
            other = way ? f : other;
          }
          if (ahead != 1 || back > 1 || (back == 0 && next[size_t(a)] >= 0)) {
            bad = true;
            return;
          }
          if (back == 1) {
            across[size_t(TriangleOfSide(e->side))][size_t(SideInTriangle(e->side))] = SideBefore(other->side);
            continue;
          }
          next[size_t(a)] = b;
          ++chunkSides;
          if (chunkFirst < 0) chunkFirst = a;
        }
      }
    }
  });
  if (bad.load()) return false;
  for (const auto& [n, f] : found) {
    ringSides += n;
    if (first < 0) first = f;
  }
  return first >= 0;
}

// The sides met once chained into one ring without a repeated corner.
bool TTilingCheck::OneRing() {
  for (int32_t v = first;;) {
    ring.push_back(v);
    if (int64_t(ring.size()) > ringSides) return false;
    v = next[size_t(v)];
    if (v < 0) return false;
    if (v == first) break;
  }
  return int64_t(ring.size()) == ringSides;
}

// The ring's sides near each other.
bool TTilingCheck::RingApart() const {
  const size_t nr = ring.size();
  constexpr double kApart = 1e-6;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (int32_t v : ring) {
    x0 = std::min(x0, m.PtX(v)), y0 = std::min(y0, m.PtY(v)), x1 = std::max(x1, m.PtX(v)), y1 = std::max(y1, m.PtY(v));
  }
  TBoxGrid grid(x0 - 1, y0 - 1, x1 + 1, y1 + 1, nr);
  for (size_t i = 0; i < nr; ++i) {
    double ax, ay, bx, by;
    RingSide(i, ax, ay, bx, by);
    grid.Add(int32_t(i), std::min(ax, bx) - kApart, std::min(ay, by) - kApart, std::max(ax, bx) + kApart,
             std::max(ay, by) + kApart);
  }
  grid.Build();
  auto near = [](double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(px - ax - t * dx, py - ay - t * dy) <= kApart;
  };
  for (int64_t cj = 0; cj < grid.NY; ++cj)
    for (int64_t ci = 0; ci < grid.NX; ++ci) {
      const std::span<const int32_t> cell = grid.Cell(ci, cj);
      for (size_t p = 0; p < cell.size(); ++p)
        for (size_t q = p + 1; q < cell.size(); ++q) {
          size_t i = size_t(cell[p]), j = size_t(cell[q]);
          double ax, ay, bx, by, cx, cy, dx, dy;
          if ((i + 1) % nr == j || (j + 1) % nr == i) {
            // Sides in a row: the turn at their corner must not go back
            // along the first.
            if ((j + 1) % nr == i) std::swap(i, j);
            RingSide(i, ax, ay, bx, by);
            RingSide(j, cx, cy, dx, dy);
            if (nr < 3 || (Orient2D(ax, ay, bx, by, dx, dy) == 0 && (bx - ax) * (dx - cx) + (by - ay) * (dy - cy) < 0))
              return false;
            continue;
          }
          RingSide(i, ax, ay, bx, by);
          RingSide(j, cx, cy, dx, dy);
          const int o1 = Orient2D(ax, ay, bx, by, cx, cy), o2 = Orient2D(ax, ay, bx, by, dx, dy);
          const int o3 = Orient2D(cx, cy, dx, dy, ax, ay), o4 = Orient2D(cx, cy, dx, dy, bx, by);
          if (o1 * o2 <= 0 && o3 * o4 <= 0) return false;
          if (near(ax, ay, cx, cy, dx, dy) || near(bx, by, cx, cy, dx, dy) || near(cx, cy, ax, ay, bx, by) ||
              near(dx, dy, ax, ay, bx, by))
            return false;
        }
    }
  return true;
}

// Whether a model's triangles tile a region bounded by one simple closed
// polygon, meeting each other only along whole sides or at corners, none
// thinner than 1e-6: then its outline is that polygon, and the mesh built
// from its sides holds its triangles as they are. Corners are told apart by
// their numbers (two points at one place make two rings, or a ring that
// touches itself). Every triangle taken counter-clockwise, the sides met
// once (not also the other way) must chain into one ring without a
// repeated corner, and no two sides of the ring may come within 1e-6 of
// each other but at the corner they share. The triangles then cover each
// point inside the ring once: the number of triangles over a point is the
// ring's winding number about it. across[t][k]: the triangle on the other
// side of triangle t's side from corner k to corner k + 1, times 3, plus
// the number of that side in it; -1 on the outline.
bool PlainTiling(const TModel3D& m, const std::atomic<bool>& cancel, std::vector<std::array<int64_t, 3>>& across) {
  if (m.IndexTri() == 0) return false;
  TTilingCheck run(m, cancel, across);
  if (!run.TrianglesTurned()) return false;
  run.SidesByCorner();
  return run.OutlineSides() && run.OneRing() && run.RingApart();
}

// Whether two models hold the same triangles in the same order (each by
// its corners' plan coordinates, in any turn); then corner[t] gives, for
// each corner of the first's triangle t, the second's corner at its place.
bool SameTriangles(const TModel3D& a, const TModel3D& b, std::vector<std::array<int8_t, 3>>& corner) {
  const int n = a.IndexTri();
  if (b.IndexTri() != n) return false;
  corner.resize(size_t(n));
  std::atomic<bool> same{true};
  ForChunks(size_t(n), 16384, [&](size_t, size_t from, size_t to) {
    for (size_t t = from; t < to && same.load(std::memory_order_relaxed); ++t)
      for (int k = 0; k < 3; ++k) {
        // The corner in the same place of the other's triangle first: the
        // triangles' corners are used only when each triangle has three
        // apart (the tiling's check), and then one corner at most matches.
        const double x = a.PtTriX(int(t), k), y = a.PtTriY(int(t), k);
        int found = b.PtTriX(int(t), k) == x && b.PtTriY(int(t), k) == y ? k : -1;
        for (int j = 0; j < 3 && found < 0; ++j)
          if (j != k && x == b.PtTriX(int(t), j) && y == b.PtTriY(int(t), j)) found = j;
        if (found < 0) {
          same = false;
          return;
        }
        corner[t][size_t(k)] = int8_t(found);
      }
  });
  return same.load();
}

// Whether each of the points lies on a triangle of the model (its border
// included).
bool HoldsCorners(const TModel3D& m, const TTriangPolygon& pts) {
  const int nt = m.IndexTri();
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const auto& p : pts) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  // Only the triangles over the points' box, by cells.
  TBoxGrid grid(x0, y0, x1, y1, pts.size() * 4);
  // The corners of a triangle some way ahead asked of memory meanwhile (the
  // triangles name their points in no order of the points).
  constexpr int kAhead = 12;
  for (int t = 0; t < nt; ++t) {
    if (t + kAhead < nt)
      for (int k = 0; k < 3; ++k) __builtin_prefetch(&m.PtTri(t + kAhead, k));
    const double tx0 = std::min({m.PtTriX(t, 0), m.PtTriX(t, 1), m.PtTriX(t, 2)});
    const double tx1 = std::max({m.PtTriX(t, 0), m.PtTriX(t, 1), m.PtTriX(t, 2)});
    const double ty0 = std::min({m.PtTriY(t, 0), m.PtTriY(t, 1), m.PtTriY(t, 2)});
    const double ty1 = std::max({m.PtTriY(t, 0), m.PtTriY(t, 1), m.PtTriY(t, 2)});
    if (tx1 < x0 || tx0 > x1 || ty1 < y0 || ty0 > y1) continue;
    grid.Add(t, tx0, ty0, tx1, ty1);
  }
  grid.Build();
  for (const auto& p : pts) {
    int64_t i0, j0, i1, j1;
    grid.Range(p.x, p.y, p.x, p.y, i0, j0, i1, j1);
    bool held = false;
    for (int32_t t : grid.Cell(i0, j0)) {
      int lo = 1, hi = -1;
      for (int k = 0; k < 3; ++k) {
        const int o = Orient2D(m.PtTriX(t, k), m.PtTriY(t, k), m.PtTriX(t, (k + 1) % 3), m.PtTriY(t, (k + 1) % 3), p.x, p.y);
        lo = std::min(lo, o), hi = std::max(hi, o);
      }
      if (lo >= 0 || hi <= 0) {
        held = true;
        break;
      }
    }
    if (!held) return false;
  }
  return true;
}

}  // namespace

// One run of DirectOverlay: both surfaces' tilings, the lower triangles'
// grid, and each chunk of upper triangles' sums and prisms.
struct TVolumeCalc::TDirectRun {
  struct TChunk {
    TVolumePart p1, p2;
    double common = 0, both = 0;
  };
  static constexpr size_t kChunk = 2048;
  TVolumeCalc& v;
  const TModel3D& up;
  const TModel3D& lo;
  const int64_t t1, t2;
  std::unique_ptr<TLimitClip> limit;
  std::vector<std::array<int8_t, 3>> twin;
  bool same = false, plain1 = false, plain2 = false;
  std::vector<std::array<int64_t, 3>> across1, across2;
  std::vector<std::array<double, 4>> box;
  std::unique_ptr<TBoxGrid> grid;
  std::vector<TChunk> chunks;

  explicit TDirectRun(TVolumeCalc& v)
      : v(v), up(v.R.FMsus), lo(v.R.FMjos), t1(up.IndexTri()), t2(v.Case == 1 ? lo.IndexTri() : 0) {}

  double LowerZ(int t, int k) const { return v.Case != 1 ? v.Zplan : lo.PtTriZ(t, twin[size_t(t)][size_t(k)]); }
  static void Corners(const TModel3D& m, int t, double (&x)[3], double (&y)[3], double (&z)[3]) {
    for (int k = 0; k < 3; ++k) {
      const Point3Drec& p = m.PtTri(t, k);
      x[k] = p.X, y[k] = p.Y, z[k] = p.Z;
    }
  }
  void Tilings(std::atomic<bool>& cancel);
  bool LimitCornersHeld() const;
  void LowerGrid();
  P2 SplitOn(int t, int side) const;
  void OverTwin(const TPartSums& sums, int t, const double (&x)[3], const double (&y)[3], const double (&z)[3]) const;
  void OverPairs(const TPartSums& sums, const double (&x)[3], const double (&y)[3], const double (&z)[3],
                 std::vector<int32_t>& cand, std::vector<char>& mark) const;
  void RunChunk(size_t c, std::vector<int32_t>& cand, std::vector<char>& mark);
  bool Rounds();
  void PutTogether();
};

// Both surfaces' tilings checked. Two surfaces on the same plan triangles
// tile the same region: the upper one is checked alone.
void TVolumeCalc::TDirectRun::Tilings(std::atomic<bool>& cancel) {
  same = v.Case == 1 && SameTriangles(up, lo, twin);
  plain2 = v.Case != 1 || same;
  std::future<void> second;
  if (!plain2) second = std::async(std::launch::async, [&] { plain2 = PlainTiling(lo, cancel, across2); });
  plain1 = PlainTiling(up, cancel, across1);
  if (!plain1) cancel = true;
  v.Await(second, cancel);
}

// Every limit corner on a triangle of each surface; else the rebuilt
// meshes name the side that leaves it.
bool TVolumeCalc::TDirectRun::LimitCornersHeld() const {
  return !limit ||
         (HoldsCorners(up, limit->Corners()) && (v.Case != 1 || same || HoldsCorners(lo, limit->Corners())));
}

// The lower triangles by the cells of a grid, for the pairs.
void TVolumeCalc::TDirectRun::LowerGrid() {
  if (v.Case != 1 || same) return;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  box.resize(size_t(t2));
  for (int u = 0; u < int(t2); ++u) {
    const double ux[3] = {lo.PtTriX(u, 0), lo.PtTriX(u, 1), lo.PtTriX(u, 2)};
    const double uy[3] = {lo.PtTriY(u, 0), lo.PtTriY(u, 1), lo.PtTriY(u, 2)};
    box[size_t(u)] = {std::min({ux[0], ux[1], ux[2]}), std::min({uy[0], uy[1], uy[2]}),
                      std::max({ux[0], ux[1], ux[2]}), std::max({uy[0], uy[1], uy[2]})};
    x0 = std::min(x0, box[size_t(u)][0]), y0 = std::min(y0, box[size_t(u)][1]);
    x1 = std::max(x1, box[size_t(u)][2]), y1 = std::max(y1, box[size_t(u)][3]);
  }
  grid = std::make_unique<TBoxGrid>(x0, y0, x1, y1, size_t(t2));
  for (int u = 0; u < int(t2); ++u) {
    const auto& b = box[size_t(u)];
    grid->Add(u, b[0], b[1], b[2], b[3]);
  }
  grid->Build();
}

// Over one triangle of each surface (or the plane), the line where the
// heights cross, as the overlay draws it: its end strictly inside the
// triangle's side from corner `side` to the next, which splits that side
// for the triangle on either side of it; NaN when there is none.
P2 TVolumeCalc::TDirectRun::SplitOn(int t, int side) const {
  const double kNone = std::numeric_limits<double>::quiet_NaN();
  double x[3], y[3], d[3];
  for (int k = 0; k < 3; ++k) {
    const Point3Drec& p = up.PtTri(t, k);
    x[k] = p.X, y[k] = p.Y, d[k] = p.Z - LowerZ(t, k);
  }
  struct End {
    P2 p;
    int side;
  };
  End ends[6];
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    const P2 pi{x[i] - x[0], y[i] - y[0]}, pj{x[j] - x[0], y[j] - y[0]};
    if (d[i] == 0) ends[n++] = {pi, -1};
    if ((d[i] > 0 && d[j] < 0) || (d[i] < 0 && d[j] > 0)) {
      const double f = d[i] / (d[i] - d[j]);
      ends[n++] = {{pi.x + f * (pj.x - pi.x), pi.y + f * (pj.y - pi.y)}, i};
    }
  }
  const P2 none{kNone, kNone};
  if (n < 2) return none;
  int bi = 0, bj = 1;
  double best = -1;
  for (int i = 0; n > 2 && i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const double l = std::hypot(ends[i].p.x - ends[j].p.x, ends[i].p.y - ends[j].p.y);
      if (l > best) best = l, bi = i, bj = j;
    }
  const P2 a{ends[bi].p.x + x[0], ends[bi].p.y + y[0]}, b{ends[bj].p.x + x[0], ends[bj].p.y + y[0]};
  if (WithinDist(b.x - a.x, b.y - a.y, kSamePoint)) return none;
  for (const auto& [e, p] : {std::pair{ends[bi], a}, std::pair{ends[bj], b}}) {
    if (e.side != side) continue;
    const int j = (side + 1) % 3;
    // An end at a corner's place is that corner.
    if (WithinDist(p.x - x[side], p.y - y[side], kOnSegment) || WithinDist(p.x - x[j], p.y - y[j], kOnSegment))
      return none;
    return p;
  }
  return none;
}

// An upper triangle over the plane or its twin: its corners, and the
// points splitting the sides between them.
void TVolumeCalc::TDirectRun::OverTwin(const TPartSums& sums, int t, const double (&x)[3], const double (&y)[3],
                                       const double (&z)[3]) const {
  double px[6], py[6], pz[6], pw[6];
  int n = 0;
  const double w[3] = {LowerZ(t, 0), LowerZ(t, 1), LowerZ(t, 2)};
  for (int k = 0; k < 3; ++k) {
    const int j = (k + 1) % 3;
    px[n] = x[k], py[n] = y[k], pz[n] = z[k], pw[n] = w[k];
    ++n;
    // A side is split only where the heights cross along it.
    const double dk = z[k] - w[k], dj = z[j] - w[j];
    if (!((dk > 0 && dj < 0) || (dk < 0 && dj > 0))) continue;
    P2 p = SplitOn(t, k);
    if (std::isnan(p.x) && across1[size_t(t)][size_t(k)] >= 0) {
      const int64_t o = across1[size_t(t)][size_t(k)];
      p = SplitOn(TriangleOfSide(o), SideInTriangle(o));
    }
    if (std::isnan(p.x)) continue;
    const double ex = x[j] - x[k], ey = y[j] - y[k];
    const double f = ((p.x - x[k]) * ex + (p.y - y[k]) * ey) / (ex * ex + ey * ey);
    px[n] = p.x, py[n] = p.y, pz[n] = z[k] + f * (z[j] - z[k]);
    pw[n] = w[k] + f * (w[j] - w[k]);
    ++n;
  }
  ClassifyPolygon(sums, n, px, py, pz, pw);
}

// An upper triangle's overlaps with the lower triangles, in their order.
void TVolumeCalc::TDirectRun::OverPairs(const TPartSums& sums, const double (&x)[3], const double (&y)[3],
                                        const double (&z)[3], std::vector<int32_t>& cand,
                                        std::vector<char>& mark) const {
  const double bx0 = std::min({x[0], x[1], x[2]}), by0 = std::min({y[0], y[1], y[2]});
  const double bx1 = std::max({x[0], x[1], x[2]}), by1 = std::max({y[0], y[1], y[2]});
  int64_t i0, j0, i1, j1;
  grid->Range(bx0, by0, bx1, by1, i0, j0, i1, j1);
  cand.clear();
  for (int64_t j = j0; j <= j1; ++j)
    for (int64_t i = i0; i <= i1; ++i)
      for (int32_t u : grid->Cell(i, j))
        if (!mark[size_t(u)]) {
          mark[size_t(u)] = 1;
          cand.push_back(u);
        }
  std::sort(cand.begin(), cand.end());
  const TPlane pt(x, y, z);
  const double ox = x[0], oy = y[0];
  const std::array<P2, 3> tt{P2{0, 0}, P2{x[1] - ox, y[1] - oy}, P2{x[2] - ox, y[2] - oy}};
  for (int32_t u : cand) {
    mark[size_t(u)] = 0;
    const auto& b = box[size_t(u)];
    if (b[0] >= bx1 || b[2] <= bx0 || b[1] >= by1 || b[3] <= by0) continue;
    double ux[3], uy[3], uz[3];
    Corners(lo, u, ux, uy, uz);
    const TPlane pu(ux, uy, uz);
    const std::array<P2, 3> uu{P2{ux[0] - ox, uy[0] - oy}, P2{ux[1] - ox, uy[1] - oy}, P2{ux[2] - ox, uy[2] - oy}};
    const TSmallPoly poly = ClipTriangles(tt, uu);
    if (poly.size() < 3) continue;
    // The overlap's corners; a corner of either triangle keeps its own
    // coordinates and height.
    const int n = int(poly.size());
    double px[12], py[12], pz[12], pw[12];
    for (int k = 0; k < n; ++k) {
      px[k] = poly[size_t(k)].x + ox, py[k] = poly[size_t(k)].y + oy;
      int ct = -1, cu = -1;
      for (int q = 0; q < 3; ++q) {
        if (poly[size_t(k)].x == tt[size_t(q)].x && poly[size_t(k)].y == tt[size_t(q)].y) ct = q;
        if (poly[size_t(k)].x == uu[size_t(q)].x && poly[size_t(k)].y == uu[size_t(q)].y) cu = q;
      }
      if (ct >= 0) px[k] = x[ct], py[k] = y[ct];
      else if (cu >= 0) px[k] = ux[cu], py[k] = uy[cu];
      pz[k] = ct >= 0 ? z[ct] : pt.At(px[k], py[k]);
      pw[k] = cu >= 0 ? uz[cu] : pu.At(px[k], py[k]);
    }
    ClassifyPolygon(sums, n, px, py, pz, pw);
  }
}

// One chunk of upper triangles into its sums.
void TVolumeCalc::TDirectRun::RunChunk(size_t c, std::vector<int32_t>& cand, std::vector<char>& mark) {
  TChunk& ch = chunks[c];
  const TPartSums sums{{&ch.p1, &ch.p2}, &ch.common, &ch.both, v.Case == 1, v.KeepPrisms, limit.get()};
  if (v.KeepPrisms && ch.p1.prisms.empty()) {
    ch.p1.prisms.reserve(kChunk);
    ch.p2.prisms.reserve(kChunk);
  }
  const int from = int(c * kChunk), to = int(std::min(size_t(t1), (c + 1) * kChunk));
  // The corners of a triangle some way ahead are asked of memory while this
  // one is summed: the triangles name their points in no order of the
  // points, and one core otherwise waits on each corner in turn.
  constexpr int kAhead = 12;
  for (int t = from; t < to; ++t) {
    if (t + kAhead < to) {
      for (int k = 0; k < 3; ++k) __builtin_prefetch(&up.PtTri(t + kAhead, k));
      if (v.Case == 1 && same)
        for (int k = 0; k < 3; ++k) __builtin_prefetch(&lo.PtTri(t + kAhead, twin[size_t(t + kAhead)][size_t(k)]));
    }
    double x[3], y[3], z[3];
    Corners(up, t, x, y, z);
    if (v.Case != 1 || same)
      OverTwin(sums, t, x, y, z);
    else
      OverPairs(sums, x, y, z, cand, mark);
  }
}

// Rounds of chunks shared by the workers; the progress and the stop
// between rounds, on this thread. False once stopped.
bool TVolumeCalc::TDirectRun::Rounds() {
  const size_t nChunks = (size_t(t1) + kChunk - 1) / kChunk;
  chunks.resize(nChunks);
  const size_t perRound = size_t(Workers()) * 8;
  for (size_t r0 = 0; r0 < nChunks; r0 += perRound) {
    const size_t r1 = std::min(nChunks, r0 + perRound);
    ForChunks(r1 - r0, 1, [&](size_t, size_t from, size_t to) {
      std::vector<int32_t> cand;
      std::vector<char> mark(same || v.Case != 1 ? 0 : size_t(t2), 0);
      for (size_t c = r0 + from; c < r0 + to; ++c) RunChunk(c, cand, mark);
    });
    if (!v.Steps(int64_t(std::min(size_t(t1), r1 * kChunk) - r0 * kChunk))) return false;
  }
  return true;
}

// The chunks' sums and prisms put together in the chunks' order.
void TVolumeCalc::TDirectRun::PutTogether() {
  v.CommonArea = v.BothArea = 0;
  size_t n1 = 0, n2 = 0;
  for (const TChunk& ch : chunks) n1 += ch.p1.prisms.size(), n2 += ch.p2.prisms.size();
  v.Part1.prisms.reserve(n1);
  v.Part2.prisms.reserve(n2);
  for (TChunk& ch : chunks) {
    for (auto [to, from] : {std::pair{&v.Part1, &ch.p1}, std::pair{&v.Part2, &ch.p2}}) {
      to->count += from->count;
      to->volume += from->volume;
      to->planArea += from->planArea;
      to->topArea += from->topArea;
      to->bottomArea += from->bottomArea;
      to->prisms.insert(to->prisms.end(), from->prisms.begin(), from->prisms.end());
      std::vector<TVolumePrism>().swap(from->prisms);
    }
    v.CommonArea += ch.common;
    v.BothArea += ch.both;
  }
  if (v.Case == 3) std::swap(v.Part1, v.Part2);
}

// Over surfaces whose triangles tile their outlines (PlainTiling), and
// inside a limit only when it is one simple ring whose corners both
// surfaces hold, the common area is the union of the plan overlaps of an
// upper and a lower triangle, both surfaces plane over each: each overlap
// is classified as a whole (ClassifyPolygon) with the heights of both
// planes at its corners, which gives the figures of the rebuilt meshes
// without building them; inside a limit each part of an overlap on one
// side of the crossing line is cut along the limit sides near it
// (TLimitClip). The upper triangles are taken in chunks of a
// fixed size, each chunk's sums and prisms kept apart and put together in
// the chunks' order, so a result does not depend on the workers.
bool TVolumeCalc::DirectOverlay(bool& done) {
  done = false;
  TDirectRun run(*this);
  // A limit that is not one simple ring takes the rebuilt meshes.
  if (HasLimit) {
    run.limit = std::make_unique<TLimitClip>();
    if (!run.limit->Build(R.FPlCnt)) return false;
  }
  std::atomic<bool> cancel{false};
  H.Label(1, 2);
  H.Init(quint32(run.t1 + run.t2));
  run.Tilings(cancel);
  if (H.Stopped()) return true;
  if (!run.plain1 || !run.plain2 || !run.LimitCornersHeld()) return false;
  for (int t = 0; t < run.up.IndexTri(); ++t) R.FMsus.SetTriUtl(t, false);
  for (int t = 0; t < run.lo.IndexTri(); ++t) R.FMjos.SetTriUtl(t, false);
  if (!Steps(run.t1 + run.t2)) return true;
  H.Finish();
  H.Label(2, 2);
  H.Init(quint32(run.t1));
  run.LowerGrid();
  if (!run.Rounds()) return true;
  run.PutTogether();
  done = true;
  return true;
}

QStringList TVolumeCalc::AnswerLines(bool withEnds, bool withPrisms) const {
  QStringList l;
  l << kVolViewHeader << QString::number(Case) << QString::number(Part1.count) << QString::number(Part2.count)
    << VolViewReal(Part1.volume) << VolViewReal(-Part2.volume) << VolViewReal(Part1.planArea)
    << VolViewReal(Part2.planArea) << VolViewReal(Part1.topArea) << VolViewReal(Part2.topArea)
    << VolViewReal(Case == 1 ? Part1.bottomArea : 0.0) << VolViewReal(Case == 1 ? Part2.bottomArea : 0.0);
  if (!withEnds && !withPrisms) return l;
  for (const TVolumePart* p : {&Part1, &Part2}) {
    for (const TVolumePrism& pr : withPrisms ? p->prisms : std::vector<TVolumePrism>{})
      for (size_t k = 0; k < 3; ++k)
        l << VolViewReal(pr.x[k]) << VolViewReal(pr.y[k]) << VolViewReal(pr.top[k]) << VolViewReal(pr.bottom[k]);
    l << kViewRecEnd;
  }
  return l;
}

QStringList TVolumeCalc::ScriptLines(const TVolumeOptions& o) const {
  QStringList l;
  TAuxProcess counter;
  counter.InitProces(quint32(Part1.count + Part2.count));
  l << QStringLiteral("(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 1))(qqip \"\" 100 T)");
  // The mesh prisms carry the program's extended data, which the CAD takes
  // only for a registered application.
  if (!o.drawSolids) l << QStringLiteral("(regapp ") + LispString(QStringLiteral("PLOVIT")) + QLatin1Char(')');
  if (o.drawSolids) {
    if (o.groupSelSets) l << LspInitPosNegSelSets();
    l << LspDefMKPRM3DS(o.extrudeByDirection, o.sliceBy3Points);
  }
  for (const TVolumePart* p : {&Part1, &Part2}) {
    const bool first = p == &Part1;
    const int32_t colour = first ? 1 : 5;
    l << LspSetColor(colour);
    for (const TVolumePrism& pr : p->prisms) {
      const QString suffix = counter.CresteProces() ? QStringLiteral("(qqcp)") : QString();
      l << LspVolumePrism(o.drawSolids, pr.x[0], pr.y[0], pr.top[0], pr.bottom[0], pr.x[1], pr.y[1], pr.top[1],
                          pr.bottom[1], pr.x[2], pr.y[2], pr.top[2], pr.bottom[2], colour, {}, suffix);
      if (o.groupSelSets && o.drawSolids) l << LspAddLastToSelSet(first);
    }
  }
  l << QStringLiteral("(qqsp)(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 0))");
  return l;
}

bool TVolumeCalc::WriteAnswer(const TVolumeOptions& options) {
  TTerrainRun& run = TerrainRun();
  bool draw = options.drawInCad;
  if (Part1.count == 0 && Part2.count == 0) {
    draw = false;
    run.ViewerFlagVol = false;
  }
  if (draw) {
    run.ScriptLines = ScriptLines(options);
    if (H.Stopped()) return false;
    if (!SaveListToFile(run.ScriptLines, run.Files.entitiesLsp, etANSI)) {
      run.CalcM3DErrNo = kMsgSaveFailed;
      run.CalcM3DErrText = run.Files.entitiesLsp;
      run.ViewerFlagVol = false;
    }
    run.ScriptLines.clear();
  }
  if (H.Stopped()) return false;
  run.RequestLines = AnswerLines(draw || run.ViewerFlagVol, run.ViewerFlagVol);
  const bool ok = SaveListToFile(run.RequestLines, run.Files.exchFile, etUnicode);
  run.RequestLines.clear();
  if (!ok) {
    run.CalcM3DErrNo = kMsgSaveFailed;
    run.CalcM3DErrText = run.Files.exchFile;
  }
  return true;
}

void TVolumeCalc::CalcVol(const TVolumeOptions& options) {
  TTerrainRun& run = TerrainRun();
  Case = R.FCazCalculVol;
  Zplan = R.FZplan;
  HasLimit = R.FPlCnt.Count() > 2;
  KeepPrisms = options.drawInCad || run.ViewerFlagVol;
  Part1 = Part2 = {};
  auto end = [&] { run.ViewerFlagVol = false; };
  bool direct = false;
  if (DirectOverlay(direct)) {
    if (!direct) return end();
  } else {
    if (!BuildMeshes()) return end();
    std::vector<int32_t> idZet;
    if (!FilterAndMatch(idZet)) return end();
    Classify(idZet);
  }
  if (H.Stopped()) return end();
  const double counted = Part1.planArea + Part2.planArea - BothArea;
  if (std::fabs(counted - CommonArea) > kAreaCheck * CommonArea) {
    run.CalcM3DWarnNo = kMsgVolumeAreaCheck;
    run.CalcM3DWarnText = RealToText8(counted) + QStringLiteral(" / ") + RealToText8(CommonArea);
  }
  Answered = WriteAnswer(options);
  if (!Answered) return end();
  H.Finish();
}

}  // namespace plovit::terrain

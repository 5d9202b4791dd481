// The geometry group of the sector and UAT checker: seven workers over the
// rows' polygons alone and in pairs, and the eighth that builds the contour of
// the whole table (with the holes left in it and, in tmUAT, the outline of
// each locality). They read the prepared polygons only (GetPolyLocked); a
// polygon to be reoriented is copied first. The row of polygon i is i + 1.
#include <algorithm>
#include <array>
#include <bit>
#include <atomic>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include <QThread>

#include "BoxPairs.h"
#include "CellIndex.h"
#include "CheckGeomUtil.h"
#include "CheckGridSC.h"
#include "FctStr.h"
#include "OutlineRing.h"
#include "PolyTriangulateOrders.h"

namespace plovit::cadastre::sc {

namespace {

QString Row(int i) { return QString::number(i + 1); }

// Far beyond the tolerances of the point and side tests below (1e-8, 1e-7).
constexpr double kBoxMargin = 1e-6;

// Whether (x, y) lies that far outside b's box (its vertices', grown): then
// it lies on none of b's sides.
bool FarFromBox(const TPoly2D& b, double x, double y) {
  const TPt2DRec lo = b.Pmin(), hi = b.Pmax();
  return x < lo.X - kBoxMargin || x > hi.X + kBoxMargin || y < lo.Y - kBoxMargin || y > hi.Y + kBoxMargin;
}

// Whether (x, y) lies that far below, above or to the right of b's box: then
// no side of b crosses the line to its right, and b's point test
// (PointIsInsideLim) does not find it inside. (To the left of the box the
// count of the sides crossed decides.)
bool NotInsideByBox(const TPoly2D& b, double x, double y) {
  const TPt2DRec lo = b.Pmin(), hi = b.Pmax();
  return x > hi.X + kBoxMargin || y < lo.Y - kBoxMargin || y > hi.Y + kBoxMargin;
}

// Whether the segment p-q lies that far outside b's box, on one side of it:
// then it meets none of b's sides.
bool SegmentFarFromBox(const TPoly2D& b, const TPt2DRec& p, const TPt2DRec& q) {
  const TPt2DRec lo = b.Pmin(), hi = b.Pmax();
  return std::max(p.X, q.X) < lo.X - kBoxMargin || std::min(p.X, q.X) > hi.X + kBoxMargin ||
         std::max(p.Y, q.Y) < lo.Y - kBoxMargin || std::min(p.Y, q.Y) > hi.Y + kBoxMargin;
}

}  // namespace

bool PolyBoxesMeet(const TPoly2D& a, const TPoly2D& b) { return BoxesMeet(a, b); }

std::vector<const TPoly2D*> TCheckGridSC::PolySnapshot() const {
  // The polygons are made before the workers start and freed only at the
  // completion: one read of the list serves a whole worker.
  documents::TReadLock lock;
  std::vector<const TPoly2D*> out;
  out.reserve(FLstPoly.size());
  for (const auto& p : FLstPoly) out.push_back(p.get());
  return out;
}

bool TCheckGridSC::GeomFound() {
  SetHasGeometryErr();
  if (!StopAtFirstError()) return false;
  Stop();
  return true;
}

bool TCheckGridSC::AddMsgGeom(int number, int index, int indexNext, const QString& v1, const QString& v2,
                              bool useMark, bool drawCircle, double px, double py) {
  const int row = index + 1, rowNext = indexNext + 1;
  const int col = GetGeomMsgCol(row);
  if (useMark)
    AddMsgMark(pntVerifGeom, mtError, col, row, rowNext, 0, number, 0, v1, v2, true, drawCircle, px, py, 0, 0,
               false);
  else
    AddMsg(pntVerifGeom, mtError, col, row, 1, rowNext, 0, number, 0, v1, v2);
  return GeomFound();
}

void TCheckGridSC::QueueGeometry() {
  QueueGeom([this] { CheckSegsIntersInside(); });
  QueueGeom([this] { CheckAdiacentSegmOverlap(); });
  QueueGeom([this] { CheckSameSpace(); });
  QueueGeom([this] { CheckOverlapMedSegm(); });
  QueueGeom([this] { CheckPointOnLine(); });
  QueueGeom([this] { CheckPointInside(); });
  QueueGeom([this] { CheckSidesIntersect(); });
  QueueGeom([this] { CheckPolyContur(); });
}

void TCheckGridSC::CheckSegsIntersInside() {
  const int w = FModeVUD == tmUAT ? 3 : 8;
  RunGuarded(w, [this, w] {
    const std::vector<const TPoly2D*> polys = PolySnapshot();
    for (int i = 0; i < PolyCount(); ++i) {
      if (!PollGeom(w)) break;
      const TPoly2D* p = polys[size_t(i)];
      if (!p) continue;
      int a, b, c, d;
      double x, y;
      if (p->HaveSegsIntersInside(a, b, c, d, x, y) && AddMsgGeom(170, i, i, Row(i), {}, true, true, x, y)) break;
    }
  });
  UpdatePntNodeLocked(pntVerifGeom, false, false);
}

void TCheckGridSC::CheckAdiacentSegmOverlap() {
  RunGuarded(9, [this] {
    const std::vector<const TPoly2D*> polys = PolySnapshot();
    for (int i = 0; i < PolyCount(); ++i) {
      if (!PollGeom(9)) break;
      const TPoly2D* p = polys[size_t(i)];
      if (!p) continue;
      double x, y;
      if (p->HaveAdiacentSegmOverlap(x, y) && AddMsgGeom(188, i, i, Row(i), {}, true, false, x, y)) break;
    }
  });
  UpdatePntNodeLocked(pntVerifGeom, false, false);
}

void TCheckGridSC::CheckSameSpace() {
  RunGuarded(10, [this] {
    const std::vector<const TPoly2D*> polys = PolySnapshot();
    const int n = PolyCount();
    // Each worker makes its own pairs from its snapshot (a few ms).
    const TBoxPairs pairs(polys);
    for (int i = 0; i + 1 < n; ++i) {
      if (!PollGeom(10)) return;
      const TPoly2D* a = polys[size_t(i)];
      if (!a) continue;
      for (const int j : pairs.Of(i)) {
        if (j <= i) continue;
        if (!PollGeom(10)) return;
        const TPoly2D* b = polys[size_t(j)];
        if (a->HasSameSpace(b) && AddMsgGeom(179, i, j, Row(i), Row(j))) return;
      }
    }
  });
  UpdatePntNodeLocked(pntVerifGeom, false, false);
}

void TCheckGridSC::CheckOverlapMedSegm() {
  RunGuarded(11, [this] {
    const std::vector<const TPoly2D*> polys = PolySnapshot();
    const int n = PolyCount();
    if (n < 2) return;
    // Each worker makes its own pairs from its snapshot (a few ms).
    const TBoxPairs pairs(polys);
    for (int i = 0; i < n; ++i) {
      if (!PollGeom(11)) return;
      const TPoly2D* a = polys[size_t(i)];
      if (!a || a->Count() < 1) continue;
      for (const int j : pairs.Of(i)) {
        if (!PollGeom(11)) return;
        const TPoly2D* b = polys[size_t(j)];
        for (int k = 0; k < a->Count(); ++k) {
          const TPt2DRec m = SideMiddle(*a, k);
          if (NotInsideByBox(*b, m.X, m.Y) || b->PointIsInsideLim(m.X, m.Y, 1e-8) != 1) continue;
          if (AddMsgGeom(248, i, j, Row(i), Row(j), true, false, m.X, m.Y)) return;
          break;  // one per ordered pair
        }
      }
    }
  });
  UpdatePntNodeLocked(pntVerifGeom, false, false);
}

void TCheckGridSC::CheckPointOnLine() {
  RunGuarded(12, [this] {
    const std::vector<const TPoly2D*> polys = PolySnapshot();
    const int n = PolyCount();
    if (n < 2) return;
    // Each worker makes its own pairs from its snapshot (a few ms).
    const TBoxPairs pairs(polys);
    for (int i = 0; i < n; ++i) {
      if (!PollGeom(12)) return;
      const TPoly2D* a = polys[size_t(i)];
      if (!a || a->Count() < 1) continue;
      for (const int j : pairs.Of(i)) {
        if (!PollGeom(12)) return;
        const TPoly2D* b = polys[size_t(j)];
        for (int k = 0; k < a->Count(); ++k) {
          const TPt2DRec v = a->GetPoint(k);
          // On a side of j, but not one of j's own vertices (a shared vertex).
          if (FarFromBox(*b, v.X, v.Y) || b->FindVertex(v.X, v.Y, 0) >= 0 || b->PointIsOnLine(v.X, v.Y, 1e-8) < 0)
            continue;
          if (AddMsgGeom(171, i, j, Row(i), Row(j), true, false, v.X, v.Y)) return;
        }
      }
    }
  });
  UpdatePntNodeLocked(pntVerifGeom, false, false);
}

void TCheckGridSC::CheckPointInside() {
  RunGuarded(13, [this] {
    const std::vector<const TPoly2D*> polys = PolySnapshot();
    const int n = PolyCount();
    if (n < 2) return;
    // Each worker makes its own pairs from its snapshot (a few ms).
    const TBoxPairs pairs(polys);
    for (int i = 0; i < n; ++i) {
      if (!PollGeom(13)) return;
      const TPoly2D* a = polys[size_t(i)];
      if (!a || a->Count() < 1) continue;
      for (const int j : pairs.Of(i)) {
        if (!PollGeom(13)) return;
        const TPoly2D* b = polys[size_t(j)];
        for (int k = 0; k < a->Count(); ++k) {
          const TPt2DRec v = a->GetPoint(k);
          // A vertex of b is not inside it (the point test finds it on b's
          // boundary); a shared vertex is the most common case.
          if (NotInsideByBox(*b, v.X, v.Y) || b->FindVertex(v.X, v.Y, 0) >= 0 ||
              b->PointIsInsideLim(v.X, v.Y, 1e-8) != 1)
            continue;
          if (AddMsgGeom(172, i, j, Row(i), Row(j), true, false, v.X, v.Y)) return;
        }
      }
    }
  });
  UpdatePntNodeLocked(pntVerifGeom, false, false);
}

void TCheckGridSC::CheckSidesIntersect() {
  RunGuarded(14, [this] {
    const std::vector<const TPoly2D*> polys = PolySnapshot();
    const int n = PolyCount();
    // Each worker makes its own pairs from its snapshot (a few ms).
    const TBoxPairs pairs(polys);
    for (int i = 0; i + 1 < n; ++i) {
      if (!PollGeom(14)) return;
      const TPoly2D* a = polys[size_t(i)];
      if (!a || a->Count() < 2) continue;
      for (const int j : pairs.Of(i)) {
        if (j <= i) continue;
        if (!PollGeom(14)) return;
        const TPoly2D* b = polys[size_t(j)];
        const int m = a->Count();
        for (int s = 0; s < m; ++s) {
          // From the closing side (last vertex to the first) on.
          const int k1 = s == 0 ? m - 1 : s - 1, k2 = s == 0 ? 0 : s;
          const TPt2DRec p1 = a->GetPoint(k1), p2 = a->GetPoint(k2);
          double x, y;
          bool atVertex = false;
          if (SegmentFarFromBox(*b, p1, p2)) continue;
          if (!b->IntersectsWithLineEx(p1.X, p1.Y, p2.X, p2.Y, x, y, atVertex)) continue;
          if (AddMsgGeom(atVertex ? 180 : 173, i, j, Row(i), Row(j), true, true, x, y)) return;
        }
      }
    }
  });
  UpdatePntNodeLocked(pntVerifGeom, false, false);
}

void TCheckGridSC::CheckPolyContur() {
  RunGuarded(15, [this] {
    const std::vector<const TPoly2D*> polys = PolySnapshot();
    try {
      CheckPolyConturBody();
    } catch (const std::bad_alloc&) {
      FLstLocName.clear();
      FLstLocPoly.clear();
      FPolyContur.Clear();
      AddMsg(pntVerifGeom, mtError, 0, 0, 1, 0, 0, 299, 0);
      GeomFound();
    } catch (...) {
      FLstLocName.clear();
      FLstLocPoly.clear();
      throw;
    }
  });
  UpdatePntNodeLocked(pntVerifGeom, false, false);
}

namespace {
bool HasArc(const TPoly2D& p) {
  for (int k = 0; k < p.Count(); ++k)
    if (std::abs(p.GetPoint(k).Bul) > 1e-12) return true;
  return false;
}

// Whether two sides of a closed polygon are the same segment (ends within
// EpsGeoPoint, either way round), sides of one point left out: what makes
// the list of its sides meet a side twice. Only sides whose west ends lie
// that near are compared.
bool AnySideTwice(const TPoly2D& p) {
  struct Side {
    double west;
    TPt2DRec a, b;
  };
  std::vector<Side> sides;
  const int n = p.Count();
  sides.reserve(size_t(n));
  for (int k = 0; k < n; ++k) {
    const TPt2DRec a = p.GetPoint(k == 0 ? n - 1 : k - 1), b = p.GetPoint(k);
    if (SamePoint2D(a.X, a.Y, b.X, b.Y, EpsGeoPoint)) continue;
    sides.push_back({std::min(a.X, b.X), a, b});
  }
  std::sort(sides.begin(), sides.end(), [](const Side& l, const Side& r) { return l.west < r.west; });
  for (size_t i = 0; i < sides.size(); ++i)
    for (size_t j = i + 1; j < sides.size() && sides[j].west - sides[i].west <= 2 * EpsGeoPoint; ++j) {
      const Side &l = sides[i], &r = sides[j];
      if (SameSegment2D(l.a.X, l.a.Y, l.b.X, l.b.Y, r.a.X, r.a.Y, r.b.X, r.b.Y, EpsGeoPoint)) return true;
    }
  return false;
}

// The triangles' corners by their cells (kCell wide): the value 3 t + k
// stands for corner k of triangle t. The cells are centred on the multiples
// of their width, so that coordinates given to the millimetre (as surveys
// give them) lie well inside one cell, not on the border of four. The
// cells' slots follow their places (the frame of the corners), so that a
// search along the triangles, which lie near each other from one to the
// next, stays in few memory pages.
class TCornerCells {
 public:
  explicit TCornerCells(const TTri2Darray& tris) {
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (const TTri2Drec& t : tris)
      for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(t.X[k]) || !std::isfinite(t.Y[k])) continue;
        x0 = std::min(x0, t.X[k]), x1 = std::max(x1, t.X[k]);
        y0 = std::min(y0, t.Y[k]), y1 = std::max(y1, t.Y[k]);
      }
    if (x0 <= x1) {
      const auto frame = cellindex::CellFrame(Centred(x0), Centred(y0), Centred(x1), Centred(y1), kCell);
      FCells.SetFrame(frame.first, frame.second);
    }
    FCells.Reserve(tris.size() * 3);
    FGroup.reserve(tris.size() * 3);
    for (size_t t = 0; t < tris.size(); ++t)
      for (int k = 0; k < 3; ++k)
        FGroup.push_back(FCells.Add(CellOf(tris[t].X[k], tris[t].Y[k]), int(3 * t) + k));
    FCells.Build();
  }
  static constexpr double kCell = 1e-6;
  // The coordinate the cells are counted on.
  static double Centred(double v) { return v + kCell / 2; }
  static cellindex::TCellKey CellOf(double x, double y) { return cellindex::CellOf(Centred(x), Centred(y), kCell); }
  // Far beyond EpsGeoPoint, far below the cells' width.
  static constexpr double kReach = 1e-7;
  // Calls f with each corner (3 t + k) in cell c.
  template <class F>
  void ForCornersIn(const cellindex::TCellKey& c, F&& f) const {
    const auto [b, e] = FCells.Find(c);
    for (const int* i = b; i != e; ++i) f(*i);
  }
  // Calls f with each corner in the cell of corner i (as ForCornersIn with
  // that cell), with no search.
  template <class F>
  void ForCornersBeside(size_t i, F&& f) const {
    const auto [b, e] = FCells.GroupValues(FGroup[i]);
    for (const int* j = b; j != e; ++j) f(*j);
  }
  // The number of corner i's cell among the cells of corners.
  std::uint32_t CellNumber(size_t i) const { return FGroup[i]; }
  size_t CellCount() const { return FCells.GroupCount(); }
  // Whether ForCellsNear(x, y) gives the cell of (x, y) alone: it lies
  // farther than kReach from the cell's borders.
  static bool OwnCellOnly(double x, double y) {
    constexpr double share = kReach / kCell;
    const double fx = Centred(x) / kCell, fy = Centred(y) / kCell, ox = std::floor(fx), oy = std::floor(fy);
    return !(fx - ox < share) && !(ox + 1 - fx < share) && !(fy - oy < share) && !(oy + 1 - fy < share);
  }
  // Calls f with the cells (as CellOf numbers them) that can hold a point
  // within kReach of (x, y): its own and the neighbours whose border it lies
  // that near to (one to four).
  template <class F>
  static void ForCellsNear(double x, double y, F&& f) {
    constexpr double share = kReach / kCell;
    const double fx = Centred(x) / kCell, fy = Centred(y) / kCell, ox = std::floor(fx), oy = std::floor(fy);
    const auto cx = static_cast<long long>(ox), cy = static_cast<long long>(oy);
    const int x0 = fx - ox < share ? -1 : 0, x1 = ox + 1 - fx < share ? 1 : 0;
    const int y0 = fy - oy < share ? -1 : 0, y1 = oy + 1 - fy < share ? 1 : 0;
    for (int dx = x0; dx <= x1; ++dx)
      for (int dy = y0; dy <= y1; ++dy) f(cellindex::TCellKey{std::uint64_t(cx + dx), std::uint64_t(cy + dy)});
  }

 private:
  cellindex::TCellGroups FCells;
  std::vector<std::uint32_t> FGroup;  // the cell number of each corner
};

// Every place that has been a vertex of the contour while triangles merge
// onto it. A triangle joins the contour only where two of its corners lie on
// contour vertices (within EpsGeoPoint); one with fewer corners near places
// held here cannot, and is not offered. A corner is near a place when it
// lies in a cell that can hold a point within kReach of the place (its own
// cell, and the neighbours whose border the place lies that near to); places
// are only added, so each new place marks the corners in those cells.
class TContourPlaces {
 public:
  explicit TContourPlaces(const TCornerCells& corners, size_t cornerCount)
      : FCorners(corners), FNear(cornerCount, 0), FCellDone(corners.CellCount(), 0) {}
  // Corner i (at x, y) becomes a place: mostly its own cell is all it marks.
  void AddCorner(size_t i, double x, double y) {
    if (!TCornerCells::OwnCellOnly(x, y)) return Add(x, y);
    unsigned char& done = FCellDone[FCorners.CellNumber(i)];
    if (done) return;
    done = 1;
    FCorners.ForCornersBeside(i, [&](int j) { FNear[size_t(j)] = 1; });
  }
  void Add(double x, double y) {
    if (!FPlaces.Insert(cellindex::TCellKey{std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(y)}))
      return;
    TCornerCells::ForCellsNear(x, y, [&](const cellindex::TCellKey& c) {
      FCorners.ForCornersIn(c, [&](int i) { FNear[size_t(i)] = 1; });
    });
  }
  void AddAll(const TPoly2D& p) {
    for (int k = 0; k < p.Count(); ++k) {
      const TPt2DRec v = p.GetPoint(k);
      Add(v.X, v.Y);
    }
  }
  bool MayJoin(size_t t) const { return FNear[3 * t] + FNear[3 * t + 1] + FNear[3 * t + 2] >= 2; }

 private:
  const TCornerCells& FCorners;
  cellindex::TKeySet FPlaces;  // by their coordinates' bits
  std::vector<unsigned char> FNear;  // by corner
  std::vector<unsigned char> FCellDone;  // by corners' cell: its corners marked
};

// Which triangles are worth offering to the contour again. Whether a
// triangle joins depends only on the contour's vertices at its corners
// (within EpsGeoPoint) and on their neighbours along the contour, so a
// triangle refused once is refused again until a triangle that joins
// changes the vertices there: the vertices at that triangle's corners, or
// the neighbours they had. Those places are marked, and the triangles with a
// corner near them (within kReach) are offered again.
class TTriangleRetry {
 public:
  TTriangleRetry(size_t count, const TCornerCells& corners)
      : FCount(count), FStale((count + 63) / 64), FCorners(corners) {
    All();
  }
  // The first triangle from t on to be offered again (the count when none).
  size_t NextStale(size_t t) const {
    if (t >= FCount) return FCount;
    size_t w = t / 64;
    std::uint64_t bits = FStale[w] & (~std::uint64_t(0) << (t % 64));
    while (!bits) {
      if (++w == FStale.size()) return FCount;
      bits = FStale[w];
    }
    return std::min(FCount, w * 64 + size_t(std::countr_zero(bits)));
  }
  void Refused(size_t t) { FStale[t / 64] &= ~(std::uint64_t(1) << (t % 64)); }
  void All() {
    std::fill(FStale.begin(), FStale.end(), ~std::uint64_t(0));
    if (FCount % 64) FStale.back() = (std::uint64_t(1) << (FCount % 64)) - 1;
  }
  // When t is to join, before it does: the places its joining touches.
  void Note(OutlineRing& contour, const TTri2Drec& t, size_t index) {
    FTouched.clear();
    FJoining = index;
    FCornersAt = {{{t.X[0], t.Y[0]}, {t.X[1], t.Y[1]}, {t.X[2], t.Y[2]}}};
    // Near a corner: well beyond EpsGeoPoint, the reach of the joining test.
    constexpr double kNear = 1e-7;
    contour.ForNeighboursNear(t.X, t.Y, kNear, [&](double x, double y) { FTouched.push_back({x, y}); });
  }
  // t joined: the triangles near the noted places are offered again.
  void Joined() {
    const auto stale = [&](int i) {
      const size_t t = size_t(i) / 3;
      FStale[t / 64] |= std::uint64_t(1) << (t % 64);
    };
    const auto near = [&](double x, double y) {
      TCornerCells::ForCellsNear(x, y, [&](const cellindex::TCellKey& c) { FCorners.ForCornersIn(c, stale); });
    };
    // The corners' cells are known without a search.
    for (size_t k = 0; k < 3; ++k) {
      const auto [x, y] = FCornersAt[k];
      if (TCornerCells::OwnCellOnly(x, y))
        FCorners.ForCornersBeside(3 * FJoining + k, stale);
      else
        near(x, y);
    }
    // A corner's place is mostly one of the noted neighbours too.
    std::sort(FTouched.begin(), FTouched.end());
    FTouched.erase(std::unique(FTouched.begin(), FTouched.end()), FTouched.end());
    for (const auto& p : FTouched)
      if (p != FCornersAt[0] && p != FCornersAt[1] && p != FCornersAt[2]) near(p.first, p.second);
  }

 private:
  size_t FCount;
  std::vector<std::uint64_t> FStale;  // a bit for each triangle
  const TCornerCells& FCorners;
  std::vector<std::pair<double, double>> FTouched;  // the neighbours noted
  std::array<std::pair<double, double>, 3> FCornersAt;  // the joining triangle's corners
  size_t FJoining = 0;                                  // and its number
};

// Runs body(first, last) over [0, n) in blocks of the given size on up to
// eight threads, the caller's among them; blocks are taken in ascending order.
// The first exception a block throws ends the others' taking and is thrown
// here once every thread has ended.
template <class Body>
void ForBlocks(int n, int block, const Body& body) {
  const int blocks = (n + block - 1) / block;
  if (blocks <= 0) return;
  std::atomic<int> next{0};
  std::mutex failMutex;
  std::exception_ptr failed;
  const auto run = [&] {
    for (int b; (b = next.fetch_add(1)) < blocks;) {
      try {
        body(b * block, std::min(n, (b + 1) * block));
      } catch (...) {
        std::lock_guard<std::mutex> l(failMutex);
        if (!failed) failed = std::current_exception();
        next.store(blocks);
      }
    }
  };
  // The cores this process may run on (Qt counts its affinity).
  const int threads = std::clamp(QThread::idealThreadCount(), 1, std::min(8, blocks));
  std::vector<std::thread> pool;
  pool.reserve(size_t(threads - 1));
  try {
    for (int t = 1; t < threads; ++t) pool.emplace_back(run);
  } catch (const std::system_error&) {
    // Fewer threads than asked: the ones started share the blocks.
  }
  run();
  for (std::thread& t : pool) t.join();
  if (failed) std::rethrow_exception(failed);
}

constexpr int kFigureBlock = 256;

// The first of a's box neighbours (ascending) that has one of a's sides too,
// or runs along one over a stretch; -1 when none.
int FirstSharingSide(const std::vector<const TPoly2D*>& polys, int i, const TBoxPairs& pairs) {
  const TPoly2D* a = polys[size_t(i)];
  if (!a || a->Count() < 1) return -1;
  const int m = a->Count();
  for (const int j : pairs.Of(i)) {
    const TPoly2D* b = polys[size_t(j)];
    for (int s = 0; s < m; ++s) {
      const int k1 = s == 0 ? m - 1 : s - 1, k2 = s == 0 ? 0 : s;
      const TPt2DRec p1 = a->GetPoint(k1), p2 = a->GetPoint(k2);
      if (b->FindLine(p1.X, p1.Y, p2.X, p2.Y) >= 0) return j;
      // A side that runs along one of b's sides over a stretch is common
      // too, though their ends differ (a vertex of one on the other's side).
      for (int r = 0, q = b->Count(); r < q; ++r)
        if (SidesOverlap(p1, p2, b->GetPoint(r == 0 ? q - 1 : r - 1), b->GetPoint(r))) return j;
    }
  }
  return -1;
}

// Sides in common: each polygon with a side another one has too is marked in
// shared. The polygons are taken in order and each one not marked yet marks
// itself and the first neighbour it shares a side with; those neighbours are
// found on several threads first. False when the run was stopped.
template <class Poll>
bool MarkSharedSides(const std::vector<const TPoly2D*>& polys, int n, const TBoxPairs& pairs, const Poll& poll,
                     std::vector<bool>& shared) {
  std::vector<int> first(size_t(n), -1);
  std::atomic<bool> stopped{false};
  ForBlocks(n, kFigureBlock, [&](int from, int to) {
    if (stopped.load() || !poll()) {
      stopped.store(true);
      return;
    }
    for (int i = from; i < to; ++i) first[size_t(i)] = FirstSharingSide(polys, i, pairs);
  });
  if (stopped.load()) return false;
  for (int i = 0; i < n; ++i) {
    if (shared[size_t(i)] || first[size_t(i)] < 0) continue;
    shared[size_t(i)] = shared[size_t(first[size_t(i)])] = true;
  }
  return true;
}

// Whether fig.AddPointsOnSegs(&b) would add a vertex to fig: one of b's
// vertices on one of fig's sides (within EpsGeo7) but at neither of its ends,
// by the same tests. outline is the polygon fig was made from (fig is it, or
// it with vertices on its sides): no vertex of b far from its box is on a side.
bool AddsPointsOnSides(const TPoly2D& fig, const TPoly2D& outline, const TPoly2D& b) {
  const int n = fig.Count();
  if (n < 2) return false;
  const auto onSide = [&](const TPt2DRec& v, int k1, int k2) {
    const TPt2DRec p = fig.GetPoint(k1), q = fig.GetPoint(k2);
    return !SamePoint2D(v.X, v.Y, p.X, p.Y, EpsGeo7) && !SamePoint2D(v.X, v.Y, q.X, q.Y, EpsGeo7) &&
           PointOnSegment(v.X, v.Y, p.X, p.Y, q.X, q.Y, EpsGeo7);
  };
  for (int k = 0; k < b.Count(); ++k) {
    const TPt2DRec v = b.GetPoint(k);
    if (FarFromBox(outline, v.X, v.Y)) continue;
    if (fig.Closed() && onSide(v, n - 1, 0)) return true;
    for (int s = 0; s + 1 < n; ++s)
      if (onSide(v, s, s + 1)) return true;
  }
  return false;
}

// The figures the contour is made of: each outline with the vertices of its
// neighbours that lie on its sides added (a copy in figOwn, pointed to by
// fig), so that a boundary drawn with a vertex on one side only is common to
// both all the same. With tris, each figure is also made triangles, added to
// tris in the figures' order (the seed's left out), and the figures that
// could not be are listed in failed, ascending. The figures are made on
// several threads, a block of them at a time. False when the run was stopped.
template <class Poll>
bool MakeFigures(const std::vector<const TPoly2D*>& polys, int n, const TBoxPairs& pairs, const Poll& poll,
                 std::vector<std::unique_ptr<TPoly2D>>& figOwn, std::vector<const TPoly2D*>& fig, int seed,
                 TTri2Darray* tris, std::vector<int>& failed) {
  struct TBlockOut {
    TTri2Darray tris;
    std::vector<int> failed;
  };
  std::vector<TBlockOut> out(size_t((n + kFigureBlock - 1) / kFigureBlock));
  std::atomic<bool> stopped{false};
  ForBlocks(n, kFigureBlock, [&](int from, int to) {
    if (stopped.load() || !poll()) {
      stopped.store(true);
      return;
    }
    TBlockOut& o = out[size_t(from / kFigureBlock)];
    TTri2Darray own;
    for (int i = from; i < to; ++i) {
      const TPoly2D* a = polys[size_t(i)];
      if (!a || a->Count() < 3) continue;
      if (!HasArc(*a))
        for (const int j : pairs.Of(i)) {
          const TPoly2D* b = polys[size_t(j)];
          if (b->Count() < 1) continue;
          // Most neighbours add nothing: the figure is copied only for one
          // that does.
          if (!AddsPointsOnSides(figOwn[size_t(i)] ? *figOwn[size_t(i)] : *a, *a, *b)) continue;
          if (!figOwn[size_t(i)]) {
            figOwn[size_t(i)] = std::make_unique<TPoly2D>();
            figOwn[size_t(i)]->CopyFrom(a);
            fig[size_t(i)] = figOwn[size_t(i)].get();
          }
          figOwn[size_t(i)]->AddPointsOnSegs(b);
        }
      if (!tris) continue;
      if (!TriangulateTryingOrders(*fig[size_t(i)], own))
        o.failed.push_back(i);
      else if (i != seed)
        o.tris.insert(o.tris.end(), own.begin(), own.end());
    }
  });
  if (stopped.load()) return false;
  size_t total = 0;
  for (const TBlockOut& o : out) total += o.tris.size();
  if (tris) tris->reserve(tris->size() + total);
  for (TBlockOut& o : out) {
    if (tris) tris->insert(tris->end(), o.tris.begin(), o.tris.end());
    failed.insert(failed.end(), o.failed.begin(), o.failed.end());
  }
  return true;
}

// Copies of the figures of three vertices or more (owned by copies), as one list.
TLstPoly2D CopyFigures(const std::vector<const TPoly2D*>& fig, int n, std::vector<std::unique_ptr<TPoly2D>>& copies) {
  TLstPoly2D list;
  for (int i = 0; i < n; ++i) {
    const TPoly2D* a = fig[size_t(i)];
    if (!a || a->Count() < 3) continue;
    copies.push_back(std::make_unique<TPoly2D>());
    copies.back()->CopyFrom(a);
    list.push_back(copies.back().get());
  }
  return list;
}

// The triangles merged onto the contour (the seed's figure), in their order.
// The contour grows on a ring of linked vertices, which adds a triangle at a
// cost that does not grow with the contour; progress is called every 500
// joins. False when the run was stopped; allMerged tells whether every
// triangle joined.
template <class Poll, class Progress>
bool MergeTrianglesOnto(const TTri2Darray& tris, TPoly2D& contur, const Poll& poll, const Progress& progress,
                        bool& allMerged) {
  std::vector<bool> merged(tris.size(), false);
  int mergedCount = 0;
  // The places of the contour's vertices: a triangle that could not join
  // the contour is not offered to it.
  const TCornerCells corners(tris);
  TContourPlaces places(corners, tris.size() * 3);
  places.AddAll(contur);
  TTriangleRetry retry(tris.size(), corners);
  OutlineRing ring;
  ring.FromPoly(contur);
  bool written = false;  // the contour holds the outcome already
  for (int pass = 0; pass < 2; ++pass) {
    const bool touch = pass == 1;
    retry.All();
    for (bool any = true; any;) {
      any = false;
      // In ascending order; a triangle ahead offered again during the pass
      // is tried in it, one behind in the next pass.
      for (size_t t = retry.NextStale(0); t < tris.size(); t = retry.NextStale(t + 1)) {
        if (merged[t]) {
          retry.Refused(t);
          continue;
        }
        if (!poll()) return false;
        const TTri2Drec& r = tris[t];
        // Refused until a join adds places near its corners (those places
        // are among the ones a join notes).
        if (!places.MayJoin(t)) {
          retry.Refused(t);
          continue;
        }
        if (!ring.AddTriangle(r.X[0], r.Y[0], r.X[1], r.Y[1], r.X[2], r.Y[2], touch,
                              [&] { retry.Note(ring, r, t); })) {
          retry.Refused(t);
          continue;
        }
        retry.Joined();
        retry.Refused(t);
        for (int k = 0; k < 3; ++k) places.AddCorner(3 * t + size_t(k), r.X[k], r.Y[k]);
        merged[t] = any = true;
        if (++mergedCount % 500 == 0) progress();
      }
      if (touch) {
        ring.ToPoly(contur);
        contur.PurgeVx();
        contur.PurgeLatComune();
        contur.PurgeVx();
        // After a sweep with no join this was the last: the ring would give
        // back these very vertices.
        written = !any;
        if (!any) break;
        ring.FromPoly(contur);
        places.AddAll(contur);
        retry.All();
      }
    }
  }
  if (!written) ring.ToPoly(contur);
  allMerged = std::all_of(merged.begin(), merged.end(), [](bool b) { return b; });
  return true;
}
}  // namespace

void TCheckGridSC::CheckPolyConturBody() {
  const std::vector<const TPoly2D*> polys = PolySnapshot();
  const bool unit = FModeVUD == tmUAT;
  const int n = PolyCount();
  const auto poll = [this] { return PollGeom(15); };
  bool built = false;
  TPoly2D contur;
  // Every error may end the run (the first error stops when asked).
  const auto rowError = [&](int number, int i) { return AddMsgGeom(number, i, i, Row(i)); };
  const auto tableError = [&](int number, int col, const QString& v1 = {}, const QString& v2 = {}) {
    AddMsg(pntVerifGeom, mtError, col, 0, 1, 0, 0, number, 0, v1, v2);
    return GeomFound();
  };
  const auto finish = [&] {
    if (!unit) return;
    if (!FIntegralPolyCnt) {
      FLstLocName.clear();
      FLstLocPoly.clear();
      return;
    }
    BuildLocalityOutlines();
  };

  // Empty rows have no polygon: a table of one parcel is that parcel.
  const int present = int(std::count_if(polys.begin(), polys.end(), [](const TPoly2D* p) { return p; }));
  if (present < 2) {
    const auto it = std::find_if(polys.begin(), polys.end(), [](const TPoly2D* p) { return p; });
    const TPoly2D* p = it != polys.end() ? *it : nullptr;
    if (p) {
      contur.CopyFrom(p);
      contur.SetClosed(true);
      contur.OrientCW();
      built = true;
    }
  } else {
    std::vector<bool> shared(size_t(n), false);
    // Each worker makes its own pairs from its snapshot (a few ms).
    const TBoxPairs pairs(polys);
    if (!MarkSharedSides(polys, n, pairs, poll, shared)) return;
    // Isolated polygons; a polygon of fewer than three vertices is no
    // figure: it is reported and never seeds the contour.
    bool isolated = false;
    int seed = -1;
    for (int i = 0; i < n; ++i) {
      const TPoly2D* a = polys[size_t(i)];
      if (!a) continue;
      if (a->Count() < 3) {
        if (rowError(175, i)) return;
        continue;
      }
      if (!shared[size_t(i)]) {
        isolated = true;
        if (!FAcceptIzolate && rowError(174, i)) return;
      } else if (seed < 0) {
        seed = i;
      }
    }
    std::vector<std::unique_ptr<TPoly2D>> figOwn(static_cast<size_t>(n));
    std::vector<const TPoly2D*> fig(polys.begin(), polys.end());
    // The figures are made triangles with them where the contour is merged
    // from triangles: the polygons as triangles (the seed's own not added).
    const bool merging = !(isolated && FAcceptIzolate) && seed >= 0;
    TTri2Darray tris;
    std::vector<int> failed;
    if (!MakeFigures(polys, n, pairs, poll, figOwn, fig, seed, merging ? &tris : nullptr, failed)) return;
    if (isolated && FAcceptIzolate) {
      if (!unit) return finish();
      // Sectors not joined to the others: the unit's outline as far as it
      // goes, with no area check.
      std::vector<std::unique_ptr<TPoly2D>> copies;
      const TLstPoly2D list = CopyFigures(fig, n, copies);
      int errCode = 0, errIndex = -1;
      MakeOutlinePoly(list, &contur, FAcceptGoluri, true, errCode, errIndex, poll);
      if (!poll()) return;
      contur.SetClosed(true);
      if (contur.Count() > 0) contur.OrientCW();
      FPolyContur.CopyFrom(&contur);
      AddMsg(pntVerifGeom, mtWarning, 0, 0, 1, 0, 0, 570, 0);
      return finish();
    }
    if (seed < 0) return finish();

    // The triangles merged onto the seed from the border inwards.
    for (const int i : failed)
      if (rowError(175, i)) return;
    UpdatePntNodeLocked(pntVerifGeom, false, false);
    SortTrianglesFromBorder(tris, poll);
    if (!poll()) return;
    contur.CopyFrom(fig[size_t(seed)]);
    bool allMerged = false;
    if (!MergeTrianglesOnto(tris, contur, poll, [this] { UpdatePntNodeLocked(pntVerifGeom, false, false); },
                            allMerged))
      return;
    if (!allMerged) {
      std::vector<std::unique_ptr<TPoly2D>> copies;
      const TLstPoly2D list = CopyFigures(fig, n, copies);
      int errCode = 0, errIndex = -1;
      contur.Clear();
      MakeOutlinePoly(list, &contur, FAcceptGoluri, false, errCode, errIndex, poll);
      if (!poll()) return;
    }
    contur.SetClosed(true);
    if (contur.Count() > 0) contur.OrientCW();
    built = true;
    const size_t holesBefore = FLstPolyErr.size();
    if (!FAcceptGoluri && contur.Count() > 0 && AnySideTwice(contur) && !ReportContourHoles(contur)) return;
    // Where isolated parcels are accepted, a contour with holes is kept for
    // drawing but is no whole contour: no area check, not integral.
    if (FAcceptIzolate && FLstPolyErr.size() > holesBefore) {
      if (!poll()) return;
      contur.SetMinMax(true);
      FPolyContur.CopyFrom(&contur);
      return finish();
    }
  }
  if (!poll()) return;
  if (built && contur.Count() == 0) {
    FPolyContur.Clear();
    if (tableError(unit ? 1896 : 1895, colSupMas)) return;
    return finish();
  }
  if (built) {
    double sum = 0;
    for (int i = 0; i < n; ++i)
      if (const TPoly2D* a = polys[size_t(i)]) sum += a->Area();
    const double area = contur.Area();
    contur.SetMinMax(true);
    FPolyContur.CopyFrom(&contur);
    if (std::abs(area - sum) < 0.0001) {
      FIntegralPolyCnt = true;
    } else if (tableError(176, colSupMas, RealToStrFix(area, 4), RealToStrFix(sum, 4))) {
      return;
    }
  }
  finish();
}

// Holes: the contour's sides met once, less the outer ring, chained into
// rings, each an error marked at its centre. False when the run ends.
bool TCheckGridSC::ReportContourHoles(const TPoly2D& contur) {
  const bool unit = FModeVUD == tmUAT;
  TLine2DList lines;
  lines.AddLineFromPoly(contur, true);
  if (!lines.FindedDblLines()) return true;
  TPoly2D big;
  lines.MakeBigPoly(big, true);
  if (big.Count() <= 2) return true;
  lines.DelLinesFromPoly(big);
  if (lines.Count() > 2) lines.SetLineUtlForAll(false);
  return lines.TakeRings([this] { return PollGeom(15); },
                         [&](const TPoly2D& ring) {
                           auto z = std::make_unique<TPoly2D>();
                           z->CopyFrom(&ring);
                           z->SetClosed(true);
                           double cx = 0, cy = 0, co = 0;
                           z->CalcCentroid(cx, cy, co);
                           const QString area = RealToStrFix(z->Area(), 4);
                           FLstPolyErr.push_back(std::move(z));
                           AddMsgMark(pntVerifGeom, mtError, unit ? colIdEnt : colImobil, 0, 0, 0, unit ? 1890 : 189,
                                      0, area, {}, true, false, cx, cy, 0, 0, false);
                           return !GeomFound();
                         });
}

void TCheckGridSC::BuildLocalityOutlines() {
  const std::vector<const TPoly2D*> polys = PolySnapshot();
  FLstLocPoly.clear();
  FLstLocPoly.resize(size_t(FLstLocName.size()));
  for (int l = 0; l < FLstLocName.size(); ++l) {
    if (!PollGeom(15)) return;
    std::vector<std::unique_ptr<TPoly2D>> copies;
    TLstPoly2D list;
    for (int i = 0; i < PolyCount(); ++i) {
      const TPoly2D* a = polys[size_t(i)];
      if (!a || i >= int(FLstLoc.size()) || FLstLoc[size_t(i)] != FLstLocName[l]) continue;
      copies.push_back(std::make_unique<TPoly2D>());
      copies.back()->CopyFrom(a);
      list.push_back(copies.back().get());
    }
    if (list.empty()) continue;
    auto out = std::make_unique<TPoly2D>();
    int errCode = 0, errIndex = -1;
    MakeOutlinePoly(list, out.get(), true, false, errCode, errIndex, [this] { return PollGeom(15); });
    if (errCode != 0) continue;
    out->SetClosed(true);
    FLstLocPoly[size_t(l)] = std::move(out);
  }
}

}  // namespace plovit::cadastre::sc

// Outlines of polygon sets: a parcel grown triangle by triangle over the
// triangulations of the others, the largest group, enclosed holes, overlaps
// and the joining of two outlines across a gap. The caller's polygons are
// read only; the retries with another vertex order work on copies.
#include "Geometry.h"

#include "CellIndex.h"
#include "GeoPrim.h"
#include "OutlineRing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace plovit {

using namespace geoprim;

namespace {

bool Go(const TContinueProc& running) { return !running || running(); }

// Points within the point tolerance (as SamePoint2D with EpsGeoPoint).
inline bool Near(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < EpsGeoPoint && std::fabs(y1 - y2) < EpsGeoPoint;
}

// Sides with the same ends in either direction (as SameSegment2D with EpsGeoPoint).
inline bool SameSide(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                     double bx2, double by2) {
  return (Near(ax1, ay1, bx1, by1) && Near(ax2, ay2, bx2, by2)) ||
         (Near(ax1, ay1, bx2, by2) && Near(ax2, ay2, bx1, by1));
}

QString Fixed4(double v) { return QString::number(v, 'f', 4); }

// Sides of a polygon walked as a ring from its last vertex, whatever Closed says.
template <class F>
void RingSides(const TPoly2D& p, F&& f) {
  const int n = p.Count();
  if (n < 2) return;
  for (int i = 0; i < n; ++i) f(p.GetPoint((i + n - 1) % n), p.GetPoint(i));
}

// Marks every entry that shares a side with another one. The sides are put in
// cells of their midpoints, so the pairs are not compared one by one.
std::vector<char> MarkAdjacent(const TLstPoly2D& polys, const TContinueProc& running,
                               bool& stopped) {
  const int n = static_cast<int>(polys.size());
  std::vector<char> marked(n, 0);
  stopped = false;
  struct SideRef {
    int poly, from, to;  // the entry and its vertices
  };
  // Cells far wider than the point tolerance. The search around a midpoint
  // covers the cells of the midpoint moved by one cell width each way, in
  // that order (the first cell with a matching side gives the neighbour); of
  // those only the cells that can hold a midpoint within the point
  // tolerance are looked into.
  const double cell = 1e-3, share = 1e-3;
  std::vector<SideRef> sides;
  cellindex::TCellGroups cells;
  {
    // The cells' slots follow their places (the box of the vertices holds
    // every midpoint): neighbouring entries, mostly near in the list too,
    // then meet in few memory pages.
    std::size_t total = 0;
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const TPoly2D* p : polys) {
      if (!p) continue;
      total += std::size_t(p->Count());
      for (int k = 0; k < p->Count(); ++k) {
        const TPt2DRec v = p->GetPoint(k);
        if (!any) {
          x0 = x1 = v.X;
          y0 = y1 = v.Y;
          any = true;
        }
        x0 = std::min(x0, v.X);
        x1 = std::max(x1, v.X);
        y0 = std::min(y0, v.Y);
        y1 = std::max(y1, v.Y);
      }
    }
    if (any && std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)) {
      const auto frame = cellindex::CellFrame(x0, y0, x1, y1, cell);
      cells.SetFrame(frame.first, frame.second);
    }
    cellindex::ReserveLarge(sides, total);
    // Room for a cell per side (parcels that share no side), so that the
    // table never grows half filled.
    cells.Reserve(total, total);
  }
  for (int j = 0; j < n; ++j) {
    const TPoly2D* p = polys[j];
    if (!p || p->Count() < 2) continue;
    const int m = p->Count();
    auto add = [&](int from, int to) {
      const TPt2DRec a = p->GetPoint(from), b = p->GetPoint(to);
      cells.Add(cellindex::CellOf((a.X + b.X) / 2, (a.Y + b.Y) / 2, cell), int(sides.size()));
      sides.push_back({j, from, to});
    };
    if (p->Closed()) add(m - 1, 0);
    for (int i = 0; i + 1 < m; ++i) add(i, i + 1);
  }
  cells.Build();
  for (int i = 0; i < n; ++i) {
    const TPoly2D* p = polys[i];
    if (!p || p->Count() < 1 || marked[i]) continue;
    if (!Go(running)) {
      stopped = true;
      return marked;
    }
    int found = -1;
    RingSides(*p, [&](const TPt2DRec& a, const TPt2DRec& b) {
      if (found >= 0) return;
      const double mx = (a.X + b.X) / 2, my = (a.Y + b.Y) / 2;
      cellindex::ForSearchCells(mx, my, cell, share, [&](const cellindex::TCellKey& k) {
        if (found >= 0) return;
        const auto range = cells.Find(k);
        for (const int* it = range.first; it != range.second; ++it) {
          const SideRef& s = sides[std::size_t(*it)];
          if (s.poly == i) continue;
          const TPoly2D& o = *polys[std::size_t(s.poly)];
          const TPt2DRec c = o.GetPoint(s.from), d = o.GetPoint(s.to);
          if (SameSide(c.X, c.Y, d.X, d.Y, a.X, a.Y, b.X, b.Y) && (found < 0 || s.poly < found))
            found = s.poly;
        }
      });
    });
    if (found >= 0) marked[i] = marked[found] = 1;
  }
  return marked;
}

// The cells (wider than the point tolerance) holding the vertices of a polygon.
class VertexCells {
 public:
  static constexpr double kCell = 1e-6;
  void Fill(const TPoly2D& p) {
    FCells.Clear();
    for (int i = 0; i < p.Count(); ++i) {
      const TPt2DRec v = p.GetPoint(i);
      FCells.Insert(cellindex::CellOf(v.X, v.Y, kCell));
    }
  }
  const std::vector<cellindex::TCellKey>& Keys() const { return FCells.Keys(); }

 private:
  cellindex::TKeySet FCells;
};

// The triangles that may merge: two of their corners may lie on vertices of
// the outline (a held cell among the nine searched around each), kept up to
// date as cells are added. A new cell wakes the corner points whose search
// covers it, and a woken point counts for the triangles that have a corner
// on it. The triangles with two
// such corners that have not merged yet are kept as a bit set, walked in
// ascending order.
class OutlineCornerWatch {
 public:
  explicit OutlineCornerWatch(const TTri2Darray& tris)
      : FTriKnown(tris.size(), 0),
        FUsed(tris.size(), 0),
        FReady((tris.size() + 63) / 64, 0) {
    // Corners at the same place (bit for bit) share one point. The table of
    // points is sized for corners shared by two triangles and grows when
    // fewer are.
    const std::size_t corners = tris.size() * 3;
    cellindex::AssignLarge(FPointOf, corners, 0);
    std::vector<std::pair<double, double>> points;
    cellindex::ReserveLarge(points, corners / 2 + 1);
    auto bits = [](double v) {
      std::uint64_t b;
      std::memcpy(&b, &v, sizeof b);
      return b;
    };
    // The slots follow the points' cells, so that neighbouring corners
    // (mostly near in the list too) meet in few memory pages.
    cellindex::TCellSlots pointSlots;
    if (!tris.empty()) {
      double x0 = tris[0].X[0], y0 = tris[0].Y[0], x1 = x0, y1 = y0;
      for (const TTri2Drec& t : tris)
        for (int k = 0; k < 3; ++k) {
          x0 = std::min(x0, t.X[k]);
          x1 = std::max(x1, t.X[k]);
          y0 = std::min(y0, t.Y[k]);
          y1 = std::max(y1, t.Y[k]);
        }
      const auto frame = cellindex::CellFrame(x0, y0, x1, y1, VertexCells::kCell);
      pointSlots.SetFrame(frame.first, frame.second);
    }
    auto slotOf = [&](double x, double y) {
      return pointSlots.Slot(cellindex::CellOf(x, y, VertexCells::kCell));
    };
    std::vector<int> table;
    auto rehash = [&](std::size_t size) {
      cellindex::AssignLarge(table, size, -1);
      pointSlots.Size(size);
      for (std::size_t p = 0; p < points.size(); ++p) {
        std::size_t s = slotOf(points[p].first, points[p].second);
        while (table[s] >= 0) s = pointSlots.Next(s);
        table[s] = int(p);
      }
    };
    rehash(cellindex::TableSize(corners / 2 + 1));
    for (std::size_t c = 0; c < corners; ++c) {
      const double x = tris[c / 3].X[c % 3], y = tris[c / 3].Y[c % 3];
      const std::uint64_t bx = bits(x), by = bits(y);
      std::size_t s = slotOf(x, y);
      for (;;) {
        const int p = table[s];
        if (p < 0) {
          table[s] = int(points.size());
          FPointOf[c] = int(points.size());
          points.emplace_back(x, y);
          if (points.size() * 2 > table.size()) rehash(table.size() * 2);
          break;
        }
        if (bits(points[std::size_t(p)].first) == bx && bits(points[std::size_t(p)].second) == by) {
          FPointOf[c] = p;
          break;
        }
        s = pointSlots.Next(s);
      }
    }
    // The corners on each point: FCorners[FFirst[p] .. FFirst[p + 1]).
    FFirst.assign(points.size() + 1, 0);
    for (int p : FPointOf) ++FFirst[std::size_t(p) + 1];
    for (std::size_t p = 0; p < points.size(); ++p) FFirst[p + 1] += FFirst[p];
    cellindex::AssignLarge(FCorners, corners, 0);
    {
      std::vector<int> fill(FFirst.begin(), FFirst.end() - 1);
      for (std::size_t c = 0; c < corners; ++c)
        FCorners[std::size_t(fill[std::size_t(FPointOf[c])]++)] = int(c);
    }
    // A point is known when one of the cells of its search is held: the
    // cells of the point moved by one cell width each way. Mostly those are
    // its own cell and the eight around it, and the point is listed under
    // its own cell; where rounding next to a border makes them others, the
    // point is listed under each of them instead.
    if (!points.empty()) {
      double x0 = points[0].first, y0 = points[0].second, x1 = x0, y1 = y0;
      for (const auto& [x, y] : points) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
      const auto frame = cellindex::CellFrame(x0, y0, x1, y1, VertexCells::kCell);
      FByCell.SetFrame(frame.first, frame.second);
      FOthers.SetFrame(frame.first, frame.second);
    }
    // Mostly one point per cell: the table is sized for all of them at once.
    FByCell.Reserve(points.size(), points.size());
    for (std::size_t p = 0; p < points.size(); ++p) {
      const double x = points[p].first, y = points[p].second;
      const cellindex::TCellKey own = cellindex::CellOf(x, y, VertexCells::kCell);
      const double cell = VertexCells::kCell;
      long long cx[3], cy[3];
      for (int d = -1; d <= 1; ++d) {
        cx[d + 1] = static_cast<long long>(std::floor((x + d * cell) / cell));
        cy[d + 1] = static_cast<long long>(std::floor((y + d * cell) / cell));
      }
      bool regular = true;
      for (int d = -1; d <= 1; ++d)
        regular = regular && cx[d + 1] == static_cast<long long>(own.a) + d &&
                  cy[d + 1] == static_cast<long long>(own.b) + d;
      if (regular) {
        FByCell.Add(own, int(p));
        continue;
      }
      cellindex::TCellKey done[9];
      int count = 0;
      for (long long i : cx)
        for (long long j : cy) {
          const cellindex::TCellKey k{std::uint64_t(i), std::uint64_t(j)};
          bool again = false;
          for (int q = 0; q < count && !again; ++q) again = done[q] == k;
          if (again) continue;
          done[count++] = k;
          FOthers.Add(k, int(p));
        }
    }
    FByCell.Build();
    FOthers.Build();
    FKnown.assign(points.size(), 0);
    FCellAdded.assign(points.size(), 0);
  }
  // After the cells were filled anew.
  void Refresh(const VertexCells& cells) {
    std::fill(FKnown.begin(), FKnown.end(), 0);
    std::fill(FCellAdded.begin(), FCellAdded.end(), 0);
    std::fill(FTriKnown.begin(), FTriKnown.end(), 0);
    std::fill(FReady.begin(), FReady.end(), 0);
    for (const cellindex::TCellKey& k : cells.Keys()) Added(k);
  }
  void Added(const cellindex::TCellKey& key) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        Wake(FByCell.Find(
            {key.a + std::uint64_t(std::int64_t(dx)), key.b + std::uint64_t(std::int64_t(dy))}));
    Wake(FOthers.Find(key));
  }
  // Corner k of triangle t became a vertex of the outline: its cell is added,
  // once for its point until the next Refresh. A cell already held (or
  // shared with another point) is added again, which changes nothing:
  // waking is done once per point.
  void AddedCorner(std::size_t t, int k, double x, double y) {
    const int p = FPointOf[t * 3 + std::size_t(k)];
    if (FCellAdded[std::size_t(p)]) return;
    FCellAdded[std::size_t(p)] = 1;
    Added(cellindex::CellOf(x, y, VertexCells::kCell));
  }
  // Triangle t merged: it is not offered again.
  void Used(std::size_t t) {
    FUsed[t] = 1;
    FReady[t / 64] &= ~(std::uint64_t(1) << (t % 64));
  }
  // The first triangle from t on that has two corners on held cells and has
  // not merged; the triangle count when there is none.
  std::size_t NextReady(std::size_t t) const {
    std::size_t w = t / 64;
    if (w >= FReady.size()) return FTriKnown.size();
    std::uint64_t bits = FReady[w] & (~std::uint64_t(0) << (t % 64));
    while (!bits) {
      if (++w == FReady.size()) return FTriKnown.size();
      bits = FReady[w];
    }
    return w * 64 + std::size_t(__builtin_ctzll(bits));
  }

 private:
  void Wake(std::pair<const int*, const int*> points) {
    for (const int* p = points.first; p != points.second; ++p) {
      if (FKnown[std::size_t(*p)]) continue;
      FKnown[std::size_t(*p)] = 1;
      for (int k = FFirst[std::size_t(*p)]; k < FFirst[std::size_t(*p) + 1]; ++k) {
        const std::size_t t = std::size_t(FCorners[std::size_t(k)]) / 3;
        if (++FTriKnown[t] == 2 && !FUsed[t]) FReady[t / 64] |= std::uint64_t(1) << (t % 64);
      }
    }
  }
  std::vector<int> FPointOf;             // the point of each corner
  std::vector<int> FFirst, FCorners;     // the corners on each point
  cellindex::TCellGroups FByCell;        // the points by their own cells
  cellindex::TCellGroups FOthers;        // the points with other search cells, by those
  std::vector<char> FKnown;              // per point: near a held cell
  std::vector<char> FCellAdded;          // per point: its cell added since Refresh
  std::vector<unsigned char> FTriKnown;  // per triangle: corners on known points
  std::vector<char> FUsed;               // per triangle: merged
  std::vector<std::uint64_t> FReady;     // per triangle: two known corners, not merged
};

}  // namespace

void MakeOutlineCore(const TLstPoly2D& Polys, TPoly2D* OutPoly, bool SkipInnerCheck,
                     bool AllowIsolated, bool SumFreeArea, int& ErrCode, int& ErrIndex,
                     QString& InnerArea, QString& InnerCentre, double& FreeArea,
                     const TContinueProc& Running) {
  ErrCode = ErrIndex = 0;
  InnerArea.clear();
  InnerCentre.clear();
  FreeArea = 0;
  if (!OutPoly || Polys.empty()) return;
  try {
    OutPoly->Clear();
    const int n = static_cast<int>(Polys.size());
    int present = 0, only = -1;
    for (int i = 0; i < n; ++i)
      if (Polys[i]) {
        ++present;
        only = i;
      }
    if (present == 0) return;
    if (present == 1) {
      OutPoly->CopyFrom(Polys[only]);
      if (Go(Running)) OutPoly->OrientCW();
      return;
    }
    bool stopped = false;
    const std::vector<char> marked = MarkAdjacent(Polys, Running, stopped);
    if (stopped) return;
    int seed = -1;
    for (int i = 0; i < n; ++i) {
      const TPoly2D* p = Polys[i];
      if (!p) continue;
      if (seed < 0 && (p->Count() < 3 || marked[i])) seed = i;
      if (p->Count() >= 3 && !marked[i] && !AllowIsolated) {
        ErrCode = kErrIsolatedParcel;
        ErrIndex = i;
        return;
      }
    }
    if (seed < 0) return;

    TTri2Darray work;
    {
      std::size_t vertices = 0;
      for (const TPoly2D* p : Polys)
        if (p && p->Count() > 2) vertices += std::size_t(p->Count() - 2);
      cellindex::ReserveLarge(work, vertices);
    }
    for (int i = 0; i < n; ++i) {
      const TPoly2D* p = Polys[i];
      if (!p || p->Count() <= 2) continue;
      if (!Go(Running)) return;
      // The triangles go straight to the end of the work list; those of an
      // attempt that failed its area check do not cover the ring and are
      // dropped, only the attempt that succeeds is kept (the seed's never).
      const std::size_t base = work.size();
      bool ok = p->Triangulate(true, work);
      if (!ok) {
        TPoly2D copy;
        copy.CopyFrom(p);
        for (int attempt = 0; !ok && attempt < 3; ++attempt) {
          work.resize(base);
          if (attempt == 1)
            copy.OrientCW();
          else
            copy.Reverse();
          ok = copy.Triangulate(true, work);
        }
      }
      if (i == seed) work.resize(base);
      if (!ok) {
        ErrCode = kErrNoTriangulation;
        ErrIndex = i;
        return;
      }
    }
    SortTrianglesFromBorder(work, Running);
    if (!Go(Running)) return;

    OutPoly->CopyFrom(Polys[seed]);
    if (!work.empty()) {
      // A triangle can only merge when two of its corners are vertices of the
      // outline; the cells of the outline's vertices answer that quickly.
      VertexCells cells;
      cells.Fill(*OutPoly);
      OutlineRing ring;
      ring.FromPoly(*OutPoly);
      OutlineCornerWatch watch(work);
      watch.Refresh(cells);
      for (bool touch : {false, true}) {
        bool merged = true;
        while (merged) {
          if (!Go(Running)) {
            ring.ToPoly(*OutPoly);
            return;
          }
          merged = false;
          // In ascending order; a triangle ahead that becomes ready during
          // the pass is tried in it, one behind in the next pass.
          for (std::size_t i = watch.NextReady(0); i < work.size(); i = watch.NextReady(i + 1)) {
            auto& t = work[i];
            if (ring.AddTriangle(t.X[0], t.Y[0], t.X[1], t.Y[1], t.X[2], t.Y[2], touch)) {
              t.Utl = true;
              watch.Used(i);
              merged = true;
              // The outline gained at most the triangle's corners; cells of
              // vertices it lost may stay (they only let a triangle be tried).
              for (int k = 0; k < 3; ++k) watch.AddedCorner(i, k, t.X[k], t.Y[k]);
            }
          }
          if (touch) {
            ring.ToPoly(*OutPoly);
            OutPoly->PurgeVx();
            OutPoly->PurgeLatComune();
            OutPoly->PurgeVx();
            ring.FromPoly(*OutPoly);
            // The cells only serve a next pass, which a pass without a merge
            // does not have.
            if (merged) {
              cells.Fill(*OutPoly);
              watch.Refresh(cells);
            }
          }
        }
      }
      ring.ToPoly(*OutPoly);
      if (SumFreeArea)
        for (const auto& t : work)
          if (!t.Utl) FreeArea += t.Area();
    }
    OutPoly->OrientCW();
    if (!SkipInnerCheck) FindInnerPoly(*OutPoly, ErrCode, InnerArea, InnerCentre);
  } catch (const std::bad_alloc&) {
    ErrCode = kErrOutOfMemory;
  }
}

void MakeOutlinePolyEx(const TLstPoly2D& Polys, TPoly2D* OutPoly, bool SkipInnerCheck,
                       bool AllowIsolated, int& ErrCode, int& ErrIndex, QString& InnerArea,
                       QString& InnerCentre, const TContinueProc& Running) {
  ErrCode = 0;
  ErrIndex = -1;
  InnerArea.clear();
  InnerCentre.clear();
  if (Polys.empty()) return;
  const int n = static_cast<int>(Polys.size());
  std::vector<char> marked(n, 0);
  TPoly2D w;
  double freeArea = 0;
  QString ia, ic;
  MakeOutlineCore(Polys, &w, true, AllowIsolated, true, ErrCode, ErrIndex, ia, ic, freeArea,
                  Running);
  if (!Go(Running)) return;
  double a = w.Area();
  TPoly2D best;
  best.CopyFrom(&w);
  if (w.Count() > 0 && freeArea > EpsGeo4 && a > EpsGeo4 && a < freeArea) {
    std::vector<TPt2DRec> labels(n);
    for (int i = 0; i < n; ++i)
      if (Polys[i]) {
        double x, y, o;
        Polys[i]->CalcCentroid(x, y, o);
        labels[i] = {x, y, 0};
      }
    double bestArea = a;
    TPoly2D c;
    c.CopyFrom(&w);
    auto anyUnmarked = [&] {
      for (char m : marked)
        if (!m) return true;
      return false;
    };
    while (a > EpsGeo4 && freeArea > EpsGeo4 && a < freeArea && anyUnmarked()) {
      if (!Go(Running)) return;
      for (int i = 0; i < n; ++i)
        if (!marked[i] && Polys[i] && c.PointIsInside(labels[i].X, labels[i].Y, true, EpsGeoPoint))
          marked[i] = 1;
      TLstPoly2D rest;
      std::vector<int> origin;  // position in Polys of each entry of rest
      for (int i = 0; i < n; ++i)
        if (!marked[i]) {
          rest.push_back(Polys[i]);
          origin.push_back(i);
        }
      c.Clear();
      int code = 0, index = 0;
      MakeOutlineCore(rest, &c, true, true, true, code, index, ia, ic, freeArea, Running);
      a = c.Area();
      if (a > bestArea) {
        bestArea = a;
        best.CopyFrom(&c);
        ErrCode = code;
        // The index names the entry in the caller's set, not in the rest.
        ErrIndex = code != 0 && index >= 0 && index < static_cast<int>(origin.size())
                       ? origin[index]
                       : index;
      }
      // Entries that took no part in any outline stay unmarked; without a
      // change the loop would not end, so they are given up.
      if (rest.empty() || c.Count() == 0) break;
    }
  }
  if (!Go(Running)) return;
  if (OutPoly) {
    OutPoly->CopyFrom(&best);
    if (!SkipInnerCheck && ErrCode == 0) FindInnerPoly(*OutPoly, ErrCode, InnerArea, InnerCentre);
  }
}

void MakeOutlinePoly(const TLstPoly2D& Polys, TPoly2D* OutPoly, bool SkipInnerCheck,
                     bool AllowIsolated, int& ErrCode, int& ErrIndex,
                     const TContinueProc& Running) {
  QString a, c;
  MakeOutlinePolyEx(Polys, OutPoly, SkipInnerCheck, AllowIsolated, ErrCode, ErrIndex, a, c,
                    Running);
}

bool FindInnerPoly(const TPoly2D& Poly, int& Code, QString& InnerArea, QString& InnerCentre) {
  Code = 0;
  InnerArea.clear();
  InnerCentre.clear();
  if (Poly.Count() <= 4 || !TLine2DList::MayFindDblLines(Poly)) return false;
  TLine2DList l;
  l.AddLineFromPoly(Poly, true);
  if (!l.FindedDblLines()) return false;
  TPoly2D outer;
  l.MakeBigPoly(outer, true);
  if (outer.Count() > 2) l.DelLinesFromPoly(outer);
  if (l.Count() <= 2) return false;
  l.SetLineUtlForAll(false);
  TPoly2D inner;
  l.MakePoly(inner);
  if (inner.Count() <= 2) return false;
  InnerArea = Fixed4(inner.Area());
  double x, y, o;
  inner.CalcCentroid(x, y, o);
  InnerCentre = Fixed4(x) + QLatin1Char(',') + Fixed4(y);
  Code = kErrInnerHole;
  return true;
}

void CleanPolyOutline(const TPoly2D& InPoly, TPoly2D& OutPoly) {
  TLine2DList l;
  l.AddLineFromPoly(InPoly, false);
  l.MakeBigPoly(OutPoly, false);
  OutPoly.ClearColinearVx(EpsGeoZero);
}

void AddMutualIntersPoints(TPoly2D& P1, TPoly2D& P2) {
  TPoly2D keep;
  keep.CopyFrom(&P2);
  P2.AddPointsIntersWithPoly(&P1, true);
  P1.AddPointsIntersWithPoly(&keep, true);
  P1.PurgeVx();
  P2.PurgeVx();
}

void TPoly2D::GetOuterOutlineWith(const TPoly2D& Other, TPoly2D& OutPoly) const {
  OutPoly.Clear();
  if (Count() < 3 || Other.Count() < 3 || !Closed() || !Other.Closed()) return;
  TPoly2D a, b;
  a.CopyFrom(this);
  b.CopyFrom(&Other);
  AddMutualIntersPoints(a, b);
  // A vertex of one lying on a side of the other is a node of both.
  a.AddPointsOnSegs(&b);
  b.AddPointsOnSegs(&a);
  TLine2DList l;
  l.AddLineFromPoly(a, false);
  l.AddLineFromPoly(b, false);
  // One ring from the north-east point by the sharpest turn, each side used
  // once: it passes twice through a corner the two have in common.
  l.MakePoly(OutPoly);
  if (OutPoly.Count() < 3) {
    OutPoly.Clear();
    return;
  }
  OutPoly.SetClosed(true);
  OutPoly.AddPointsOnSegs(&a);
  OutPoly.AddPointsOnSegs(&b);
  OutPoly.ClearColinearVx(EpsGeoZero);
}

void GetIntersectPolys(const TPoly2D& P1, const TPoly2D& P2,
                       std::vector<std::unique_ptr<TPoly2D>>& OutList) {
  OutList.clear();
  if (P1.Count() <= 2 || P2.Count() <= 2 || !P1.Closed() || !P2.Closed()) return;
  if (!P1.HaveSegsIntersWithPolySegs(&P2)) return;
  TPoly2D a, b;
  a.CopyFrom(&P1);
  b.CopyFrom(&P2);
  AddMutualIntersPoints(a, b);
  TLine2DList l;
  auto collect = [&](const TPoly2D& from, const TPoly2D& test) {
    const int n = from.Count();
    auto side = [&](const TPt2DRec& p, const TPt2DRec& q) {
      if (test.PointIsInside((p.X + q.X) / 2, (p.Y + q.Y) / 2, true, EpsGeoPoint))
        l.AddLine(p.X, p.Y, q.X, q.Y);
    };
    if (from.Closed() && n >= 2) side(from.GetPoint(n - 1), from.GetPoint(0));
    for (int i = 0; i + 1 < n; ++i) side(from.GetPoint(i), from.GetPoint(i + 1));
  };
  collect(a, P2);
  collect(b, P1);
  while (!l.AllLineIsUtl()) {
    auto ring = std::make_unique<TPoly2D>();
    l.MakePoly(*ring);
    if (ring->Count() == 0) break;
    OutList.push_back(std::move(ring));
  }
}

void GetBiggestIntersectPoly(const TPoly2D& P1, const TPoly2D& P2, TPoly2D* OutPoly) {
  if (!OutPoly) return;
  OutPoly->Clear();
  std::vector<std::unique_ptr<TPoly2D>> list;
  GetIntersectPolys(P1, P2, list);
  const TPoly2D* best = nullptr;
  double bestArea = 0;
  for (const auto& p : list) {
    const double a = p->Area();
    if (a > bestArea) {
      bestArea = a;
      best = p.get();
    }
  }
  if (best) OutPoly->CopyFrom(best);
}

void JoinPolyOutlines(const TPoly2D& P1, const TPoly2D& P2, TPoly2D& OutPoly) {
  TPoly2D a, b;
  CleanPolyOutline(P1, a);
  CleanPolyOutline(P2, b);
  TPoly2D keep;
  keep.CopyFrom(&b);
  b.AddPointsIntersWithPoly(&a, false);
  a.AddPointsIntersWithPoly(&keep, false);
  OutPoly.Clear();
  if (a.Count() <= 2 || b.Count() <= 2 || !a.Closed() || !b.Closed()) return;
  TLine2DList l;
  l.AddLineFromLineList(a.AuxLine);
  l.AddLineFromLineList(b.AuxLine);
  l.AddLineFromPoly(a, false);
  l.AddLineFromPoly(b, false);
  l.AddSelfIntLine();
  l.MakeBigPoly(OutPoly, false);
  a.AddPointsOnSegs(&OutPoly);
  b.AddPointsOnSegs(&OutPoly);
  l.Clear();
  l.AddLineFromPoly(a, OutPoly, true);
  l.AddLineFromPoly(b, OutPoly, true);
  l.AddLineFromPoly(OutPoly, a, b, false);
  l.MakeBigPoly(OutPoly, true);
  OutPoly.ClearColinearVx(EpsGeoZero);
}

}  // namespace plovit

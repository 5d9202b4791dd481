// Polygons from loose segments: collecting polygon sides, splitting segments
// at their crossings, and chaining segments into rings and polylines.
#include "Geometry.h"

#include "CellIndex.h"
#include "GeoPrim.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace plovit {

using namespace geoprim;

namespace {

template <class F>
void ForEachChord(const TPoly2D& poly, F&& f) {
  const int n = poly.Count();
  if (n < 2) return;
  auto side = [&](int a, int b) {
    const TPt2DRec p = poly.GetPoint(a), q = poly.GetPoint(b);
    f(p, q);
  };
  if (poly.Closed()) side(n - 1, 0);
  for (int i = 0; i + 1 < n; ++i) side(i, i + 1);
}

bool UsableTestPoly(const TPoly2D& t) { return t.Closed() && t.Count() >= 3; }

double Direction(const TLine2Drec& l) { return OrientPoints(l.X1, l.Y1, l.X2, l.Y2); }

double Bearing(const TLine2Drec& l) { return NormRad(5 * kPi / 2 - Direction(l)); }

double Len(const TLine2Drec& l) { return Dist2D(l.X1, l.Y1, l.X2, l.Y2); }

}  // namespace

// The segments by the cells of their ends (both ends, or the first only):
// those with an end within the point tolerance of a place, without looking
// at all of them. An end's cell does not change when a segment is turned
// round, so with both ends the index holds while ends are swapped.
class TLineEndCells {
 public:
  TLineEndCells(const std::vector<TLine2Drec>& items, bool bothEnds) {
    if (!items.empty()) {
      double x0 = items[0].X1, y0 = items[0].Y1, x1 = x0, y1 = y0;
      for (const TLine2Drec& l : items) {
        x0 = std::min({x0, l.X1, l.X2});
        x1 = std::max({x1, l.X1, l.X2});
        y0 = std::min({y0, l.Y1, l.Y2});
        y1 = std::max({y1, l.Y1, l.Y2});
      }
      const auto frame = cellindex::CellFrame(x0, y0, x1, y1, kCell);
      FCells.SetFrame(frame.first, frame.second);
    }
    FCells.Reserve(items.size() * (bothEnds ? 2 : 1));
    for (int i = 0; i < int(items.size()); ++i) {
      const TLine2Drec& l = items[size_t(i)];
      const cellindex::TCellKey a = Key(l.X1, l.Y1);
      FCells.Add(a, i);
      if (bothEnds) {
        const cellindex::TCellKey b = Key(l.X2, l.Y2);
        if (!(b == a)) FCells.Add(b, i);
      }
    }
    FCells.Build();
  }
  // Appends the segments with an indexed end in a cell near (x, y), each
  // once per cell it is met in.
  void Near(double x, double y, std::vector<int>& out) const {
    cellindex::ForSearchCells(x, y, kCell, kShare, [&](const cellindex::TCellKey& key) {
      const auto range = FCells.Find(key);
      out.insert(out.end(), range.first, range.second);
    });
  }
  // The last segment still alive that matches the side p-q (its ends within
  // the point tolerance of the side's, either way round), or -1; near is
  // scratch room.
  int LastAliveMatch(const std::vector<TLine2Drec>& items, const std::vector<char>& alive, const TPt2DRec& p,
                     const TPt2DRec& q, std::vector<int>& near) const {
    near.clear();
    Near(p.X, p.Y, near);
    Near(q.X, q.Y, near);
    int last = -1;
    for (const int i : near) {
      if (i <= last || !alive[size_t(i)]) continue;
      const TLine2Drec& l = items[size_t(i)];
      if (SameSegment2D(l.X1, l.Y1, l.X2, l.Y2, p.X, p.Y, q.X, q.Y, EpsGeoPoint)) last = i;
    }
    return last;
  }

 private:
  // Cells far wider than the point tolerance: a search looks into the
  // neighbouring cells only where a place lies that near their border.
  static constexpr double kCell = 1e-6, kShare = 0.1;
  static cellindex::TCellKey Key(double x, double y) { return cellindex::CellOf(x, y, kCell); }
  cellindex::TCellGroups FCells;
};


void TLine2DList::AddLineFromPoly(const TPoly2D& InPoly, bool DelDblLines) {
  if (!DelDblLines) {
    ForEachChord(InPoly, [&](const TPt2DRec& p, const TPt2DRec& q) { AddLineNotDuplicate(p.X, p.Y, q.X, q.Y); });
    return;
  }
  // AddLineDelDuplicate side by side (a side cancels the last segment of the
  // list it matches), with the segments found by their west ends: two that
  // match have them within the tolerance.
  std::vector<TLine2Drec> items = std::move(FItems);
  FItems.clear();
  std::vector<char> alive(items.size(), 1);
  std::multimap<double, int> byWest;
  const auto west = [](const TLine2Drec& l) { return std::min(l.X1, l.X2); };
  for (int i = 0; i < int(items.size()); ++i) byWest.emplace(west(items[size_t(i)]), i);
  ForEachChord(InPoly, [&](const TPt2DRec& p, const TPt2DRec& q) {
    const double w = std::min(p.X, q.X);
    auto last = byWest.end();
    for (auto it = byWest.lower_bound(w - 2 * EpsGeoPoint); it != byWest.end() && it->first <= w + 2 * EpsGeoPoint;
         ++it) {
      const TLine2Drec& l = items[size_t(it->second)];
      if ((last == byWest.end() || it->second > last->second) &&
          SameSegment2D(l.X1, l.Y1, l.X2, l.Y2, p.X, p.Y, q.X, q.Y, EpsGeoPoint))
        last = it;
    }
    if (last != byWest.end()) {
      alive[size_t(last->second)] = 0;
      byWest.erase(last);
      FFindedDblLines = true;
    } else if (!SamePoint2D(p.X, p.Y, q.X, q.Y, EpsGeoPoint)) {
      byWest.emplace(w, int(items.size()));
      items.push_back({p.X, p.Y, q.X, q.Y, false});
      alive.push_back(1);
    }
  });
  for (size_t i = 0; i < items.size(); ++i)
    if (alive[i]) FItems.push_back(items[i]);
}

bool TLine2DList::MayFindDblLines(const TPoly2D& InPoly) {
  // A side cancels when it matches an earlier side that was taken (not a
  // point) whose west end lies as near as the list's search asks; the first
  // such pair finds every earlier side still there. So no such pair, no
  // side cancelled; a coordinate that is no number leaves it to the list.
  struct TSide {
    double West;
    int Order;
    TPt2DRec P, Q;
    bool Taken;
  };
  std::vector<TSide> sides;
  sides.reserve(size_t(std::max(InPoly.Count(), 0)));
  bool finite = true;
  ForEachChord(InPoly, [&](const TPt2DRec& p, const TPt2DRec& q) {
    finite = finite && std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(q.X) && std::isfinite(q.Y);
    sides.push_back({std::min(p.X, q.X), int(sides.size()), p, q, !SamePoint2D(p.X, p.Y, q.X, q.Y, EpsGeoPoint)});
  });
  if (!finite) return true;
  std::vector<TSide> byWest = sides;
  std::sort(byWest.begin(), byWest.end(), [](const TSide& a, const TSide& b) { return a.West < b.West; });
  for (const TSide& s : sides) {
    const double w = s.West;
    auto it = std::lower_bound(byWest.begin(), byWest.end(), w - 2 * EpsGeoPoint,
                               [](const TSide& a, double v) { return a.West < v; });
    for (; it != byWest.end() && it->West <= w + 2 * EpsGeoPoint; ++it)
      if (it->Order < s.Order && it->Taken &&
          SameSegment2D(it->P.X, it->P.Y, it->Q.X, it->Q.Y, s.P.X, s.P.Y, s.Q.X, s.Q.Y, EpsGeoPoint))
        return true;
  }
  return false;
}

void TLine2DList::AddLineFromPoly(const TPoly2D& InPoly, const TPoly2D& TestPoly,
                                  bool OnlyInside) {
  if (!UsableTestPoly(TestPoly)) return;
  ForEachChord(InPoly, [&](const TPt2DRec& p, const TPt2DRec& q) {
    const int r = TestPoly.PointIsInsideLim((p.X + q.X) / 2, (p.Y + q.Y) / 2, EpsGeoPoint);
    if (OnlyInside ? r > 0 : r < 0) AddLineNotDuplicate(p.X, p.Y, q.X, q.Y);
  });
}

void TLine2DList::AddLineFromPoly(const TPoly2D& InPoly, const TPoly2D& TestPoly1,
                                  const TPoly2D& TestPoly2, bool OnlyInside) {
  if (!UsableTestPoly(TestPoly1) || !UsableTestPoly(TestPoly2)) return;
  ForEachChord(InPoly, [&](const TPt2DRec& p, const TPt2DRec& q) {
    const double mx = (p.X + q.X) / 2, my = (p.Y + q.Y) / 2;
    const int r1 = TestPoly1.PointIsInsideLim(mx, my, EpsGeoPoint);
    const int r2 = TestPoly2.PointIsInsideLim(mx, my, EpsGeoPoint);
    if (OnlyInside ? (r1 > 0 && r2 > 0) : (r1 < 0 && r2 < 0))
      AddLineNotDuplicate(p.X, p.Y, q.X, q.Y);
  });
}

void TLine2DList::DelLinesFromPoly(const TPoly2D& InPoly) {
  // Side by side, the last segment of the list that matches it goes (as
  // FindLine and DeleteLine would take it); a match has its first end at
  // one of the side's ends, so the segments are found by their first ends.
  if (FItems.empty()) return;
  const TLineEndCells cells(FItems, false);
  std::vector<char> alive(FItems.size(), 1);
  std::vector<int> near;
  bool any = false;
  ForEachChord(InPoly, [&](const TPt2DRec& p, const TPt2DRec& q) {
    const int last = cells.LastAliveMatch(FItems, alive, p, q, near);
    if (last >= 0) {
      alive[size_t(last)] = 0;
      any = true;
    }
  });
  if (!any) return;
  size_t k = 0;
  for (size_t i = 0; i < FItems.size(); ++i)
    if (alive[i]) FItems[k++] = FItems[i];
  FItems.resize(k);
}

void TLine2DList::AddSelfIntLine() {
  const int n = Count();
  if (n < 2) return;
  for (int i = 0; i < n; ++i) {
    const TLine2Drec s = FItems[i];
    TPointList work;
    work.AddPoint(s.X1, s.Y1, 0);
    for (int j = 0; j < n; ++j) {
      if (j == i) continue;
      const TLine2Drec& o = FItems[j];
      double x, y;
      if (!IntersectLines(s.X1, s.Y1, s.X2, s.Y2, o.X1, o.Y1, o.X2, o.Y2, EpsGeoZero, true, x, y))
        continue;
      if (SamePoint2D(x, y, s.X1, s.Y1, EpsGeo7) || SamePoint2D(x, y, s.X2, s.Y2, EpsGeo7))
        continue;
      work.AddPoint(x, y, Dist2D(s.X1, s.Y1, x, y));
    }
    work.AddPoint(s.X2, s.Y2, Len(s));
    work.SortByZ();
    for (int k = 0; k + 1 < work.Count(); ++k) {
      const TPt3DRec a = work.GetPoint(k), b = work.GetPoint(k + 1);
      AddLine(a.X, a.Y, b.X, b.Y);
    }
  }
  FItems.erase(FItems.begin(), FItems.begin() + n);
}

int TLine2DList::FindNorthEstPoint() {
  int owner = -1;
  double ymax = 0;
  for (int i = 0; i < Count(); ++i) {
    const auto& l = FItems[i];
    if (l.Utl) continue;
    const double y = std::max(l.Y1, l.Y2);
    if (owner < 0 || y > ymax) {
      owner = i;
      ymax = y;
    }
  }
  if (owner < 0) return -1;
  int best = -1;
  double bestX = 0;
  for (int i = 0; i < Count(); ++i) {
    const auto& l = FItems[i];
    if (l.Utl) continue;
    if (SameReal(l.Y1, ymax, EpsGeoPoint) && (best < 0 || l.X1 > bestX)) {
      best = i;
      bestX = l.X1;
    }
    if (SameReal(l.Y2, ymax, EpsGeoPoint) && (best < 0 || l.X2 > bestX)) {
      best = i;
      bestX = l.X2;
    }
  }
  auto& l = FItems[best];
  if (SameReal(l.Y1, l.Y2, EpsGeoPoint)) {
    if (l.X2 > l.X1) SwapPoints(best);
  } else if (l.Y2 > l.Y1) {
    SwapPoints(best);
  }
  return best;
}

int TLine2DList::FindNearNorthOrientationPoint(int pozmax) {
  if (pozmax < 0 || pozmax >= Count()) return pozmax;
  const double ax = FItems[pozmax].X1, ay = FItems[pozmax].Y1;
  int best = pozmax;
  double bestB = Bearing(FItems[pozmax]);
  for (int i = 0; i < Count(); ++i) {
    if (i == pozmax || FItems[i].Utl) continue;
    if (SamePoint2D(FItems[i].X2, FItems[i].Y2, ax, ay, EpsGeoPoint)) SwapPoints(i);
    if (SamePoint2D(FItems[i].X1, FItems[i].Y1, ax, ay, EpsGeoPoint)) {
      const double b = Bearing(FItems[i]);
      if (b < bestB) {
        best = i;
        bestB = b;
      }
    }
  }
  return best;
}

int TLine2DList::FindShortLineFromNorth(int pozmax) const {
  if (pozmax < 0 || pozmax >= Count()) return pozmax;
  const TLine2Drec& s = FItems[pozmax];
  const double dir = Direction(s);
  int best = pozmax;
  double bestLen = Len(s);
  for (int i = 0; i < Count(); ++i) {
    const auto& l = FItems[i];
    if (i == pozmax || l.Utl) continue;
    if (!SamePoint2D(l.X1, l.Y1, s.X1, s.Y1, EpsGeoPoint)) continue;
    if (!SameReal(Direction(l), dir, EpsGeoDir)) continue;
    if (Len(l) < bestLen) {
      best = i;
      bestLen = Len(l);
    }
  }
  return best;
}

bool TLine2DList::GrowRing(TPoly2D& Ring, bool MarkAll, const TLineEndCells& cells) {
  // The segments met at each step are those with an end at the ring's last
  // vertex, taken in the list's order: found by the cells of their ends.
  std::vector<int> near;
  for (;;) {
    const int n = Ring.Count();
    const TPt2DRec p = Ring.GetPoint(n - 2), l = Ring.GetPoint(n - 1);
    const TPt2DRec first = Ring.GetPoint(0);
    const double back = NormRad(OrientPoints(p.X, p.Y, l.X, l.Y) + kPi);
    near.clear();
    cells.Near(l.X, l.Y, near);
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    std::vector<int> cand;
    for (const int i : near) {
      auto& s = FItems[i];
      if (s.Utl) continue;
      if (SamePoint2D(s.X1, s.Y1, l.X, l.Y, EpsGeoPoint)) {
        cand.push_back(i);
      } else if (SamePoint2D(s.X2, s.Y2, l.X, l.Y, EpsGeoPoint)) {
        SwapPoints(i);
        cand.push_back(i);
      }
    }
    if (cand.empty()) return false;
    int choice = cand[0];
    if (cand.size() > 1) {
      double bestTurn = -1;
      for (int c : cand) {
        const double turn = NormRad(Direction(FItems[c]) + EpsGeoAngle - back);
        if (!SameReal(turn, bestTurn, EpsGeoDir)) {
          if (turn > bestTurn) {
            choice = c;
            bestTurn = turn;
          }
        } else if (Len(FItems[c]) <= Len(FItems[choice])) {
          choice = c;
        }
      }
    }
    if (MarkAll)
      for (int c : cand) FItems[c].Utl = true;
    else
      FItems[choice].Utl = true;
    const TLine2Drec& s = FItems[choice];
    if (SamePoint2D(s.X2, s.Y2, first.X, first.Y, EpsGeoPoint)) {
      Ring.SetClosed(true);
      return true;
    }
    Ring.AddPoint(s.X2, s.Y2);
  }
}

bool TLine2DList::StartRingFromNorth(TPoly2D& Ring) {
  const int ne = FindNorthEstPoint();
  if (ne < 0) return false;
  const int start = FindShortLineFromNorth(FindNearNorthOrientationPoint(ne));
  Ring.AddPoint(FItems[start].X1, FItems[start].Y1);
  Ring.AddPoint(FItems[start].X2, FItems[start].Y2);
  FItems[start].Utl = true;
  return true;
}

void TLine2DList::MakePoly(TPoly2D& OutPoly) {
  OutPoly.Clear();
  if (Count() < 2) return;
  TPoly2D ring;
  if (!StartRingFromNorth(ring)) return;
  const bool closed = GrowRing(ring, false, TLineEndCells(FItems, true));
  if (!closed || ring.Count() < 3) ring.Clear();
  OutPoly.CopyFrom(&ring);
}

bool TLine2DList::TakeRings(const std::function<bool()>& Before,
                            const std::function<bool(const TPoly2D&)>& Take) {
  if (Count() <= 2) return true;
  // A segment taken out stays in place, marked as met, until the end: every
  // search passes over it as over one met, and the others keep their order.
  const TLineEndCells ends(FItems, true);
  std::vector<char> alive(FItems.size(), 1);
  int left = Count();
  bool ended = true;
  std::vector<int> near;
  while (left > 2) {
    if (!Before()) {
      ended = false;
      break;
    }
    // MakePoly.
    TPoly2D ring;
    if (!StartRingFromNorth(ring)) break;
    if (!GrowRing(ring, false, ends) || ring.Count() < 3) break;
    TPoly2D out;
    out.CopyFrom(&ring);
    // DelLinesFromPoly: side by side, the last segment left that matches it
    // (its ends are within the tolerance of the side's, so among those
    // indexed near them).
    ForEachChord(out, [&](const TPt2DRec& p, const TPt2DRec& q) {
      const int last = ends.LastAliveMatch(FItems, alive, p, q, near);
      if (last >= 0) {
        alive[size_t(last)] = 0;
        FItems[size_t(last)].Utl = true;
        --left;
      }
    });
    if (!Take(out)) {
      ended = false;
      break;
    }
  }
  size_t k = 0;
  for (size_t i = 0; i < FItems.size(); ++i)
    if (alive[i]) FItems[k++] = FItems[i];
  FItems.resize(k);
  return ended;
}

void TLine2DList::MakeBigPoly(TPoly2D& OutPoly, bool UseBigArea) {
  OutPoly.Clear();
  double best = 0;
  // The segments only turn round and get marked here: one index serves
  // every ring.
  const TLineEndCells ends(FItems, true);
  while (!AllLineIsUtl() && Count() > 1) {
    const int ne = FindNorthEstPoint();
    if (ne < 0) break;
    const int start = FindShortLineFromNorth(FindNearNorthOrientationPoint(ne));
    TPoly2D ring;
    ring.AddPoint(FItems[start].X1, FItems[start].Y1);
    ring.AddPoint(FItems[start].X2, FItems[start].Y2);
    const bool closed = GrowRing(ring, true, ends);
    FItems[start].Utl = true;  // normally met as the way back already
    if (!closed || ring.Count() < 3) ring.Clear();
    if (!UseBigArea) {
      OutPoly.CopyFrom(&ring);
      return;
    }
    const double a = ring.Area();
    if (a > best) {
      best = a;
      OutPoly.CopyFrom(&ring);
    }
  }
}

void TLine2DList::MakeOpenPoly(TPoly2D& OutPoly) {
  OutPoly.Clear();
  OutPoly.SetClosed(false);
  if (FItems.empty()) return;
  OutPoly.AddPoint(FItems[0].X1, FItems[0].Y1);
  OutPoly.AddPoint(FItems[0].X2, FItems[0].Y2);
  FItems[0].Utl = true;
  auto pass = [&](bool forward) {
    const TPt2DRec end = OutPoly.GetPoint(forward ? OutPoly.Count() - 1 : 0);
    bool added = false;
    for (auto& s : FItems) {
      if (s.Utl) continue;
      double x, y;
      if (SamePoint2D(s.X1, s.Y1, end.X, end.Y, EpsGeoPoint)) {
        x = s.X2;
        y = s.Y2;
      } else if (SamePoint2D(s.X2, s.Y2, end.X, end.Y, EpsGeoPoint)) {
        x = s.X1;
        y = s.Y1;
      } else {
        continue;
      }
      s.Utl = true;
      added = true;
      if (forward)
        OutPoly.AddPoint(x, y);
      else
        OutPoly.InsertPoint(0, x, y, 0);
    }
    return added;
  };
  while (pass(true)) {
  }
  while (pass(false)) {
  }
}

}  // namespace plovit

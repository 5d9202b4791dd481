// Point and segment lists, and the operations of the space-segment list that
// take a polygon.
#include "Geometry.h"

#include "GeoPrim.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plovit {

using namespace geoprim;

namespace {
template <class V>
bool InRange(const V& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size());
}
}  // namespace

// ---------------------------------------------------------------- TPointList

void TPointList::AddPoint(double X, double Y, double Z) { FItems.push_back({X, Y, Z, 0}); }

void TPointList::AddPointNotDuplicate(double X, double Y, double Z) {
  for (const auto& p : FItems)
    if (SamePoint2D(p.X, p.Y, X, Y, EpsGeoPoint) && SameReal(p.Z, Z, EpsGeoPoint)) return;
  AddPoint(X, Y, Z);
}

void TPointList::InsertPoint(int Index, double X, double Y, double Z) {
  if (Index < 0 || Index > Count()) return;
  FItems.insert(FItems.begin() + Index, TPt3DRec{X, Y, Z, 0});
}

void TPointList::DeletePoint(int Index) {
  if (InRange(FItems, Index)) FItems.erase(FItems.begin() + Index);
}

void TPointList::SetPoint(double X, double Y, double Z, int Index) {
  if (!InRange(FItems, Index)) return;
  auto& p = FItems[Index];
  p.X = X;
  p.Y = Y;
  p.Z = Z;
}

int TPointList::FindPointXY(double X, double Y) const {
  for (int i = 0; i < Count(); ++i)
    if (SamePoint2D(FItems[i].X, FItems[i].Y, X, Y, EpsGeoPoint)) return i;
  return -1;
}

void TPointList::SortByZ() {
  if (Count() > 1)
    std::sort(FItems.begin(), FItems.end(),
              [](const TPt3DRec& a, const TPt3DRec& b) { return a.Z < b.Z; });
}

void TPointList::GetMinMax(double& Xmin, double& Ymin, double& Zmin, double& Xmax,
                           double& Ymax, double& Zmax) const {
  Xmin = Ymin = Zmin = Xmax = Ymax = Zmax = 0;
  if (FItems.empty()) return;
  Xmin = Xmax = FItems[0].X;
  Ymin = Ymax = FItems[0].Y;
  Zmin = Zmax = FItems[0].Z;
  for (const auto& p : FItems) {
    Xmin = std::min(Xmin, p.X);
    Xmax = std::max(Xmax, p.X);
    Ymin = std::min(Ymin, p.Y);
    Ymax = std::max(Ymax, p.Y);
    Zmin = std::min(Zmin, p.Z);
    Zmax = std::max(Zmax, p.Z);
  }
}

void TPointList::GetMinMax(double& Xmin, double& Ymin, double& Xmax, double& Ymax) const {
  double zmin, zmax;
  GetMinMax(Xmin, Ymin, zmin, Xmax, Ymax, zmax);
}

void TPointList::GetMinMax(TPt3DRec& PtMin, TPt3DRec& PtMax) const {
  GetMinMax(PtMin.X, PtMin.Y, PtMin.Z, PtMax.X, PtMax.Y, PtMax.Z);
}

TPt3DRec TPointList::GetPtMed() const {
  TPt3DRec lo, hi;
  GetMinMax(lo, hi);
  return {(lo.X + hi.X) / 2, (lo.Y + hi.Y) / 2, (lo.Z + hi.Z) / 2, 0};
}

// ---------------------------------------------------------------- TPointIdList

void TPointIdList::AddPoint(int32_t Id, double X, double Y) { FItems.push_back({Id, X, Y}); }

void TPointIdList::AddPoint(double X, double Y) { AddPoint(Count(), X, Y); }

void TPointIdList::SortByX() {
  if (Count() > 1)
    std::sort(FItems.begin(), FItems.end(),
              [](const TPtId2DRec& a, const TPtId2DRec& b) { return a.X < b.X; });
}

void TPointIdList::GetMinMax(TPt3DRec& PtMin, TPt3DRec& PtMax) const {
  PtMin = PtMax = TPt3DRec{};
  if (FItems.empty()) return;
  PtMin.X = PtMax.X = FItems[0].X;
  PtMin.Y = PtMax.Y = FItems[0].Y;
  for (const auto& p : FItems) {
    PtMin.X = std::min(PtMin.X, p.X);
    PtMax.X = std::max(PtMax.X, p.X);
    PtMin.Y = std::min(PtMin.Y, p.Y);
    PtMax.Y = std::max(PtMax.Y, p.Y);
  }
}

// ---------------------------------------------------------------- TLine2DList

void TLine2DList::AddLine(double X1, double Y1, double X2, double Y2) {
  if (SamePoint2D(X1, Y1, X2, Y2, EpsGeoPoint)) return;
  FItems.push_back({X1, Y1, X2, Y2, false});
}

int TLine2DList::FindLine(double X1, double Y1, double X2, double Y2) const {
  for (int i = Count() - 1; i >= 0; --i) {
    const auto& l = FItems[i];
    if (SameSegment2D(l.X1, l.Y1, l.X2, l.Y2, X1, Y1, X2, Y2, EpsGeoPoint)) return i;
  }
  return -1;
}

void TLine2DList::AddLineNotDuplicate(double X1, double Y1, double X2, double Y2) {
  if (FItems.empty() || FindLine(X1, Y1, X2, Y2) < 0)
    AddLine(X1, Y1, X2, Y2);
  else
    FFindedDblLines = true;
}

void TLine2DList::AddLineDelDuplicate(double X1, double Y1, double X2, double Y2) {
  const int i = FindLine(X1, Y1, X2, Y2);
  if (i >= 0) {
    FItems.erase(FItems.begin() + i);
    FFindedDblLines = true;
  } else {
    AddLine(X1, Y1, X2, Y2);
  }
}

void TLine2DList::DeleteLine(int Index) {
  if (InRange(FItems, Index)) FItems.erase(FItems.begin() + Index);
}

void TLine2DList::DelDuplicates() {
  for (int i = 0; i <= Count() - 2; ++i) {
    for (int j = Count() - 1; j > i; --j) {
      const auto& a = FItems[i];
      const auto& b = FItems[j];
      if (SameSegment2D(a.X1, a.Y1, a.X2, a.Y2, b.X1, b.Y1, b.X2, b.Y2, EpsGeoPoint))
        FItems.erase(FItems.begin() + j);
    }
  }
}

void TLine2DList::AddLineFromLineList(const TLine2DList& LineList) {
  const auto items = LineList.FItems;  // LineList may be this list
  for (const auto& l : items) AddLineNotDuplicate(l.X1, l.Y1, l.X2, l.Y2);
}

void TLine2DList::SwapPoints(int Index) {
  if (!InRange(FItems, Index)) return;
  auto& l = FItems[Index];
  std::swap(l.X1, l.X2);
  std::swap(l.Y1, l.Y2);
}

void TLine2DList::SetLineUtl(int Index, bool Utl) {
  if (InRange(FItems, Index)) FItems[Index].Utl = Utl;
}

void TLine2DList::SetLineUtlForAll(bool Value) {
  for (auto& l : FItems) l.Utl = Value;
}

bool TLine2DList::AllLineIsUtl() const {
  if (Count() < 2) return true;
  return std::all_of(FItems.begin(), FItems.end(), [](const TLine2Drec& l) { return l.Utl; });
}

void TLine2DList::ClearUtlLines() {
  std::erase_if(FItems, [](const TLine2Drec& l) { return l.Utl; });
}

void TLine2DList::GetMinMax(TPt3DRec& PtMin, TPt3DRec& PtMax) const {
  PtMin = PtMax = TPt3DRec{};
  if (FItems.empty()) return;
  PtMin.X = PtMax.X = FItems[0].X1;
  PtMin.Y = PtMax.Y = FItems[0].Y1;
  for (const auto& l : FItems) {
    PtMin.X = std::min({PtMin.X, l.X1, l.X2});
    PtMax.X = std::max({PtMax.X, l.X1, l.X2});
    PtMin.Y = std::min({PtMin.Y, l.Y1, l.Y2});
    PtMax.Y = std::max({PtMax.Y, l.Y1, l.Y2});
  }
}

// ---------------------------------------------------------------- TLine3DList

void TLine3DList::AddLine(double X1, double Y1, double Z1, double X2, double Y2, double Z2,
                          int32_t Color) {
  if (SamePoint3D(X1, Y1, Z1, X2, Y2, Z2, EpsGeoPoint)) return;
  FItems.push_back({X1, Y1, Z1, X2, Y2, Z2, Color});
}

void TLine3DList::AddLineNotDuplicate(double X1, double Y1, double Z1, double X2, double Y2,
                                      double Z2, int32_t Color, bool DelDuplicate) {
  for (int i = Count() - 1; i >= 0; --i) {
    const auto& l = FItems[i];
    if (SameSegment3D(l.X1, l.Y1, l.Z1, l.X2, l.Y2, l.Z2, X1, Y1, Z1, X2, Y2, Z2,
                      EpsGeoPoint)) {
      if (DelDuplicate) FItems.erase(FItems.begin() + i);
      return;
    }
  }
  AddLine(X1, Y1, Z1, X2, Y2, Z2, Color);
}

void TLine3DList::AddLinesFromLineList(const TLine3DList& LineList) {
  const auto items = LineList.FItems;
  for (const auto& l : items)
    AddLineNotDuplicate(l.X1, l.Y1, l.Z1, l.X2, l.Y2, l.Z2, l.Color, false);
}

void TLine3DList::SetLine(int Index, double X1, double Y1, double Z1, double X2, double Y2,
                          double Z2, int32_t Color) {
  if (InRange(FItems, Index)) FItems[Index] = {X1, Y1, Z1, X2, Y2, Z2, Color};
}

void TLine3DList::InsertLine(int Index, double X1, double Y1, double Z1, double X2, double Y2,
                             double Z2, int32_t Color) {
  if (Index < 0 || Index > Count()) return;
  FItems.insert(FItems.begin() + Index, TLine3Drec{X1, Y1, Z1, X2, Y2, Z2, Color});
}

void TLine3DList::DeleteLine(int Index) {
  if (InRange(FItems, Index)) FItems.erase(FItems.begin() + Index);
}

void TLine3DList::SwapPoints(int Index) {
  if (!InRange(FItems, Index)) return;
  auto& l = FItems[Index];
  std::swap(l.X1, l.X2);
  std::swap(l.Y1, l.Y2);
  std::swap(l.Z1, l.Z2);
}

double TLine3DList::InterpoleazaCota(int Index, double X, double Y) const {
  const auto& l = FItems.at(Index);
  return InterpolateLinear(Dist2D(l.X1, l.Y1, l.X2, l.Y2), Dist2D(l.X1, l.Y1, X, Y), l.Z1,
                           l.Z2);
}

namespace {

// Crossing of line 1 (X1 … Z2, its plan line in L1) with segment l2.
TLineIntersections CrossingOf(const TLine3Drec& l2, double X1, double Y1, double Z1, double X2,
                              double Y2, double Z2, const TLine2D& L1, TPoint3D& Px,
                              bool InterpCotaFromLine1) {
  Px = TPoint3D();
  TLineIntersections r;
  TPoint2D i;
  if (!L1.Intersect(l2.X1, l2.Y1, l2.X2, l2.Y2, i)) return r;
  if (i.IsOnSegm(l2.X1, l2.Y1, l2.X2, l2.Y2, EpsGeoZero)) r.Include(litOnLine2);
  if (i.IsOnSegm(X1, Y1, X2, Y2, EpsGeoZero)) r.Include(litOnLine1);
  if (i.IsEqual(X1, Y1, EpsGeo7)) r.Include(litEndLine11);
  if (i.IsEqual(X2, Y2, EpsGeo7)) r.Include(litEndLine12);
  if (i.IsEqual(l2.X1, l2.Y1, EpsGeo7)) r.Include(litEndLine21);
  if (i.IsEqual(l2.X2, l2.Y2, EpsGeo7)) r.Include(litEndLine22);
  double z;
  if (InterpCotaFromLine1)
    z = InterpolateLinear(Dist2D(X1, Y1, X2, Y2), Dist2D(X1, Y1, i.X(), i.Y()), Z1, Z2);
  else
    z = InterpolateLinear(Dist2D(l2.X1, l2.Y1, l2.X2, l2.Y2),
                          Dist2D(l2.X1, l2.Y1, i.X(), i.Y()), l2.Z1, l2.Z2);
  Px.Initialize(0, i.X(), i.Y(), z);
  return r;
}

const TLineIntersections kProperCrossing{litOnLine1, litOnLine2};

}  // namespace

TLineIntersections TLine3DList::GetIntersectWithLine(int IndexLn2, double X1, double Y1,
                                                     double Z1, double X2, double Y2,
                                                     double Z2, const TLine2D& L1,
                                                     TPoint3D& Px,
                                                     bool InterpCotaFromLine1) const {
  Px = TPoint3D();
  if (!InRange(FItems, IndexLn2)) return {};
  return CrossingOf(FItems[IndexLn2], X1, Y1, Z1, X2, Y2, Z2, L1, Px, InterpCotaFromLine1);
}

TLineIntersections TLine3DList::GetIntersectWithLine(int IndexLn2, const TLine3Drec& Ln1,
                                                     const TLine2D& L1, TPoint3D& Px,
                                                     bool InterpCotaFromLine1) const {
  return GetIntersectWithLine(IndexLn2, Ln1.X1, Ln1.Y1, Ln1.Z1, Ln1.X2, Ln1.Y2, Ln1.Z2, L1, Px,
                              InterpCotaFromLine1);
}

namespace {

// A segment's plan box, widened by a margin far above the tolerance of a
// crossing (a crossing lies within 1e-8 of both segments) and above the
// rounding of coordinates of its size.
struct TLineBox {
  double x1, y1, x2, y2;
};

double LargestCoordinate(const TLine3Drec& l) {
  return std::max({std::fabs(l.X1), std::fabs(l.Y1), std::fabs(l.X2), std::fabs(l.Y2)});
}

TLineBox BoxOf(const TLine3Drec& l) {
  const double m = 1e-3 + 1e-9 * LargestCoordinate(l);
  return {std::min(l.X1, l.X2) - m, std::min(l.Y1, l.Y2) - m, std::max(l.X1, l.X2) + m,
          std::max(l.Y1, l.Y2) + m};
}

bool BoxesMeet(const TLineBox& a, const TLineBox& b) {
  return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

bool InBox(const TLineBox& b, double x, double y) {
  return b.x1 <= x && x <= b.x2 && b.y1 <= y && y <= b.y2;
}

// Coordinates whose squares stay finite: the boxes' reasoning holds for them.
bool InMeasure(const TLine3Drec& l) {
  const double m = LargestCoordinate(l);
  return std::isfinite(m) && m < 1e150;
}

// For each segment, the later ones whose boxes meet its box, in order. The
// boxes are swept along the axis on which a sweep tries fewer pairs: a row
// of segments along one axis has boxes that all overlap on the other.
std::vector<std::vector<int>> LaterLinesNear(const std::vector<TLineBox>& boxes) {
  const int n = static_cast<int>(boxes.size());
  const auto lo = [&](int i, bool alongY) { return alongY ? boxes[i].y1 : boxes[i].x1; };
  const auto hi = [&](int i, bool alongY) { return alongY ? boxes[i].y2 : boxes[i].x2; };
  // The boxes by their low side on one axis, and the pairs a sweep along it tries.
  const auto sweepOrder = [&](bool alongY, std::vector<int>& by) {
    by.resize(size_t(n));
    for (int i = 0; i < n; ++i) by[size_t(i)] = i;
    std::sort(by.begin(), by.end(), [&](int a, int b) { return lo(a, alongY) < lo(b, alongY); });
    std::vector<double> lows(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) lows[size_t(i)] = lo(by[size_t(i)], alongY);
    uint64_t tries = 0;
    for (int a = 0; a < n; ++a)
      tries += uint64_t(std::upper_bound(lows.begin() + a + 1, lows.end(), hi(by[size_t(a)], alongY)) -
                        (lows.begin() + a + 1));
    return tries;
  };
  std::vector<int> byX, byY;
  const bool alongY = sweepOrder(true, byY) < sweepOrder(false, byX);
  const std::vector<int>& by = alongY ? byY : byX;
  std::vector<std::vector<int>> near(static_cast<size_t>(n));
  for (int a = 0; a < n; ++a) {
    const TLineBox& ba = boxes[size_t(by[size_t(a)])];
    const double top = hi(by[size_t(a)], alongY);
    for (int b = a + 1; b < n && lo(by[size_t(b)], alongY) <= top; ++b) {
      if (!BoxesMeet(ba, boxes[size_t(by[size_t(b)])])) continue;
      const auto [first, second] = std::minmax(by[size_t(a)], by[size_t(b)]);
      near[size_t(first)].push_back(second);
    }
  }
  for (auto& v : near) std::sort(v.begin(), v.end());
  return near;
}

// The first segment from IndexStart that line 1 crosses inside both, away from
// every end, tried one after the other; -1 when none.
int FirstCrossing(const std::vector<TLine3Drec>& items, int IndexStart, const TLine3Drec& Ln1,
                  TPoint3D& Px, bool InterpCotaFromLine1) {
  Px = TPoint3D();
  TLine2D l1;
  l1.Initialize(Ln1.X1, Ln1.Y1, Ln1.X2, Ln1.Y2);
  for (int i = std::max(IndexStart, 0); i < static_cast<int>(items.size()); ++i) {
    TPoint3D p;
    if (CrossingOf(items[i], Ln1.X1, Ln1.Y1, Ln1.Z1, Ln1.X2, Ln1.Y2, Ln1.Z2, l1, p,
                   InterpCotaFromLine1) == kProperCrossing) {
      Px = p;
      return i;
    }
  }
  return -1;
}

// Splits each segment, in order, at its first crossing with a later one (the
// later one too, the crossing taking the later one's height), and tries the
// shortened segment again, until it crosses none.
void SplitOneAfterOther(std::vector<TLine3Drec>& items) {
  int i = 0;
  while (i < static_cast<int>(items.size()) - 1) {
    TPoint3D p;
    const int k = FirstCrossing(items, i + 1, items[i], p, false);
    if (k > i) {
      const TLine3Drec a = items[i];
      items[i] = {a.X1, a.Y1, a.Z1, p.X(), p.Y(), p.Z(), a.Color};
      items.insert(items.begin() + i + 1, {p.X(), p.Y(), p.Z(), a.X2, a.Y2, a.Z2, a.Color});
      const TLine3Drec b = items[k + 1];
      items[k + 1] = {b.X1, b.Y1, b.Z1, p.X(), p.Y(), p.Z(), b.Color};
      items.insert(items.begin() + k + 2, {p.X(), p.Y(), p.Z(), b.X2, b.Y2, b.Z2, b.Color});
    } else {
      ++i;
    }
  }
}

}  // namespace

int TLine3DList::IntersectsWithLine(int IndexStart, const TLine3Drec& Ln1, TPoint3D& Px,
                                    bool InterpCotaFromLine1) const {
  Px = TPoint3D();
  if (!InRange(FItems, IndexStart)) return -1;
  return FirstCrossing(FItems, IndexStart, Ln1, Px, InterpCotaFromLine1);
}

// The same splits as SplitOneAfterOther, without trying every pair: the
// pieces of a segment stay together and in order (a split puts the second
// piece right after the first), so the list is held as each given segment's
// pieces, and a piece is tried only against the pieces of the segments whose
// boxes meet its segment's box, the piece's own box meeting its box. A
// crossing lies on both segments, so pieces whose boxes stand apart never
// cross; a crossing point that leaves its segment's box (it never does: the
// margin is five orders above the tolerance) sends the list the plain way.
void TLine3DList::IntersecWithSelfAndSplitLines() {
  const int n = Count();
  if (n < 2) return;
  if (!std::all_of(FItems.begin(), FItems.end(), InMeasure)) {
    SplitOneAfterOther(FItems);
    return;
  }
  std::vector<TLineBox> boxes(n);
  for (int i = 0; i < n; ++i) boxes[i] = BoxOf(FItems[i]);
  const std::vector<std::vector<int>> near = LaterLinesNear(boxes);
  std::vector<std::vector<TLine3Drec>> pieces(n);
  for (int i = 0; i < n; ++i) pieces[i].push_back(FItems[i]);
  const auto crosses = [](const TLine3Drec& b, const TLine3Drec& a, const TLineBox& boxA,
                          const TLine2D& l1, TPoint3D& p) {
    return BoxesMeet(BoxOf(b), boxA) &&
           CrossingOf(b, a.X1, a.Y1, a.Z1, a.X2, a.Y2, a.Z2, l1, p, false) == kProperCrossing;
  };
  for (int o = 0; o < n; ++o) {
    size_t r = 0;
    while (r < pieces[o].size()) {
      const TLine3Drec a = pieces[o][r];
      const TLineBox boxA = BoxOf(a);
      TLine2D l1;
      l1.Initialize(a.X1, a.Y1, a.X2, a.Y2);
      TPoint3D p;
      int ko = -1;
      size_t kr = 0;
      for (size_t j = r + 1; j < pieces[o].size() && ko < 0; ++j)
        if (crosses(pieces[o][j], a, boxA, l1, p)) ko = o, kr = j;
      for (size_t q = 0; q < near[o].size() && ko < 0; ++q) {
        const std::vector<TLine3Drec>& other = pieces[near[o][q]];
        for (size_t j = 0; j < other.size(); ++j)
          if (crosses(other[j], a, boxA, l1, p)) {
            ko = near[o][q], kr = j;
            break;
          }
      }
      if (ko < 0) {
        ++r;
        continue;
      }
      if (!InBox(boxes[o], p.X(), p.Y()) || !InBox(boxes[ko], p.X(), p.Y())) {
        SplitOneAfterOther(FItems);
        return;
      }
      std::vector<TLine3Drec>& own = pieces[o];
      own[r] = {a.X1, a.Y1, a.Z1, p.X(), p.Y(), p.Z(), a.Color};
      own.insert(own.begin() + r + 1, {p.X(), p.Y(), p.Z(), a.X2, a.Y2, a.Z2, a.Color});
      if (ko == o) ++kr;
      std::vector<TLine3Drec>& other = pieces[ko];
      const TLine3Drec b = other[kr];
      other[kr] = {b.X1, b.Y1, b.Z1, p.X(), p.Y(), p.Z(), b.Color};
      other.insert(other.begin() + kr + 1, {p.X(), p.Y(), p.Z(), b.X2, b.Y2, b.Z2, b.Color});
    }
  }
  FItems.clear();
  for (const auto& v : pieces) FItems.insert(FItems.end(), v.begin(), v.end());
}

// ---------------------------------------------------------------- against polygons

void TLine3DList::AddLinesFromPoly2D(const TPoly2D* InPoly, bool DeleteDblVx) {
  if (!InPoly || InPoly->Count() < 2) return;
  const int n = InPoly->Count();
  const double z = InPoly->CotaPoly();
  auto side = [&](int a, int b) {
    const TPt2DRec p = InPoly->GetPoint(a), q = InPoly->GetPoint(b);
    AddLineNotDuplicate(p.X, p.Y, z, q.X, q.Y, z, InPoly->Color(), DeleteDblVx);
  };
  if (InPoly->Closed()) side(n - 1, 0);
  for (int i = 0; i + 1 < n; ++i) side(i, i + 1);
}

void TLine3DList::AddLinesFromPoly3D(const TPoly3D* InPoly) {
  if (!InPoly || InPoly->Count() < 2) return;
  const int n = InPoly->Count();
  auto side = [&](int a, int b) {
    const TPt3DRec p = InPoly->GetPoint(a), q = InPoly->GetPoint(b);
    AddLineNotDuplicate(p.X, p.Y, p.Z, q.X, q.Y, q.Z, InPoly->Color(), false);
  };
  if (InPoly->Closed()) side(n - 1, 0);
  for (int i = 0; i + 1 < n; ++i) side(i, i + 1);
}

void TLine3DList::IntersecWithAndSplitLines(const TPoly2D* InPoly) {
  if (!InPoly || InPoly->Count() < 2 || FItems.empty()) return;
  TLine3DList sides;
  sides.AddLinesFromPoly2D(InPoly, true);
  if (sides.Count() == 0) return;
  int i = 0;
  while (i < Count()) {
    TPoint3D p;
    if (sides.IntersectsWithLine(0, FItems[i], p, true) >= 0) {
      const TLine3Drec a = FItems[i];
      FItems[i] = {a.X1, a.Y1, a.Z1, p.X(), p.Y(), p.Z(), a.Color};
      InsertLine(i + 1, p.X(), p.Y(), p.Z(), a.X2, a.Y2, a.Z2, a.Color);
    } else {
      ++i;
    }
  }
}

void TLine3DList::DeleteLinesOutsideOf(const TPoly2D* InPoly) {
  if (!InPoly || !InPoly->Closed() || InPoly->Count() < 3 || FItems.empty()) return;
  std::erase_if(FItems, [&](const TLine3Drec& l) {
    return !InPoly->PointIsInside((l.X1 + l.X2) / 2, (l.Y1 + l.Y2) / 2, true, EpsGeoPoint);
  });
}

}  // namespace plovit

// Point and segment lists, and the operations of the space-segment list that
// take a polygon.
#include "Geometry.h"

#include "GeoPrim.h"

#include <algorithm>
#include <cmath>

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

TLineIntersections TLine3DList::GetIntersectWithLine(int IndexLn2, double X1, double Y1,
                                                     double Z1, double X2, double Y2,
                                                     double Z2, const TLine2D& L1,
                                                     TPoint3D& Px,
                                                     bool InterpCotaFromLine1) const {
  Px = TPoint3D();
  TLineIntersections r;
  if (!InRange(FItems, IndexLn2)) return r;
  const auto& l2 = FItems[IndexLn2];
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

TLineIntersections TLine3DList::GetIntersectWithLine(int IndexLn2, const TLine3Drec& Ln1,
                                                     const TLine2D& L1, TPoint3D& Px,
                                                     bool InterpCotaFromLine1) const {
  return GetIntersectWithLine(IndexLn2, Ln1.X1, Ln1.Y1, Ln1.Z1, Ln1.X2, Ln1.Y2, Ln1.Z2, L1, Px,
                              InterpCotaFromLine1);
}

int TLine3DList::IntersectsWithLine(int IndexStart, const TLine3Drec& Ln1, TPoint3D& Px,
                                    bool InterpCotaFromLine1) const {
  Px = TPoint3D();
  if (!InRange(FItems, IndexStart)) return -1;
  TLine2D l1;
  l1.Initialize(Ln1.X1, Ln1.Y1, Ln1.X2, Ln1.Y2);
  const TLineIntersections proper{litOnLine1, litOnLine2};
  for (int i = IndexStart; i < Count(); ++i) {
    TPoint3D p;
    if (GetIntersectWithLine(i, Ln1, l1, p, InterpCotaFromLine1) == proper) {
      Px = p;
      return i;
    }
  }
  return -1;
}

void TLine3DList::IntersecWithSelfAndSplitLines() {
  if (Count() < 2) return;
  int i = 0;
  while (i < Count() - 1) {
    TPoint3D p;
    const int k = IntersectsWithLine(i + 1, FItems[i], p, false);
    if (k > i) {
      const TLine3Drec a = FItems[i];
      FItems[i] = {a.X1, a.Y1, a.Z1, p.X(), p.Y(), p.Z(), a.Color};
      InsertLine(i + 1, p.X(), p.Y(), p.Z(), a.X2, a.Y2, a.Z2, a.Color);
      const TLine3Drec b = FItems[k + 1];
      FItems[k + 1] = {b.X1, b.Y1, b.Z1, p.X(), p.Y(), p.Z(), b.Color};
      InsertLine(k + 2, p.X(), p.Y(), p.Z(), b.X2, b.Y2, b.Z2, b.Color);
    } else {
      ++i;
    }
  }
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

// Where points, outlines and label boxes lie against a parcel outline, and the
// country test (TParcela, see Parcela.h). Tolerances, in metres: 1e-8 for a
// point on a vertex or on the horizontal through one, 1e-5 for a point on a
// sloping side, 1e-7 for crossings that touch a vertex.
#include "Parcela.h"

#include "FctMat.h"
#include "InsideSide.h"
#include "UtilAng.h"

#include <cmath>
#include <numbers>

namespace plovit::cadastre {

namespace {
constexpr double kInsideCrossTol = 1e-7;

// The country's outline: (national first, national second) coordinates, that
// is (northing, easting), integer metres.
constexpr int kContourRomania[19][2] = {
    {528700, 123200}, {546400, 196500}, {689700, 280800}, {742200, 360000}, {714000, 495200},
    {731100, 581900}, {759400, 606200}, {756600, 643300}, {584000, 763500}, {463300, 755700},
    {435100, 778200}, {455800, 840400}, {431400, 911100}, {310200, 813000}, {235700, 795800},
    {277200, 647000}, {222800, 562200}, {256500, 310700}, {372400, 207500}};
}  // namespace

int TParcela::PointIsInsideLim(double Xi, double Yi) const {
  const int n = CountPoint();
  if (n < 3) return -1;
  bool inside = false;
  for (int k = 0; k < n; ++k) {
    const int r = inside::SideStep(FLstPoint, n, k, Xi, Yi);
    if (r == 0) return 0;
    if (r == 1) inside = !inside;
  }
  return inside ? 1 : -1;
}

bool TParcela::PointIsInside(const TParcPoint& Pin, bool WithMargins) const {
  const int r = PointIsInsideLim(Pin.X, Pin.Y);
  return WithMargins ? r >= 0 : r > 0;
}

bool TParcela::ParcelaIsInside(const TParcela* AParcela, int& Index) const {
  if (CountPoint() < 3 || !AParcela || AParcela->CountPoint() == 0) return true;
  for (int i = 0; i < AParcela->CountPoint(); ++i) {
    const TParcPoint& p = AParcela->FLstPoint.at(i);
    if (PointIsInsideLim(p.X, p.Y) < 0) {
      Index = i;
      return false;
    }
  }
  return true;
}

bool TParcela::PointInsideFromParcela(const TParcela* AParcela, bool WithMargins, int& Index) const {
  if (CountPoint() < 3 || !AParcela) return false;
  for (int i = 0; i < AParcela->CountPoint(); ++i)
    if (PointIsInside(AParcela->FLstPoint.at(i), WithMargins)) {
      Index = i;
      return true;
    }
  return false;
}
bool TParcela::PointInsideFromParcela(const TParcela* AParcela, bool WithMargins) const {
  int index = -1;
  return PointInsideFromParcela(AParcela, WithMargins, index);
}
bool TParcela::PointOutsideFromParcela(const TParcela* AParcela, bool WithMargins, int& Index) const {
  if (CountPoint() < 3 || !AParcela) return false;
  for (int i = 0; i < AParcela->CountPoint(); ++i)
    if (!PointIsInside(AParcela->FLstPoint.at(i), !WithMargins)) {
      Index = i;
      return true;
    }
  return false;
}
bool TParcela::PointOutsideFromParcela(const TParcela* AParcela, bool WithMargins) const {
  int index = -1;
  return PointOutsideFromParcela(AParcela, WithMargins, index);
}

bool TParcela::IsMinMaxRectIntersectWith(const TParcela* A) const {
  return A && A->FXmax >= FXmin && FXmax >= A->FXmin && A->FYmax >= FYmin && FYmax >= A->FYmin;
}

bool TParcela::IntersectsWithLine(const TParcPoint& Plin1, const TParcPoint& Plin2, double& Xint,
                                  double& Yint) const {
  Xint = Yint = 0;
  const int n = CountPoint();
  if (n == 0) return false;
  TLine2D line;
  line.Initialize(Plin1.X, Plin1.Y, Plin2.X, Plin2.Y);
  for (int k = 0; k < n; ++k) {
    const TParcPoint& a = FLstPoint.at(k == 0 ? n - 1 : k - 1);
    const TParcPoint& b = FLstPoint.at(k == 0 ? 0 : k);
    if (SameReal(a.X, b.X, kPointTol) && SameReal(a.Y, b.Y, kPointTol)) continue;
    TPoint2D i;
    if (!line.Intersect(a.X, a.Y, b.X, b.Y, i)) continue;
    if ((SameReal(i.X(), a.X, kInsideCrossTol) && SameReal(i.Y(), a.Y, kInsideCrossTol)) ||
        (SameReal(i.X(), b.X, kInsideCrossTol) && SameReal(i.Y(), b.Y, kInsideCrossTol)))
      continue;
    if (i.IsOnSegm(a.X, a.Y, b.X, b.Y, kInsideCrossTol) &&
        i.IsOnSegm(Plin1.X, Plin1.Y, Plin2.X, Plin2.Y, kInsideCrossTol)) {
      Xint = i.X();
      Yint = i.Y();
      return true;
    }
  }
  return false;
}

bool TParcela::IsSegsIntersectWithParcelaSegs(const TParcela* A) const {
  if (!A || CountPoint() <= 2 || A->CountPoint() <= 2 || !IsMinMaxRectIntersectWith(A)) return false;
  const int n = CountPoint();
  double x = 0, y = 0;
  for (int k = 0; k < n; ++k) {
    const TParcPoint& a = FLstPoint.at(k == 0 ? n - 1 : k - 1);
    const TParcPoint& b = FLstPoint.at(k);
    if (A->IntersectsWithLine(a, b, x, y)) return true;
  }
  return false;
}

bool TParcela::HaveIntersectWithParcela(const TParcela* A) const {
  if (!A) return false;
  for (const TParcPoint& p : A->FLstPoint)
    if (PointIsInsideLim(p.X, p.Y) >= 0) return true;
  for (const TParcPoint& p : FLstPoint)
    if (A->PointIsInsideLim(p.X, p.Y) >= 0) return true;
  return IsSegsIntersectWithParcelaSegs(A);
}

bool TParcela::IsIntersectWithText(const TParcPoint& Pmid, double Htxt, double OrTxt, double LngTxt) const {
  if (CountPoint() < 3) return false;
  const double a = NormRad(OrTxt + std::numbers::pi / 2), b = NormRad(OrTxt - std::numbers::pi / 2),
               c = NormRad(OrTxt - std::numbers::pi);
  TParcela box;
  double x = PolarX(PolarX(Pmid.X, a, Htxt / 2), OrTxt, LngTxt / 2);
  double y = PolarY(PolarY(Pmid.Y, a, Htxt / 2), OrTxt, LngTxt / 2);
  box.AddPoint(x, y);
  x = PolarX(x, b, Htxt), y = PolarY(y, b, Htxt);
  box.AddPoint(x, y);
  x = PolarX(x, c, LngTxt), y = PolarY(y, c, LngTxt);
  box.AddPoint(x, y);
  x = PolarX(x, a, Htxt), y = PolarY(y, a, Htxt);
  box.AddPoint(x, y);
  box.SetMinMaxForAllPoints();
  if (PointInsideFromParcela(&box, true)) return true;
  return IsSegsIntersectWithParcelaSegs(&box);
}

bool TParcela::IsInsideRomania(int& Index) const {
  if (CountPoint() == 0) return true;
  TPoly2D country;
  for (const auto& v : kContourRomania) country.AddPoint(v[0], v[1]);
  country.SetClosed(true);
  for (int i = 0; i < CountPoint(); ++i) {
    const TParcPoint& p = FLstPoint.at(i);
    if (!country.PointIsInside(p.Y, p.X, true, kPointTol)) {
      Index = i;
      return false;
    }
  }
  return true;
}

}  // namespace plovit::cadastre

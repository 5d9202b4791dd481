// Points, lines and the line-circle and line-arc crossings.
#include "Geometry.h"

#include "GeoPrim.h"

#include <cmath>

namespace plovit {

using namespace geoprim;

// ---------------------------------------------------------------- TPoint2D

void TPoint2D::Initialize(int32_t IDP, double X, double Y) {
  FIDP = IDP;
  FX = X;
  FY = Y;
}

double TPoint2D::DistToLine(const TPoint2D& EP1, const TPoint2D& EP2) const {
  return DistPointToLine(FX, FY, EP1.FX, EP1.FY, EP2.FX, EP2.FY);
}

double TPoint2D::DistToLine(double X1, double Y1, double X2, double Y2) const {
  return DistPointToLine(FX, FY, X1, Y1, X2, Y2);
}

double TPoint2D::DistToPoint(const TPoint2D& EP) const { return Dist2D(FX, FY, EP.FX, EP.FY); }

double TPoint2D::DistToPoint(double AX, double AY) const { return Dist2D(FX, FY, AX, AY); }

bool TPoint2D::Coincide(const TPoint2D& P, double Dist) const {
  const double dx = P.FX - FX, dy = P.FY - FY;
  return std::fabs(dx) <= Dist && std::fabs(dy) <= Dist && dx * dx + dy * dy <= Dist * Dist;
}

bool TPoint2D::IsEqual(const TPoint2D& P, double Eps) const { return DistToPoint(P) <= Eps; }

bool TPoint2D::IsEqual(double AX, double AY, double Eps) const {
  return DistToPoint(AX, AY) <= Eps;
}

void TPoint2D::Multiply(double S) {
  FX *= S;
  FY *= S;
}

double TPoint2D::Norm() const { return std::sqrt(FX * FX + FY * FY); }

double TPoint2D::Normalize() {
  const double n = Norm();
  if (!(n > 0)) return 0;
  FX /= n;
  FY /= n;
  return n;
}

void TPoint2D::Add(const TPoint2D& P) {
  FX += P.FX;
  FY += P.FY;
}

void TPoint2D::Subtract(const TPoint2D& P) {
  FX -= P.FX;
  FY -= P.FY;
}

void TPoint2D::Snap(const TPoint2D& A, const TPoint2D& B) {
  if (IsEqual(A, EpsGeoPoint)) {
    *this = A;
    return;
  }
  if (IsEqual(B, EpsGeoPoint)) {
    *this = B;
    return;
  }
  // Relative to A, so that large coordinates keep their precision.
  const double px = FX - A.FX, py = FY - A.FY, bx = B.FX - A.FX, by = B.FY - A.FY;
  const double a = px * bx + py * by;
  const double b = (px - bx) * (-bx) + (py - by) * (-by);
  double c = a + b;
  if (c == 0) c = 1;
  if (a > b) {
    FX = A.FX + bx * (a / c);
    FY = A.FY + by * (a / c);
  } else {
    FX = B.FX - bx * (b / c);
    FY = B.FY - by * (b / c);
  }
}

bool TPoint2D::IsOnSegm(const TPoint2D& P1, const TPoint2D& P2, double Eps) const {
  return PointOnSegment(FX, FY, P1.X(), P1.Y(), P2.X(), P2.Y(), Eps);
}

bool TPoint2D::IsOnSegm(const TPoint3D& P1, const TPoint3D& P2, double Eps) const {
  return PointOnSegment(FX, FY, P1.X(), P1.Y(), P2.X(), P2.Y(), Eps);
}

bool TPoint2D::IsOnSegm(double X1, double Y1, double X2, double Y2, double Eps) const {
  return PointOnSegment(FX, FY, X1, Y1, X2, Y2, Eps);
}

bool TPoint2D::IsLeftOf(const TPoint2D& P1, const TPoint2D& P2) const {
  return PointIsLeftOfLine(FX, FY, P1.FX, P1.FY, P2.FX, P2.FY);
}

// ---------------------------------------------------------------- TPoint3D

void TPoint3D::Initialize(int32_t IDP, double X, double Y, double Z) {
  FIDP = IDP;
  FX = X;
  FY = Y;
  FZ = Z;
}

void TPoint3D::Assign(const TPoint2D& P, double Z) { Initialize(P.IDP(), P.X(), P.Y(), Z); }

void TPoint3D::Assign(const TPtId2DRec& P, double Z) { Initialize(P.Id, P.X, P.Y, Z); }

double TPoint3D::DistToPoint2D(double AX, double AY) const { return Dist2D(FX, FY, AX, AY); }

double TPoint3D::DistToPoint2D(const TPoint2D& P) const { return Dist2D(FX, FY, P.X(), P.Y()); }

double TPoint3D::DistToPoint2D(const TPoint3D& P) const { return Dist2D(FX, FY, P.FX, P.FY); }

double TPoint3D::DistToPoint3D(double AX, double AY, double AZ) const {
  return Dist3D(FX, FY, FZ, AX, AY, AZ);
}

double TPoint3D::DistToPoint3D(const TPoint3D& P) const {
  return Dist3D(FX, FY, FZ, P.FX, P.FY, P.FZ);
}

bool TPoint3D::IsEqual2D(const TPoint2D& P) const { return DistToPoint2D(P) <= EpsGeoZero; }

bool TPoint3D::IsEqual2D(const TPoint3D& P) const { return DistToPoint2D(P) <= EpsGeoZero; }

bool TPoint3D::IsEqual3D(const TPoint3D& P) const { return DistToPoint3D(P) <= EpsGeoZero; }

void TPoint3D::RotOXY(double sinRot, double cosRot) {
  const double x = FX * cosRot - FY * sinRot;
  FY = FX * sinRot + FY * cosRot;
  FX = x;
}

void TPoint3D::RotOXZ(double sinRot, double cosRot) {
  const double x = FX * cosRot - FZ * sinRot;
  FZ = FX * sinRot + FZ * cosRot;
  FX = x;
}

void TPoint3D::RotOYZ(double sinRot, double cosRot) {
  const double y = FY * cosRot - FZ * sinRot;
  FZ = FY * sinRot + FZ * cosRot;
  FY = y;
}

// ---------------------------------------------------------------- TLine2D

void TLine2D::Initialize(const TPoint2D& P1, const TPoint2D& P2) {
  Initialize(P1.X(), P1.Y(), P2.X(), P2.Y());
}

void TLine2D::Initialize(const TPoint3D& P1, const TPoint3D& P2) {
  Initialize(P1.X(), P1.Y(), P2.X(), P2.Y());
}

void TLine2D::Initialize(double X1, double Y1, double X2, double Y2) {
  const double dx = X2 - X1, dy = Y2 - Y1;
  const double l = std::sqrt(dx * dx + dy * dy);
  if (l > 0) {
    FA = dy / l;
    FB = -dx / l;
    FC = -(FA * X1 + FB * Y1 + FA * X2 + FB * Y2) / 2;
  } else {
    FA = FB = FC = 0;
  }
}

int TLine2D::Classify(const TPoint2D& P) const {
  const double e = Eval(P);
  if (e < -EpsGeoZero) return -1;
  if (e > EpsGeoZero) return 1;
  return 0;
}

bool TLine2D::Intersect(const TPoint2D& P3, const TPoint2D& P4, TPoint2D& Pint) const {
  return Intersect(P3.X(), P3.Y(), P4.X(), P4.Y(), Pint);
}

bool TLine2D::Intersect(const TPoint3D& P3, const TPoint3D& P4, TPoint2D& Pint) const {
  return Intersect(P3.X(), P3.Y(), P4.X(), P4.Y(), Pint);
}

bool TLine2D::Intersect(double X3, double Y3, double X4, double Y4, TPoint2D& Pint) const {
  const double dx = X4 - X3, dy = Y4 - Y3;
  if (SameReal(FB, 0, EpsGeoPoint) && SameReal(dx, 0, EpsGeoPoint)) return false;
  if (SameReal(FA, 0, EpsGeoPoint) && SameReal(dy, 0, EpsGeoPoint)) return false;
  const double d = FA * dx + FB * dy;
  if (!(std::fabs(d) > EpsGeoParallel)) return false;
  const double t = -Eval(X3, Y3) / d;
  Pint.Initialize(0, X3 + t * dx, Y3 + t * dy);
  return true;
}

// ---------------------------------------------------------------- TLine3D

void TLine3D::Initialize(const TPoint3D& P1, const TPoint3D& P2) {
  FP1 = P1;
  FP2 = P2;
}

void TLine3D::Initialize(const TPoint3D& P1, const TPoint2D& P2, double Z2) {
  FP1 = P1;
  FP2.Assign(P2, Z2);
}

void TLine3D::Initialize(const TPoint2D& P1, const TPoint2D& P2, double Z1, double Z2) {
  FP1.Assign(P1, Z1);
  FP2.Assign(P2, Z2);
}

void TLine3D::Initialize(int32_t IDP1, int32_t IDP2, double X1, double Y1, double Z1,
                         double X2, double Y2, double Z2) {
  FP1.Initialize(IDP1, X1, Y1, Z1);
  FP2.Initialize(IDP2, X2, Y2, Z2);
}

double TLine3D::Lungime2D() const { return FP1.DistToPoint2D(FP2); }

double TLine3D::Lungime3D() const { return FP1.DistToPoint3D(FP2); }

double TLine3D::InterpoleazaCota(double X, double Y) const {
  return InterpolateLinear(Lungime2D(), FP1.DistToPoint2D(X, Y), FP1.Z(), FP2.Z());
}

// ---------------------------------------------------------------- circle and arc crossings

int IntersectSegmCircle(const TPoint2D& P1, const TPoint2D& P2, const TPoint2D& Centre,
                        double Radius, bool OnlySegment, TPoint2D& I1, TPoint2D& I2) {
  const double dx = P2.X() - P1.X(), dy = P2.Y() - P1.Y();
  const double a = dx * dx + dy * dy;
  if (SameReal(a, 0, EpsGeoZero)) {
    if (std::fabs(Radius - P1.DistToPoint(Centre)) < 1e-8) {
      I1.SetX(P1.X());
      I1.SetY(P1.Y());
      return 1;
    }
    return 0;
  }
  // The constant term |P1 - Centre|^2 - R^2, taken relative to the centre.
  const double ox = P1.X() - Centre.X(), oy = P1.Y() - Centre.Y();
  const double b = 2 * (dx * ox + dy * oy);
  const double c = ox * ox + oy * oy - Radius * Radius;
  const double d = b * b - 4 * a * c;
  if (d < -EpsGeoZero) return 0;
  if (SameReal(d, 0, EpsGeoZero)) {
    const double t = -b / (2 * a);
    I1.SetX(P1.X() + t * dx);
    I1.SetY(P1.Y() + t * dy);
    return (!OnlySegment || (t >= 0 && t <= 1)) ? 1 : 0;
  }
  if (d > EpsGeoZero) {
    const double sq = std::sqrt(d);
    const double t1 = (-b + sq) / (2 * a), t2 = (-b - sq) / (2 * a);
    I1.SetX(P1.X() + t1 * dx);
    I1.SetY(P1.Y() + t1 * dy);
    I2.SetX(P1.X() + t2 * dx);
    I2.SetY(P1.Y() + t2 * dy);
    if (!OnlySegment) return 2;
    const bool in1 = t1 >= 0 && t1 <= 1, in2 = t2 >= 0 && t2 <= 1;
    if (!in1 && in2) {
      I1.SetX(I2.X());
      I1.SetY(I2.Y());
    }
    return (in1 ? 1 : 0) + (in2 ? 1 : 0);
  }
  return 0;
}

int IntersectSegmArc(const TPoint2D& P1, const TPoint2D& P2, const TPoint2D& Centre,
                     double StartAngle, double SweepAngle, double Radius, bool OnlySegment,
                     TPoint2D& I1, TPoint2D& I2) {
  TPoint2D j1, j2;
  const int n = IntersectSegmCircle(P1, P2, Centre, Radius, OnlySegment, j1, j2);
  if (n == 0) return 0;
  double a1 = StartAngle, a2 = StartAngle + SweepAngle;
  if (SweepAngle < 0) std::swap(a1, a2);
  const double d1 = OrientPoints(Centre.X(), Centre.Y(), j1.X(), j1.Y());
  const bool in1 = IsAngleBetween(d1, a1, a2);
  auto put = [](TPoint2D& to, const TPoint2D& from) {
    to.SetX(from.X());
    to.SetY(from.Y());
  };
  if (n == 1) {
    if (!in1) return 0;
    put(I1, j1);
    return 1;
  }
  const double d2 = OrientPoints(Centre.X(), Centre.Y(), j2.X(), j2.Y());
  const bool in2 = IsAngleBetween(d2, a1, a2);
  if (in1 && in2) {
    const bool j1First =
        SweepAngle >= 0 ? IsAngleBetween(d1, a1, d2) : IsAngleBetween(d2, a1, d1);
    put(I1, j1First ? j1 : j2);
    put(I2, j1First ? j2 : j1);
    return 2;
  }
  if (in1) {
    put(I1, j1);
    return 1;
  }
  if (in2) {
    put(I1, j2);
    return 1;
  }
  return 0;
}

}  // namespace plovit

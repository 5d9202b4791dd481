// Numeric and plane-geometry routines (module FctMat).
//
// Free routines without state on 8-byte reals and 32/64-bit integers: small
// numeric helpers and tolerance tests, directions and polar points (a direction
// is the angle from the positive X axis counter-clockwise, in [0, 2π); a
// bearing is clockwise from the positive Y axis), distances and areas,
// point/segment/box relations, arcs given by bulges (the tangent of a quarter of
// the included angle, positive counter-clockwise), primes and fractions in
// 64-bit arithmetic (overflow is checked and reported, never undefined), and
// small operations on dynamic arrays of reals.
//
// Tolerances: 1e-12 (SameReal default), 1e-10 (IsZeroReal, angle tests), 1e-20
// (determinant of two lines), 1e-8 (degenerate arcs), 5e-5 (shortest half
// chord of an arc from a bulge), 0.001 (collinearity in PointInSegmentBox).
#pragma once

#include <QList>
#include <QString>
#include <cmath>
#include <cstdint>

#include "FctStr.h"

namespace plovit {

class TStringList;

using TExtendedArray = QList<double>;

inline constexpr double kRealTol = 1e-12;

int32_t MaxInteger(int32_t a, int32_t b);
int64_t MaxInt64(int64_t a, int64_t b);
double MaxReal(double a, double b);
int32_t MinInteger(int32_t a, int32_t b);
int64_t MinInt64(int64_t a, int64_t b);
uint64_t MinUInt64(uint64_t a, uint64_t b);
double MinReal(double a, double b);
double MeanReal(double a, double b);
void SwapInteger(int32_t& a, int32_t& b);
void SwapReal(double& a, double& b);
void SwapSingle(float& a, float& b);
int CompareInteger(int32_t a, int32_t b);
int CompareInt64(int64_t a, int64_t b);
int CompareReal(double a, double b);
int32_t ClampInt(int32_t min, int32_t max, int32_t value);
void ClampIndexRange(int32_t count, int32_t& from, int32_t& to);
bool IsEven(int64_t n);
bool IsOdd(int64_t n);
// The tolerance tests are inline: the geometry tests call them in their
// innermost loops.
inline bool SameReal(double a, double b, double tol = 0) {
  if (tol == 0) tol = kRealTol;
  return std::fabs(a - b) < tol;
}
bool IsNearZero(double x, double tol);
bool IsZeroReal(double x);
bool IsNearInteger(double x, double tol);
double PowerInt(double base, int32_t exponent);
double RoundToDec(double x, int decimals);
// 1..32767 as they are, 32768..65535 as negative 16-bit values; 0 stays 0.
int32_t ToSigned16(int32_t v);
int32_t LinearIndex(int32_t n, int32_t base, int32_t step);
int32_t SignedHundred(bool f1, bool f2, bool f3, bool f4);

double OrientDelta(double dx, double dy);
double OrientDeltaYX(double a, double b);
double OrientPoints(double x1, double y1, double x2, double y2);
double AzimuthFromDelta(double a, double b);
double PolarX(double x, double angle, double dist);
double PolarY(double y, double angle, double dist);
void RotatePoint(double xc, double yc, double angle, double& x, double& y);
bool IsAngleBetween(double a, double from, double to);
double UprightAngle(double a);
double SweepAngle(double start, double end, int sense);
double OffsetByCot(double limit, double b, double angle);

double Dist2D(double x1, double y1, double x2, double y2);
double Dist3D(double x1, double y1, double z1, double x2, double y2, double z2);
double TriangleArea(double x1, double y1, double x2, double y2, double x3, double y3);
double TriangleAreaSides(double a, double b, double c);
double InterpolateLinear(double length, double dist, double v1, double v2);
double SegmentArea(double r, double theta);
double SegmentAngleFromArea(double r, double area, double def);

inline bool SamePoint2D(double x1, double y1, double x2, double y2, double tol) {
  return SameReal(x1, x2, tol) && SameReal(y1, y2, tol);
}
bool SamePoint3D(double x1, double y1, double z1, double x2, double y2, double z2, double tol);
inline bool SameSegment2D(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                          double bx2, double by2, double tol) {
  return (SamePoint2D(ax1, ay1, bx1, by1, tol) && SamePoint2D(ax2, ay2, bx2, by2, tol)) ||
         (SamePoint2D(ax1, ay1, bx2, by2, tol) && SamePoint2D(ax2, ay2, bx1, by1, tol));
}
bool SameSegment3D(double ax1, double ay1, double az1, double ax2, double ay2, double az2,
                   double bx1, double by1, double bz1, double bx2, double by2, double bz2,
                   double tol);
bool PointIsLeftOfLine(double px, double py, double x1, double y1, double x2, double y2);
// Within tol of the segment, its ends widened by tol (inline, as above).
inline bool PointOnSegment(double px, double py, double x1, double y1, double x2, double y2, double tol) {
  const double dx = x2 - x1, dy = y2 - y1, ax = px - x1, ay = py - y1;
  const double cross = ay * dx - ax * dy;
  if (std::fabs(cross) > 100 * tol) return false;
  const double len = std::sqrt(dx * dx + dy * dy);
  const double perp = len > 0 ? std::fabs(cross / len) : std::fabs(ay);
  if (perp > tol) return false;
  const double t = len > 0 ? (ax * dx + ay * dy) / len : ax;
  return -tol <= t && t <= len + tol;
}
bool PointInSegmentBox(double x1, double y1, double x2, double y2, double px, double py);
bool SegmentsCross(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                   double y4);
bool RectsOverlap(double xmin1, double ymin1, double xmax1, double ymax1, double xmin2,
                  double ymin2, double xmax2, double ymax2);
bool IntersectLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4, double tol, bool onSegments, double& x, double& y);
double DistPointToLine(double px, double py, double x1, double y1, double x2, double y2);
bool ProjectPointOnLine(double px, double py, double x1, double y1, double x2, double y2,
                        double tol, bool checkOnSegment, double& x, double& y);

bool ArcFromBulge(double x1, double y1, double x2, double y2, double bulge, double& xc,
                  double& yc, double& startAngle, double& sweep, double& radius);
double BulgeFrom3Points(double xs, double ys, double xe, double ye, double xm, double ym);

bool IsPrime(int64_t n);
bool IsPrimeU(uint64_t n);
// The smallest prime above n not exceeding limit; 0 when there is none.
int64_t NextPrime(int64_t n, int64_t limit);
uint64_t NextPrimeU(uint64_t n, uint64_t limit);
void ReduceFraction(int64_t n, int64_t d, int64_t& num, int64_t& den, bool& incomplete);
void ReduceFractionNoFlag(int64_t n, int64_t d, int64_t& num, int64_t& den);
void ReduceFractionU(uint64_t n, uint64_t d, uint64_t& num, uint64_t& den, bool& incomplete);
// n1/d1 + n2/d2 reduced. A sum whose members do not fit in 64 bits is not
// computed: the result is 0/0 with incomplete set.
void AddFractions(int64_t n1, int64_t d1, int64_t n2, int64_t d2, int64_t& n, int64_t& d,
                  bool& incomplete);

void AddToExtArray(TExtendedArray& arr, double value);
void CopyExtArray(TExtendedArray& dest, const TExtendedArray& src);
void ExtArrayFromStrs(TExtendedArray& arr, const TStringsArray& texts, double min, double max,
                      double def);
void ExtArrayToStrArray(TStringsArray& texts, const TExtendedArray& values, bool noDuplicates);
void ExtArrayToList(TStringList* list, const TExtendedArray& values);
double SumExtArray(const TExtendedArray& values);
double SumReals(const TExtendedArray& values);
double SumExtArrayRange(const TExtendedArray& values, int start, int end);
double SumRealsRange(int start, int end, const TExtendedArray& values);
int IndexOfExt(const TExtendedArray& values, double value, double tol);
void ScaleExtArray(TExtendedArray& values, double factor);
void SortExtArray(TExtendedArray& values);

}  // namespace plovit

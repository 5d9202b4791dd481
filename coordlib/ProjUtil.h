// Series and helper routines shared by the projection families: the
// hemisphere of a latitude, the finiteness test of results, complex
// arithmetic and complex power series, the meridian arc and the latitude
// series, Simpson integration, and the Fourier coefficients of the
// ellipsoidal transverse and oblique cylindrical equal-area projections.
// Angles in radians unless stated.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "ProjConst.h"

namespace coordix {

TEmisfera HemisphereOfLat(double LatDeg);

// True when either value is NaN or infinite: the test every conversion ends with.
inline bool AnyNanOrInf(double A, double B) { return !std::isfinite(A) || !std::isfinite(B); }

struct TComplex {
  double r = 0;
  double i = 0;
};
using TComplexArray = std::vector<TComplex>;

inline TComplex ComplexAdd(TComplex p, TComplex q) { return {p.r + q.r, p.i + q.i}; }
inline TComplex ComplexSub(TComplex p, TComplex q) { return {p.r - q.r, p.i - q.i}; }
inline TComplex ComplexMul(TComplex p, TComplex q) {
  return {p.r * q.r - p.i * q.i, p.r * q.i + p.i * q.r};
}
inline TComplex ComplexMul3(TComplex p, TComplex q, TComplex r) {
  return ComplexMul(p, ComplexMul(q, r));
}
inline TComplex ComplexMul4(TComplex p, TComplex q, TComplex r, TComplex s) {
  return ComplexMul(p, ComplexMul(q, ComplexMul(r, s)));
}
inline TComplex ComplexScale(TComplex p, double x) { return {x * p.r, x * p.i}; }
inline TComplex ComplexAddReal(TComplex p, double x) { return {p.r + x, p.i}; }
// 1/P; a divisor with r^2 + i^2 < 1e-16 gives (0, 0) and sets Fail (Fail is
// otherwise left untouched).
TComplex ComplexInv(TComplex p, bool& Fail);
TComplex ComplexDiv(TComplex p, TComplex q, bool& Fail);
// c[0] z + c[1] z^2 + ... + c[Count-1] z^Count by Horner's rule.
TComplex ComplexSeries(TComplex z, const TComplex* c, int Count);
inline TComplex ComplexSeries(TComplex z, const TComplexArray& c, int Count) {
  return ComplexSeries(z, c.data(), Count);
}
// The same series and, in D, its derivative.
TComplex ComplexSeriesDeriv(TComplex z, const TComplex* c, int Count, TComplex& D);
inline TComplex ComplexSeriesDeriv(TComplex z, const TComplexArray& c, int Count,
                                   TComplex& D) {
  return ComplexSeriesDeriv(z, c.data(), Count, D);
}

double MeridianQuadrant(double E, double A);
void MeridianArcCoefs(double E, double& M0, double& M2, double& M4, double& M6);
double MeridianArc(double A, double Phi, double M0, double M2, double M4, double M6);
void ConformalLatCoefs(double E, double& C2, double& C4, double& C6, double& C8);
double LatFromConformal(double Chi, double C2, double C4, double C6, double C8);
void RectifyingLatCoefs(double E, double& J1, double& J2, double& J3, double& J4);
double LatFromRectifying(double Mu, double J1, double J2, double J3, double J4);
// Meridian arc to e^14; M[0..7] are M0, M2, ..., M14 with their signs.
void MeridianArc8Coefs(double E, double M[8]);
double MeridianArc8(double A, double Phi, const double M[8]);
// Footpoint series to e1^7; J[0..6] are J1 ... J7.
void RectifyingLatCoefs7(double E, double J[7]);
double LatFromRectifying7(double Mu, const double J[7]);
void AuthalicLatCoefs(double E, double& A2, double& A4, double& A6);
double LatFromAuthalic(double Beta, double A2, double A4, double A6);

// Composite Simpson rule with N (even) intervals.
double SimpsonIntegral(const std::function<double(double)>& Fn, double A, double B, int N);

// The twelve constants P[0..11] of the ellipsoidal transverse and oblique
// cylindrical equal-area projections for eccentricity E.
void CeaFourierCoefs(double E, double P[12]);

}  // namespace coordix

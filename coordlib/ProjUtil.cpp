#include "ProjUtil.h"

#include "ProjMath.h"

namespace coordix {

TEmisfera HemisphereOfLat(double Lat) {
  if (std::fabs(Lat) < 1e-10) return teEcuator;
  if (Lat >= 0) return std::fabs(Lat - 90.0) < 1e-10 ? tePolNord : teNord;
  return std::fabs(Lat + 90.0) < 1e-10 ? tePolSud : teSud;
}

TComplex ComplexInv(TComplex p, bool& Fail) {
  const double d = p.r * p.r + p.i * p.i;
  if (d < 1e-16) {
    Fail = true;
    return {0, 0};
  }
  return {p.r / d, -p.i / d};
}

TComplex ComplexDiv(TComplex p, TComplex q, bool& Fail) {
  bool f = false;
  const TComplex inv = ComplexInv(q, f);
  if (f) {
    Fail = true;
    return {0, 0};
  }
  return ComplexMul(p, inv);
}

TComplex ComplexSeries(TComplex z, const TComplex* c, int Count) {
  if (Count <= 0) return {0, 0};
  if (Count == 1) return c[0];
  TComplex s = c[Count - 1];
  for (int k = Count - 2; k >= 0; --k) s = ComplexAdd(c[k], ComplexMul(z, s));
  return ComplexMul(z, s);
}

TComplex ComplexSeriesDeriv(TComplex z, const TComplex* c, int Count, TComplex& D) {
  if (Count <= 0) {
    D = {0, 0};
    return {0, 0};
  }
  if (Count == 1) {
    D = c[0];
    return c[0];
  }
  TComplex s = c[Count - 1];
  TComplex d = s;
  for (int k = Count - 2; k >= 0; --k) {
    if (k != Count - 2) d = ComplexAdd(s, ComplexMul(z, d));
    s = ComplexAdd(c[k], ComplexMul(z, s));
  }
  D = ComplexAdd(s, ComplexMul(z, d));
  return ComplexMul(z, s);
}

double MeridianQuadrant(double E, double A) {
  const double e2 = E * E, e4 = e2 * e2, e6 = e4 * e2, e8 = e4 * e4;
  return A * kHalfPi * (1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256 - 175 * e8 / 16384);
}

void MeridianArcCoefs(double E, double& M0, double& M2, double& M4, double& M6) {
  const double e2 = E * E, e4 = e2 * e2, e6 = e4 * e2;
  M0 = 1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256;
  M2 = 3 * e2 / 8 + 3 * e4 / 32 + 45 * e6 / 1024;
  M4 = 15 * e4 / 256 + 45 * e6 / 1024;
  M6 = 35 * e6 / 3072;
}

double MeridianArc(double A, double Phi, double M0, double M2, double M4, double M6) {
  return A * (M0 * Phi - M2 * std::sin(2 * Phi) + M4 * std::sin(4 * Phi) -
              M6 * std::sin(6 * Phi));
}

void ConformalLatCoefs(double E, double& C2, double& C4, double& C6, double& C8) {
  const double e2 = E * E, e4 = e2 * e2, e6 = e4 * e2, e8 = e4 * e4;
  C2 = e2 / 2 + 5 * e4 / 24 + e6 / 12 + 13 * e8 / 360;
  C4 = 7 * e4 / 48 + 29 * e6 / 240 + 811 * e8 / 11520;
  C6 = 7 * e6 / 120 + 81 * e8 / 1120;
  C8 = 4279 * e8 / 161280;
}

double LatFromConformal(double Chi, double C2, double C4, double C6, double C8) {
  return Chi + C2 * std::sin(2 * Chi) + C4 * std::sin(4 * Chi) + C6 * std::sin(6 * Chi) +
         C8 * std::sin(8 * Chi);
}

void RectifyingLatCoefs(double E, double& J1, double& J2, double& J3, double& J4) {
  const double s = std::sqrt(1 - E * E);
  const double e1 = (1 - s) / (1 + s);
  const double e12 = e1 * e1, e13 = e12 * e1, e14 = e13 * e1;
  J1 = 3 * e1 / 2 - 27 * e13 / 32;
  J2 = 21 * e12 / 16 - 55 * e14 / 32;
  J3 = 151 * e13 / 96;
  J4 = 1097 * e14 / 512;
}

double LatFromRectifying(double Mu, double J1, double J2, double J3, double J4) {
  return Mu + J1 * std::sin(2 * Mu) + J2 * std::sin(4 * Mu) + J3 * std::sin(6 * Mu) +
         J4 * std::sin(8 * Mu);
}

void MeridianArc8Coefs(double E, double M[8]) {
  const double e2 = E * E, e4 = e2 * e2, e6 = e4 * e2, e8 = e4 * e4, e10 = e8 * e2,
               e12 = e8 * e4, e14 = e12 * e2;
  M[0] = 1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256 - 175 * e8 / 16384 - 441 * e10 / 65536 -
         4851 * e12 / 1048576 - 14157 * e14 / 4194304;
  M[1] = -3 * e2 / 8 - 3 * e4 / 32 - 45 * e6 / 1024 - 105 * e8 / 4096 - 2205 * e10 / 131072 -
         6237 * e12 / 524288 - 297297 * e14 / 33554432;
  M[2] = 15 * e4 / 256 + 45 * e6 / 1024 + 525 * e8 / 16384 + 1575 * e10 / 65536 +
         155925 * e12 / 8388608 + 495495 * e14 / 33554432;
  M[3] = -35 * e6 / 3072 - 175 * e8 / 12288 - 3675 * e10 / 262144 - 13475 * e12 / 1048576 -
         385385 * e14 / 33554432;
  M[4] = 315 * e8 / 131072 + 2205 * e10 / 524288 + 43659 * e12 / 8388608 +
         189189 * e14 / 33554432;
  M[5] = -693 * e10 / 1310720 - 6237 * e12 / 5242880 - 297297 * e14 / 167772160;
  M[6] = 1001 * e12 / 8388608 + 11011 * e14 / 33554432;
  M[7] = -6435 * e14 / 234881024;
}

double MeridianArc8(double A, double Phi, const double M[8]) {
  double s = M[0] * Phi;
  for (int k = 1; k < 8; ++k) s += M[k] * std::sin(2 * k * Phi);
  return A * s;
}

void RectifyingLatCoefs7(double E, double J[7]) {
  const double s = std::sqrt(1 - E * E);
  const double e1 = (1 - s) / (1 + s);
  const double e2 = e1 * e1, e3 = e2 * e1, e4 = e3 * e1, e5 = e4 * e1, e6 = e5 * e1,
               e7 = e6 * e1;
  J[0] = 3 * e1 / 2 - 27 * e3 / 32 + 269 * e5 / 512 - 6607 * e7 / 24576;
  J[1] = 21 * e2 / 16 - 55 * e4 / 32 + 6759 * e6 / 4096;
  J[2] = 151 * e3 / 96 - 417 * e5 / 128 + 87963 * e7 / 20480;
  J[3] = 1097 * e4 / 512 - 15543 * e6 / 2560;
  J[4] = 8011 * e5 / 2560 - 69119 * e7 / 6144;
  J[5] = 293393 * e6 / 61440;
  J[6] = 6845701 * e7 / 860160;
}

double LatFromRectifying7(double Mu, const double J[7]) {
  double s = Mu;
  for (int k = 0; k < 7; ++k) s += J[k] * std::sin(2 * (k + 1) * Mu);
  return s;
}

void AuthalicLatCoefs(double E, double& A2, double& A4, double& A6) {
  const double e2 = E * E, e4 = e2 * e2, e6 = e4 * e2;
  A2 = e2 / 3 + 31 * e4 / 180 + 517 * e6 / 5040;
  A4 = 23 * e4 / 360 + 251 * e6 / 3780;
  A6 = 761 * e6 / 45360;
}

double LatFromAuthalic(double Beta, double A2, double A4, double A6) {
  return Beta + A2 * std::sin(2 * Beta) + A4 * std::sin(4 * Beta) + A6 * std::sin(6 * Beta);
}

double SimpsonIntegral(const std::function<double(double)>& Fn, double A, double B, int N) {
  const double h = (B - A) / N;
  double sum = Fn(A) + Fn(B);
  for (int k = 1; k < N; ++k) sum += (k % 2 ? 4.0 : 2.0) * Fn(A + k * h);
  return h * sum / 3.0;
}

namespace {

// The integrand state of the cylindrical equal-area coefficients; one per
// call, so calls need not be serialised.
struct CeaKernel {
  double e, oneMinusE2, inv2e, qp, a2, a4, a6;
  double x = 0, sinx = 0, esinx = 0;

  void SetX(double v) {
    x = v;
    sinx = std::sin(v);
    esinx = e * sinx;
  }
  double K(double y) const {
    if (std::fabs(x) < 1e-10 && std::fabs(y - kHalfPi) < 1e-10) return std::sqrt(qp / 2);
    const double q = oneMinusE2 * (sinx / (1 - esinx * esinx) -
                                   inv2e * std::log((1 - esinx) / (1 + esinx)));
    const double beta = SafeArcSin(q / qp);
    const double l = SafeArcSin(std::cos(beta) * std::sin(y));
    const double m = LatFromAuthalic(l, a2, a4, a6);
    const double r = e * std::sin(m);
    const double cl = std::cos(l), cm = std::cos(m), cy = std::cos(y);
    const double t1 = std::sin(beta) * cm;
    const double t2 = qp * std::cos(beta);
    return std::sqrt(t1 * t1 / ((1 - r * r) * cl * cl * cl * cl) +
                     cy * cy * (1 - r * r) * t2 * t2 / (4 * cm * cm));
  }
};

}  // namespace

void CeaFourierCoefs(double E, double P[12]) {
  CeaKernel k;
  k.e = E;
  k.oneMinusE2 = 1 - E * E;
  k.inv2e = 1 / (2 * E);
  k.qp = k.oneMinusE2 * (1 / k.oneMinusE2 - k.inv2e * std::log((1 - E) / (1 + E)));
  AuthalicLatCoefs(E, k.a2, k.a4, k.a6);
  const int N = 10;
  auto mean = [&](double x) {
    k.SetX(x);
    return 2 / kPi * SimpsonIntegral([&](double y) { return k.K(y); }, 0, kHalfPi, N);
  };
  auto harm = [&](double x, double m) {
    k.SetX(x);
    return 4 / (m * kPi) *
           SimpsonIntegral([&](double y) { return k.K(y) * std::cos(m * y); }, 0, kHalfPi, N);
  };
  P[0] = 2 / kPi * SimpsonIntegral(mean, 0, kHalfPi, N);
  P[1] = 2 / kPi * SimpsonIntegral([&](double x) { return harm(x, 2); }, 0, kHalfPi, N);
  P[2] = 2 / kPi * SimpsonIntegral([&](double x) { return harm(x, 4); }, 0, kHalfPi, N);
  for (int i = 0; i < 3; ++i) {
    const double n = 2.0 * (i + 1);
    P[3 + i] = 4 / kPi *
               SimpsonIntegral([&](double x) { return mean(x) * std::cos(n * x); }, 0, kHalfPi, N);
    P[6 + i] = 4 / kPi * SimpsonIntegral(
                             [&](double x) { return harm(x, 2) * std::cos(n * x); }, 0, kHalfPi, N);
    P[9 + i] = 4 / kPi * SimpsonIntegral(
                             [&](double x) { return harm(x, 4) * std::cos(n * x); }, 0, kHalfPi, N);
  }
}

}  // namespace coordix

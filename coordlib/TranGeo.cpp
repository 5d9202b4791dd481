#include "TranGeo.h"

#include <cmath>

#include "ProjMath.h"

namespace coordix {

bool IsSphereAxes(double A, double B) { return std::fabs(A - B) < 0.001; }

bool IsSphereInvFlat(double F) { return std::fabs(F) < 1e-10 || F > 1e16; }

double SemiMinorAxis(double A, double F) {
  return IsSphereInvFlat(F) ? A : A * (1.0 - 1.0 / F);
}

void SemiMinorAxis(double A, double F, double& B) { B = SemiMinorAxis(A, F); }

void SemiMinorAndSphere(double A, double F, double& B, bool& IsSphere) {
  B = SemiMinorAxis(A, F);
  IsSphere = IsSphereAxes(A, B);
}

bool FirstEccentricity(double A, double B, double& E) {
  const double e2 = (A * A - B * B) / (A * A);
  if (!std::isfinite(e2) || e2 < 0) return false;
  E = std::sqrt(e2);
  return std::isfinite(E);
}

bool ConformalSphereConsts(double A, double B, double SinP0, double CosP0, double& E,
                           double& N, double& R) {
  const double e2 = (A * A - B * B) / (A * A);
  if (!std::isfinite(e2) || e2 < 0 || e2 >= 1) return false;
  E = std::sqrt(e2);
  const double w = std::sqrt(1.0 - e2 * SinP0 * SinP0);
  const double rho0 = A * (1.0 - e2) / (w * w * w);
  const double nu0 = A / w;
  R = std::sqrt(rho0 * nu0);
  const double c2 = CosP0 * CosP0;
  N = std::sqrt(1.0 + e2 * c2 * c2 / (1.0 - e2));
  return std::isfinite(E) && std::isfinite(R) && std::isfinite(N) && w > 0;
}

bool RadiiOfCurvature(double A, double E, double SinPhi, double& M, double& Nu) {
  const double q = 1.0 - E * E * SinPhi * SinPhi;
  if (!(q > 0)) return false;
  const double w = std::sqrt(q);
  M = A * (1.0 - E * E) / (w * w * w);
  Nu = A / w;
  return std::isfinite(M) && std::isfinite(Nu);
}

bool PrimeVerticalRadius(double A, double E, double SinPhi, double& Nu) {
  const double es = E * SinPhi;
  const double q = 1.0 - es * es;
  if (!(q > 0)) return false;
  Nu = A / std::sqrt(q);
  return std::isfinite(Nu);
}

void GeodeticToGeocentric(double A, double F, double LonOffset, double Lat, double Lon,
                          double H, double& X, double& Y, double& Z) {
  const double phi = DegToRad(Lat);
  const double lam = DegToRad(Lon + LonOffset);
  double B;
  bool sphere;
  SemiMinorAndSphere(A, F, B, sphere);
  const double sp = std::sin(phi), cp = std::cos(phi);
  const double sl = std::sin(lam), cl = std::cos(lam);
  if (sphere) {
    X = (A + H) * cp * cl;
    Y = (A + H) * cp * sl;
    Z = (A + H) * sp;
    return;
  }
  const double e2 = (A * A - B * B) / (A * A);
  const double nu = A / std::sqrt(1.0 - e2 * sp * sp);
  X = (nu + H) * cp * cl;
  Y = (nu + H) * cp * sl;
  Z = (nu * (1.0 - e2) + H) * sp;
}

void GeocentricToGeodetic(double A, double F, double LonOffset, double X, double Y,
                          double Z, double& Lat, double& Lon, double& H) {
  const double lam = std::atan2(Y, X);
  const double p = std::sqrt(X * X + Y * Y);
  double B;
  bool sphere;
  SemiMinorAndSphere(A, F, B, sphere);
  double phi, radius, e2 = 0;
  if (sphere) {
    phi = std::atan2(Z, p);
    radius = A;
  } else {
    e2 = (A * A - B * B) / (A * A);
    const double ep2 = (A * A - B * B) / (B * B);
    phi = std::atan2((1.0 + ep2) * Z, p);
    double nu = A / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
    for (int i = 0; i < 20; ++i) {
      const double s = std::sin(phi);
      nu = A / std::sqrt(1.0 - e2 * s * s);
      const double next = std::atan2(Z + nu * e2 * s, p);
      const double change = next - phi;
      phi = next;
      if (!(std::fabs(change) > 1e-13)) break;
    }
    const double s = std::sin(phi);
    radius = A / std::sqrt(1.0 - e2 * s * s);
  }
  const double cp = std::cos(phi);
  if (std::fabs(cp) < 1e-10) {
    H = std::fabs(Z) - radius * (1.0 - e2);
  } else {
    H = p / cp - radius;
  }
  Lon = NormLon180(RadToDeg(lam) - LonOffset);
  Lat = NormLatitude(RadToDeg(phi));
}

}  // namespace coordix

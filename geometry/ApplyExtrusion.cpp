#include "ApplyExtrusion.h"

#include <cmath>

namespace plovit {

namespace {
Vec3DRec CrossV(const Vec3DRec& a, const Vec3DRec& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
bool MakeUnit(Vec3DRec& v) {
  const double l = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
  if (!(l >= 1e-10)) return false;
  v.X /= l;
  v.Y /= l;
  v.Z /= l;
  return true;
}
}  // namespace

TExtrusion::TExtrusion(double XvecE, double YvecE, double ZvecE) {
  auto snap = [](double v) { return std::fabs(v) < 1e-13 ? 0.0 : v; };
  const Vec3DRec e{snap(XvecE), snap(YvecE), snap(ZvecE)};
  if (std::fabs(e.X) < 1e-10 && std::fabs(e.Y) < 1e-10 && std::fabs(e.Z - 1) < 1e-10) return;
  Vec3DRec z = e;
  if (!MakeUnit(z)) return;
  Vec3DRec x = (std::fabs(z.X) < 1.0 / 64 && std::fabs(z.Y) < 1.0 / 64)
                   ? CrossV(Vec3DRec{0, 1, 0}, z)
                   : CrossV(Vec3DRec{0, 0, 1}, z);
  if (!MakeUnit(x)) return;
  Vec3DRec y = CrossV(z, x);
  if (!MakeUnit(y)) return;
  FvecE = e;
  FvecX = x;
  FvecY = y;
  FvecZ = z;
  FHasExtrusion = true;
}

void TExtrusion::Transform(double& X, double& Y, double& Z) const {
  if (!FHasExtrusion) return;
  const double x = X * FvecX.X + Y * FvecY.X + Z * FvecZ.X;
  const double y = X * FvecX.Y + Y * FvecY.Y + Z * FvecZ.Y;
  const double z = X * FvecX.Z + Y * FvecY.Z + Z * FvecZ.Z;
  X = x;
  Y = y;
  Z = z;
}

void TExtrusion::Transform(float& X, float& Y, float& Z) const {
  double x = X, y = Y, z = Z;
  Transform(x, y, z);
  X = static_cast<float>(x);
  Y = static_cast<float>(y);
  Z = static_cast<float>(z);
}

void TExtrusion::InvTransform(double& X, double& Y, double& Z) const {
  if (!FHasExtrusion) return;
  const double x = X * FvecX.X + Y * FvecX.Y + Z * FvecX.Z;
  const double y = X * FvecY.X + Y * FvecY.Y + Z * FvecY.Z;
  const double z = X * FvecZ.X + Y * FvecZ.Y + Z * FvecZ.Z;
  X = x;
  Y = y;
  Z = z;
}

void TExtrusion::InvTransform(float& X, float& Y, float& Z) const {
  double x = X, y = Y, z = Z;
  InvTransform(x, y, z);
  X = static_cast<float>(x);
  Y = static_cast<float>(y);
  Z = static_cast<float>(z);
}

double TExtrusion::GetRotX() const {
  return FHasExtrusion ? std::atan2(-FvecZ.Y, FvecZ.Z) : 0;
}

double TExtrusion::GetRotY() const {
  return FHasExtrusion ? std::atan2(FvecZ.X * std::cos(GetRotX()), FvecZ.Z) : 0;
}

double TExtrusion::GetRotZ() const {
  return FHasExtrusion ? std::atan2(-FvecY.X, FvecX.X) : 0;
}

}  // namespace plovit

// The single-precision vector and colour records of the 3D viewer and the
// small vector helpers the model and its drawing use (tolerance 1e-6).
#pragma once
#include <cmath>
#include <cstdint>

namespace plovit::viewer3d {

struct TVector2D {
  float X = 0, Y = 0;
};
struct TVector3D {
  float X = 0, Y = 0, Z = 0;
};
struct TVector4f {
  float Red = 0, Green = 0, Blue = 0, Alpha = 0;
};
struct TByteColor {
  uint8_t Red = 0, Green = 0, Blue = 0;
  bool operator==(const TByteColor&) const = default;
};

// A colour as 0x00BBGGRR (red in the low byte), the CAD palette's form.
using TColor = uint32_t;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clBlack = 0;

inline bool IsZeroSng(float x) { return std::fabs(x) <= 1e-6f; }
inline bool IsCCW(const TVector3D& a, const TVector3D& b, const TVector3D& c) {
  return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X) >= 0;
}
inline void ClearVect(TVector3D& v) { v = {}; }
inline float VectLength(const TVector3D& v) { return std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z); }
inline float NormalizeVect(TVector3D& v) {
  const float l = VectLength(v);
  if (!IsZeroSng(l)) {
    v.X /= l;
    v.Y /= l;
    v.Z /= l;
  }
  return l;
}
inline TVector3D AddVect(const TVector3D& a, const TVector3D& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
inline TVector3D SubVect(const TVector3D& a, const TVector3D& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
inline void DivVect(TVector3D& dest, const TVector3D& v, float s) {
  if (IsZeroSng(s)) return;
  dest = {v.X / s, v.Y / s, v.Z / s};
}
inline TVector3D CrossVect(const TVector3D& a, const TVector3D& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
inline bool SameVect(const TVector3D& v, float x, float y, float z) {
  return std::fabs(v.X - x) < 1e-6f && std::fabs(v.Y - y) < 1e-6f && std::fabs(v.Z - z) < 1e-6f;
}

inline TVector4f ColorToVector4f(TColor c, float alpha) {
  return {float(c & 0xFF) / 255.f, float((c >> 8) & 0xFF) / 255.f, float((c >> 16) & 0xFF) / 255.f, alpha};
}
inline TColor BytesToColor(uint8_t r, uint8_t g, uint8_t b) { return TColor(r) | TColor(g) << 8 | TColor(b) << 16; }
inline TColor Vector4fToColor(const TVector4f& v) {
  return BytesToColor(uint8_t(v.Red * 255), uint8_t(v.Green * 255), uint8_t(v.Blue * 255));
}
// A byte colour as channels of 0 to 1 with alpha 1, and back (truncated).
inline TVector4f BytesToColor(const TByteColor& p) {
  return {p.Red * 0.003921569f, p.Green * 0.003921569f, p.Blue * 0.003921569f, 1.0f};
}
inline TByteColor ColorToBytes(const TVector4f& v) {
  return {uint8_t(v.Red * 255), uint8_t(v.Green * 255), uint8_t(v.Blue * 255)};
}
inline TByteColor ColorToByteColor(TColor c) {
  return {uint8_t(c & 0xFF), uint8_t((c >> 8) & 0xFF), uint8_t((c >> 16) & 0xFF)};
}

}  // namespace plovit::viewer3d

// Unit factors between angle units and between page and ground length units
// (module TransfUMdst). Each takes and returns one real.
#pragma once

namespace plovit {

inline constexpr double kGradToRad = 0.015707963267948967;  // π/200
inline constexpr double kDegToRad = 0.017453292519943295;   // π/180

inline double GradToRad(double x) { return x * kGradToRad; }
inline double RadToGrad(double x) { return x / kGradToRad; }
inline double DegToRad(double x) { return x * kDegToRad; }
inline double RadToDeg(double x) { return x / kDegToRad; }
inline double MmToInch(double x) { return x / 25.4; }
inline double InchToMm(double x) { return x * 25.4; }
inline double MeterToFoot(double x) { return x * 1000 / 304.8; }
inline double FootToMeter(double x) { return x * 304.8 / 1000; }

}  // namespace plovit

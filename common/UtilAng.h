// Angle normalisation (module UtilAng): grads into [0, 400), degrees into
// [0, 360), radians into [0, 2π). Any finite value is accepted; a value that
// is not finite comes back unchanged.
#pragma once

namespace plovit {

inline constexpr double kTwoPi = 6.283185307179586;

double NormGrad(double a);
double NormDeg(double a);
double NormRad(double a);

}  // namespace plovit

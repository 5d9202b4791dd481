#include "UtilAng.h"

#include <cmath>

namespace plovit {

namespace {
// Adds or subtracts whole turns until the value lies in [0, turn). Far values
// are first brought near by fmod so that the loop stays short.
double Norm(double a, double turn) {
  if (!std::isfinite(a)) return a;
  if (std::fabs(a) > 64 * turn) a = std::fmod(a, turn);
  while (a < 0 || a >= turn) {
    if (a < 0) a += turn;
    if (a >= turn) a -= turn;
  }
  return a;
}
}  // namespace

double NormGrad(double a) { return Norm(a, 400); }
double NormDeg(double a) { return Norm(a, 360); }
double NormRad(double a) { return Norm(a, kTwoPi); }

}  // namespace plovit

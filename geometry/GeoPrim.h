// The plane-geometry routines of the common utilities (FctMat, UtilAng) that
// the geometry library is built on, and the constant pi it uses with them.
#pragma once

#include "FctMat.h"
#include "GeoTolerance.h"
#include "UtilAng.h"

#include <cmath>

namespace plovit::geoprim {

inline constexpr double kPi = 3.14159265358979323846;

// A bulge this small is a straight side.
inline bool NonZeroBulge(double b) { return std::fabs(b) >= EpsGeoBulge; }

}  // namespace plovit::geoprim

// The plane-geometry routines of the common utilities (FctMat, UtilAng) that
// the geometry library is built on, and the constant pi it uses with them.
#pragma once

#include "FctMat.h"
#include "UtilAng.h"

namespace plovit::geoprim {

inline constexpr double kPi = 3.14159265358979323846;

}  // namespace plovit::geoprim

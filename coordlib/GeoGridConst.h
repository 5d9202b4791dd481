// Shared enumerations and codes of the grid files: the coordinates a grid step
// works on, how many shift components it yields, the interpolation method and
// the detected grid format. The grid code plus 136 is the line of the
// library's message file.
#pragma once

#include <cstdint>

namespace coordix::geogrid {

// Degrees in a radian.
inline constexpr double kDeg = 180 / 3.14159265358979323846;

enum TGridStructure : std::uint8_t { gsH, gsNE, gsPL, gsNEH, gsPLh, gsXYZ };
enum TGridDimension : std::uint8_t { gdNone, gd1D, gd2D, gd3D };
enum TInterpolMeth : std::uint8_t { imBilinear, imBicubicSpline, imBiquadratic, imNone };
enum TGridType : std::uint8_t {
  gtNone, gtGRD_1D, gtGRD_2D, gtLLA, gtLasLos, gtNadCon5, gtNTV1, gtNTV2, gtVertCon,
  gtVertCon3, gtEGM2008, gtGTX, gtBIN, gtBYN, gtGGF, gtSID, gtOSGM, gtOSTN, gtIGN, gtMNT,
  gtCING, gtDAT, gtNZL, gtNZGD_CSV, gtNZGD2000, gtBEV_AT, gtNTV2_Vel, gtPL_1D, gtPL_3D, gtTIN
};

struct TPointGrid {
  double X = 0, Y = 0;
  bool HasValue = false;
};

// Grid codes (0 = none).
enum : int {
  kGridNoName = 1, kGridMissing = 2, kGridRead = 3, kGridUnknown = 4, kGridNeedsShift = 5,
  kGridCompanion = 6, kGridHeightFile = 7, kGridPairDiffer = 8, kGridNtv1Header = 9,
  kGridNtv2Header = 10, kGridNtv2NoSub = 11, kGridNtv2Count = 12, kGridSignature = 13,
  kGridHeightOnly = 14, kGridMemory = 15, kGridOstnPL = 16, kGridNtv2Outside = 17,
  kGridOutside = 18, kGridWindow = 19, kGridNoConverge = 20, kGridGzMissing = 21,
  kGridPlane = 22, kGrid3D = 23, kGridBSize = 24, kGridGeocIter = 25
};
inline constexpr int kGridMsgBase = 136;

}  // namespace coordix::geogrid

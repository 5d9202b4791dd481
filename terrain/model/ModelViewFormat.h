// The model view file ("VIEWFILE") and the volume view file ("VOLVIEW") that
// the terrain job writes into the exchange file for the 3D viewer: one value
// per line, each record opened by its kind code and closed by "END". The
// writer of the terrain job and the viewer's reader share these definitions.
//
// A model view file: "VIEWFILE", then one polyface record "PFM" (point
// count, face count, merge flag 0, the extrusion 0 0 1, X Y Z of each point,
// "END", five lines per face: four 1-based point numbers, the fourth negative
// when the face is a triangle, and the colour; "END"), then the breakline
// records "LIN" (colour, thickness, extrusion, X1 Y1 Z1 X2 Y2 Z2, "END").
#pragma once

#include <QString>

namespace plovit::terrain {

inline const QString kViewFileHeader = QStringLiteral("VIEWFILE");
inline const QString kVolViewHeader = QStringLiteral("VOLVIEW");
inline const QString kViewRecPolyface = QStringLiteral("PFM");
inline const QString kViewRecLine = QStringLiteral("LIN");
inline const QString kViewRecEnd = QStringLiteral("END");

// The number forms, one rule per file:
// the model view file's reals (and the drawing script's) with 11 decimals,
// trailing zeros and a bare point dropped ("100", "12.5"); the volume view
// file's with trailing zeros dropped down to one decimal ("100.0"). Neither
// writes "-0". The decimal separator is always the point.
QString ViewFileReal(double x);
QString VolViewReal(double x);

}  // namespace plovit::terrain

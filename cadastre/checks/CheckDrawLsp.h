// The scripts of the CP message window's two drawing buttons: the contour
// joined from the lots (closed 3D polyline by layer, zoomed to) and the
// outlines of the uncovered zones (colour 10), on the current layer.
#pragma once

#include <QString>

#include <vector>

#include "Geometry.h"

namespace plovit::cadastre {

inline constexpr int32_t kContourColor = 256;  // by layer
inline constexpr int32_t kZoneColor = 10;

// Writes the script into fileName (beside it, then renamed); false when it
// could not be saved or there is nothing to draw.
bool WritePolysLsp(const QString& fileName, const std::vector<const TPoly2D*>& polys, int32_t color, bool zoomToLast);

}  // namespace plovit::cadastre

// cadsim's offset of a lightweight polyline kept outside the drawing.
#pragma once

#include "cadhost/CadHost.h"

#include <vector>

namespace plovit::cadsim {

// The one offset curve of the vertices (x, y, bulge) at the distance: to the
// right of the direction for a positive distance on an open polyline, inward
// on a closed one. False when the offset gives no single curve.
bool OffsetPolyVertices(const std::vector<cadhost::PolyVertex>& in, bool closed, double distance,
                        std::vector<cadhost::PolyVertex>& out);

}  // namespace plovit::cadsim

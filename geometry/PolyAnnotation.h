// Where the drawings of a cadastral work put dimension lines relative to a
// parcel outline: the width of the outline across a direction, the point and
// side used for a dimension, the side facing a cardinal direction, the
// direction of the side through a point, the bisector direction at a vertex
// and the midpoint of a side. (The parcel labels are laid out in
// ui/PolyLabels.h, which measures texts.)
#pragma once

#include "Geometry.h"

namespace plovit {

enum TCardinalPosition { cpNord, cpSud, cpEst, cpVest };

// Width of the closed outline along direction orLin through (xmed, ymed): the
// nearest crossing ahead plus the nearest behind; 0 without either.
double GetLngLinTaiere(const TPoly2D& poly, double xmed, double ymed, double orLin);
// The first side (vertex i to i + 1, the closing side not used) with exactly
// one of the two points doff away from its end, square to it, inside the
// polygon: pext the one outside, pvx1 and pvx2 the side.
bool GetPointsForDim(const TPoly2D& poly, double doff, TPt2DRec& pext, TPt2DRec& pvx1, TPt2DRec& pvx2);
// The side at the extreme of the stored extents (SetMinMax first) that runs
// within 45 degrees of the X axis (north, south) or of the Y axis (east, west).
bool GetSegmCardinal(const TPoly2D& poly, TCardinalPosition position, double& x1, double& y1,
                     double& x2, double& y2);
// Direction of the first side through the point (closing side first).
bool GetOrientSegm(const TPoly2D& poly, const TPt2DRec& pntOnSegm, double& orSegm);
// Mean of the directions from vertex index to its neighbours, in [0, 2 pi);
// 0 without both neighbours.
double GetOrientBisPoint(const TPoly2D& poly, int index);
// Midpoint of the chord from vertex index to the next; zero without it.
TPt2DRec GetPointMedSegm(const TPoly2D& poly, int index);

}  // namespace plovit

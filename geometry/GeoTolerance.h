// The tolerances of the geometry library, fixed at build time: a header of
// their own, below both the shapes (Geometry.h) and the plane routines
// (GeoPrim.h) that use them.
#pragma once

namespace plovit {

inline constexpr double EpsGeo3 = 0.001;         // nearest side, arc stepping, extents, label point
inline constexpr double EpsGeo4 = 1e-4;          // equal areas (HasSameSpace), triangulation area check
inline constexpr double EpsGeo5 = 1e-5;          // IntersectsWithLineEx
inline constexpr double EpsGeo6 = 1e-6;          // 3D triangle crossings; polygon and polyline lengths
inline constexpr double EpsGeo7 = 1e-7;          // a crossing that coincides with a segment end
inline constexpr double EpsGeoZero = 1e-8;       // zero lengths, areas, side tests, discriminants
inline constexpr double EpsGeoPoint = 1e-8;      // coinciding points and segment ends
inline constexpr double EpsGeoParallel = 1e-10;  // parallel test of TLine2D::Intersect
inline constexpr double EpsGeoBulge = 1e-10;     // a smaller bulge is a straight side
inline constexpr double EpsGeoAngle = 1e-10;     // turning-angle offset; equal label directions
inline constexpr double EpsGeoDir = 1e-7;        // two directions count as equal

}  // namespace plovit

// Plane-geometry primitives the geometry library is built on: tolerant
// comparisons, directions, distances, point-on-segment and line crossings,
// projections, circular segments and arcs given by a bulge. Free routines
// without state; angles in radians, directions counter-clockwise from +X.
#pragma once

namespace plovit::geoprim {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 6.283185307179586;

// Brings an angle into [0, 2pi); non-finite values come back unchanged.
double NormRad(double a);
// Direction of the vector (dx, dy) in [0, 2pi).
double OrientDelta(double dx, double dy);
// Direction from point 1 to point 2 in [0, 2pi) (0 for equal points).
double OrientPoints(double x1, double y1, double x2, double y2);
// All three normalised; a range with from > to passes through 0.
bool IsAngleBetween(double a, double from, double to);
// A text direction that never reads upside down.
double UprightAngle(double a);

// |a - b| < tol, strictly; a tolerance of 0 means 1e-12.
bool SameReal(double a, double b, double tol);
bool SamePoint2D(double x1, double y1, double x2, double y2, double tol);
bool SamePoint3D(double x1, double y1, double z1, double x2, double y2, double z2,
                 double tol);
// The same two ends in either order.
bool SameSegment2D(double x1, double y1, double x2, double y2, double x3, double y3,
                   double x4, double y4, double tol);
bool SameSegment3D(double x1, double y1, double z1, double x2, double y2, double z2,
                   double x3, double y3, double z3, double x4, double y4, double z4,
                   double tol);

double Dist2D(double x1, double y1, double x2, double y2);
double Dist3D(double x1, double y1, double z1, double x2, double y2, double z2);
// Distance to the infinite line through points 1 and 2 (to point 1 when they coincide).
double DistPointToLine(double px, double py, double x1, double y1, double x2, double y2);
// Strictly left of the directed line from point 1 to point 2.
bool PointIsLeftOfLine(double px, double py, double x1, double y1, double x2, double y2);
// The point lies on the segment within tol (perpendicular distance and position).
bool PointOnSegment(double px, double py, double x1, double y1, double x2, double y2,
                    double tol);
// Crossing of the line 1-2 with the line 3-4; false (x, y untouched) when they
// are parallel. With onSegments the crossing must lie on both segments, the
// tolerance taken in length units at each end.
bool IntersectLines(double x1, double y1, double x2, double y2, double x3, double y3,
                    double x4, double y4, double tol, bool onSegments, double& x,
                    double& y);
// Foot of the perpendicular on the line 1-2; with checkOnSegment the result
// tells whether the foot lies on the segment within tol.
bool ProjectPointOnLine(double px, double py, double x1, double y1, double x2, double y2,
                        double tol, bool checkOnSegment, double& x, double& y);
// v1 + dist (v2 - v1) / length, v1 for a length that is not positive.
double InterpolateLinear(double length, double dist, double v1, double v2);

// Area of the circular segment of radius r and central angle t.
double SegmentArea(double r, double t);
// The central angle whose segment has the given area (Newton's method), or def.
double SegmentAngleFromArea(double r, double area, double def);
// The arc from point 1 to point 2 with the given bulge: centre, direction of
// point 1 from the centre, signed sweep (positive counter-clockwise) and
// radius. False when the half chord is at most 5e-5 or the bulge is zero.
bool ArcFromBulge(double x1, double y1, double x2, double y2, double bulge, double& xc,
                  double& yc, double& startAngle, double& sweep, double& radius);

// The bulge of the arc from point 1 to point 2 through point m; 0 when two of
// the points coincide, they are collinear, or no arc can be formed.
double BulgeFrom3Points(double x1, double y1, double x2, double y2, double xm, double ym);
// NormRad(end - start), minus a turn when sense < 0.
double SweepAngle(double start, double end, double sense);

}  // namespace plovit::geoprim

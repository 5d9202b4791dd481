// The plug-in's plane geometry: direction angles and their ranges, the
// tolerance comparisons, distances, rounding, bulge and arc conversions, and
// the intersection and incidence tests of lines, segments, circles, arcs and
// 3D triangles. Pure functions of their arguments, double precision, world
// coordinates, radians counter-clockwise from +X; standard library only.
#pragma once

#include <cstdint>
#include <utility>

namespace plovit::plugin {

struct Point2 {
  double x = 0;
  double y = 0;
};

struct Point3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

// A circular arc: centre, direction from the centre to the start point,
// signed sweep (positive counter-clockwise) and radius.
struct ArcDef {
  Point2 centre;
  double start = 0;
  double sweep = 0;
  double radius = 0;
};

extern const double kGeoPi;  // acos(-1)

inline constexpr double kHalfChordMin = 5e-5;    // shorter bulged segments are straight
inline constexpr double kBulgeZero = 1e-10;      // bulges and determinants counted as 0
inline constexpr double kPointTol = 1e-8;        // two points coincide
inline constexpr double kClosedTol = 1e-6;       // a list is closed
inline constexpr double kBigValue = 3.4e38;      // divergence limit, start of minimum searches
inline constexpr double kChordAreaTol = 0.001;   // area an arc's chord may leave
extern const double kChordStepFallback;          // pi / 12

// A bulge of at most 1e-10 in magnitude: a straight segment.
inline bool StraightBulge(double bulge) { return bulge <= kBulgeZero && bulge >= -kBulgeZero; }

// ---- Angles and tolerances ---------------------------------------------------
double AngleOf(double x1, double y1, double x2, double y2);
inline double AngleOf(const Point2& a, const Point2& b) { return AngleOf(a.x, a.y, b.x, b.y); }
double NormalizeAngle(double angle);
double SweepBetween(double from, double to, double direction);
bool AngleInRange(double angle, double from, double to);
double MidAngle(double a, double b);
inline bool NearEqual(double a, double b, double tol) { return (a > b ? a - b : b - a) <= tol; }
bool Near(const Point2& a, const Point2& b, double tol);
bool Near(double x, double y, const Point2& b, double tol);
bool Near3D(const Point3& a, const Point3& b, double tol);

// ---- Distances and coordinates ---------------------------------------------
double Dist2D(double x1, double y1, double x2, double y2);
inline double Dist2D(const Point2& a, const Point2& b) { return Dist2D(a.x, a.y, b.x, b.y); }
double Dist3D(double x1, double y1, double z1, double x2, double y2, double z2);
inline double Dist3D(const Point3& a, const Point3& b) { return Dist3D(a.x, a.y, a.z, b.x, b.y, b.z); }
double DistanceToLine(const Point2& p, const Point2& a, const Point2& b);
double PolarX(double x, double angle, double distance);
double PolarY(double y, double angle, double distance);
inline Point2 Polar(const Point2& p, double angle, double distance) {
  return {PolarX(p.x, angle, distance), PolarY(p.y, angle, distance)};
}
int ProjectOnLine(const Point2& p, const Point2& a, const Point2& b, double tol, int onSegment, Point2* foot);
bool IsLeftOf(const Point2& p, const Point2& a, const Point2& b);
bool IsLeftOrOn(const Point2& p, const Point2& a, const Point2& b);
double TriangleArea(const Point2& p, const Point2& q, const Point2& r);
void TriangleCentroid(const Point3& a, const Point3& b, const Point3& c, Point3* out);
void PerpendicularAt(Point2& a, Point2& b);

// ---- Numbers -------------------------------------------------------------------
int32_t RoundToInt(double x);
double RoundToIntReal(double x);
double RoundDecimals(double x, int decimals);
inline int32_t ToUnsigned16(int32_t v) { return v < 0 ? v + 65536 : v; }
inline int32_t GridIndex(int32_t row, int32_t column, int32_t columns) { return columns * (row - 1) + column - 1; }
inline double Sq(double x) { return x * x; }
inline double MinOf(double a, double b) { return a < b ? a : b; }
inline double MaxOf(double a, double b) { return a > b ? a : b; }
inline double MidValue(double a, double b) { return (a + b) / 2; }
inline int32_t MaskBits(int32_t a, int32_t b) { return a & b; }
inline int32_t IsOdd(int32_t a) { return a & 1; }
inline int32_t IsEven(int32_t a) { return (~a) & 1; }
template <typename T>
void SwapValues(T& a, T& b) {
  std::swap(a, b);
}

// ---- Arcs and bulges -----------------------------------------------------------
int ArcFromBulge(const Point2& p, const Point2& q, double bulge, ArcDef* arc);
double SweepFromBulge(const Point2& p, const Point2& q, double bulge, double radius);
double BulgeFromCenter(const Point2& a, const Point2& b, const Point2& c, double direction);
double BulgeThroughPoint(const Point2& a, const Point2& b, const Point2& c);
double StartTangentAngle(const Point2& p, const Point2& q, double bulge);
inline double ArcLength(double radius, double sweep) { return radius * (sweep < 0 ? -sweep : sweep); }
double SegmentArea(double radius, double theta);
double ArcStepAngle(double radius, double areaTol, double fallback);
// The number of equal chords an arc of the sweep is drawn with (trunc of
// |sweep / ArcStepAngle(radius, 0.001, pi/12)|).
int ArcChordCount(double radius, double sweep);
double EllipseParamsToAngles(double cx, double cy, double a, double b, double* start, double* end);
double ReadableAngle(double angle, double twist, int mode);
void ReadableAngleRange(double twist, double* to, double* from);
// The arc's counter-clockwise angular range: min and max of start and start + sweep.
inline double ArcRangeStart(const ArcDef& a) { return a.sweep < 0 ? a.start + a.sweep : a.start; }
inline double ArcRangeEnd(const ArcDef& a) { return a.sweep < 0 ? a.start : a.start + a.sweep; }
Point2 ArcPointAt(const ArcDef& arc, double angle);

// ---- Intersections and on-curve tests ----------------------------------------
int LineLineIntersect(const Point2& a1, const Point2& a2, const Point2& b1, const Point2& b2, double tol,
                      int segmentsOnly, Point2* out);
int LineCircleIntersect(const Point2& p1, const Point2& p2, const Point2& centre, double radius, int segmentsOnly,
                        Point2* out1, Point2* out2);
int SegmentArcIntersect(const Point2& p1, const Point2& p2, const ArcDef& arc, int segmentsOnly, Point2* out1,
                        Point2* out2);
int CircleCircleIntersect(const Point2& c1, double r1, const Point2& c2, double r2, Point2* out1, Point2* out2);
int ArcArcIntersect(const ArcDef& arc1, const ArcDef& arc2, Point2* out1, Point2* out2);
bool PointOnSegment(const Point2& p, const Point2& a, const Point2& b, double tol);
bool PointNearSegment3D(const Point3& p, const Point3& a, const Point3& b, double tol);
bool PointOnArc(const Point2& p, const ArcDef& arc, int endsIncluded, double tol);
bool PointInTriangle(const Point2& p, const Point2& t1, const Point2& t2, const Point2& t3);
bool PointInRotatedBox(const Point2& c, const Point2& d, const Point2& b, const Point2& p);
bool SameSegment(const Point2& a1, const Point2& a2, const Point2& b1, const Point2& b2, double tol);
bool SameSegment3D(const Point3& a1, const Point3& a2, const Point3& b1, const Point3& b2, double tol);
double TriangleZ(const Point3& p1, const Point3& p2, const Point3& p3, double x, double y);
double SegmentZ(const Point3& p, const Point3& q, const Point2& x);
// The point of the edge at the height z, the edge taken from its lower end
// (the same point from either direction); 0 for an edge rising less than
// 1e-7, or z outside [low, high). Inline: the level-line scan calls these
// once or twice per face.
inline int LevelPointOnEdge(const Point3& p0, const Point3& q0, double z, Point2* out) {
  const Point3& p = p0.z <= q0.z ? p0 : q0;
  const Point3& q = p0.z <= q0.z ? q0 : p0;
  const double a = p.z, b = q.z;
  if (b - a < 1e-7 || z < a || z >= b) return 0;
  const double f = (z - a) / (b - a);
  *out = {p.x + f * (q.x - p.x), p.y + f * (q.y - p.y)};
  return 1;
}
// The chord of the triangle at the height z (ends ordered by x); 0 when z
// crosses no two edges.
inline int TriangleLevelChord(const Point3& p1, const Point3& p2, const Point3& p3, double z, Point2* out1,
                              Point2* out2) {
  Point2 e1, e2;
  const int c1 = LevelPointOnEdge(p1, p2, z, &e1);
  const int c2 = LevelPointOnEdge(p2, p3, z, &e2);
  Point2 first, second;
  if (c1 && c2) {
    first = e1;
    second = e2;
  } else if (!c1 && !c2) {
    return 0;
  } else {
    Point2 e3;
    if (!LevelPointOnEdge(p1, p3, z, &e3)) return 0;
    first = c1 ? e1 : e2;
    second = e3;
  }
  if (second.x < first.x) SwapValues(first, second);
  *out1 = first;
  *out2 = second;
  return 1;
}
int ClipSegmentToTriangle(const Point3& t1, const Point3& t2, const Point3& t3, const Point3& s1, const Point3& s2,
                          Point3* out1, Point3* out2);

}  // namespace plovit::plugin

// The geometry library: the records in which points and segments are stored
// and exchanged, plane and space points and lines, triangles, point and
// segment lists, the 2D polyline/polygon with arcs (TPoly2D), the 3D polyline
// (TPoly3D) and the circle (TCircle).
//
// Axes: X to the right (east), Y up (north), Z height; angles in radians, a
// direction counter-clockwise from +X in [0, 2pi). A vertex bulge is
// tan(included angle / 4) of the side that starts at the vertex, positive for
// an arc that turns counter-clockwise. Nothing here throws for geometric
// reasons: results are Booleans, -1 indexes or empty output. Only the plain
// getters (GetPoint, GetLine) demand a valid index (std::out_of_range).
//
// The polygon, the 3D polyline and the circle are written to LISP scripts by
// the CAD link (cadlink/GeometryLsp.h), which builds on this library.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include "GeoTolerance.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace plovit {

// ---------------------------------------------------------------- records

struct TPt2DRec {
  double X = 0, Y = 0, Bul = 0;
};
struct TPt3DRec {
  double X = 0, Y = 0, Z = 0, Bul = 0;
};
struct TPtId2DRec {
  int32_t Id = 0;
  double X = 0, Y = 0;
};
struct TLine2Drec {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  bool Utl = false;
};
struct TLine3Drec {
  double X1 = 0, Y1 = 0, Z1 = 0, X2 = 0, Y2 = 0, Z2 = 0;
  int32_t Color = 0;
};
using TLstPt2D = std::vector<TPt2DRec>;

// The point arrays handed to the CAD link's LISP writers (plain X, Y and
// X, Y, Z; the CAD link builds on this library and takes them from here).
struct Point2DRec {
  double x = 0, y = 0;
};
struct Point3DRec {
  double X = 0, Y = 0, Z = 0;
};
using TPoint2DArray = std::vector<Point2DRec>;
using TPoint3DArray = std::vector<Point3DRec>;

// Where the crossing of line 1 with line 2 lies.
enum TLineIntersectType {
  litEndLine11, litEndLine12, litEndLine21, litEndLine22, litOnLine1, litOnLine2
};
class TLineIntersections {
 public:
  TLineIntersections() = default;
  TLineIntersections(std::initializer_list<TLineIntersectType> items) {
    for (auto t : items) Include(t);
  }
  void Include(TLineIntersectType t) { FBits |= 1u << t; }
  bool Contains(TLineIntersectType t) const { return FBits & (1u << t); }
  bool IsEmpty() const { return FBits == 0; }
  bool operator==(const TLineIntersections&) const = default;

 private:
  unsigned FBits = 0;
};

// ---------------------------------------------------------------- points and lines

class TPoint3D;

class TPoint2D {
 public:
  TPoint2D() = default;
  TPoint2D(double x, double y, int32_t idp = 0) : FIDP(idp), FX(x), FY(y) {}

  int32_t IDP() const { return FIDP; }
  double X() const { return FX; }
  double Y() const { return FY; }
  void SetIDP(int32_t v) { FIDP = v; }
  void SetX(double v) { FX = v; }
  void SetY(double v) { FY = v; }

  void Initialize(int32_t IDP, double X, double Y);
  void Assign(const TPoint2D& P) { *this = P; }
  double DistToLine(const TPoint2D& EP1, const TPoint2D& EP2) const;
  double DistToLine(double X1, double Y1, double X2, double Y2) const;
  double DistToPoint(const TPoint2D& EP) const;
  double DistToPoint(double AX, double AY) const;
  double Dot(const TPoint2D& P) const { return FX * P.FX + FY * P.FY; }
  bool Coincide(const TPoint2D& P, double Dist) const;
  bool IsEqual(const TPoint2D& P, double Eps) const;
  bool IsEqual(double AX, double AY, double Eps) const;
  void Multiply(double S);
  double Norm() const;
  double Normalize();
  void Add(const TPoint2D& P);
  void Subtract(const TPoint2D& P);
  void Snap(const TPoint2D& A, const TPoint2D& B);
  bool IsOnSegm(const TPoint2D& P1, const TPoint2D& P2, double Eps) const;
  bool IsOnSegm(const TPoint3D& P1, const TPoint3D& P2, double Eps) const;
  bool IsOnSegm(double X1, double Y1, double X2, double Y2, double Eps) const;
  bool IsLeftOf(const TPoint2D& P1, const TPoint2D& P2) const;
  bool IsRightOf(const TPoint2D& P1, const TPoint2D& P2) const { return !IsLeftOf(P1, P2); }

 protected:
  int32_t FIDP = 0;
  double FX = 0, FY = 0;
};

class TPoint3D {
 public:
  TPoint3D() = default;
  TPoint3D(double x, double y, double z, int32_t idp = 0) : FIDP(idp), FX(x), FY(y), FZ(z) {}

  int32_t IDP() const { return FIDP; }
  double X() const { return FX; }
  double Y() const { return FY; }
  double Z() const { return FZ; }
  void SetIDP(int32_t v) { FIDP = v; }
  void SetX(double v) { FX = v; }
  void SetY(double v) { FY = v; }
  void SetZ(double v) { FZ = v; }

  void Initialize(int32_t IDP, double X, double Y, double Z);
  void Assign(const TPoint3D& P) { *this = P; }
  void Assign(const TPoint2D& P, double Z);
  void Assign(const TPtId2DRec& P, double Z);
  double DistToPoint2D(double AX, double AY) const;
  double DistToPoint2D(const TPoint2D& P) const;
  double DistToPoint2D(const TPoint3D& P) const;
  double DistToPoint3D(double AX, double AY, double AZ) const;
  double DistToPoint3D(const TPoint3D& P) const;
  bool IsEqual2D(const TPoint2D& P) const;
  bool IsEqual2D(const TPoint3D& P) const;
  bool IsEqual3D(const TPoint3D& P) const;
  void RotOXY(double sinRot, double cosRot);
  void RotOXZ(double sinRot, double cosRot);
  void RotOYZ(double sinRot, double cosRot);

 protected:
  int32_t FIDP = 0;
  double FX = 0, FY = 0, FZ = 0;
};

// The line A X + B Y + C = 0 through two points, normalised so that the value
// is the signed distance: positive right of the direction of travel, negative
// left. A = B = C = 0 for two equal points.
class TLine2D {
 public:
  double A() const { return FA; }
  double B() const { return FB; }
  double C() const { return FC; }

  void Initialize(const TPoint2D& P1, const TPoint2D& P2);
  void Initialize(const TPoint3D& P1, const TPoint3D& P2);
  void Initialize(double X1, double Y1, double X2, double Y2);
  double Eval(const TPoint2D& P) const { return Eval(P.X(), P.Y()); }
  double Eval(double X, double Y) const { return FA * X + FB * Y + FC; }
  // -1 left (Eval < -EpsGeoZero), 1 right, 0 on the line.
  int Classify(const TPoint2D& P) const;
  // Crossing with the infinite line through P3 and P4 (may lie outside P3-P4).
  bool Intersect(const TPoint2D& P3, const TPoint2D& P4, TPoint2D& Pint) const;
  bool Intersect(const TPoint3D& P3, const TPoint3D& P4, TPoint2D& Pint) const;
  bool Intersect(double X3, double Y3, double X4, double Y4, TPoint2D& Pint) const;

 private:
  double FA = 0, FB = 0, FC = 0;
};

class TLine3D {
 public:
  const TPoint3D& P1() const { return FP1; }
  const TPoint3D& P2() const { return FP2; }
  void SetP1(const TPoint3D& P) { FP1 = P; }
  void SetP2(const TPoint3D& P) { FP2 = P; }

  void Initialize(const TPoint3D& P1, const TPoint3D& P2);
  void Initialize(const TPoint3D& P1, const TPoint2D& P2, double Z2);
  void Initialize(const TPoint2D& P1, const TPoint2D& P2, double Z1, double Z2);
  void Initialize(int32_t IDP1, int32_t IDP2, double X1, double Y1, double Z1, double X2,
                  double Y2, double Z2);
  double Lungime2D() const;
  double Lungime3D() const;
  // Height at a plan position: linear in the plan distance from P1 to the
  // position itself (not its projection); beyond the ends it extrapolates.
  double InterpoleazaCota(double X, double Y) const;
  double InterpoleazaCota(const TPoint2D& P) const { return InterpoleazaCota(P.X(), P.Y()); }
  double InterpoleazaCota(const TPoint3D& P) const { return InterpoleazaCota(P.X(), P.Y()); }

 private:
  TPoint3D FP1, FP2;
};

// Crossings of the segment (or, without OnlySegment, the line) P1-P2 with a
// circle: the number of points, 0, 1 or 2, written into I1 and I2.
int IntersectSegmCircle(const TPoint2D& P1, const TPoint2D& P2, const TPoint2D& Centre,
                        double Radius, bool OnlySegment, TPoint2D& I1, TPoint2D& I2);
// The same with an arc; two points come in the order met along the arc.
int IntersectSegmArc(const TPoint2D& P1, const TPoint2D& P2, const TPoint2D& Centre,
                     double StartAngle, double SweepAngle, double Radius, bool OnlySegment,
                     TPoint2D& I1, TPoint2D& I2);

// ---------------------------------------------------------------- triangles

// A plane triangle; side k runs from vertex k to vertex (k + 1) mod 3.
struct TTri2Drec {
  double X[3] = {0, 0, 0};
  double Y[3] = {0, 0, 0};
  bool Utl = false;

  double Area() const;
  double CalcXmed() const { return (X[0] + X[1] + X[2]) / 3; }
  double CalcYmed() const { return (Y[0] + Y[1] + Y[2]) / 3; }
  bool IsEqual(const TTri2Drec& Tri) const;
  // This triangle's side shared with Tri, or -1.
  int FindSegmFrom(const TTri2Drec& Tri) const;
  // Strictly inside or on a side, not at a vertex; never inside a flat triangle.
  bool PointIsInside2D(double PX, double PY) const;
  // Overlap of the interiors; touching at vertices or along a side is not.
  bool IntersectsWith(const TTri2Drec& Tri) const;
};
using TTri2Darray = std::vector<TTri2Drec>;

// Reorders the triangles from the outline inwards: first those with a side
// on the border, then wave by wave their neighbours, the rest last. Running is
// asked before each step; when it answers false the work stops at once, with
// the positions written so far and the former content after them. An empty
// Running never stops.
void SortTrianglesFromBorder(TTri2Darray& Tri2Darray,
                             const std::function<bool()>& Running = {});

// A space triangle of the terrain model. Indexes 0..3; 3 is vertex 0 again.
class TTriangle3D {
 public:
  int32_t Color() const { return FColor; }
  void SetColor(int32_t v) { FColor = v; }
  const TPoint3D& P(int k) const { return FP[k % 3]; }
  void SetP(int k, const TPoint3D& Pt) { FP[k % 3] = Pt; }
  int32_t IDP(int k) const { return FP[k % 3].IDP(); }
  double X(int k) const { return FP[k % 3].X(); }
  double Y(int k) const { return FP[k % 3].Y(); }
  double Z(int k) const { return FP[k % 3].Z(); }

  void Initialize(int32_t IDP0, double X0, double Y0, double Z0, int32_t IDP1, double X1,
                  double Y1, double Z1, int32_t IDP2, double X2, double Y2, double Z2);
  void Initialize(const TPoint3D& P0, const TPoint3D& P1, const TPoint3D& P2);
  // Copies the vertices, not the colour.
  void Assign(const TTriangle3D& Tri);
  double CalcXmed() const;
  double CalcYmed() const;
  double CalcZmed() const;
  double CalcXmin() const;
  double CalcXmax() const;
  double CalcYmin() const;
  double CalcYmax() const;
  double CalcZmin() const;
  double CalcZmax() const;
  void RotOXY(double sinRot, double cosRot);
  void RotOXZ(double sinRot, double cosRot);
  void RotOYZ(double sinRot, double cosRot);
  double CalcAria2D() const;
  double CalcAria3D() const;
  // Inside or on the boundary (vertices included); never in a flat triangle.
  bool PointIsInside2D(double PX, double PY) const;
  bool PointIsInside2D(const TPoint3D& Pins) const { return PointIsInside2D(Pins.X(), Pins.Y()); }
  // Same vertices in plan; this triangle's vertices are reordered to Tri's.
  bool IsEqual2DAndOrd(const TTriangle3D& Tri);
  // Clips the plan segment EP1-EP2 to the triangle (X and Y only).
  bool CutIntersection2DLine(TPoint3D& EP1, TPoint3D& EP2) const;
  double CotaPctIntCuPlanTri(double X, double Y) const;
  // Trace on the level plane Z = Zplan.
  bool UrmaIntTri3DCuPlan(double Zplan, TPoint3D& EP1, TPoint3D& EP2) const;
  // Intersection segment of two space triangles. Both triangles are left
  // rotated into this triangle's frame, as the computation needs them.
  bool UrmaIntTri3DCuTri3D(TTriangle3D& Tri, TPoint3D& EP1, TPoint3D& EP2);

 private:
  int32_t FColor = 256;
  TPoint3D FP[3];
};

// ---------------------------------------------------------------- point and segment lists

class TPoly2D;
class TPoly3D;
class TExtrusion;

class TPointList {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  void Clear() { FItems.clear(); }
  void AddPoint(double X, double Y, double Z);
  void AddPointNotDuplicate(double X, double Y, double Z);
  void InsertPoint(int Index, double X, double Y, double Z);
  void DeletePoint(int Index);
  TPt3DRec GetPoint(int Index) const { return FItems.at(Index); }
  void SetPoint(double X, double Y, double Z, int Index);
  int FindPointXY(double X, double Y) const;
  void SortByZ();
  void GetMinMax(double& Xmin, double& Ymin, double& Zmin, double& Xmax, double& Ymax,
                 double& Zmax) const;
  void GetMinMax(double& Xmin, double& Ymin, double& Xmax, double& Ymax) const;
  void GetMinMax(TPt3DRec& PtMin, TPt3DRec& PtMax) const;
  TPt3DRec GetPtMed() const;

 private:
  std::vector<TPt3DRec> FItems;
};

class TPointIdList {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  void Clear() { FItems.clear(); }
  void AddPoint(int32_t Id, double X, double Y);
  void AddPoint(double X, double Y);  // identifier = Count before the addition
  TPtId2DRec GetPoint(int Index) const { return FItems.at(Index); }
  void SortByX();
  void GetMinMax(TPt3DRec& PtMin, TPt3DRec& PtMax) const;

 private:
  std::vector<TPtId2DRec> FItems;
};

class TLineEndCells;

class TLine2DList {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  void Clear() { FItems.clear(); }
  // Set when an add met a segment already present; never cleared by the list.
  bool FindedDblLines() const { return FFindedDblLines; }
  void AddLine(double X1, double Y1, double X2, double Y2);
  int FindLine(double X1, double Y1, double X2, double Y2) const;
  void AddLineNotDuplicate(double X1, double Y1, double X2, double Y2);
  void AddLineDelDuplicate(double X1, double Y1, double X2, double Y2);
  void DeleteLine(int Index);
  void DelDuplicates();
  void AddLineFromLineList(const TLine2DList& LineList);
  TLine2Drec GetLine(int Index) const { return FItems.at(Index); }
  void SwapPoints(int Index);
  void SetLineUtl(int Index, bool Utl);
  void SetLineUtlForAll(bool Value);
  bool AllLineIsUtl() const;
  void ClearUtlLines();
  void GetMinMax(TPt3DRec& PtMin, TPt3DRec& PtMax) const;

  // --- polygons from segments (sides as chords; the builders read and set the
  // Utl marks and may reverse stored segments)
  // Every side of InPoly; with DelDblLines a side met twice cancels out.
  void AddLineFromPoly(const TPoly2D& InPoly, bool DelDblLines);
  // False only when AddLineFromPoly(InPoly, true) into an empty list cancels
  // no side (FindedDblLines stays false): a quick look, without the list.
  static bool MayFindDblLines(const TPoly2D& InPoly);
  // The sides whose midpoint lies strictly inside (or strictly outside) TestPoly.
  void AddLineFromPoly(const TPoly2D& InPoly, const TPoly2D& TestPoly, bool OnlyInside);
  void AddLineFromPoly(const TPoly2D& InPoly, const TPoly2D& TestPoly1,
                       const TPoly2D& TestPoly2, bool OnlyInside);
  void DelLinesFromPoly(const TPoly2D& InPoly);
  // Replaces every segment by its pieces between its crossings with the others.
  void AddSelfIntLine();
  int FindNorthEstPoint();
  int FindNearNorthOrientationPoint(int pozmax);
  int FindShortLineFromNorth(int pozmax) const;
  // One closed ring chained from the north-east point (empty when none closes).
  void MakePoly(TPoly2D& OutPoly);
  // The rings of the list one after another, as repeated MakePoly and
  // DelLinesFromPoly make and take them out, while more than two segments
  // are left and a ring closes: Before is asked before each ring is made,
  // Take is given each ring taken out; either stops the work by answering
  // false (then false). The segments are indexed once for all the rings.
  bool TakeRings(const std::function<bool()>& Before, const std::function<bool(const TPoly2D&)>& Take);
  // The outer boundary of the set; with UseBigArea the largest ring found.
  void MakeBigPoly(TPoly2D& OutPoly, bool UseBigArea);
  // An open polyline grown from segment 0 in both directions.
  void MakeOpenPoly(TPoly2D& OutPoly);

 private:
  // Grows the ring by the sharpest left turn; marks the chosen segment, or
  // every candidate when MarkAll. True when the ring closed. ends indexes
  // the list's segments by both ends.
  bool GrowRing(TPoly2D& Ring, bool MarkAll, const TLineEndCells& ends);
  // Starts Ring (empty) with the segment next to the north-east point,
  // marked as met; false when there is none.
  bool StartRingFromNorth(TPoly2D& Ring);

  std::vector<TLine2Drec> FItems;
  bool FFindedDblLines = false;
};

class TLine3DList {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  void Clear() { FItems.clear(); }
  void AddLine(double X1, double Y1, double Z1, double X2, double Y2, double Z2,
               int32_t Color);
  void AddLineNotDuplicate(double X1, double Y1, double Z1, double X2, double Y2, double Z2,
                           int32_t Color, bool DelDuplicate);
  void AddLinesFromLineList(const TLine3DList& LineList);
  TLine3Drec GetLine(int Index) const { return FItems.at(Index); }
  TLine3Drec Line(int Index) const { return FItems.at(Index); }
  void SetLine(int Index, double X1, double Y1, double Z1, double X2, double Y2, double Z2,
               int32_t Color);
  void InsertLine(int Index, double X1, double Y1, double Z1, double X2, double Y2,
                  double Z2, int32_t Color);
  void DeleteLine(int Index);
  void SwapPoints(int Index);
  double InterpoleazaCota(int Index, double X, double Y) const;
  double InterpoleazaCota(int Index, const TPoint2D& P) const {
    return InterpoleazaCota(Index, P.X(), P.Y());
  }
  // Crossing of line 1 (whose plan line the caller put into L1) with segment
  // IndexLn2; Px gets the crossing with a height interpolated on line 1 or 2.
  TLineIntersections GetIntersectWithLine(int IndexLn2, double X1, double Y1, double Z1,
                                          double X2, double Y2, double Z2, const TLine2D& L1,
                                          TPoint3D& Px, bool InterpCotaFromLine1) const;
  TLineIntersections GetIntersectWithLine(int IndexLn2, const TLine3Drec& Ln1,
                                          const TLine2D& L1, TPoint3D& Px,
                                          bool InterpCotaFromLine1) const;
  // First index from IndexStart whose segment line 1 crosses inside both
  // segments, away from every end; -1 when none.
  int IntersectsWithLine(int IndexStart, const TLine3Drec& Ln1, TPoint3D& Px,
                         bool InterpCotaFromLine1) const;
  void IntersecWithSelfAndSplitLines();

  // Against polygons: sides as space segments, splitting at their crossings,
  // removing what lies outside a closed polygon.
  void AddLinesFromPoly2D(const TPoly2D* InPoly, bool DeleteDblVx);
  void AddLinesFromPoly3D(const TPoly3D* InPoly);
  void IntersecWithAndSplitLines(const TPoly2D* InPoly);
  void DeleteLinesOutsideOf(const TPoly2D* InPoly);

 private:
  std::vector<TLine3Drec> FItems;
};

// ---------------------------------------------------------------- 2D polyline / polygon

// A 2D polyline or polygon whose sides may be circular arcs (bulges). The
// polygon owns its vertex records; getters return copies, setters ignore an
// index out of range. Side i runs from vertex i to the next vertex; a closed
// polygon's last vertex pairs with vertex 0.
class TPoly2D {
 public:
  int Count() const { return static_cast<int>(FPts.size()); }
  bool Closed() const { return FClosed; }
  void SetClosed(bool v) { FClosed = v; }
  int32_t Color() const { return FColor; }
  void SetColor(int32_t v) { FColor = v; }
  double GenWidth() const { return FGenWidth; }
  void SetGenWidth(double v) { FGenWidth = v; }
  double CotaPoly() const { return FCotaPoly; }
  void SetCotaPoly(double v) { FCotaPoly = v; }
  const QString& NmLay() const { return FNmLay; }
  void SetNmLay(const QString& v) { FNmLay = v; }
  bool HasCen() const { return FHasCen; }
  void SetHasCen(bool v) { FHasCen = v; }
  TPt2DRec Pcen() const { return FPcen; }
  void SetPcen(const TPt2DRec& v) { FPcen = v; }
  double Ocen() const { return FOcen; }
  void SetOcen(double v) { FOcen = v; }
  TPt2DRec Pmin() const { return FPmin; }
  TPt2DRec Pmax() const { return FPmax; }

  // Scratch segments owned by the polygon (crossings with other polygons).
  TLine2DList AuxLine;

  // Releases the vertices and the cached label point and extents; the flags,
  // attributes and AuxLine stay.
  void Clear();
  // Clears this polygon and copies Closed, Color, GenWidth, CotaPoly and the
  // vertices of APoly (not NmLay).
  void CopyFrom(const TPoly2D* APoly);
  void AddPoint(double X, double Y) { FPts.push_back({X, Y, 0}); }
  void AddPoint(double X, double Y, double Bul) { FPts.push_back({X, Y, Bul}); }
  void AddPoint(const TPt2DRec& P) { FPts.push_back(P); }
  void Reserve(int Count) { FPts.reserve(size_t(std::max(Count, 0))); }
  void InsertPoint(int Index, double X, double Y, double Bul);
  void InsertPoint(int Index, const TPt2DRec& Pt);
  void DeletePoint(int Index);
  TPt2DRec GetPoint(int Index) const { return FPts.at(Index); }
  void SetPoint(int Index, double X, double Y, double Bul);
  void SetPoint(int Index, const TPt2DRec& Pt);
  void SetBulge(int Index, double Bul);
  double GetBulge(int Index) const;

  // Area of the vertices taken as a closed ring, arcs included, never negative.
  double Area() const;
  // Length of the sides that exist (arcs by their arc length).
  double Length() const;
  // True when the ring runs counter-clockwise (it needs reversing to be clockwise).
  bool NeedReversedOrientCW() const;
  void OrientCW();
  // Reverses the vertex order; the bulges move so that every arc keeps its shape.
  void Reverse();

  // Extents with arcs (stepped); zero for an empty polygon.
  void GetMinMax(TPt2DRec& PtMin, TPt2DRec& PtMax) const;
  void SetMinMax(bool IgnoreBulge);
  TPt2DRec GetPtMed() const;
  void InflateMinMaxRect(double DX, double DY);
  bool PtInMinMaxRect(double X, double Y) const;
  bool IsMinMaxRectIntersectWith(const TPoly2D& APoly) const;
  bool IsRectangle() const;
  bool IsRectangleParallelToAxes() const;

  // Label point well inside the outline and the upright text direction there.
  void CalcCentroid(double& Xcentr, double& Ycentr, double& OrCentr) const;
  // Fills the cached Pcen and Ocen when ForceRecalc or not HasCen.
  void CalcCentroid(bool ForceRecalc);

  // "X,Y," for every vertex in the program's general number form.
  QString SaveToString() const;
  void LoadFromString(const QString& Str);

  // --- point tests and intersections (sides as chords)
  // 1 inside, 0 on the boundary, -1 outside (always -1 for an open polyline).
  int PointIsInsideLim(double Xi, double Yi, double Eps) const;
  bool PointIsInside(double Xi, double Yi, bool WithMargins, double Eps) const;
  bool PointIsOnLine(double X, double Y, double Eps, int& Index, TPt2DRec& P1,
                     TPt2DRec& P2) const;
  bool PointIsOnLine(double X, double Y, double Eps, TPt2DRec& P1, TPt2DRec& P2) const;
  int PointIsOnLine(double X, double Y, double Eps) const;
  bool IntersectsWithLine(double X1, double Y1, double X2, double Y2, TLstPt2D& LstPt2D) const;
  bool IntersectsWithLine(double X1, double Y1, double X2, double Y2, double& Xint,
                          double& Yint) const;
  bool IntersectsWithLine(double X1, double Y1, double X2, double Y2) const;
  bool IntersectsWithLineEx(double X1, double Y1, double X2, double Y2, double& Xint,
                            double& Yint, bool& PntIsVertices) const;
  bool HaveSegsIntersInside(int& Idx1, int& Idx2, int& Idx3, int& Idx4, double& Xint,
                            double& Yint) const;
  bool HaveAdiacentSegmOverlap(double& Xerr, double& Yerr) const;
  bool HaveSegsIntersWithPolySegs(const TPoly2D* APoly) const;
  bool HaveIntersWithPoly(const TPoly2D* APoly) const;
  bool PolyHaveAllPointsInside(const TPoly2D* APoly, bool WithMargins) const;
  bool PolyHavePointsInside(const TPoly2D* APoly, bool WithMargins) const;
  bool PolyHavePointsOutside(const TPoly2D* APoly, bool WithMargins) const;
  bool HasSameSpace(const TPoly2D* APoly, int& IndexErr1, int& IndexErr2) const;
  bool HasSameSpace(const TPoly2D* APoly) const;
  bool HasEqualAllSegs(const TPoly2D* APoly, int& IndexErr1, int& IndexErr2) const;
  bool HasEqualAllSegs(const TPoly2D* APoly) const;
  bool HasEqualSegs(const TPoly2D* APoly) const;
  bool IsOverlapWithPoly(const TPoly2D* WithPoly) const;
  int FindLine(double X1, double Y1, double X2, double Y2) const;
  int FindVertex(double X, double Y, int FromIndex) const;
  TPt2DRec GetNearPoint(double X, double Y) const;
  bool GetNearSegm(double X, double Y, double& Xperp, double& Yperp) const;

  // --- editing, simplification and derived outlines
  // Joins a segment to an end of an open chain (starts the chain when empty).
  void AddLine(const TPt2DRec& P1, const TPt2DRec& P2);
  // Removes the vertices between the two indexes (ordered and clamped).
  void DeletePoints(int FromIndex, int ToIndex);
  // Every side as a chord, without duplicates.
  void CopyTo(TLine2DList* LstLine) const;
  // The vertices' X and Y (and Zpoly as Z); the array gets Count() elements.
  void CopyTo(TPoint2DArray& PntLst) const;
  void CopyTo(TPoint3DArray& PntLst, double Zpoly) const;
  void Rotate(double Xcen, double Ycen, double AngleRad);
  void Scale(double factX, double factY);
  void ApplyExtrusion(const TExtrusion& Extrusion);
  // Removes repeated consecutive vertices.
  void PurgeVx();
  // Removes sides that go out and come straight back.
  void PurgeLatComune();
  // Removes vertices in the middle of a straight run or of one arc.
  void ClearColinearVx(double EpsDist);
  // Replaces the arcs by stepped chords.
  void ExpandFromBulge();
  // Inserts the vertices of APoly that lie inside this polygon's sides.
  void AddPointsOnSegs(const TPoly2D* APoly);
  // Inserts the crossings of this polygon's sides with IPoly's sides
  // (OnlyOnEdges) or with their extensions (then AuxLine gets the extension
  // segments from IPoly's side ends to the crossings).
  void AddPointsIntersWithPoly(const TPoly2D* IPoly, bool OnlyOnEdges);
  // Start vertices of the sides joining two of the given points; Xn, Yn the
  // first given point on no such side.
  void FindLines(const std::vector<double>& X, const std::vector<double>& Y,
                 std::vector<int>* IdxLin, double& Xn, double& Yn) const;
  // Grows the polygon by a triangle that shares sides with it.
  bool AddTriangle(double X1, double Y1, double X2, double Y2, double X3, double Y3,
                   bool WithTouch);
  // The outer outline of this polygon and Other taken together: both cut at
  // their crossings, their sides walked round the outside, the points of both
  // on its sides added, then the vertices on the line of their neighbours
  // removed (1e-8). Empty when either is open or has fewer than 3 vertices.
  void GetOuterOutlineWith(const TPoly2D& Other, TPoly2D& OutPoly) const;
  // The sides shared with WithPoly as an open polyline.
  bool GetOverlapPoly(const TPoly2D* WithPoly, TPoly2D* OutPoly);
  // Triangles of the ring (chords); true when their areas add up to Area()
  // within EpsGeo4 per hectare (at least EpsGeo4).
  bool Triangulate(bool AddTriToList, TTri2Darray& Tri2Darray) const;

  // Neighbour indexes as the sides define them; -1 when there is none.
  int GetPrevIndex(int Index) const;
  int GetNextIndex(int Index) const;

 private:
  bool SameVertices(int Index1, int Index2, double Eps) const;
  // Calls f(start, end) on the sides as a walk that may insert vertices:
  // f returns the number of vertices it inserted after the side's start.
  template <class F>
  void WalkSidesInserting(F&& f);

  bool IntersectSideWithLine(const TLine2D& Line, const TPt2DRec& P, const TPt2DRec& Q,
                             double S1x, double S1y, double S2x, double S2y, double& Xi,
                             double& Yi) const;
  // Calls f(start index, end index) for each side in side order.
  template <class F>
  void ForEachSide(F&& f) const {
    const int n = Count();
    if (n < 2) return;
    if (FClosed) f(n - 1, 0);
    for (int i = 0; i + 1 < n; ++i) f(i, i + 1);
  }

  std::vector<TPt2DRec> FPts;
  bool FClosed = false;
  int32_t FColor = 256;
  double FGenWidth = 0;
  double FCotaPoly = 0;
  QString FNmLay;
  bool FHasCen = false;
  TPt2DRec FPcen;
  double FOcen = 0;
  TPt2DRec FPmin, FPmax;
};

void CopyLstPt2D(const TLstPt2D& Src, TLstPt2D& Dst);
void JoinLstPt2D(const TLstPt2D& A, const TLstPt2D& B, TLstPt2D& Dst);
void MinMaxXLstPt2D(const TLstPt2D& A, double& MinX, double& MaxX);

// ---------------------------------------------------------------- 3D polyline and circle

class TExtrusion;

class TPoly3D {
 public:
  int Count() const { return static_cast<int>(FPts.size()); }
  bool Closed() const { return FClosed; }
  void SetClosed(bool v) { FClosed = v; }
  int32_t Color() const { return FColor; }
  void SetColor(int32_t v) { FColor = v; }
  const QString& NmLay() const { return FNmLay; }
  void SetNmLay(const QString& v) { FNmLay = v; }
  TPt3DRec Pmin() const { return FPmin; }
  TPt3DRec Pmax() const { return FPmax; }

  // Height points collected by LoadPointsIntersWithPoly and LoadPointsOnSegs;
  // not emptied by Clear.
  TPointList AuxPts;

  void Clear();
  void AddPoint(double X, double Y, double Z) { FPts.push_back({X, Y, Z, 0}); }
  void AddPoint(double X, double Y, double Z, double Bul) { FPts.push_back({X, Y, Z, Bul}); }
  void InsertPoint(int Index, double X, double Y, double Z, double Bul);
  void DeletePoint(int Index);
  TPt3DRec GetPoint(int Index) const { return FPts.at(Index); }
  void SetPoint(int Index, double X, double Y, double Z, double Bul);

  void SetMinMax();
  double Length() const;
  // Replaces every arc by stepped points whose heights rise with the arc length.
  void ExpandFromBulge();
  // A closed polyline gets a copy of vertex 0 at its end; Closed becomes false.
  void ExpandClosed();
  void ApplyExtrusion(const TExtrusion& Extrusion);
  // Appends to AuxPts the plan crossings with IPoly's sides, with the mean of
  // the heights interpolated on both sides.
  void LoadPointsIntersWithPoly(const TPoly3D& IPoly);
  // Appends to AuxPts the vertices of APoly that lie on this polyline's sides.
  void LoadPointsOnSegs(const TPoly3D& APoly);

 private:
  std::vector<TPt3DRec> FPts;
  bool FClosed = false;
  int32_t FColor = 256;
  QString FNmLay;
  TPt3DRec FPmin, FPmax;
};

class TCircle {
 public:
  int32_t Color() const { return FColor; }
  void SetColor(int32_t v) { FColor = v; }
  double XC() const { return FXC; }
  double YC() const { return FYC; }
  double ZC() const { return FZC; }
  void SetXC(double v) { FXC = v; }
  void SetYC(double v) { FYC = v; }
  void SetZC(double v) { FZC = v; }
  double Radius() const { return FRadius; }
  void SetRadius(double v) {  // a negative radius is ignored
    if (v >= 0) FRadius = v;
  }
  const QString& NmLay() const { return FNmLay; }
  void SetNmLay(const QString& v) { FNmLay = v; }

  double Area() const;
  double Perimeter() const;
  // The circle through three plan points; radius 0 (centre unchanged) when
  // two coincide or they are collinear. ZC is never changed.
  void CalcFrom3Points(double X1, double Y1, double X2, double Y2, double X3, double Y3);

 private:
  int32_t FColor = 256;
  double FXC = 0, FYC = 0, FZC = 0, FRadius = 0;
  QString FNmLay;
};

// ---------------------------------------------------------------- polygon sets

using TLstPoly2D = std::vector<TPoly2D*>;  // entries may be null; never freed here

// Error codes of the outline routines (message numbers of the language file).
inline constexpr int kErrIsolatedParcel = 174;
inline constexpr int kErrNoTriangulation = 175;
inline constexpr int kErrInnerHole = 189;
inline constexpr int kErrOutOfMemory = 299;

// Asked at every stage of the outline routines; false stops them at once.
// An empty function never stops.
using TContinueProc = std::function<bool()>;

void MakeOutlinePoly(const TLstPoly2D& Polys, TPoly2D* OutPoly, bool SkipInnerCheck,
                     bool AllowIsolated, int& ErrCode, int& ErrIndex,
                     const TContinueProc& Running = {});
void MakeOutlinePolyEx(const TLstPoly2D& Polys, TPoly2D* OutPoly, bool SkipInnerCheck,
                       bool AllowIsolated, int& ErrCode, int& ErrIndex, QString& InnerArea,
                       QString& InnerCentre, const TContinueProc& Running = {});
void MakeOutlineCore(const TLstPoly2D& Polys, TPoly2D* OutPoly, bool SkipInnerCheck,
                     bool AllowIsolated, bool SumFreeArea, int& ErrCode, int& ErrIndex,
                     QString& InnerArea, QString& InnerCentre, double& FreeArea,
                     const TContinueProc& Running = {});
bool FindInnerPoly(const TPoly2D& Poly, int& Code, QString& InnerArea, QString& InnerCentre);
void CleanPolyOutline(const TPoly2D& InPoly, TPoly2D& OutPoly);
void AddMutualIntersPoints(TPoly2D& P1, TPoly2D& P2);
// The names the terrain join calls these by: each polygon gets the points
// where it crosses the other (repeated vertices removed), and the outer ring
// of a polygon's own sides without its collinear vertices.
inline void AddMutualCrossPoints(TPoly2D& P1, TPoly2D& P2) { AddMutualIntersPoints(P1, P2); }
inline void GetOutlinePoly(const TPoly2D& InPoly, TPoly2D& OutPoly) { CleanPolyOutline(InPoly, OutPoly); }
// The caller owns the polygons of OutList (std::unique_ptr).
void GetIntersectPolys(const TPoly2D& P1, const TPoly2D& P2,
                       std::vector<std::unique_ptr<TPoly2D>>& OutList);
void GetBiggestIntersectPoly(const TPoly2D& P1, const TPoly2D& P2, TPoly2D* OutPoly);
void JoinPolyOutlines(const TPoly2D& P1, const TPoly2D& P2, TPoly2D& OutPoly);

TPt3DRec MidPoint3D(const TPt3DRec& P1, const TPt3DRec& P2);
TPt3DRec InterpolatePoint3D(const TPt3DRec& A, const TPt3DRec& B, double T);

}  // namespace plovit

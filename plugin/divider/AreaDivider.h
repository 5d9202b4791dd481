// The area divider: detaches parts of requested areas from a closed parcel
// outline one after the other. The dividing line is parallel to a side or a
// direction, perpendicular to a side, joins two sides at equal fractions,
// turns about a pivot, runs from a point advanced along a frontage, or
// follows a frontage shifted or offset inwards; its position is found by
// bracketing and bisection until the part's area matches the request.
#pragma once

#include "VertexList.h"

#include <string>

namespace plovit::plugin {

class AreaDivider {
 public:
  VertexList part;
  VertexList remainder;
  Point2 p1, p2;  // kind 4: where the last cut met the first and the second side
  Point2 l1, l2;  // the two ends of the last cut line
  Point2 s;       // kinds 7 and 8: where the next cut path starts
  double rayLength = 0;
  double minFrameWidth = 0;
  double pathDistance = 0;
  VertexList outline;
  VertexList path;
  std::u16string textStyle, areaSuffix;
  double textHeight = 0, widthFactor = 0;
  int frameSwitch = 0;
  double frameMargin = 0, frameWidth = 0;
  double areaTol = 0, wholeTol = 0;
  double areaFactor = 1;
  int16_t decimals = 2;
  int16_t kind = 0;
  int deleteSwitch = 0;
  Point2 a, b, c, d, e;
  int side = 0;
  // How lists are made, shown and offset (the entity layer by default).
  VertexListHost* host = nullptr;

  AreaDivider();
  void Reset();
  bool KindValid() const { return kind >= 1 && kind <= 8; }
  void SetRayLength();
  void CutLineThrough(const Point2& p, double angle, int bothWays);
  int PreviewVectors(double tol, Point2 out[4]);
  int PreviewSecondSide(double tol, Point2 out[4]);
  int AddPathSide(const Point2& p, const Point2& q);
  void AppendOutlineVertex(double x, double y, double bulge) { outline.AppendVertex(x, y, bulge); }
  int PathLength(double* length);
  void Prepare();
  void AdvanceAlongPath(double distance);
  bool ComputePart(double area, double value, bool* touchesPart, bool* touchesRemainder);
  int NextRemainder();
  void ClearLists();
  // Shows the remainder as temporary vectors.
  void ShowRemainder(int mode);

 private:
  VertexListHost& Host();
  void MakeStart(const Point2& p);
  // The part of the outline cut by the line l1-l2 (kept side 1 or 0); its
  // area, or -1 when the cut fails; the crossing count through crossings.
  double CutArea(int keep, VertexList& out, int* crossings);
  double CutPathArea(const VertexList& cutPath, int keep, VertexList& out, int* crossings);
  bool SearchParallel(double area);
  bool SearchTwoSides(double area);
  bool SearchPivot(double area);
  bool SearchFrontage(double area, VertexList& cutPath);
  bool MakeFrontagePath(double m, double beta, VertexList& cutPath);
  bool Matches(double got, double want) const { return NearEqual(got, want, areaTol); }
  int lastCrossings_ = 0;
};

// The plug-in's one divider.
AreaDivider& Divider();

}  // namespace plovit::plugin

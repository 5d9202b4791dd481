// Container2D: the display list of the 2D preview (TDraw2D). Points,
// segments, polylines, framed rectangles, circles, arcs and CAD-like texts in
// world coordinates (X right, Y up), each kind in its own list, plus one order
// list that records the drawing order. The container keeps no extent and
// computes nothing from the coordinates. Needs Qt Gui only, no widgets.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "Geometry.h"  // Point2DRec: one polyline vertex

namespace plovit {

class TDraw2D;

// A colour 0x00BBGGRR (red in the low byte); a system colour has the high
// byte set.
using TColor = uint32_t;

enum TPenStyle : uint8_t {
  psSolid = 0, psDash = 1, psDot = 2, psDashDot = 3, psDashDotDot = 4,
  psClear = 5, psInsideFrame = 6, psUserStyle = 7, psAlternate = 8
};
enum TBrushStyle : uint8_t {
  bsSolid = 0, bsClear = 1, bsHorizontal = 2, bsVertical = 3,
  bsFDiagonal = 4, bsBDiagonal = 5, bsCross = 6, bsDiagCross = 7
};

enum TObjType : uint8_t { otPoint, otLine, otPoly, otChenRect, otCircle, otArc, otText };
// The point of the text box that lies on the insertion point: left, centre or
// right along the baseline; on the baseline, in the middle or at the top.
enum TTextAlign : uint8_t {
  txLeft, txCenter, txRight, txMidLeft, txMidCenter, txMidRight, txTopLeft, txTopCenter, txTopRight
};

struct ObjOrderRec {
  TObjType ObjType = otPoint;
  int32_t ObjIdx = 0;
};
struct PointRec {
  double x = 0, y = 0;
  TColor Cul = 0;
  bool IsDrawFull = false;
};
struct LineRec {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, Wlin = 0;
  TColor Cul = 0;
  TPenStyle LStyle = psSolid;
};
struct ChenRectRec {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, Wlin = 0;
  TColor CulLin = 0, CulHas = 0;
  TBrushStyle BStyle = bsSolid;
  TPenStyle LStyle = psSolid;
};
struct CircleRec {
  double x = 0, y = 0, Rz = 0;
  TColor Cul = 0;
  TPenStyle LStyle = psSolid;
};
// Angles in radians, counter-clockwise from +X; drawn counter-clockwise.
struct ArcRec {
  double x = 0, y = 0, Rz = 0, Ustart = 0, Uend = 0;
  TColor Cul = 0;
  TPenStyle LStyle = psSolid;
  bool Full = false;
};
// A text drawn like a CAD text: height Htxt and ink length Ltxt in world
// units, rotation UtxtX in radians, the font's descent in world units.
struct TextRec {
  double x = 0, y = 0, Htxt = 0, Ltxt = 0, UtxtX = 0, otmDescent = 0;
  TTextAlign Align = txLeft;
  QString FontName, Txt;
  TColor TxtColor = 0;
  bool Italic = false;
};

// A polyline: its vertices, colour, pen style and width in world units (0
// whenever the pen style is not solid).
class TObjPoly {
 public:
  TObjPoly(double AWidth, TColor AColor, TPenStyle APenStyle);
  void AddVx(double Ax, double Ay);
  Point2DRec GetVx(int Index) const;  // a zero vertex outside the list
  // Appends a copy of the first vertex when there are at least two.
  void AddVxClose();
  int Count() const { return int(FVx.size()); }
  void Clear() { FVx.clear(); }
  double Width() const { return FWidth; }
  TColor Color() const { return FColor; }
  TPenStyle PenStyle() const { return FPenStyle; }

 private:
  std::vector<Point2DRec> FVx;
  double FWidth;
  TColor FColor;
  TPenStyle FPenStyle;
};

// One list of records that it owns; getters return copies (a default record
// outside the list).
template <class Rec>
class TRecList2D {
 public:
  int Count() const { return int(FItems.size()); }
  void Clear() { FItems.clear(); }
  Rec Get(int Index) const { return Index >= 0 && Index < Count() ? FItems[size_t(Index)] : Rec{}; }
  void Set(int Index, const Rec& Value) {
    if (Index >= 0 && Index < Count()) FItems[size_t(Index)] = Value;
  }
  void Add(const Rec& r) { FItems.push_back(r); }

 private:
  std::vector<Rec> FItems;
};

class TContainer2D {
 public:
  explicit TContainer2D(TDraw2D* ADraw2D = nullptr) : FDraw2D(ADraw2D) {}
  TContainer2D(const TContainer2D&) = delete;
  TContainer2D& operator=(const TContainer2D&) = delete;

  TDraw2D* Draw2D() const { return FDraw2D; }
  // Number of entities that will be drawn (entries of the order list).
  int CountObj() const { return FLstObjects.Count(); }
  // Set when an addition failed for lack of memory; cleared by ClearAll.
  bool OutOfMemory() const { return FOutOfMemory; }

  void ClearAll();
  void AddPoint(double Ax, double Ay, TColor ACul, bool AIsDrawFull);
  void AddLine(double Ax1, double Ay1, double Ax2, double Ay2, double AWlin, TColor ACul, TPenStyle ALStyle);
  void AddChenRect(double Ax1, double Ay1, double Ax2, double Ay2, double AWlin, TBrushStyle ABStyle, TColor ACulLin,
                   TColor ACulHas, TPenStyle ALStyle);
  void AddCircle(double Ax, double Ay, double ARz, TColor ACul, TPenStyle ALStyle);
  void AddArc(double Ax, double Ay, double ARz, double AUstart, double AUend, TColor ACul, TPenStyle ALStyle,
              bool AFull);
  // An empty text adds nothing.
  void AddText(double Ax, double Ay, double AHtxt, double ALtxt, double AUtxt, double AotmDescent, TTextAlign AAlign,
               const QString& AFontName, const QString& ATxt, TColor ATxtColor, bool AItalic);
  // A polyline: one AddPolyStart, any number of AddPolyVx, an optional
  // AddPolyClose. Vertices before any start go nowhere.
  void AddPolyStart(double Ax, double Ay, double AWlin, TColor ACul, TPenStyle ALStyle);
  void AddPolyVx(double Ax, double Ay);
  void AddPolyClose();

  ObjOrderRec GetObj(int Index) const { return FLstObjects.Get(Index); }
  PointRec GetPoint(int Index) const { return FLstPoints.Get(Index); }
  LineRec GetLine(int Index) const { return FLstLines.Get(Index); }
  // The polyline itself (null outside the list).
  TObjPoly* GetPoly(int Index) const;
  ChenRectRec GetChenRect(int Index) const { return FLstChenRects.Get(Index); }
  CircleRec GetCircle(int Index) const { return FLstCircles.Get(Index); }
  ArcRec GetArc(int Index) const { return FLstArcs.Get(Index); }
  TextRec GetText(int Index) const { return FLstTexts.Get(Index); }
  // Replaces a line, which keeps its place in the order; an index outside
  // the list is ignored.
  void SetLine(int Index, const LineRec& Value) { FLstLines.Set(Index, Value); }

 private:
  template <class List, class Rec>
  void AddEntity(List& list, const Rec& rec, TObjType kind);

  TDraw2D* FDraw2D;
  TRecList2D<ObjOrderRec> FLstObjects;
  TRecList2D<PointRec> FLstPoints;
  TRecList2D<LineRec> FLstLines;
  std::vector<std::unique_ptr<TObjPoly>> FLstPolys;
  TRecList2D<ChenRectRec> FLstChenRects;
  TRecList2D<CircleRec> FLstCircles;
  TRecList2D<ArcRec> FLstArcs;
  TRecList2D<TextRec> FLstTexts;
  bool FOutOfMemory = false;
  TObjPoly* FObjPoly = nullptr;  // the polyline under construction
};

}  // namespace plovit

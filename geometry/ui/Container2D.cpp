#include "Container2D.h"

#include <new>

namespace plovit {

TObjPoly::TObjPoly(double AWidth, TColor AColor, TPenStyle APenStyle)
    : FWidth(APenStyle == psSolid ? AWidth : 0), FColor(AColor), FPenStyle(APenStyle) {}

void TObjPoly::AddVx(double Ax, double Ay) { FVx.push_back({Ax, Ay}); }

Point2DRec TObjPoly::GetVx(int Index) const {
  return Index >= 0 && Index < Count() ? FVx[size_t(Index)] : Point2DRec{};
}

void TObjPoly::AddVxClose() {
  if (FVx.size() > 1) FVx.push_back(FVx.front());
}

void TContainer2D::ClearAll() {
  FLstObjects.Clear();
  FLstPoints.Clear();
  FLstLines.Clear();
  FLstPolys.clear();
  FLstChenRects.Clear();
  FLstCircles.Clear();
  FLstArcs.Clear();
  FLstTexts.Clear();
  FObjPoly = nullptr;
  FOutOfMemory = false;
}

// The entity, then its order entry; only a lack of memory is caught. An
// entity whose order entry could not be added stays in its list, undrawn.
template <class List, class Rec>
void TContainer2D::AddEntity(List& list, const Rec& rec, TObjType kind) {
  try {
    list.Add(rec);
    FLstObjects.Add({kind, int32_t(list.Count() - 1)});
  } catch (const std::bad_alloc&) {
    FOutOfMemory = true;
  }
}

void TContainer2D::AddPoint(double Ax, double Ay, TColor ACul, bool AIsDrawFull) {
  AddEntity(FLstPoints, PointRec{Ax, Ay, ACul, AIsDrawFull}, otPoint);
}

void TContainer2D::AddLine(double Ax1, double Ay1, double Ax2, double Ay2, double AWlin, TColor ACul,
                           TPenStyle ALStyle) {
  AddEntity(FLstLines, LineRec{Ax1, Ay1, Ax2, Ay2, AWlin, ACul, ALStyle}, otLine);
}

void TContainer2D::AddChenRect(double Ax1, double Ay1, double Ax2, double Ay2, double AWlin, TBrushStyle ABStyle,
                               TColor ACulLin, TColor ACulHas, TPenStyle ALStyle) {
  AddEntity(FLstChenRects, ChenRectRec{Ax1, Ay1, Ax2, Ay2, AWlin, ACulLin, ACulHas, ABStyle, ALStyle}, otChenRect);
}

void TContainer2D::AddCircle(double Ax, double Ay, double ARz, TColor ACul, TPenStyle ALStyle) {
  AddEntity(FLstCircles, CircleRec{Ax, Ay, ARz, ACul, ALStyle}, otCircle);
}

void TContainer2D::AddArc(double Ax, double Ay, double ARz, double AUstart, double AUend, TColor ACul,
                          TPenStyle ALStyle, bool AFull) {
  AddEntity(FLstArcs, ArcRec{Ax, Ay, ARz, AUstart, AUend, ACul, ALStyle, AFull}, otArc);
}

void TContainer2D::AddText(double Ax, double Ay, double AHtxt, double ALtxt, double AUtxt, double AotmDescent,
                           TTextAlign AAlign, const QString& AFontName, const QString& ATxt, TColor ATxtColor,
                           bool AItalic) {
  if (ATxt.isEmpty()) return;
  AddEntity(FLstTexts, TextRec{Ax, Ay, AHtxt, ALtxt, AUtxt, AotmDescent, AAlign, AFontName, ATxt, ATxtColor, AItalic},
            otText);
}

void TContainer2D::AddPolyStart(double Ax, double Ay, double AWlin, TColor ACul, TPenStyle ALStyle) {
  // The polyline is pointed at only once the list owns it: a start that
  // fails leaves no polyline under construction, and its vertices go nowhere.
  FObjPoly = nullptr;
  try {
    auto poly = std::make_unique<TObjPoly>(AWlin, ACul, ALStyle);
    poly->AddVx(Ax, Ay);
    FLstPolys.push_back(std::move(poly));
    FObjPoly = FLstPolys.back().get();
    FLstObjects.Add({otPoly, int32_t(FLstPolys.size() - 1)});
  } catch (const std::bad_alloc&) {
    FOutOfMemory = true;
  }
}

void TContainer2D::AddPolyVx(double Ax, double Ay) {
  if (!FObjPoly) return;
  try {
    FObjPoly->AddVx(Ax, Ay);
  } catch (const std::bad_alloc&) {
    FOutOfMemory = true;
  }
}

void TContainer2D::AddPolyClose() {
  if (!FObjPoly) return;
  try {
    FObjPoly->AddVxClose();
  } catch (const std::bad_alloc&) {
    FOutOfMemory = true;
  }
}

TObjPoly* TContainer2D::GetPoly(int Index) const {
  return Index >= 0 && Index < int(FLstPolys.size()) ? FLstPolys[size_t(Index)].get() : nullptr;
}

}  // namespace plovit

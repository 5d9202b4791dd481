// TRectReal: an axis-parallel rectangle in real coordinates with a name, and
// TRectRealList, a list that owns copies of such rectangles.
#pragma once

#include <QPointF>
#include <QString>

#include <vector>

namespace plovit {

struct TRectReal {
  double Left = 0, Bottom = 0, Right = 0, Top = 0;
  double AlignmentPointDistance = 0;
  QString id;

  // Note the order of the arguments; id is emptied.
  void SetValues(double ALeft, double ARight, double ABottom, double ATop);
  bool PointIsInside(double X, double Y) const;  // sides included
  bool IsInside(const TRectReal& R) const;       // within R, sides included
  bool IsEmpty() const;
  void Offset(double DX, double DY);
  QPointF GetCenter() const;
  // 1 (Right, Top), 2 (Right, Bottom), 3 (Left, Bottom), any other (Left, Top).
  QPointF GetCorner(int Index) const;
};

// Result = A widened to contain B (unless B is empty); false with an all-zero
// Result when that is empty. A itself is not tested for emptiness.
bool UnionRectReal(TRectReal& Result, const TRectReal& A, const TRectReal& B);
bool IsSameValue(double A, double B, double Tol);

class TRectRealList {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  void Clear() { FItems.clear(); }
  void AddRect(const TRectReal& rect) { FItems.push_back(rect); }
  void DeleteRect(int Index);
  TRectReal Get(int Index) const;  // all zero out of range
  void Put(int Index, const TRectReal& rect);
  TRectReal Rects(int Index) const { return Get(Index); }
  // The list must not be empty (std::out_of_range otherwise).
  TRectReal FirstRect() const { return FItems.at(0); }
  TRectReal LastRect() const { return FItems.at(FItems.size() - 1); }

 private:
  std::vector<TRectReal> FItems;
};

}  // namespace plovit

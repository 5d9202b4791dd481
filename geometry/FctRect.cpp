#include "FctRect.h"

#include <algorithm>
#include <cmath>

namespace plovit {

void TRectReal::SetValues(double ALeft, double ARight, double ABottom, double ATop) {
  Left = ALeft;
  Right = ARight;
  Bottom = ABottom;
  Top = ATop;
  id.clear();
}

bool TRectReal::PointIsInside(double X, double Y) const {
  return Left <= X && X <= Right && Bottom <= Y && Y <= Top;
}

bool TRectReal::IsInside(const TRectReal& R) const {
  return Left >= R.Left && Bottom >= R.Bottom && Right <= R.Right && Top <= R.Top;
}

bool TRectReal::IsEmpty() const { return Right <= Left + 1e-10 || Top <= Bottom + 1e-10; }

void TRectReal::Offset(double DX, double DY) {
  Left += DX;
  Right += DX;
  Bottom += DY;
  Top += DY;
}

QPointF TRectReal::GetCenter() const { return {(Left + Right) / 2, (Bottom + Top) / 2}; }

QPointF TRectReal::GetCorner(int Index) const {
  switch (Index) {
    case 1: return {Right, Top};
    case 2: return {Right, Bottom};
    case 3: return {Left, Bottom};
    default: return {Left, Top};
  }
}

bool UnionRectReal(TRectReal& Result, const TRectReal& A, const TRectReal& B) {
  Result = A;
  if (!B.IsEmpty()) {
    Result.Left = std::min(Result.Left, B.Left);
    Result.Bottom = std::min(Result.Bottom, B.Bottom);
    Result.Right = std::max(Result.Right, B.Right);
    Result.Top = std::max(Result.Top, B.Top);
  }
  if (Result.IsEmpty()) {
    Result = TRectReal{};
    return false;
  }
  return true;
}

bool IsSameValue(double A, double B, double Tol) { return std::fabs(A - B) < Tol; }

void TRectRealList::DeleteRect(int Index) {
  if (Index >= 0 && Index < Count()) FItems.erase(FItems.begin() + Index);
}

TRectReal TRectRealList::Get(int Index) const {
  return Index >= 0 && Index < Count() ? FItems[Index] : TRectReal{};
}

void TRectRealList::Put(int Index, const TRectReal& rect) {
  if (Index >= 0 && Index < Count()) FItems[Index] = rect;
}

}  // namespace plovit

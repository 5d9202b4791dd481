#include "LstExtended.h"

#include <algorithm>
#include <cmath>

namespace plovit {

void TExtendedList::Add(double AExtended, bool OnlyUnique, double Eps) {
  if (OnlyUnique && IndexOf(AExtended, Eps) >= 0) return;
  FItems.push_back(AExtended);
}

void TExtendedList::Add(const TExtendedList& AExtendedList, bool OnlyUnique, double Eps) {
  const std::vector<double> items = AExtendedList.FItems;  // may be this list
  for (double v : items) Add(v, OnlyUnique, Eps);
}

int TExtendedList::IndexOf(double AExtended, double Eps) const {
  for (int i = 0; i < Count(); ++i)
    if (std::fabs(FItems[i] - AExtended) < Eps) return i;
  return -1;
}

void TExtendedList::Insert(int Index, double AExtended) {
  if (Index < 0 || Index > Count()) return;
  FItems.insert(FItems.begin() + Index, AExtended);
}

int TExtendedList::Remove(double AExtended, double Eps) {
  const int i = IndexOf(AExtended, Eps);
  if (i >= 0) FItems.erase(FItems.begin() + i);
  return i;
}

void TExtendedList::Delete(int Index) {
  if (Index >= 0 && Index < Count()) FItems.erase(FItems.begin() + Index);
}

void TExtendedList::Swap(int Index1, int Index2) {
  if (Index1 < 0 || Index1 >= Count() || Index2 < 0 || Index2 >= Count()) return;
  std::swap(FItems[Index1], FItems[Index2]);
}

void TExtendedList::Sort() { std::sort(FItems.begin(), FItems.end()); }

int TExtPoints3DList::FindPoint(double AX, double AY, double Eps) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (std::fabs(FItems[i].X - AX) < Eps && std::fabs(FItems[i].Y - AY) < Eps) return int(i);
  return -1;
}

}  // namespace plovit

// TExtendedList: an ordered list of reals with tolerance search and unique
// adding; TExtPoints2DList: a list of indexed plane points; TExtPoints3DList:
// a list of space points found by their plane position.
#pragma once

#include <cstdint>
#include <vector>

namespace plovit {

class TExtendedList {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  double operator[](int Index) const { return FItems.at(Index); }
  double Extendeds(int Index) const { return FItems.at(Index); }
  void SetExtendeds(int Index, double Value) { FItems.at(Index) = Value; }

  // Appends, unless OnlyUnique and a value within Eps is present.
  void Add(double AExtended, bool OnlyUnique, double Eps);
  void Add(const TExtendedList& AExtendedList, bool OnlyUnique, double Eps);
  double First() const { return FItems.empty() ? -1 : FItems.front(); }
  double Last() const { return FItems.empty() ? -1 : FItems.back(); }
  // First index whose value differs by strictly less than Eps (Eps 0 never matches).
  int IndexOf(double AExtended, double Eps) const;
  void Insert(int Index, double AExtended);  // 0 <= Index <= Count, else nothing
  int Remove(double AExtended, double Eps);  // the removed index, or -1
  void Delete(int Index);                    // out of range: nothing
  void Swap(int Index1, int Index2);         // out of range: nothing
  void Sort();
  void Clear() { FItems.clear(); }

 private:
  std::vector<double> FItems;
};

struct TExtPoint2D {
  int32_t Idx = 0;
  double X = 0, Y = 0;
};

class TExtPoints2DList {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  void Add(int32_t AIdx, double AX, double AY) { FItems.push_back({AIdx, AX, AY}); }
  TExtPoint2D ExtPoint2D(int Index) const { return FItems.at(Index); }
  void SetExtPoint2D(int Index, const TExtPoint2D& P) { FItems.at(Index) = P; }
  void Clear() { FItems.clear(); }

 private:
  std::vector<TExtPoint2D> FItems;
};

struct TExtPoint3D {
  double X = 0, Y = 0, Z = 0;
};

class TExtPoints3DList {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  void Add(double AX, double AY, double AZ) { FItems.push_back({AX, AY, AZ}); }
  TExtPoint3D Point(int Index) const { return FItems.at(Index); }
  // The first point whose X and Y both lie closer than Eps to AX and AY; -1 when none.
  int FindPoint(double AX, double AY, double Eps) const;
  void Clear() { FItems.clear(); }

 private:
  std::vector<TExtPoint3D> FItems;
};

}  // namespace plovit

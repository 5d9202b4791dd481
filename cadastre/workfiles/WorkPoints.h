// The point operations shared by the sector, multiple-cadastre and UAT works
// (module WorkPoints): renaming the points of outlines from a start name so
// that a point met again keeps the name it got first, and TOverlapLat, the
// record of which sides of a list of polygons coincide with a side of
// another polygon.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace plovit {
class TPoly2D;
class TCoo;
}

namespace plovit::cadastre {

class TParcela;
struct TParcPoint;

// The distinct points of a point list (a later point of the same name and
// position, within one decimal beyond the coordinate decimals, dropped),
// sorted by name when workWithPts, as points with their own X and Y.
void WorkCooToPoints(TCoo& coo, bool workWithPts, std::vector<TParcPoint>& out);

// What a long routine asks before each stage: while a command runs (the
// process flag set when it starts), whether it has not been stopped; a call
// made outside a command is never stopped.
std::function<bool()> WorkStopWatch();

// The start name split into prefix, number and suffix ("P10" gives "P", 10,
// ""; "12A" gives "", 12, "A"; "X" gives "X", 1, ""); the counter starts at
// the number, or 1 when there is none.
struct TRenumCounter {
  QString Prefix, Suffix;
  int64_t Next = 1;
  explicit TRenumCounter(const QString& startNr);
  QString Take() { return Prefix + QString::number(Next++) + Suffix; }
};

// Renames the outline's points in order: a point at the position of a point
// of registry (within the model's tolerance) takes that point's name (and,
// with takeCoords, its coordinates); any other gets the next name and joins
// the registry. True when the outline has points.
bool RenumParcelPoints(TParcela& outline, TParcela& registry, TRenumCounter& counter, bool takeCoords);

class TOverlapLat {
 public:
  TOverlapLat();
  // Call once per polygon, in order, with its number of sides.
  void AddPolyCount(int polyCount);
  // Sizes the slots after the last AddPolyCount (pairs recorded stay).
  void SetCountFromPolyCount();
  int Count() const { return FCount; }
  void SetLatIndex(int idxPL1, int idxVX1, int idxPL2, int idxVX2);
  bool IsLatOverlap(int idxPL, int idxVX) const;
  bool IsPolyOverlap(int idxPL1, int idxPL2) const;
  bool HasNoOverlapPoly(int idxPL) const;
  // The first run of unshared sides of polygon idxPL (whose points are those
  // of fromPoly) as an open polyline in outPoly; a run that reaches the last
  // side goes on with side 0. True when outPoly holds more than one point.
  bool GetNoOverlapPoly(int idxPL, const TPoly2D* fromPoly, TPoly2D* outPoly) const;

 private:
  void SetCount(int value);
  int GetLatIndex(int idxPL, int idxVX) const;
  int GetPolyLatCount(int idxPL) const;
  int PolyCount() const { return int(FLstPolyCount.size()) - 1; }
  std::vector<int32_t> FLstPolyCount;
  std::vector<int32_t> FVectPoly, FVectLat;
  int FCount = 0;
};

}  // namespace plovit::cadastre

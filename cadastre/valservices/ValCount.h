// The counting of the received properties of one delivery: each property of
// the sector table (or of every sector file of a UAT) goes into one payment
// category — B identified owners, C unidentified owners, D reserve of the
// local land commission — and one land destination — outside the built-up
// area (1), inside it (2), mixed (3). The mixed properties of each category
// are kept with their inside and outside areas for the documents' tables.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "GenValueOptVUD.h"

namespace plovit::cadastre {

class TWorkRowStore;
struct TWorkRecord;
class TWorkProgress;

// Who opened the report is the program's documentation kind (TModeVUD of
// the settings): the sector editor (tmSC, its table holds the property
// rows) or the UAT editor (tmUAT, its table names the sector files in
// column 4).

// One mixed property: land identifier and the areas (m²) of its land
// sub-parcels outside and inside the built-up area.
struct TElemImob {
  QString IdTeren;
  double SupExtra = 0;
  double SupIntra = 0;
  bool operator==(const TElemImob&) const = default;
};

// Natural order of two mixed properties by land identifier: digit runs
// compare as numbers (2 before 10, 10 before 10A). Negative, 0 or positive.
int CompareElemImob(const TElemImob& a, const TElemImob& b);

// The mixed properties of one category.
class TElemImobMixt {
 public:
  int Count() const { return int(FItems.size()); }
  bool IsEmpty() const { return FItems.empty(); }
  void Clear() { FItems.clear(); }
  void Add(const TElemImob& e) { FItems.push_back(e); }
  void Add(const QString& idTeren, double supExtra, double supIntra) { FItems.push_back({idTeren, supExtra, supIntra}); }
  // An index outside the list gives an empty record.
  TElemImob GetElemImob(int index) const;
  // An index outside the list is ignored.
  void SetElemImob(int index, const TElemImob& value);
  // By CompareElemImob; equal identifiers keep their order.
  void Sort();

 private:
  std::vector<TElemImob> FItems;
};

// The shares (per cent) of a mixed property inside and outside the built-up
// area. A property whose sub-parcels have no area at all gets 0 % on both
// sides and NoArea, so that no division by zero reaches a document.
struct TMixtShares {
  double PI = 0, PE = 0;
  bool NoArea = false;
};
TMixtShares MixtShares(const TElemImob& e);

struct TValCounts {
  int32_t FA = 0, FB = 0, FC = 0, FD = 0;
  int32_t FB1 = 0, FB2 = 0, FB3 = 0, FC1 = 0, FC2 = 0, FC3 = 0, FD1 = 0, FD2 = 0, FD3 = 0;
  double FSupA = 0, FSupB = 0, FSupC = 0, FSupD = 0;
  TElemImobMixt FElemImobMixtId, FElemImobMixtNe, FElemImobMixtCL;  // mixed properties of B, C, D
  bool FSumIsCalc = false;

  void Reset();
  // Counts one property from its land identifier and its row's record (its
  // description, holders and registrations read, described telling whether
  // the description was read). False when it was not (an empty or an
  // unreadable description): the property is not counted.
  bool AddImobToCalc(const QString& idTeren, const TWorkRecord& rec, bool described);
  // The mixed properties whose sub-parcels have no area (listed with 0 %).
  QStringList MixedWithoutArea() const;
};

// How a count runs: progress per table row (per sector file in the UAT mode),
// a stop asked between rows, and the resolver of the sector-file names of a
// UAT table (ExpandSectorFileName when not given).
struct TValCountRun {
  TWorkProgress* Progress = nullptr;
  std::function<bool()> KeepGoing;
  std::function<QString(const QString&)> ResolveSectorFile;
};

// Fills counts from the table, once: nothing is done when FSumIsCalc is set.
// In the UAT mode a sector file that is missing or cannot be read is passed
// over. False when stopped: the counts are then reset and FSumIsCalc stays
// off, so no document is written from a partial count.
bool CalcSums(TValCounts& counts, const TWorkRowStore& grid, TModeVUD mode, const TValCountRun& run = {});

}  // namespace plovit::cadastre

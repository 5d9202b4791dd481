// Plan sheets of a cadastral sector and the insertions of the sector-number
// block (module IdentPlnsVUD).
//
// The CAD side writes the outlines of the numbered plan sheets into the
// exchange file as records
//   ENT_PLNS / (not used) / sheet number / one vertex per line: name X Y / END
// and answers "PLNS_SAVED"; TIdentPlns reads them and gives a parcel the
// numbers of the sheets it lies on. TElemInsBlkList collects the points where
// the sector-number drawing inserts its block.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Geometry.h"

namespace plovit::cadastre {
class TParcela;
}

namespace plovit::cadastre {

// The plan sheets: closed black polygons owning their vertices, the sheet
// number kept as the polygon's layer name.
class TIdentPlns {
 public:
  int Count() const { return int(FItems.size()); }
  void Clear() { FItems.clear(); }
  // Takes ownership; the polygon's layer name becomes the sheet number.
  void Add(std::unique_ptr<TPoly2D> poly, const QString& nrPlns);
  // nullptr outside the list.
  const TPoly2D* GetPoly2D(int index) const;
  // Reads the sheet records of the exchange file and sorts them. The file is
  // emptied only when its first line is "ENT_PLNS", so that another pending
  // answer in it is left alone. False, with the reason, when the file cannot
  // be read or holds no sheet record.
  bool LoadFromFile(const QString& fileName, QString* why = nullptr);
  // The numbers of the sheets on which some point of the parcel lies inside
  // (not on the outline), joined by the enumeration separator without its
  // blanks; empty without sheets, parcel or points.
  QString GetImobNrPlns(const cadastre::TParcela* parc) const;
  void SetMinMaxForAll();
  // By sheet number left-padded with "0" to 16 characters (numeric numbers
  // sort by value).
  void Sort();

 private:
  std::vector<std::unique_ptr<TPoly2D>> FItems;
};

// One insertion of the sector-number block.
struct TElemInsBlk {
  QString NrSect;
  double X = 0, Y = 0;  // the centroid of the sector's outline piece
  double Dmax = 0;      // free radius: nearest side of the sector or of the sheet
  uint8_t DT = 0;       // 0 extravilan, 1 intravilan, 2 mixed
  bool operator==(const TElemInsBlk&) const = default;
};

class TElemInsBlkList {
 public:
  int Count() const { return int(FItems.size()); }
  void Clear() { FItems.clear(); }
  void Add(const TElemInsBlk& rec) { FItems.push_back(rec); }
  void Add(const QString& nrSect, double x, double y, double dmax, uint8_t dt) { FItems.push_back({nrSect, x, y, dmax, dt}); }
  // An empty record outside the list.
  TElemInsBlk GetElemInsBlk(int index) const;
  // Nothing outside the list.
  void SetElemInsBlk(int index, const TElemInsBlk& value);

 private:
  std::vector<TElemInsBlk> FItems;
};

}  // namespace plovit::cadastre

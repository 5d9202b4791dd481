// NrSC: the numbers of the cadastral sectors in the plan sheets, without
// widgets. For every sector (its number, land destination and limit) the
// finder gives one insertion per sheet it shows: the sector inside a sheet,
// a sheet inside the sector, or each piece where the limit crosses a sheet
// (a piece not larger than the least area skipped on request). The writer
// makes the script that erases the old blocks inside the sheets, inserts the
// block with its attribute at each insertion (moved to free space on
// request, scaled by the sector's destination, a wide number narrowed) and
// prints the counts. The dialog (widgets/) picks the sheets in the CAD and
// calls these.
//
// A sheet found inside one sector is "taken" for the rest of one drawing
// only: every drawing starts with no sheet taken, so a second drawing gives
// the same blocks.
#pragma once

#include "Geometry.h"
#include "IdentPlnsVUD.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace plovit { class TIniFis; }
namespace plovit::cadastre { class TWorkRowStore; }
namespace plovit::cadastre {


// "Section DrawNrSC" of the documentation-options file.
inline constexpr char kSecDrawNrSC[] = "Section DrawNrSC";

struct TNrSCSettings {
  bool DelBlkInsPlns = true;  // erase the blocks already inside the sheets
  bool FindPosBlk = true;     // look for free space round the point
  double DiamBlk = 12.0;      // the block's diameter on paper, mm
  bool AvoidMinIns = true;    // skip pieces not larger than SupMinIns
  double SupMinIns = 2000;    // m²
  double FactScExtrav = 1.0, FactScIntrav = 0.5, FactScMixt = 1.0;
  bool operator==(const TNrSCSettings&) const = default;
};
TNrSCSettings ReadNrSCSettings(const TIniFis& ini, const TNrSCSettings& def = TNrSCSettings());
// Writes the eight keys into the file, a few tries 200 ms apart while it
// cannot be written; then the settings file's message and false.
bool SaveNrSCSettings(const QString& iniFile, const TNrSCSettings& s);

// The land destination of a UAT grid's word: "Extravilan" 0, "Intravilan" 1,
// "Mixt" 2 (exact), else 255.
uint8_t NrSCDestFromWord(const QString& word);
// The block scale factor of a destination (1 for 255).
double NrSCScaleFactor(const TNrSCSettings& s, uint8_t dt);

// One sector: its number, land destination and limit.
struct TNrSCSector {
  QString Nr;
  uint8_t DT = 255;
  TPoly2D Limit;
};
// The sectors of a UAT work's rows: every row after the fixed ones that has
// an outline (a sector limit), with the number of column 2 and the
// destination of column 6's word.
std::vector<TNrSCSector> NrSCSectorsFromRows(const cadastre::TWorkRowStore& rows);

class TNrSCFinder {
 public:
  // The sheets are read, never changed; no sheet is taken at the start.
  explicit TNrSCFinder(const cadastre::TIdentPlns& sheets);
  // Adds the insertions of one sector to out; the sector's extent widens the
  // finder's extent.
  void AddSector(const QString& nr, uint8_t dt, const TPoly2D& limit, const TNrSCSettings& s,
                 cadastre::TElemInsBlkList& out);
  // The extent of the sheets and of the sectors added (reset: 1.6e306 and -1.6e306).
  double Xmin = 1.6e306, Ymin = 1.6e306, Xmax = -1.6e306, Ymax = -1.6e306;
  void Widen(const TPoly2D& p);

 private:
  const cadastre::TIdentPlns& FSheets;
  std::vector<bool> FTaken;
};

// The pieces of the common area of two closed polygons whose sides cross.
std::vector<TPoly2D> NrSCOverlapPieces(const TPoly2D& a, const TPoly2D& b);

// The block and its layer.
struct TNrSCBlock {
  QString File;        // the block's drawing file
  QString AttrName;    // the attribute tag receiving the number
  double LngMaxAtr = 0;  // widest number at full width (Arial, height 5); 0 no limit
  QString Lay;         // the blocks' layer; empty: the current layer
  int32_t Cul = 256;
  double Gros = 0;
  QString Name() const;  // the file name without folder and extension
  QString Path() const;  // the file's folder
};

// The attribute width factor of a number: LngMaxAtr over its width in Arial
// at height 5 when wider, else 0 (no change).
double NrSCWidthFactor(const QString& nr, double LngMaxAtr);

// Writes the script (nothing without insertions); true when it was saved.
bool WriteNrSCScript(const QString& fileName, const cadastre::TIdentPlns& sheets,
                     const cadastre::TElemInsBlkList& ins, const TNrSCBlock& blk, const TNrSCSettings& s,
                     double ScPlan, double Xmin, double Ymin, double Xmax, double Ymax);

}  // namespace plovit::cadastre

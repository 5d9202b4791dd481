// The rows of the multiple-cadastre table taken from the drawing: the
// CAD side writes the works' data kept with the drawing into the exchange
// file ("PLOVIT_CM" header of 36 lines, "PLOVIT_PP" supplementary
// information, one "IMOB_DATA" record per work in the oldest or the counted
// layout, each with its outline, sub-properties and buildings) and starts
// the editor with "GCM". The records are read into a fresh table; compressed
// cell texts are inflated with a cap, so that a damaged or oversized value
// is refused for its cell (message 2752) and the reading goes on. A row whose
// description did not inflate keeps what was read, its description cell
// empty: the description made from its other cells is offered, and taken
// only when the user agrees (OfferRebuiltDescsCM).
#pragma once

#include "EditingNames.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

#include "DescImobRows.h"
#include "InfoLucr.h"

namespace plovit::cadastre {
class TWorkRowStore;
struct TParcPoint;
struct TPersAut;
}

namespace plovit::cadastre::editing {

// The values of a "GCM" start the reading uses: the drawing (fourth), the
// works announced (seventh) and the document mode (eighth: a text that
// begins with "T" or "t").
struct TCMCadStart {
  QString drawingFile;
  int announced = 0;
  bool documentMode = false;
};
// args: the program's arguments, the code at index 1.
TCMCadStart CMCadStartFromArgs(const QStringList& args);

// The authorised person of the drawing's records header, v its lines from
// the first (the version): the kind on line 2 ("PJA": a legal person), then
// the last and first names, the personal code, the authorisation's series
// and number, the class's index and name (lines 3 to 9).
void ReadRecordsAuthor(const QStringList& v, TPersAut& a);
// A point line of the drawing's records into p, its coordinates rounded to
// nrZecCoo decimals when roundCoo asks; false for a line that is not a point.
bool ReadRecordsPoint(const QString& line, bool roundCoo, int nrZecCoo, TParcPoint& p);

// What a table row gives the description made from it: the default land
// use and land note, the locality and the placement (0 to 2, else 0) of its
// work, and the row's cells (the outline points left to the caller).
TRowSCInput RowDescInput(const TWorkRowStore& rows, int row, const QString& defCategFol, const QString& defMentiuni,
                         int32_t siruta, uint8_t dest);

// The oldest and newest versions of the drawing's data the reader takes.
inline constexpr int kCMRecordsMinVersion = 13000, kCMRecordsMaxVersion = 17300;

// What a description built from the row is made with when the row's own
// does not read.
struct TCMRecordDefaults {
  uint8_t operType = 255, imobType = 0;
  bool roundCoo = false;
  int nrZecCoo = 3;
};

// The description a row would get from its other cells (its outline, the
// sub-properties and buildings of its record) when its own did not inflate
// or does not read.
struct TCMDescRebuild {
  int row = 0;
  QString csv;
  QString kept;  // the cell as read: empty when it did not inflate, else the text that does not read
};

struct TCMRecordsRead {
  bool hasHeader = false;
  int works = 0;           // work records read
  int refusedMsg = 0;      // 291 too old, 2911 too new: the reading stopped there
  int version = 14200;     // the header's data version
  TInfo info;
  bool hasInfoSupl = false;
  QString infoSuplCsv;
  std::vector<QPoint> inflateFailed;  // (column, row) of the cells message 2752 names
  std::vector<TCMDescRebuild> descRebuilt;  // not yet in the rows: see OfferRebuiltDescsCM
  bool Any() const { return hasHeader || works > 0; }
};

// The lines read into rows (the store's data rows are replaced; row 1 is
// the first work). The store's rows are all the caller's: it reads into a
// fresh table and takes it over when it likes the result.
TCMRecordsRead ReadCadRecordsCM(const QStringList& lines, TWorkRowStore& rows, const TCMRecordDefaults& d);

// The rows of descRebuilt named in one question (and on stderr): on Yes each
// row's description cell takes the one made from its cells, otherwise the
// rows stay as read (the default sink of a run without a window says No).
// Gives the number of rows given a description.
int OfferRebuiltDescsCM(const TCMRecordsRead& res, TWorkRowStore& rows);

// A version text ("17.3") as the reader counts it (17300).
int CMVersionFromText(const QString& text);

}  // namespace plovit::cadastre::editing

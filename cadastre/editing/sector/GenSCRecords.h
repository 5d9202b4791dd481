// The sector table taken from the drawing: before a "GSC" start the CAD
// side writes the drawing's data into the exchange file, one value per
// line: the work information ("PLOVIT_SC", 35 lines after the tag, read
// only for versions 13.0 to 17.3), the supplementary information
// ("PLOVIT_PP"), handles renamed by the drawing ("NEW_ID") and one
// "IMOB_DATA" record per property in the short or the field layout, each
// with its outline and its buildings ("CONSTR_IMOB"). The sector number
// most often met in the records wins when the work has none.
//
// The lines are read into a fresh table that the caller takes over only
// when the reading succeeded: a version outside the gate (message 291 or
// 2911) or a malformed list (a count that is no number, a count beyond the
// lines) is refused as a whole and the caller's table stays as it was. A
// record whose compressed field does not inflate is refused alone and named
// (message 2752): no half-decoded text enters the table.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>

#include "InfoLucr.h"
#include "PersAutVUD.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

inline constexpr int kSCRecordsMinVersion = 13000, kSCRecordsMaxVersion = 17300;
// The data version of a property when neither it nor the work names one.
inline constexpr int kSCRecordsDefVersion = 14200;

struct TSCRecordDefaults {
  bool roundCoo = false;
  int nrZecCoo = 3;
  // The authorised person of the documentation options: it replaces the
  // work's when both are the same person (its full record is kept there).
  bool hasOptPers = false;
  cadastre::TPersAut optPers;
};

struct TSCRecordsRead {
  bool refused = false;   // nothing may be taken (why says what)
  int refusedMsg = 0;     // 291 too old, 2911 too new
  QString why;
  bool hasHeader = false;
  int version = kSCRecordsDefVersion;  // the work's data version
  TInfo info;
  bool hasInfoSupl = false;
  QString infoSuplCsv;
  int props = 0;          // rows filled
  // Records refused because a compressed field did not inflate: the row the
  // record would have filled ("rând N") and its handle.
  QStringList badRecords;
  // The sector number vote of the records.
  bool voted = false;
  QString votedSectNr;
  int votedSiruta = 0;
  bool Any() const { return !refused && (hasHeader || props > 0); }
};

// The lines read into rows: its data rows are replaced, row 1 is the first
// property. On a refusal the rows' content is unspecified (read into a
// fresh table).
TSCRecordsRead ReadCadRecordsSC(const QStringList& lines, TWorkRowStore& rows, const TSCRecordDefaults& d);

// A version text ("17.3") as the reader counts it (17300); 0 when no number.
int SCVersionFromText(const QString& text);

// The most frequent sector number of the records, the first met winning a
// tie; each number comes with the SIRUTA code of its first record. False
// when none was collected.
bool VoteSectorNumberSC(const QStringList& numbers, const QList<int>& sirutas, QString& winner, int& siruta);

}  // namespace plovit::cadastre::editing

// The commands on the current row of the multiple-cadastre table, without
// widgets: the title documents of a row (a scan attached to one of its deeds
// whose number is a title number of column 9, else a PDF named after the
// number in the scan folders), the enabling of the row menu's items, and the
// creation of every row's folder under the works folder.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <cstdint>

#include "GenCMBatch.h"
#include "GenCMChecks.h"

namespace plovit::cadastre {
class TParcela;
class TWorkRowStore;
struct TWorkRecord;
}

namespace plovit::cadastre::editing {

// The message of a title number for which no document was found.
inline constexpr int kCMMsgNoTitleDoc = 276;

// The title numbers of column 9, each once, in the order written.
QStringList CMRowTitleNumbers(const TWorkRowStore& rows, int row);

// The title documents of a row in the order they are opened: first the
// existing scans of the deeds (column 12) whose number is a title number
// (one per number, the first deed wins), then for each number left the first
// PDF holding it in its name in the first scan folder's tree, then the
// second's. A number without a document gives the text of message 276.
struct TCMTitleDocs {
  QStringList Files;
  QStringList Errors;
};
TCMTitleDocs CMRowTitleDocs(const TWorkRowStore& rows, int row, const TCMScanFolders& folders);

// The first title document of a row; empty with the error text of the last
// number searched (empty when the row has no title number).
QString GetRowTitleFile(const TWorkRowStore& rows, int row, const TCMScanFolders& folders, QString* error);

// The enabled state of the row menu's items for one row.
struct TCMRowMenuState {
  bool OpenDir = false, OpenDwg = false, DrawImobToDwg = false, DrawPIT = false, PrevDocFin = false;
  bool PrevTitlu = false, SaveImobDocs = false;
  bool DrawPADLotNr = false, DrawToGE = false;
  bool DrawPAD = false, PrevPAD = false, DrawPlnsRel = false, PrevPlnsRel = false, DrawParcAndTitl = false;
  bool operator==(const TCMRowMenuState&) const = default;
};
TCMRowMenuState RowMenuStateCM(const TWorkRowStore& rows, int row);

// The row the menu was last enabled for: the enabling runs again only for
// another row, or after Reset (a work file opened, rows loaded from files).
class TCMRowMenuCache {
 public:
  // True (and the row remembered) when the state must be computed for row.
  bool NeedsUpdate(int row) {
    if (row == FLastRowPrev) return false;
    FLastRowPrev = row;
    return true;
  }
  void Reset() { FLastRowPrev = -1; }
  int LastRow() const { return FLastRowPrev; }

 private:
  int FLastRowPrev = -1;
};

// The folders of every data row holding properties made under the works
// folder; a row whose folder is the works folder itself (no name template)
// makes nothing. Existing: folders that were there; Created: made now;
// Failed: those that could not be made.
struct TCMCreateDirs {
  int Existing = 0, Created = 0;
  QStringList Failed;
};
TCMCreateDirs CreateRowFoldersCM(const TWorkRowStore& rows, const TCMPlanIn& in);

// What the supplementary information's window of a row starts from: the
// work's operation type from its description (255 when that does not read)
// and, for a work that keeps one property, a copy of its land parcel in parc
// (else parc is left empty).
uint8_t CMInfoSuplStart(const TWorkRecord& rec, TParcela& parc);

}  // namespace plovit::cadastre::editing

// Rows of the UAT table filled from sector files: one row taken from a
// loaded sector work (its number, outline and area, person, land
// destination, locality, property count and land identifiers, file and
// stamp), and sector files appended as new rows. Each cell write is
// recorded on the table's undo stack; the caller opens the undo step.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

#include "WorkRowStore.h"

namespace plovit::cadastre {
class TFileDocCad;
}

namespace plovit::cadastre::gui {

// The chosen file that no longer exists (2751), some sector with errors
// (582).
inline constexpr int kMsgUATMultiSelMissing = 2751;
inline constexpr int kMsgUATAddedWithErrors = 582;

// What filling a row found.
struct TUATRowFill {
  bool Changed = false;
  bool FileChanged = false, DateChanged = false;
  bool OutlineChanged = false, OutlineMissing = false;
  bool SectNrChanged = false, AreaChanged = false;
  // The outline computation's numbered message and property row (0: none).
  int OutlineErr = 0, OutlineErrRow = 0;
};

// The land destination's name of a sector work's type (0 extravilan, 1
// intravilan, 2 mixed); empty for any other value.
QString UATDestTerenName(int type);

struct TUATRowFillOptions {
  // The locality with its kind word ("Satul ...").
  bool UseTipLoc = false;
};

// Fills row from work (loaded from file without parcels). shortName is what
// column 4 shows (the path without the sector folder); currentFull is the
// row's present full path ("" for none). File names are compared ignoring
// letter case; the stamp's magnitude against the file's (a change drops a
// checked-geometry mark). An outline that covers the same space as the
// row's is kept.
TUATRowFill UpdateSectRowFromFile(TWorkRowStore& rows, int row, TFileDocCad& work, const QString& file,
                                  const QString& shortName, const QString& currentFull,
                                  const TUATRowFillOptions& opts = {});

// Sector files appended as new rows after the last non-empty one, in
// natural order; empty names are skipped. Every name must name an existing
// file, or nothing is added and Missing names the first that does not. A
// file that does not read is skipped (WithErrors). Clearing the program's
// running flag stops the run before the next file. One undo step.
struct TUATAddResult {
  int Added = 0;
  bool WithErrors = false, Stopped = false;
  QString Missing;
  int32_t FirstSiruta = 0;  // the first read file's UAT code above 0
};
TUATAddResult AddSectFromFiles(TWorkRowStore& rows, QStringList files,
                               const std::function<QString(const QString& file)>& shortNameOf,
                               const TUATRowFillOptions& opts = {}, TWorkProgress* progress = nullptr);

}  // namespace plovit::cadastre::gui

// A sector file that a sector editor saved, taken back into the unit's
// table: every row naming it filled from the file again, in one undo step,
// with the lines of what changed; a row whose file does not read now keeps
// what it had.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <functional>
#include <vector>

#include "UATSectorRows.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

struct TUATSavedFileRows {
  std::vector<int> Rows;  // the rows naming the file, in order
  bool Changed = false;   // a row's cells changed
};

// fileOf gives a row's full sector file; sectorDir (with its "/") is left
// out of the names the lines show. line(text, bold) for each line of the
// report (text gives the language file's texts: line, Romanian); done(row)
// after each row.
TUATSavedFileRows RereadRowsOfSavedFileUAT(TWorkRowStore& rows, const QString& file,
                                           const std::function<QString(int row)>& fileOf, const QString& sectorDir,
                                           const TUATRowFillOptions& opts,
                                           const std::function<QString(int line, const char* romanian)>& text,
                                           const std::function<void(const QString& text)>& line,
                                           const std::function<void(int row)>& done);

}  // namespace plovit::cadastre::editing

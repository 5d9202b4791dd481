// The search of properties over the unit's sector data, by land identifiers
// (with ranges) or by title numbers: the report of every property found,
// each line leading to its sector's row, and its final count.
#pragma once

#include "EditingNames.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "GenCMFromFiles.h"
#include "SectorCacheVUD.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

struct TUATFindPropsIn {
  bool ByTitle = false;
  QString Answer;         // the text typed, repeated by the report
  QList<int64_t> Ids;     // the land identifiers searched, sorted
  QStringList Titles;     // the title numbers searched
  int NrZecSup = 2;       // decimals of the areas
};

struct TUATFindProps {
  TCMReport Lines;
  int Count = 0;          // properties found
  bool Stopped = false;   // step refused a row: no final lines
};

// The sector rows in order, step(row) called before each (false stops the
// search); a row's properties are those of imob[row] (a row beyond it has
// none). By identifiers a row is looked into only when its identifier range
// (columns of the first and last identifier) holds one searched. text gives
// the texts of the language file (line, Romanian); elapsedMs the time spent,
// said in the final lines.
TUATFindProps FindPropertiesReportUAT(const TWorkRowStore& rows, const std::vector<TDataImobSC>& imob,
                                      const TUATFindPropsIn& in,
                                      const std::function<QString(int line, const char* romanian)>& text,
                                      const std::function<bool(int row)>& step,
                                      const std::function<qint64()>& elapsedMs);

}  // namespace plovit::cadastre::editing

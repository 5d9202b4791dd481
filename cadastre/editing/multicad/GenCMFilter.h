// The row filter of the multiple-cadastre table: every row tested against
// the property search criteria (TFilterImob) over its properties, persons,
// deeds and file data, each matching row reported with the criteria that
// matched, the lines bound to the cells they name. The table is only read.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <functional>

#include "GenCMFromFiles.h"

namespace plovit::cadastre {
class TFilterImob;
class TWorkRowStore;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

// The column of the row's file data (the file progress record).
inline constexpr int kCMColInfoDosar = 14;

struct TCMFilterRun {
  int Reported = 0;   // rows listed
  int TotalImob = 0;  // properties of all rows whose description reads
  bool Stopped = false;
  TCMReport Report;
  // "Număr imobile identificate: … din …", also shown beside the table.
  QString CountLine() const;
};

// The filter over the data rows of rows. poll (when given) is asked before
// each row; false stops the run (the rows reported so far stay listed and
// the report says it was stopped). An empty filter reports nothing.
TCMFilterRun FilterRowsCM(const TWorkRowStore& rows, const TFilterImob& f,
                          const std::function<bool(int row)>& poll = {});

}  // namespace plovit::cadastre::editing

// The parcel-plan documents of a sector without widgets: every row's
// property, holders and deeds gathered into one set (the documents'
// interpreter reads it), the titles of the land parcels listed once each and
// dated from the deeds, then from the land-title extract.
#pragma once

#include <QString>

#include <functional>

#include "DeedList.h"
#include "Imobile.h"
#include "PersonList.h"

namespace plovit::cadastre {

class TWorkRowStore;
class TInfoTitleList;

struct TPlanParcSetSC {
  TPlanParcSetSC() { Imobile.FOperType = 6; }
  TImobile Imobile;  // operation type 6; its title list holds "number=date"
  TPersonList Persons;
  TDeedList Deeds;
  int RowsSkipped = 0;  // rows whose description did not read
};

// Every data row first to last: a description that does not read skips the
// row; the property takes type 1, the sector number and, with complIdTeren,
// the land identifier of column 2 (table index 0), else its row number (as
// identifier and table index). Holders and deeds already gathered are not
// added again. keepGoing is asked before every row (it serves the events and
// reads the Stop flag): false ends the gathering, the result is false.
bool GatherPlanParcSC(const TWorkRowStore& rows, const QString& sectNr, bool complIdTeren, TPlanParcSetSC& set,
                      const std::function<bool()>& keepGoing = {});

// The deeds date the titles they number; true when a title still has none ("-").
bool DatePlanParcTitlesFromDeeds(TPlanParcSetSC& set);

// A title still without a date takes the extract's date of that number when
// the extract gives one (above 1e-8), as a short date text.
void DatePlanParcTitlesFromDB(TPlanParcSetSC& set, const TInfoTitleList& titles);

// The title numbers and their dates as gathered ("number=date"), in order.
QStringList PlanParcTitlesSC(const TPlanParcSetSC& set);

// A text of the language file by its line, with its Romanian default.
using TPlanParcTextFn = std::function<QString(int line, const char* romanian)>;
// A line of the run's report in the message window.
using TPlanParcLineFn = std::function<void(const QString& text, bool bold)>;

// The end of the parcel-plan documents' report: a stopped run says so (also
// on stderr) and keeps no count; a run that wrote documents gives the rule,
// "Salvare finalizată", its counts (no CGxml or SHP file, the documents
// written) and the time taken; a run that wrote nothing adds nothing.
void PlanParcClosingLinesSC(bool stopped, int savedDocs, qint64 elapsedMs, const TPlanParcTextFn& text,
                            const TPlanParcLineFn& line);

}  // namespace plovit::cadastre

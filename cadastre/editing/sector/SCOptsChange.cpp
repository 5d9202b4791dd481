#include "SCOptsChange.h"

#include "FileDocCad.h"
#include "GenValueOptVUD.h"
#include "PersAutVUD.h"
#include "TextNormVUD.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

TSCOptsChange SCOptsChange(const TGenValueOptVUD& before, const TGenValueOptVUD& after) {
  TSCOptsChange c;
  c.streets = after.NumeStrTFT != before.NumeStrTFT;
  c.reformat = c.streets || after.ChPrenume != before.ChPrenume || after.NumePersTFT != before.NumePersTFT;
  return c;
}

bool SCIsOtherPersAut(const TPersAut& work, const TPersAut& chosen) {
  return work.GetNumePrenume(false).toUpper() != chosen.GetNumePrenume(false).toUpper() &&
         work.GetSerNr() != chosen.GetSerNr();
}

int SCReformatStreetCells(TWorkRowStore& rows) {
  int changed = 0;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    const QString s = rows.Cell(wcStrada, r);
    if (s.isEmpty()) continue;
    const QString f = FormatStreetName(s);
    if (f == s) continue;
    rows.SetCellRecorded(wcStrada, r, f);
    ++changed;
  }
  return changed;
}

}  // namespace plovit::cadastre::editing

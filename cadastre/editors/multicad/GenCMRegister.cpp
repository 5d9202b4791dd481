#include "GenCMRegister.h"

#include <algorithm>

#include "FctStr.h"
#include "GenCMRows.h"
#include "RegLucr.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::gui {

QStringList CMNextWorkNumbers(const QString& first, int count) {
  QStringList out;
  QString nr = first;
  for (int i = 0; i < count; ++i) {
    out << nr;
    nr = NextRegLucrNumber(nr);
  }
  return out;
}

bool AllocRegNumbersCM(TWorkRowStore& rows, int top, int bottom, const QString& regFile, const TRegLucrCols& cols,
                       const QString& table, QChar sep) {
  constexpr int kColNrLucr = 2;
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  if (bottom < top) return false;
  const TRegLucrAlloc a = AllocNrLucrInRegLucr(regFile, cols, table, sep, bottom - top + 1);
  if (!a.Allocated || a.NrLucr.isEmpty()) {
    ReportRegLucrAlloc(a, regFile, table);
    return false;
  }
  const QStringList nrs = CMNextWorkNumbers(a.NrLucr, bottom - top + 1);
  TCMUndoStep step(rows);
  for (int r = top; r <= bottom; ++r) rows.SetCellRecorded(kColNrLucr, r, nrs[r - top]);
  return true;
}

}  // namespace plovit::cadastre::gui

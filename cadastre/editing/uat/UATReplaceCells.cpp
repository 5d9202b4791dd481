#include "UATReplaceCells.h"

#include <algorithm>

#include "FileUAT.h"
#include "GenUATRules.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

int UATReplaceCells(TWorkRowStore& store, const TUATReplaceArea& area, const QString& find, const QString& repl,
                    bool caseSensitive) {
  if (find.isEmpty()) return 0;
  const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  int n = 0;
  for (int r = std::max(area.Top, store.FixedRows()); r <= area.Bottom && r < store.RowCount(); ++r)
    for (int c = std::max(area.Left, 1); c <= area.Right && c < kUATSectorColCount; ++c) {
      // Only what the user may type: the columns the sector files fill stay.
      if (UATColumn(c).Locked) continue;
      const QString old = store.Cell(c, r);
      if (!old.contains(find, cs)) continue;
      QString now = old;
      now.replace(find, repl, cs);
      if (c == kUATColMsgAccept) now = FilterMsgAccept(now);
      if (now == old) continue;
      store.SetCellRecorded(c, r, now);
      ++n;
    }
  return n;
}

int UATFillCells(TWorkRowStore& store, const TUATReplaceArea& area, const QString& text) {
  int n = 0;
  for (int r = std::max(area.Top, store.FixedRows()); r <= area.Bottom && r < store.RowCount(); ++r)
    for (int c = std::max(area.Left, 1); c <= area.Right && c < kUATSectorColCount; ++c) {
      if (UATColumn(c).Locked || store.Cell(c, r) == text) continue;
      store.SetCellRecorded(c, r, text);
      ++n;
    }
  return n;
}

}  // namespace plovit::cadastre::editing

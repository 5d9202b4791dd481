#include "GenCMBatchRows.h"

#include <algorithm>

namespace plovit::cadastre::editing {

TCMBatchRows CMBatchRows(const TCMSelection& s) {
  TCMBatchRows r;
  const int first = s.FixedRows, last = s.RowCount - 1;
  r.WholeRows = s.Left <= s.FixedCols && s.Right >= s.ColCount - 1 && s.Top >= s.FixedRows;
  r.Top = r.WholeRows ? std::max(first, s.Top) : first;
  r.Bottom = r.WholeRows ? std::min(last, s.Bottom) : last;
  r.All = r.Top <= first && r.Bottom >= last;
  return r;
}

}  // namespace plovit::cadastre::editing

#include "GenCMDescRebuild.h"

#include "GenCMRows.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "FileDocCad.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

TCMDescsRebuilt RebuildDescsFromCellsCM(TWorkRowStore& rows, int top, int bottom, const TRowSCInput& base,
                                       uint8_t operType, uint8_t imobType,
                                       const std::function<int(int row, bool first, bool& all)>& ask,
                                       const std::function<void(int row)>& visit) {
  TCMDescsRebuilt out;
  bool askEach = true, noToAll = false, first = true;
  TCMUndoStep step(rows);
  for (int r = top; r <= bottom && r < rows.RowCount(); ++r) {
    if (visit) visit(r);
    const QString old = rows.Cell(wcImobil, r);
    if (!old.isEmpty()) {
      if (noToAll) continue;
      if (askEach) {
        bool all = false;
        const int a = ask ? ask(r, first, all) : int(mrYes);
        first = false;
        if (a == mrCancel) {
          out.Cancelled = true;
          break;
        }
        if (a != mrYes) {
          if (all) noToAll = true;
          continue;
        }
        if (all) askEach = false;
      }
    }
    TRowSCInput in = base;
    RowCellsToRowSCInput(rows, r, in);
    in.Csv = old;
    if (const TParcela* o = rows.Outline(r)) in.Outline = o->LstPoint();
    TImobile work;
    SetDescImobFromRowCM(in, operType, imobType, work);
    // A row left without a property has its cell emptied.
    bool wrote = false;
    if (work.Count() > 0) {
      wrote = rows.SetPartRecorded(r, work);
    } else if (!old.isEmpty()) {
      rows.SetCellRecorded(wcImobil, r, QString());
      wrote = true;
    }
    if (wrote) out.Changed = true;
    ++out.Count;
  }
  return out;
}

}  // namespace plovit::cadastre::editing

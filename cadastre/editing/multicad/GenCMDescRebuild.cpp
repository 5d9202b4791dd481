#include "GenCMDescRebuild.h"

#include "GenCMRows.h"
#include "GenCMSync.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "TextNormVUD.h"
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

TCMCellsFromDescs FillCellsFromDescsCM(TWorkRowStore& rows, int top, int bottom,
                                       const std::function<int(int row, int from, bool first, bool& all)>& ask,
                                       const std::function<void(int row, int from)>& visit) {
  TCMCellsFromDescs out;
  bool askEach = true, first = true;
  TCMUndoStep step(rows);
  for (int r = top; r <= bottom && r < rows.RowCount(); ++r) {
    if (rows.Cell(wcImobil, r).isEmpty()) continue;
    TImobile work;
    if (!rows.ReadPropertyList(r, work) || work.Count() == 0 || !work.GetImobil(0)) continue;
    const bool outline = rows.Outline(r) != nullptr;
    const int from = outline ? wcSupActe : wcSupMas;
    if (visit) visit(r, from);
    bool filled = false;
    for (int c = from; c <= wcNrTitlu && !filled; ++c) filled = !rows.Cell(c, r).isEmpty();
    if (askEach && filled) {
      bool all = false;
      const int a = ask ? ask(r, from, first, all) : int(mrYes);
      first = false;
      if (a == mrCancel || (a != mrYes && all)) {
        out.Stopped = true;
        break;
      }
      if (a != mrYes) continue;
      if (all) askEach = false;
    }
    const TImobil& im = *work.GetImobil(0);
    TRowSCTexts t = RowTextsFromImobSC(im);
    // The street and the postal number belong to a built-up address only.
    if (im.FAddress.DestTerenType() != 1) t.Strada.clear(), t.NrPost.clear();
    const auto put = [&](int c, const QString& v) {
      if (rows.Cell(c, r) != v) rows.SetCellRecorded(c, r, v);
    };
    if (!outline) put(wcSupMas, t.Smas);
    put(wcSupActe, t.Sleg);
    put(wcStrada, t.Strada);
    put(wcNrPostal, t.NrPost);
    put(wcTarla, t.Tarla);
    put(wcParcela, t.Parcela);
    put(wcNrTitlu, t.Titlu);
    ++out.Count;
  }
  return out;
}

int FormatStreetCellsCM(TWorkRowStore& rows) {
  int changed = 0;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    const QString s = rows.Cell(wcStrada, r), f = FormatStreetName(s);
    if (!s.isEmpty() && f != s) rows.SetCellRecorded(wcStrada, r, f), ++changed;
  }
  return changed;
}

int ReformatRowsForOptionsCM(TWorkRowStore& rows, bool streets) {
  TCMUndoStep step(rows);
  int changed = streets ? FormatStreetCellsCM(rows) : 0;
  changed += UpdateDescAllRowsCM(rows);
  return changed + NormalizePersColCM(rows);
}

}  // namespace plovit::cadastre::editing

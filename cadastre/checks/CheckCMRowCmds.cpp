#include "CheckCMRowCmds.h"

#include "CheckGridCP.h"
#include "Imobile.h"
#include "LstInteger.h"
#include "StrList.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::cm {

int MsgRow(const TWorkRowStore& table, const TMsgItem& item) {
  if (item.Row < table.FixedRows()) return -1;
  const TRowIdentity id{item.RowIdNrLucr, item.RowIdEnt};
  // A row made by the window without an identity keeps its index.
  if (id.IsEmpty()) return item.Row < table.RowCount() ? item.Row : -1;
  return FindRowByIdentity(table, id, item.Row);
}

bool IsAcceptableWarning(const TMsgItem& item, const TWorkRowStore& table) {
  return item.MsgDlgType == mtWarning && !item.OnlyTextInList && item.MsgNumber >= 500 && item.MsgNumber <= 562 &&
         MsgRow(table, item) >= table.FixedRows();
}

QString AddAcceptedNumber(const QString& cell, int number) {
  TIntegerList l;
  l.LoadFromCsvString(cell, QLatin1Char(','), false, true);
  l.Add(number, false);
  return l.SaveToCsvString(QLatin1Char(','), 0);
}

int AcceptWarnings(TWorkRowStore& table, const std::vector<const TMsgItem*>& items) {
  int n = 0;
  table.BeginUndoStep();
  for (const TMsgItem* m : items) {
    if (!m || !IsAcceptableWarning(*m, table)) continue;
    const int r = MsgRow(table, *m);
    const QString old = table.Cell(colMsgAccept, r);
    const QString now = AddAcceptedNumber(old, m->MsgNumber);
    if (now != old) table.SetCellRecorded(colMsgAccept, r, now);
    ++n;
  }
  table.EndUndoStep();
  return n;
}

int CountDataRows(const TWorkRowStore& table) { return std::max(0, table.RowCount() - table.FixedRows()); }

void ClearMarks(TWorkRowStore& table) {
  for (int r = table.FixedRows(); r < table.RowCount(); ++r)
    if (table.CellTag(0, r) != 0) table.SetCellTag(0, r, 0);
}

int MarkMsgRows(TWorkRowStore& table, const std::vector<const TMsgItem*>& items) {
  ClearMarks(table);
  for (const TMsgItem* m : items) {
    if (!m || m->OnlyTextInList) continue;
    const int r = MsgRow(table, *m);
    if (r >= table.FixedRows()) table.SetCellTag(0, r, 1);
  }
  int n = 0;
  for (int r = table.FixedRows(); r < table.RowCount(); ++r)
    if (table.CellTag(0, r) == 1) ++n;
  return n;
}

int DeleteMarkedRows(TWorkRowStore& table, QStringList* words, int* lastRow) {
  int n = 0, last = -1;
  table.BeginUndoStep();
  for (int r = table.FixedRows(); r < table.RowCount(); ++r) {
    if (table.CellTag(0, r) != 1) continue;
    if (words) {
      const QString id = table.Cell(colIdEnt, r);
      if (!id.isEmpty()) *words << id;
      // Read before the row's cells are cleared below.
      const TWorkRecord& rec = table.Record(r);
      const TImobile& im = rec.Imobile;
      if (rec.ImobileRead)
        for (int i = 0; i < im.Count(); ++i) {
          TStringList handles;
          if (im.GetImobil(i)->GetLstCadHnd(&handles))
            for (int k = 0; k < handles.Count(); ++k) *words << handles.Strings(k);
        }
    }
    for (int c = 1; c < table.ColCount(); ++c)
      if (table.ColEditable(c) && !table.Cell(c, r).isEmpty()) table.SetCellRecorded(c, r, QString());
    if (table.Outline(r)) table.SetOutlineRecorded(r, nullptr);
    ++n;
    last = r;
  }
  ClearMarks(table);
  table.EndUndoStep();
  if (lastRow) *lastRow = last;
  return n;
}

int MoveMarkedRowsToTop(TWorkRowStore& table) {
  std::vector<int> marked;
  for (int r = table.FixedRows(); r < table.RowCount(); ++r)
    if (table.CellTag(0, r) == 1) marked.push_back(r);
  if (marked.empty() || int(marked.size()) == CountDataRows(table)) {
    ClearMarks(table);
    return 0;
  }
  ClearMarks(table);
  table.BeginUndoStep();
  // Each marked row goes to the next top place; the rows it passes move one
  // down, the later marked rows stay where they were.
  int to = table.FixedRows();
  for (int r : marked) {
    if (r != to) table.MoveRowRecorded(r, to);
    ++to;
  }
  table.EndUndoStep();
  return int(marked.size());
}

}  // namespace plovit::cadastre::cm

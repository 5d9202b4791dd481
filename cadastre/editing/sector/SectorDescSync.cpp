#include "SectorDescSync.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <utility>
#include <vector>

#include "Contested.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "GenCMRows.h"
#include "GenSCEditor.h"
#include "GenSCRules.h"
#include "DescImobRows.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PersonList.h"
#include "ProcessFlag.h"
#include "SCGridCmds.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {


bool Touches(int left, int right, int from, int to) { return left <= to && right >= from; }

}  // namespace

int UpdateDescImobInRect(TSCEditor& editor, int left, int top, int right, int bottom) {
  if (editor.FStopUpdate) return 0;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (!Touches(left, right, wcHandle, wcHandle) && !Touches(left, right, wcSupActe, wcNrTitlu)) return 0;
  TWorkRowStore& rows = editor.Rows();
  int n = 0;
  TCMUndoStep step(rows);
  for (int r = std::max(top, rows.FixedRows()); r <= std::min(bottom, rows.RowCount() - 1); ++r)
    if (!rows.RowIsEmpty(r) && editor.UpdateDescFromRow(r, false, false, nullptr)) ++n;
  return n;
}

int UpdateDescImobAllRows(TSCEditor& editor, TWorkProgress* progress, bool* stopped) {
  if (stopped) *stopped = false;
  if (editor.FStopUpdate) return 0;
  TWorkRowStore& rows = editor.Rows();
  const bool own = !ProcessRunning;
  if (own) ProcessRunning = true;
  int n = 0;
  {
    TCMUndoStep step(rows);
    TWorkProgressRun run(progress, rows.RowCount() - rows.FixedRows());
    for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
      if (!ProcessRunning) {
        if (stopped) *stopped = true;
        break;
      }
      if (!rows.RowIsEmpty(r) && editor.UpdateDescFromRow(r)) ++n;
      if (progress) progress->Step();
    }
  }
  if (own) ProcessRunning = false;
  return n;
}

int NormalizeMsgAcceptInRect(TSCEditor& editor, int left, int top, int right, int bottom) {
  (void)left, (void)right;  // column 17 of every row of the rectangle
  if (editor.FStopUpdate) return 0;
  if (top > bottom) std::swap(top, bottom);
  TCMUndoStep step(editor.Rows());
  return FilterAcceptedMsgsSC(editor.Rows(), top, bottom);
}

bool SCColWritable(const TWorkRowStore& rows, int col) {
  if (col < rows.FixedCols() || col >= rows.ColCount()) return false;
  const TSCColEdit kind = SCColumn(col).Edit;
  return (kind == ceText || kind == ceHex || kind == ceReal) && rows.ColEditable(col);
}

int UpdateDescAfterReplace(TSCEditor& editor, const std::vector<TSCCell>& cells) {
  std::vector<int> order;
  for (const TSCCell& c : cells)
    if ((c.Col == wcHandle || (c.Col >= wcSupActe && c.Col <= wcNrTitlu)) &&
        std::find(order.begin(), order.end(), c.Row) == order.end())
      order.push_back(c.Row);
  int n = 0;
  for (int r : order)
    if (editor.UpdateDescFromRow(r, false, false, nullptr)) ++n;
  return n;
}

namespace {

// The occurrences of sub in text, each search going on after the last one.
int SCReplCount(const QString& sub, const QString& text, Qt::CaseSensitivity cs) {
  int n = 0;
  for (qsizetype p = text.indexOf(sub, 0, cs); p >= 0; p = text.indexOf(sub, p + sub.size(), cs)) ++n;
  return n;
}

QString SCReplIn(QString text, const QString& sub, const QString& with, Qt::CaseSensitivity cs, bool all) {
  if (all) return text.replace(sub, with, cs);
  const qsizetype p = text.indexOf(sub, 0, cs);
  if (p >= 0) text.replace(p, sub.size(), with);
  return text;
}

// The rectangle ordered and cut to the data cells; false when none is left.
bool SCClampRect(const TWorkRowStore& rows, int& left, int& top, int& right, int& bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  left = std::max(left, rows.FixedCols());
  top = std::max(top, rows.FixedRows());
  right = std::min(right, rows.ColCount() - 1);
  bottom = std::min(bottom, rows.RowCount() - 1);
  return left <= right && top <= bottom;
}

// The writable cells of the rectangle emptied and column 1's outlines
// dropped, as recorded edits. The cells changed.
int SCClearCells(TWorkRowStore& rows, int left, int top, int right, int bottom) {
  int n = 0;
  for (int c = left; c <= right; ++c) {
    if (!SCColWritable(rows, c)) continue;
    for (int r = top; r <= bottom; ++r) {
      bool changed = false;
      if (!rows.Cell(c, r).isEmpty()) {
        rows.SetCellRecorded(c, r, QString());
        changed = true;
      }
      if (c == wcHandle && rows.Outline(r)) {
        rows.SetOutlineRecorded(r, nullptr);
        changed = true;
      }
      if (changed) ++n;
    }
  }
  return n;
}

}  // namespace

TSCReplaceResult ReplaceTextInRectSC(TSCEditor& editor, const QString& text, const QString& with,
                                     bool caseSensitive, bool all, int left, int top, int right, int bottom,
                                     const std::function<QString(int col, int row)>& shown,
                                     const std::function<void(const std::vector<TSCCell>&)>& endReplace) {
  TSCReplaceResult res;
  TWorkRowStore& rows = editor.Rows();
  if (text.isEmpty() || !SCClampRect(rows, left, top, right, bottom)) return res;
  const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  TCMUndoStep step(rows);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      if (!SCColWritable(rows, c)) continue;
      // The stored text first: replacing in the shown form would drop the
      // digits the column does not show.
      const QString stored = rows.Cell(c, r);
      QString from = stored;
      if (!stored.contains(text, cs)) {
        from = shown ? shown(c, r) : stored;
        if (!from.contains(text, cs)) continue;
      }
      const QString now = SCReplIn(from, text, with, cs, all);
      res.Count += all ? SCReplCount(text, from, cs) : 1;
      if (now == stored) continue;
      rows.SetCellRecorded(c, r, now);
      res.Cells.push_back({c, r});
    }
  if (!res.Cells.empty()) {
    if (endReplace) {
      endReplace(res.Cells);
    } else {
      UpdateDescAfterReplace(editor, res.Cells);
    }
  }
  return res;
}

int ClearRectSC(TSCEditor& editor, int left, int top, int right, int bottom) {
  TWorkRowStore& rows = editor.Rows();
  if (!SCClampRect(rows, left, top, right, bottom)) return 0;
  int n = 0;
  {
    TCMUndoStep step(rows);
    n = SCClearCells(rows, left, top, right, bottom);
    UpdateDescImobInRect(editor, left, top, right, bottom);
  }
  return n;
}

TSCCutResult CutRectSC(TSCEditor& editor, int left, int top, int right, int bottom) {
  TSCCutResult res;
  TWorkRowStore& rows = editor.Rows();
  if (!SCClampRect(rows, left, top, right, bottom)) return res;
  const bool wholeRows = left == rows.FixedCols() && right == rows.ColCount() - 1;
  {
    TCMUndoStep step(rows);
    if (wholeRows) {
      for (int r = bottom; r >= top; --r) rows.DeleteRowRecorded(r);
      res.RowsRemoved = bottom - top + 1;
      // The table keeps one data row.
      if (rows.RowCount() <= rows.FixedRows()) rows.InsertRowRecorded(rows.FixedRows());
    } else {
      res.CellsCleared = SCClearCells(rows, left, top, right, bottom);
    }
    editor.NormalizeAdrCols(true);
    UpdateDescImobInRect(editor, left, top, right, std::min(bottom, rows.RowCount() - 1));
  }
  return res;
}

int RefreshPersFormatAllRows(TSCEditor& editor) {
  if (editor.FStopUpdate) return 0;
  TWorkRowStore& rows = editor.Rows();
  int n = 0;
  TCMUndoStep step(rows);
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    const QString old = rows.Cell(wcPersoane, r);
    if (old.isEmpty()) continue;
    TWorkRecord rec;
    rows.ReadRecordParts(r, {TWorkRecord::rpPersons}, rec);
    if (rec.Unread[TWorkRecord::rpPersons]) continue;
    TPersonList& l = *rec.Persons;
    l.CheckPersType();
    l.FormatTextChanged();
    if (rows.SetPartRecorded(r, l)) ++n;
  }
  return n;
}

int CountAttachedFiles(const TWorkRowStore& rows, const QString& base1, const QString& base2) {
  QSet<QString> names;
  const auto add = [&](const QString& f) {
    if (f.trimmed().isEmpty()) return;
    const QString full = ResolveInDirs(base1, base2, QString(f).replace(u'\\', u'/'));
    const QString canon = QFileInfo(full).canonicalFilePath();
    names.insert(canon.isEmpty() ? QDir::cleanPath(full) : canon);
  };
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    if (rows.RowIsEmpty(r)) continue;
    if (TImobil p; !rows.Cell(wcImobil, r).isEmpty() && rows.ReadProperty(r, p)) add(p.FScanFileFisaDate);
    // Fresh readings of the holders and the deeds alone (an empty cell reads
    // as an empty part).
    TWorkRecord rec;
    rows.ReadRecordParts(r, {TWorkRecord::rpPersons, TWorkRecord::rpDeeds}, rec);
    if (!rec.Unread[TWorkRecord::rpPersons])
      for (int i = 0; i < rec.Persons->Count(); ++i) add(rec.Persons->GetPerson(i).ScanFile);
    if (!rec.Unread[TWorkRecord::rpDeeds]) {
      const TDeedList& l = *rec.Deeds;
      for (int i = 0; i < l.Count(); ++i) add(l.GetDeed(i).ScanFile);
      add(l.FScanFileExtrCF);
      add(l.FScanFileActeTot);
    }
    if (TContestedList l; rows.ReadContested(r, l))
      for (int i = 0; i < l.Count(); ++i) {
        const TContested c = l.GetContested(i);
        add(c.ScanFileContest);
        add(c.ScanFileSolution);
      }
  }
  return int(names.size());
}

namespace {

QString DescColCaption(const TWorkRowStore& rows) {
  const QString h = rows.Cell(wcImobil, 0).trimmed();
  return h.isEmpty() ? QStringLiteral("DESCRIEREA IMOBILULUI") : h;
}

// One question of a bulk run: the answer, with "Apply for all" in applyAll.
int AskBulk(const QString& text, bool first, bool& applyAll) {
  applyAll = false;
  return MsgSink().ShowMsgCont(!first, false, text, true, applyAll);
}

}  // namespace

TSCBulkResult UpdateDescImobSel(TSCEditor& editor, const TSCBulkValues& values, bool rowsSelected, int top,
                                int bottom, const TSCBulkHooks& hooks) {
  TSCBulkResult res;
  if (!rowsSelected) {
    ShowMsgVUD(154);
    return res;
  }
  TWorkRowStore& rows = editor.Rows();
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  bool changed = false, ask = true, first = true, noToAll = false;
  {
    TCMUndoStep step(rows);
    for (int r = top; r <= bottom; ++r) {
      if (hooks.ShowCells) hooks.ShowCells(wcImobil, wcImobil, r);
      const QString old = rows.Cell(wcImobil, r);
      if (!old.isEmpty()) {
        if (noToAll) continue;
        if (ask) {
          bool all = false;
          const int a = AskBulk(GetAttentionVUD(908, DescColCaption(rows)), first, all);
          first = false;
          if (a != mrYes && a != mrNo && a != mrOk) {
            res.Cancelled = true;
            break;
          }
          if (a == mrNo) {
            noToAll = all;
            continue;
          }
          if (all) ask = false;
        }
      }
      TRowSCInput in;
      in.IndexImprej = values.IndexImprej;
      in.IndexZonaCoop = values.IndexZonaCoop;
      in.DefCategFol = values.DefCategFol;
      in.DefMentiuni = values.DefMentiuni;
      RowCellsToRowSCInput(rows, r, in);
      in.Csv = old;
      in.Siruta = values.Siruta;
      in.DestSector = values.DestSector;
      if (const TParcela* o = rows.Outline(r)) in.Outline = o->LstPoint();
      TImobil p;
      p.FImobilType = kImobCadGen;
      SetDescImobFromRowSC(in, p);
      if (rows.SetPartRecorded(r, p)) changed = true;
      ++res.Count;
    }
  }
  if (res.Cancelled) return res;
  if (changed && hooks.ClearMsgs) hooks.ClearMsgs();
  if (editor.ShowHint) editor.ShowHint(QStringLiteral("Număr imobile actualizate: %1").arg(res.Count));
  return res;
}

TSCBulkResult UpdateFromDescImobSel(TSCEditor& editor, int left, int top, int right, int bottom,
                                    const TSCBulkHooks& hooks) {
  TSCBulkResult res;
  TWorkRowStore& rows = editor.Rows();
  bool any = false;
  for (int r = rows.FixedRows(); r < rows.RowCount() && !any; ++r) any = !rows.Cell(wcImobil, r).isEmpty();
  if (!any) {
    ShowMsgVUD(155, DescColCaption(rows));
    return res;
  }
  if (left != wcImobil || right != wcImobil) {
    ShowMsgVUD(156);
    return res;
  }
  top = std::max(std::min(top, bottom), rows.FixedRows());
  bottom = std::min(std::max(top, bottom), rows.RowCount() - 1);
  bool ask = true, first = true;
  {
    TCMUndoStep step(rows);
    for (int r = top; r <= bottom; ++r) {
      TImobil p;
      if (rows.Cell(wcImobil, r).isEmpty() || !rows.ReadProperty(r, p)) continue;
      const bool outline = rows.Outline(r) != nullptr;
      const int from = outline ? wcSupActe : wcSupMas;
      if (hooks.ShowCells) hooks.ShowCells(from, wcNrTitlu, r);
      bool empty = true;
      for (int c = from; c <= wcNrTitlu && empty; ++c) empty = rows.Cell(c, r).isEmpty();
      if (ask && !empty) {
        bool all = false;
        const int a = AskBulk(GetAttentionVUD(909), first, all);
        first = false;
        if (a == mrNo && !all) continue;
        if (a != mrYes && a != mrOk) {
          res.Cancelled = true;
          break;
        }
        if (all) ask = false;
      }
      const TParcela* land = p.GetParcelaTeren();
      const bool intra = p.FAddress.DestTerenType() == 1;
      const QString texts[] = {
          RealToStrGen(p.SmasTeren()),
          p.FHasSlegTeren ? SupToStr(p.FSlegTeren) : QString(),
          intra ? p.FAddress.GetTextStrada() : QString(),
          intra ? p.FAddress.PostalNumber : QString(),
          land ? p.GetExistingAllNrTarla() : QString(),
          land ? p.GetExistingAllNrParcela() : QString(),
          land ? p.GetExistingAllTitluProp() : QString(),
      };
      for (int c = from; c <= wcNrTitlu; ++c)
        if (rows.Cell(c, r) != texts[c - wcSupMas]) rows.SetCellRecorded(c, r, texts[c - wcSupMas]);
      ++res.Count;
    }
  }
  if (res.Cancelled) return res;
  if (res.Count > 0 && hooks.ClearMsgs) hooks.ClearMsgs();
  if (editor.ShowHint) editor.ShowHint(QStringLiteral("Număr rânduri actualizate: %1").arg(res.Count));
  return res;
}

}  // namespace plovit::cadastre::editing

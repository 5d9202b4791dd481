#include "SCRenumDel.h"

#include <QFileInfo>

#include <memory>
#include <vector>

#include "FctStr.h"
#include "FileDocCad.h"
#include "GenCMRows.h"
#include "GenSCEditor.h"
#include "Imobil.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "SCAttachedFiles.h"
#include "WorkPathsVUD.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {
}

QList<TSCRenumCell> PlanRenumIdTerenSC(int top, int bottom, const QString& start, const QList<QString>& current) {
  QList<TSCRenumCell> out;
  const QString s = start.trimmed();
  if (s.isEmpty()) return out;
  QString prefix, number, suffix;
  SplitNameNumber(s, prefix, number, suffix);
  bool isNum = false;
  qint64 counter = number.isEmpty() ? 1 : number.toLongLong(&isNum);
  if (!number.isEmpty() && !isNum) counter = 0;
  for (int r = top; r <= bottom; ++r) {
    const int i = r - top;
    out.append({r, i < current.size() ? current[i] : QString(), prefix + QString::number(counter++) + suffix});
  }
  return out;
}

TSCRenumRun RenumIdTerenSC(TSCEditor& editor, int top, int bottom, const QString& start) {
  TSCRenumRun run;
  TWorkRowStore& rows = editor.Rows();
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  if (top > bottom) return run;
  QList<QString> current;
  for (int r = top; r <= bottom; ++r) current << rows.Cell(wcIdTeren, r);
  const QList<TSCRenumCell> plan = PlanRenumIdTerenSC(top, bottom, start, current);
  if (plan.isEmpty()) return run;
  {
    TCMUndoStep step(rows);
    QList<QPair<QString, QString>> moves;
    std::vector<std::pair<int, std::unique_ptr<TImobil>>> descs;
    for (const TSCRenumCell& c : plan) {
      if (c.oldText == c.newText) continue;
      rows.SetCellRecorded(wcIdTeren, c.row, c.newText);
      ++run.Cells;
      if (!editor.RenFilesFise) continue;
      auto im = std::make_unique<TImobil>();
      if (rows.Cell(wcImobil, c.row).isEmpty() || !rows.ReadProperty(c.row, *im) || im->FScanFileFisaDate.isEmpty())
        continue;
      const QString from = ExpandModelFileName(im->FScanFileFisaDate);
      QString why;
      if (!im->SetNewNameToScanFileFisaDate(c.newText, &why)) {
        run.NotRenamed << QStringLiteral("%1: %2").arg(c.row).arg(why);
        continue;
      }
      moves.append(qMakePair(from, ExpandModelFileName(im->FScanFileFisaDate)));
      descs.emplace_back(c.row, std::move(im));
      ++run.Renamed;
    }
    // The renames are made by now; kept with the step so that its undo
    // renames the files back before the old links are read again.
    PushFileMovesSC(rows, moves);
    for (const auto& [row, desc] : descs) rows.SetPartRecorded(row, *desc);
    for (const TSCRenumCell& c : plan)
      if (c.oldText != c.newText) editor.UpdateDescFromRow(c.row);
  }
  return run;
}

bool RenumPointsSC(TSCEditor& editor, const QString& start) {
  if (editor.Rows().IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  if (!editor.Document().WorkFile().HasPoints()) {
    ShowMsgVUD(150);
    return false;
  }
  if (start.trimmed().isEmpty()) return false;
  const bool changed = editor.Document().WorkFile().RenumPoints(start.trimmed());
  return changed;
}

bool SCRowIsOfKind(const TWorkRowStore& rows, int row, int kind) {
  if (row < rows.FixedRows() || row >= rows.RowCount()) return false;
  if (kind == dkDoubleRows || kind == dkEmptyRows) return CMRowIsOfKind(rows, row, kind);
  // The sector's description is one property, not a list of them.
  TImobil im;
  const bool read = !rows.Cell(wcImobil, row).isEmpty() && rows.ReadProperty(row, im);
  switch (kind) {
    case dkNoGeometry:
    case dkGeometry: {
      const bool geom = rows.Outline(row) != nullptr || (read && im.HasTeren() && im.HasPoints());
      return kind == dkGeometry ? geom : !geom;
    }
    case dkIntravilan:
    case dkExtravilan:
      return read && im.FAddress.IsValid() && im.FAddress.DestTerenType() == (kind == dkIntravilan ? 1 : 0);
    default: return false;
  }
}

int DelImobByKind(TSCEditor& editor, int kind, TWorkProgress* progress) {
  TWorkRowStore& rows = editor.Rows();
  if (kind < 0 || kind >= kCMDelKindCount) return 0;
  const int dataRows = rows.RowCount() - rows.FixedRows();
  if (!(!rows.IsEmpty() || (kind == dkEmptyRows && dataRows > 1))) return 0;
  std::vector<int> doomed;
  {
    TWorkProgressRun bar(progress, dataRows);
    for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
      if (SCRowIsOfKind(rows, r, kind)) doomed.push_back(r);
      if (progress) progress->Step();
    }
  }
  if (doomed.empty()) {
    ShowMsgVUD(270 + kind);
    return 0;
  }
  if (AskQuestionVUD(370 + kind, QString::number(doomed.size())) != mrYes) return 0;
  {
    TCMUndoStep step(rows);
    rows.BeginUpdate();
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) rows.DeleteRowRecorded(*it);
    if (rows.RowCount() <= rows.FixedRows()) rows.InsertRowRecorded(rows.FixedRows());
    rows.EndUpdate();
  }
  const int n = int(doomed.size());
  if (n > 0) {
    editor.CalcSupTotal();
  }
  return n;
}

}  // namespace plovit::cadastre::editing

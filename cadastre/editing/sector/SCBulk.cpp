#include "SCBulk.h"

#include <QFileInfo>
#include <algorithm>

#include "Contested.h"
#include "FileDocCad.h"
#include "GenCMRows.h"
#include "GenSCEditor.h"
#include "GenSCRows.h"
#include "GenSCRules.h"
#include "Imobil.h"
#include "MsgVUD.h"
#include "RegistrationList.h"
#include "WorkReadShow.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {


bool ColumnEmpty(const TWorkRowStore& rows, int col) {
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r)
    if (!rows.Cell(col, r).isEmpty()) return false;
  return true;
}

}  // namespace

int SCObsSelFault(const TWorkRowStore& rows, int left, int right, bool del) {
  if (ColumnEmpty(rows, wcImobil)) return 155;
  if (left != wcImobil || right != wcImobil) return del ? 1562 : 1561;
  return 0;
}

int SetObsSelImobSC(TWorkRowStore& rows, int top, int bottom, const QString& text, bool del) {
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  int n = 0;
  TCMUndoStep step(rows);
  for (int r = top; r <= bottom; ++r) {
    const QString desc = rows.Cell(wcImobil, r);
    TImobil im;
    if (desc.isEmpty() || !rows.ReadProperty(r, im)) continue;
    const QString want = del ? QString() : text;
    if (im.FObservatii == want) continue;
    im.FObservatii = want;
    if (rows.SetPartRecorded(r, im)) ++n;
  }
  return n;
}

int SortRegsSC(TWorkRowStore& rows, int left, int top, int right, int bottom, TWorkProgress* progress) {
  if (ColumnEmpty(rows, wcInscrieri)) {
    ShowMsgVUD(155, SCColCaptionLine(wcInscrieri));
    return -155;
  }
  if (left <= wcInscrieri && right >= wcInscrieri) left = right = wcInscrieri;
  if (left != wcInscrieri || right != wcInscrieri) {
    ShowMsgVUD(185, SCColCaptionLine(wcInscrieri));
    return -185;
  }
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  bool any = false;
  for (int r = top; r <= bottom && !any; ++r) any = !rows.Cell(wcInscrieri, r).isEmpty();
  if (!any) {
    ShowMsgVUD(247, SCColCaptionLine(wcInscrieri));
    return -247;
  }
  int n = 0;
  TWorkProgressRun bar(progress, bottom - top + 1);
  TCMUndoStep step(rows);
  for (int r = top; r <= bottom; ++r) {
    if (progress) progress->Step();
    const QString cell = rows.Cell(wcInscrieri, r);
    if (cell.isEmpty()) continue;
    TWorkRecord rec;
    rows.ReadRecordParts(r, {TWorkRecord::rpRegistrations}, rec);
    if (!rec.HasRegistrations || rec.Unread[TWorkRecord::rpRegistrations] || rec.Registrations->Count() == 0) continue;
    TRegistrationList& l = *rec.Registrations;
    l.SortByPosition();
    if (rows.SetPartRecorded(r, l)) ++n;
  }
  return n;
}

TSCContestCopy AddContestsFromFileSC(TSCEditor& editor, const QString& fileName) {
  TSCContestCopy out;
  TWorkRowStore& rows = editor.Rows();
  if (rows.IsEmpty()) {
    ShowMsgVUD(30);
    return out;
  }
  TFileDocCad work(true);
  int32_t ver = 0;
  const TReadResult read = work.LoadFromSCxmlFileToStrArray(fileName, false, ver);
  if (!read) {
    ShowWorkReadResult(QFileInfo(fileName).fileName(), read);
    out.ReadError = read.msgNo;
    return out;
  }
  out.ReadError = 0;
  const QString shortName = QFileInfo(fileName).fileName();
  CMReportAdd(out.Report, QStringLiteral("ADĂUGARE CONTESTAŢII DIN FIŞIER CU IDENTIFICARE DUPĂ ID TEREN"), false, true);
  CMReportAdd(out.Report, QStringLiteral("     ") + fileName);
  CMReportAdd(out.Report, QString());
  TCMReport groups[3];
  const TWorkRowStore& file = work.Rows();
  bool changed = false;
  for (int fr = file.FixedRows(); fr < file.RowCount(); ++fr) {
    const QString contests = file.Cell(wcContestatii, fr);
    if (contests.isEmpty()) continue;
    const QString id = file.Cell(wcIdTeren, fr);
    const int row = FindRowByIdTeren(rows, id);
    if (row < 0) {
      CMReportAdd(groups[2], QStringLiteral("Imobilul cu ID teren: %1 din fişierul: „%2”").arg(id, shortName), true);
      ++out.Unknown;
      continue;
    }
    const QString mine = rows.Cell(wcContestatii, row);
    if (mine.isEmpty()) {
      rows.SetCell(wcContestatii, row, contests);
      CMReportAdd(groups[0], QStringLiteral("Imobilul cu ID teren: ") + id, true, false, wcContestatii, row);
      ++out.New;
      changed = true;
      continue;
    }
    TContestedList have, add;
    if (!rows.ReadContested(row, have)) have.Clear();
    if (!file.ReadContested(fr, add)) continue;
    const int before = have.Count();
    for (int i = 0; i < add.Count(); ++i) have.Add(add.GetContested(i), true);
    if (have.Count() == before) continue;
    rows.SetPart(row, have);
    CMReportAdd(groups[1], QStringLiteral("Imobilul cu ID teren: ") + id, true, false, wcContestatii, row);
    ++out.Appended;
    changed = true;
  }
  const char* titles[] = {"CONTESTAŢII NOI ADĂUGATE", "CONTESTAŢII ADĂUGATE LA CELE EXISTENTE",
                          "IMOBILE CU CONTESTAŢII NEIDENTIFICATE"};
  for (int g = 0; g < 3; ++g) {
    CMReportAdd(out.Report, QString::fromUtf8(titles[g]), false, true);
    out.Report << groups[g];
  }
  if (changed) {
    // Not undoable: no step of the history may count as the saved state.
    editor.MarkChangedWithoutStep();
  }
  return out;
}

}  // namespace plovit::cadastre::editing

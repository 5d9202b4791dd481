#include "GenCMRegister.h"

#include <algorithm>

#include "AttribInterpret.h"
#include "CodesVUD.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "GenCMBatch.h"
#include "InfoDosar.h"
#include "MsgVUD.h"
#include "RegLucrExport.h"
#include "GenCMRows.h"
#include "RegLucr.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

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
                       const QString& table, QChar sep, const TCMRegIn* in) {
  constexpr int kColNrLucr = 2;
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  if (bottom < top) return false;
  QList<QStringList> works;
  if (in)
    for (int r = top; r <= bottom; ++r)
      if (QStringList texts; CMRegRowTexts(rows, r, *in, texts)) works << texts;
  const TRegLucrAlloc a = AllocNrLucrInRegLucr(regFile, cols, table, sep, bottom - top + 1, in ? &works : nullptr);
  if (!a.Allocated || a.NrLucr.isEmpty()) {
    ReportRegLucrAlloc(a, regFile, table);
    return false;
  }
  const QStringList nrs = CMNextWorkNumbers(a.NrLucr, bottom - top + 1);
  TCMUndoStep step(rows);
  for (int r = top; r <= bottom; ++r) rows.SetCellRecorded(kColNrLucr, r, nrs[r - top]);
  return true;
}

namespace {

QString RegDateText(double days) {
  if (days < 1) return QString();
  return QDate(1899, 12, 30).addDays(qint64(days)).toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

bool CMRegRowTexts(const TWorkRowStore& rows, int row, const TCMRegIn& in, QStringList& texts) {
  TCMRowData d;
  if (!LoadRowData(rows, row, false, false, TLstOmitErr{}, in.dataLucr, d)) return false;
  if (d.Imobile.FOperType >= 0 && !IsOperTypeImob(uint8_t(d.Imobile.FOperType))) return false;
  const TInfoDosar dosar = rows.Record(row).Dosar;
  const QString nr = rows.Cell(wcIdTeren, row).trimmed();
  TAttribInterpret ai(in.aut, &d.Persons, &d.Deeds, &d.Imobile, nr, QString(), in.doc.footnote, d.Imobile.FOperType,
                      in.dataLucr, in.doc.addCategFol, in.doc.addTarPar, in.doc.addExtrav, in.doc.addIntrav, 2, d.InfoSupl);
  if (!in.optFile.isEmpty()) {
    ai.SetIniFileName(in.optFile);
    ai.LoadAllAtribFromIniFile();
  }
  texts = GetTextDescImob(d.Imobile.FOperType, in.fileCM, in.doc.addCategFol, in.doc.addTarPar, in.doc.addExtrav, in.doc.addIntrav, nr,
                          RegDateText(in.dataLucr), in.reg.RegLucrCols, d.Imobile, d.Persons, d.Deeds, d.InfoSupl,
                          dosar, ai);
  return true;
}

TCMReport SaveRowsInRegLucrCM(const TWorkRowStore& rows, int top, int bottom, const TCMRegIn& in, int* saved) {
  TCMReport rep;
  CMReportAdd(rep, QStringLiteral("SALVEAZĂ ÎN REGISTRUL DE LUCRĂRI"), false, true);
  CMReportAdd(rep, QString());
  int n = 0;
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  for (int r = top; r <= bottom; ++r) {
    QStringList texts;
    const QString nr = rows.Cell(wcIdTeren, r).trimmed();
    if (nr.isEmpty() || !CMRegRowTexts(rows, r, in, texts)) continue;
    const TRegLucrSave s = SaveLucrInRegLucr(in.regFile, nr, texts, in.reg.RegLucrCols, in.reg.NumeTab, in.sep);
    QString line;
    if (s.Result >= 1 && s.Result <= 3) {
      // A row that held only its number counts as added.
      line = RegLucrSaveText(s.Result, nr);
      ++n;
    } else if (s.Failed) {
      break;
    } else if (!s.TableFound) {
      ShowMsgVUD(3033, in.reg.NumeTab);
      break;
    } else {
      line = GetMsgVUD(3032, nr);
    }
    CMReportAdd(rep, QStringLiteral("Rândul: %1, %2").arg(r).arg(line), false, false, wcIdTeren, r);
  }
  if (saved) *saved = n;
  return rep;
}

bool ExportRowsRegLucrXLCM(const TWorkRowStore& rows, int top, int bottom, const TCMRegIn& in, const QString& saveAs,
                           int* rowsOut) {
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
  TExpRegLucrToXL ex(in.reg.RegLucrCols, saveAs.isEmpty());
  int n = 0;
  for (int r = top; r <= bottom && !ex.HasExcept(); ++r) {
    QStringList texts;
    if (!CMRegRowTexts(rows, r, in, texts)) continue;
    ex.AddRow(texts);
    ++n;
  }
  if (rowsOut) *rowsOut = n;
  if (!saveAs.isEmpty()) return ex.SaveAs(saveAs) && !ex.HasExcept();
  return !ex.HasExcept();
}

}  // namespace plovit::cadastre::editing

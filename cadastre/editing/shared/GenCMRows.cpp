#include "GenCMRows.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "DescImobRows.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "StrList.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

constexpr QChar kChCsvRows = u',';

// The properties of a row's description cell: the list form, or one
// property record (older tables). Null when the cell holds neither.
std::unique_ptr<TImobile> LoadDesc(const TWorkRowStore& rows, int row) {
  if (rows.Cell(wcImobil, row).isEmpty()) return nullptr;
  auto im = std::make_unique<TImobile>();
  if (rows.ReadPropertyList(row, *im)) return im;
  return nullptr;
}

std::unique_ptr<TImobil> LoadFirstImobil(const TWorkRowStore& rows, int row) {
  if (rows.Cell(wcImobil, row).isEmpty()) return nullptr;
  if (auto im = LoadDesc(rows, row)) {
    if (im->Count() == 0 || !im->GetImobil(0)) return nullptr;
    auto one = std::make_unique<TImobil>();
    if (one->LoadFromCsvString(im->GetImobil(0)->SaveToCsvString(kChCsvRows), kChCsvRows)) return one;
    return nullptr;
  }
  auto one = std::make_unique<TImobil>();
  if (rows.ReadProperty(row, *one)) return one;
  return nullptr;
}

bool SameDataCells(const TWorkRowStore& rows, int a, int b) {
  for (int c = rows.FixedCols(); c < rows.ColCount(); ++c)
    if (rows.Cell(c, a) != rows.Cell(c, b)) return false;
  return true;
}

}  // namespace

TCMUndoStep::TCMUndoStep(TWorkRowStore& rows) : FRows(rows) { FRows.BeginUndoStep(); }
TCMUndoStep::~TCMUndoStep() { FRows.EndUndoStep(); }

QString CMDelKindText(int kind) {
  switch (kind) {
    case dkNoGeometry: return QStringLiteral("imobilele fără geometrie");
    case dkGeometry: return QStringLiteral("imobilele cu geometrie");
    case dkIntravilan: return QStringLiteral("imobilele situate în intravilan");
    case dkExtravilan: return QStringLiteral("imobilele situate în extravilan");
    case dkDoubleRows: return QStringLiteral("rândurile duble");
    case dkEmptyRows: return QStringLiteral("rândurile goale");
    default: return {};
  }
}

bool CMRowHasGeometry(const TWorkRowStore& rows, int row) {
  if (rows.Outline(row)) return true;
  const auto one = LoadFirstImobil(rows, row);
  if (!one) return false;
  const TParcela* t = one->GetParcelaTeren();
  return t && !t->LstPoint().isEmpty();
}

bool CMRowIsOfKind(const TWorkRowStore& rows, int row, int kind) {
  if (row < rows.FixedRows() || row >= rows.RowCount()) return false;
  switch (kind) {
    case dkNoGeometry: return !CMRowHasGeometry(rows, row);
    case dkGeometry: return CMRowHasGeometry(rows, row);
    case dkIntravilan:
    case dkExtravilan: {
      const auto one = LoadFirstImobil(rows, row);
      if (!one || !one->FAddress.IsValid()) return false;
      return one->FAddress.DestTerenType() == (kind == dkIntravilan ? 1 : 0);
    }
    case dkDoubleRows:
      if (row == rows.LastRow() || rows.RowIsEmpty(row)) return false;
      for (int r = row + 1; r < rows.RowCount(); ++r)
        if (SameDataCells(rows, row, r)) return true;
      return false;
    case dkEmptyRows: return rows.RowIsEmpty(row);
    default: return false;
  }
}

int DelRowsByTypeCM(TWorkRowStore& rows, int kind, TWorkProgress* progress, int curCol) {
  if (kind < 0 || kind >= kCMDelKindCount) return 0;
  const int dataRows = rows.RowCount() - rows.FixedRows();
  if (!(!rows.IsEmpty() || (kind == dkEmptyRows && dataRows > 1))) return 0;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r)
    if (rows.CellTag(0, r) != 0) rows.SetCellTag(0, r, 0);
  std::vector<int> doomed;
  {
    // The rows are classified with the bar counting them.
    TWorkProgressRun bar(progress, dataRows);
    for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
      if (progress) progress->Step();
      if (CMRowIsOfKind(rows, r, kind)) doomed.push_back(r);
    }
  }
  if (doomed.empty()) {
    ShowMsgVUD(270 + kind);
    return 0;
  }
  if (AskQuestionVUD(370 + kind, QString::number(doomed.size())) != 6) return 0;
  TCMUndoStep step(rows);
  // The current row first goes to the top, where a row stays whatever goes.
  rows.SelectCell(curCol >= 0 ? curCol : rows.FixedCols(), rows.FixedRows());
  rows.BeginUpdate();
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) rows.DeleteRowRecorded(*it);
  if (rows.RowCount() <= rows.FixedRows()) rows.InsertRowRecorded(rows.FixedRows());
  rows.EndUpdate();
  return int(doomed.size());
}

QStringList CMDelEntWords(const TWorkRowStore& rows, int rowFrom, int rowTo, int64_t windowHandle) {
  QStringList words{QString::number(windowHandle), QString::number(windowHandle)};
  const int from = std::max(rowFrom, rows.FixedRows()), to = std::min(rowTo, rows.LastRow());
  for (int r = from; r <= to; ++r) {
    const QString id = rows.Cell(wcHandle, r);
    if (!id.isEmpty()) words << id;
    if (auto im = LoadDesc(rows, r))
      for (int i = 0; i < im->Count(); ++i) {
        TStringList handles;
        if (TImobil* one = im->GetImobil(i); one && one->GetLstCadHnd(&handles))
          for (int k = 0; k < handles.Count(); ++k) words << handles.Strings(k);
      }
  }
  return words;
}

QString CMDelEntText(const QStringList& words) {
  QString out;
  for (const QString& w : words) out += w + QStringLiteral("\r\n");
  return out;
}

bool WriteDelEntExchangeCM(const QString& exchFile, const QStringList& words) {
  return !exchFile.isEmpty() && SaveListWhenFree(&words, exchFile, etUnicode);
}

QStringList ReadDeletedHandlesCM(const QString& exchFile) {
  QStringList lines, out;
  if (exchFile.isEmpty() || !LoadListFromFile(exchFile, &lines)) return {};
  if (lines.size() < 2 || lines[0].trimmed() != QLatin1String("DEL_ENTS")) return {};
  for (qsizetype i = 1; i < lines.size(); ++i)
    if (!lines[i].trimmed().isEmpty()) out << lines[i].trimmed();
  return out;
}

int ClearDeletedEntsCM(TWorkRowStore& rows, const QStringList& deletedHandles, int rowFrom, int rowTo) {
  rowFrom = std::max(rowFrom, rows.FixedRows());
  rowTo = std::min(rowTo, rows.RowCount() - 1);
  if (rowFrom > rowTo) return 0;
  int n = 0;
  std::optional<TCMUndoStep> step;
  for (const QString& name : deletedHandles) {
    const QString h = name.trimmed();
    if (h.isEmpty()) continue;
    int r = rowFrom;
    while (r <= rowTo && rows.Cell(wcHandle, r).trimmed().compare(h, Qt::CaseInsensitive) != 0) ++r;
    if (r > rowTo) continue;
    if (!step) step.emplace(rows);
    rows.SetCellRecorded(wcHandle, r, QString());
    if (rows.Outline(r)) rows.SetOutlineRecorded(r, nullptr);
    if (auto im = LoadDesc(rows, r)) {
      bool changed = false;
      for (int i = 0; i < im->Count(); ++i)
        if (TImobil* one = im->GetImobil(i)) changed = one->ClearAllCadHnd() || changed;
      if (changed) rows.SetPartRecorded(r, *im);
    }
    ++n;
  }
  return n;
}

void SetDescColsLockedCM(TWorkRowStore& rows, bool locked, bool adrColsEnabled) {
  for (int c = kCMDescColFirst; c <= kCMDescColLast && c < rows.ColCount(); ++c) {
    bool editable = !locked;
    if (!locked && (c == wcStrada || c == wcNrPostal)) editable = adrColsEnabled;
    rows.SetColEditable(c, editable);
  }
}

bool AddRowCM(TWorkRowStore& rows, int row, int selTop, int selBottom) {
  if (selTop != selBottom || row < rows.FixedRows() || row >= rows.RowCount()) return false;
  TCMUndoStep step(rows);
  rows.InsertRowRecorded(row + 1);
  return true;
}

int DelRowsCM(TWorkRowStore& rows, int top, int bottom) {
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.LastRow());
  if (top > bottom) return 0;
  bool anyText = false;
  for (int r = top; r <= bottom && !anyText; ++r) anyText = !rows.RowIsEmpty(r);
  if (anyText && AskQuestionVUD(top == bottom ? 302 : 3020) != 6) return 0;
  TCMUndoStep step(rows);
  for (int r = bottom; r >= top; --r) rows.DeleteRowRecorded(r);
  if (rows.RowCount() <= rows.FixedRows()) rows.InsertRowRecorded(rows.FixedRows());
  return bottom - top + 1;
}

bool MoveRowCM(TWorkRowStore& rows, int row, bool up) {
  const int to = up ? row - 1 : row + 1;
  if (row < rows.FixedRows() || row >= rows.RowCount() || to < rows.FixedRows() || to >= rows.RowCount()) return false;
  TCMUndoStep step(rows);
  rows.MoveRowRecorded(row, to);
  return true;
}

int ForgetLabelPlacesCM(TWorkRowStore& rows) {
  int n = 0;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    const TParcela* p = rows.Outline(r);
    if (!p || !p->FHasXYeti) continue;
    auto placed = std::make_unique<TParcela>();
    placed->CopyFrom(p);
    placed->FHasXYeti = false;
    rows.SetOutlineRecorded(r, std::move(placed));
    ++n;
  }
  return n;
}

void RowCellsToRowSCInput(const TWorkRowStore& rows, int row, TRowSCInput& in) {
  in.EntId = rows.Cell(wcHandle, row);
  in.SlegText = rows.Cell(wcSupActe, row);
  in.Strada = rows.Cell(wcStrada, row);
  in.NrPost = rows.Cell(wcNrPostal, row);
  in.Tarla = rows.Cell(wcTarla, row);
  in.Parcela = rows.Cell(wcParcela, row);
  in.Titlu = rows.Cell(wcNrTitlu, row);
}

}  // namespace plovit::cadastre::editing

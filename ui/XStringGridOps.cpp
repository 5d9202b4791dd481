// Row, column and cell operations of the string grid, and its sorting.
#include <QCollator>
#include <QFontMetrics>
#include <algorithm>
#include <numeric>

#include "CellEditor.h"
#include "CellEditorDate.h"
#include "CellFormat.h"
#include "FctStr.h"
#include "UtilComp.h"
#include "UtilLstStr.h"
#include "XStringGrid.h"

namespace plovit {

namespace {
// Opens a recorded group and closes it on every path.
class RecordGroup {
 public:
  RecordGroup(TXStringGrid& g, bool events) : FRec(g.Recording() ? g.UndoLog() : nullptr), FEv(events) {
    if (FRec) FRec->BeginRecord(FEv);
  }
  ~RecordGroup() {
    if (FRec) FRec->EndRecord(FEv);
  }

 private:
  TGridUndoLog* FRec;
  bool FEv;
};
// Stops recording for its lifetime and reports whether it was on.
class PauseRecord {
 public:
  explicit PauseRecord(TXStringGrid& g) : FRec(g.Recording() ? g.UndoLog() : nullptr) {
    if (FRec) FRec->SetRecordStopped(true);
  }
  ~PauseRecord() {
    if (FRec) FRec->SetRecordStopped(false);
  }
  bool WasOn() const { return FRec != nullptr; }

 private:
  TGridUndoLog* FRec;
};
}  // namespace

void TXStringGrid::ClearRow(int row, bool clearFixedCols, bool forceClearLocked, bool save) {
  // An edit under way ends in the cell it was typed into before any cell
  // or row moves.
  ForceToStopCellEditing();
  if (row < FFixedRows || row >= FRowCount) return;
  const bool rec = save && Recording();
  if (rec) FUndoLog->SelectionChangedSaveOld({FFixedCols, row, FColCount - 1, row});
  {
    PauseRecord p(*this);
    for (int c = clearFixedCols ? 0 : FFixedCols; c < FColCount; ++c) {
      if (forceClearLocked || !ColLocked(c)) PutText(c, row, QString());
      PutObj(c, row, {});
    }
  }
  if (rec) FUndoLog->SelectionChangedSaveNew();
  Modified = true;
  viewport()->update();
}

void TXStringGrid::ClearCol(int col, bool clearFixedRows, bool clearObjects, bool save) {
  ForceToStopCellEditing();
  if (col < FFixedCols || col >= FColCount) return;
  const bool rec = save && Recording();
  if (rec) FUndoLog->SelectionChangedSaveOld({col, FFixedRows, col, FRowCount - 1});
  for (int r = clearFixedRows ? 0 : FFixedRows; r < FRowCount; ++r) {
    PutText(col, r, QString());
    if (clearObjects) PutObj(col, r, {});
  }
  if (rec) FUndoLog->SelectionChangedSaveNew();
  Modified = true;
  viewport()->update();
}

void TXStringGrid::ClearAllCells(bool clearFixedRows, bool clearFixedCols, bool forceClearLocked,
                                 bool save) {
  ForceToStopCellEditing();
  if (FRowCount > 0 && FColCount > 0) {
    const bool rec = save && Recording();
    if (rec) FUndoLog->SelectionChangedSaveOld(GetWhiteRect());
    for (int c = clearFixedCols ? 0 : FFixedCols; c < FColCount; ++c) {
      if (!forceClearLocked && ColLocked(c)) continue;
      for (int r = clearFixedRows ? 0 : FFixedRows; r < FRowCount; ++r) ClearAt(c, r);
    }
    if (rec) FUndoLog->SelectionChangedSaveNew();
    DoEndUpdate();
    Modified = true;
    viewport()->update();
  }
  ColumnsIsInverted = false;
}

void TXStringGrid::ClearSelection(bool forceClearLocked) {
  ForceToStopCellEditing();
  if (!EnabledToDelete()) return;
  const bool rec = Recording();
  if (rec) FUndoLog->SelectionChangedSaveOld(Selection());
  {
    PauseRecord p(*this);
    SetTextToSelection(QString(), false, ClearObjects, forceClearLocked, false);
  }
  if (rec) FUndoLog->SelectionChangedSaveNew();
}

namespace {
// Whether a text written into a whole selection suits a column's editor: a
// mask or a list takes any text, a text editor what its format accepts, an
// up-down editor a whole number within its limits (equal limits: any), a date
// editor a date of its format; any other editor, or none, takes nothing.
bool TextSuitsEditor(const TCellEditor* editor, const QString& value) {
  if (dynamic_cast<const TMaskEditCellEditor*>(editor) || dynamic_cast<const TComboCellEditor*>(editor))
    return true;
  if (dynamic_cast<const TEditCellEditor*>(editor) || dynamic_cast<const TDateTimePickerCellEditor*>(editor))
    return editor->CellFormat().IsValidFormat(value) == 0;
  if (const auto* upDown = dynamic_cast<const TUpDownCellEditor*>(editor)) {
    const bool any = upDown->Min == upDown->Max;
    return CheckIntText(value, any ? -2147483647 : upDown->Min, any ? 2147483647 : upDown->Max) == 0;
  }
  return false;
}
}  // namespace

void TXStringGrid::SetTextToSelection(QString value, bool checkEditPermission, bool clearObjects,
                                      bool forceClearLocked, bool removeQuotes) {
  ForceToStopCellEditing();
  if (removeQuotes && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
    value = value.size() >= 2 ? value.mid(1, value.size() - 2) : QString();
  const TGridRect t = AdjustSelGridRect(Selection());
  RecordGroup group(*this, true);
  for (int c = t.Left; c <= t.Right && c < FColCount; ++c) {
    bool write;
    if (ColLocked(c)) write = forceClearLocked;
    else if (!checkEditPermission) write = true;
    else write = TextSuitsEditor(Columns(c)->Editor(), value);
    if (!write) continue;
    for (int r = t.Top; r <= t.Bottom && r < FRowCount; ++r) {
      SetCell(c, r, value);
      if (clearObjects) SetObject(c, r, {});
    }
  }
  DoEndUpdate();
  Modified = true;
}

void TXStringGrid::MultiplyCol(int fromCol, int toCol, bool copyFixedRows) {
  ForceToStopCellEditing();
  if (fromCol == toCol || !IsWhiteColumn(fromCol) || !IsWhiteColumn(toCol) || ColLocked(toCol))
    return;
  // Recorded as one block change over the target column.
  const bool rec = Recording();
  if (rec) FUndoLog->SelectionChangedSaveOld({toCol, FFixedRows, toCol, FRowCount - 1});
  Columns(toCol)->SavedHeaderFontColor = Columns(fromCol)->SavedHeaderFontColor;
  Columns(toCol)->SavedFontColor = Columns(fromCol)->SavedFontColor;
  for (int r = copyFixedRows ? 0 : FFixedRows; r < FRowCount; ++r)
    PutText(toCol, r, TextAt(fromCol, r)), PutObj(toCol, r, ObjAt(fromCol, r));
  if (rec) FUndoLog->SelectionChangedSaveNew();
  if (copyFixedRows && rec) FUndoLog->Clear();  // header rows are not in the snapshot
  Modified = true;
  viewport()->update();
}

void TXStringGrid::RenumColumn(int col) {
  if (col < 0 || col >= FColCount || FRowCount <= FFixedRows) return;
  // The numbering follows the rows; it is rebuilt on undo too, so it is not recorded.
  for (int r = FFixedRows; r < FRowCount; ++r)
    PutText(col, r, QString::number(FNumberingStartNo + r - FFixedRows));
  NumberingWidthStep(col);
  viewport()->update();
}

void TXStringGrid::NumberingWidthStep(int col) {
  if (FIsFirstEnter) {
    FNumberingColWidth = FColWidths[size_t(col)];
    FIsFirstEnter = false;
  }
  if (!FNumberingAutosizeCol || FNumberingForCol < 0) return;
  // The last number read back from the column; anything unreadable or out of
  // range counts as a three-digit number, and the column never gets narrower
  // than three digits.
  bool ok = false;
  const qlonglong last = TextAt(col, FRowCount - 1).trimmed().toLongLong(&ok);
  const qlonglong n = ok && last >= 1 && last <= 2147483647 ? last : 999;
  const QFontMetrics fm(Columns(col)->Font, this);
  const int w = fm.horizontalAdvance(QString::number(std::max<qlonglong>(n, 999))) +
                ScaleInt(5, 96, logicalDpiX());
  const int width = std::max(w, FNumberingColWidth);
  if (FColWidths[size_t(col)] == width) return;
  // The numbering follows the rows and is rebuilt on undo, so its width is no
  // undo step of its own; later recorded width changes start from it.
  {
    PauseRecord p(*this);
    SetColWidths(col, width);
  }
  if (FUndoLog) FUndoLog->SaveLastColWidths();
}

void TXStringGrid::StopNumberingColumn() {
  if (FStopNumberingIsUsed) return;
  FSaveColForNumbering = FNumberingForCol;
  FNumberingForCol = -1;
  FStopNumberingIsUsed = true;
}

void TXStringGrid::AllowNumberingColumn() {
  if (!FStopNumberingIsUsed) return;
  FNumberingForCol = FSaveColForNumbering;
  FStopNumberingIsUsed = false;
  if (FNumberingForCol >= 0) RenumColumn(FNumberingForCol);
}

void TXStringGrid::DeleteAllRows(bool delFixedRows, bool clearLocked) {
  ForceToStopCellEditing();
  if (FRowCount < 1 || FColCount < 1) return;
  {
    RecordGroup group(*this, true);
    ClearAllCells(delFixedRows, true, clearLocked, true);
    SetRowCount(FFixedRows + 1);
    SetSelectionRaw(FFixedCols, FFixedRows, FFixedCols, FFixedRows);
    SetTopRow(FFixedRows);
    if (FMaxRowCount > 0) SetRowCount(FMaxRowCount);
  }
  if (FNumberingForCol >= 0) RenumColumn(FNumberingForCol);
  Modified = true;
}

void TXStringGrid::DeleteEmptyRows() {
  ForceToStopCellEditing();
  RecordGroup group(*this, true);
  for (;;) {
    if (FRowCount <= FFixedRows + 1) break;
    int first = GetFirstEmptyRow();
    if (first < 0) break;
    int last = first;
    while (last + 1 < FRowCount && RowIsEmpty(last + 1)) ++last;
    if (first == FFixedRows && last == FRowCount - 1) ++first;  // keep one empty row
    if (first > last) break;
    const int before = FRowCount;
    if (FMaxRowCount > 0) {
      for (int r = first; r <= last; ++r) ClearRow(r, false, true, true);
      break;
    }
    for (int r = last; r >= first; --r) DeleteRow(r, false, false);
    if (FRowCount == before) break;
  }
}

void TXStringGrid::DeleteRow(int row, bool delRow1, bool selectRow) {
  ForceToStopCellEditing();
  if (row < FFixedRows || row >= FRowCount) return;
  std::vector<QString> texts;
  std::vector<TCellObject> objs;
  for (int c = 0; c < FColCount; ++c) {
    texts.push_back(TextAt(c, row));
    objs.push_back(ObjAt(c, row));
  }
  bool removed = false;
  const int height = FRowHeights[size_t(row)];
  {
    PauseRecord p(*this);
    if (delRow1 || FRowCount - FFixedRows > 1) {
      FData->RemoveRow(row);
      FRowHeights.erase(FRowHeights.begin() + row);
      --FRowCount;
      removed = true;
      FStopSizeChanged = true;
      SizeChanged(FColCount, FRowCount + 1);
      FStopSizeChanged = false;
      if (OnSizeChanged) OnSizeChanged(this, FColCount, FRowCount);
    } else {
      ClearRow(row, false, true, false);
    }
    if (FMaxRowCount > 0 && FRowCount != FMaxRowCount) SetRowCount(FMaxRowCount);
    if (selectRow) SetSelectionRaw(FFixedCols, std::min(row, FRowCount - 1), FFixedCols,
                                   std::min(row, FRowCount - 1));
    else ClampCurrent();
    if (p.WasOn())
      FUndoLog->SetRecordStopped(false), FUndoLog->DeleteRow(row, delRow1, selectRow, removed,
                                                              std::move(texts), std::move(objs),
                                                              height),
      FUndoLog->SetRecordStopped(true);
  }
  if (FNumberingForCol >= 0) RenumColumn(FNumberingForCol);
  Modified = true;
  viewport()->update();
}

void TXStringGrid::InsertRow(int row) {
  ForceToStopCellEditing();
  if (row > FRowCount || row < FFixedRows || FMaxRowCount != 0) return;
  StopNumberingColumn();
  bool was;
  {
    PauseRecord p(*this);
    was = p.WasOn();
    FStopSizeChanged = true;
    const int oldR = FRowCount;
    FData->InsertRow(row);
    FRowHeights.insert(FRowHeights.begin() + row, FDefaultRowHeight);
    ++FRowCount;
    // The fixed cells of the new row keep the texts of the row above, as a
    // shift down of every row would leave them.
    if (row + 1 < FRowCount)
      for (int c = 0; c < FFixedCols; ++c) PutText(c, row, TextAt(c, row + 1)), PutObj(c, row, ObjAt(c, row + 1));
    SizeChanged(FColCount, oldR);
    FStopSizeChanged = false;
    if (OnSizeChanged) OnSizeChanged(this, FColCount, FRowCount);
  }
  SetSelectionRaw(FFixedCols, row, FFixedCols, row);
  if (was) FUndoLog->InsertRow(row);
  AllowNumberingColumn();
  Modified = true;
}

bool TXStringGrid::SwapColumns(int from, int to, bool moveSelection) {
  ForceToStopCellEditing();
  if (from == to || !IsWhiteColumn(from) || !IsWhiteColumn(to) || FRowCount <= 0) return false;
  FData->SwapCols(from, to);
  std::swap(FColumns[size_t(from)], FColumns[size_t(to)]);
  std::swap(FColWidths[size_t(from)], FColWidths[size_t(to)]);
  if (moveSelection) {
    const TGridRect s = Selection();
    if (s.Top == s.Bottom) SetCol(to);
    else SetSelectionRaw(to, s.Top, to, s.Bottom);
  }
  if (Recording()) FUndoLog->SwapColumns(from, to, moveSelection);
  Modified = true;
  viewport()->update();
  return true;
}

bool TXStringGrid::SwapRows(int from, int to, bool moveSelection) {
  ForceToStopCellEditing();
  if (from == to || !IsWhiteRow(from) || !IsWhiteRow(to) || FColCount <= 0) return false;
  FData->SwapRows(from, to);
  std::swap(FRowHeights[size_t(from)], FRowHeights[size_t(to)]);
  if (moveSelection) {
    const TGridRect s = Selection();
    if (s.Right > s.Left) SetSelectionRaw(s.Left, to, s.Right, to);
    else SetRow(to);
  }
  if (FNumberingForCol >= 0) RenumColumn(FNumberingForCol);
  if (Recording()) FUndoLog->SwapRows(from, to, moveSelection);
  Modified = true;
  viewport()->update();
  return true;
}

void TXStringGrid::ReverseRows() {
  ForceToStopCellEditing();
  RecordGroup group(*this, false);
  for (int a = FFixedRows, b = FRowCount - 1; a < b; ++a, --b) SwapRows(a, b, true);
  if (FNumberingForCol >= 0) RenumColumn(FNumberingForCol);
  Modified = true;
}

void TXStringGrid::ReverseSelection() {
  ForceToStopCellEditing();
  const TGridRect s = AdjustSelGridRect(Selection());
  const bool rec = Recording();
  if (rec) FUndoLog->SelectionChangedSaveOld(s);
  for (int a = s.Top, b = s.Bottom; a < b; ++a, --b)
    for (int c = s.Left; c <= s.Right; ++c) SwapTexts(c, a, c, b);
  if (rec) FUndoLog->SelectionChangedSaveNew();
  if (FNumberingForCol >= 0) RenumColumn(FNumberingForCol);
  Modified = true;
  viewport()->update();
}

void TXStringGrid::InvertColumns(int col1, int col2, bool invertHeader,
                                 const std::function<void(int)>& progress) {
  ForceToStopCellEditing();
  if (IsEmpty() || col1 < 0 || col2 < 0 || col1 >= FColCount || col2 >= FColCount) return;
  const int top = invertHeader ? 0 : FFixedRows;
  const bool rec = Recording() && !invertHeader && IsWhiteColumn(col1) && IsWhiteColumn(col2);
  if (rec) FUndoLog->SelectionChangedSaveOld(GetWhiteRect());
  bool any = false;
  for (int r = top; r < FRowCount; ++r) {
    if (progress) progress(r);
    SwapTexts(col1, r, col2, r);
    any = true;
  }
  if (rec) FUndoLog->SelectionChangedSaveNew();
  else if (Recording()) FUndoLog->Clear();  // fixed cells are outside the snapshots
  if (any) ColumnsIsInverted = !ColumnsIsInverted;
  Modified = true;
  viewport()->update();
}

void TXStringGrid::ResizeColumns(bool resizeFixedCol, int bestSize) {
  ForceToStopCellEditing();
  RecordGroup group(*this, false);
  const int p = ScaleInt(4, 96, logicalDpiX()), s = ScaleInt(2, 96, logicalDpiX());
  for (int c = resizeFixedCol ? 0 : FFixedCols; c < FColCount; ++c) {
    int w = 0;
    const QFontMetrics hf(Columns(c)->HeaderFont), cf(Columns(c)->Font);
    for (int r = 0; r < FRowCount; ++r) {
      const QString t = GetFormatedCells(c, r);
      if (t.isEmpty()) continue;
      w = std::max(w, (r < FFixedRows ? hf : cf).horizontalAdvance(t));
    }
    if (w > 0) SetColWidths(c, p + w);
  }
  if (bestSize > 0) {
    int total = std::accumulate(FColWidths.begin(), FColWidths.end(), 0) + FColCount;
    const int first = resizeFixedCol ? 0 : FFixedCols;
    if (first >= FColCount) return;
    while (total < bestSize)
      for (int c = first; c < FColCount; ++c) {
        if (total + s < bestSize) SetColWidths(c, FColWidths[size_t(c)] + s);
        total += s;
      }
  }
}

void TXStringGrid::CopyColWidths(const TXStringGrid& other) {
  for (int c = 0; c < std::min(FColCount, other.ColCount()); ++c) SetColWidths(c, other.ColWidths(c));
}

// ---------------------------------------------------------------- sorting

namespace {
QString EmptyKey(int counter, int width) {
  return QString(QChar(0xDBFF)) + QStringLiteral("%1").arg(counter, width, 10, QLatin1Char('0'));
}
QString PadLeft(const QString& s, int w) {
  return s.size() >= w ? s : QString(w - s.size(), QLatin1Char('0')) + s;
}
}  // namespace

std::vector<QString> TXStringGrid::BuildKeys(int col, TColSortType type, bool counter,
                                             std::vector<double>* numeric) const {
  std::vector<QString> keys;
  if (type == cstNone) return keys;
  const int width = int(QString::number(FRowCount).size());
  int n = 0;
  auto empty = [&] { return EmptyKey(counter ? ++n : 0, width); };
  const int rows = FRowCount - FFixedRows;
  if (type == cstTextAndNumber) {
    std::vector<QString> pre(static_cast<size_t>(rows)), num(static_cast<size_t>(rows)), suf(static_cast<size_t>(rows));
    int w = 0;
    for (int i = 0; i < rows; ++i) {
      SplitNameNumber(GetFormatedCells(col, FFixedRows + i), pre[size_t(i)], num[size_t(i)],
                      suf[size_t(i)]);
      w = std::max(w, int(num[size_t(i)].size()));
    }
    for (int i = 0; i < rows; ++i) {
      QString p = pre[size_t(i)];
      if (p.isEmpty()) {
        if (num[size_t(i)].isEmpty() && suf[size_t(i)].isEmpty()) {
          keys.push_back(empty());
          continue;
        }
        p = QString(QChar(0xDBFE));
      }
      keys.push_back(p + (num[size_t(i)].isEmpty() ? QString() : PadLeft(num[size_t(i)], w)) +
                     suf[size_t(i)]);
    }
    return keys;
  }
  if (type == cstTextAndNumberWithPer) {
    std::vector<QStringList> fields(static_cast<size_t>(rows));
    int f = 0;
    std::vector<int> lens;
    for (int i = 0; i < rows; ++i) {
      QString t = Cells(col, FFixedRows + i);
      const int d = int(std::find_if(t.begin(), t.end(), [](QChar ch) { return ch.isDigit(); }) - t.begin());
      if (d < t.size()) t = t.mid(d);
      t.replace(QLatin1Char(';'), QLatin1Char('/')).replace(QLatin1Char(','), QLatin1Char('/'));
      if (t.size() > 1) t.replace(QLatin1Char('-'), QLatin1Char('/'));
      if (!t.isEmpty()) fields[size_t(i)] = t.split(QLatin1Char('/'));
      f = std::max(f, int(fields[size_t(i)].size()));
    }
    lens.assign(size_t(f), 0);
    for (auto& fl : fields) {
      if (!fl.isEmpty() && !fl.first().isEmpty()) while (fl.size() < f) fl.append(QString());
      for (int k = 0; k < fl.size(); ++k) lens[size_t(k)] = std::max(lens[size_t(k)], int(fl[k].size()));
    }
    for (auto& fl : fields) {
      for (int k = 0; k < fl.size(); ++k) fl[k] = PadLeft(fl[k], lens[size_t(k)]);
      const QString key = fl.join(QLatin1Char('/'));
      keys.push_back(key.isEmpty() ? empty() : key);
    }
    return keys;
  }
  for (int r = FFixedRows; r < FRowCount; ++r) {
    const QString raw = Cells(col, r);
    switch (type) {
      case cstText:
      case cstFiles:
        keys.push_back(raw.isEmpty() ? empty() : raw);
        break;
      case cstTextExludeFirstNr: {
        if (raw.isEmpty()) {
          keys.push_back(empty());
          break;
        }
        int i = 0;
        while (i < raw.size() && raw[i].isDigit() && raw[i].unicode() < 128) ++i;
        keys.push_back(raw.mid(i));
        break;
      }
      case cstNumber:
      case cstDate: {
        const QString f = GetFormatedCells(col, r);
        double v;
        if (f.isEmpty()) v = -1e-6;
        else {
          v = 0;
          double d = 0;
          if (type == cstDate && (d = StrToDateOr0(f, TFormatSettings{})) != 0) v = d;
          else v = StrToRealZ(f);
        }
        numeric->push_back(v);
        keys.push_back(f);
        break;
      }
      case cstHexaNumber: {
        bool ok = false;
        const qlonglong v = raw.trimmed().toLongLong(&ok, 16);
        numeric->push_back(ok ? double(v) : 0.0);
        keys.push_back(raw);
        break;
      }
      default:
        break;
    }
  }
  return keys;
}

void TXStringGrid::SortTable(int col, int colDep, TColSortType type, TColSortType typeDep,
                             bool ascending, bool selectUpperCell) {
  ForceToStopCellEditing();
  if (FFixedRows + 1 >= FRowCount || col < 0 || col >= FColCount || ColIsEmpty(col)) return;
  const bool dep = colDep >= 0 && colDep < FColCount - 1 && colDep != col && !ColIsEmpty(colDep);
  std::vector<double> numeric;
  std::vector<QString> keys = BuildKeys(col, type, !dep, &numeric);
  if (keys.empty()) return;
  const bool isNumeric = type == cstNumber || type == cstHexaNumber || type == cstDate;
  if (dep && !isNumeric) {
    std::vector<double> unused;
    const auto dk = BuildKeys(colDep, typeDep, false, &unused);
    if (!dk.empty())
      for (size_t i = 0; i < keys.size(); ++i) keys[i] += QLatin1Char('-') + dk[i];
  }
  std::vector<int> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  if (isNumeric) {
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return numeric[size_t(a)] < numeric[size_t(b)]; });
  } else if (type == cstFiles) {
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return CompareLogical(keys[size_t(a)], keys[size_t(b)]) < 0;
    });
  } else {
    QCollator coll;
    coll.setCaseSensitivity(Qt::CaseSensitive);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return coll.compare(keys[size_t(a)], keys[size_t(b)]) < 0;
    });
  }
  if (!ascending) std::reverse(order.begin(), order.end());
  // Data cells of every row, copied aside; fixed columns stay.
  const bool rec = Recording();
  if (rec) FUndoLog->SelectionChangedSaveOld(GetWhiteRect());
  int newCurrent = FRow;
  {
    PauseRecord p(*this);
    PermuteDataRows(order);
    for (size_t k = 0; k < order.size(); ++k)
      if (order[k] + FFixedRows == FRow) newCurrent = FFixedRows + int(k);
  }
  if (rec) FUndoLog->SelectionChangedSaveNew();
  SetRow(selectUpperCell ? FFixedRows : newCurrent);
  viewport()->update();
}

void TXStringGrid::SortTableByObjectInt(int col, bool ascending, bool selectUpperCell) {
  ForceToStopCellEditing();
  if (FFixedRows + 1 >= FRowCount || col < 0 || col >= FColCount) return;
  std::vector<std::pair<intptr_t, int>> items;
  std::vector<int> without;
  for (int r = FFixedRows; r < FRowCount; ++r) {
    const TCellObject o = ObjAt(col, r);
    if (o.IsNone()) without.push_back(r - FFixedRows);
    else items.push_back({o.value, r - FFixedRows});
  }
  if (items.empty()) return;
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> order;
  for (const auto& it : items) order.push_back(it.second);
  if (!ascending) std::reverse(order.begin(), order.end());
  // Rows without an object keep their texts: they follow the sorted rows.
  order.insert(order.end(), without.begin(), without.end());
  const bool rec = Recording();
  if (rec) FUndoLog->SelectionChangedSaveOld(GetWhiteRect());
  int newCurrent = FRow;
  {
    PauseRecord p(*this);
    PermuteDataRows(order);
    for (size_t k = 0; k < order.size(); ++k)
      if (order[k] + FFixedRows == FRow) newCurrent = FFixedRows + int(k);
  }
  if (rec) FUndoLog->SelectionChangedSaveNew();
  SetRow(selectUpperCell ? FFixedRows : newCurrent);
}

void TXStringGrid::SortColumn(int col, TCompareProc compare, TSwapProc swap) {
  if (col < 0 || col >= FColCount) return;
  if (!compare)
    compare = [](TXStringGrid& g, int c, int a, int b) {
      const QString x = g.Cells(c, a), y = g.Cells(c, b);
      if (x == y) return a - b;
      if (x.isEmpty()) return 1;
      if (y.isEmpty()) return -1;
      return x < y ? -1 : 1;
    };
  if (!swap)
    swap = [](TXStringGrid& g, int c, int a, int b) {
      const QString t = g.Cells(c, a);
      const TCellObject o = g.Objects(c, a);
      g.SetCells(c, a, g.Cells(c, b));
      g.SetObjects(c, a, g.Objects(c, b));
      g.SetCells(c, b, t);
      g.SetObjects(c, b, o);
    };
  std::function<void(int, int)> qs = [&](int lo, int hi) {
    int i = lo, j = hi, p = (lo + hi) / 2;
    do {
      while (compare(*this, col, i, p) < 0) ++i;
      while (compare(*this, col, j, p) > 0) --j;
      if (i <= j) {
        swap(*this, col, i, j);
        if (p == i) p = j;
        else if (p == j) p = i;
        ++i;
        --j;
      }
    } while (i <= j);
    if (lo < j) qs(lo, j);
    if (i < hi) qs(i, hi);
  };
  if (FFixedRows < FRowCount - 1) qs(FFixedRows, FRowCount - 1);
  if (Recording()) FUndoLog->Clear();  // the caller's exchange is not recorded
  Modified = true;
}

}  // namespace plovit

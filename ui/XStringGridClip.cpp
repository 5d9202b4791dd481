// Clipboard and text exchange of the string grid: the copy text (TAB between
// cells, CR LF between rows, quoting with the blank or list-separator paste
// options), cutting, the paste that grows the table and converts texts per
// column editor, object blocks, string lists and grid-to-grid copies.
#include <QApplication>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

#include "CellEditor.h"
#include "HintWindows.h"
#include "LangLine.h"
#include "UtilXml.h"
#include "ScreenProvider.h"
#include "UtilClipbrd.h"
#include "XStringGrid.h"

namespace plovit {

QChar& GridListSeparator() {
  static QChar sep = QLocale::system().decimalPoint() == QLatin1String(",") ? QLatin1Char(';')
                                                                           : QLatin1Char(',');
  return sep;
}

namespace {
struct HourGlass {
  HourGlass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~HourGlass() { QApplication::restoreOverrideCursor(); }
};

QStringList SplitLines(const QString& text) {
  static const QRegularExpression eol(QStringLiteral("\r\n|\r|\n"));
  return text.split(eol);
}

// The lines of a pasted text. The line end that closes a copied block is no
// further (empty) line: pasting it would clear a cell below the block.
QStringList PasteTextLines(QString text) {
  if (text.endsWith(QLatin1String("\r\n"))) text.chop(2);
  else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) text.chop(1);
  return SplitLines(text);
}

// An angle written with its marks keeps its double quotes as they are.
bool KeepsQuotes(const QString& t, bool angleColumn) {
  if (angleColumn || t.contains(QChar(0x00B0)) || t.contains(QLatin1Char('\''))) return true;
  static const QRegularExpression secMark(QStringLiteral("\"[NSEW]"));
  return t.contains(secMark);
}
}  // namespace

bool TXStringGrid::EnabledToPaste() const { return EnabledToCut() && ClipboardHasText(); }

QString TXStringGrid::GetTextsFromRect(const TGridRect& rect, bool formated) const {
  QString out;
  const QChar sep = GridListSeparator();
  for (int r = rect.Top; r <= rect.Bottom; ++r) {
    for (int c = rect.Left; c <= rect.Right; ++c) {
      QString t = formated ? GetFormatedCells(c, r) : Cells(c, r);
      const bool last = r == rect.Bottom && c == rect.Right;
      if (((OptionsEx & goExUsePasteDelimCharSpace) && t.contains(QLatin1Char(' '))) ||
          ((OptionsEx & goExUsePasteDelimCharComma) && t.contains(sep))) {
        const TCellEditor* ed = c < FColCount ? Columns(c)->Editor() : nullptr;
        if (!KeepsQuotes(t, ed && ed->CellFormat().CellType == ctAngle))
          t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        t = QLatin1Char('"') + t + QLatin1Char('"');
      }
      if (last && t.isEmpty()) t = QStringLiteral("\r\n");
      out += t;
      if (last) break;
      out += c < rect.Right ? QStringLiteral("\t") : QStringLiteral("\r\n");
    }
  }
  return out;
}

QString TXStringGrid::GetSelectedTexts(bool formated) const {
  return GetTextsFromRect(SelRect(), formated);
}

QString TXStringGrid::GetCsvRowTexts(int row, const QString& chCsv) const {
  if (row < 0 || row >= FRowCount || FColCount <= FFixedCols) return {};
  QStringList parts;
  for (int c = FFixedCols; c < FColCount; ++c) parts << Cells(c, row);
  return parts.join(chCsv.left(1));
}

void TXStringGrid::CopySelectionToClipBoard() {
  HourGlass wait;
  ClipboardSetText(GetSelectedTexts(true));
}

void TXStringGrid::CutSelection(bool copyToClipbrd, bool forceClearLocked) {
  if (!EnabledToCut()) return;
  ForceToStopCellEditing();
  if (copyToClipbrd) CopySelectionToClipBoard();
  const TGridRect r = SelRect();
  // The whole cut is one undo step: the row moves as recorded cell writes,
  // the shortening as a recorded size change (which keeps the lost rows).
  const bool rec = Recording();
  if (rec) FUndoLog->BeginRecord(true);
  try {
    if (FMaxRowCount <= 0 && r.Left == FFixedCols && r.Right == FColCount - 1) {
      const int k = r.Bottom - r.Top + 1;
      if (r.Bottom < FRowCount - 1) {
        for (int row = r.Top; row + k < FRowCount; ++row)
          for (int c = FFixedCols; c < FColCount; ++c) {
            SetCell(c, row, Cells(c, row + k));
            SetObject(c, row, Objects(c, row + k));
          }
        for (int row = FRowCount - k; row < FRowCount; ++row)
          for (int c = FFixedCols; c < FColCount; ++c) {
            SetCell(c, row, QString());
            SetObject(c, row, TCellObject{});
          }
        MoveCurrent(FCol, std::max(FFixedRows, FRow - k), false);
      } else {
        ClearSelection(forceClearLocked);
      }
      SetRowCount(std::max(FFixedRows + 1, FRowCount - k));
      viewport()->update();
    } else {
      ClearSelection(forceClearLocked);
    }
  } catch (...) {
    if (rec) FUndoLog->EndRecord(true);
    throw;
  }
  if (rec) FUndoLog->EndRecord(true);
  DoEndUpdate();
  Modified = true;
}

QStringList TXStringGrid::SplitPasteLine(const QString& line) const {
  QString t = line;
  if (OptionsEx & goExUsePasteDelimCharTab) t.replace(QLatin1Char('\t'), QLatin1Char('\r'));
  auto outsideQuotes = [&](QChar sep) {
    bool outside = true;
    for (auto& ch : t) {
      if (ch == QLatin1Char('"')) outside = !outside;
      else if (outside && ch == sep) ch = QLatin1Char('\r');
    }
  };
  if (OptionsEx & goExUsePasteDelimCharComma) outsideQuotes(GridListSeparator());
  if (OptionsEx & goExUsePasteDelimCharSpace) outsideQuotes(QLatin1Char(' '));
  t += QLatin1Char('\r');
  QStringList f = SplitLines(t);
  f.removeLast();  // the appended CR ends the last field
  return f;
}

TGridRect TXStringGrid::GetGridRectAfterPaste(const QStringList& lines) {
  const TGridRect sel = Selection();
  int left = HasCellsSelected() ? sel.Left : FCol;
  int top = std::max(FFixedRows, HasCellsSelected() ? sel.Top : FRow);
  int n = int(lines.size());
  if (FMaxRowCount > 0 && top + n > FMaxRowCount) n = std::max(0, FMaxRowCount - top);
  if (n > 0 && top + n - 1 >= FRowCount) SetRowCount(top + n);
  int right = left;
  for (int i = 0; i < n; ++i)
    right = std::max(right, std::min(FColCount - 1, left + int(SplitPasteLine(lines[i]).size()) - 1));
  return {left, top, right, top + std::max(n, 1) - 1};
}

void TXStringGrid::PasteLines(const QStringList& lines, bool useSelect) {
  HourGlass wait;
  const TGridRect sel = Selection();
  const int left = HasCellsSelected() ? sel.Left : FCol;
  const int top = std::max(FFixedRows, HasCellsSelected() ? sel.Top : FRow);
  int n = int(lines.size());
  if (FMaxRowCount > 0 && top + n > FMaxRowCount) n = std::max(0, FMaxRowCount - top);
  const QChar listSep = GridListSeparator();
  // Every row's fields, unquoted, before anything changes.
  std::vector<QStringList> rows;
  for (int i = 0; i < n; ++i) {
    QStringList fields = SplitPasteLine(lines[i]);
    while (!fields.isEmpty() && left + int(fields.size()) > FColCount) fields.removeLast();
    for (QString& f : fields)
      if (((OptionsEx & goExUsePasteDelimCharSpace) && f.contains(QLatin1Char(' '))) ||
          ((OptionsEx & goExUsePasteDelimCharComma) && f.contains(listSep))) {
        if (f.size() >= 2 && f.startsWith(QLatin1Char('"')) && f.endsWith(QLatin1Char('"')))
          f = f.mid(1, f.size() - 2);
        f.replace(QStringLiteral("\"\""), QStringLiteral("\""));
      }
    rows.push_back(fields);
  }
  // A text a saved file could not hold refuses the whole paste, with the
  // cell and the character named.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < rows[size_t(i)].size() && left + j < FColCount; ++j)
      if (const TXmlBadChar bad = XmlFindBadChar(rows[size_t(i)][j]); bad.Found()) {
        const QString caption = Columns(left + j)->Caption().trimmed();
        Beep();
        ui::ShowColorHint(this,
                          LangLine(9951, "Row %1, column %2: the text holds %3, which a saved file cannot hold: "
                                         "nothing was pasted.")
                              .arg(top + i)
                              .arg(caption.isEmpty() ? QString::number(left + j) : caption, XmlBadCharText(bad)),
                          0, false, false, 0);
        return;
      }
  if (OnCheckPaste && !OnCheckPaste(this, left, top, rows)) return;
  if (n > 0 && top + n - 1 >= FRowCount) SetRowCount(top + n);
  int right = left;
  struct Changed {
    int col, row;
    QString old;
  };
  std::vector<Changed> changed;
  for (int i = 0; i < n; ++i) {
    const int row = top + i;
    const QStringList& fields = rows[size_t(i)];
    right = std::max(right, std::min(FColCount - 1, left + int(fields.size()) - 1));
    for (int j = 0; j < fields.size(); ++j) {
      const int col = left + j;
      if (col >= FColCount) break;
      QString f = fields[j];
      TXStringColumnItem* it = Columns(col);
      auto* combo = dynamic_cast<TComboCellEditor*>(it->Editor());
      if (combo) {
        const int k = combo->FindIndex(f);
        if (k < 0) {
          f.clear();
          if (SaveObjIdxComboAtPaste) SetObject(col, row, {});
        } else if (SaveObjIdxComboAtPaste) {
          SetObject(col, row, TCellObject::Int(k + 1));
        }
      } else if (it->Editor() && it->Editor()->CellFormat().CellType == ctReal) {
        f.replace(QLatin1Char(','), QLatin1Char('.'));
      }
      if (!it->LockedForChanges()) {
        if (it->KeepFormatedText && it->Editor() && it->Format && !f.isEmpty() && IsWhiteRow(row) &&
            IsWhiteColumn(col))
          f = it->Format->FormatText(f);
        const QString old = Cells(col, row);
        SetCell(col, row, f);
        if (OnCellTextChanged && old != f) changed.push_back({col, row, old});
      }
    }
  }
  for (const Changed& ch : changed) OnCellTextChanged(this, ch.col, ch.row, ch.old);
  if (useSelect && n > 0) MarkSelection(left, top, right, top + n - 1);
  viewport()->update();
  DoEndUpdate();
  Modified = true;
}

// The forms that paste a given text do not need text on the clipboard: what
// the clipboard holds has nothing to do with them.
void TXStringGrid::PasteAndSelect(const QStringList& lines, bool useSelect) {
  if (EnabledToCut()) {
    ForceToStopCellEditing();
    const bool rec = Recording();
    if (rec) FUndoLog->BeginRecord(true);
    try {
      PasteLines(lines, useSelect);
    } catch (...) {
      if (rec) FUndoLog->EndRecord(true);
      throw;
    }
    if (rec) FUndoLog->EndRecord(true);
  }
  if (FMaxRowCount > 0) SetRowCount(FMaxRowCount);
}

void TXStringGrid::PasteAndSelect(const QString& fromTexts, bool useSelect) {
  if (!EnabledToCut()) return;
  PasteAndSelect(PasteTextLines(fromTexts), useSelect);
}

void TXStringGrid::PasteAndSelect(const std::function<void(TXStringGrid*)>& addObjects) {
  if (!EnabledToPaste()) return;
  ForceToStopCellEditing();
  const QStringList lines = PasteTextLines(ClipboardGetText());
  const bool rec = Recording();
  if (rec) FUndoLog->BeginRecord(true);
  try {
    PasteLines(lines, true);
    if (addObjects) addObjects(this);
  } catch (...) {
    if (rec) FUndoLog->EndRecord(true);
    throw;
  }
  if (rec) FUndoLog->EndRecord(true);
  if (FMaxRowCount > 0) SetRowCount(FMaxRowCount);
}

void TXStringGrid::GetSelectedObjects(std::vector<TCellObject>& objs, int& width, int& height) const {
  std::vector<int> cols;
  GetSelectedObjects(objs, cols, width, height);
}

void TXStringGrid::GetSelectedObjects(std::vector<TCellObject>& objs, std::vector<int>& cols,
                                      int& width, int& height) const {
  const TGridRect r = SelRect();
  width = r.Right - r.Left + 1;
  height = r.Bottom - r.Top + 1;
  objs.clear();
  cols.clear();
  for (int row = r.Top; row <= r.Bottom; ++row)
    for (int c = r.Left; c <= r.Right; ++c) {
      objs.push_back(Objects(c, row));
      cols.push_back(c);
    }
}

void TXStringGrid::PasteObjects(const std::vector<TCellObject>& objs, int width, int height) {
  if (!EnabledToCut() || objs.empty() || width <= 0 || height <= 0 ||
      objs.size() != size_t(width) * size_t(height))
    return;
  const TGridRect sel = Selection();
  const int left = HasCellsSelected() ? sel.Left : FCol;
  const int top = std::max(FFixedRows, HasCellsSelected() ? sel.Top : FRow);
  for (int i = 0; i < height; ++i)
    for (int j = 0; j < width; ++j) {
      const int c = left + j, r = top + i;
      if (!IsWhiteColumn(c) || !IsWhiteRow(r) || Columns(c)->LockedForChanges()) continue;
      const TCellObject o = objs[size_t(i) * size_t(width) + size_t(j)];
      if (Objects(c, r) != o) Modified = true;
      SetObjects(c, r, o);
    }
}

void TXStringGrid::CopyGridToStringList(QStringList* list, bool clearEmptyRows, QChar chDesp,
                                        int maxRows) const {
  if (!list || IsEmpty()) return;
  HourGlass wait;
  list->clear();
  int taken = 0;
  for (int r = FFixedRows; r < FRowCount; ++r) {
    if (maxRows > 0 && taken >= maxRows) break;
    ++taken;
    if (clearEmptyRows && RowIsEmpty(r)) continue;
    QStringList parts;
    for (int c = FFixedCols; c < FColCount; ++c) parts << Cells(c, r);
    list->append(parts.join(chDesp));
  }
}

void TXStringGrid::LoadFromStringList(const QStringList* list, QChar chDesp, int maxRows) {
  if (!list || list->isEmpty()) return;
  HourGlass wait;
  int m = int(list->size());
  if (maxRows > 0) m = std::min(m, maxRows);
  if (FMaxRowCount <= 0) SetRowCount(m + FFixedRows);
  else m = std::min(m, FMaxRowCount - FFixedRows);
  for (int i = 0; i < m; ++i) {
    QString rest = list->at(i);
    bool exhausted = false;
    for (int c = FFixedCols; c < FColCount; ++c) {
      QString field;
      if (!exhausted) {
        const qsizetype p = rest.indexOf(chDesp);
        if (p < 0) {
          field = rest;
          exhausted = true;
        } else {
          field = rest.left(p);
          rest = rest.mid(p + 1);
        }
      }
      if (!Columns(c)->LockedForChanges()) SetCells(c, FFixedRows + i, field);
    }
  }
  Modified = true;
}

void TXStringGrid::LoadFromXStringGrid(const TXStringGrid* other, int maxRows) {
  if (!other || other->IsEmpty()) return;
  HourGlass wait;
  int m = other->RowCount() - FFixedRows;
  if (maxRows > 0) m = std::min(m, maxRows);
  if (FMaxRowCount <= 0) SetRowCount(m + FFixedRows);
  else m = std::min(m, FMaxRowCount - FFixedRows);
  const int cols = std::min(FColCount, other->ColCount());
  for (int c = FFixedCols; c < cols; ++c) {
    if (Columns(c)->LockedForChanges()) continue;
    for (int r = FFixedRows; r < FFixedRows + m; ++r) SetCells(c, r, other->Cells(c, r));
  }
  Modified = true;
}

}  // namespace plovit

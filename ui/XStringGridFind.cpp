// Find and replace in the string grid: a cell matches through its stored or
// its displayed text; replacing works on the stored text whenever the searched
// text is there, so digits beyond the displayed decimals are kept.
#include <algorithm>

#include "CellEditor.h"
#include "ConvVal.h"
#include "FctStr.h"
#include "FrmFindReplace.h"
#include "XStringGrid.h"

namespace plovit {

namespace {
QString Fold(const QString& t, bool onlyAscii, bool caseSensitive) {
  QString s = onlyAscii ? QString::fromLatin1(UnicodeToAscii(t)) : t;
  return caseSensitive ? s : UpperAscii(s);
}

// Non-overlapping occurrences.
int Count(const QString& sub, const QString& text, Qt::CaseSensitivity cs) {
  if (sub.isEmpty()) return 0;
  int n = 0;
  for (qsizetype p = text.indexOf(sub, 0, cs); p >= 0; p = text.indexOf(sub, p + sub.size(), cs)) ++n;
  return n;
}

QString ReplaceIn(QString text, const QString& find, const QString& repl, Qt::CaseSensitivity cs,
                  bool all) {
  if (all) return text.replace(find, repl, cs);
  const qsizetype p = text.indexOf(find, 0, cs);
  if (p >= 0) text.replace(p, find.size(), repl);
  return text;
}
}  // namespace

bool TXStringGrid::CellMatches(int c, int r, const QString& folded, bool onlyAscii,
                               bool caseSensitive, bool& storedMatch, int& storedPos) const {
  const QString stored = Fold(Cells(c, r), onlyAscii, caseSensitive);
  const QString shown = Fold(GetFormatedCells(c, r), onlyAscii, caseSensitive);
  storedPos = int(stored.indexOf(folded));
  storedMatch = storedPos >= 0;
  return storedMatch || shown.contains(folded);
}

bool TXStringGrid::FindText(const QString& textToFind, bool& hasTextInside, bool onlyAscii,
                            bool caseSensitive, bool findNext, bool selectText,
                            bool startFromFirstPos, bool inSelection) {
  hasTextInside = false;
  ForceToStopCellEditing();
  if (FColCount <= FFixedCols || FRowCount <= FFixedRows || textToFind.isEmpty()) return false;
  const QString folded = Fold(textToFind, onlyAscii, caseSensitive);
  const bool useSel = inSelection && HasCellsSelected();
  const TGridRect range = useSel ? SelRect() : GetWhiteRect();
  int c, r;
  if (useSel || startFromFirstPos) {
    c = range.Left;
    r = range.Top;
  } else {
    c = std::clamp(FCol, range.Left, range.Right);
    r = std::clamp(FRow, range.Top, range.Bottom);
  }
  bool pastEnd = false;
  auto step = [&] {
    if (c < range.Right) {
      ++c;
    } else {
      c = range.Left;
      if (r < range.Bottom) {
        ++r;
      } else {
        r = range.Top;
        pastEnd = true;
      }
    }
  };
  if (findNext) {
    if (c == range.Right && r == range.Bottom) pastEnd = true;
    step();
  }
  const int cells = (range.Right - range.Left + 1) * (range.Bottom - range.Top + 1);
  for (int i = 0; i < cells; ++i, step()) {
    bool stored;
    int pos;
    if (!CellMatches(c, r, folded, onlyAscii, caseSensitive, stored, pos)) continue;
    hasTextInside = true;
    if (pastEnd) return false;
    if (!selectText) return true;
    SetCol(c);
    SetRow(r);
    auto* edit = dynamic_cast<TEditCellEditor*>(Columns(c)->Editor());
    if (stored && (Options & goEditing) && edit) {
      setFocus(Qt::OtherFocusReason);
      SetEditorMode(true);
      edit->StopRefocus = true;
      if (auto* w = edit->Inplace(); w && w->isVisible()) w->setSelection(pos, int(textToFind.size()));
    }
    return true;
  }
  return false;
}

bool TXStringGrid::FindTextInAllCeels(const QString& textToFind, bool onlyAscii, bool caseSensitive,
                                      bool inSelection, bool onlyFormated, int& countFinded,
                                      TGridCoordArray& cellList) {
  countFinded = 0;
  ForceToStopCellEditing();
  if (FColCount <= FFixedCols || FRowCount <= FFixedRows || textToFind.isEmpty()) return false;
  const QString folded = Fold(textToFind, onlyAscii, caseSensitive);
  const TGridRect range = inSelection && HasCellsSelected() ? SelRect() : GetWhiteRect();
  TGridCoordArray found;
  for (int r = range.Top; r <= range.Bottom; ++r)
    for (int c = range.Left; c <= range.Right; ++c) {
      const QString shown = Fold(GetFormatedCells(c, r), onlyAscii, caseSensitive);
      const QString stored = onlyFormated ? shown : Fold(Cells(c, r), onlyAscii, caseSensitive);
      int n = 0;
      if (shown == folded || stored == folded) n = 1;
      else if (stored.contains(folded)) n = Count(folded, stored, Qt::CaseSensitive);
      else if (shown.contains(folded)) n = Count(folded, shown, Qt::CaseSensitive);
      if (n == 0) continue;
      countFinded += n;
      found.push_back({c, r});
    }
  if (found.empty()) return false;
  cellList = std::move(found);
  return true;
}

bool TXStringGrid::ReplaceTextInCell(int col, int row, const QString& textToFind,
                                     const QString& textForReplace, bool caseSensitive,
                                     bool replaceAll, int& countReplace) {
  if (!IsWhiteColumn(col) || !IsWhiteRow(row) || textToFind.isEmpty()) return false;
  if (Columns(col)->LockedForChanges()) return false;
  const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  const QString stored = Cells(col, row), shown = GetFormatedCells(col, row);
  QString result;
  int n = 0;
  // The stored text first: replacing in the displayed form would drop the
  // digits the column does not show.
  if (stored.contains(textToFind, cs)) {
    if (FCellEditor && FCellEditor->IsInEditMode) ForceToStopCellEditing();
    n = Count(textToFind, stored, cs);
    result = ReplaceIn(stored, textToFind, textForReplace, cs, replaceAll);
  } else if (shown.contains(textToFind, cs)) {
    n = Count(textToFind, shown, cs);
    result = ReplaceIn(shown, textToFind, textForReplace, cs, replaceAll);
  } else {
    return false;
  }
  if (isVisible() && isEnabled()) setFocus(Qt::OtherFocusReason);
  if (!replaceAll) {
    SetCol(col);
    SetRow(row);
  }
  FReplacedTextCells.push_back({col, row});
  SetCell(col, row, result);
  countReplace = replaceAll ? n : 1;
  if (!replaceAll && OnEndReplaceText) OnEndReplaceText(this, {{col, row}});
  return true;
}

bool TXStringGrid::ReplaceTextInAllCells(const QString& textToFind, const QString& textForReplace,
                                         bool caseSensitive, bool inSelection, int& countReplace) {
  countReplace = 0;
  FReplacedTextCells.clear();
  if (IsEmpty() || textToFind.isEmpty()) return true;
  ForceToStopCellEditing();
  const TGridRect range = inSelection && HasCellsSelected() ? SelRect() : GetWhiteRect();
  auto keepSelected = OnCellSelected;
  OnCellSelected = nullptr;
  const bool rec = Recording();
  if (rec) FUndoLog->BeginRecord(true);
  bool changed = false;
  TGridCoord last{};
  auto finish = [&] {
    OnCellSelected = keepSelected;
    if (rec) FUndoLog->EndRecord(true);
  };
  try {
    for (int r = range.Top; r <= range.Bottom; ++r)
      for (int c = range.Left; c <= range.Right; ++c) {
        int n = 0;
        if (ReplaceTextInCell(c, r, textToFind, textForReplace, caseSensitive, true, n)) {
          countReplace += n;
          changed = true;
          last = {c, r};
        }
      }
    if (changed) {
      SetCol(last.X);
      SetRow(last.Y);
      if (OnEndReplaceText) OnEndReplaceText(this, FReplacedTextCells);
    }
  } catch (...) {
    finish();
    FReplacedTextCells.clear();
    throw;
  }
  finish();
  FReplacedTextCells.clear();
  return changed;
}

int TXStringGrid::FindRowPosFromCol(const QString& cellText, int col, int fromRow, int toRow) const {
  if (col < FFixedCols || col >= FColCount || toRow < fromRow) return -1;
  for (int r = std::max(0, fromRow); r <= toRow && r < FRowCount; ++r)
    if (Cells(col, r) == cellText) return r;
  return -1;
}

int TXStringGrid::FindRowPosFromCol(const QString& cellText, int col) const {
  return FindRowPosFromCol(cellText, col, FFixedRows, FRowCount - 1);
}

int TXStringGrid::FindRowPosFromCol(int32_t intObj, int col, int fromRow, int toRow) const {
  if (col < FFixedCols || col >= FColCount || toRow < fromRow) return -1;
  for (int r = std::max(0, fromRow); r <= toRow && r < FRowCount; ++r) {
    const TCellObject o = Objects(col, r);
    if (!o.IsNone() && int32_t(o.value) == intObj) return r;
  }
  return -1;
}

int TXStringGrid::FindRowPosFromCol(int32_t intObj, int col) const {
  return FindRowPosFromCol(intObj, col, FFixedRows, FRowCount - 1);
}

void TXStringGrid::ShowFindReplace(bool forReplace, const QString& note) {
  ui::ShowFindReplaceDialog(
      this, !forReplace, false, true, note,
      [this](const QString& t, bool findNext, bool selectText, bool fromFirst, bool onlyAscii,
             bool caseSensitive, bool inSelection, bool& hasInside, bool& found) {
        found = FindText(t, hasInside, onlyAscii, caseSensitive, findNext, selectText, fromFirst,
                         inSelection);
      },
      nullptr,
      [this](const QString& t, const QString& repl, bool caseSensitive, bool) {
        int n = 0;
        ReplaceTextInCell(FCol, FRow, t, repl, caseSensitive, false, n);
      },
      [this](const QString& t, const QString& repl, bool caseSensitive, bool inSelection) {
        int n = 0;
        ReplaceTextInAllCells(t, repl, caseSensitive, inSelection, n);
      },
      [this] { return HasCellsSelected(); });
}

}  // namespace plovit

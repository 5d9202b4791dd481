// Editing of the string grid: the cell editors' side of the protocol, keys,
// mouse and focus.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>

#include "CellEditor.h"
#include "ScreenProvider.h"
#include "XStringGrid.h"

namespace plovit {

namespace {
// Set while the grid holds the press of a Delete key it was given.
constexpr char kGridDeletePressed[] = "plovitGridDeletePressed";

Qt::KeyboardModifiers Mods(Qt::KeyboardModifiers m) {
  return m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}
}  // namespace

void TXStringColumnItem::SetEditor(TCellEditor* editor) {
  if (editor == FEditor) return;
  if (editor) editor->Attach(FGrid);  // may refuse: nothing changes then
  TCellEditor* old = FEditor;
  FEditor = editor;
  Format = editor ? &editor->CellFormat() : nullptr;
  if (old) old->Detach();
  FGrid->viewport()->update();
}

void TXStringColumnItem::ShowEditor(int row) {
  if (!FEditor) return;
  const QRect rc = FGrid->CellRect(Index(), row);
  if (!rc.isEmpty()) FEditor->Draw(rc);
}

void TXStringColumnItem::Assign(const TXStringColumnItem& src) {
  HeaderColor = src.HeaderColor;
  HeaderFont = src.HeaderFont;
  Color = src.Color;
  Font = src.Font;
  Alignment = src.Alignment;
  HeaderAlignment = src.HeaderAlignment;
  SetCaption(src.Caption());
}

int TXStringColumnItem::ImageIndexOf(const QString& text) const {
  const int i = ImagesStrings.isEmpty() ? ImageIndex : (text.isEmpty() ? -1 : int(ImagesStrings.indexOf(text)));
  return i >= 0 && i < int(Images.size()) ? i : -1;
}

QString TXStringColumnItem::GetNextImageString(const QString& s) const {
  if (!HasImages()) return s;
  const int n = int(ImagesStrings.size());
  int i = s.isEmpty() ? 0 : int(ImagesStrings.indexOf(s));
  if (i < 0 || n == 0) return s;
  if (!s.isEmpty()) ++i;
  for (int k = 0; k < 2 * n; ++k, ++i)
    if (!ImagesStrings[i % n].isEmpty()) return ImagesStrings[i % n];
  return s;
}

QString TXStringColumnItem::NextValueToInvert(const QString& s) const {
  if (HasImages()) return GetNextImageString(s);
  if (auto* combo = dynamic_cast<TComboCellEditor*>(FEditor); combo && combo->Items().size() == 2) {
    const QStringList& it = combo->Items();
    return s == it[0] ? it[1] : it[0];
  }
  return {};
}

// ---------------------------------------------------------------- editor

void TXStringGrid::SetEditorMode(bool on) {
  if (!on) {
    FEditorMode = false;
    return;
  }
  if (!(Options & goEditing)) return;
  FEditorMode = true;
  CanEditShow();
}

bool TXStringGrid::CanEditShow() {
  if (!(Options & goEditing) || !hasFocus() || !IsWhiteRow(FRow) || !IsWhiteColumn(FCol))
    return false;
  TXStringColumnItem* it = Columns(FCol);
  if (TCellEditor* ed = it->Editor()) {
    FCellEditor = ed;
    ed->Font = it->Font;
    ed->StartedByKey = !LastChar.isNull();
    ed->StartEdit();
    FEditCol = FCol;
    FEditRow = FRow;
    ShowCellEditor(FCol, FRow);
  } else if (it->HasImages() && it->ImageEditMode == TXStringColumnItem::emStop) {
    it->ImageEditMode = TXStringColumnItem::emEditing;
    viewport()->update();
  }
  return false;
}

void TXStringGrid::StopPictureEditing() {
  for (auto& it : FColumns) it->ImageEditMode = TXStringColumnItem::emStop;
  viewport()->update();
}

// A click or Enter on a picture cell in picture-editing state shows the
// next picture; an empty cell starts from the first picture text. The change
// is recorded as one edit from the old text to the text shown, so that redo
// gives the same picture.
void TXStringGrid::AdvancePicture(int col, int row) {
  if (!IsWhiteColumn(col) || !IsWhiteRow(row)) return;
  TXStringColumnItem* it = Columns(col);
  if (!it->HasImages() || it->LockedForChanges() || !FEditorMode ||
      it->ImageEditMode != TXStringColumnItem::emEditing)
    return;
  const QString old = Cells(col, row);
  QString base = old;
  if (base.isEmpty())
    for (const QString& s : it->ImagesStrings)
      if (!s.isEmpty()) {
        base = s;
        break;
      }
  FIntrCell = old;
  SetEditText(col, row, it->GetNextImageString(base));
  FEditorMode = false;
}

void TXStringGrid::ShowCellEditor(int col, int row) {
  if (!IsWhiteColumn(col) || !IsWhiteRow(row)) return;
  TCellEditor* ed = Columns(col)->Editor();
  if (!ed) return;
  MarkSelection(col, row, col, row);
  FIntrCell = Cells(col, row);
  if (OnDrawEditor) OnDrawEditor(this, col, row, ed);
  ScrollInView(col, row);
  const QRect rc = CellRect(col, row);
  if (!rc.isEmpty()) ed->Draw(rc);
}

void TXStringGrid::SetEditText(int col, int row, QString value) {
  if (col < 0 || row < 0 || col >= FColCount || row >= FRowCount) return;
  TXStringColumnItem* it = Columns(col);
  if (it->KeepFormatedText && it->Editor() && IsWhiteRow(row) && IsWhiteColumn(col) &&
      !value.isEmpty() && it->Format)
    value = it->Format->FormatText(value);
  SetCells(col, row, value);
  // An unchanged text is neither a modification nor an undo step.
  if (value != FIntrCell) {
    Modified = true;
    if (Recording()) FUndoLog->CellChanged(col, row, FIntrCell, value);
    FIntrCell = value;  // a second commit of the same edit starts from here
  }
}

void TXStringGrid::ForceToStopCellEditing() {
  if (!(Options & goEditing)) return;
  const bool editing = FCellEditor && FCellEditor->IsInEditMode;
  if (!FEditorMode && !editing) return;
  FEditorMode = false;
  viewport()->update();
  if (auto* meta = dynamic_cast<TMetaCellEditor*>(FCellEditor)) {
    if (QWidget* w = meta->Editor(); w && w->isVisible()) {
      // The in-place control's exit step ends the edit as the focus leaves it.
      if (auto* b = dynamic_cast<TInplaceBase*>(w)) b->ExitStep();
    }
  } else if (FCellEditor && FCellEditor->IsInEditMode) {
    FCellEditor->EndEdit();
    FCellEditor->Clear();
  }
  if (isVisible() && isEnabled()) setFocus(Qt::OtherFocusReason);
}

void TXStringGrid::ExitGrid() {
  if (!FCellEditor || !FCellEditor->IsInEditMode) {
    if (OnExit) OnExit(this);
    FUseEnterEvent = true;
  }
}

void TXStringGrid::SaltLaTastaEnter() {
  if (FCol < FColCount - 1) SetCol(FCol + 1);
  else InsertRow(FRow + 1);
}

void TXStringGrid::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  if (FIsFirstEnter) {
    if (FNumberingForCol >= 0 && FNumberingForCol < FColCount)
      FNumberingColWidth = FColWidths[size_t(FNumberingForCol)];
    FIsFirstEnter = false;
  }
  FSelUltCell = true;
  if (FUseEnterEvent) {
    if (OnEnter) OnEnter(this);
    FUseEnterEvent = false;
  }
  viewport()->update();
}

void TXStringGrid::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  if (e->reason() != Qt::PopupFocusReason) StopPictureEditing();
  ExitGrid();
  viewport()->update();
}

// ---------------------------------------------------------------- keys

void TXStringGrid::keyPressEvent(QKeyEvent* e) {
  int key = e->key();
  if (key == Qt::Key_Delete) setProperty(kGridDeletePressed, true);
  KeyDown(key, e->modifiers());
  if (key == 0) {
    e->accept();
    return;
  }
  const QString t = e->text();
  if (t.size() == 1 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
      (t[0] >= QLatin1Char(' ') || t[0] == QLatin1Char('\r'))) {
    KeyPress(t[0]);
    e->accept();
    return;
  }
  e->ignore();
}

void TXStringGrid::keyReleaseEvent(QKeyEvent* e) {
  if (e->isAutoRepeat()) return;
  int key = e->key();
  KeyUp(key, e->modifiers());
  e->accept();
}

void TXStringGrid::KeyDown(int& key, Qt::KeyboardModifiers shift) {
  const Qt::KeyboardModifiers m = Mods(shift);
  TXStringColumnItem* cur = IsWhiteColumn(FCol) ? Columns(FCol) : nullptr;
  const bool pictures = cur && cur->HasImages() && !cur->Editor();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (pictures) {
      cur->ImageEditMode = TXStringColumnItem::emEditing;
      FEditorMode = true;
      AdvancePicture(FCol, FRow);
      FEditorMode = true;
      viewport()->update();
      key = 0;
      return;
    }
    MarkSelection(FCol, FRow, FCol, FRow);
  }
  if (key == Qt::Key_Escape && pictures) {
    cur->ImageEditMode = TXStringColumnItem::emStop;
    FEditorMode = false;
    viewport()->update();
  }
  if (key == Qt::Key_Shift) FSelUltCell = false;
  // Tab, Right in the last column or Down on the last row append a row.
  const bool lastCol = FCol == FColCount - 1;
  if (m != Qt::ShiftModifier && (Options & goEditing) && FMaxRowCount == 0 &&
      FRow == FRowCount - 1 && FRowCount > FFixedRows && FColCount > FFixedCols &&
      (((key == Qt::Key_Tab || key == Qt::Key_Right) && lastCol) || key == Qt::Key_Down)) {
    if (OnAppendRowByKey) {
      if (!OnAppendRowByKey(this)) return;
      if (key == Qt::Key_Right || key == Qt::Key_Down) {
        MoveCurrent(key == Qt::Key_Right ? FFixedCols : FCol, FRowCount - 1, false);
        key = 0;
        return;
      }
      HandleKeyDown(key, shift);
      return;
    }
    const bool rec = Recording();
    if (rec) FUndoLog->BeginRecord(false);
    try {
      const bool keepStop = FStopSizeChanged;
      FStopSizeChanged = true;
      SetRowCount(FRowCount + 1);
      FStopSizeChanged = keepStop;
      ClearRow(FRowCount - 1, false, true, true);
      if (OnSizeChanged) OnSizeChanged(this, FColCount, FRowCount);
      if (key == Qt::Key_Right) {
        MoveCurrent(FFixedCols, FRowCount - 1, false);
        key = 0;
      } else if (key == Qt::Key_Down) {
        MoveCurrent(FCol, FRowCount - 1, false);
        key = 0;
      }
    } catch (...) {
      if (rec) FUndoLog->EndRecord(false);
      throw;
    }
    if (rec) FUndoLog->EndRecord(false);
    if (key == 0) return;
  }
  HandleKeyDown(key, shift);
}

void TXStringGrid::HandleKeyDown(int& key, Qt::KeyboardModifiers shift) {
  if (FColCount <= FFixedCols || FRowCount <= FFixedRows) return;
  const Qt::KeyboardModifiers m = Mods(shift);
  const bool ext = m & Qt::ShiftModifier;
  const bool ctrl = m & Qt::ControlModifier;
  const int lastC = FColCount - 1, lastR = FRowCount - 1;
  switch (key) {
    case Qt::Key_Left: MoveCurrent(FCol - 1, FRow, ext); break;
    case Qt::Key_Right: MoveCurrent(FCol + 1, FRow, ext); break;
    case Qt::Key_Up: MoveCurrent(FCol, FRow - 1, ext); break;
    case Qt::Key_Down: MoveCurrent(FCol, FRow + 1, ext); break;
    case Qt::Key_PageUp: MoveCurrent(FCol, FRow - VisibleDataRows(), ext); break;
    case Qt::Key_PageDown: MoveCurrent(FCol, FRow + VisibleDataRows(), ext); break;
    case Qt::Key_Home: MoveCurrent(FFixedCols, ctrl ? FFixedRows : FRow, ext); break;
    case Qt::Key_End: MoveCurrent(lastC, ctrl ? lastR : FRow, ext); break;
    case Qt::Key_Tab:
      if (ext) {  // Shift+Tab arrives as Tab with Shift from the editors
        key = Qt::Key_Backtab;
        HandleKeyDown(key, Qt::NoModifier);
        return;
      }
      if (!(Options & goTabs)) return;
      if (FCol < lastC) MoveCurrent(FCol + 1, FRow, false);
      else if (FRow < lastR) MoveCurrent(FFixedCols, FRow + 1, false);
      break;
    case Qt::Key_Backtab:
      if (!(Options & goTabs)) return;
      if (FCol > FFixedCols) MoveCurrent(FCol - 1, FRow, false);
      else if (FRow > FFixedRows) MoveCurrent(lastC, FRow - 1, false);
      break;
    case Qt::Key_F2:
      if (Options & goEditing) SetEditorMode(true);
      break;
    default: return;
  }
  key = 0;
}

void TXStringGrid::KeyPress(QChar key) {
  if (key == QLatin1Char('\r')) {
    if (Options & goEditing) {
      if (FEditorMode && !(FCellEditor && FCellEditor->IsInEditMode)) FEditorMode = false;
      SetEditorMode(true);
    }
    return;
  }
  LastChar = QChar(0);
  if (!(Options & goEditing) || key < QLatin1Char(' ')) return;
  TXStringColumnItem* it = IsWhiteColumn(FCol) ? Columns(FCol) : nullptr;
  // Every in-place editor starts with the key that opened it, whether or not
  // the grid is in immediate edit mode: a typed key is never lost.
  if (it && it->Editor() && it->Format && key > QLatin1Char(' ')) {
    const TCellFormat& f = *it->Format;
    LastChar = CellKeyFilter(key, QString(), f.AngCharGrd, f.AngCharMin, f.AngCharSec, f.CellType,
                             f.StringCase);
    if (LastChar.isNull()) Beep();
  }
  // The editor opens in every case; it starts with the accepted character.
  SetEditorMode(true);
  LastChar = QChar(0);
}

void TXStringGrid::KeyUp(int& key, Qt::KeyboardModifiers shift) {
  const Qt::KeyboardModifiers m = Mods(shift);
  if (key == Qt::Key_Shift) FSelUltCell = true;
  if (m == Qt::ControlModifier) {
    const bool menu = PopupMenu && !PopupMenu->actions().isEmpty();
    switch (key) {
      case Qt::Key_A:
        if (!menu) SelectAllCells();
        break;
      case Qt::Key_C:
        if (!menu) CopySelectionToClipBoard();
        break;
      case Qt::Key_V:
        if (!menu) PasteAndSelect(std::function<void(TXStringGrid*)>{});
        break;
      case Qt::Key_X:
        if (!menu) CutSelection(true, false);
        break;
      case Qt::Key_F: RunPopupShortcut(QKeySequence(Qt::CTRL | Qt::Key_F)); break;
      case Qt::Key_H: RunPopupShortcut(QKeySequence(Qt::CTRL | Qt::Key_H)); break;
      default: break;
    }
  }
  if (key == Qt::Key_F3) RunPopupShortcut(QKeySequence(Qt::Key_F3));
  // Delete clears on its release only when its press came to the grid: a
  // press a window's command took (Shift+Del asks the CAD to delete the
  // rows' entities) still sends its release here, often after Shift is up.
  if (key == Qt::Key_Delete && property(kGridDeletePressed).toBool()) {
    setProperty(kGridDeletePressed, false);
    TXStringColumnItem* cur = IsWhiteColumn(FCol) ? Columns(FCol) : nullptr;
    if (cur && cur->HasImages() && !cur->Editor()) {
      cur->ImageEditMode = TXStringColumnItem::emStop;
      SetCells(FCol, FRow, QString());
      FEditorMode = false;
    } else {
      ClearSelection(false);
    }
  }
}

void TXStringGrid::RunPopupShortcut(const QKeySequence& shortcut) {
  if (!PopupMenu || PopupMenu->actions().isEmpty()) return;
  if (isVisible() && isEnabled()) setFocus(Qt::OtherFocusReason);
  for (QAction* a : PopupMenu->actions())
    if (a->shortcut() == shortcut && a->isEnabled()) a->trigger();
}

// ---------------------------------------------------------------- mouse

void TXStringGrid::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (!rect().contains(p)) return;
  setFocus(Qt::MouseFocusReason);
  int c, r;
  if (!MouseToCell(p, c, r)) return;
  const Qt::KeyboardModifiers m = Mods(e->modifiers());
  const bool shiftLeft = m == Qt::ShiftModifier && e->button() == Qt::LeftButton;
  if (FEditorMode && (Options & goEditing) && IsWhiteColumn(c) && !Columns(c)->Editor())
    FEditorMode = false;
  if (e->button() == Qt::RightButton && (HasCellsSelected() || r == 0)) return;
  if ((Options & goAlwaysShowEditor) && IsWhiteColumn(c) && IsWhiteRow(r) && FCellEditor &&
      FCellEditor->IsInEditMode)
    ForceToStopCellEditing();
  if (r < FFixedRows && c < FFixedCols) {
    FEditorMode = false;
    SelectAllCells();
    return;
  }
  if (r == 0 && r < FFixedRows && IsWhiteColumn(c)) {
    FEditorMode = false;
    StopPictureEditing();
    int from = c, to = c;
    if (shiftLeft) {
      from = std::min(c, FAnchorCol);
      to = std::max(c, FAnchorCol);
    }
    // A two-valued column takes the value after its first row's, in every
    // data cell (a direct write: neither recorded nor a modification).
    TXStringColumnItem* it = Columns(c);
    if (!(m & Qt::ShiftModifier) && FRowCount > FFixedRows && it->AllowToInvertValues &&
        !it->LockedForChanges()) {
      const QString v = it->NextValueToInvert(Cells(c, FFixedRows));
      if (!v.isEmpty())
        for (int row = FFixedRows; row < FRowCount; ++row) SetCells(c, row, v);
    }
    MarkSelection(to, FRowCount - 1, to, FRowCount - 1);
    MarkSelection(from, FFixedRows, to, FRowCount - 1);
    // The column may be dragged to another place from here.
    if ((Options & goColMoving) && e->button() == Qt::LeftButton && !shiftLeft) {
      FColDragFrom = c;
      FColDragStart = p;
      FColDragging = false;
    }
    return;
  }
  if (c == 0 && c < FFixedCols && IsWhiteRow(r)) {
    int from = r, to = r;
    if (shiftLeft) {
      from = std::min(r, FAnchorRow);
      to = std::max(r, FAnchorRow);
    }
    MarkSelection(FColCount - 1, to, FColCount - 1, to);
    MarkSelection(FFixedCols, from, FColCount - 1, to);
    return;
  }
  if (c < FFixedCols && IsWhiteRow(r) && FColCount > FFixedCols) {
    MarkSelection(FFixedCols, r, FFixedCols, r);
    return;
  }
  if (IsWhiteColumn(c) && IsWhiteRow(r)) {
    if (shiftLeft) FEditorMode = false;
    const bool same = c == FCol && r == FRow;
    if (!same && Columns(FCol)->ImageEditMode == TXStringColumnItem::emEditing) StopPictureEditing();
    MoveCurrent(c, r, shiftLeft);
    // A click on the current picture cell, in picture-editing state, shows its next picture.
    if (!shiftLeft && same && e->button() == Qt::LeftButton &&
        Columns(c)->ImageEditMode == TXStringColumnItem::emEditing) {
      FEditorMode = true;
      AdvancePicture(c, r);
    }
  }
}

void TXStringGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  int c, r;
  if (!MouseToCell(e->position().toPoint(), c, r) || c != FCol || r != FRow) return;
  if (IsWhiteColumn(c) && IsWhiteRow(r)) SetEditorMode(true);
}

void TXStringGrid::mouseReleaseEvent(QMouseEvent* e) {
  QAbstractScrollArea::mouseReleaseEvent(e);
  if (FColDragFrom >= 0) {
    const int from = FColDragFrom;
    const bool dragged = FColDragging;
    FColDragFrom = -1;
    FColDragging = false;
    viewport()->unsetCursor();
    // Dropped on another column's header or cells: the column goes there.
    int c, r;
    const QPoint p(e->position().toPoint().x(), FFixedRows > 0 ? RowHeights(0) / 2 : 0);
    if (dragged && e->button() == Qt::LeftButton && MouseToCell(p, c, r) && c != from && IsWhiteColumn(c) &&
        IsWhiteColumn(from)) {
      MoveColumn(from, c);
      viewport()->update();
      if (OnColumnMoved) OnColumnMoved(this, from, c);
      return;
    }
  }
  if ((Options & goColMoving) && e->position().y() < (FFixedRows > 0 ? RowHeights(0) : 0))
    viewport()->update();
}

}  // namespace plovit

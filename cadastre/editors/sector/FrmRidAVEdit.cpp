// The sector table's edit commands in the window: the sort by a header
// click, the cell hints, the find window with its find-all report, the
// replace window, copy, cut and paste through the clipboard with the
// outlines in the table's own format, and delete; every change goes into the
// work's history with the descriptions it touches.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>

#include "CommonTexts.h"
#include "EditorGridVUD.h"
#include "FileDocCad.h"
#include "FormCheckTabSC.h"
#include "FormDescImob.h"
#include "CellEditorDate.h"
#include "FrmFindReplace.h"
#include "FrmIntUI.h"
#include "FormLstActe.h"
#include "GenSCPanel.h"
#include "TextNormVUD.h"
#include "FrmRidAVContest.h"
#include "SCWinHints.h"
#include "SCWinOptions.h"
#include "FormLstPers.h"
#include "FormLstReg.h"
#include "FormReplaceStr.h"
#include "RowWindow.h"
#include "FrmRidAV.h"
#include "SCWinCells.h"
#include "SCWinRowMenu.h"
#include "GenCMClip.h"
#include "ScreenProvider.h"
#include "GenCMFind.h"
#include "GridCooFiles.h"
#include "HintWindows.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "SCGridCmds.h"
#include "SCRefRepair.h"
#include "VudGlobals.h"
#include "SCSortRows.h"
#include "SectorDescSync.h"
#include "WorkGridStore.h"
#include "WorkUndo.h"

namespace plovit::cadastre::gui {

TColSortType SCColSortKind(int col, int* second) {
  if (second) *second = -1;
  switch (col) {
    case 7:
    case 8:
      if (second) *second = col == 7 ? 8 : 7;
      return cstTextAndNumberWithPer;
    case 9: return cstTextAndNumberWithPer;
    case 2:
    case 6:
    case 15: return cstTextAndNumber;
    case 3:
    case 4:
    case 17: return cstNumber;
    case 1: return cstHexaNumber;
    case 5:
    case 10: return cstText;
    case 11:
    case 12:
    case 13:
    case 14: return cstTextExludeFirstNr;
    case 16: return cstFiles;
  }
  return cstNone;
}

bool SortRowsSC(TWorkRowStore& rows, int col, bool ascending) {
  if (SCColSortKind(col, nullptr) == cstNone) return false;
  const int first = rows.FixedRows(), n = rows.RowCount() - first;
  if (n < 2) return false;
  const std::vector<int> order = SortedRowOrder(rows, col, SCColSortKind, ascending, true);
  std::vector<int> at(static_cast<size_t>(n), 0);
  std::iota(at.begin(), at.end(), 0);
  bool moved = false;
  rows.BeginUndoStep();
  for (int i = 0; i < n; ++i) {
    const int from = int(std::find(at.begin(), at.end(), order[size_t(i)]) - at.begin());
    if (from == i) continue;
    rows.MoveRowRecorded(first + from, first + i);
    const int k = at[size_t(from)];
    at.erase(at.begin() + from);
    at.insert(at.begin() + i, k);
    moved = true;
  }
  rows.EndUndoStep();
  return moved;
}

void TFormRidAV::ForgetCellHints(int col) {
  if (col < 0)
    FLastRowHintSC.fill(0);
  else
    FLastRowHintSC[size_t(col)] = 0;
}

bool TFormRidAV::SortMarkSC(int col) const {
  const TCellObject o = XStringGridParc->Objects(col, 0);
  return o.kind == TCellObject::Integer && o.value != 0;
}

void TFormRidAV::SortByColumnSC(int col) {
  if (IsProcessBusy() || col < 1 || col >= kSectorColCount || !ColumnEnabled(col) || XStringGridParc->ColIsEmpty(col))
    return;
  const bool ascending = !SortMarkSC(col);
  const QString caption = ColumnCaption(col);
  bool asked = false;
  if (!ConfirmColumnSort(*XStringGridParc, col, caption, ascending, ShowMsgSort, FEditor->Files().optFile, asked))
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SortRowsSC(*FStore, col, ascending);
  QApplication::restoreOverrideCursor();
  ClearHeaderObjects(col);
  XStringGridParc->SetObjects(col, 0, TCellObject::Int(ascending ? 1 : 0));
  XStringGridParc->viewport()->update();
  if (!asked)
    FEditor->ShowHint((ascending ? SCText(8502, "Tabelul a fost sortat crescător după coloana „...”")
                                 : SCText(8503, "Tabelul a fost sortat descrescător după coloana „...”"))
                          .replace(QStringLiteral("..."), caption));
}

bool TFormRidAV::GridViewportEventSC(QEvent* e) {
  if (LookMouseEventSC(e)) return true;
  if (e->type() == QEvent::MouseMove) {
    auto* me = static_cast<QMouseEvent*>(e);
    int col = -1, row = -1;
    QString hint;
    if (XStringGridParc->MouseToCell(me->position().toPoint(), col, row) && col >= 1 && col < kSectorColCount) {
      if (row == 0) {
        if (FMouseInsideBtnOrd && FMouseInColumnSC == col)
          hint = SortMarkSC(col) ? SCText(8505, "Sortaţi descrescător") : SCText(8504, "Sortaţi crescător");
      } else if (FLastRowHintSC[size_t(col)] == row && row != XStringGridParc->Row()) {
        hint = FLastStrHintSC[size_t(col)];
      } else {
        const QFontMetrics fm(XStringGridParc->font());
        const int width = XStringGridParc->ColWidths(col) - 4;
        hint = SCCellHint(*FStore, col, row, XStringGridParc->Row(),
                          [&](const QString& t) { return fm.horizontalAdvance(t) <= width; });
        FLastRowHintSC[size_t(col)] = row;
        FLastStrHintSC[size_t(col)] = hint;
      }
    }
    if (hint != FShownHintSC) {
      FShownHintSC = hint;
      if (hint.isEmpty())
        QToolTip::hideText();
      else
        QToolTip::showText(me->globalPosition().toPoint(), hint, XStringGridParc->viewport());
    }
    return false;
  }
  // The wheel moves the row without zooming to its entity.
  if (e->type() == QEvent::Wheel && XStringGridParc->Col() == wcHandle) XStringGridParc->StopSelectAux = true;
  // A click on the current record cell shows its button again.
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    int col = -1, row = -1;
    if (XStringGridParc->MouseToCell(static_cast<QMouseEvent*>(e)->position().toPoint(), col, row) &&
        col == XStringGridParc->Col() && row == XStringGridParc->Row())
      QTimer::singleShot(0, this, [this] { ShowButtonCellSC(); });
  }
  if (e->type() == QEvent::MouseButtonDblClick) {
    const int col = XStringGridParc->Col(), row = XStringGridParc->Row();
    if (row >= XStringGridParc->FixedRows()) {
      if (FCells->ButtonCellClickSC(col)) return true;
    }
  }
  return false;
}

bool TFormRidAV::GridButtonKeyEventSC(QEvent* e) {
  // The "···" button of a record cell holds the focus while its cell is
  // current: the table's command keys act as on the table.
  if (e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && (k->key() == Qt::Key_C || k->key() == Qt::Key_V || k->key() == Qt::Key_X ||
                                        k->key() == Qt::Key_Z || k->key() == Qt::Key_Y))
      e->accept();
    return false;
  }
  return GridKeyEventSC(e, true);
}

bool TFormRidAV::GridKeyEventSC(QEvent* e, bool fromButton) {
  if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
  // Ctrl+Z and Ctrl+Y (Ctrl+Shift+Z too) reach the history unless a text is
  // being typed (an editor only shown over the cell after Return is closed
  // first).
  const bool undoKey = mods == Qt::ControlModifier && k->key() == Qt::Key_Z;
  const bool redoKey = (mods == Qt::ControlModifier && k->key() == Qt::Key_Y) ||
                       (mods == (Qt::ControlModifier | Qt::ShiftModifier) && k->key() == Qt::Key_Z);
  if (e->type() == QEvent::KeyPress && (undoKey || redoKey) && LeaveCellForHistorySC()) {
    if (undoKey)
      UndoClick();
    else
      RedoClick();
    return true;
  }
  // A key that reaches the table itself, the table holding the focus, is no
  // typing, whether or not a cell's editor is shown over the cell.
  if (FCells->TypingInCellSC() && !fromButton && !XStringGridParc->hasFocus()) return false;
  // Delete with Shift or Ctrl (Shift+Del is the drawing's command while it
  // may delete) and the keypad's clear as Delete does.
  const bool del = k->key() == Qt::Key_Delete && (mods & ~(Qt::ShiftModifier | Qt::ControlModifier)) == 0;
  // The table's own copy, paste, cut and clearing act on the key's release:
  // the window has done them on the press, so the release goes no further.
  if (e->type() == QEvent::KeyRelease)
    return del ||
           (mods == Qt::ControlModifier && (k->key() == Qt::Key_C || k->key() == Qt::Key_V || k->key() == Qt::Key_X));
  // The key that opens the handle cell's edit is held to the edit's own rule.
  if (!fromButton && XStringGridParc->Col() == wcHandle && !(mods & (Qt::ControlModifier | Qt::AltModifier)) &&
      k->text().size() == 1 && k->text().at(0) > QLatin1Char(' ') && !IsCadHandleChar(k->text().at(0))) {
    Beep();
    return true;
  }
  if (del) {
    DeleteGridClick();
    return true;
  }
  if (mods != Qt::ControlModifier) return false;
  if (k->key() == Qt::Key_X) {
    CutGridClick();
    return true;
  }
  if (k->key() == Qt::Key_C) {
    CopyGridClick();
    return true;
  }
  if (k->key() == Qt::Key_V) {
    PasteGridClick();
    return true;
  }
  if (k->key() == Qt::Key_Z) {
    UndoClick();
    return true;
  }
  if (k->key() == Qt::Key_Y) {
    RedoClick();
    return true;
  }
  return false;
}

bool TFormRidAV::FindAllInGridSC(const QString& text, bool asciiFold, bool matchCase, bool inSelection) {
  if (IsProcessBusy()) return false;
  HideHintsSC();
  FOptions->SetOptPanelOpen(false);
  if (!FFormCheck) OpenCheckWindow();
  if (!FFormCheck) return false;
  FFormCheck->ClearAllMsg();
  int count = 0;
  TGridCoordArray cells;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Only what the table shows: an area is found by its formatted digits.
  const bool found = XStringGridParc->FindTextInAllCeels(text, asciiFold, matchCase, inSelection, true, count, cells);
  QList<TCMFindHit> hits;
  // The area columns are shown as the table formats them.
  for (const TGridCoord& c : cells)
    hits.append({c.X, c.Y, c.X == wcSupMas || c.X == wcSupActe ? XStringGridParc->GetFormatedCells(c.X, c.Y)
                                                               : FStore->Cell(c.X, c.Y)});
  for (const TCMReportLine& l : CMFindReport(text, hits, asciiFold, matchCase)) {
    sc::TMsgLineSC line;
    line.Text = l.text;
    line.IsChild = l.child;
    line.Expand = true;
    line.IsBold = l.bold;
    if (l.row >= 0 || !l.marked.isEmpty()) {
      line.Form = sc::TMsgLineSC::lfFile;
      line.Col = l.col;
      line.Row = std::max(l.row, 0);
      line.StrPartBold = l.marked;
      line.IsPartBold = !l.marked.isEmpty();
      if (l.child && l.row >= 0) line.Text = FStore->Cell(l.col, l.row);
    }
    FFormCheck->AddLine(line);
  }
  QApplication::restoreOverrideCursor();
  return found;
}

void TFormRidAV::FindClick() {
  if (IsProcessBusy()) return;
  HideHintsSC();
  coordtables::ShowGridFindDialog(XStringGridParc, true,
                                  [this](const QString& text, bool ascii, bool matchCase, bool inSel, bool& found) {
                                    found = FindAllInGridSC(text, ascii, matchCase, inSel);
                                  });
}

void TFormRidAV::FindNextClick() {
  if (IsProcessBusy()) return;
  HideHintsSC();
  coordtables::GridFindNext(XStringGridParc, true,
                            [this](const QString& text, bool ascii, bool matchCase, bool inSel, bool& found) {
                              found = FindAllInGridSC(text, ascii, matchCase, inSel);
                            });
}

void TFormRidAV::CopyGridClick() {
  if (IsProcessBusy()) return;
  HideHintsSC();
  CopySelectionToClipboard();
  if (QMenu* menu = FRowMenu->GridMenuSC())
    if (QAction* a = menu->findChild<QAction*>(QStringLiteral("PasteGrid"))) a->setEnabled(true);
}

void TFormRidAV::CopySelectionToClipboard() {
  // The selected texts, and the block's outlines in the table's own format.
  const TGridRect sel = XStringGridParc->SelRect();
  std::vector<const TParcela*> cells;
  for (int r = sel.Top; r <= sel.Bottom; ++r)
    for (int c = sel.Left; c <= sel.Right; ++c) cells.push_back(c == wcHandle ? FStore->Outline(r) : nullptr);
  auto* md = new QMimeData;
  md->setText(XStringGridParc->GetSelectedTexts(false));
  const QString fmt = GetClipFormatOfType(cmtSC);
  if (!fmt.isEmpty()) md->setData(fmt, WriteCMClipPayload(sel.Right - sel.Left + 1, sel.Bottom - sel.Top + 1, cells));
  QApplication::clipboard()->setMimeData(md);
}

void TFormRidAV::PasteGridClick() {
  if (IsProcessBusy() || !ColumnEnabled(XStringGridParc->Col())) return;
  HideHintsSC();
  const QMimeData* md = QApplication::clipboard()->mimeData();
  if (!md || !md->hasText()) return;
  // The first private format present: rows of this table, of the
  // multiple-cadastre, UAT or limits tables.
  TClipMemType kind = cmtNone;
  for (TClipMemType k : {cmtSC, cmtCM, cmtUAT, cmtLim}) {
    const QString f = GetClipFormatOfType(k);
    if (!f.isEmpty() && md->hasFormat(f)) {
      kind = k;
      break;
    }
  }
  FClipMemType = kind;
  QString why;
  const int rowsBefore = FStore->RowCount();
  FStore->BeginUndoStep();
  {
    struct TEnd {
      TWorkRowStore& s;
      ~TEnd() { s.EndUndoStep(); }
    } end{*FStore};
    const int col0 = XStringGridParc->Col(), row0 = XStringGridParc->Row();
    int right = col0 - 1, bottom = row0 - 1;
    // A handle cell keeps what it held when the block brings a text that
    // cannot be a handle (the description takes the handle as it stands).
    const QStringList handlesBefore = HandleColTexts(*FStore, wcHandle);
    PasteTextBlockSC(*FStore, col0, row0, md->text(), right, bottom);
    if (right < col0 || bottom < row0) return;
    const std::vector<int> kept = KeepHandlesOfPaste(*FStore, wcHandle, handlesBefore, row0, bottom, true);
    if (!kept.empty()) Beep();
    why = AddObjectsFromClipboard(col0, row0, right, bottom, kept);
    XStringGridParc->SetSelection(TGridRect{col0, row0, right, bottom});
    const TGridRect sel = XStringGridParc->SelRect();
    AdaptPastedRowsSC(*FStore, kind, sel.Left, sel.Top, sel.Right, sel.Bottom);
    FEditor->NormalizeAdrCols(true);
    UpdateDescImobInRect(*FEditor, sel.Left, sel.Top, sel.Right, sel.Bottom);
    NormalizeMsgAcceptInRect(*FEditor, sel.Left, sel.Top, sel.Right, sel.Bottom);
  }
  // A payload that does not read is refused: the texts alone were pasted.
  if (!why.isEmpty()) {
    ShowMsgVUD(4, GetClipFormatOfType(kind), why);
    std::fprintf(stderr, "Plovit: clipboard outlines refused: %s\n", qPrintable(why));
  }
  if (FStore->RowCount() != rowsBefore && FFormCheck) FFormCheck->ClearAllMsg();
  FEditor->CalcSupTotal();
  FLastRowHintSC.fill(0);
}

QString TFormRidAV::AddObjectsFromClipboard(int left, int top, int right, int bottom,
                                            const std::vector<int>& keptRows) {
  // The outlines of the pasted block, from the private format of the kind
  // found on the clipboard (FClipMemType), into its column-1 cells; called
  // inside the paste's undo step. The reason when the payload is refused.
  if (FClipMemType == cmtNone) return {};
  const QMimeData* md = QApplication::clipboard()->mimeData();
  const QString fmt = GetClipFormatOfType(FClipMemType);
  if (!md || fmt.isEmpty() || !md->hasFormat(fmt)) return {};
  TCMClipPayload payload;
  QString why;
  if (!ReadCMClipPayload(md->data(fmt), payload, &why, FClipMemType == cmtUAT))
    return why.isEmpty() ? fmt : why;
  PasteClipOutlines(*FStore, payload, left, top, right, bottom, wcHandle, keptRows);
  return {};
}

void TFormRidAV::CutGridClick() {
  if (IsProcessBusy()) return;
  HideHintsSC();
  FOptions->SetOptPanelOpen(false);
  XStringGridParc->ForceToStopCellEditing();
  if (!XStringGridParc->EnabledToCut()) return;
  const TGridRect sel = XStringGridParc->SelRect();
  CopySelectionToClipboard();
  const int rowsBefore = FStore->RowCount();
  const TSCCutResult cut = CutRectSC(*FEditor, sel.Left, sel.Top, sel.Right, sel.Bottom);
  if (cut.RowsRemoved > 0) {
    XStringGridParc->SetCol(XStringGridParc->FixedCols());
    XStringGridParc->SetRow(std::min(sel.Top, FStore->RowCount() - 1));
  }
  if (FStore->RowCount() != rowsBefore && FFormCheck) FFormCheck->ClearAllMsg();
  FEditor->CalcSupTotal();
  ShowSupTotalSC();
  FLastRowHintSC.fill(0);
  UpdateCount();
}

void TFormRidAV::DeleteGridClick() {
  if (IsProcessBusy()) return;
  HideHintsSC();
  FOptions->SetOptPanelOpen(false);
  XStringGridParc->ForceToStopCellEditing();
  if (!XStringGridParc->EnabledToDelete()) return;
  const TGridRect sel = XStringGridParc->SelRect();
  ClearRectSC(*FEditor, sel.Left, sel.Top, sel.Right, sel.Bottom);
  FEditor->CalcSupTotal();
  ShowSupTotalSC();
  FLastRowHintSC.fill(0);
  if (sel.Left <= wcStrada && sel.Right >= wcStrada) ReloadFormReplaceStr();
}

void TFormRidAV::XStringGridParcEndReplaceText(const std::vector<TSCCell>& cells) {
  // Inside the replacement's undo step: the descriptions of the rows whose
  // address or parcel cells changed are rebuilt, each row once.
  UpdateDescAfterReplace(*FEditor, cells);
}

int TFormRidAV::ReplaceInCellSC(const QString& text, const QString& with, bool matchCase) {
  if (IsProcessBusy()) return 0;
  const int col = XStringGridParc->Col(), row = XStringGridParc->Row();
  const TSCReplaceResult res =
      ReplaceTextInRectSC(*FEditor, text, with, matchCase, false, col, row, col, row,
                          [this](int c, int r) { return XStringGridParc->GetFormatedCells(c, r); },
                          [this](const std::vector<TSCCell>& cells) { XStringGridParcEndReplaceText(cells); });
  if (res.Cells.empty()) return res.Count;
  FEditor->CalcSupTotal();
  ShowSupTotalSC();
  FLastRowHintSC.fill(0);
  return res.Count;
}

int TFormRidAV::ReplaceAllSC(const QString& text, const QString& with, bool matchCase, bool inSelection) {
  if (IsProcessBusy()) return 0;
  XStringGridParc->ForceToStopCellEditing();
  TGridRect r{FStore->FixedCols(), FStore->FixedRows(), FStore->ColCount() - 1, FStore->RowCount() - 1};
  if (inSelection && XStringGridParc->HasCellsSelected()) r = XStringGridParc->SelRect();
  const TSCReplaceResult res =
      ReplaceTextInRectSC(*FEditor, text, with, matchCase, true, r.Left, r.Top, r.Right, r.Bottom,
                          [this](int c, int row) { return XStringGridParc->GetFormatedCells(c, row); },
                          [this](const std::vector<TSCCell>& cells) { XStringGridParcEndReplaceText(cells); });
  if (!res.Cells.empty()) {
    XStringGridParc->SetCol(res.Cells.back().Col);
    XStringGridParc->SetRow(res.Cells.back().Row);
    FEditor->CalcSupTotal();
    ShowSupTotalSC();
    FLastRowHintSC.fill(0);
  }
  ui::ShowColorHint(XStringGridParc,
                    "\n    " + FillDots(frame::CommonTexts().ReplacedPrompt, {QString::number(res.Count)}) + "    \n",
                    0, true, false, 0);
  return res.Count;
}

void TFormRidAV::ReplaceClick() {
  if (IsProcessBusy()) return;
  HideHintsSC();
  FOptions->SetOptPanelOpen(false);
  XStringGridParc->ForceToStopCellEditing();
  coordtables::ShowGridReplaceDialog(XStringGridParc);
  // The replacements go into the work's history, each with the
  // descriptions it changes.
  if (ui::TFormFindReplace* d = ui::FindReplaceDialog()) {
    QPointer<TFormRidAV> self = this;
    d->ReplaceEvent = [self](const QString& text, const QString& with, bool matchCase, bool) {
      if (self) self->ReplaceInCellSC(text, with, matchCase);
    };
    d->ReplaceAllEvent = [self](const QString& text, const QString& with, bool matchCase, bool inSel) {
      if (self) self->ReplaceAllSC(text, with, matchCase, inSel);
    };
  }
  if (FFormCheck) FFormCheck->ClearAllMsg();
  FEditor->CalcSupTotal();
  ShowSupTotalSC();
}

bool TFormRidAV::LeaveCellForHistorySC() {
  TXStringGrid* g = XStringGridParc;
  if (!g->EditorMode()) return true;
  // A text being typed keeps its keys; a record cell's button is no typing.
  if (const TCellEditor* e = g->CellEditor(); e && e->IsInEditMode && FCells->TypingInCellSC()) return false;
  g->SetEditorMode(false);
  return true;
}

void TFormRidAV::UndoClick() {
  if (!FDoc || !FDoc->CanUndo() || !LeaveCellForHistorySC()) return;
  bool allUndone = false;
  if (!FDoc->Undo(&allUndone)) return;
  FEditor->CalcSupTotal();
  FLastRowHintSC.fill(0);
  if (allUndone) FEditor->ShowHint(SCText(8506, "Toate modificările au fost anulate"));
}

void TFormRidAV::RedoClick() {
  if (!FDoc || !FDoc->CanRedo() || !LeaveCellForHistorySC() || !FDoc->Redo()) return;
  FEditor->CalcSupTotal();
  FLastRowHintSC.fill(0);
}

}  // namespace plovit::cadastre::gui

// The record cells of the sector editor's window: their "···" buttons, the
// windows they open for a row (persons, deeds, registrations, contests, the
// description, the accepted warnings) and what those windows' saves write
// back into the row.
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>

#include "CellEditorDate.h"
#include "CommonTexts.h"
#include "FileDocCad.h"
#include "FormCheckTabSC.h"
#include "FormDescImob.h"
#include "FormLstActe.h"
#include "FormLstPers.h"
#include "FormLstReg.h"
#include "FormReplaceStr.h"
#include "FrmFindReplace.h"
#include "FrmIntUI.h"
#include "FrmRidAV.h"
#include "SCWinOptions.h"
#include "SCWinChecks.h"
#include "FrmRidAVContest.h"
#include "GenCMCells.h"
#include "GenCMClip.h"
#include "GenCMFind.h"
#include "GenSCPanel.h"
#include "GridCooFiles.h"
#include "HintWindows.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "RowWindow.h"
#include "SCGridCmds.h"
#include "SCRefRepair.h"
#include "SCSortRows.h"
#include "SCWinCells.h"
#include "ScreenProvider.h"
#include "SectorDescSync.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"
#include "WorkGridStore.h"
#include "WorkUndo.h"

namespace plovit::cadastre::gui {

bool TSCWinCells::EditWindowsAreOpenSC() {
  if (!TRowWindow::BringOpenToFront(W.XStringGridParc)) return false;
  ShowMsgVUD(269);
  return true;
}

TSCRefWindows TSCWinCells::RefWindowsSC() {
  // An open registrations window of the row is offered the reload.
  TSCRefWindows windows;
  windows.RegsOpen = [this](int r) { return FindFormLstReg(W.XStringGridParc, r) != nullptr; };
  windows.ReloadRegs = [this](int r, const QString* deeds, const QString* persons, const QString& regs) {
    TFormLstReg* w = FindFormLstReg(W.XStringGridParc, r);
    if (!w) return;
    if (deeds) w->SetStrDeed(*deeds);
    if (persons) w->SetStrPers(*persons);
    w->SetStrReg(regs);
    w->SetRegsToGrids(regs);
    w->SetModified(false);
  };
  return windows;
}

void TSCWinCells::RowCellSavedSC() {
  W.FEditor->CalcSupTotal();
  W.FLastRowHintSC.fill(0);
}

void TSCWinCells::OnPersSaved(QWidget*, int, int row, const QString& str) {
  // The persons saved, the row's references repaired and the person carried
  // over to the other rows: one undo step.
  const TSCRefWindows windows = RefWindowsSC();
  W.FStore->BeginUndoStep();
  const bool changed = ApplyPersonsSaved(*W.FStore, row, str, &windows);
  if (changed) CarryPersonsSC(row, str);
  W.FStore->EndUndoStep();
  if (changed) RowCellSavedSC();
}

void TSCWinCells::OnActeSaved(QWidget*, int, int row, const QString& str) {
  const TSCRefWindows windows = RefWindowsSC();
  if (ApplyDeedsSaved(*W.FStore, row, str, nullptr, &windows)) RowCellSavedSC();
}

void TSCWinCells::OnRegSaved(QWidget*, int col, int row, const QString& str) {
  if (W.FStore->Cell(col, row) == str) return;
  W.FStore->BeginUndoStep();
  W.FStore->SetCellRecorded(col, row, str);
  W.FStore->EndUndoStep();
  RowCellSavedSC();
}

void TSCWinCells::OnDescImobSaved(QWidget*, int col, int row, const QString& str) {
  ui::HideColorHint();
  QWidget* focused = QApplication::focusWidget();
  const bool changed = W.FStore->Cell(col, row) != str;
  if (changed) {
    // The open registrations and contests windows of the row are offered
    // the new description.
    if (TFormLstReg* w = FindFormLstReg(W.XStringGridParc, row); w && w->isVisible()) {
      w->raise();
      w->activateWindow();
      if (AskQuestionVUD(3811) == mrYes) {
        w->SetStrImob(str);
        w->SetModified(false);
      }
      W.activateWindow();
    }
    if (TFormLstContest* w = FindFormLstContest(W.XStringGridParc, row); w && w->isVisible()) {
      w->raise();
      w->activateWindow();
      if (AskQuestionVUD(3813) == mrYes) {
        w->SetStrImob(str);
        w->SetModified(false);
      }
      W.activateWindow();
    }
    W.FStore->BeginUndoStep();
    W.FStore->SetCellRecorded(col, row, str);
    W.FStore->EndUndoStep();
    W.FEditor->SetModifiedSC(true);
    RowCellSavedSC();
  }
  W.XStringGridParc->SetCol(col);
  W.XStringGridParc->SetRow(row);
  ReloadFormReplaceStr();
  if (focused) focused->setFocus();
}

void TSCWinCells::OpenDescImobSC(int row) {
  // With the description columns locked nothing opens.
  if (W.ActionLockColDesc && W.ActionLockColDesc->isChecked()) {
    W.XStringGridParc->viewport()->update();
    return;
  }
  // The attachment bases, a missing scanned-deeds folder told.
  W.Checks().GuardsSC().SetAttachBaseDirs(W.Checks().WorkDataSC(), true);
  // The address cells take their clean form first, outside the history.
  editing::CleanAddressCellsOfRow(*W.FStore, row);
  TDescImobOpen o;
  o.UseZoomSel = W.ActionUseZoomSel && W.ActionUseZoomSel->isChecked();
  o.SectorNo = W.FPanel.NrSectCad;
  o.IndexImprej = W.Options().ImobImprejBox()->currentIndex();
  o.IndexZonaCoop = W.Options().ZonaCoopBox()->currentIndex();
  o.DefCategFol = SCCategFolCode(W.Options().CategFolImplBox()->currentIndex());
  o.DefMentiuni = W.Options().MentTerenImplEdit()->text();
  o.Siruta = W.FAddress->SelSiruta();
  o.Sirsup = W.FAddress->SelSirsup();
  o.DestTeren = W.FAddress->SelDestTeren();
  using namespace std::placeholders;
  ShowFormDescImobSC(W.XStringGridParc, o, row, std::bind(&TSCWinCells::OnDescImobSaved, this, _1, _2, _3, _4),
                     [w = QPointer<TFormRidAV>(&W)]() -> TWorkDocument* { return w ? w->FDoc.get() : nullptr; });
}

void TSCWinCells::OpenRowWindowSC(int col, int row) {
  if (W.IsProcessBusy() || !W.FEditor->IsDataRow(row)) return;
  const QString sectorNo = W.FPanel.NrSectCad, idTeren = W.FStore->Cell(wcIdTeren, row);
  using namespace std::placeholders;
  // The row windows read the row's record from the work's document.
  const TRowDocument doc = [w = QPointer<TFormRidAV>(&W)]() -> TWorkDocument* { return w ? w->FDoc.get() : nullptr; };
  // The persons', deeds' and registrations' windows pick their files
  // against the attachment bases: set them, a missing scanned-deeds folder
  // told.
  if (col == wcPersoane || col == wcActe || col == wcInscrieri)
    W.Checks().GuardsSC().SetAttachBaseDirs(W.Checks().WorkDataSC(), true);
  if (col == wcImobil) {
    OpenDescImobSC(row);
  } else if (col == wcPersoane) {
    ShowFormLstPers(W.XStringGridParc, doc, true, sectorNo, idTeren, W.FAddress->Jud(), W.FAddress->SelSiruta(), row,
                    std::bind(&TSCWinCells::OnPersSaved, this, _1, _2, _3, _4));
  } else if (col == wcActe) {
    const int jud = W.FAddress->Jud();
    const QString numeJud = jud >= 0 && jud < W.FAddress->JudItems().size() ? W.FAddress->JudItems()[jud] : QString();
    ShowFormLstActe(W.XStringGridParc, doc, IsSystematicMode ? 8 : 5, numeJud, sectorNo, idTeren, row,
                    std::bind(&TSCWinCells::OnActeSaved, this, _1, _2, _3, _4));
  } else if (col == wcInscrieri) {
    ShowFormLstReg(W.XStringGridParc, doc, sectorNo, idTeren, row, std::bind(&TSCWinCells::OnRegSaved, this, _1, _2, _3, _4));
  }
}

bool TSCWinCells::TypingInCellSC() const {
  // A record cell's button is an edit state without typing.
  TXStringGrid* g = W.XStringGridParc;
  return g->EditorMode() && !dynamic_cast<TButtonCellEditor*>(g->Columns(g->Col())->Editor());
}

void TSCWinCells::QueueButtonCellClickSC(int col) {
  if (FButtonCellClickPendingSC) return;
  FButtonCellClickPendingSC = true;
  QTimer::singleShot(0, &W, [this, col] {
    FButtonCellClickPendingSC = false;
    ButtonCellClickSC(col);
  });
}

bool TSCWinCells::ButtonCellClickSC(int col) {
  const int row = W.XStringGridParc->Row();
  switch (col) {
    case wcImobil:
    case wcPersoane:
    case wcActe:
    case wcInscrieri:
      OpenRowWindowSC(col, row);
      return true;
    case wcContestatii:
      if (row >= W.XStringGridParc->FixedRows()) OpenContestsSC(row);
      return true;
    case kSCColMsgAccept:
      if (row >= W.XStringGridParc->FixedRows()) MsgAcceptClickSC(row);
      return true;
    default:
      return false;
  }
}

void TSCWinCells::ButtonCellEditorTitlPersClick() { ButtonCellClickSC(wcPersoane); }

}  // namespace plovit::cadastre::gui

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
#include "SCWinHints.h"
#include "SCWinRows.h"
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
  if (!TRowWindow::BringOpenToFront(&H.Table())) return false;
  ShowMsgVUD(269);
  return true;
}

TSCRefWindows TSCWinCells::RefWindowsSC() {
  // An open registrations window of the row is offered the reload.
  TSCRefWindows windows;
  windows.RegsOpen = [this](int r) { return FindFormLstReg(&H.Table(), r) != nullptr; };
  windows.ReloadRegs = [this](int r, const QString* deeds, const QString* persons, const QString& regs) {
    TFormLstReg* w = FindFormLstReg(&H.Table(), r);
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
  H.Editor().CalcSupTotal();
  H.ForgetCellHints(-1);
}

void TSCWinCells::OnPersSaved(QWidget*, int, int row, const QString& str) {
  HideHintsSC();
  // The persons saved, the row's references repaired and the person carried
  // over to the other rows: one undo step.
  const TSCRefWindows windows = RefWindowsSC();
  H.WorkRows()->BeginUndoStep();
  const bool changed = ApplyPersonsSaved(*H.WorkRows(), row, str, &windows);
  if (changed) CarryPersonsSC(row, str);
  H.WorkRows()->EndUndoStep();
  if (changed) RowCellSavedSC();
}

void TSCWinCells::OnActeSaved(QWidget*, int, int row, const QString& str) {
  HideHintsSC();
  const TSCRefWindows windows = RefWindowsSC();
  if (ApplyDeedsSaved(*H.WorkRows(), row, str, nullptr, &windows)) RowCellSavedSC();
}

void TSCWinCells::OnRegSaved(QWidget*, int col, int row, const QString& str) {
  if (H.WorkRows()->Cell(col, row) == str) return;
  H.WorkRows()->BeginUndoStep();
  H.WorkRows()->SetCellRecorded(col, row, str);
  H.WorkRows()->EndUndoStep();
  RowCellSavedSC();
}

void TSCWinCells::OnDescImobSaved(QWidget*, int col, int row, const QString& str) {
  HideHintsSC();
  QWidget* focused = QApplication::focusWidget();
  const bool changed = H.WorkRows()->Cell(col, row) != str;
  if (changed) {
    // The open registrations and contests windows of the row are offered
    // the new description.
    if (TFormLstReg* w = FindFormLstReg(&H.Table(), row); w && w->isVisible()) {
      w->raise();
      w->activateWindow();
      if (AskQuestionVUD(3811) == mrYes) {
        w->SetStrImob(str);
        w->SetModified(false);
      }
      H.ActivateEditor();
    }
    if (TFormLstContest* w = FindFormLstContest(&H.Table(), row); w && w->isVisible()) {
      w->raise();
      w->activateWindow();
      if (AskQuestionVUD(3813) == mrYes) {
        w->SetStrImob(str);
        w->SetModified(false);
      }
      H.ActivateEditor();
    }
    H.WorkRows()->BeginUndoStep();
    H.WorkRows()->SetCellRecorded(col, row, str);
    H.WorkRows()->EndUndoStep();
    RowCellSavedSC();
  }
  H.Table().SetCol(col);
  H.Table().SetRow(row);
  ReloadFormReplaceStr();
  if (focused) focused->setFocus();
}

void TSCWinCells::OpenDescImobSC(int row) {
  // With the description columns locked nothing opens.
  if (H.Rows().LockColDescAction() && H.Rows().LockColDescAction()->isChecked()) {
    H.Table().viewport()->update();
    return;
  }
  // The attachment bases, a missing scanned-deeds folder told.
  H.Checks().GuardsSC().SetAttachBaseDirs(H.Checks().WorkDataSC(), true);
  // The address cells take their clean form first, outside the history.
  editing::CleanAddressCellsOfRow(*H.WorkRows(), row);
  TDescImobOpen o;
  o.UseZoomSel = H.ZoomSelAction() && H.ZoomSelAction()->isChecked();
  o.Cfg = H.RowCfg();
  o.SectorNo = H.Options().Panel().NrSectCad;
  o.IndexImprej = H.Options().ImobImprejBox()->currentIndex();
  o.IndexZonaCoop = H.Options().ZonaCoopBox()->currentIndex();
  o.DefCategFol = SCCategFolCode(H.Options().CategFolImplBox()->currentIndex());
  o.DefMentiuni = H.Options().MentTerenImplEdit()->text();
  o.Siruta = H.Address().SelSiruta();
  o.Sirsup = H.Address().SelSirsup();
  o.DestTeren = H.Address().SelDestTeren();
  using namespace std::placeholders;
  ShowFormDescImobSC(&H.Table(), o, row, std::bind(&TSCWinCells::OnDescImobSaved, this, _1, _2, _3, _4),
                     RowDocumentSC());
}

TRowDocument TSCWinCells::RowDocumentSC() {
  return [this, alive = QPointer<QObject>(&FContext)]() -> TWorkDocument* { return alive ? H.WorkDocument() : nullptr; };
}

void TSCWinCells::OpenRowWindowSC(int col, int row) {
  if (H.IsProcessBusy() || !H.Editor().IsDataRow(row)) return;
  HideHintsSC();
  const QString sectorNo = H.Options().Panel().NrSectCad, idTeren = H.WorkRows()->Cell(wcIdTeren, row);
  using namespace std::placeholders;
  // The row windows read the row's record from the work's document.
  const TRowDocument doc = RowDocumentSC();
  // The persons', deeds' and registrations' windows pick their files
  // against the attachment bases: set them, a missing scanned-deeds folder
  // told.
  if (col == wcPersoane || col == wcActe || col == wcInscrieri)
    H.Checks().GuardsSC().SetAttachBaseDirs(H.Checks().WorkDataSC(), true);
  if (col == wcImobil) {
    OpenDescImobSC(row);
  } else if (col == wcPersoane) {
    ShowFormLstPers(&H.Table(), doc, true, sectorNo, idTeren, H.Address().Jud(), H.Address().SelSiruta(), row,
                    std::bind(&TSCWinCells::OnPersSaved, this, _1, _2, _3, _4));
  } else if (col == wcActe) {
    const int jud = H.Address().Jud();
    const QString numeJud = jud >= 0 && jud < H.Address().JudItems().size() ? H.Address().JudItems()[jud] : QString();
    ShowFormLstActe(&H.Table(), doc, IsSystematicMode ? 8 : 5, numeJud, sectorNo, idTeren, row,
                    std::bind(&TSCWinCells::OnActeSaved, this, _1, _2, _3, _4));
  } else if (col == wcInscrieri) {
    ShowFormLstReg(&H.Table(), doc, sectorNo, idTeren, row, std::bind(&TSCWinCells::OnRegSaved, this, _1, _2, _3, _4));
  }
}

bool TSCWinCells::TypingInCellSC() const {
  // A record cell's button is an edit state without typing.
  const TXStringGrid& g = H.Table();
  return g.EditorMode() && !dynamic_cast<TButtonCellEditor*>(g.Columns(g.Col())->Editor());
}

void TSCWinCells::QueueButtonCellClickSC(int col) {
  if (FButtonCellClickPendingSC) return;
  FButtonCellClickPendingSC = true;
  QTimer::singleShot(0, &FContext, [this, col] {
    FButtonCellClickPendingSC = false;
    ButtonCellClickSC(col);
  });
}

bool TSCWinCells::ButtonCellClickSC(int col) {
  const int row = H.Table().Row();
  switch (col) {
    case wcImobil:
    case wcPersoane:
    case wcActe:
    case wcInscrieri:
      OpenRowWindowSC(col, row);
      return true;
    case wcContestatii:
      if (row >= H.Table().FixedRows()) OpenContestsSC(row);
      return true;
    case kSCColMsgAccept:
      if (row >= H.Table().FixedRows()) MsgAcceptClickSC(row);
      return true;
    default:
      return false;
  }
}

void TSCWinCells::ButtonCellEditorTitlPersClick() { ButtonCellClickSC(wcPersoane); }

}  // namespace plovit::cadastre::gui

// The sector editor's row actions over the whole table: the cadastral
// renumbering by bands.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <cstdio>

#include "FrmRenCadSC.h"
#include "FrmRidAV.h"
#include "SCWinOptions.h"
#include "SCWinCfg.h"
#include "SCWinRows.h"
#include "CooRows.h"
#include "FrmIntCooInv.h"
#include "Parcela.h"
#include "PlovCfgFile.h"
#include "ProgramPaths.h"
#include "GenSCRows.h"
#include "GenSCRules.h"
#include "SCRowActions.h"
#include "CadCmdSender.h"
#include "CadWindow.h"
#include "GenCMRows.h"
#include "MsgVUD.h"
#include "SCSortRows.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"
#include "HintWindows.h"

namespace plovit::cadastre::gui {

bool TSCWinRows::RenumCadImobClick() {
  if (W.IsProcessBusy()) return false;
  ui::HideColorHint();
  W.XStringGridParc->ForceToStopCellEditing();
  UnlockColDesc();
  if (W.FStore->IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  W.FEditor->SetScanFolders(W.Options().CaleActeEdit()->text());
  bool accepted = false;
  {
    TCMUndoStep step(*W.FStore);
    W.XStringGridParc->SetSelection(TGridRect{wcIdTeren, W.FStore->FixedRows(), wcIdTeren, W.FStore->RowCount() - 1});
    TRenCadSCArgs args;
    args.rows = W.FStore;
    args.colId = wcIdTeren;
    args.mode = tmSC;
    args.renFilesFise = W.FEditor->RenFilesFise;
    args.background = W.FOptVUD.CulBkgDraw;
    args.iniFile = W.FEditor->Files().iniFile;
    args.afterRow = [this](int row) { W.FEditor->UpdateDescFromRow(row); };
    TFormRenCadSC dlg(args, &W);
    accepted = (W.RenCadDialogRun ? W.RenCadDialogRun(dlg) : dlg.exec()) == QDialog::Accepted;
    if (accepted) {
      for (const QString& why : dlg.LastApply().NotRenamed) std::fprintf(stderr, "%s\n", qPrintable(why));
      if (W.FFormCheck) W.FFormCheck->ClearAllMsg();
      SortRowsSC(*W.FStore, wcIdTeren, true);
      W.GoToCell(wcIdTeren, W.FStore->FixedRows(), 1);
      W.FEditor->SetModifiedSC(true);
    }
  }
  W.UpdateCount();
  return accepted;
}

}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {

void TSCWinRows::BuildRowsMenuSC(QMenu* menu) {
  QMenu* rowsMenu = menu->addMenu(SCText(9741, "Rânduri şi căsuţe"));
  rowsMenu->setObjectName(QStringLiteral("PopupMenuRowsSC"));
  const auto item = [&](const char* name, int line, const char* ro, std::function<void()> fn) {
    QAction* a = rowsMenu->addAction(SCText(line, ro), &W, std::move(fn));
    a->setObjectName(QLatin1String(name));
    return a;
  };
  item("ParcAdd", 9742, "Adăugaţi un rând", [this] { ParcAddClick(); });
  item("ParcDel", 9743, "Ştergeţi rânduri", [this] { ParcDelClick(); });
  item("ParcMoveUp", 9744, "Mutaţi rândul în sus", [this] { ParcMoveClick(true); });
  item("ParcMoveDown", 9745, "Mutaţi rândul în jos", [this] { ParcMoveClick(false); });
  rowsMenu->addSeparator();
  ActionRenumSelRub = item("RenumSelRub", 9746, "Renumerotaţi căsuţele selectate", [this] { RenumSelRubClick(); });
  item("CompletSelRub", 9747, "Completaţi căsuţele selectate", [this] { CompletSelRubClick(); });
  W.ActionLockColDesc = rowsMenu->addAction(SCText(9748, "Blochează coloanele referitoare la descrierea imobilului"));
  W.ActionLockColDesc->setObjectName(QStringLiteral("LockColDesc"));
  W.ActionLockColDesc->setCheckable(true);
  TFormRidAV::connect(W.ActionLockColDesc, &QAction::toggled, &W, [this](bool on) { LockColDescClick(on); });
  rowsMenu->addSeparator();
  QAction* del = item("DelSelEntFromDwg", 9749, "Ştergeţi entităţile selectate din desen", [this] { DelSelEntFromDwgClick(); });
  del->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
  W.addAction(del);
  ActionDelSelEntFromDwg = del;
  UpdateRenumButtons();
}

bool TSCWinRows::CanRenumSelCells() const {
  if (!W.XStringGridParc) return false;
  const TGridRect sel = W.XStringGridParc->Selection();
  if (sel.Left < W.XStringGridParc->FixedCols() || sel.Left >= W.XStringGridParc->ColCount()) return false;
  const auto* col = W.XStringGridParc->Columns(sel.Left);
  return CanRenumSelCellsSC(sel.Left, sel.Top, sel.Bottom, col->LockedForChanges(), col->Enabled());
}

bool TSCWinRows::CanDelSelEntFromDwg() const {
  if (!W.XStringGridParc || !W.FStore) return false;
  const TGridRect sel = W.XStringGridParc->Selection();
  return CanDelSelEntSC(*W.FStore, sel.Left, sel.Right, sel.Top, sel.Bottom);
}

void TSCWinRows::UpdateRenumButtons() {
  const bool rows = W.FStore && !W.FStore->IsEmpty();
  for (QAction* a : W.findChildren<QAction*>(QStringLiteral("RenumCadImob"))) a->setEnabled(rows);
  if (ActionRenumSelRub) ActionRenumSelRub->setEnabled(CanRenumSelCells());
  if (ActionDelSelEntFromDwg) ActionDelSelEntFromDwg->setEnabled(CanDelSelEntFromDwg());
}

bool TSCWinRows::RowCommandPrologue(bool stopEdit) {
  if (W.IsProcessBusy()) return false;
  ui::HideColorHint();
  if (W.FFormViewPdf) W.FFormViewPdf->ReleasePdfHint();
  W.Options().SetOptPanelOpen(false);
  if (stopEdit) W.XStringGridParc->ForceToStopCellEditing();
  return true;
}


void TSCWinRows::AfterRowsChangedSC() {
  if (W.FFormCheck) W.FFormCheck->ClearAllMsg();
  W.FEditor->CalcSupTotal();
  W.FEditor->SetModifiedSC(true);
  W.UpdateCount();
}

void TSCWinRows::ParcAddClick() {
  if (!RowCommandPrologue(false)) return;
  const TGridRect sel = W.XStringGridParc->Selection();
  if (AddRowCM(*W.FStore, W.XStringGridParc->Row(), sel.Top, sel.Bottom)) {
    W.XStringGridParc->SetRow(W.XStringGridParc->Row() + 1);
    W.XStringGridParc->SetCol(W.XStringGridParc->FixedCols());
    AfterRowsChangedSC();
  } else {
    W.XStringGridParc->SetRow(sel.Bottom);
    W.XStringGridParc->SetCol(W.XStringGridParc->FixedCols());
  }
}

void TSCWinRows::ParcDelClick() {
  if (!RowCommandPrologue()) return;
  const TGridRect sel = W.XStringGridParc->Selection();
  if (DelRowsCM(*W.FStore, sel.Top, sel.Bottom) > 0) {
    W.XStringGridParc->SetCol(W.XStringGridParc->FixedCols());
    AfterRowsChangedSC();
  }
}

void TSCWinRows::ParcMoveClick(bool up) {
  if (!RowCommandPrologue(false)) return;
  const TGridRect sel = W.XStringGridParc->Selection();
  if (sel.Top != sel.Bottom) {
    W.XStringGridParc->SetRow(up ? sel.Top : sel.Bottom);
    return;
  }
  const int row = W.XStringGridParc->Row();
  if (MoveRowCM(*W.FStore, row, up)) {
    // The property moves with the cursor: its title is not shown again.
    W.FStopSelectTP = true;
    W.XStringGridParc->SetRow(up ? row - 1 : row + 1);
    W.FStopSelectTP = false;
    AfterRowsChangedSC();
  }
}

void TSCWinRows::RenumSelRubClick() {
  if (!RowCommandPrologue()) return;
  const TGridRect sel = W.XStringGridParc->Selection();
  const int col = sel.Left;
  W.XStringGridParc->SetSelection(TGridRect{col, sel.Top, col, sel.Bottom});
  if (SCDescLockCol(col)) UnlockColDesc();
  QString start = W.XStringGridParc->Cells(col, sel.Top);
  if (!W.InputTextDialogSC ||
      !W.InputTextDialogSC(SCText(9750, "Număr de la care începe renumerotarea căsuţelor (Ex. 1, A1, H2b sau 345/2/1):"),
                         start) ||
      start.trimmed().isEmpty())
    return;
  const auto locked = [this](int c) { return W.XStringGridParc->Columns(c)->LockedForChanges(); };
  if (RenumSelCellsSC(*W.FEditor, col, sel.Top, sel.Bottom, start, locked) > 0) AfterRowsChangedSC();
}

void TSCWinRows::CompletSelRubClick() {
  if (!RowCommandPrologue()) return;
  const TGridRect sel = W.XStringGridParc->Selection();
  if (sel.Left <= kSCDescColLast) UnlockColDesc();
  QString text = W.XStringGridParc->Cells(sel.Left, sel.Top);
  if (!W.InputTextDialogSC || !W.InputTextDialogSC(SCText(9751, "Textul ce va fi trecut în toate căsuţele selectate:"), text))
    return;
  const auto locked = [this](int c) { return W.XStringGridParc->Columns(c)->LockedForChanges(); };
  if (FillSelCellsSC(*W.FEditor, sel.Left, sel.Top, sel.Right, sel.Bottom, text, locked) > 0) AfterRowsChangedSC();
}

void TSCWinRows::LockColDescClick(bool locked) {
  W.FDescLocked = locked;
  for (int c = kSCDescColFirst; c <= kSCDescColLast; ++c) {
    const TSCColumn& col = SCColumn(c);
    W.XStringGridParc->Columns(c)->SetLockedForChanges(locked || col.Edit == ceNone || col.Edit == ceButton);
    W.XStringGridParc->Columns(c)->SetEnabled(!locked);
  }
  // Unlocked, the street and postal number follow the land destination.
  W.FEditor->SetAdrColsByDest(W.FAddress->Dest(), locked);
  W.UpdateReplaceStrButton();
  if (QToolButton* desc = W.Checks().DescButton()) desc->setEnabled(!locked);
  W.XStringGridParc->viewport()->update();
}

void TSCWinRows::UnlockColDesc() {
  if (W.ActionLockColDesc && W.ActionLockColDesc->isChecked()) W.ActionLockColDesc->setChecked(false);
}

bool TSCWinRows::DelSelEntFromDwgClick() {
  if (!RowCommandPrologue(false)) return false;
  if (!CadWindowIsAvailable(W.BusHandle())) {
    ShowMsgVUD(144);
    return false;
  }
  const TGridRect sel = W.XStringGridParc->Selection();
  const QStringList words = SCDelEntWords(*W.FStore, sel.Top, sel.Bottom, qint64(W.BusHandle()));
  if (!WriteDelEntExchangeCM(W.FEditor->Files().exchFile, words)) {
    std::fprintf(stderr, "%s: the exchange file could not be written; nothing was sent to the CAD\n",
                 qPrintable(W.FEditor->Files().exchFile));
    return false;
  }
  W.FDelRequestRows = {sel.Top, sel.Bottom};
  SendCadCmdSC(W.FSendCad, W.BusHandle(), QStringLiteral("+DelEntImob "));
  return true;
}

void TSCWinRows::ViewAllCooClick() {
  if (!RowCommandPrologue()) return;
  if (W.FStore->IsEmpty()) return void(ShowMsgVUD(30));
  std::vector<TParcPoint> pts;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    W.FEditor->Document().WorkFile().GetAllPoints(W.FEditor->Document().WorkFile().OptSectCad().WorkWithPts, pts);
    QApplication::restoreOverrideCursor();
  }
  if (pts.empty()) return void(ShowMsgVUD(150));
  const QString title = SCViewCooTitle(W.Options().NrSectCadEdit()->text(), W.Options().TeritAdmBox()->currentText(),
                                       W.Options().JudBox()->currentText(), W.FOptVUD.ChEnum);
  // The coordinate view reads the program-wide outline.
  TParcela parc;
  for (const TParcPoint& p : pts) parc.AddPoint(p);
  TParcela* const saved = ParcelaCoo;
  ParcelaCoo = &parc;
  bool renumber = false;
  if (W.ViewCooDialogSC) {
    renumber = W.ViewCooDialogSC(title);
  } else {
    const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
    frame::TPlovCfgFile cfg(paths.caleProg);
    if (QFileInfo::exists(paths.cfgFileName)) cfg.ReadCfgFromFile(paths.cfgFileName);
    renumber = ShowFormIntCooInv(&W, &cfg, title);
  }
  ParcelaCoo = saved;
  if (renumber) RenumPointsClick();
}

}  // namespace plovit::cadastre::gui

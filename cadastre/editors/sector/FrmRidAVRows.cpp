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

bool TFormRidAV::RenumCadImobClick() {
  if (IsProcessBusy()) return false;
  ui::HideColorHint();
  XStringGridParc->ForceToStopCellEditing();
  UnlockColDesc();
  if (FStore->IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  FEditor->SetScanFolders(ButtonedEditCaleActe->text());
  bool accepted = false;
  {
    TCMUndoStep step(*FStore);
    XStringGridParc->SetSelection(TGridRect{wcIdTeren, FStore->FixedRows(), wcIdTeren, FStore->RowCount() - 1});
    TRenCadSCArgs args;
    args.rows = FStore;
    args.colId = wcIdTeren;
    args.mode = tmSC;
    args.renFilesFise = FEditor->RenFilesFise;
    args.background = FOptVUD.CulBkgDraw;
    args.iniFile = FEditor->Files().iniFile;
    args.afterRow = [this](int row) { FEditor->UpdateDescFromRow(row); };
    TFormRenCadSC dlg(args, this);
    accepted = (RenCadDialogRun ? RenCadDialogRun(dlg) : dlg.exec()) == QDialog::Accepted;
    if (accepted) {
      for (const QString& why : dlg.LastApply().NotRenamed) std::fprintf(stderr, "%s\n", qPrintable(why));
      if (FFormCheck) FFormCheck->ClearAllMsg();
      SortRowsSC(*FStore, wcIdTeren, true);
      GoToCell(wcIdTeren, FStore->FixedRows(), 1);
      FEditor->SetModifiedSC(true);
    }
  }
  UpdateCount();
  return accepted;
}

}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {

void TFormRidAV::BuildRowsMenuSC(QMenu* menu) {
  QMenu* rowsMenu = menu->addMenu(SCText(9741, "Rânduri şi căsuţe"));
  rowsMenu->setObjectName(QStringLiteral("PopupMenuRowsSC"));
  const auto item = [&](const char* name, int line, const char* ro, std::function<void()> fn) {
    QAction* a = rowsMenu->addAction(SCText(line, ro), this, std::move(fn));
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
  ActionLockColDesc = rowsMenu->addAction(SCText(9748, "Blochează coloanele referitoare la descrierea imobilului"));
  ActionLockColDesc->setObjectName(QStringLiteral("LockColDesc"));
  ActionLockColDesc->setCheckable(true);
  connect(ActionLockColDesc, &QAction::toggled, this, [this](bool on) { LockColDescClick(on); });
  rowsMenu->addSeparator();
  QAction* del = item("DelSelEntFromDwg", 9749, "Ştergeţi entităţile selectate din desen", [this] { DelSelEntFromDwgClick(); });
  del->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
  addAction(del);
  ActionDelSelEntFromDwg = del;
  UpdateRenumButtons();
}

bool TFormRidAV::CanRenumSelCells() const {
  if (!XStringGridParc) return false;
  const TGridRect sel = XStringGridParc->Selection();
  if (sel.Left < XStringGridParc->FixedCols() || sel.Left >= XStringGridParc->ColCount()) return false;
  const auto* col = XStringGridParc->Columns(sel.Left);
  return CanRenumSelCellsSC(sel.Left, sel.Top, sel.Bottom, col->LockedForChanges(), col->Enabled());
}

bool TFormRidAV::CanDelSelEntFromDwg() const {
  if (!XStringGridParc || !FStore) return false;
  const TGridRect sel = XStringGridParc->Selection();
  return CanDelSelEntSC(*FStore, sel.Left, sel.Right, sel.Top, sel.Bottom);
}

void TFormRidAV::UpdateRenumButtons() {
  if (ActionRenumSelRub) ActionRenumSelRub->setEnabled(CanRenumSelCells());
  if (ActionDelSelEntFromDwg) ActionDelSelEntFromDwg->setEnabled(CanDelSelEntFromDwg());
}

bool TFormRidAV::RowCommandPrologue(bool stopEdit) {
  if (IsProcessBusy()) return false;
  ui::HideColorHint();
  if (FFormViewPdf) FFormViewPdf->ReleasePdfHint();
  SetOptPanelOpen(false);
  if (stopEdit) XStringGridParc->ForceToStopCellEditing();
  return true;
}


void TFormRidAV::AfterRowsChangedSC() {
  if (FFormCheck) FFormCheck->ClearAllMsg();
  FEditor->CalcSupTotal();
  FEditor->SetModifiedSC(true);
  UpdateCount();
}

void TFormRidAV::ParcAddClick() {
  if (!RowCommandPrologue(false)) return;
  const TGridRect sel = XStringGridParc->Selection();
  if (AddRowCM(*FStore, XStringGridParc->Row(), sel.Top, sel.Bottom)) {
    XStringGridParc->SetRow(XStringGridParc->Row() + 1);
    XStringGridParc->SetCol(XStringGridParc->FixedCols());
    AfterRowsChangedSC();
  } else {
    XStringGridParc->SetRow(sel.Bottom);
    XStringGridParc->SetCol(XStringGridParc->FixedCols());
  }
}

void TFormRidAV::ParcDelClick() {
  if (!RowCommandPrologue()) return;
  const TGridRect sel = XStringGridParc->Selection();
  if (DelRowsCM(*FStore, sel.Top, sel.Bottom) > 0) {
    XStringGridParc->SetCol(XStringGridParc->FixedCols());
    AfterRowsChangedSC();
  }
}

void TFormRidAV::ParcMoveClick(bool up) {
  if (!RowCommandPrologue(false)) return;
  const TGridRect sel = XStringGridParc->Selection();
  if (sel.Top != sel.Bottom) {
    XStringGridParc->SetRow(up ? sel.Top : sel.Bottom);
    return;
  }
  const int row = XStringGridParc->Row();
  if (MoveRowCM(*FStore, row, up)) {
    // The property moves with the cursor: its title is not shown again.
    FStopSelectTP = true;
    XStringGridParc->SetRow(up ? row - 1 : row + 1);
    FStopSelectTP = false;
    AfterRowsChangedSC();
  }
}

void TFormRidAV::RenumSelRubClick() {
  if (!RowCommandPrologue()) return;
  const TGridRect sel = XStringGridParc->Selection();
  const int col = sel.Left;
  XStringGridParc->SetSelection(TGridRect{col, sel.Top, col, sel.Bottom});
  if (SCDescLockCol(col)) UnlockColDesc();
  QString start = XStringGridParc->Cells(col, sel.Top);
  if (!InputTextDialogSC ||
      !InputTextDialogSC(SCText(9750, "Număr de la care începe renumerotarea căsuţelor (Ex. 1, A1, H2b sau 345/2/1):"),
                         start) ||
      start.trimmed().isEmpty())
    return;
  const auto locked = [this](int c) { return XStringGridParc->Columns(c)->LockedForChanges(); };
  if (RenumSelCellsSC(*FEditor, col, sel.Top, sel.Bottom, start, locked) > 0) AfterRowsChangedSC();
}

void TFormRidAV::CompletSelRubClick() {
  if (!RowCommandPrologue()) return;
  const TGridRect sel = XStringGridParc->Selection();
  if (sel.Left <= kSCDescColLast) UnlockColDesc();
  QString text = XStringGridParc->Cells(sel.Left, sel.Top);
  if (!InputTextDialogSC || !InputTextDialogSC(SCText(9751, "Textul ce va fi trecut în toate căsuţele selectate:"), text))
    return;
  const auto locked = [this](int c) { return XStringGridParc->Columns(c)->LockedForChanges(); };
  if (FillSelCellsSC(*FEditor, sel.Left, sel.Top, sel.Right, sel.Bottom, text, locked) > 0) AfterRowsChangedSC();
}

void TFormRidAV::LockColDescClick(bool locked) {
  FDescLocked = locked;
  for (int c = kSCDescColFirst; c <= kSCDescColLast; ++c) {
    const TSCColumn& col = SCColumn(c);
    XStringGridParc->Columns(c)->SetLockedForChanges(locked || col.Edit == ceNone || col.Edit == ceButton);
    XStringGridParc->Columns(c)->SetEnabled(!locked);
  }
  // Unlocked, the street and postal number follow the land destination.
  FEditor->SetAdrColsByDest(FAddress->Dest(), locked);
  UpdateReplaceStrButton();
  if (ToolButtonDescSC) ToolButtonDescSC->setEnabled(!locked);
  XStringGridParc->viewport()->update();
}

void TFormRidAV::UnlockColDesc() {
  if (ActionLockColDesc && ActionLockColDesc->isChecked()) ActionLockColDesc->setChecked(false);
}

bool TFormRidAV::DelSelEntFromDwgClick() {
  if (!RowCommandPrologue(false)) return false;
  if (!CadWindowIsAvailable(BusHandle())) {
    ShowMsgVUD(144);
    return false;
  }
  const TGridRect sel = XStringGridParc->Selection();
  const QStringList words = SCDelEntWords(*FStore, sel.Top, sel.Bottom, qint64(BusHandle()));
  if (!WriteDelEntExchangeCM(FEditor->Files().exchFile, words)) {
    std::fprintf(stderr, "%s: the exchange file could not be written; nothing was sent to the CAD\n",
                 qPrintable(FEditor->Files().exchFile));
    return false;
  }
  if (!FSendCad) FSendCad = std::make_unique<TSendCadCmd>(BusHandle());
  FSendCad->WinCadBringToTop();
  FSendCad->AddCmd(QStringLiteral("+DelEntImob "));
  FDelRequestRows = {sel.Top, sel.Bottom};
  FSendCad->Execute();
  return true;
}

void TFormRidAV::ViewAllCooClick() {
  if (!RowCommandPrologue()) return;
  if (FStore->IsEmpty()) return void(ShowMsgVUD(30));
  std::vector<TParcPoint> pts;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FEditor->FileSC().GetAllPoints(FEditor->FileSC().OptSectCad().WorkWithPts, pts);
    QApplication::restoreOverrideCursor();
  }
  if (pts.empty()) return void(ShowMsgVUD(150));
  const QString title = SCViewCooTitle(EditNrSectCad->text(), ComboBoxTeritAdm->currentText(),
                                       ComboBoxJud->currentText(), FOptVUD.ChEnum);
  // The coordinate view reads the program-wide outline.
  TParcela parc;
  for (const TParcPoint& p : pts) parc.AddPoint(p);
  TParcela* const saved = ParcelaCoo;
  ParcelaCoo = &parc;
  bool renumber = false;
  if (ViewCooDialogSC) {
    renumber = ViewCooDialogSC(title);
  } else {
    const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
    frame::TPlovCfgFile cfg(paths.caleProg);
    if (QFileInfo::exists(paths.cfgFileName)) cfg.ReadCfgFromFile(paths.cfgFileName);
    renumber = ShowFormIntCooInv(this, &cfg, title);
  }
  ParcelaCoo = saved;
  if (renumber) RenumPointsClick();
}

}  // namespace plovit::cadastre::gui

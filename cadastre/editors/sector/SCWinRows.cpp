// The sector editor's row actions over the whole table: the cadastral
// renumbering by bands.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <cstdio>

#include "FrmRenCadSC.h"
#include "FrmRidAV.h"
#include "SCWinOptions.h"
#include "SCWinCfg.h"
#include "SCWinDraw.h"
#include "SCWinRows.h"

#include "SCWinHints.h"
#include "SCWinChecks.h"
#include "CooRows.h"
#include "FrmIntCooInv.h"
#include "Parcela.h"
#include "PlovCfgFile.h"
#include "ProgramCfg.h"
#include "GenSCRows.h"
#include "GenSCRules.h"
#include "SCRowActions.h"
#include "CadCmdSender.h"
#include "CadWindow.h"
#include "GenCMRows.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "SCSortRows.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"
#include "HintWindows.h"

namespace plovit::cadastre::gui {

bool TSCWinRows::RenumCadImobClick() {
  if (H.IsProcessBusy()) return false;
  HideHintsSC();
  H.Table().ForceToStopCellEditing();
  UnlockColDesc();
  if (H.WorkRows()->IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  H.Editor().SetScanFolders(H.Options().CaleActeEdit()->text());
  bool accepted = false;
  {
    TCMUndoStep step(*H.WorkRows());
    H.Table().SetSelection(TGridRect{wcIdTeren, H.WorkRows()->FixedRows(), wcIdTeren, H.WorkRows()->RowCount() - 1});
    TRenCadSCArgs args;
    args.rows = H.WorkRows();
    args.colId = wcIdTeren;
    args.mode = tmSC;
    args.renFilesFise = H.Editor().RenFilesFise;
    args.background = H.ProgramOptions().CulBkgDraw;
    args.iniFile = H.Editor().Files().iniFile;
    args.afterRow = [this](int row) { H.Editor().UpdateDescFromRow(row); };
    TFormRenCadSC dlg(args, H.DialogParent());
    accepted = (Dialogs.RenCadRun ? Dialogs.RenCadRun(dlg) : dlg.exec()) == QDialog::Accepted;
    if (accepted) {
      for (const QString& why : dlg.LastApply().NotRenamed) std::fprintf(stderr, "%s\n", qPrintable(why));
      if (H.FormCheck()) H.FormCheck()->ClearAllMsg();
      SortRowsSC(*H.WorkRows(), wcIdTeren, true);
      H.GoToCell(wcIdTeren, H.WorkRows()->FixedRows(), 1);
    }
  }
  H.UpdateCount();
  return accepted;
}

}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {

void TSCWinRows::BuildRowsMenuSC(QMenu* menu) {
  QMenu* rowsMenu = menu->addMenu(SCText(9741, "Rânduri şi căsuţe"));
  rowsMenu->setObjectName(QStringLiteral("PopupMenuRowsSC"));
  const auto item = [&](const char* name, int line, const char* ro, std::function<void()> fn) {
    QAction* a = rowsMenu->addAction(SCText(line, ro), &FContext, std::move(fn));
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
  QObject::connect(ActionLockColDesc, &QAction::toggled, &FContext, [this](bool on) { LockColDescClick(on); });
  rowsMenu->addSeparator();
  QAction* del = item("DelSelEntFromDwg", 9749, "Ştergeţi entităţile selectate din desen", [this] { DelSelEntFromDwgClick(); });
  del->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
  H.AddWindowAction(del);
  ActionDelSelEntFromDwg = del;
  UpdateRenumButtons();
}

bool TSCWinRows::CanRenumSelCells() const {
  if (!H.TableMade()) return false;
  const TGridRect sel = H.Table().Selection();
  if (sel.Left < H.Table().FixedCols() || sel.Left >= H.Table().ColCount()) return false;
  return CanRenumSelCellsSC(sel.Left, sel.Top, sel.Bottom, H.Table().Columns(sel.Left)->LockedForChanges(), H.Table().Columns(sel.Left)->Enabled());
}

bool TSCWinRows::CanDelSelEntFromDwg() const {
  if (!H.TableMade() || !H.WorkRows()) return false;
  const TGridRect sel = H.Table().Selection();
  return CanDelSelEntSC(*H.WorkRows(), sel.Left, sel.Right, sel.Top, sel.Bottom);
}

void TSCWinRows::UpdateRenumButtons() {
  const bool rows = H.WorkRows() && !H.WorkRows()->IsEmpty();
  H.EnableCommands(QStringLiteral("RenumCadImob"), rows);
  if (ActionRenumSelRub) ActionRenumSelRub->setEnabled(CanRenumSelCells());
  if (ActionDelSelEntFromDwg) ActionDelSelEntFromDwg->setEnabled(CanDelSelEntFromDwg());
}

bool TSCWinRows::RowCommandPrologue(bool stopEdit) {
  if (H.IsProcessBusy()) return false;
  HideHintsSC();
  H.Options().SetOptPanelOpen(false);
  if (stopEdit) H.Table().ForceToStopCellEditing();
  return true;
}


void TSCWinRows::AfterRowsChangedSC() {
  if (H.FormCheck()) H.FormCheck()->ClearAllMsg();
  H.Editor().CalcSupTotal();
  H.UpdateCount();
}

void TSCWinRows::ParcAddClick() {
  // A cell still being typed is its row's before the rows change.
  if (!RowCommandPrologue()) return;
  const TGridRect sel = H.Table().Selection();
  if (AddRowCM(*H.WorkRows(), H.Table().Row(), sel.Top, sel.Bottom)) {
    H.Table().SetRow(H.Table().Row() + 1);
    H.Table().SetCol(H.Table().FixedCols());
    AfterRowsChangedSC();
  } else {
    H.Table().SetRow(sel.Bottom);
    H.Table().SetCol(H.Table().FixedCols());
  }
}

bool TSCWinRows::AppendRowByKeySC() {
  if (H.IsProcessBusy() || !H.WorkRows()) return false;
  ui::HideColorHint();
  const int last = H.WorkRows()->RowCount() - 1;
  if (!AddRowCM(*H.WorkRows(), last, last, last)) return false;
  AfterRowsChangedSC();
  return true;
}

void TSCWinRows::ParcDelClick() {
  if (!RowCommandPrologue()) return;
  const TGridRect sel = H.Table().Selection();
  if (DelRowsCM(*H.WorkRows(), sel.Top, sel.Bottom) > 0) {
    H.Table().SetCol(H.Table().FixedCols());
    AfterRowsChangedSC();
  }
}

void TSCWinRows::ParcMoveClick(bool up) {
  // The typed text goes with its row, not into the row that takes its place.
  if (!RowCommandPrologue()) return;
  const TGridRect sel = H.Table().Selection();
  if (sel.Top != sel.Bottom) {
    H.Table().SetRow(up ? sel.Top : sel.Bottom);
    return;
  }
  const int row = H.Table().Row();
  if (MoveRowCM(*H.WorkRows(), row, up)) {
    // The property moves with the cursor: its title is not shown again.
    H.MoveRowKeepingTitle(up ? row - 1 : row + 1);
    AfterRowsChangedSC();
  }
}

void TSCWinRows::RenumSelRubClick() {
  if (!RowCommandPrologue()) return;
  const TGridRect sel = H.Table().Selection();
  const int col = sel.Left;
  H.Table().SetSelection(TGridRect{col, sel.Top, col, sel.Bottom});
  if (SCDescLockCol(col)) UnlockColDesc();
  // Proposed as the table shows the first selected cell.
  QString start = H.Table().GetFormatedCells(col, sel.Top);
  if (!Dialogs.InputText ||
      !Dialogs.InputText(SCText(9750, "Număr de la care începe renumerotarea căsuţelor (Ex. 1, A1, H2b sau 345/2/1):"),
                         start) ||
      start.trimmed().isEmpty())
    return;
  const auto locked = [this](int c) { return H.Table().Columns(c)->LockedForChanges(); };
  if (RenumSelCellsSC(H.Editor(), col, sel.Top, sel.Bottom, start, locked) > 0) AfterRowsChangedSC();
}

void TSCWinRows::CompletSelRubClick() {
  if (!RowCommandPrologue()) return;
  const TGridRect sel = H.Table().Selection();
  if (sel.Left <= kSCDescColLast) UnlockColDesc();
  QString text = H.Table().Cells(sel.Left, sel.Top);
  if (!Dialogs.InputText || !Dialogs.InputText(SCText(9751, "Textul ce va fi trecut în toate căsuţele selectate:"), text))
    return;
  const auto locked = [this](int c) { return H.Table().Columns(c)->LockedForChanges(); };
  if (FillSelCellsSC(H.Editor(), sel.Left, sel.Top, sel.Right, sel.Bottom, text, locked) > 0) AfterRowsChangedSC();
}

void TSCWinRows::LockColDescClick(bool locked) {
  FDescLocked = locked;
  for (int c = kSCDescColFirst; c <= kSCDescColLast; ++c) {
    const TSCColumn& col = SCColumn(c);
    H.Table().Columns(c)->SetLockedForChanges(locked || col.Edit == ceNone || col.Edit == ceButton);
    H.Table().Columns(c)->SetEnabled(!locked);
  }
  // Unlocked, the street and postal number follow the land destination.
  H.Editor().SetAdrColsByDest(H.Address().Dest(), locked);
  H.UpdateReplaceStrButton();
  if (QToolButton* desc = H.Checks().DescButton()) desc->setEnabled(!locked);
  H.Table().viewport()->update();
}

void TSCWinRows::UnlockColDesc() {
  if (ActionLockColDesc && ActionLockColDesc->isChecked()) ActionLockColDesc->setChecked(false);
}

bool TSCWinRows::DelSelEntFromDwgClick() {
  if (!RowCommandPrologue(false)) return false;
  // The typed cell is the rows' before the request: the CAD's answer changes
  // those rows, and a text taken after it would write over the change.
  TakeCellEditSC(H.Table());
  if (!CadWindowIsAvailable(H.BusHandle())) {
    ShowMsgVUD(144);
    return false;
  }
  const TGridRect sel = H.Table().Selection();
  const QStringList words = SCDelEntWords(*H.WorkRows(), sel.Top, sel.Bottom, qint64(H.BusHandle()));
  if (!WriteDelEntExchangeCM(H.Editor().Files().exchFile, words)) {
    const QString why = SCText(4857, "Fişierul de schimb „%1” nu a putut fi scris; nimic nu a fost trimis programului CAD.")
                            .arg(H.Editor().Files().exchFile);
    std::fprintf(stderr, "Plovit: %s\n", qPrintable(why));
    MsgSink().ShowErrMsg(why, true, false, true);
    return false;
  }
  DelRequestRows = {sel.Top, sel.Bottom};
  SendCadCmdSC(H.Draw().SendCad, H.BusHandle(), QStringLiteral("+DelEntImob "));
  return true;
}

void TSCWinRows::ViewAllCooClick() {
  if (!RowCommandPrologue()) return;
  if (H.WorkRows()->IsEmpty()) return void(ShowMsgVUD(30));
  std::vector<TParcPoint> pts;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    H.Editor().Document().WorkFile().GetAllPoints(H.Editor().Document().WorkFile().OptSectCad().WorkWithPts, pts);
    QApplication::restoreOverrideCursor();
  }
  if (pts.empty()) return void(ShowMsgVUD(150));
  const QString title = SCViewCooTitle(H.Options().NrSectCadEdit()->text(), H.Options().TeritAdmBox()->currentText(),
                                       H.Options().JudBox()->currentText(), H.ProgramOptions().ChEnum);
  // The coordinate view reads the program-wide outline.
  TParcela parc;
  for (const TParcPoint& p : pts) parc.AddPoint(p);
  TParcela* const saved = ParcelaCoo;
  ParcelaCoo = &parc;
  bool renumber = false;
  if (Dialogs.ViewCoo) {
    renumber = Dialogs.ViewCoo(title);
  } else {
    frame::TPlovCfgFile cfg = frame::ReadProgramCfg();
    renumber = ShowFormIntCooInv(H.DialogParent(), &cfg, title);
  }
  ParcelaCoo = saved;
  if (renumber) RenumPointsClick();
}

}  // namespace plovit::cadastre::gui

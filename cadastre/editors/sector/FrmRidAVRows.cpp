// The sector editor's row actions over the whole table: the cadastral
// renumbering by bands.
#include <QLineEdit>

#include <cstdio>

#include "FrmRenCadSC.h"
#include "FrmRidAV.h"
#include "GenCMRows.h"
#include "MsgVUD.h"
#include "SCSortRows.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"
#include "HintWindows.h"

namespace plovit::cadastre::gui {

bool TFormRidAV::RenumCadImobClick() {
  if (IsBusy()) return false;
  ui::HideColorHint();
  XStringGridParc->ForceToStopCellEditing();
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
    args.rows = FStore.get();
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

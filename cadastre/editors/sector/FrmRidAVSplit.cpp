// The sector window's split of its table into several sector files.
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include "FisUtil.h"
#include "FisUtilDlg.h"
#include "FrmMakeMultiSC.h"
#include "FrmRidAV.h"
#include "GenCMAddress.h"
#include "HintWindows.h"
#include "MsgVUD.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

int TFormRidAV::SaveMultiSCClick() {
  if (IsProcessBusy()) return -1;
  ui::HideColorHint();
  if (XStringGridParc->EditorMode()) XStringGridParc->SetEditorMode(false);
  TWorkRowStore& rows = FEditor->Rows();
  if (rows.IsEmpty()) {
    ShowMsgVUD(30);
    return -1;
  }
  if (EditWindowsAreOpenSC()) return -1;
  SetOptPanelOpen(false, false);
  if (!CheckTabBeforeSaveSC(TSCTabCheckCaller::SaveMultiSC)) return -1;
  rows.BeginUndoStep();
  FEditor->NormalizeAdrCols(true);
  rows.EndUndoStep();
  GetInfoSC(FEditor->FileSC().Info());
  TSCSplitInput in;
  in.persAut = FPanel.PersAut;
  in.nrLucr = EditNrLucr->text().trimmed();
  in.dataLucr = DateTimePickerDataLucr->date();
  in.sirutaUAT = FAddress->SelSirsup();
  in.fileSC = &FEditor->FileSC();
  in.rows = &rows;
  in.selectCell = [this](int col, int row) { GoToCell(col, row, 1); };
  QString folder = !FEditor->CurFileSC().isEmpty() ? DirWithSlash(QFileInfo(FEditor->CurFileSC()).absolutePath())
                                                   : FLastSplitFolder;
  int saved = 0;
  if (!ShowFormMakeMultiSC(this, FEditor->Files().optFile, in, folder, saved, SplitDialogRun)) return -1;
  FLastSplitFolder = folder;
  ui::ShowColorHint(XStringGridParc, SCText(8417, "Număr fişiere salvate: %1").arg(saved), 1500, true, true, 0);
  if (saved > 0 && FOpenDirSaved) {
    QPointer<TFormRidAV> self(this);
    QTimer::singleShot(3000, this, [self, folder] {
      if (self) ShowFolderInExplorer(folder, true);
    });
  }
  return saved;
}

}  // namespace plovit::cadastre::gui

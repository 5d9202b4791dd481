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
#include "SCWinOptions.h"
#include "SCWinChecks.h"
#include "SCWinCells.h"
#include "SCWinBatches.h"
#include "GenCMAddress.h"
#include "HintWindows.h"
#include "MsgVUD.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

int TSCWinBatches::SaveMultiSCClick() {
  // An empty table is told with the options panel still open.
  TWorkRowStore& rows = W.FEditor->Rows();
  const auto hasRows = [&rows] {
    if (!rows.IsEmpty()) return true;
    ShowMsgVUD(30);
    return false;
  };
  if (!W.ReadyForFileCommandSC(hasRows, TFormRidAV::TSCPanelShut::AfterEditWindows)) return -1;
  if (!W.Checks().CheckTabBeforeSaveSC(TSCTabCheckCaller::SaveMultiSC)) return -1;
  rows.BeginUndoStep();
  W.FEditor->NormalizeAdrCols(true);
  rows.EndUndoStep();
  W.Options().GetInfoSC(W.FEditor->Document().WorkFile().Info());
  TSCSplitInput in;
  in.persAut = W.FPanel.PersAut;
  in.nrLucr = W.Options().NrLucrEdit()->text().trimmed();
  in.dataLucr = W.Options().DataLucrEdit()->date();
  in.sirutaUAT = W.FAddress->SelSirsup();
  in.fileSC = &W.FEditor->Document().WorkFile();
  in.rows = &rows;
  in.selectCell = [this](int col, int row) { W.GoToCell(col, row, 1); };
  QString folder = !W.FEditor->CurFileSC().isEmpty() ? DirWithSlash(QFileInfo(W.FEditor->CurFileSC()).absolutePath())
                                                   : FLastSplitFolder;
  int saved = 0;
  if (!ShowFormMakeMultiSC(&W, W.FEditor->Files().optFile, in, folder, saved, W.SplitDialogRun)) return -1;
  FLastSplitFolder = folder;
  ui::ShowColorHint(W.XStringGridParc, SCText(8417, "Număr fişiere salvate: %1").arg(saved), 1500, true, true, 0);
  if (saved > 0 && W.FOpenDirSaved) {
    QPointer<TFormRidAV> self(&W);
    QTimer::singleShot(3000, &W, [self, folder] {
      if (self) ShowFolderInExplorer(folder, true);
    });
  }
  return saved;
}

}  // namespace plovit::cadastre::gui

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
  TWorkRowStore& rows = H.Editor().Rows();
  const auto hasRows = [&rows] {
    if (!rows.IsEmpty()) return true;
    ShowMsgVUD(30);
    return false;
  };
  if (!H.ReadyForFileCommand(hasRows)) return -1;
  if (!H.Checks().CheckTabBeforeSaveSC(TSCTabCheckCaller::SaveMultiSC)) return -1;
  rows.BeginUndoStep();
  H.Editor().NormalizeAdrCols(true);
  rows.EndUndoStep();
  H.Editor().TakePanelInfo();
  TSCSplitInput in;
  in.persAut = H.Options().PanelPersAut();
  in.nrLucr = H.Options().NrLucrEdit()->text().trimmed();
  in.dataLucr = H.Options().DataLucrEdit()->date();
  in.sirutaUAT = H.Address().SelSirsup();
  in.fileSC = &H.Editor().Document().WorkFile();
  in.rows = &rows;
  in.selectCell = [this](int col, int row) { H.GoToCell(col, row, 1); };
  QString folder = !H.Editor().CurFileSC().isEmpty() ? DirWithSlash(QFileInfo(H.Editor().CurFileSC()).absolutePath())
                                                   : FLastSplitFolder;
  int saved = 0;
  if (!ShowFormMakeMultiSC(H.DialogParent(), H.Editor().Files().optFile, in, folder, saved, Dialogs.SplitRun)) return -1;
  FLastSplitFolder = folder;
  H.ShowTableHint(SCText(8417, "Număr fişiere salvate: %1").arg(saved), 1500, true, true, 0);
  if (saved > 0 && H.ProgramOptions().OpenDirSaved) {
    QTimer::singleShot(3000, &FContext, [folder] { ShowFolderInExplorer(folder, true); });
  }
  return saved;
}

}  // namespace plovit::cadastre::gui

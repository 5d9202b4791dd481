// The sector window's message window, opened for the commands that report
// into it.
#include "FormCheckTabSC.h"
#include "FrmRidAV.h"
#include "SCWinChecks.h"
#include "SCWinDocks.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

bool TSCWinChecks::OpenFormCheckTabSC(bool selFirstErr) {
  if (!W.FFormCheck) W.OpenCheckWindow();
  if (!W.FFormCheck) return false;
  const TOptSectCad& o = W.FEditor->Document().WorkFile().OptSectCad();
  W.FFormCheck->BlkFileNrSC = o.GetBlkFileNameNrSC();
  W.FFormCheck->AtribNrSC = o.AtribNrSC;
  W.FFormCheck->BlkFileNumeLoc = W.FOptVUD.OptUAT.GetBlkFileNameNumeLoc();
  W.FFormCheck->AtribNumeLoc = W.FOptVUD.OptUAT.AtribNumeLoc;
  W.FFormCheck->LngMaxAtr = o.LngMaxAtr;
  W.FFormCheck->ExtAllNode = o.ExtAllNode;
  W.FFormCheck->SelFirstErr = selFirstErr;
  W.FFormCheck->HintControl = W.XStringGridParc;
  if (!W.FFormCheck->isVisible()) {
    if (W.FDockingPanelChk && W.FFormCheck->parent() == W.FDockingPanelChk) W.FDocks->RestoreDockPanelChk();
    W.FFormCheck->show();
  }
  return true;
}

}  // namespace plovit::cadastre::gui

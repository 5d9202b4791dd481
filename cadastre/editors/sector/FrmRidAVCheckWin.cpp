// The sector window's message window, opened for the commands that report
// into it.
#include "FormCheckTabSC.h"
#include "FrmRidAV.h"
#include "SCWinDocks.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

bool TFormRidAV::OpenFormCheckTabSC(bool selFirstErr) {
  if (!FFormCheck) OpenCheckWindow();
  if (!FFormCheck) return false;
  const TOptSectCad& o = FEditor->FileSC().OptSectCad();
  FFormCheck->BlkFileNrSC = o.GetBlkFileNameNrSC();
  FFormCheck->AtribNrSC = o.AtribNrSC;
  FFormCheck->BlkFileNumeLoc = FOptVUD.OptUAT.GetBlkFileNameNumeLoc();
  FFormCheck->AtribNumeLoc = FOptVUD.OptUAT.AtribNumeLoc;
  FFormCheck->LngMaxAtr = o.LngMaxAtr;
  FFormCheck->ExtAllNode = o.ExtAllNode;
  FFormCheck->SelFirstErr = selFirstErr;
  FFormCheck->HintControl = XStringGridParc;
  if (!FFormCheck->isVisible()) {
    if (FDockingPanelChk && FFormCheck->parent() == FDockingPanelChk) FDocks->RestoreDockPanelChk();
    FFormCheck->show();
  }
  return true;
}

}  // namespace plovit::cadastre::gui

// The sector window's message window, opened for the commands that report
// into it.
#include "FormCheckTabSC.h"
#include "FrmRidAV.h"
#include "SCWinChecks.h"

#include "FrmRidAV.h"
#include "SCWinDocks.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

bool TSCWinChecks::OpenFormCheckTabSC(bool selFirstErr) {
  if (!H.FormCheck()) H.OpenCheckWindow();
  if (!H.FormCheck()) return false;
  const TOptSectCad& o = H.Editor().Document().WorkFile().OptSectCad();
  H.FormCheck()->BlkFileNrSC = o.GetBlkFileNameNrSC();
  H.FormCheck()->AtribNrSC = o.AtribNrSC;
  H.FormCheck()->BlkFileNumeLoc = H.OptVUD().OptUAT.GetBlkFileNameNumeLoc();
  H.FormCheck()->AtribNumeLoc = H.OptVUD().OptUAT.AtribNumeLoc;
  H.FormCheck()->LngMaxAtr = o.LngMaxAtr;
  H.FormCheck()->ExtAllNode = o.ExtAllNode;
  H.FormCheck()->EvitSelImobErr = o.EvitSelImobErr;
  H.FormCheck()->SelFirstErr = selFirstErr;
  H.AimCheckHintsAtTable();
  if (!H.FormCheck()->isVisible()) {
    if (H.Docks().DockingPanelChk() && H.FormCheck()->parent() == H.Docks().DockingPanelChk()) H.Docks().RestoreDockPanelChk();
    H.FormCheck()->show();
  }
  return true;
}

}  // namespace plovit::cadastre::gui

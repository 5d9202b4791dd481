// The zoom to a row's entity in the drawing when its identifier cell
// (column 1) is selected, while the zoom item of the drawing menu is on.
#include <QAction>
#include <QToolButton>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FrmRidAV.h"
#include "SCWinDraw.h"
#include "GenCMDrawOut.h"
#include "GenSCRules.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

bool TSCWinDraw::ZoomToRowEntitySC(int col, int row) {
  if (W.FEntAreDrawn) return false;  // a save into the drawing waits for its answer
  if (col != wcHandle || !W.FLayout.useZoomSelParc) return false;
  if (W.XStringGridParc->StopSelectAux) {
    // The wheel passed this row: one zoom skipped.
    W.XStringGridParc->StopSelectAux = false;
    return false;
  }
  if (!W.FEditor->IsDataRow(row)) return false;
  const QString text = W.FStore->Cell(wcHandle, row);
  const quint32 handle = CMZoomHandle(text);
  if (handle == 0 || !CadWindowIsAvailable(W.BusHandle())) return false;
  if (!W.FSendCad) W.FSendCad = std::make_unique<TSendCadCmd>(W.BusHandle());
  W.FSendCad->AddCmdZoomSelEnt(handle);
  W.FSendCad->Execute();
  W.FLastSelEntIdSC = text;
  return true;
}

void TSCWinDraw::SetZoomSelSC(bool on) {
  W.FLayout.useZoomSelParc = on;
  if (W.ActionUseZoomSel && W.ActionUseZoomSel->isChecked() != on) W.ActionUseZoomSel->setChecked(on);
  if (W.ToolButtonUseZoomSel && W.ToolButtonUseZoomSel->isChecked() != on) W.ToolButtonUseZoomSel->setChecked(on);
}

}  // namespace plovit::cadastre::gui

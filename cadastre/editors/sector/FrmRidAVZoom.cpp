// The zoom to a row's entity in the drawing when its identifier cell
// (column 1) is selected, while the zoom item of the drawing menu is on.
#include <QAction>
#include <QToolButton>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FrmRidAV.h"
#include "GenCMDrawOut.h"
#include "GenSCRules.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

bool TFormRidAV::ZoomToRowEntitySC(int col, int row) {
  if (FEntAreDrawn) return false;  // a save into the drawing waits for its answer
  if (col != wcHandle || !FLayout.useZoomSelParc) return false;
  if (XStringGridParc->StopSelectAux) {
    // The wheel passed this row: one zoom skipped.
    XStringGridParc->StopSelectAux = false;
    return false;
  }
  if (!FEditor->IsDataRow(row)) return false;
  const QString text = FStore->Cell(wcHandle, row);
  const quint32 handle = CMZoomHandle(text);
  if (handle == 0 || !CadWindowIsAvailable(BusHandle())) return false;
  if (!FSendCad) FSendCad = std::make_unique<TSendCadCmd>(BusHandle());
  FSendCad->AddCmdZoomSelEnt(handle);
  FSendCad->Execute();
  FLastSelEntIdSC = text;
  return true;
}

void TFormRidAV::SetZoomSelSC(bool on) {
  FLayout.useZoomSelParc = on;
  if (ActionUseZoomSel && ActionUseZoomSel->isChecked() != on) ActionUseZoomSel->setChecked(on);
  if (ToolButtonUseZoomSel && ToolButtonUseZoomSel->isChecked() != on) ToolButtonUseZoomSel->setChecked(on);
}

}  // namespace plovit::cadastre::gui

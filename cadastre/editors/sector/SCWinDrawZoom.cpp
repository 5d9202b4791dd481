// The zoom to a row's entity in the drawing when its identifier cell
// (column 1) is selected, while the zoom item of the drawing menu is on.
#include <QAction>
#include <QToolButton>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FrmRidAV.h"
#include "SCWinRows.h"
#include "SCWinDraw.h"
#include "GenCMDrawOut.h"
#include "GenSCRules.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

bool TSCWinDraw::ZoomToRowEntitySC(int col, int row) {
  if (EntAreDrawn) return false;  // a save into the drawing waits for its answer
  if (col != wcHandle || !H.RememberedLayout().useZoomSelParc) return false;
  // The wheel passed this row: one zoom skipped.
  if (H.TakeZoomSkip()) return false;
  if (!H.Editor().IsDataRow(row)) return false;
  const QString text = H.WorkRows()->Cell(wcHandle, row);
  const quint32 handle = CMZoomHandle(text);
  if (handle == 0 || !CadWindowIsAvailable(H.BusHandle())) return false;
  if (!SendCad) SendCad = std::make_unique<TSendCadCmd>(H.BusHandle());
  SendCad->AddCmdZoomSelEnt(handle);
  SendCad->Execute();
  FLastSelEntId = text;
  return true;
}

void TSCWinDraw::SetZoomSelSC(bool on) {
  H.RememberedLayout().useZoomSelParc = on;
  if (H.ZoomSelAction() && H.ZoomSelAction()->isChecked() != on) H.ZoomSelAction()->setChecked(on);
  if (QToolButton* b = H.Rows().ZoomSelButton(); b && b->isChecked() != on) b->setChecked(on);
}

}  // namespace plovit::cadastre::gui

// The accepted warnings of a row (column 17) edited in the list dialog: the
// user removes or reorders them; the cell changes as one undo step.
#include <cstdio>

#include "FrmDlgSelItem.h"
#include "FrmRidAV.h"
#include "SCWinCells.h"
#include "XStringGrid.h"
#include "GenSCRules.h"
#include "HintWindows.h"
#include "SCAcceptedMsgs.h"
#include "WorkGridStore.h"
#include "WorkUndo.h"
#include "SCWinHints.h"

namespace plovit::cadastre::gui {

bool TSCWinCells::MsgAcceptClickSC(int row) {
  if (H.IsProcessBusy() || !H.Editor().IsDataRow(row)) return false;
  HideHintsSC();
  const QString cell = H.WorkRows()->Cell(kSCColMsgAccept, row);
  TStringList items = SCMsgAcceptItems(cell);
  bool changed = false, saved = false;
  if (MsgAcceptDialog) {
    saved = MsgAcceptDialog(items, changed);
  } else {
    saved = ui::DlgEditListNamed(H.DialogParent(), SCText(8507, "&Salvaţi"), SCText(8508, "Ştergeţi din listă ..."),
                                 SCText(8509, "mesaje"), SCText(8510, "Mesaje de atenţionare acceptate:"), items,
                                 changed);
  }
  if (!saved || !changed) return false;
  const QString now = SCMsgAcceptFromItems(cell, items);
  if (now == cell) return false;
  H.WorkRows()->BeginUndoStep();
  H.WorkRows()->SetCellRecorded(kSCColMsgAccept, row, now);
  H.WorkRows()->EndUndoStep();
  H.Table().SetRow(row);
  H.Table().SetCol(kSCColMsgAccept);
  H.ForgetCellHints(kSCColMsgAccept);
  H.Table().viewport()->update();
  return true;
}

}  // namespace plovit::cadastre::gui

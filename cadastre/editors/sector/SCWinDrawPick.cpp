// The identifier cell's button (column 1): a row with an outline shows its
// coordinates; a row without one asks the drawing for a polyline
// ("+SelEntPoly "), whose answer "POLY_SAVED" fills the row that asked.
#include <QApplication>
#include <cstdio>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FileDocCad.h"
#include "FrmRidAV.h"
#include "SCWinCfg.h"
#include "SCWinDraw.h"
#include "GenSCRules.h"
#include "HintWindows.h"
#include "InfoSuplExch.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "FrmIntCooParc.h"
#include "UtilStream.h"
#include "WorkGridStore.h"
#include "SCWinHints.h"

namespace plovit::cadastre::gui {

bool TSCWinDraw::IdEntElipsisClickSC(int row) {
  if (H.IsProcessBusy() || !H.Editor().IsDataRow(row)) return false;
  HideHintsSC();
  QApplication::processEvents();
  if (const TParcela* outline = H.WorkRows()->Outline(row); outline && outline->CountPoint() > 0) {
    ShowOutlinePoints(H.DialogParent(), *outline);
    return false;
  }
  const WindowHandle own = H.BusHandle();
  if (!CadWindowIsAvailable(own)) {
    std::fprintf(stderr, "Plovit: no CAD window to pick the polyline of row %d in.\n", row);
    ShowMsgVUD(145);
    return false;
  }
  QStringList lines = SelEntPolyLines(CadLinkMainWindow() ? CadLinkMainWindow() : own, own,
                                      H.Editor().Document().WorkFile().OptSectCad().WorkWithPts);
  lines[3] = QStringLiteral("F");
  const QString exch = H.Editor().Files().exchFile;
  if (!SaveListWhenFree(&lines, exch, etUnicode)) {
    const QString why =
        QStringLiteral("Fişierul de schimb „%1” nu a putut fi scris; nimic nu a fost trimis programului CAD.").arg(exch);
    std::fprintf(stderr, "Plovit: %s\n", qPrintable(why));
    MsgSink().ShowErrMsg(why, true, false, true);
    return false;
  }
  // The answer belongs to this row.
  PolyRequest.row = row;
  SendCadCmdSC(SendCad, H.BusHandle(), QStringLiteral("+SelEntPoly "));
  return true;
}

}  // namespace plovit::cadastre::gui

// The identifier cell's button (column 1): a row with an outline shows its
// coordinates; a row without one asks the drawing for a polyline
// ("+SelEntPoly "), whose answer "POLY_SAVED" fills the row that asked.
#include <QApplication>
#include <QFileInfo>
#include <cstdio>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FileDocCad.h"
#include "FrmIntCooParc.h"
#include "FrmRidAV.h"
#include "SCWinCfg.h"
#include "SCWinDraw.h"
#include "GenSCRules.h"
#include "HintWindows.h"
#include "InfoSuplExch.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PlovCfgFile.h"
#include "ProgramPaths.h"
#include "UtilStream.h"
#include "WorkGridStore.h"

namespace plovit::cadastre::gui {

bool TSCWinDraw::IdEntElipsisClickSC(int row) {
  if (H.IsProcessBusy() || !H.Editor().IsDataRow(row)) return false;
  ui::HideColorHint();
  QApplication::processEvents();
  if (const TParcela* outline = H.WorkRows()->Outline(row); outline && outline->CountPoint() > 0) {
    // Shown on a copy: the table's outline changes only through its undo
    // steps.
    TParcela copy;
    copy.CopyFrom(outline);
    TParcela* const saved = ParcelaCoo;
    ParcelaCoo = &copy;
    const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
    frame::TPlovCfgFile cfg(paths.caleProg);
    if (QFileInfo::exists(paths.cfgFileName)) cfg.ReadCfgFromFile(paths.cfgFileName);
    try {
      ShowFormIntCooParc(H.DialogParent(), &cfg, QStringLiteral("TEREN"), true);
    } catch (...) {
      ParcelaCoo = saved;
      throw;
    }
    ParcelaCoo = saved;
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

// The drawing and Google Earth side of the sector editor's window: the
// table saved into the CAD's drawing and read back from it, the numbers, the
// contour and the table of assigned numbers drawn there, the zoom to a row's
// entity, the identifier cell's polyline pick, and the rows shown in Google
// Earth.
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

#include "BulkRows.h"
#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CellEditor.h"
#include "CellEditorDate.h"
#include "CfgReportGlobals.h"
#include "CommandTable.h"
#include "DlgTextsVUD.h"
#include "EditReal.h"
#include "EditorGridVUD.h"
#include "EditorPlacement.h"
#include "ElidedLabel.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "FlowLayout.h"
#include "FormAboutBox.h"
#include "FormBulk.h"
#include "FormPlace.h"
#include "FormReplaceStr.h"
#include "FrmFindDBT.h"
#include "FrmFindReplace.h"
#include "FrmRidAV.h"
#include "SCWinOptions.h"
#include "SCWinCfg.h"
#include "SCWinChecks.h"
#include "GenCMClip.h"
#include "GenCMRecords.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "ImageUtils.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "ModelSettings.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "OptVUDLang.h"
#include "PLVDataModule.h"
#include "PanelKit.h"
#include "PlovCfgFile.h"
#include "ProcessFlag.h"
#include "ProgramPaths.h"
#include "ProgressBarProc.h"
#include "RecentFiles.h"
#include "RunMainForm.h"
#include "SCScanAttach.h"
#include "SCWinDocks.h"
#include "SCWinDraw.h"
#include "SendMsg.h"
#include "ShellOpen.h"
#include "SirutaVUD.h"
#include "VudGlobals.h"
#include "WorkDocument.h"
#include "WorkGridStore.h"
#include "WorkGridView.h"
#include "WorkLsp.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

bool TSCWinDraw::LoadImobFromCadData() {
  if (W.FLstStrFromTmp.isEmpty()) return false;
  const QStringList lines = std::exchange(W.FLstStrFromTmp, QStringList());
  TSCRecordDefaults d;
  d.roundCoo = RoundCoo;
  d.nrZecCoo = NrZecCoo;
  d.hasOptPers = !W.FOptPersAut.IsEmpty();
  d.optPers = W.FOptPersAut;
  if (W.FStart.announced > 0 && !W.FStart.wholeFile)
    ui::ShowColorHint(W.XStringGridParc, QStringLiteral("Încarcă %1 imobile în tabel ...").arg(W.FStart.announced), 0,
                      true, true, 0);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TSCRecordsRead res;
  const bool ok = W.FEditor->LoadImobFromCadData(lines, W.FStart.wholeFile, d, &res);
  QApplication::restoreOverrideCursor();
  ui::HideColorHint();
  if (!ok) return false;
  W.Options().SetInfoSC(W.FEditor->Document().WorkFile().Info());
  if (W.FStart.wholeFile) {
    // A sector without a file name, to be saved by the user.
    W.FEditor->SetModifiedSC(true);
    return false;
  }
  if (!res.hasHeader && res.voted) {
    W.Options().NrSectCadEdit()->setText(res.votedSectNr);
    W.FPanel.NrSectCad = res.votedSectNr;
    if (res.votedSiruta > 0) W.Options().SelectAdrBySiruta(res.votedSiruta);
    W.FEditor->SelSiruta = W.FEditor->FFileSiruta = W.FAddress->SelSiruta();
  }
  W.FEditor->SetCaptionSC(QString(), QString(), QString());
  if (W.XStringGridParc->RowCount() > W.XStringGridParc->FixedRows()) {
    W.XStringGridParc->SetCol(wcIdTeren);
    W.XStringGridParc->SetRow(W.XStringGridParc->FixedRows());
  }
  const int cur = RoundCoo ? NrZecCoo : -1;
  const int fix = W.FEditor->Document().WorkFile().Info().FixNrZecCoo;
  if (res.props > 0 && fix >= 0 && cur >= 0 && cur < fix) ShowWarningVUD(590, QString::number(fix), QString::number(cur));
  W.FEditor->ClearModifiedSC();
  return true;
}

bool TSCWinDraw::SaveDrawSCClick() {
  if (W.IsProcessBusy()) return false;
  ui::HideColorHint();
  if (!CadWindowIsAvailable(W.BusHandle())) {
    ShowMsgVUD(143);
    return false;
  }
  W.Options().SetOptPanelOpen(false);
  if (W.XStringGridParc->EditorMode()) W.XStringGridParc->SetEditorMode(false);
  // Every property goes to the drawing with its description and its land.
  if (!W.Checks().CheckTabBeforeSaveSC(TSCTabCheckCaller::SaveDraw)) return false;
  W.ApplyCfgToReports();
  W.FEditor->NormalizeAdrCols(true);
  W.Options().GetInfoSC(W.FEditor->Document().WorkFile().Info());
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  TWorkLspParams p;
  p.SenderHandle = qint64(W.BusHandle());
  p.FileName = W.FEditor->LspFile();
  p.FileTmp = W.FEditor->Files().exchFile;
  p.SirSupUAT = W.FAddress->SelSirsup();
  bool ok = false;
  {
    const bool was = ProcessRunning.exchange(true);
    struct TRestore {
      bool was;
      ~TRestore() { ProcessRunning = was; }
    } restore{was};
    ok = SaveToLspFile(W.FEditor->Document().WorkFile(), p);
  }
  if (!ok) {
    const QString why = QStringLiteral("Scriptul „%1” nu a putut fi scris; nimic nu a fost trimis programului CAD.")
                            .arg(p.FileName);
    std::fprintf(stderr, "Plovit: %s\n", qPrintable(why));
    MsgSink().ShowErrMsg(why, true, false, true);
    return false;
  }
  if (W.FLayout.useAtSaveLucr)
    W.FEditor->SaveInRegLucrSC(W.FLayout.fileRegLucr, W.FOptRegLucr, W.Options().FisDwgEdit()->text(), false, false);
  W.FEntAreDrawn = true;
  SendCadCmdSC(W.FSendCad, W.BusHandle(), QStringLiteral("+SaveImob "));
  return true;
}

}  // namespace plovit::cadastre::gui

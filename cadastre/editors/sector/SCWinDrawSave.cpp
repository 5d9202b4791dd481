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
#include "FileDocCad.h"
#include "FisUtil.h"
#include "FlowLayout.h"
#include "FormAboutBox.h"
#include "FormBulk.h"
#include "FormPlace.h"
#include "FormReplaceStr.h"
#include "FrmFindDBT.h"
#include "FrmFindReplace.h"
#include "FrmRidAV.h"
#include "SCWinHints.h"
#include "SCWinOptions.h"
#include "SCWinCfg.h"
#include "SCWinChecks.h"
#include "GenCMClip.h"
#include "GenCMRecords.h"
#include "GenSCRecords.h"
#include "GenValueOptVUD.h"
#include "LspCfgParams.h"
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
  const QStringList lines = H.TakeLinesFromTmp();
  if (lines.isEmpty()) return false;
  TSCRecordDefaults d;
  d.roundCoo = RoundCoo;
  d.nrZecCoo = NrZecCoo;
  // The work's authorised person (the options', or the one an undo gave
  // back) keeps its full record over the drawing's same person.
  d.optPers = H.Editor().Document().WorkFile().GetPersAut();
  d.hasOptPers = !d.optPers.IsEmpty();
  if (H.StartData().announced > 0 && !H.StartData().wholeFile)
    H.ShowTableHint(QStringLiteral("Încarcă %1 imobile în tabel ...").arg(H.StartData().announced), 0,
                      true, true, 0);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TSCRecordsRead res;
  const bool ok = H.Editor().LoadImobFromCadData(lines, H.StartData().wholeFile, d, &res);
  QApplication::restoreOverrideCursor();
  ui::HideColorHint();
  if (!ok) return false;
  H.Options().SetInfoSC(H.Editor().Document().WorkFile().Info());
  if (H.StartData().wholeFile) {
    // A sector without a file name, to be saved by the user: data that no
    // file holds.
    H.Editor().MarkChangedWithoutStep();
    return false;
  }
  if (!res.hasHeader && res.voted) {
    H.Options().SetSectorNumber(res.votedSectNr);
    if (res.votedSiruta > 0) H.Options().SelectAdrBySiruta(res.votedSiruta);
    H.Editor().SelSiruta = H.Editor().FFileSiruta = H.Address().SelSiruta();
  }
  H.Editor().SetCaptionSC(QString(), QString(), QString());
  if (H.Table().RowCount() > H.Table().FixedRows()) {
    H.Table().SetCol(wcIdTeren);
    H.Table().SetRow(H.Table().FixedRows());
  }
  const int cur = RoundCoo ? NrZecCoo : -1;
  const int fix = H.Editor().Document().WorkFile().Info().FixNrZecCoo;
  if (res.props > 0 && fix >= 0 && cur >= 0 && cur < fix) ShowWarningVUD(590, QString::number(fix), QString::number(cur));
  H.Editor().SetClean();
  return true;
}

bool TSCWinDraw::SaveDrawSCClick() {
  if (H.IsProcessBusy()) return false;
  HideHintsSC();
  if (!CadWindowIsAvailable(H.BusHandle())) {
    ShowMsgVUD(143);
    return false;
  }
  H.Options().SetOptPanelOpen(false);
  TakeCellEditSC(H.Table());
  // Every property goes to the drawing with its description and its land.
  if (!H.Checks().CheckTabBeforeSaveSC(TSCTabCheckCaller::SaveDraw)) return false;
  // The configuration read again: applied, and its drawing values, fonts and
  // layers given to the script.
  const TSCCfgRead cfgRead(H.Editor().Files(), true);
  H.ApplyCfgToReports();
  H.Editor().NormalizeAdrCols(true);
  H.Editor().TakePanelInfo();
  TWorkLspParams p;
  p.SenderHandle = qint64(H.BusHandle());
  p.FileName = H.Editor().LspFile();
  p.FileTmp = H.Editor().Files().exchFile;
  p.SirSupUAT = H.Address().SelSirsup();
  const TGenValueOptVUD& opt = H.ProgramOptions();
  editing::FillLspParamsFromCfg(cfgRead.cfg, cfgRead.progDir, {opt.FontHbDr, opt.HtxtHbDr, opt.WtxtHbDr}, p);
  bool ok = false;
  {
    const bool was = ProcessRunning.exchange(true);
    struct TRestore {
      bool was;
      ~TRestore() { ProcessRunning = was; }
    } restore{was};
    ok = SaveToLspFile(H.Editor().Document().WorkFile(), p);
  }
  if (!ok) {
    const QString why = QStringLiteral("Scriptul „%1” nu a putut fi scris; nimic nu a fost trimis programului CAD.")
                            .arg(p.FileName);
    std::fprintf(stderr, "Plovit: %s\n", qPrintable(why));
    MsgSink().ShowErrMsg(why, true, false, true);
    return false;
  }
  if (H.RememberedLayout().useAtSaveLucr)
    H.Editor().SaveInRegLucrSC(H.RememberedLayout().fileRegLucr, H.ProgramOptions().OptRegLucr, H.Options().FisDwgEdit()->text(), false, false);
  EntAreDrawn = true;
  SendCadCmdSC(SendCad, H.BusHandle(), QStringLiteral("+SaveImob "));
  return true;
}

}  // namespace plovit::cadastre::gui

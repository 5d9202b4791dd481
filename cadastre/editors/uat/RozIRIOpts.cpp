// The UAT editor's configuration and documentation-options buttons and its
// help: the program's configuration dialog, what it changed put into the
// program-wide settings and told to the CAD that started the editor
// ("+SetNewCfg " and "RedrawWin", the CAD's window brought forward when a
// value it draws with changed); the documentation options dialog, the
// authorised person taken into the open work (question 311 when it is
// another person, one undo step), the options made the editor's and handed
// to the work, the checks, the configuration's points flags and the limits
// and check windows; the exit button's rule for an open find dialog.
#include <algorithm>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QColor>
#include <QLineEdit>
#include <QToolButton>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FileUAT.h"
#include "FormCfgPlov.h"
#include "FormOptVUD.h"
#include "FrmFindReplace.h"
#include "FrmRozIRI.h"
#include "RozIRIOpts.h"
#include "GenCPDraw.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MsgListSC.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "OptVUDWork.h"
#include "PlovCfgFile.h"
#include "ProgramPaths.h"
#include "UATCfgGlobals.h"
#include "UATWorkSteps.h"
#include "VudGlobals.h"
#include "WinFctSys.h"
#include "WorkFileFormat.h"
#include "WorkGridStore.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

QString UATCfgFileOf(const TUATEditorFiles& files) {
  return files.cfgFile.isEmpty() ? frame::DerivePaths(QCoreApplication::applicationFilePath()).cfgFileName
                                 : files.cfgFile;
}

QString UATProgDirOf(const TUATEditorFiles& files) {
  return files.progDir.isEmpty() ? frame::DerivePaths(QCoreApplication::applicationFilePath()).caleProg
                                 : files.progDir;
}

QString UATOptFileOf(const TUATEditorFiles& files) {
  return files.optFile.isEmpty() ? UATProgDirOf(files) + QLatin1String(kFileOptVUD) : files.optFile;
}

QString UATLspFileOf(const TUATEditorFiles& files) {
  if (!files.lspFile.isEmpty()) return files.lspFile;
  return frame::DerivePaths(QCoreApplication::applicationFilePath()).caleProg + QStringLiteral("Entities.lsp");
}

void ApplyCfgFileToGlobalsUAT(const TUATEditorFiles& files) {
  // The editor's own configuration file (the program's unless it was given one).
  UATApplyCfgToGlobals(UATReadCfgFile(UATProgDirOf(files), UATCfgFileOf(files)));
}

namespace {

// A colour of the options (red in the low byte, then green and blue) for the
// views; a system colour (high byte set) leaves the views black.
QColor UATDrawBackground(uint32_t c) {
  if (c & 0xFF000000u) return QColor(Qt::black);
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

}  // namespace




bool TRozIRIOpts::ToolButtonCfgOptClick() {
  if (W.IsBusy()) return false;
  ui::HideColorHint();
  W.Table().ForceToStopCellEditing();  // a cell still being typed is taken before the dialog
  if (config::gui::CfgDialogRunning) return false;
  const QString cfgFile = UATCfgFileOf(W.EditorFiles()), progDir = UATProgDirOf(W.EditorFiles());
  frame::TPlovCfgFile cfg = UATReadCfgFile(progDir, cfgFile);
  const TCPCfgCadValues before = CPCfgCadValues(cfg);
  bool styleChanged = false;
  const bool ok = config::gui::ShowFormCfgPlov(&W.HostWindow(), styleChanged, cfg, true, progDir, cfgFile, W.EditorFiles().iniFile);
  config::gui::CfgRequestedPage = -1;
  if (!ok) return false;
  // Another visual style: the window laid out again in its colours.
  if (styleChanged) W.SetSizesToFormDpi();
  UATApplyCfgToGlobals(cfg);
  // The check window's Google Earth moves go through the configuration's
  // transformation model.
  if (W.FormCheck())
    W.FormCheck()->SetModelToGE(cfg.Text("CfgInstrTran", "MtrFileDGE"), cfg.Int("CfgInstrTran", "MtrIndexDGE"),
                             cfg.Bool("CfgInstrTran", "UseReversedDGE"),
                             QDir(progDir).filePath(QStringLiteral("Transformations/Grids")));
  TSaveResult saved;
  if (!cfg.WriteCfgToFile(cfgFile, &saved)) ShowErrSaveResult(cfgFile, saved);
  // The CAD that started the editor draws with the configuration: told
  // every time, brought forward when a value it draws with changed. A CAD
  // that has gone is not told.
  if (CadWindowIsAvailable(W.BusHandle())) {
    TSendCadCmd cmd(W.BusHandle());
    if (CPCfgCadChanged(before, CPCfgCadValues(cfg))) cmd.WinCadBringToTop();
    cmd.AddCmd(QStringLiteral("+SetNewCfg "));
    cmd.Execute();
    SendCodeToCad(QStringLiteral("RedrawWin"), kCPCodeRedraw);
    W.ClearPendingCadCall();
  }
  return true;
}

bool TRozIRIOpts::ToolButtonOptVUDClick() {
  if (W.IsBusy()) return false;
  ui::HideColorHint();
  // A cell still being typed is taken: the options may change the work's person.
  W.Table().ForceToStopCellEditing();
  if (cadastre::OptVUDModal) return false;
  const QString progDir = UATProgDirOf(W.EditorFiles()), optFile = UATOptFileOf(W.EditorFiles());
  frame::TPlovCfgFile cfg = UATReadCfgFile(progDir, UATCfgFileOf(W.EditorFiles()));
  const QString blk = QDir::isAbsolutePath(cfg.caleBlk) ? cfg.caleBlk : QDir(progDir).filePath(cfg.caleBlk);
  const TGenValueOptVUD before = UATReadOptVUD(optFile);
  TGenValueOptVUD options = before;
  if (!ShowOptVUD(&W.HostWindow(), 6, blk, cfg.Paper("PrnPaperPlan").HchenUM(), options, optFile, GetAppVersionNum()))
    return false;
  ApplyOptVUD(options, true);
  return true;
}

void TRozIRIOpts::ButtonEditNumeAutClick() {
  if (W.IsBusy()) return;
  // The options dialog opens on its authorised-person page.
  OptVUDStartPage = 1;
  OptVUDStartItem = -1;
  ToolButtonOptVUDClick();
  OptVUDStartPage = -1;
}

bool TRozIRIOpts::ApplyOptVUD(const TGenValueOptVUD& newOpt, bool checkMultiPts) {
  // The person of an open work is replaced only on Yes when both the name
  // and the authorisation differ from the panel's.
  bool take = true;
  const QString file = W.Editor().FileNameUAT();
  if (!file.isEmpty() &&
      W.AuthorNameText().toUpper() != newOpt.PersAut.GetNumePrenume(false).toUpper() &&
      W.AuthorNumberText() != newOpt.PersAut.GetSerNr()) {
    W.HostWindow().activateWindow();
    const QString kind = GetWorkFileKindName(file);
    take = AskQuestionVUD(311, kind, kind) == mrYes;
  }
  if (newOpt.OptUAT.TipZoomCad != GenValueOptVUD.OptUAT.TipZoomCad && W.FormCheck()) W.FormCheck()->ClearAllMsg();
  W.PanelToInfo();
  const TPersAut now = W.Editor().FileUAT().GetPersAut();
  TPersAut neu = newOpt.PersAut;
  // The work's own signature picture stays; a work without one takes the
  // options' person's.
  if (!now.FisSemn.isEmpty()) neu.FisSemn = now.FisSemn;
  if (take && !neu.IsEqualWith(now, true)) {
    W.WorkRows().UndoStack()->Push(std::make_unique<TSetValueCommand<TPersAut>>(now, neu, [this](const TPersAut& p) {
      W.Editor().FileUAT().SetPersAut(p);
      W.ShowPersAut(p);
    }));
  }
  // The options become the editor's; a person refused leaves the former one.
  const TPersAut former = GenValueOptVUD.PersAut;
  GenValueOptVUD = newOpt;
  if (!take) GenValueOptVUD.PersAut = former;
  ApplyOptionsInUse(checkMultiPts, true);
  return take;
}

void TRozIRIOpts::ReadOptionsAtStart() {
  GenValueOptVUD = UATReadOptVUD(UATOptFileOf(W.EditorFiles()));
  // The authorised person of the options, with the file of his scanned
  // signature, stands in the panel of a work that names none (a new one); a
  // work read later shows its own.
  // Derived, not typed: the work stays unmodified.
  TInfoUAT info = W.Editor().FileUAT().Info();
  info.PersAut = GenValueOptVUD.PersAut;
  W.Editor().Document().SetInfoDerived(info);
  W.ShowPersAut(info.PersAut);
  ApplyOptionsInUse(false, false);
}

void TRozIRIOpts::ApplyOptionsInUse(bool checkMultiPts, bool toCfg) {
  const TGenValueOptVUD& opt = GenValueOptVUD;
  opt.SetToGeneralUse(tmUAT);
  W.WorkRows().UndoStack()->SetMaxMemSizeInMB(uint64_t(std::max(opt.SpMemHist, 0)));
  // The area columns show the new decimals; the checks leave out what the
  // options omit.
  W.Table().viewport()->update();
  sc::SetLstOmitErrSC(tmSC, opt.OptSectCad.LstOmitErr, opt.OptSectCad.OmitMsgDblTP);
  sc::SetLstOmitErrSC(tmUAT, opt.OptUAT.LstOmitErr);
  W.Editor().FileUAT().OptUAT() = opt.OptUAT;
  if (toCfg) ApplyPointsFlagsToCfgUAT(opt, checkMultiPts);
  W.SetEnabledMenuGrid();
  if (W.FormLimUAT()) {
    W.FormLimUAT()->FWorkWithPts = opt.OptUAT.WorkWithPts;
    W.FormLimUAT()->FCulBkgDraw = UATDrawBackground(opt.CulBkgDraw);
    W.FormLimUAT()->SetSpMemHist(opt.SpMemHist);
    W.FormLimUAT()->SetAccGridTab();
    // The area column's decimals follow the options (not only those of the
    // window's making).
    W.FormLimUAT()->SetNrZecSup(NrZecSup);
  }
  if (W.FormCheck()) {
    W.FormCheck()->EvitSelSectErr = opt.OptUAT.EvitSelSectErr;
    W.FormCheck()->TipZoomCad = opt.OptUAT.GetTipZoomCad();
    W.FormCheck()->ExtAllNode = opt.OptUAT.ExtAllNodeCheck;
    W.FormCheck()->OpenDirSaved = opt.OpenDirSaved;
    W.FormCheck()->BlkFileNrSC = opt.OptSectCad.GetBlkFileNameNrSC();
    W.FormCheck()->AtribNrSC = opt.OptSectCad.AtribNrSC;
    W.FormCheck()->BlkFileNumeLoc = opt.OptUAT.GetBlkFileNameNumeLoc();
    W.FormCheck()->AtribNumeLoc = opt.OptUAT.AtribNumeLoc;
  }
  SetGridTabs();
}

void TRozIRIOpts::SetGridTabs() {
  // Tab moves between the table's cells when the options say so.
  if (GAccGridTab)
    W.Table().Options |= goTabs;
  else
    W.Table().Options &= ~unsigned(goTabs);
}

bool TRozIRIOpts::ApplyPointsFlagsToCfgUAT(const TGenValueOptVUD& opt, bool checkMultiPts) {
  const QString cfgFile = UATCfgFileOf(W.EditorFiles());
  frame::TPlovCfgFile cfg = UATReadCfgFile(UATProgDirOf(W.EditorFiles()), cfgFile);
  if (!UATPointsFlagsToCfg(cfg, opt, checkMultiPts)) return false;
  TSaveResult saved;
  if (!cfg.WriteCfgToFile(cfgFile, &saved)) {
    ShowErrSaveResult(cfgFile, saved);
    return false;
  }
  // The CAD that started the editor reads the configuration again; one that
  // has gone is not told.
  if (CadWindowIsAvailable(W.BusHandle())) {
    TSendCadCmd cmd(W.BusHandle());
    cmd.AddCmd(QStringLiteral("+SetNewCfg "));
    cmd.Execute();
  }
  return true;
}

void TRozIRIOpts::SizeButtonExitClick() {
  // The table's find dialog is closed first; only the next click leaves.
  if (ui::TFormFindReplace* d = ui::FindReplaceDialog(); d && d->isVisible()) {
    d->close();
    return;
  }
  W.HostWindow().close();
}

void TRozIRIOpts::SizeButtonHelpClick() {
  W.Table().ForceToStopCellEditing();  // a cell still being typed is taken, not lost behind the help
  frame::ShowHelp(frame::GetRomanianChmFile(frame::LangFile().FileName()), QStringLiteral("RozIRI"),
                  QStringLiteral(".htm"));
}

}  // namespace plovit::cadastre::gui

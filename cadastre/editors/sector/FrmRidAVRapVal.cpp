// The value-of-services report of TFormRidAV: the sector table counted by
// the report dialog on its per-property contract page.
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>

#include "FrmRapCalcVal.h"
#include "GenValueOptVUD.h"
#include "FrmRidAV.h"
#include "HintWindows.h"
#include "MsgVUD.h"
#include "PlovCfgFile.h"
#include "ProgramPaths.h"
#include "ValEntry.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

bool TFormRidAV::RapCalcValClick() {
  if (IsProcessBusy()) return false;
  ui::HideColorHint();
  if (XStringGridParc->EditorMode()) XStringGridParc->SetEditorMode(false);
  const int first = FEditor->Rows().FixedRows();
  if (FEditor->Rows().RowCount() <= first || FEditor->Rows().RowIsEmpty(first)) {
    ShowMsgVUD(30);
    return false;
  }
  if (EditWindowsAreOpenSC()) return false;
  SetOptPanelOpen(false, false);
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  const QString cfgFile = FEditor->Files().cfgFile.isEmpty() ? paths.cfgFileName : FEditor->Files().cfgFile;
  const QString progDir = FEditor->Files().progDir.isEmpty() ? paths.caleProg : FEditor->Files().progDir;
  frame::TPlovCfgFile cfg(progDir);
  if (QFileInfo::exists(cfgFile)) cfg.ReadCfgFromFile(cfgFile);
  TRapCalcValFiles files;
  files.CaleProg = progDir.endsWith(QLatin1Char('/')) ? progDir : progDir + QLatin1Char('/');
  files.IniFile = FEditor->Files().iniFile;
  files.VudFile = FEditor->Files().optFile.isEmpty() ? paths.caleProg + QLatin1String(kFileOptVUD)
                                                     : FEditor->Files().optFile;
  files.CfgFile = cfgFile;
  TValReportArgs args;
  args.FileName = FEditor->CurFileSC();
  args.TipCopie = FEditor->FileSC().OptSectCad().NotaSubTipDoc;
  args.NumeJud = ComboBoxJud ? ComboBoxJud->currentText() : QString();
  args.NumeUAT = ComboBoxTeritAdm ? ComboBoxTeritAdm->currentText() : QString();
  args.NrSect = EditNrSectCad ? EditNrSectCad->text() : QString();
  args.Autor = EditNumePrenumeAut ? EditNumePrenumeAut->text() : QString();
  args.Mode = tmSC;
  args.OpenDirSaved = FOpenDirSaved;
  ShowFormRapCalcVal(this, *FStore, cfg, files, args);
  return true;
}

}  // namespace plovit::cadastre::gui

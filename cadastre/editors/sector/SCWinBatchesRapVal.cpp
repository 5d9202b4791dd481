// The value-of-services report of TFormRidAV: the sector table counted by
// the report dialog on its per-property contract page.
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>

#include "FrmRapCalcVal.h"
#include "GenValueOptVUD.h"
#include "FrmRidAV.h"
#include "SCWinOptions.h"
#include "SCWinCfg.h"
#include "SCWinCells.h"
#include "SCWinBatches.h"
#include "HintWindows.h"
#include "MsgVUD.h"
#include "PlovCfgFile.h"
#include "ProgramPaths.h"
#include "ValEntry.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

bool TSCWinBatches::RapCalcValClick() {
  // The report needs a filled first row; an empty one is told with the
  // options panel still open.
  const TWorkRowStore& rows = W.FEditor->Rows();
  const auto firstRowFilled = [&rows] {
    const int first = rows.FixedRows();
    if (rows.RowCount() > first && !rows.RowIsEmpty(first)) return true;
    ShowMsgVUD(30);
    return false;
  };
  if (!W.ReadyForFileCommandSC(firstRowFilled, TFormRidAV::TSCPanelShut::AfterEditWindows)) return false;
  TSCCfgRead cfgRead(W.FEditor->Files(), true);
  const QString& progDir = cfgRead.progDir;
  frame::TPlovCfgFile& cfg = cfgRead.cfg;
  TRapCalcValFiles files;
  files.CaleProg = progDir.endsWith(QLatin1Char('/')) ? progDir : progDir + QLatin1Char('/');
  files.IniFile = W.FEditor->Files().iniFile;
  files.VudFile = W.FEditor->Files().optFile.isEmpty() ? cfgRead.programDir + QLatin1String(kFileOptVUD)
                                                     : W.FEditor->Files().optFile;
  files.CfgFile = cfgRead.file;
  TValReportArgs args;
  args.FileName = W.FEditor->CurFileSC();
  args.TipCopie = W.FEditor->Document().WorkFile().OptSectCad().NotaSubTipDoc;
  args.NumeJud = W.Options().JudBox() ? W.Options().JudBox()->currentText() : QString();
  args.NumeUAT = W.Options().TeritAdmBox() ? W.Options().TeritAdmBox()->currentText() : QString();
  args.NrSect = W.Options().NrSectCadEdit() ? W.Options().NrSectCadEdit()->text() : QString();
  args.Autor = W.Options().NumePrenumeAutEdit() ? W.Options().NumePrenumeAutEdit()->text() : QString();
  args.Mode = tmSC;
  args.OpenDirSaved = W.FOpenDirSaved;
  ShowFormRapCalcVal(&W, *W.FStore, cfg, files, args);
  return true;
}

}  // namespace plovit::cadastre::gui

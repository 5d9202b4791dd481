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
  const TWorkRowStore& rows = H.Editor().Rows();
  const auto firstRowFilled = [&rows] {
    const int first = rows.FixedRows();
    if (rows.RowCount() > first && !rows.RowIsEmpty(first)) return true;
    ShowMsgVUD(30);
    return false;
  };
  if (!H.ReadyForFileCommand(firstRowFilled)) return false;
  TSCCfgRead cfgRead(H.Editor().Files(), true);
  const QString& progDir = cfgRead.progDir;
  frame::TPlovCfgFile& cfg = cfgRead.cfg;
  TRapCalcValFiles files;
  files.CaleProg = progDir.endsWith(QLatin1Char('/')) ? progDir : progDir + QLatin1Char('/');
  files.IniFile = H.Editor().Files().iniFile;
  files.VudFile = H.Editor().Files().optFile.isEmpty() ? cfgRead.programDir + QLatin1String(kFileOptVUD)
                                                     : H.Editor().Files().optFile;
  files.CfgFile = cfgRead.file;
  TValReportArgs args;
  args.FileName = H.Editor().CurFileSC();
  args.TipCopie = H.Editor().Document().WorkFile().OptSectCad().NotaSubTipDoc;
  args.NumeJud = H.Options().JudBox() ? H.Options().JudBox()->currentText() : QString();
  args.NumeUAT = H.Options().TeritAdmBox() ? H.Options().TeritAdmBox()->currentText() : QString();
  args.NrSect = H.Options().NrSectCadEdit() ? H.Options().NrSectCadEdit()->text() : QString();
  args.Autor = H.Options().NumePrenumeAutEdit() ? H.Options().NumePrenumeAutEdit()->text() : QString();
  args.Mode = tmSC;
  args.OpenDirSaved = H.ProgramOptions().OpenDirSaved;
  args.OnStyleChanged = [this] { H.RestyleSC(); };
  args.OnCfgWritten = [this] { H.ReloadRowCfgSC(); };
  ShowFormRapCalcVal(H.DialogParent(), *H.WorkRows(), cfg, files, args);
  return true;
}

}  // namespace plovit::cadastre::gui

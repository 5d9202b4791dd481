// The rows of the table written as one exchange file (CPXML): the selected
// whole rows, else all rows, collected into one work and saved to the file the
// user chose; the count of properties told once the file was written.
#include <QLineEdit>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "FileDocCad.h"
#include "FormCheckTabCM.h"
#include "FisUtil.h"
#include "FisUtilDlg.h"
#include "FormCheckTabCM.h"
#include "FrmGenCM.h"
#include "FrmGenCMParts.h"
#include "GenCMPanelRead.h"
#include "GenCMBatch.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "InfoSuplLucr.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "ProcessFlag.h"
#include "ProgressBarProc.h"
#include "ShellOpen.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

TCMCPxmlSave TCMDocBatches::SaveAllImobToCPxmlClick() {
  TCMCPxmlSave s;
  if (W.IsBusyCM() || !W.CommandFrame()) return s;
  ui::HideColorHint();
  W.Grid().ForceToStopCellEditing();
  if (W.IsRowWindowOpenCM()) {
    ShowMsgVUD(269);
    return s;
  }
  if (W.Editor().CountWorks() == 0) {
    ShowMsgVUD(30);
    return s;
  }
  // The configuration as it is on disk now (another window may have changed
  // it): the coordinate settings of the records written.
  ApplyCfgFileToReportsCM(W.BatchCfgFile());
  // The rows' cells in their normal form before they are collected (recorded:
  // the step is the mark).
  W.Editor().NormalizeCols(true);
  // The selected whole rows, else all rows (selected for the user to see).
  const TCMBatchRows rows = CMGridBatchRows(W.Grid(), W.Rows());
  if (!rows.WholeRows) W.Grid().SelectAllCells();
  const int top = rows.Top, bottom = rows.Bottom;
  const QString dir = W.LastDirCPxmlCM().isEmpty() ? GetCaleLucrCM(W.Panel().PanelStateCM()) : QDir::cleanPath(W.LastDirCPxmlCM());
  const QString proposed = FLastFileCPxmlAll.isEmpty() ? QStringLiteral("Imobile.cpxml") : FLastFileCPxmlAll;
  QString file = CPxmlAllDialog ? CPxmlAllDialog(dir, proposed)
                                : AskSaveFileWithExt(&W.Owner(), CMText(8164, "Salvaţi imobilele într-un fişier CPxml"),
                                                     QDir(dir).filePath(proposed), QStringLiteral("CPxml (*.cpxml)"),
                                                     QStringLiteral("cpxml"));
  if (file.trimmed().isEmpty()) return s;
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".cpxml");
  W.SetLastDirCPxmlCM(DirWithSlash(QFileInfo(file).absolutePath()));
  FLastFileCPxmlAll = QFileInfo(file).fileName();
  const TInfoSuplLucr& pp = W.Editor().Document().WorkFile().InfoSuplLucrPP();
  const QString infoPP = pp.IsEmpty(true) ? QString() : pp.SaveToCsvString(u',', true);
  // A process of the message window: its Stop ends the run without a file.
  BeginProcessCM(nullptr, 0);
  W.ClearProgressStages();
  W.ProgressStartCM(bottom - top + 1);
  int n = 0;
  // The work's information as the panel shows it (the surveyor among it).
  TInfo panel = W.Editor().Document().WorkFile().Info();
  W.Panel().PanelToInfo(panel);
  const double date = CMDateSerial(W.Panel().WorkDate());
  s = SaveRowsToCPxmlCM(W.Rows(), top, bottom, panel.PersAut, date, infoPP, file, [this, &n](int) {
    W.ProgressStepCM(1);
    if (++n % 100 == 0) QCoreApplication::processEvents();
    return bool(ProcessRunning);
  });
  W.ProgressEndCM();
  EndProcessCM(nullptr, 0);
  if (!s.Written) {
    if (!s.Stopped && !s.Why.isEmpty()) {
      std::fprintf(stderr, "%s\n", qPrintable(s.Why));
      MsgSink().ShowErrMsg(s.Why, true, false, true);
    }
    return s;
  }
  ui::ShowColorHint(&W.Grid(), CMText(8165, "Număr imobile salvate: %1").arg(s.Imobile), 0, true, false, 0);
  if (s.Imobile > 0 && GenValueOptVUD.OpenDirSaved)
    QTimer::singleShot(W.OpenDirDelayMs(), &W.Owner(), [this, file] {
      W.ShowSavedFile(file);
    });
  return s;
}

}  // namespace plovit::cadastre::gui

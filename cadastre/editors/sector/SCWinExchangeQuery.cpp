// The sector window's search of its table by criteria: the criteria dialog,
// the heading and the final counts around the search in the message window.
#include <QApplication>
#include <QElapsedTimer>

#include "FctStr.h"
#include "FileDocCad.h"
#include "FilterImob.h"
#include "FormCheckTabSC.h"
#include "FormFilterImob.h"
#include "FrmRidAV.h"
#include "SCWinHints.h"
#include "SCWinStatus.h"
#include "SCWinOptions.h"
#include "SCWinChecks.h"
#include "SCWinExchange.h"
#include "SCWinRows.h"
#include "SectorGuards.h"
#include "GenSCRules.h"
#include "HintWindows.h"
#include "MsgListSC.h"
#include "FormViewPdf.h"
#include "MsgVUD.h"
#include "QuerySC.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

const QString kQueryIndent = QStringLiteral("     ");

}  // namespace

int TSCWinExchange::ToolButtonFiltreSCClick() {
  if (H.IsProcessBusy()) return -1;
  HideHintsSC();
  TakeCellEditSC(H.Table());
  H.Options().SetOptPanelOpen(false, false);
  H.Rows().UnlockColDesc();
  TWorkRowStore& rows = H.Editor().Rows();
  if (rows.IsEmpty()) {
    ShowMsgVUD(30);
    return -1;
  }
  if (!H.Checks().OpenFormCheckTabSC(false)) return -1;
  // The criteria over scanned files read the names against the work's folders.
  H.Checks().GuardsSC().SetAttachBaseDirs(H.Checks().WorkDataSC(), true);
  // The lines of the search go to this window (it leaves the list when closed).
  if (sc::MsgListViewSC() != H.FormCheck()) sc::SetMsgListViewSC(H.FormCheck());
  TFilterImob filter;
  H.Editor().Document().WorkFile().LoadLocStrFromGrid(rows.RowCount());
  const bool accepted = Dialogs.FilterRun ? Dialogs.FilterRun(filter)
                                        : ShowFormFilterImob(H.DialogParent(), QString::fromUtf8(kSecFormFilterSC), 2, H.Editor().Document().WorkFile().LstLocStr(),
                                                             filter);
  if (!accepted) return -1;
  if (filter.ClearMsgAnt) sc::ClearAllMsgSC();
  if (filter.IsEmpty()) return -1;

  int found = 0, all = 0;
  sc::BeginProcessSC(nullptr, tmSC, 1);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QElapsedTimer clock;
  clock.start();
  sc::AddMsgLineSC(SCText(9302, "IMOBILE IDENTIFICATE"), false, false, true);
  sc::SelectLastMsgSC();
  sc::AddMsgLineSC(kQueryIndent + SCText(9303, "Număr total criterii de căutare:") + u' ' + QString::number(filter.CountFilter()),
                   false, false, false);
  sc::AddMsgLineSC(kQueryIndent + SCText(9304, "Condiţia logică:") + u' ' +
                       QString::fromUtf8(LogConditText[filter.LogConditAND ? 1 : 0]),
                   false, false, false);
  sc::AddMsgLineSC(QString(), false, false, false);
  sc::BeginUpdateMsgSC(false);
  // Whatever the search does, the window's updates are released.
  struct TRelease {
    ~TRelease() { sc::EndUpdateMsgSC(true, true); }
  };
  {
    TRelease release;
    {
      // The window's bar, a step a data row, hidden again however the search ends.
      TWorkProgressRun bar(H.Status().WorkBar(), H.WorkRows()->RowCount() - H.WorkRows()->FixedRows());
      BuildPropertyCriteria(QString(), &filter, H.WorkRows(), nullptr, H.Status().WorkBar(), {}, found, all, nullptr,
                            sc::ProcessRunningSC(), FCriteriaIndex.get());
    }
    sc::AddMsgLineSC(QString(60, u'_'), false, false, false);
    sc::AddMsgLineSC(SCText(9305, "Indicatori finali"), false, false, true);
    sc::AddMsgLineSC(kQueryIndent + SCText(9306, "Număr imobile identificate:") + u' ' + QString::number(found) +
                         u' ' + SCText(9307, "din") + u' ' + QString::number(all),
                     false, false, false);
    sc::AddMsgLineSC(SCElapsedText(clock.elapsed(), true, SCText(9308, "Timp scurs:") + u' '), false, false, false);
    sc::AddMsgLineSC(QString(), false, false, false);
  }
  H.ShowTableHint(MsgBlock1(SCText(9306, "Număr imobile identificate:") + u' ' + QString::number(found), QString(),
                            QString()),
                  1500, true, true, 0);
  QApplication::restoreOverrideCursor();
  sc::EndProcessSC(nullptr, tmSC, 0);
  return found;
}

}  // namespace plovit::cadastre::gui

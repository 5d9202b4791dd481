// The window's auditing commands: the row filter and the comparison with
// another multiple-cadastre work file, thin frames over their headless runs
// whose reports go into the message window. Neither changes the table.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>
#include <exception>

#include "FctStr.h"
#include "FileDocCad.h"
#include "FilterImob.h"
#include "FormCheckTabCM.h"
#include "FormFilterImob.h"
#include "FrmGenCMParts.h"
#include "CMButtonRow.h"
#include "ProgressBarProc.h"
#include "GenCMCompare.h"
#include "GenCMFilter.h"
#include "HintWindows.h"
#include "MsgVUD.h"
#include "ProcessFlag.h"
#include "WorkGridStore.h"
#include "WorkReadShow.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

TCMButtonRow* TCMAuditTools::BuildAuditButtons(QWidget* parent, QVBoxLayout* top) {
  // At the end of the table commands' row, which has room at the window's
  // default width (the files row is full); a row of their own only when
  // that row is missing, since a further row would raise the window's
  // smallest height above half a screen.
  TCMButtonRow* bar = W.TableButtonRowCM();
  if (!bar) {
    bar = new TCMButtonRow(parent);
    bar->setObjectName(QStringLiteral("ToolBarBtnGrid3"));
    top->addWidget(bar);
  }
  bar->addSeparator();
  QToolButton* filter = AddTextToolButton(*bar, bar, "ToolButtonFiltreCM", CMText(8300, "Filtrare"),
                                          CMText(8301, "Căutaţi imobile folosind criterii de căutare"));
  QObject::connect(filter, &QToolButton::clicked, &W.Owner(), [this] { FilterRowsCMClick(); });
  QToolButton* cmp = AddTextToolButton(*bar, bar, "ToolButtonCompareCM", CMText(8302, "Comparare"),
                                       CMText(8303, "Comparaţi cu imobilele dintr-un fişier CMxml"));
  // A click on the button itself opens its menu as well as one on its arrow.
  cmp->setPopupMode(QToolButton::MenuButtonPopup);
  auto* m = new QMenu(cmp);
  m->setObjectName(QStringLiteral("AdvPopupMenuCompareCM"));
  QAction* byIE = m->addAction(CMText(8304, "Comparaţi cu identificare după număr IE"));
  byIE->setObjectName(QStringLiteral("CompareCMonNrIE"));
  QObject::connect(byIE, &QAction::triggered, &W.Owner(), [this] { CompareCMonNrIEClick(); });
  QAction* byNr = m->addAction(CMText(8305, "Comparaţi cu identificare după număr lucrare"));
  byNr->setObjectName(QStringLiteral("CompareCMonNrLucr"));
  QObject::connect(byNr, &QAction::triggered, &W.Owner(), [this] { CompareCMonNrLucrClick(); });
  QObject::connect(m, &QMenu::aboutToShow, &W.Owner(), [this] { AdvPopupMenuCompareCMPopup(); });
  QObject::connect(m, &QMenu::aboutToHide, &W.Owner(), [this] { AdvPopupMenuCompareCMClose(); });
  cmp->setMenu(m);
  QObject::connect(cmp, &QToolButton::clicked, &W.Owner(), [this] { ToolButtonCompareCMClick(); });
  FCompareButton = cmp;
  return bar;
}

bool TCMAuditTools::FilterRowsCMClick() {
  if (!W.CommandFrame()) return false;
  W.ReleaseColDescLock();
  TWorkRowStore& rows = W.Editor().Rows();
  if (rows.IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  if (!W.OpenCheckWindowCM()) return false;
  TFilterImob f;
  W.Editor().Document().WorkFile().LoadLocStrFromGrid(rows.RowCount());
  const bool ok = FilterImobDialog
                      ? FilterImobDialog(f)
                      : ShowFormFilterImob(&W.Owner(), QString::fromLatin1(kSecFormFilterCM), fimCM,
                                           W.Editor().Document().WorkFile().LstLocStr(), f);
  if (!ok) return false;
  if (f.ClearMsgAnt) ClearAllMsgCM();
  if (f.IsEmpty()) return false;
  // The run holds the running flag: Escape clears it and the run stops
  // before its next row; the rows reported so far stay listed.
  ProcessRunning = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // One operation a data row.
  W.ClearProgressStages();
  W.ProgressStartCM(rows.RowCount() - rows.FixedRows());
  const TCMFilterRun run = FilterRowsCM(rows, f, [this](int row) {
    W.ProgressStepCM();
    if (row % 100 == 0) QApplication::processEvents();
    return ProcessRunning.load();
  });
  W.ProgressEndCM();
  ProcessRunning = false;
  QApplication::restoreOverrideCursor();
  W.ShowReportCM(run.Report);
  ShowLastMsgCM();
  ui::ShowColorHint(&W.Grid(), run.CountLine(), 0, true, false, 0);
  return run.Reported > 0;
}

void TCMAuditTools::ToolButtonCompareCMClick() {
  if (QToolButton* b = FCompareButton) b->showMenu();
}

void TCMAuditTools::AdvPopupMenuCompareCMPopup() {
  if (QToolButton* b = FCompareButton) b->setDown(true);
}

void TCMAuditTools::AdvPopupMenuCompareCMClose() {
  if (QToolButton* b = FCompareButton) b->setDown(false);
}

void TCMAuditTools::CompareCMonNrIEClick() {
  if (!W.IsBusyCM()) CompareWithCMFile(0);
}

void TCMAuditTools::CompareCMonNrLucrClick() {
  if (!W.IsBusyCM()) CompareWithCMFile(1);
}

void TCMAuditTools::EndCompareCM() {
  QApplication::restoreOverrideCursor();
  W.ProgressEndCM();
  ProcessRunning = false;
  ClearJoinList();
  ClearJoinList2();
}

bool TCMAuditTools::CompareWithCMFile(int mode) {
  if (!W.CommandFrame()) return false;
  W.ReleaseColDescLock();
  TWorkRowStore& rows = W.Editor().Rows();
  if (rows.IsEmpty()) {
    ShowMsgVUD(30);
    return false;
  }
  const QString lastName =
      !FLastCompareFile.isEmpty() && QFileInfo(FLastCompareFile).absolutePath() == QFileInfo(FLastCompareDir).absoluteFilePath()
          ? QFileInfo(FLastCompareFile).fileName()
          : QString();
  const QString file =
      OpenCompareFileDialog
          ? OpenCompareFileDialog(FLastCompareDir, lastName)
          : QFileDialog::getOpenFileName(
                &W.Owner(), CMText(8306, "Alegeţi fişierul cu cadastrele multiple cu care se face compararea"),
                FLastCompareDir.isEmpty() ? QString() : FLastCompareDir + u'/' + lastName,
                QStringLiteral("CMxml (*.CMxml *.CMxmz *.cmxml *.cmxmz)"));
  if (file.isEmpty()) return false;
  FLastCompareDir = QFileInfo(file).absolutePath();
  FLastCompareFile = QFileInfo(file).absoluteFilePath();
  if (!W.OpenCheckWindowCM()) return false;
  ClearAllMsgCM();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TCMOtherTable other;
  int msgNo = 0;
  QString why;
  if (!LoadOtherTableCM(file, other, msgNo, why)) {
    EndCompareCM();
    ShowWorkReadResult(file, TReadResult::Failed(msgNo, why));
    return false;
  }
  if (other.RowCount <= 0) {
    EndCompareCM();
    ShowMsgVUD(30);
    return false;
  }
  SetFileCompareCM(file);
  ProcessRunning = true;
  W.ClearProgressStages();
  W.ProgressStartCM(rows.RowCount() - rows.FixedRows());
  TCMCompareRun run;
  try {
    run = CompareWithOtherCM(rows, other, mode == 0 ? cmpByNrIE : cmpByNrLucr, file, [this](int row) {
      W.ProgressStepCM();
      if (row % 100 == 0) QApplication::processEvents();
      return ProcessRunning.load();
    });
  } catch (const std::exception& e) {
    // The table was only read: the window is put back and the run named.
    EndCompareCM();
    std::fprintf(stderr, "Comparare: %s\n", e.what());
    return false;
  }
  EndCompareCM();
  W.ShowReportCM(run.Report);
  ShowLastMsgCM();
  ui::ShowColorHint(&W.Grid(), run.UnidentifiedLine() + u'\n' + run.IdentifiedLine(), 0, true, false, 0);
  return !run.Report.isEmpty();
}

}  // namespace plovit::cadastre::gui

// The sector window's title viewer on a selected title cell (column 9)
// while the title button is down, and the open button's menu: the open
// file's folder in the file browser, the recent files, the close.
#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "FrmRidAV.h"
#include "GenCMChecks.h"
#include "GenCMRowMenu.h"
#include "GenSCEditor.h"
#include "HintWindows.h"
#include "RecentFiles.h"
#include "WorkPathsVUD.h"
#include "ShellOpen.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

bool TFormRidAV::ShowTitleOfCellSC(int col, int row) {
  if (!FLayout.viewTP || col != wcNrTitlu) return false;
  if (FStopSelectTP) {
    // The row moved under the cursor: its title stays as it was.
    FStopSelectTP = false;
    return false;
  }
  if (!FEditor->IsDataRow(row)) return false;
  const QString titles = FStore->Cell(wcNrTitlu, row).trimmed();
  if (titles.isEmpty()) return false;
  // The same title shown and in view: only brought forward.
  if (titles == FLastSelNrTP && FFormViewPdf && FFormViewPdf->isVisible() && !FFormViewPdf->LastFileName().isEmpty()) {
    FFormViewPdf->window()->raise();
    return true;
  }
  FEditor->SetScanFolders(ButtonedEditCaleActe->text());
  QString error;
  const QString file = GetRowTitleFileCM(*FStore, row, TCMScanFolders{GDirScanDocs1, GDirScanDocs2}, &error);
  if (file.isEmpty()) {
    FLastSelNrTP.clear();
    if (!error.isEmpty())
      ui::ShowColorHint(XStringGridParc, QStringLiteral("\r\n  Eroare: ") + error + QStringLiteral("  \r\n"), 0, true,
                        false, 0);
    return false;
  }
  if (!FFormViewPdf) OpenViewPdf();
  if (!FFormViewPdf->isVisible()) {
    if (FDockingPanelPdf && FFormViewPdf->IsDocked()) {
      ShowDockPanel(FDockingPanelPdf, true, nullptr, true);
      FFormViewPdf->SetDocking(FDockingPanelPdf);
    } else {
      FFormViewPdf->show();
    }
  }
  FFormViewPdf->OpenPdfFile(file, error);
  FFormViewPdf->window()->raise();
  FLastSelNrTP = titles;
  XStringGridParc->setFocus();
  return true;
}

void TFormRidAV::ToolButtonViewTPClick(bool down) {
  FLayout.viewTP = down;
  if (!down || IsBusy()) return;
  ShowTitleOfCellSC(XStringGridParc->Col(), XStringGridParc->Row());
}

bool TFormRidAV::ShowInExplorerSCClick() {
  if (IsBusy()) return false;
  const QString file = FEditor->CurFileSC();
  if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
  return OpenLocalPath(QFileInfo(file).absolutePath());
}

void TFormRidAV::FillOpenMenuSC() {
  const QString file = FEditor->CurFileSC();
  ActionShowInExplorerSC->setEnabled(!file.isEmpty() && QFileInfo(file).isFile());
  MenuOpenRecentSC->clear();
  const QStringList files = FEditor->RecentFiles();
  const QStringList caps = RecentMenuCaptions(files);
  for (int i = 0; i < files.size(); ++i) {
    const QString f = files[i];
    QAction* a = MenuOpenRecentSC->addAction(caps.value(i), this, [this, f] { OpenRecentClick(f); });
    a->setObjectName(QStringLiteral("ItemOR%1").arg(i));
  }
  MenuOpenRecentSC->menuAction()->setEnabled(!files.isEmpty());
}

}  // namespace plovit::cadastre::gui

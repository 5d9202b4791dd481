// The sector window's title button (the title itself is shown by
// ShowTitleSC, FrmRidAVLook.cpp), and the open button's menu: the open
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

void TFormRidAV::ToolButtonViewTPClick(bool down) {
  FLayout.viewTP = down;
  if (!down || IsProcessBusy()) return;
  ShowTitleSC(XStringGridParc->Col(), XStringGridParc->Row(), false);
}

bool TFormRidAV::ShowInExplorerSCClick() {
  if (IsProcessBusy()) return false;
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

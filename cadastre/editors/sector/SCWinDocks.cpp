// The six docking panels of the sector editor's window around its table:
// the message window and the title viewer docked into them, floated out of
// them and their sizes in their splitters.
#include <QAction>
#include <QSplitter>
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
#include "FisUtil.h"
#include "FlowLayout.h"
#include "FormAboutBox.h"
#include "FormBulk.h"
#include "FormCheckTabSC.h"
#include "FormPlace.h"
#include "FormReplaceStr.h"
#include "FormViewPdf.h"
#include "FrmFindDBT.h"
#include "FrmFindReplace.h"
#include "GenSCEditor.h"
#include "FrmRidAV.h"
#include "GenCMClip.h"
#include "GenCMRecords.h"
#include "GenValueOptVUD.h"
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
#include "SendMsg.h"
#include "ShellOpen.h"
#include "SirutaVUD.h"
#include "VclStyles.h"
#include "VudGlobals.h"
#include "WorkDocument.h"
#include "WorkGridStore.h"
#include "WorkGridView.h"
#include "WorkLsp.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {
constexpr int kSCBottomPanelMinHeight = 60;
}  // namespace

void TSCWinDocks::ShowDockPanel(QWidget* panel, bool visible, QWidget* client, bool pdf) {
  if (!panel) return;
  if (!visible && panel->layout() && panel->layout()->count() > 1) return;
  const int kind = panel->property("kind").toInt();
  const bool side = kind != pkBottom;
  const QRect area = H.ClientArea();
  // The other window docked and shown on the same side: half of its panel.
  const QWidget* other = pdf ? (State.DockedChk ? State.PanelChk : nullptr) : (State.DockedPdf ? State.PanelPdf : nullptr);
  const int otherSize = other && other != panel && other->isVisible() && other->property("kind").toInt() == kind
                            ? (side ? other->width() : other->height())
                            : 0;
  const int size = SCDockPanelSize(visible, otherSize, side ? area.width() : area.height());
  if (visible) {
    // A panel hidden before was held at its hidden size.
    panel->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    panel->setMinimumSize(0, 0);
  }
  if (client && visible) {
    if (panel->layout()->indexOf(client) < 0) panel->layout()->addWidget(client);
    // Under the table a window needs no more than its title and a line: the
    // table keeps its five rows on a small screen.
    if (!side) client->setMinimumHeight(std::min(client->minimumHeight(), kSCBottomPanelMinHeight));
    panel->setMinimumSize(client->minimumSize());
    client->show();
  }
  panel->setVisible(visible);
  auto* split = qobject_cast<QSplitter*>(panel->parentWidget());
  if (split && visible) {
    int total = 0;
    for (int s : split->sizes()) total += s;
    // The size kept in the settings, when it leaves room for the table.
    const int stored = side ? (pdf ? H.DockLayout().dockingWidthPdf : H.DockLayout().dockingWidthChk)
                            : (pdf ? H.DockLayout().dockingHeightPdf : H.DockLayout().dockingHeightChk);
    SetDockPanelSizeSC(panel, otherSize == 0 && stored > 0 && stored < total * 2 / 3 ? stored : size);
  } else if (!visible) {
    (side ? static_cast<void>(panel->setFixedWidth(kSCHiddenPanelSize)) : panel->setFixedHeight(kSCHiddenPanelSize));
  }
  if (H.IsActivated()) H.AlignSelIdTerenPanel();
}

void TSCWinDocks::SetDockPanelSizeSC(QWidget* panel, int size) {
  auto* split = panel ? qobject_cast<QSplitter*>(panel->parentWidget()) : nullptr;
  if (!split || size <= 0) return;
  QList<int> sizes = split->sizes();
  const int idx = split->indexOf(panel);
  if (idx < 0 || idx >= sizes.size()) return;
  // The room the panel takes comes from the table's part.
  int other = -1;
  for (int i = 0; i < sizes.size(); ++i)
    if (i != idx && (other < 0 || sizes[i] > sizes[other])) other = i;
  if (other >= 0) sizes[other] = std::max(0, sizes[other] + sizes[idx] - size);
  sizes[idx] = size;
  split->setSizes(sizes);
}

int TSCWinDocks::GetPanelKindChk(const QWidget* panel) const {
  return panel && (panel == Panels().LeftChk || panel == Panels().RightChk || panel == Panels().BottomChk)
             ? panel->property("kind").toInt()
             : pkNone;
}

int TSCWinDocks::GetPanelKindPdf(const QWidget* panel) const {
  return panel && (panel == Panels().LeftPdf || panel == Panels().RightPdf || panel == Panels().BottomPdf)
             ? panel->property("kind").toInt()
             : pkNone;
}

QWidget* TSCWinDocks::GetPanelChkOfKind(int kind) const {
  for (QWidget* p : {Panels().LeftChk, Panels().RightChk, Panels().BottomChk})
    if (p && p->property("kind").toInt() == kind) return p;
  return nullptr;
}

QWidget* TSCWinDocks::GetPanelPdfOfKind(int kind) const {
  for (QWidget* p : {Panels().LeftPdf, Panels().RightPdf, Panels().BottomPdf})
    if (p && p->property("kind").toInt() == kind) return p;
  return nullptr;
}

QWidget* TSCWinDocks::RestoreDockPanelChk() {
  QWidget* panel = State.PanelChk;
  if (!panel || panel->isVisible()) return panel;
  ShowDockPanel(panel, true, nullptr);
  const bool side = GetPanelKindChk(panel) != pkBottom;
  if (FDockingRectChk.isValid()) SetDockPanelSizeSC(panel, side ? FDockingRectChk.width() : FDockingRectChk.height());
  H.AlignSelIdTerenPanel();
  return panel;
}

QWidget* TSCWinDocks::RestoreDockPanelPdf() {
  QWidget* panel = State.PanelPdf;
  if (!panel || panel->isVisible()) return panel;
  ShowDockPanel(panel, true, nullptr, true);
  const bool side = GetPanelKindPdf(panel) != pkBottom;
  if (FDockingRectPdf.isValid()) SetDockPanelSizeSC(panel, side ? FDockingRectPdf.width() : FDockingRectPdf.height());
  H.AlignSelIdTerenPanel();
  return panel;
}

void TSCWinDocks::FloatDockChk() {
  QWidget* panel = nullptr;
  for (QWidget* p : {Panels().LeftChk, Panels().RightChk, Panels().BottomChk})
    if (p && p->isVisible()) {
      panel = p;
      break;
    }
  if (!panel) return;
  FDockingRectChk = panel->size();
  const QRect at(panel->mapToGlobal(QPoint(0, 0)), panel->size());
  // The panel's undock event while the window is still in it.
  PanelAllChkUnDock(panel);
  if (H.FormCheck()) {
    if (H.FormCheck()->IsDocked()) {
      H.FormCheck()->SetUndocking();
    } else if (H.FormCheck()->parentWidget() == panel) {
      // Placed into the panel by the editor: a tool window over the editor again.
      if (panel->layout()) panel->layout()->removeWidget(H.FormCheck());
      H.FloatCheckWindow();
    }
    H.FormCheck()->setGeometry(at);
    H.FormCheck()->show();
  }
  // The panel left empty goes, and the window no longer counts as docked;
  // the panel stays remembered for the next docking.
  ShowDockPanel(panel, false, nullptr);
  State.PanelChk = panel;
  State.DockedChk = false;
}

void TSCWinDocks::FloatDockPdf() {
  QWidget* panel = nullptr;
  for (QWidget* p : {Panels().LeftPdf, Panels().RightPdf, Panels().BottomPdf})
    if (p && p->isVisible()) {
      panel = p;
      break;
    }
  if (!panel) return;
  FDockingRectPdf = panel->size();
  const QRect at(panel->mapToGlobal(QPoint(0, 0)), panel->size());
  PanelAllPdfUnDock(panel);
  if (H.FormViewPdf()) {
    if (H.FormViewPdf()->IsDocked()) H.FormViewPdf()->SetUndocking();
    H.FormViewPdf()->setGeometry(at);
    H.FormViewPdf()->show();
  }
  ShowDockPanel(panel, false, nullptr, true);
  State.PanelPdf = panel;
  State.DockedPdf = false;
}

int TSCWinDocks::GetDockZone(QRect& dockRect, const QPoint& globalPos, bool forChk) const {
  const auto screenRect = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
  TSCDockAreas a;
  // The message window docks around the table's area, the viewer inside it.
  const QRect gen = screenRect(Panels().SplitGen), grid = screenRect(Panels().SplitGridParc);
  a.outer = forChk ? grid : gen;
  a.inner = forChk ? gen : grid;
  const QRect client = H.ClientArea();
  a.clientW = client.width();
  a.clientH = client.height();
  a.formRight = client.left() + client.width();
  a.genBottom = gen.top() + gen.height();
  const auto other = [&](QWidget* p) { return p && p->isVisible() ? screenRect(p) : QRect(); };
  a.otherLeft = other(forChk ? Panels().LeftPdf : Panels().LeftChk);
  a.otherRight = other(forChk ? Panels().RightPdf : Panels().RightChk);
  a.otherBottom = other(forChk ? Panels().BottomPdf : Panels().BottomChk);
  const TSCDockHit hit = SCDockZone(globalPos, a, forChk);
  dockRect = hit.dockRect;
  return int(hit.zone);
}

bool TSCWinDocks::FormGetSiteInfo(const QWidget* client, const QPoint& globalPos) const {
  const bool chk = client && client == H.FormCheck(), pdf = client && client == H.FormViewPdf();
  if (!chk && !pdf) return false;
  QRect r;
  return GetDockZone(r, globalPos, chk) != dzNone;
}

bool TSCWinDocks::FormDockOver(const QWidget* source, const QPoint& globalPos, QRect& dockRect) const {
  dockRect = QRect();
  const bool chk = source && source == H.FormCheck(), pdf = source && source == H.FormViewPdf();
  if (!chk && !pdf) return false;
  QRect r;
  if (GetDockZone(r, globalPos, chk) == dzNone) return false;
  dockRect = r;
  return true;
}

bool TSCWinDocks::CMDockClient(QWidget* client, const QPoint& globalPos) {
  const bool chk = client && client == H.FormCheck(), pdf = client && client == H.FormViewPdf();
  if (!chk && !pdf) return false;
  QRect r;
  const int zone = GetDockZone(r, globalPos, chk);
  const int kind = zone == dzLeft ? pkLeft : zone == dzRight ? pkRight : zone == dzBottom ? pkBottom : pkNone;
  QWidget* panel = chk ? GetPanelChkOfKind(kind) : GetPanelPdfOfKind(kind);
  if (!panel) return false;
  // The message window goes into the panel's layout; the viewer docks itself.
  ShowDockPanel(panel, true, chk ? client : nullptr, pdf);
  if (pdf) H.FormViewPdf()->SetDocking(panel);
  ShowDockPanel(panel, true, chk ? client : nullptr, pdf);
  panel->setVisible(true);
  if (chk)
    PanelAllChkDockDrop(panel);
  else
    PanelAllPdfDockDrop(panel);
  return true;
}

void TSCWinDocks::PanelAllChkDockDrop(QWidget* panel) {
  if (GetPanelKindChk(panel) == pkNone || !H.FormCheck()) return;
  State.PanelChk = panel;
  FDockingRectChk = panel->size();
  State.DockedChk = true;
  if (H.FormViewPdf()) H.FormViewPdf()->FDockingPanelChk = panel;
}

void TSCWinDocks::PanelAllPdfDockDrop(QWidget* panel) {
  if (GetPanelKindPdf(panel) == pkNone || !H.FormViewPdf()) return;
  State.PanelPdf = panel;
  FDockingRectPdf = panel->size();
  State.DockedPdf = true;
  H.FormViewPdf()->FDockingPanel = panel;
  H.FormViewPdf()->SetBorderIcons();
}

void TSCWinDocks::PanelAllChkUnDock(QWidget* panel) {
  if (GetPanelKindChk(panel) == pkNone || !panel->layout() || panel->layout()->count() == 0) return;
  ShowDockPanel(panel, false, nullptr);
  if (panel->layout()->count() > 1) return;  // another window stays docked there
  State.PanelChk = nullptr;
  State.DockedChk = false;
  if (H.FormViewPdf()) H.FormViewPdf()->FDockingPanelChk = nullptr;
}

void TSCWinDocks::PanelAllPdfUnDock(QWidget* panel) {
  if (GetPanelKindPdf(panel) == pkNone || !H.FormViewPdf() || !H.FormViewPdf()->IsDocked()) return;
  ShowDockPanel(panel, false, nullptr, true);
  State.PanelPdf = nullptr;
  State.DockedPdf = false;
  H.FormViewPdf()->FDockingPanel = nullptr;
  H.ForgetShownTitle();
}

void TSCWinDocks::PanelAllChkEndDock() {
  if (H.FormCheck() && FDockingRectChk.isValid() && !H.FormCheck()->parentWidget()) H.FormCheck()->resize(FDockingRectChk);
}

void TSCWinDocks::PanelAllPdfEndDock() {
  if (H.FormViewPdf() && FDockingRectPdf.isValid() && !H.FormViewPdf()->IsDocked()) H.FormViewPdf()->resize(FDockingRectPdf);
}

QWidget* TSCWinDocks::SplitterOf(const QWidget* panel) const {
  if (panel == Panels().LeftChk) return Panels().SplitterLeftChk;
  if (panel == Panels().RightChk) return Panels().SplitterRightChk;
  if (panel == Panels().BottomChk) return Panels().SplitterBottomChk;
  if (panel == Panels().LeftPdf) return Panels().SplitterLeftPdf;
  if (panel == Panels().RightPdf) return Panels().SplitterRightPdf;
  if (panel == Panels().BottomPdf) return Panels().SplitterBottomPdf;
  return nullptr;
}

bool TSCWinDocks::TakeCheckWindow(TFormCheckTabSC* w) {
  if (auto* a = w->findChild<QAction*>(QStringLiteral("Dockable")))
    QObject::connect(a, &QAction::toggled, w, [this](bool on) {
      if (!on) FloatDockChk();
    });
  w->DockPanelAt = [this, w](const QPoint& at) -> QWidget* {
    QRect r;
    FLastDockOverPos = at;
    const int zone = FormDockOver(w, at, r) ? GetDockZone(r, at, true) : dzNone;
    return GetPanelChkOfKind(zone == dzLeft ? pkLeft : zone == dzRight ? pkRight : zone == dzBottom ? pkBottom : pkNone);
  };
  w->DockDragMoved = [this](const QPoint& at) { FLastDockOverPos = at; };
  w->DockDropped = [this, w](QWidget*) { return CMDockClient(w, FLastDockOverPos); };
  w->DockDragEnded = [this] { PanelAllChkEndDock(); };
  QWidget* panel = State.DockedChk && w->Dockable ? GetPanelChkOfKind(H.DockLayout().dockingIndexChk) : nullptr;
  if (!panel) return false;
  State.PanelChk = panel;
  ShowDockPanel(panel, true, w);
  return true;
}

void TSCWinDocks::TakeViewPdf(TFormViewPdf* v) {
  if (v->Dockable)
    QObject::connect(v->Dockable, &QAction::toggled, v, [this](bool on) {
      if (!on) FloatDockPdf();
    });
  QWidget* panel = State.DockedPdf ? GetPanelPdfOfKind(H.DockLayout().dockingIndexPdf) : nullptr;
  if (!panel) {
    v->SetUndocking();
    v->show();
    return;
  }
  State.PanelPdf = panel;
  v->FDockingPanel = panel;
  ShowDockPanel(panel, true, nullptr, true);
  v->SetDocking(panel);
  PanelAllPdfDockDrop(panel);
}

}  // namespace plovit::cadastre::gui

#include "RozIRIDock.h"

#include <algorithm>

#include <QRubberBand>
#include <QSplitter>
#include <QTimer>
#include <vector>

#include "CaptionWrap.h"
#include "FormCheckTabSC.h"
#include "FormLimUAT.h"
#include "MyIniFis.h"
#include "PanelKit.h"
#include "UATWorkSteps.h"

namespace plovit::cadastre::gui {

void TRozIRIDock::MakePanels() {
  PanelLeftChk = ui::MakeDockPanel("PanelLeftChk", pkLeft);
  PanelRightChk = ui::MakeDockPanel("PanelRightChk", pkRight);
  PanelBottomChk = ui::MakeDockPanel("PanelBottomChk", pkBottom);
  PanelLeftLim = ui::MakeDockPanel("PanelLeftLim", pkLeft);
  PanelRightLim = ui::MakeDockPanel("PanelRightLim", pkRight);
  PanelBottomLim = ui::MakeDockPanel("PanelBottomLim", pkBottom);
}
QWidget* TRozIRIDock::CheckPanel(int kind) const {
  return kind == pkLeft ? PanelLeftChk : kind == pkRight ? PanelRightChk : kind == pkBottom ? PanelBottomChk : nullptr;
}
void TRozIRIDock::ShowDockPanel(QWidget* panel, bool visible, bool remembered) {
  if (!panel) return;
  const int kind = panel->property("kind").toInt();
  const bool side = kind != pkBottom;
  panel->setVisible(visible);
  auto* split = qobject_cast<QSplitter*>(panel->parentWidget());
  if (!split || !visible) return;
  std::vector<bool> shown;
  for (int i = 0; i < split->count(); ++i) shown.push_back(split->widget(i)->isVisible());
  const int client = side ? W.ClientGlobalRect().width() : W.ClientGlobalRect().height();
  const bool lim = IsLimPanel(panel);
  const QSize rect = lim ? FDockingRectLim : FDockingRectChk;
  const int stored = remembered ? (side ? rect.width() : rect.height()) : 0;
  // Beside the other window's panel on the same side the new one takes half
  // its size, so that both stay usable; else a third of the window.
  const QWidget* other = lim ? CheckPanel(kind) : LimPanel(kind);
  const int otherSize = other && other->isVisible() ? (side ? other->width() : other->height()) : 0;
  split->setSizes(UATDockSplitSizes(split->sizes(), shown, split->indexOf(panel), stored, otherSize, client));
}
QWidget* TRozIRIDock::CheckPanelAt(const QPoint& globalPos) const {
  switch (UATDockZone(DockGeometry(), globalPos, true).zone) {
    case dzLeft: return PanelLeftChk;
    case dzRight: return PanelRightChk;
    case dzBottom: return PanelBottomChk;
    default: return nullptr;
  }
}
void TRozIRIDock::ShowDockPreview(const QPoint& globalPos, bool forCheck) {
  const TSCDockHit hit = UATDockZone(DockGeometry(forCheck), globalPos, forCheck);
  if (hit.zone == dzNone || hit.dockRect.isEmpty()) {
    HideDockPreview();
    return;
  }
  if (!FDockPreview) {
    FDockPreview = NewNamed<QRubberBand>("DockPreview", QRubberBand::Rectangle, &W.HostWindow());
  }
  FDockPreview->setGeometry(QRect(W.HostWindow().mapFromGlobal(hit.dockRect.topLeft()), hit.dockRect.size()));
  FDockPreview->show();
  FDockPreview->raise();
}
void TRozIRIDock::HideDockPreview() {
  if (FDockPreview) FDockPreview->hide();
}
bool TRozIRIDock::DockCheckWindow(QWidget* panel, bool remembered) {
  if (!W.FormCheck() || !panel) return false;
  if (panel != PanelLeftChk && panel != PanelRightChk && panel != PanelBottomChk) return false;
  if (FDockingPanelChk == panel && W.FormCheck()->IsDocked()) return true;
  if (W.FormCheck()->IsDocked()) W.FormCheck()->SetUndocking();
  ShowDockPanel(panel, true, remembered);
  // Under the table the window needs no more than its title and a line: the
  // table keeps its five rows on a small screen.
  if (panel == PanelBottomChk) W.FormCheck()->setMinimumHeight(std::min(W.FormCheck()->minimumHeight(), 60));
  const bool ok = W.FormCheck()->SetDocking(panel);
  if (!ok) {
    ShowDockPanel(panel, false);
    return false;
  }
  FDockingPanelChk = panel;
  FDockingRectChk = panel->size();
  return true;
}
void TRozIRIDock::UndockCheckWindow() {
  if (!W.FormCheck() || !W.FormCheck()->IsDocked()) return;
  if (FDockingPanelChk) FDockingRectChk = FDockingPanelChk->size();
  W.FormCheck()->SetUndocking();  // the ParentChange hides the panel
  if (FDockingRectChk.isValid()) W.FormCheck()->resize(FDockingRectChk);
}
void TRozIRIDock::AttachCheckWindow() {
  TFormCheckTabSC* chk = W.FormCheck();
  chk->DockPanelAt = [this](const QPoint& at) { return CheckPanelAt(at); };
  chk->DockDropped = [this](QWidget* panel) {
    HideDockPreview();
    return DockCheckWindow(panel);
  };
  chk->DockDragMoved = [this](const QPoint& at) { ShowDockPreview(at); };
  chk->DockDragEnded = [this] { HideDockPreview(); };
  if (FDockingPanelChk) {
    DockCheckWindow(FDockingPanelChk, true);
  } else {
    // (At the size it was left with.)
    DockCheckWindow(PanelBottomChk, true);
    UndockCheckWindow();
  }
}
void TRozIRIDock::CheckWindowHidden() {
  // (Moving between panels hides it while its parent is still the one it
  // leaves.)
  QWidget* p = W.FormCheck()->parentWidget();
  if (p && p == FDockingPanelChk && !p->isHidden()) {
    FDockingRectChk = p->size();
    ShowDockPanel(p, false);
  }
}
void TRozIRIDock::CheckWindowReparented() {
  // Docked by dragging, or taken out of its panel.
  QWidget* p = W.FormCheck()->parentWidget();
  const bool panel = p == PanelLeftChk || p == PanelRightChk || p == PanelBottomChk;
  if (panel && p != FDockingPanelChk) {
    if (FDockingPanelChk) ShowDockPanel(FDockingPanelChk, false);
    FDockingPanelChk = p;
    if (p->isHidden()) ShowDockPanel(p, true, false);
    FDockingRectChk = p->size();
  } else if (!panel && FDockingPanelChk) {
    ShowDockPanel(FDockingPanelChk, false);
    FDockingPanelChk = nullptr;
    if (FDockingRectChk.isValid())
      QTimer::singleShot(0, &W.HostWindow(), [this] {
        if (W.FormCheck() && !W.FormCheck()->IsDocked()) W.FormCheck()->resize(FDockingRectChk);
      });
  }
}
void TRozIRIDock::AttachLimWindow() {
  W.FormLimUAT()->DockPanelAt = [this](const QPoint& at) { return LimPanelAt(at); };
  W.FormLimUAT()->DockDragMoved = [this](const QPoint& at) { ShowDockPreview(at, false); };
}
QWidget* TRozIRIDock::LimPanelToOpen() const {
  QWidget* panel = W.FormLimUAT()->IsDocked() ? W.FormLimUAT()->DockPanel()
                   : FDockingPanelLim         ? FDockingPanelLim
                                              : LimPanel(FLim.Index);
  return panel ? panel : PanelRightLim;
}
void TRozIRIDock::LimPanelLeft(QWidget* panel) {
  FDockingRectLim = panel->size();
  FDockingPanelLim = panel;
  ShowDockPanel(panel, false);
}
void TRozIRIDock::LimDockedInto(QWidget* in) {
  HideDockPreview();
  for (QWidget* p : {PanelLeftLim, PanelRightLim, PanelBottomLim}) {
    if (p == in || !p->isVisible()) continue;
    // The size it had, for the next time the window docks.
    FDockingRectLim = p->size();
    ShowDockPanel(p, false);
  }
  if (!in) return;
  FDockingPanelLim = in;
  // Dropped there: the panel is sized afresh (beside the check window's
  // panel on that side, half of it).
  if (!in->isVisible()) ShowDockPanel(in, true, false);
}
void TRozIRIDock::ReadSettings(const TIniFis& ini, const QString& s) {
  // The check window's panel and the limits window's (an index outside
  // 0..2: none, it floats).
  FChk = UATReadDockState(ini, s, kDockKeysChk, pkBottom);
  FDockingPanelChk = CheckPanel(FChk.Index);
  FDockingRectChk = FChk.Rect;
  FLim = UATReadDockState(ini, s, kDockKeysLim, pkRight);
  FDockingPanelLim = LimPanel(FLim.Index);
  FDockingRectLim = FLim.Rect;
}
void TRozIRIDock::WriteSettings(TIniFis& ini, const QString& s, bool atCreation) {
  // The check window: shown, docked where, and its docked size.
  // (The window is already hidden: what counts is whether they were shown.)
  const auto kindOf = [](const QWidget* panel) { return panel ? panel->property("kind").toInt() : -1; };
  const TFormCheckTabSC* chk = W.FormCheck();
  if (FDockingPanelChk && !FDockingPanelChk->isHidden()) FDockingRectChk = FDockingPanelChk->size();
  UATWriteDockState(ini, s, kDockKeysChk,
                    atCreation ? TUATDockState{FChk.Visible, FChk.Docked, FChk.Index, FDockingRectChk}
                               : TUATDockState{chk && !chk->isHidden(), chk && chk->IsDocked(),
                                               kindOf(FDockingPanelChk), FDockingRectChk});
  const TFormLimUAT* lim = W.FormLimUAT();
  if (FDockingPanelLim && !FDockingPanelLim->isHidden()) FDockingRectLim = FDockingPanelLim->size();
  UATWriteDockState(ini, s, kDockKeysLim,
                    atCreation ? TUATDockState{FLim.Visible, FLim.Docked, FLim.Index, FDockingRectLim}
                               : TUATDockState{lim && !lim->isHidden(), lim && lim->IsDocked(),
                                               kindOf(FDockingPanelLim), FDockingRectLim});
}
TUATDockGeometry TRozIRIDock::DockGeometry(bool forCheck) const {
  TUATDockGeometry g;
  const auto global = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
  g.Client = W.ClientGlobalRect();
  g.TableArea = W.TableAreaGlobalRect();
  g.GridArea = W.GridAreaGlobalRect();
  // The other window's panels that show on each side.
  const auto shown = [&](QWidget* p) { return p && p->isVisible() ? global(p) : QRect(); };
  g.OtherLeft = shown(forCheck ? PanelLeftLim : PanelLeftChk);
  g.OtherRight = shown(forCheck ? PanelRightLim : PanelRightChk);
  g.OtherBottom = shown(forCheck ? PanelBottomLim : PanelBottomChk);
  return g;
}
QWidget* TRozIRIDock::LimPanel(int kind) const {
  return kind == pkLeft ? PanelLeftLim : kind == pkRight ? PanelRightLim : kind == pkBottom ? PanelBottomLim : nullptr;
}
bool TRozIRIDock::IsLimPanel(const QWidget* panel) const {
  return panel && (panel == PanelLeftLim || panel == PanelRightLim || panel == PanelBottomLim);
}
QWidget* TRozIRIDock::LimPanelAt(const QPoint& globalPos) const {
  switch (UATDockZone(DockGeometry(false), globalPos, false).zone) {
    case dzLeft: return PanelLeftLim;
    case dzRight: return PanelRightLim;
    case dzBottom: return PanelBottomLim;
    default: return nullptr;
  }
}

}  // namespace plovit::cadastre::gui

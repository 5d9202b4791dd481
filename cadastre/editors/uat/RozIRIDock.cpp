#include "RozIRIDock.h"

#include <QRubberBand>
#include <QSplitter>

#include "FormCheckTabSC.h"

namespace plovit::cadastre::gui {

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
  QList<int> sizes = split->sizes();
  const int idx = split->indexOf(panel);
  int total = 0;
  for (int s : sizes) total += s;
  const int client = side ? W.ClientGlobalRect().width() : W.ClientGlobalRect().height();
  const bool lim = IsLimPanel(panel);
  const QSize rect = lim ? FDockingRectLim : FDockingRectChk;
  const int stored = remembered ? (side ? rect.width() : rect.height()) : 0;
  // Beside the other window's panel on the same side the new one takes half
  // its size, so that both stay usable; else a third of the window.
  const QWidget* other = lim ? CheckPanel(kind) : LimPanel(kind);
  const int otherSize = other && other->isVisible() ? (side ? other->width() : other->height()) : 0;
  const int want = stored > 0 && stored < total * 2 / 3 ? stored : SCDockPanelSize(true, otherSize, client);
  int others = 0;
  for (int i = 0; i < sizes.size(); ++i)
    if (i != idx && split->widget(i)->isVisible()) ++others;
  for (int i = 0; i < sizes.size(); ++i) {
    if (i == idx) sizes[i] = want;
    else if (split->widget(i)->isVisible()) sizes[i] = std::max(50, (total - want) / std::max(1, others));
  }
  split->setSizes(sizes);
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
    FDockPreview = new QRubberBand(QRubberBand::Rectangle, &W.HostWindow());
    FDockPreview->setObjectName(QStringLiteral("DockPreview"));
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

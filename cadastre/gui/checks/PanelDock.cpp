#include "PanelDock.h"

#include <QLayout>
#include <QRect>
#include <QSize>
#include <QVBoxLayout>
#include <QWidget>

#include <utility>

#include "MsgTreeDelegate.h"

namespace plovit::cadastre::gui {

TPanelDock::TPanelDock(QWidget* window, TParams params) : FWindow(window), FParams(std::move(params)) {}

void TPanelDock::Reparent(QWidget* parent, bool docked) {
  FMoving = true;
  FWindow->setParent(parent, docked ? Qt::Widget : Qt::Tool);
  FMoving = false;
  for (QWidget* w : FParams.DockedOnly) w->setVisible(docked);
  for (QWidget* w : FParams.FloatingOnly) w->setVisible(!docked);
}

bool TPanelDock::Dock(QWidget* panel) {
  if (!panel) return false;
  if (FPanel == panel) return true;
  if (FParams.CanDock && !FParams.CanDock()) return false;
  for (QWidget* w : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w != FWindow && w->objectName().startsWith(FParams.KindName)) return false;
  FPanel = panel;
  Reparent(panel, true);
  if (!panel->layout()) {
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
  }
  panel->layout()->addWidget(FWindow);
  if (FParams.Docked) FParams.Docked(panel);
  FWindow->show();
  return true;
}

bool TPanelDock::Float() {
  if (!FPanel) return false;
  const QPoint at = FWindow->mapToGlobal(QPoint(0, 0));
  const QSize size = FPanel->size();
  if (FPanel->layout()) FPanel->layout()->removeWidget(FWindow);
  QWidget* owner = FParams.FloatsAlone ? nullptr : FPanel->window();
  FPanel = nullptr;
  Reparent(owner, false);
  if (FParams.Floated) FParams.Floated();
  FWindow->resize(size);
  FWindow->move(at);
  FWindow->show();
  return true;
}

QWidget* TPanelDock::PanelUnder(QWidget* panel, const QPoint& globalPos) {
  if (!panel || !panel->isVisible()) return nullptr;
  return QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size()).contains(globalPos) ? panel : nullptr;
}

TPanelDock::TParams MsgWindowDockParams(const bool& dockable, QWidget* close, QWidget* bevelTop,
                                        QPointer<QWidget>& ownerPanel, std::function<void(int dpi)> setSizesToDpi,
                                        std::function<void()> shareKeys) {
  return {.KindName = QStringLiteral("FormCheckTab"),
          .CanDock = [&dockable] { return dockable; },
          .DockedOnly = {close},
          .FloatingOnly = {bevelTop},
          .Docked =
              [&ownerPanel, setSizesToDpi, shareKeys](QWidget* panel) {
                ownerPanel = panel;
                setSizesToDpi(WidgetScreenDpi(panel));
                shareKeys();
              },
          .Floated = shareKeys};
}

}  // namespace plovit::cadastre::gui

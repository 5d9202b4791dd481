#include "MenuToolBar.h"
#include "FormPlace.h"

#include <QMenu>
#include <QToolButton>

namespace plovit::ui {

QPoint TMenuToolBar::MenuPosition(const QToolButton* button, const QMenu* menu) const {
  QPoint p = button->mapToGlobal(QPoint(button->width(), button->height()));
  const QSize ms = menu->sizeHint();
  TMonitor m = MonitorOfPoint(p);
  if (p.y() + ms.height() > m.BoundsRect.Bottom) p.ry() -= button->height() + ms.height();
  return QPoint(p.x() - ms.width(), p.y());
}

bool TMenuToolBar::CheckMenuDropdown(QToolButton* button) {
  if (!button || !button->menu() || MenuAlignType != TMenuAlignType::maRight) return false;
  QMenu* menu = button->menu();
  menu->exec(MenuPosition(button, menu));
  return true;
}

}  // namespace plovit::ui

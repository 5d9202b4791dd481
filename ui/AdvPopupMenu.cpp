#include "AdvPopupMenu.h"

namespace plovit::ui {

QAction* TAdvPopupMenu::Popup(int x, int y) {
  QAction* chosen = exec(QPoint(x, y));
  if (OnClose) OnClose(this);
  return chosen;
}

}  // namespace plovit::ui

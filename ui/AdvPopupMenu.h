// A popup menu that reports when it has closed, whether a command was chosen or not.
#pragma once

#include <QMenu>
#include <functional>

namespace plovit::ui {

class TAdvPopupMenu : public QMenu {
  Q_OBJECT
 public:
  using QMenu::QMenu;
  std::function<void(TAdvPopupMenu*)> OnClose;
  // Shows the menu at the screen point and returns once it has closed.
  QAction* Popup(int x, int y);
};

}  // namespace plovit::ui

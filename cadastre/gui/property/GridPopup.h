// The context menu of the property dialogs' grids: cut, copy, paste, delete
// and select all (and, for the units grid, find, find next, replace and the
// two automatic fits), with their shortcuts, enabled as the grid allows when
// the menu opens. afterChange runs after a change of the cells.
#pragma once

#include <functional>

class QMenu;
class QWidget;

namespace plovit {
class TXStringGrid;
}

namespace plovit::cadastre::gui {

QMenu* MakeGridPopup(QWidget* owner, TXStringGrid* grid, bool withFind, const std::function<void()>& afterChange);

}  // namespace plovit::cadastre::gui

// The find and edit menu of a table dialog's grid (the detachments table, the
// text replacements): find, find next, replace, cut, copy, paste, delete and
// select all with their keys, the states following the grid when the menu
// opens and when the grid takes the focus.
#pragma once

#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace plovit {
class TXStringGrid;
}

namespace plovit::survey::gui {

class TGridEditMenu {
 public:
  // capt(line, text): the window's caption of a grid-menu line (135–149);
  // edited runs after a cut, paste or delete; update runs before the menu
  // opens and when the grid takes the focus (after the menu's own states).
  void Build(QWidget* owner, TXStringGrid* grid, const std::function<QString(int, const char*)>& capt,
             std::function<void()> edited, std::function<void()> update = {});
  // An item added after select all (its own separator first when asked).
  QAction* Add(const QString& text, bool separator, std::function<void()> run);
  void Update();
  // The menu and its eight items (find, find next, replace, cut, copy,
  // paste, delete, select all, in this order) named as the window names them.
  void SetNames(const char* menu, const char* const (&items)[8]);

  QMenu* Menu = nullptr;
  QAction *Find = nullptr, *FindNext = nullptr, *Replace = nullptr, *Cut = nullptr, *Copy = nullptr, *Paste = nullptr,
          *Delete = nullptr, *SelAll = nullptr;

 private:
  TXStringGrid* FGrid = nullptr;
  QWidget* FOwner = nullptr;
};

}  // namespace plovit::survey::gui

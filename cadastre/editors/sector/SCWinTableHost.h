// The sector window's table as the window's parts use it: its selection,
// its cell editor, its focus and its repainting. The window implements it;
// no part holds the table itself.
#pragma once

#include "XStringGrid.h"

namespace plovit::cadastre::gui {

class TSCTableHost {
 public:
  // The selected cells, and a new selection (the current cell its top-left).
  virtual TGridRect TableSelection() const = 0;
  virtual void SelectTableCells(const TGridRect& cells) = 0;
  // Whole rows are selected.
  virtual bool TableRowsSelected() const = 0;
  // The cell being typed into ends its editing (its text taken).
  virtual void EndTableCellEdit() = 0;
  virtual void FocusTable() = 0;
  virtual void RepaintTable() = 0;
  // The editor's window activated (brought to the front, given the keys).
  virtual void ActivateEditor() = 0;

 protected:
  ~TSCTableHost() = default;
};

}  // namespace plovit::cadastre::gui

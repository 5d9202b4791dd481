// The sector window's table as the window's parts use it: its selection,
// its cell editor, its focus and its repainting. The window implements it;
// no part holds the table itself.
#pragma once

#include <QColor>
#include <QString>

#include "XStringGrid.h"

class QWidget;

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
  // The current cell's row and column, each moved on its own.
  virtual void SetTableRow(int row) = 0;
  virtual void SetTableCol(int col) = 0;
  virtual int TableRowCount() const = 0;
  virtual int TableFixedRows() const = 0;
  // The coloured hint over the table (ui::ShowColorHint's parameters).
  virtual void ShowTableHint(const QString& text, int width, bool centred, bool keepShown, int offsetY,
                             const QColor& fontColor = QColor(), int fontSize = 0) = 0;
  // The editor's window activated (brought to the front, given the keys).
  virtual void ActivateEditor() = 0;
  // The parent of the dialogs and menus a part opens (modal to the editor
  // and placed over it).
  virtual QWidget* DialogParent() = 0;
  // The current cell's row.
  virtual int TableRow() const = 0;

 protected:
  ~TSCTableHost() = default;
};

}  // namespace plovit::cadastre::gui

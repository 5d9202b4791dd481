// The sector window's table as the window's parts use it (its selection,
// its cell editor, its columns' locks, its focus and its repainting) and
// the few services of the window they share (the dialogs' parent, its
// named commands, its resolution). The window implements it; no part holds
// the table or the window itself.
#pragma once

#include <QColor>
#include <QKeySequence>
#include <QPoint>
#include <QString>
#include <functional>

#include "XStringGrid.h"

class QAction;
class QMenu;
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
  // The table exists (it is made after some parts).
  virtual bool TableMade() const = 0;
  // The selection as the user made it (TableSelection: widened to whole
  // rows where rows are selected).
  virtual TGridRect TableRawSelection() const = 0;
  virtual int TableFixedCols() const = 0;
  virtual int TableColCount() const = 0;
  virtual QString TableCell(int col, int row) const = 0;
  // A column refuses changes, or is greyed.
  virtual bool TableColumnLocked(int col) const = 0;
  virtual bool TableColumnEnabled(int col) const = 0;
  virtual void SetTableColumnLock(int col, bool locked, bool enabled) = 0;
  // The table painted again when the events are next handled.
  virtual void UpdateTable() = 0;
  // The cell being typed into stopped (its text kept as typed).
  virtual void StopTableCellEditing() = 0;
  // Every action of the window of that name enabled or not (the tool bars
  // show some of the menus' commands too); the first of them; an action
  // whose keys work anywhere in the window.
  virtual void EnableCommands(const QString& name, bool on) = 0;
  virtual QAction* WindowCommand(const QString& name) const = 0;
  virtual void AddWindowAction(QAction* action) = 0;
  // The window's menu of that name (null when none).
  virtual QMenu* WindowMenu(const QString& name) const = 0;
  // Keys that run run anywhere in the window.
  virtual void AddWindowShortcut(const QKeySequence& keys, std::function<void()> run) = 0;
  // The bottom-left corner of a cell, on the screen.
  virtual QPoint TableCellBottomLeft(int col, int row) const = 0;
  // A size in pixels at the editor's resolution.
  virtual int ScaleToEditorDpi(int px) const = 0;

 protected:
  ~TSCTableHost() = default;
};

}  // namespace plovit::cadastre::gui

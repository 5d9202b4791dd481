// The sector window's work and table as the window's parts use them and the
// few services of the window they share (the hint over the table, the
// dialogs' parent, its named commands, its resolution). The window implements it; no
// part holds the window itself.
#pragma once

#include <QColor>
#include <QKeySequence>
#include <QString>
#include <functional>

#include "EditingNames.h"
#include "XStringGrid.h"

class QAction;
class QMenu;
class QWidget;

namespace plovit::cadastre::editing {
class TCMAddress;
class TSCEditor;
}  // namespace plovit::cadastre::editing

namespace plovit::cadastre::gui {

class TSCTableHost {
 public:
  // The work every part edits: the editor, its address, and whether a
  // command of the editor is running.
  virtual TSCEditor& Editor() = 0;
  virtual TCMAddress& Address() = 0;
  virtual bool IsProcessBusy() const = 0;
  // The table of properties (made after some parts: TableMade says when).
  virtual TXStringGrid& Table() const = 0;
  virtual bool TableMade() const = 0;
  // The coloured hint over the table (ui::ShowColorHint's parameters).
  virtual void ShowTableHint(const QString& text, int width, bool centred, bool keepShown, int offsetY,
                             const QColor& fontColor = QColor(), int fontSize = 0) = 0;
  // The editor's window activated (brought to the front, given the keys).
  virtual void ActivateEditor() = 0;
  // The parent of the dialogs and menus a part opens (modal to the editor
  // and placed over it).
  virtual QWidget* DialogParent() = 0;
  // The font family of the editor's window, for the dialogs that take one.
  virtual QString DialogFontFamily() const = 0;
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
  // A size in pixels at the editor's resolution.
  virtual int ScaleToEditorDpi(int px) const = 0;

 protected:
  ~TSCTableHost() = default;
};

// A cell still being typed taken into its row, as leaving it would, before a
// command works on the rows; with no edit open the focus stays where it is.
void TakeCellEditSC(TXStringGrid& table);

}  // namespace plovit::cadastre::gui

// What the table's menu of the multiple-cadastre window (TCMGridMenuPart)
// asks of the window.
#pragma once

#include <QString>

#include "EditingNames.h"
#include "GenCMEditor.h"

class QWidget;

namespace plovit {
class TXStringGrid;
}
namespace plovit::cadastre {
class TMemRowStore;
}

namespace plovit::cadastre::gui {

// What the table's menu asks of the window: the owner of its menu, dialogs
// and connections, the core, the table and its rows, the clipboard copy, the
// search of the whole table, what follows a change of the history, and the
// frame of a command.
class TCMGridMenuHost {
 public:
  // The window: the parent of the menu and the dialogs, the context of the
  // connections.
  virtual QWidget& GridMenuOwner() = 0;
  virtual TCMEditor& Editor() = 0;
  // The table the menu serves, and its rows.
  virtual TXStringGrid& GridMenuGrid() = 0;
  virtual TMemRowStore& GridMenuRows() = 0;
  // A command's frame (the edits ended, nothing running); the commands'
  // states refreshed after one.
  virtual bool CommandFrame(bool endEditing = true) = 0;
  virtual void UpdateCommandStates() = 0;
  // The description columns' lock let go.
  virtual void ReleaseColDescLock() = 0;
  // A text asked under a prompt (false: cancelled).
  virtual bool InputQueryCM(const QString& prompt, QString& value) = 0;
  // The selection on the clipboard with the table's own payload.
  virtual void CopySelectionToClipboard() = 0;
  // Every cell holding the text listed in the message window; true when
  // something was found.
  virtual bool FindAllInGridCM(const QString& text, bool asciiFold, bool matchCase, bool inSelection) = 0;
  // The rows changed under the history: the cells' hints and the row menu's
  // states worked out again, the count of the works shown again.
  virtual void ForgetRowStatesCM() = 0;
  virtual void UpdateNrTotLucr() = 0;

 protected:
  ~TCMGridMenuHost() = default;
};

}  // namespace plovit::cadastre::gui

// What the work-options panel of the multiple-cadastre window
// (TCMOptionsPanel) asks of the window.
#pragma once

#include <QString>

#include "GenCMAddress.h"
#include "EditingNames.h"
#include "GenCMEditor.h"
#include "WindowBus.h"

class QWidget;

namespace plovit {
class TXStringGrid;
}
namespace plovit::cadastre {
class TMemRowStore;
class TWorkUndoStack;
}

namespace plovit::cadastre::gui {

// What the work-options panel asks of the window: the owner of its
// animation, dialogs and connections, the core (absent while the window is
// made), the table and its rows' history, the place of the works, the title,
// the folder dialog, and the busy test.
class TCMOptionsPanelHost {
 public:
  // The window: the parent of the dialogs, the context of the connections,
  // its style's icons and scale.
  virtual QWidget& PanelOwner() = 0;
  // The core; HasEditorCM false while the window is being made.
  virtual bool HasEditorCM() const = 0;
  virtual TCMEditor& Editor() = 0;
  virtual WindowHandle BusHandle() const = 0;
  // The table (its cell editor ended, redrawn) and its rows.
  virtual TXStringGrid& PanelGridCM() = 0;
  virtual TMemRowStore& PanelRowsCM() = 0;
  // The place of the works the panel's boxes show and choose.
  virtual TCMAddress& PanelAddressCM() = 0;
  virtual bool IsBusyCM() const = 0;
  // The panel closed or opened, and whether it is open; the window's title
  // after a change.
  virtual void SetOptPanelOpen(bool open, bool animate = true) = 0;
  virtual bool OptPanelOpen() const = 0;
  virtual void UpdateTitle() = 0;
  // The folder dialog under a title.
  virtual QString ChooseFolderCM(const QString& title, const QString& dir) = 0;

 protected:
  ~TCMOptionsPanelHost() = default;
};

}  // namespace plovit::cadastre::gui

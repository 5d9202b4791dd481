// What the docking panels part of the multiple-cadastre window
// (TCMDockPanels) asks of the window: the window itself, its bus handle, the
// check window that docks, the top panels realigned after a panel changed,
// the window's own placement (left, right, in front) that an arrangement with
// the CAD window releases, and the layout that keeps where the check window
// is docked.
#pragma once

#include "GenCMEditor.h"
#include "GenCMRules.h"
#include "WindowBus.h"

class QMainWindow;

namespace plovit::cadastre::gui {

class TFormCheckTabCM;

class TCMDocksHost {
 public:
  // The window the panels stand in (its client area sizes them; the
  // arrangement places it beside the CAD window).
  virtual QMainWindow* DocksWindow() = 0;
  virtual WindowHandle BusHandle() const = 0;
  // The check window (null while none was made).
  virtual TFormCheckTabCM* CheckWindow() const = 0;
  // The strip above the table follows what stands left of the table.
  virtual void AlignTopPanels() = 0;
  // The window's placement: its bounds of before, and the front placement
  // given up at closing.
  virtual TCMWindowPlacement& Placement() = 0;
  virtual void PlaceClick(TCMWindowPlacement::TButton b, bool down) = 0;
  // The placement let go and its three buttons released, enabled as the
  // arrangement allows.
  virtual void ReleasePlacement(bool buttonsEnabled) = 0;
  // Whether and where the check window is docked, as the window's layout
  // keeps it.
  virtual TCMLayout& DockLayout() = 0;

 protected:
  ~TCMDocksHost() = default;
};

}  // namespace plovit::cadastre::gui

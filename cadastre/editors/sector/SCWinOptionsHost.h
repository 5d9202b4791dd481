// What the work options panel of the sector editor's window (TSCWinOptions)
// asks of the window: the editor, its table, rows and address (the work's
// data the panel edits are the panel's own), the program's options and the
// remembered layout, the
// few controls of the tool bar and the bottom bar it places itself between
// or hides, and the window's updates that follow a changed value.
#pragma once

#include "EditingNames.h"
#include "SCWinTableHost.h"
#include "WindowBus.h"

class QLabel;
class QLineEdit;
class QEvent;
class QObject;
class QRect;
class QToolButton;
class QWidget;

namespace plovit {
class TEditReal;
}
namespace plovit::cadastre {
class TMemRowStore;
struct TGenValueOptVUD;
}
namespace plovit::cadastre::editing {
struct TSCLayout;
}  // namespace plovit::cadastre::editing

namespace plovit::cadastre::gui {

class TFormCheckTabSC;
class TSCWinBatches;

// The window's controls the panel places itself by, hides while it is open
// or reads.
struct TSCOptionsBars {
  QWidget* Toolbar = nullptr;     // the tool bar above the table
  QWidget* BottomBar = nullptr;   // the bar of the file buttons
  QToolButton* MenuButton = nullptr;  // the button that opens and shuts the panel
  QLineEdit* SearchBox = nullptr;     // the land-identifier search box
  QLabel* PropertyCount = nullptr;
  TEditReal* TotalArea = nullptr;
};

class TSCOptionsHost : public TSCTableHost {
 public:
  // Whether the editor exists yet, and the work's rows (none before they
  // exist): the panel is built before them.
  virtual bool EditorMade() const = 0;
  virtual TMemRowStore* WorkRows() const = 0;
  // The window's client area, on the screen (the panel slides in over it).
  virtual QRect ClientArea() const = 0;
  // An event of one of the panel's controls, handled as the window's own
  // (true: taken).
  virtual bool PanelControlEvent(QObject* watched, QEvent* event) = 0;
  virtual TGenValueOptVUD& ProgramOptions() = 0;
  virtual TSCLayout& RememberedLayout() = 0;
  virtual TSCOptionsBars OptionsBars() const = 0;
  virtual QToolButton* OptVUDButton() const = 0;
  // The description columns are locked (the row commands' lock).
  virtual bool DescLocked() const = 0;
  virtual WindowHandle BusHandle() const = 0;
  virtual void UpdateTitleLabel() = 0;
  virtual void UpdateReplaceStrButton() = 0;
  virtual int UpdateDescAllRowsSC(bool* stopped = nullptr) = 0;
  // The save menu's batches (their work-registration menu).
  virtual TSCWinBatches& Batches() = 0;
  // The sector message window (none until it is first opened).
  virtual TFormCheckTabSC* FormCheck() const = 0;

 protected:
  ~TSCOptionsHost() = default;
};

}  // namespace plovit::cadastre::gui

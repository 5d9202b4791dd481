// What the row menu of the multiple-cadastre window (TCMRowMenuPart) asks of
// the window.
#pragma once

#include <QString>

#include "GenCMAddress.h"
#include "GenCMChecks.h"
#include "EditingNames.h"
#include "GenCMEditor.h"
#include "WindowBus.h"

class QUrl;
class QWidget;

namespace plovit {
class TXStringGrid;
}
namespace plovit::cadastre {
struct TInfo;
class TMemRowStore;
}

namespace plovit::cadastre::gui {

class TFormViewPdf;

// What the row menu asks of the window: the owner of its menu, dialogs and
// connections, the core, the table and its rows, the options panel's state
// and the place of the works, the bottom button panel, the docked title
// viewer, the desktop, the progress bar and the frame of a command.
class TCMRowMenuHost {
 public:
  // The window: the parent of the menu and of the dialogs, the context of
  // the timers and connections.
  virtual QWidget& RowMenuOwner() = 0;
  virtual TCMEditor& Editor() = 0;
  virtual WindowHandle BusHandle() const = 0;
  // The table the row menu's button rides on, and its rows.
  virtual TXStringGrid& RowMenuGrid() = 0;
  virtual TMemRowStore& RowMenuRows() = 0;
  virtual const TCMAddress& RowMenuAddress() const = 0;
  // The table scrolled or resized: the row menu's button placed again.
  virtual void XStringGridParcScrollHorizontal() = 0;
  virtual void XStringGridParcScrollVertical() = 0;
  virtual void XStringGridParcResize() = 0;
  // Rows the wheel passes in column 9 show no title.
  virtual bool WheelPassesTitlesCM() const = 0;
  // A command's frame (the edits ended, nothing running), the busy test, the
  // rows changed, the commands' states refreshed.
  virtual bool CommandFrame(bool endEditing = true) = 0;
  virtual bool IsBusyCM() const = 0;
  virtual void AfterRowsChanged() = 0;
  virtual void UpdateCommandStates() = 0;
  // The options panel: closed, its state, its work's data written into
  // info, its work date as typed, the unit's name chosen.
  virtual void SetOptPanelOpen(bool open, bool animate = true) = 0;
  virtual TCMPanel PanelStateCM() const = 0;
  virtual void PanelToInfoCM(TInfo& info) const = 0;
  virtual QString WorkDateText() const = 0;
  virtual QString PanelUatTextCM() const = 0;
  // The description columns' lock let go.
  virtual void ReleaseColDescLock() = 0;
  // The configuration file (empty: the program's).
  virtual QString BatchCfgFile() const = 0;
  // A text asked under a prompt (false: cancelled).
  virtual bool InputQueryCM(const QString& prompt, QString& value) = 0;
  // The bottom button panel (null before it is made) and a button put into it.
  virtual QWidget* BottomPanelCM() const = 0;
  virtual void AddBottomButtonCM(QWidget* w, QWidget* after = nullptr) = 0;
  // The title viewer (null while none was made), kept by the window, and
  // shown in its docking panel.
  virtual QWidget* TitleViewerCM() const = 0;
  virtual void SetTitleViewerCM(QWidget* viewer) = 0;
  virtual void ShowTitleViewerDockedCM(TFormViewPdf& viewer) = 0;
  // The desktop: a URL opened, a document opened.
  virtual bool ShellOpenCM(const QUrl& url) = 0;
  virtual bool OpenDocFileCM(const QString& file) = 0;
  // The progress bar and its stages.
  virtual void ProgressStartCM(int count) = 0;
  virtual void ProgressStepCM(int n = 1) = 0;
  virtual void ProgressEndCM() = 0;
  virtual void ClearProgressStages() = 0;

 protected:
  ~TCMRowMenuHost() = default;
};

}  // namespace plovit::cadastre::gui

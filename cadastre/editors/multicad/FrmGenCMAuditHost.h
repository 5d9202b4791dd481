// What the audit tools of the multiple-cadastre window (TCMAuditTools) ask
// of the window.
#pragma once

#include <QString>

#include "EditingNames.h"
#include "GenCMEditor.h"
#include "GenCMFromFiles.h"

class QWidget;

namespace plovit {
class TXStringGrid;
}

namespace plovit::cadastre::gui {

class TCMButtonRow;

// What the audit tools ask of the window: the owner of their dialogs and
// connections, the core, the table, the row their buttons join, the check
// window and its reports, the progress bar, and the frame of a command.
class TCMAuditHost {
 public:
  // The window: the parent of the dialogs, the context of the connections.
  virtual QWidget& AuditOwner() = 0;
  virtual TCMEditor& Editor() = 0;
  // The table the hints are shown at; the table commands' first row (null
  // when it is missing).
  virtual TXStringGrid& AuditGrid() = 0;
  virtual TCMButtonRow* TableButtonRowCM() const = 0;
  // A command's frame (the edits ended, nothing running) and the busy test.
  virtual bool CommandFrame(bool endEditing = true) = 0;
  virtual bool IsBusyCM() const = 0;
  // The description columns' lock let go.
  virtual void ReleaseColDescLock() = 0;
  // The check window made and shown; a report written into it.
  virtual bool OpenCheckWindowCM() = 0;
  virtual void ShowReportCM(const TCMReport& report) = 0;
  // The progress bar and its stages.
  virtual void ProgressStartCM(int count) = 0;
  virtual void ProgressStepCM(int n = 1) = 0;
  virtual void ProgressEndCM() = 0;
  virtual void ClearProgressStages() = 0;

 protected:
  ~TCMAuditHost() = default;
};

}  // namespace plovit::cadastre::gui

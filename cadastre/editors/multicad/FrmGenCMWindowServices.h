// What every part of the multiple-cadastre window asks of the window; each
// part's own host interface derives from it and adds only what is its own.
#pragma once

#include <QString>
#include <memory>

#include "GenCMAddress.h"
#include "GenCMChecks.h"
#include "EditingNames.h"
#include "GenCMEditor.h"
#include "WindowBus.h"

class QWidget;

namespace plovit {
class TSendCadCmd;
class TXStringGrid;
}
namespace plovit::ui {
class TProgressBarProc;
}
namespace plovit::cadastre {
struct TInfo;
class TMemRowStore;
}

namespace plovit::cadastre::gui {

class TCMButtonRow;
class TFormCheckTabCM;

class TCMWindowServices {
 public:
  // The window: the parent of the parts' dialogs and menus, the context of
  // their timers and connections; the core, the window's bus handle; the
  // table of works, its rows and the place of the works.
  virtual QWidget& Owner() = 0;
  virtual TCMEditor& Editor() = 0;
  virtual WindowHandle BusHandle() const = 0;
  virtual TXStringGrid& Grid() = 0;
  virtual TMemRowStore& Rows() = 0;
  virtual const TCMAddress& Address() const = 0;
  // A command's frame (hints hidden, the options panel closed, the edits
  // ended; false while something runs), the busy test, what follows a change
  // of the rows, the commands' states, the title and the count of the works
  // shown again.
  virtual bool CommandFrame(bool endEditing = true) = 0;
  virtual bool IsBusyCM() const = 0;
  virtual void AfterRowsChanged() = 0;
  virtual void UpdateCommandStates() = 0;
  virtual void UpdateTitle() = 0;
  virtual void UpdateNrTotLucr() = 0;
  // The options panel: opened or closed, its state, the work's data it holds
  // written into info, its work date as typed, the county chosen.
  virtual void SetOptPanelOpen(bool open, bool animate = true) = 0;
  virtual TCMPanel PanelStateCM() const = 0;
  virtual void PanelToInfoCM(TInfo& info) const = 0;
  virtual QString WorkDateText() const = 0;
  virtual QString PanelJudTextCM() const = 0;
  // The configuration file (empty: the program's); the description columns'
  // lock and its release; a per-row window open (brought forward).
  virtual QString BatchCfgFile() const = 0;
  virtual bool ColDescLocked() const = 0;
  virtual void ReleaseColDescLock() = 0;
  virtual bool IsRowWindowOpenCM() = 0;
  // The check window (null while none was made); made and shown; a report
  // written into it; a line of the batches' report.
  virtual TFormCheckTabCM* CheckWindow() const = 0;
  virtual bool OpenCheckWindowCM() = 0;
  virtual void ShowReportCM(const TCMReport& report) = 0;
  virtual void BatchReportLineCM(const QString& text, bool bold = false) = 0;
  // A text asked under a prompt (false: cancelled); a folder chosen under a
  // title.
  virtual bool InputQueryCM(const QString& prompt, QString& value) = 0;
  virtual QString ChooseFolderCM(const QString& title, const QString& dir) = 0;
  // The desktop: a folder shown, a document opened, a file shown in its
  // folder, the delay a saved folder waits for.
  virtual bool OpenFolderCM(const QString& dir) = 0;
  virtual bool OpenDocFileCM(const QString& file) = 0;
  virtual void ShowSavedFile(const QString& file) = 0;
  virtual int OpenDirDelayMs() const = 0;
  // The folder of the last rows saved as CPxml files (kept in the settings).
  virtual QString LastDirCPxmlCM() const = 0;
  virtual void SetLastDirCPxmlCM(const QString& dir) = 0;
  // The title viewer (null while none was made), the CAD's command sender
  // (made at its first use), the table commands' first row (null when
  // missing), the check button enabled again, the zoom-to-selection state.
  virtual QWidget* TitleViewerCM() const = 0;
  virtual std::unique_ptr<TSendCadCmd>& CadSenderCM() = 0;
  virtual TCMButtonRow* TableButtonRowCM() const = 0;
  virtual void EnableCheckDataButton() = 0;
  virtual bool ZoomSelDown() const = 0;
  // The progress bar: a stage of count operations started, one (or n)
  // passed, ended; the stages forgotten; the elapsed time.
  virtual ui::TProgressBarProc* ProgressBarCM() const = 0;
  virtual void ProgressStartCM(int count) = 0;
  virtual void ProgressStepCM(int n = 1) = 0;
  virtual void ProgressEndCM() = 0;
  virtual void ClearProgressStages() = 0;
  virtual void RestartElapsed() = 0;
  virtual qint64 ElapsedMs() const = 0;

 protected:
  ~TCMWindowServices() = default;
};

}  // namespace plovit::cadastre::gui

// What the file commands of the multiple-cadastre window (TCMFileCmds) ask
// of the window.
#pragma once

#include <QString>
#include <QStringList>

#include "GenCMAddress.h"
#include "GenCMChecks.h"
#include "EditingNames.h"
#include "GenCMEditor.h"
#include "GenCMFromFiles.h"

class QWidget;

namespace plovit {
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

class TFormCheckTabCM;
class TWorkProgressBar;

// What the file commands ask of the window: the owner of their dialogs and
// connections, the core, the table and its rows, the options panel's state
// and the place of the works, the check window and its reports, the dialogs
// of files and folders, the desktop, the progress bar and the elapsed time.
class TCMFileCmdsHost {
 public:
  // The window: the parent of the commands' dialogs, the context of their
  // timers and connections.
  virtual QWidget& FilesOwner() = 0;
  virtual TCMEditor& Editor() = 0;
  // The table the commands search, replace and fill, and its rows.
  virtual TXStringGrid& FilesGrid() = 0;
  virtual TMemRowStore& FilesRows() = 0;
  virtual const TCMAddress& FilesAddress() const = 0;
  // A command's frame (the edits ended, nothing running) and the busy test;
  // the commands' states refreshed after one.
  virtual bool CommandFrame(bool endEditing = true) = 0;
  virtual bool IsBusyCM() const = 0;
  virtual void UpdateCommandStates() = 0;
  // The options panel: closed, its state, the work's data it holds written
  // into info, its work date as typed, its work number (shown and set), the
  // count of the works shown in it, the label of the scanned-deeds folder,
  // the county chosen (index and text).
  virtual void SetOptPanelOpen(bool open, bool animate = true) = 0;
  virtual TCMPanel PanelStateCM() const = 0;
  virtual void PanelToInfoCM(TInfo& info) const = 0;
  virtual QString WorkDateText() const = 0;
  virtual QString PanelNrLucrCM() const = 0;
  virtual void SetPanelNrLucrCM(const QString& nr) = 0;
  virtual void UpdateNrTotLucr() = 0;
  virtual QString ScanFolderCaptionCM() const = 0;
  virtual int PanelJudIndexCM() const = 0;
  virtual QString PanelJudTextCM() const = 0;
  // The place of the works changed by a command: the panel and the title
  // follow, one step of the history (inside the command's own step when
  // one is open).
  virtual void ChangeWorkPlaceCM(int siruta, int dest, int oldSiruta, int oldDest) = 0;
  // The description columns' lock: its state, let go.
  virtual bool ColDescLocked() const = 0;
  virtual void ReleaseColDescLock() = 0;
  virtual bool IsRowWindowOpenCM() = 0;
  // The check window (null while none was made); made and shown; a report
  // written into it; the lines of the drawing batches' report.
  virtual TFormCheckTabCM* CheckWindow() const = 0;
  virtual bool OpenCheckWindowCM() = 0;
  virtual void ShowReportCM(const TCMReport& report) = 0;
  virtual void ClearBatchReportCM() = 0;
  virtual void BatchReportLineCM(const QString& text, bool bold = false) = 0;
  // The dialogs of files to open and of a folder under a title.
  virtual QStringList AskOpenFilesCM(const QString& title, const QString& dir, const QString& filter) = 0;
  virtual QString ChooseFolderCM(const QString& title, const QString& dir) = 0;
  // The folder of the last rows saved as CPxml files (kept in the window's
  // settings, shared with the document batches).
  virtual QString LastDirCPxmlCM() const = 0;
  virtual void SetLastDirCPxmlCM(const QString& dir) = 0;
  // The desktop: a folder shown, after the delay a saved folder waits.
  virtual bool OpenFolderCM(const QString& dir) = 0;
  virtual int OpenDirDelayMs() const = 0;
  // The progress bar and its stages, the work file's loops on the same bar,
  // the elapsed time.
  virtual ui::TProgressBarProc* ProgressBarCM() const = 0;
  virtual TWorkProgressBar* WorkFileProgressCM() const = 0;
  virtual void ProgressStartCM(int count) = 0;
  virtual void ProgressStepCM(int n = 1) = 0;
  virtual void ProgressEndCM() = 0;
  virtual void ClearProgressStages() = 0;
  virtual void RestartElapsed() = 0;
  virtual qint64 ElapsedMs() const = 0;

 protected:
  ~TCMFileCmdsHost() = default;
};

}  // namespace plovit::cadastre::gui

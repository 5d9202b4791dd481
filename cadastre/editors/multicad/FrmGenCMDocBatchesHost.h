// What the document batches of the multiple-cadastre window (TCMDocBatches)
// ask of the window.
#pragma once

#include <QString>
#include <functional>

#include "GenCMChecks.h"
#include "EditingNames.h"
#include "GenCMEditor.h"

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

// What the document batches ask of the window: the owner of their dialogs
// and connections, the core, the table and its rows, the options panel's
// state, the check window and the table check that opens a batch, the
// desktop, the progress bar and the elapsed time.
class TCMDocBatchesHost {
 public:
  // The window: the parent of the dialogs, the context of the timers and
  // connections, the font of the warning windows.
  virtual QWidget& DocsOwner() = 0;
  virtual TCMEditor& Editor() = 0;
  // The table the batches run over, and its rows.
  virtual TXStringGrid& DocsGrid() = 0;
  virtual TMemRowStore& DocsRows() = 0;
  // A command's frame (the edits ended, nothing running) and the busy test.
  virtual bool CommandFrame(bool endEditing = true) = 0;
  virtual bool IsBusyCM() const = 0;
  virtual bool IsRowWindowOpenCM() = 0;
  // The options panel: its state, the work's data it holds written into
  // info, its work date as typed.
  virtual TCMPanel PanelStateCM() const = 0;
  virtual void PanelToInfoCM(TInfo& info) const = 0;
  virtual QString WorkDateText() const = 0;
  // The check window (null while none was made); made and shown.
  virtual TFormCheckTabCM* CheckWindow() const = 0;
  virtual bool OpenCheckWindowCM() = 0;
  // The table checked on the checker's threads, then batch(top, bottom)
  // once the check lets it; the lines of the batches' report; the rows the
  // last batch processed; the check button enabled again at a batch's end.
  virtual bool StartBatchAfterCheckCM(const std::function<void(int top, int bottom)>& batch) = 0;
  virtual void BatchReportLineCM(const QString& text, bool bold = false) = 0;
  virtual void SetSavedRowsCM(int rows) = 0;
  virtual void EnableCheckDataButton() = 0;
  // The folder of the last rows saved as CPxml files (kept in the window's
  // settings, shared with the file commands).
  virtual QString LastDirCPxmlCM() const = 0;
  virtual void SetLastDirCPxmlCM(const QString& dir) = 0;
  // The desktop: a folder shown, a file shown in its folder, the delay a
  // saved file waits for before.
  virtual bool OpenFolderCM(const QString& dir) = 0;
  virtual void ShowSavedFile(const QString& file) = 0;
  virtual int OpenDirDelayMs() const = 0;
  // The progress bar and its stages, the elapsed time.
  virtual ui::TProgressBarProc* ProgressBarCM() const = 0;
  virtual void ProgressStartCM(int count) = 0;
  virtual void ProgressStepCM(int n = 1) = 0;
  virtual void ProgressEndCM() = 0;
  virtual void ClearProgressStages() = 0;
  virtual void RestartElapsed() = 0;
  virtual qint64 ElapsedMs() const = 0;

 protected:
  ~TCMDocBatchesHost() = default;
};

}  // namespace plovit::cadastre::gui

// What the drawing batches of the multiple-cadastre window (TCMCadBatches)
// ask of the window.
#pragma once

#include <QString>
#include <QStringList>

#include "GenCMAddress.h"
#include "GenCMBatchRows.h"
#include "GenCMChecks.h"
#include "EditingNames.h"
#include "GenCMEditor.h"
#include "WindowBus.h"

class QWidget;

namespace plovit::ui {
class TProgressBarProc;
}
namespace plovit::cadastre {
class TMemRowStore;
}

namespace plovit::cadastre::gui {

class TFormCheckTabCM;

// What the drawing batches ask of the window: the owner of their dialogs and
// connections, the core and its rows, the table's current cell and selection,
// the options panel's state, the check window, the desktop's services, the
// progress bar and the elapsed time, and the few buttons a batch holds while
// it runs.
class TCMCadBatchesHost {
 public:
  // The window: the parent of the batches' dialogs, the context of their
  // timers and connections.
  virtual QWidget& BatchesOwner() = 0;
  virtual TCMEditor& Editor() = 0;
  virtual TMemRowStore& BatchRows() = 0;
  virtual WindowHandle BusHandle() const = 0;
  // The check window (null while none was made); made and shown.
  virtual TFormCheckTabCM* CheckWindow() const = 0;
  virtual bool OpenCheckWindowCM() = 0;
  virtual bool IsRowWindowOpenCM() = 0;
  // The table: its current row, the current cell moved, one whole row
  // selected, the cell editor shut, the rows a batch runs over.
  virtual int BatchCurrentRow() const = 0;
  virtual void SetBatchCol(int col) = 0;
  virtual void SetBatchRow(int row) = 0;
  virtual void SelectBatchRow(int row) = 0;
  virtual void EndBatchCellEditing() = 0;
  virtual TCMBatchRows BatchRowsOfTable() = 0;
  // The place of the works as the table check takes it.
  virtual const TCMAddress& BatchAddress() const = 0;
  // The options panel: its state, and its work date as typed.
  virtual TCMPanel PanelStateCM() const = 0;
  virtual QString WorkDateText() const = 0;
  // The configuration file (empty: the program's).
  virtual QString BatchCfgFile() const = 0;
  // A command's frame (the edits ended, nothing running) and the busy test.
  virtual bool CommandFrame(bool endEditing = true) = 0;
  virtual bool IsBusyCM() const = 0;
  virtual void AfterRowsChanged() = 0;
  // The description column's lock let go before a batch.
  virtual void ReleaseColDescLock() = 0;
  // The check button enabled again at a batch's end; the zoom-to-selection
  // button's state, held off while the PAD batch runs.
  virtual void EnableCheckDataButton() = 0;
  virtual bool ZoomSelDown() const = 0;
  virtual void SetZoomSelDown(bool down) = 0;
  // The desktop: a folder, a document, a file shown in its folder.
  virtual bool OpenFolderCM(const QString& dir) = 0;
  virtual bool OpenDocFileCM(const QString& file) = 0;
  virtual void ShowSavedFile(const QString& file) = 0;
  // The folders the documents' batch empties before it writes.
  virtual void SetDocFoldersToEmpty(QStringList folders) = 0;
  // The progress bar and its stages, the elapsed time.
  virtual ui::TProgressBarProc* ProgressBarCM() const = 0;
  virtual void ProgressStartCM(int count) = 0;
  virtual void ProgressStepCM(int n = 1) = 0;
  virtual void ProgressEndCM() = 0;
  virtual void ClearProgressStages() = 0;
  virtual void RestartElapsed() = 0;
  virtual qint64 ElapsedMs() const = 0;

 protected:
  ~TCMCadBatchesHost() = default;
};

}  // namespace plovit::cadastre::gui

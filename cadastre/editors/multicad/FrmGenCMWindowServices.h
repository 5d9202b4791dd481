// What the parts of the multiple-cadastre window ask of the window: the
// services every part needs (TCMWindowServices), then each part's own
// interface, derived from them, with only what is its own.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

#include "GenCMAddress.h"
#include "GenCMBatchRows.h"
#include "GenCMChecks.h"
#include "EditingNames.h"
#include "GenCMEditor.h"
#include "GenCMFromFiles.h"
#include "GenCMRules.h"
#include "WindowBus.h"

class QMainWindow;
class QMenu;
class QUrl;
class QWidget;

namespace plovit {
class TSendCadCmd;
class TXStringGrid;
}
namespace plovit::ui {
class TProgressBarProc;
}
namespace plovit::frame {
class TImageSigla;
class TPlovCfgFile;
}
namespace plovit::cadastre {
class TAddress;
class TMemRowStore;
}

namespace plovit::cadastre::gui {

class TCMButtonRow;
class TCMOptionsPanel;
class TFormCheckTabCM;
class TFormViewPdf;
class TWorkProgressBar;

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
  // The work-options panel, and it opened or closed.
  virtual TCMOptionsPanel& Panel() = 0;
  virtual void SetOptPanelOpen(bool open, bool animate = true) = 0;
  // The configuration file (empty: the program's); the description columns'
  // lock and its release; a per-row window open (brought forward).
  virtual QString BatchCfgFile() const = 0;
  virtual bool ColDescLocked() const = 0;
  virtual void ReleaseColDescLock() = 0;
  virtual bool IsRowWindowOpenCM() = 0;
  // The check window (null while none was made); made and shown; a report
  // written into it; a line of the batches' report, and the report emptied.
  virtual TFormCheckTabCM* CheckWindow() const = 0;
  virtual bool OpenCheckWindowCM() = 0;
  virtual void ShowReportCM(const TCMReport& report) = 0;
  virtual void BatchReportLineCM(const QString& text, bool bold = false) = 0;
  virtual void ClearBatchReportCM() = 0;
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

// What the drawing batches of the multiple-cadastre window (TCMCadBatches)
// ask of the window besides its common services.
class TCMCadBatchesHost : public virtual TCMWindowServices {
 public:
  // The zoom-to-selection button held off while the PAD batch runs.
  virtual void SetZoomSelDown(bool down) = 0;

 protected:
  ~TCMCadBatchesHost() = default;
};

// What the exchange of the multiple-cadastre window with the CAD and Google
// Earth (TCMCadExchange) asks of the window besides its common services.
class TCMCadExchangeHost : public virtual TCMWindowServices {
 public:
  // Rows the wheel passes in column 1 zoom nothing; the row buttons enabled
  // for the row.
  virtual bool WheelPassesZoomCM() const = 0;
  virtual void UpdateRowBtns(int row) = 0;
  // The last work file opened (its folder starts the save dialogs); the
  // configuration the row windows hold.
  virtual QString LastOpenFileCM() const = 0;
  virtual frame::TPlovCfgFile* RowCfgCM() = 0;

 protected:
  ~TCMCadExchangeHost() = default;
};

// What the land-title extract's commands of the multiple-cadastre window
// (TCMDdaptTools) ask of the window besides its common services.
class TCMDdaptHost : public virtual TCMWindowServices {
 public:
  // The import's questions: the persons' address (false: cancelled), and the
  // question before cells are written over (empty: the core's own).
  virtual bool AskPersAddressCM(TAddress& address) = 0;
  virtual std::function<int(const QString& text, int col, int row, bool& applyAll)> OverwriteQuestionHookCM()
      const = 0;

 protected:
  ~TCMDdaptHost() = default;
};

// What the document batches of the multiple-cadastre window (TCMDocBatches)
// ask of the window besides its common services.
class TCMDocBatchesHost : public virtual TCMWindowServices {
 public:
  // The table checked on the checker's threads, then batch(top, bottom)
  // once the check lets it. gate, when given, runs after the table's own
  // check and before the checker: false ends the command there.
  virtual bool StartBatchAfterCheckCM(const std::function<void(int top, int bottom)>& batch,
                                      const std::function<bool()>& gate = {}) = 0;
  // The mouse moved onto the documentation-options button (when the options
  // ask for it), after a message that sends the user there.
  virtual void PointToOptVUDCM() = 0;

 protected:
  ~TCMDocBatchesHost() = default;
};

// What the file commands of the multiple-cadastre window (TCMFileCmds) ask
// of the window besides its common services.
class TCMFileCmdsHost : public virtual TCMWindowServices {
 public:
  // The place of the works changed by a command: the panel and the title
  // follow, one step of the history (inside the command's own step when
  // one is open).
  virtual void ChangeWorkPlaceCM(int siruta, int dest, int oldSiruta, int oldDest) = 0;
  // The work file's loops on the progress bar.
  virtual TWorkProgressBar* WorkFileProgressCM() const = 0;

 protected:
  ~TCMFileCmdsHost() = default;
};

// What the table's menu of the multiple-cadastre window (TCMGridMenuPart)
// asks of the window besides its common services.
class TCMGridMenuHost : public virtual TCMWindowServices {
 public:
  // The selection on the clipboard with the table's own payload.
  virtual void CopySelectionToClipboard() = 0;
  // Every cell holding the text listed in the message window; true when
  // something was found.
  virtual bool FindAllInGridCM(const QString& text, bool asciiFold, bool matchCase, bool inSelection) = 0;
  // The rows changed under the history: the cells' hints and the row menu's
  // states worked out again.
  virtual void ForgetRowStatesCM() = 0;

 protected:
  ~TCMGridMenuHost() = default;
};

// What the options commands of the multiple-cadastre window (TCMOptionsCmds)
// ask of the window besides its common services.
class TCMOptionsCmdsHost : public virtual TCMWindowServices {
 public:
  // Where the controls go: the tool bar's panel (null before it is made),
  // the table's menu; the logo the configuration dialog shows.
  virtual QWidget* OptionsToolbarCM() const = 0;
  virtual QMenu* TableMenuCM() const = 0;
  virtual frame::TImageSigla* LogoCM() const = 0;
  // The question before cells with text are written over (the answer code;
  // all: the same answer for the rest).
  virtual int OverwriteQuestionCM(const QString& text, int col, int row, bool first, bool& all) = 0;
  // The area cells' editors take the area decimals now in use.
  virtual void ApplyNrZecSupCM() = 0;

 protected:
  ~TCMOptionsCmdsHost() = default;
};

// What the work-options panel of the multiple-cadastre window
// (TCMOptionsPanel) asks of the window besides its common services.
class TCMOptionsPanelHost : public virtual TCMWindowServices {
 public:
  // The core; false while the window is being made.
  virtual bool HasEditorCM() const = 0;
  // The place of the works the panel's boxes show and choose.
  virtual TCMAddress& PanelAddressCM() = 0;
  virtual bool OptPanelOpen() const = 0;

 protected:
  ~TCMOptionsPanelHost() = default;
};

// What the row menu of the multiple-cadastre window (TCMRowMenuPart) asks of
// the window besides its common services.
class TCMRowMenuHost : public virtual TCMWindowServices {
 public:
  // The table scrolled or resized: the row menu's button placed again.
  virtual void XStringGridParcScrollHorizontal() = 0;
  virtual void XStringGridParcScrollVertical() = 0;
  virtual void XStringGridParcResize() = 0;
  // Rows the wheel passes in column 9 show no title.
  virtual bool WheelPassesTitlesCM() const = 0;
  // The bottom button panel (null before it is made) and a button put into it.
  virtual QWidget* BottomPanelCM() const = 0;
  virtual void AddBottomButtonCM(QWidget* w, QWidget* after = nullptr) = 0;
  // The title viewer kept by the window, and shown in its docking panel; a
  // URL opened by the desktop.
  virtual void SetTitleViewerCM(QWidget* viewer) = 0;
  virtual void ShowTitleViewerDockedCM(TFormViewPdf& viewer) = 0;
  virtual bool ShellOpenCM(const QUrl& url) = 0;

 protected:
  ~TCMRowMenuHost() = default;
};

// What the docking panels part (TCMDockPanels) asks of the window: the window
// itself, the top panels realigned after a panel changed, the window's own
// placement (left, right, in front) that an arrangement with the CAD window
// releases, and the layout that keeps where the check window is docked.
class TCMDocksHost : public virtual TCMWindowServices {
 public:
  // The window the panels stand in (its client area sizes them; the
  // arrangement places it beside the CAD window).
  virtual QMainWindow* DocksWindow() = 0;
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

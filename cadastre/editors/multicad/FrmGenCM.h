// The window of the multiple-cadastre editor, TFormGenCM: a thin main window
// over TCMEditor. At the top the tool bar (files, the options panel, the
// edge and front placement), the title label and the elapsed time; below it
// the table of works showing the work document, with the work-options panel
// sliding in over its left side (surveyor, work number and date, the place
// of the works, the folders and files). The window stands on the message
// bus as "TFormGenCM"; Ctrl+O, Ctrl+S and Escape work everywhere in it.
#pragma once

#include <QMainWindow>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

#include "GenCMAddress.h"
#include "GenCMBatchRows.h"
#include "GenCMChecks.h"
#include "GenCMDdapt.h"
#include "GenCMDrawOut.h"
#include "GenCMCadCfg.h"
#include "GenCMDwgBatch.h"
#include "GenCMEditor.h"
#include "GenCMFromFiles.h"
#include "RowBinding.h"
#include "FilterDelReg.h"
#include "FilterVUD.h"
#include "FrmGenCMWindowServices.h"
#include "FrmGenCMGridEventsHost.h"
#include "GenCMLayout.h"
#include "GenCMMessages.h"
#include "GenCMRecords.h"
#include "GenCMDocFolders.h"
#include "GenCMDocBatch.h"
#include "GenCMPadBatch.h"
#include "GenCMPitBatch.h"
#include "GenCMRowMenu.h"
#include "WindowBus.h"
#include "StrList.h"
#include "XStringGrid.h"

class QComboBox;
class QDropEvent;
class QMouseEvent;
class QHBoxLayout;
class QVBoxLayout;
class QElapsedTimer;
class QLabel;
class QLineEdit;
class QMenu;
class QPropertyAnimation;
class QAction;
class QSplitter;
class QToolBar;
class QToolButton;

namespace plovit::frame {
struct RunValues;
class TPlovCfgFile;
class TImageSigla;
}
namespace plovit {
class TButtonCellEditor;
class TEditCellEditor;
class TXStringGrid;
class TSendCadCmd;
struct TPrnPaper;
}

namespace plovit::cadastre {
struct TBatchRange;
struct TPitBatchIn;
struct TPitPlanArgs;
class TAddress;
class TParcela;
class TDeed;
class TFilterImob;
class TInfoSuplLucr;
struct TGenValueOptVUD;
}  // namespace plovit::cadastre

namespace plovit::documents { class TPdfBatch; class TPdfDataList; class TPdfMergeLists; }
namespace plovit::ui { class TProgressBarProc; }

namespace plovit::cadastre {
class TMemRowStore;
class TWorkDocument;
}

namespace plovit::cadastre::editing {
struct TCMClipPayload;
struct TCMCPxmlSave;
}  // namespace plovit::cadastre::editing

namespace plovit::cadastre::gui {

class TCMButtonRow;
class TCMButtonRowsBox;
struct TCMCerDeclState;
struct TCMDocsState;
struct TCMRowDrawCfg;

struct TPadBatchIn;
struct TPadBatchOptions;
class TWorkGridView;
class TWorkProgressBar;
class TFormCheckTabCM;
class TCMCadExchange;
class TCMOptionsCmds;
class TCMOptionsPanel;
class TCMDockPanels;
class TCMFileCmds;
class TCMGridMenuPart;
class TCMRowMenuPart;
class TCMDdaptTools;
class TCMAuditTools;
class TCMDocBatches;
class TCMCadBatches;

// The seam to the per-row windows of the table (persons, deeds, property
// description, supplementary information, file data): each registers its
// window here when it opens, so the editor can tell whether one is open and
// close them all when it closes.
void RegisterRowWindowCM(QWidget* window);
inline constexpr int kColInfoSuplCM = 13, kColInfoDosarCM = 14, kColObsLucrCM = 15, kColMsgAcceptCM = 16;
QList<QWidget*> RowWindowsCM();

// The texts of the window: lines 6800-6999 of the language file, the
// Romanian text when no language file is loaded.
QString CMText(int line, const char* romanian);
// A column's header in the window's language, broken into its lines by CR LF.
QString CMHeaderText(int col);


// The configuration file the editor reads: cfgFile, else the program's; the
// plan scale (1000 when unset) and the sheet paper as it holds them (the CAD
// last saved them there).
QString CMCfgFileName(const QString& cfgFile);
double CMCfgPlanScale(const QString& cfgFile);
TPrnPaper CMCfgSheetPaper(const QString& cfgFile);
// The configuration file read again over the defaults and its table settings
// and separators handed to the reports and the property model (the list
// separator ChCsvRap among them), so settings changed in another window
// since this one opened are used.
void ApplyCfgFileToReportsCM(const QString& cfgFile);

// A drawing dialog's range: the options in use, the panel's date and place,
// the works folder and rows top..bottom.
void CMBatchRange(TBatchRange& in, const TCMPanel& panel, const QString& works, int top, int bottom);

// The script file the editor writes for the CAD: the one its files name,
// else "Entities.lsp" of the program folder.
QString CMEntitiesLspFile(const TCMEditorFiles& files);

// What the last document batch did (all 0 after a stop).
struct TCMDocsRun {
  int PadMissing = 0;  // rows' PAD annex PDFs missing (nothing written)
  int Rows = 0, CPxml = 0, Rtf = 0, Pdf = 0, Final = 0;
  int Failed = 0;      // files not written, a failed conversion or merge
  int Signed = 0;      // final PDFs signed
  int Deleted = 0;     // old files of the batch's names deleted, each row's before it is written (clear options)
  bool Stopped = false;
};

// What the last cumulated requests or declarations PDF run did.
struct TCMCerDeclRun {
  bool Cancelled = false;  // the file prompt was cancelled (nothing written)
  bool Stopped = false;
  int Rows = 0;            // rows whose data loaded
  int Docs = 0;            // documents converted into the cumulated PDF
  int Failed = 0;          // a failed conversion, merge or final rename
  QString File;            // the cumulated PDF (written only when Docs > 0)
  QStringList TmpPdfs;     // the run's temporary PDFs (gone when it ends)
};

// The window knows its docking panels, its table's event filter, its drawing
// and document batches, its file commands, its table's menu and row menu,
// its options panel and commands, its exchange with the CAD, its land-title
// commands and its audit tools only through the narrow faces they ask for:
// TCMDocksHost, TCMGridEventsHost, and the services every part needs
// (TCMWindowServices) with each part's own interface derived from them.
class TFormGenCM : public QMainWindow,
                   private TCMDocksHost,
                   private TCMGridEventsHost,
                   private TCMCadBatchesHost,
                   private TCMFileCmdsHost,
                   private TCMRowMenuHost,
                   private TCMOptionsCmdsHost,
                   private TCMCadExchangeHost,
                   private TCMDocBatchesHost,
                   private TCMGridMenuHost,
                   private TCMDdaptHost,
                   private TCMOptionsPanelHost {
  Q_OBJECT
 public:
  // code: "GCM" or "/CM"; cmdFile: the file of "/CM".
  TFormGenCM(const TCMEditorFiles& files, const QString& code, const QString& cmdFile, QWidget* parent = nullptr);
  ~TFormGenCM() override;

  TCMEditor& Editor() override { return *FEditor; }

  // ---- the window's parts, made first by the constructor; each holds its
  // controls and handles their events (their headers follow this one).
  // The exchange with the CAD and Google Earth (drawings, zoom, polylines).
  std::unique_ptr<TCMCadExchange> CadX;
  // The options dialogs and the descriptions rebuilt.
  std::unique_ptr<TCMOptionsCmds> OptCmds;
  // The work-options panel (its layout, its undo steps, what it shows and reads).
  std::unique_ptr<TCMOptionsPanel> OptPanel;
  // The docking panels of the check window and the title viewer, the window arrangement.
  std::unique_ptr<TCMDockPanels> Docks;
  // The rows from files, the attached files, the works register, find and replace.
  std::unique_ptr<TCMFileCmds> FileCmds;
  // The table's menu (undo, redo, clipboard, find).
  std::unique_ptr<TCMGridMenuPart> GridCmds;
  // The row menu and the commands on the current row.
  std::unique_ptr<TCMRowMenuPart> RowCmds;
  // The land-title extract's commands (search, import, comparison).
  std::unique_ptr<TCMDdaptTools> DdaptTools;
  // The audit of the table (the row filter, the comparison with another work file).
  std::unique_ptr<TCMAuditTools> AuditTools;
  // The document batches (documents, requests and declarations, the one-file CPXML).
  std::unique_ptr<TCMDocBatches> DocBatches;
  // The drawing batches the CAD makes (PAD annexes, DWG and PIT drawings) and the row drawings.
  std::unique_ptr<TCMCadBatches> CadBatches;
  WindowHandle BusHandle() const override { return FBus ? FBus->Handle() : 0; }
  // The dialogs (tests replace them).
  std::function<QString(const QString& dir, const QString& proposed)> SaveDialog;
  std::function<QString(const QString& dir)> OpenDialog;

  void FirstActivation();
  TCMLayout CurrentLayout() const;
  // The options panel slides open or closed.
  void SetOptPanelOpen(bool open, bool animate = true) override;
  bool OptPanelOpen() const override { return FOptOpen; }
  QString TitleText() const;

  void OpenClick();
  void SaveClick();
  void SaveAsClick();
  void CloseFileClick();
  // An edit still holding the focus (a cell's editor, a control of the
  // options panel) taken into the work before it is closed, saved or
  // replaced.
  void TakePendingEditCM();
  void PlaceClick(TCMWindowPlacement::TButton b, bool down) override;
  // Columns 2 to 10 locked against edits (or unlocked).
  void LockColDescClick(bool locked);
  // The street replacement (button and menu item) only while the description
  // columns are not locked; locking them closes an open replacement window.
  void UpdateReplaceStrEnabled();
  // Rows of one kind deleted from the table, chosen from the list of kinds.
  void DelTypeImobClick();
  // ---- the window's messages
  // The CAD side's and the other instances' copy-data messages ("DELETED":
  // the deleted entities leave the rows); the answer code.
  qint64 WMCopyData(const CopyDataMessage& m);
  // The window made active or left: the colour hint hidden; leaving it ends
  // the table's cell editing, coming back counts the works again.
  void WMActivate(bool active);
  // Files dropped on the table: taken once the drop has returned.
  void WMDropFiles(QDropEvent* e);
  // The desktop's settings changed: the window's icon set again (the
  // application's own while the taskbar always combines its buttons).
  void WMSettingChange();
  // The hook on the table's window: a drop there goes to WMDropFiles.
  bool ApplicationMessage(QObject* watched, QEvent* e);
  QToolButton* LockColDescButton() const { return ToolButtonLockColDesc; }

  // ---- table commands
  void ParcAddClick();
  // An empty row after the last (Tab, Right or Down at the table's end), one
  // step as the row button's; false when none was added.
  bool AppendRowByKeyCM();
  void ParcDelClick();
  void ParcMoveClick(bool up);
  void RenumSelRubClick();
  // The logo: the about box (ShowAboutBoxCM replaces it), unless busy; help
  // (also while busy); exit: an open find dialog of the table is closed
  // first, else the window.
  void ImageSiglaClick();
  void SizeButtonHelpClick();
  void SizeButtonExitClick();
  std::function<void()> ShowAboutBoxCM;
  void CompletSelRubClick();
  void AddAdrPersClick();
  void SortPersAZClick();
  void AddDeedClick();
  void CheckDataCMClick();
  void ViewAllCooClick();
  // The enabled states of the commands that follow the selection and the table.
  void UpdateCommandStates() override;
  // The renumbering of the selected cells and the deletion of the selected
  // entities from the drawing, enabled as the selection allows.
  void UpdateSelRubBtns();
  void FillRecentMenu();
  QMenu* RecentMenu() const { return FRecentMenu; }
  // A per-row window is open: the first visible one is fitted into its
  // monitor and brought forward.
  bool IsRowWindowOpenCM() override;
  // The dialogs of the commands (tests replace them).
  std::function<bool(const QString& prompt, QString& value)> InputQuery;
  std::function<bool(TAddress& address)> AddressDialog;
  std::function<bool(TDeed& deed, bool& accNoData)> DeedDialog;
  // Set by codes 10011 and 10012 of another instance.
  bool FNewFileIsLoaded = false, FNewMainFormIsActive = false;
  // The answer set aside and said last (said once while the same window
  // repeats it).
  QString FIgnoredAnswerSaid;
  // The window of a record cell of the row: the description (column 10,
  // nothing while the description columns are locked), the persons (11),
  // the deeds (12), the supplementary information (13) or the file data
  // (14). Its save writes the cell back as one step of the history.
  void OpenRowWindowCM(int col, int row);
  // The accepted warnings of the row (column 16) in the list dialog, where
  // the user removes or reorders them; a changed list goes back into the
  // cell as one step of the history. MsgAcceptDialogCM (tests) stands for
  // the dialog: it gets the items, may change them, and says whether the
  // user saved and whether the list changed.
  bool MsgAcceptClickCM(int row);
  std::function<bool(TStringList& items, bool& changed)> MsgAcceptDialogCM;
  // The "···" buttons of those cells and of the accepted warnings: a click opens the cell's window for
  // the current row (once the click has ended).
  void BuildButtonCellEditorsCM();
  std::vector<std::unique_ptr<TButtonCellEditor>> FButtonCellEditorsCM;
  bool FButtonCellClickPendingCM = false;
  // The text and number cells (work number, areas, street, postal number,
  // tarla, parcel, title, working notes) typed in place; each edit's end is
  // normalised as its column says and written with the row's description
  // as one step of the history (CellExitEditCM).
  void BuildTextCellEditorsCM();
  std::vector<std::unique_ptr<TEditCellEditor>> FTextCellEditorsCM;
  // The outline's handle (column 1), typed in place: the button at its end
  // shows the row's outline points (ShowOutlinePointsDialog in tests), or
  // for a row without an outline has a polyline picked in the drawing; it
  // reads as the current row needs (ShowPolyCellButtonCM).
  TEditCellEditor* FPolyCellEditorCM = nullptr;
  void PolyCellClickCM(int row);
  void ShowPolyCellButtonCM(int row);
  static QString PolyPickHintCM();
  std::function<void(const TParcela& outline)> ShowOutlinePointsDialog;
  // "Salvează documente": a click hides the hints and drops its menu down
  // under the button (the PAD, DWG and PIT batches, the documents, the
  // requests and declarations, the zipped parcels, the PAD drawings renamed,
  // the folders made, the works folder shown); Escape on it, as in the
  // table, stops a running process (nothing when none runs).
  bool SizeButtonSaveDocsCMClick();
  bool SizeButtonSaveDocsCMKeyPress(QKeyEvent* k);
  QToolButton* SizeButtonSaveDocsCM = nullptr;
  // "Arată în dosar" of that menu: the works folder opened in the shell.
  bool ShowPathInExplorerClick();
  // Files dropped on the table: work files open (the first here, the others
  // each in a process of its own); other files are not taken.
  void DropFilesOnGrid(const QStringList& names);
  // The table sorted by a column (the header's sort button): asked first
  // while the sort question is on; one step of the history.
  void SortByColumnCM(int col);
  // The column's next sort is descending.
  bool SortMarkCM(int col) const;
  // Every column's next sort ascending again, but keep's (0: none): a work
  // opened or closed, the first activation.
  void ClearSortMarksCM(int keep = 0);
  // After a work file was opened: the sort marks cleared, the other editor
  // windows told.
  void WorkFileOpenedCM();
  // The rows the message window marked, in a new editor process: the layout
  // saved, the cells normalised, the configuration read again, then the
  // rows written into the exchange file and the program started with "GCM"
  // and this process's CAD values.
  void OpenSelImobInNewWindowCM();
  // "Salvaţi selectat": the kinds of rows ticked in a list (with or without
  // geometry, by street, tarla or parcel), those rows marked and saved into
  // the file the save dialog gives; false when nothing was written.
  bool SaveSelectedClickCM();
  // Tests: the list shown instead of the dialog (ticks: the items' objects
  // set to 1); false: cancelled.
  std::function<bool(TStringList& items)> SelectItemsDialog;
  // The works the CAD side left for a "GCM" start, read into the table at
  // the first activation; true when a header or a work was read.
  bool LoadDataFromCad();
  // A cell of the table selected as code 10010 asks.
  void SelectGridCellCM(int col, int row);

  // ---- the table's events
  // Drawn over the grid's own cell: the lines between the column groups, the
  // header's sort buttons, the accepted-warnings icon, a dimmed handle.
  void XStringGridParcDrawCell(int col, int row, const QRect& rect, QPainter& p);
  // The header's sort button (hot, pressed) and the hints of the cells.
  void XStringGridParcMouseMove(QMouseEvent* e) override;
  void XStringGridParcMouseDown(QMouseEvent* e) override;
  // A release over a header's sort button sorts by its column.
  void XStringGridParcMouseUp(QMouseEvent* e) override;
  void XStringGridParcMouseLeave() override;
  void XStringGridParcScrollHorizontal() override;
  void XStringGridParcScrollVertical() override;
  void XStringGridParcResize() override;
  // Rows added or removed: the works counted again.
  void XStringGridParcSizeChanged();
  // The count of the works that are not empty shown in the options panel.
  void UpdateNrTotLucr() override;
  // The search panel, the search box and the count panel above the table
  // follow the widths of columns 0 to 3 and what stands left of the table.
  void AlignTopPanels() override;
  // Column widths changed: the top panels realigned (not before the first
  // activation).
  void XStringGridParcColWidthsChanged();
  // The table takes the focus: the command states refreshed.
  void XStringGridParcEnter();
  // The focus left the table: a modified grid marks the table, the works are
  // counted again and the cells normalised (a step of the history only when
  // a cell changed).
  void XStringGridParcExit();
  // A double click inside the current cell of an unlocked column: column 1
  // asks the CAD for a polyline when the row has none, columns 10 to 14
  // open their row windows. True when it was taken.
  bool XStringGridParcDblClick(QMouseEvent* e) override;
  // The wheel's turn: rows it passes in column 1 zoom nothing, in column 9
  // show no title.
  void XStringGridParcMouseWheelDown() override;
  void XStringGridParcMouseWheelUp() override;
  // A cell made current: the zoom, the title, the search box, the row menu.
  void XStringGridParcSelectCell(int col, int row);
  void XStringGridParcSelectionMoved(const TGridRect& oldSel, const TGridRect& newSel);
  // The sort button of a header cell (pressed, hot) with its image.
  void DrawSortBtn(int col, const QRect& rect, bool pressed, bool hot, QPainter& p);
  // The last column wholly in view.
  bool IsLastColVisible() const;
  // The row-menu button placed at rect (hidden for an empty one, or when the
  // cell left of it is not in the current row).
  void DrawRowMenuBtn(const QRect& rect, bool pressed, bool hot);
  // The row-menu button at the right end of the row's last cell while that
  // column is in view (remembered in FLastRectBtnMbu), else hidden.
  void RedrawRowMenuBtn(int row, bool pressed = false, bool hot = false);
  // A row's supplementary information changed by a window or a batch: the
  // table modified and column 13's hint worked out again.
  void InfoSuplChanged();
  // The search box: the current row's work number shown; a typed number
  // searched; Down, Enter and the shortcuts; the characters of Ctrl+O and
  // Ctrl+S swallowed, Escape closing the options panel.
  void ShowSelNrLucr(int row);
  void EditSelNrLucrChange();
  bool EditSelNrLucrKeyDown(QKeyEvent* k) override;
  bool EditSelNrLucrKeyPress(QKeyEvent* k) override;
  bool ClearCtrlOpenSaveEditKeyPress(QKeyEvent* k) override;
  // The Ctrl keys of the table, the search box and the options panel's
  // edits (Ctrl alone); true when the key was taken.
  bool CtrlOpenSaveFileKeyDown(QKeyEvent* k) override;

  int OpenDirDelayMsCM = 3000;
  // Ctrl+C: the selected texts and the block's outlines (the table's own
  // clipboard format) on the clipboard; Ctrl+V pastes both.
  void CopySelectionToClipboard() override;
  // The paste's reading of the cells' objects: the outlines of the block on
  // the clipboard placed in the handle column of the rows pasted over, but
  // for the rows whose handle cell the paste gave back (keptRows).
  void AddObjectsFromClipboard(TXStringGrid* g, const TCMClipPayload& payload, const std::vector<int>& keptRows = {});
  // A key pressed in the table: Escape stops a running operation (true when
  // the key was taken).
  bool XStringGridParcKeyPress(QKeyEvent* k);
  // The message window opened (docked where the settings say) and emptied.
  bool OpenCheckWindowCM() override;
  // The message window made (its callbacks reach the editor only while it
  // still exists) and tied to this editor's bus window, exchange file and
  // docking; false when it could not be made.
  bool MakeCheckWindowCM();
  // A command's report written into the message window.
  void ShowReportCM(const TCMReport& report) override;
  TFormCheckTabCM* CheckWindow() const override { return FFormCheckTabCM; }
  // The last batch's report (the message window's lines).
  QStringList LastBatchReport() const { return FBatchReport; }
  // The folder dialog of these commands (tests replace it).
  std::function<QString(const QString& dir)> ChooseFolderDialog;
  // ChooseFolderDialog under the command's title.
  QString ChooseFolderCM(const QString& title, const QString& dir) override;

  QString CfgFileCM;  // the configuration file (empty: the program's)
  // The configuration the row windows hold while open (read again at each
  // opening).
  std::shared_ptr<frame::TPlovCfgFile> FRowCfgCM;
  frame::TPlovCfgFile* RowCfgCM() override;
  // The row buttons enabled as the grid allows their action on the row.
  void UpdateRowBtns(int row) override;
  // The search box: the first row of the work number made current (and
  // zoomed to); the row, or -1.
  int FindSelNrLucrCM(const QString& text);
  // A title or scan opened with the desktop: documents and images only;
  // any other file is shown in its folder.
  bool OpenDocFileCM(const QString& file) override;
  std::function<bool(const QUrl& url)> ShellOpen;


  // A folder shown by the desktop (ShellOpen when set).
  bool OpenFolderCM(const QString& dir) override;
  // The file shown selected in the file manager (ShowFileCM when set).
  std::function<bool(const QString& file)> ShowFileCM;
  // The progress bar of the long work (in the bottom button panel, hidden
  // while nothing runs) and the operation counts its stages were started
  // with since the last table check or batch began.
  ui::TProgressBarProc* ProgressBarCM() const override { return ProgressBarProcOper; }
  QList<quint32> ProgressStartsCM() const { return FProgressStarts; }


  std::function<int(const QString& text, int col, int row, bool& applyAll)> OverwriteQuestionDialog;

 signals:
  void Closed();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  // What the docking panels ask of the window.
  QMainWindow* DocksWindow() override { return this; }
  TCMWindowPlacement& Placement() override { return FPlacement; }
  void ReleasePlacement(bool buttonsEnabled) override;
  TCMLayout& DockLayout() override { return FLayout; }
  // The window's common services to its parts (TCMWindowServices), then
  // what each part asks of its own (FrmGenCMServices.cpp).
  QWidget& Owner() override { return *this; }
  TXStringGrid& Grid() override { return *XStringGridParc; }
  TMemRowStore& Rows() override { return *FStore; }
  const TCMAddress& Address() const override { return *FAddress; }
  TCMOptionsPanel& Panel() override { return *OptPanel; }
  QString BatchCfgFile() const override { return CfgFileCM; }
  bool ColDescLocked() const override;
  void ReleaseColDescLock() override;
  void BatchReportLineCM(const QString& text, bool bold = false) override;
  void ClearBatchReportCM() override;
  bool InputQueryCM(const QString& prompt, QString& value) override;
  void ShowSavedFile(const QString& file) override;
  int OpenDirDelayMs() const override { return OpenDirDelayMsCM; }
  QString LastDirCPxmlCM() const override { return FLastDirCPxml; }
  void SetLastDirCPxmlCM(const QString& dir) override { FLastDirCPxml = dir; }
  QWidget* TitleViewerCM() const override { return FFormViewPdf; }
  std::unique_ptr<TSendCadCmd>& CadSenderCM() override { return FSendCad; }
  TCMButtonRow* TableButtonRowCM() const override;
  void EnableCheckDataButton() override;
  bool ZoomSelDown() const override;
  void ClearProgressStages() override { FProgressStarts.clear(); }
  void RestartElapsed() override;
  qint64 ElapsedMs() const override;
  // The drawing batches'.
  void SetZoomSelDown(bool down) override;
  // The file commands'.
  void ChangeWorkPlaceCM(int siruta, int dest, int oldSiruta, int oldDest) override;
  TWorkProgressBar* WorkFileProgressCM() const override { return FProgressFileCM.get(); }
  // The row menu's.
  bool WheelPassesTitlesCM() const override { return FStopSelectTP; }
  QWidget* BottomPanelCM() const override { return PanelBtnBottom; }
  void SetTitleViewerCM(QWidget* viewer) override { FFormViewPdf = viewer; }
  void ShowTitleViewerDockedCM(TFormViewPdf& viewer) override;
  bool ShellOpenCM(const QUrl& url) override;
  // The row menu's items whose commands the batches hold wired to them.
  void ConnectRowMenuCM();
  // The options commands'.
  QWidget* OptionsToolbarCM() const override { return PanelToolbar; }
  QMenu* TableMenuCM() const override;
  frame::TImageSigla* LogoCM() const override { return ImageSigla; }
  void ApplyNrZecSupCM() override;
  int OverwriteQuestionCM(const QString& text, int col, int row, bool first, bool& all) override;
  // The exchange with the CAD's.
  bool WheelPassesZoomCM() const override { return FStopSelectAux; }
  QString LastOpenFileCM() const override { return FLayout.lastOpenFile; }
  // The document batches'.
  bool StartBatchAfterCheckCM(const std::function<void(int top, int bottom)>& batch,
                              const std::function<bool()>& gate = {}) override;
  void PointToOptVUDCM() override;
  // The table menu's.
  bool FindAllInGridCM(const QString& text, bool asciiFold, bool matchCase, bool inSelection) override;
  void ForgetRowStatesCM() override;
  // The table menu's items whose commands the window and the other parts
  // hold wired to them; each item of a menu found by action wired to its slot.
  void ConnectGridMenuCM();
  void ConnectMenuCM(const std::function<QAction*(const char*)>& action,
                     std::initializer_list<std::pair<const char*, std::function<void()>>> items);
  // The land-title commands'.
  bool AskPersAddressCM(TAddress& address) override;
  std::function<int(const QString& text, int col, int row, bool& applyAll)> OverwriteQuestionHookCM()
      const override {
    return OverwriteQuestionDialog;
  }
  // The options panel's.
  bool HasEditorCM() const override { return FEditor != nullptr; }
  TCMAddress& PanelAddressCM() override { return *FAddress; }
  void BuildControls();
  // The parts of the window BuildControls lays out in turn.
  void BuildToolBarCM(QWidget* central, QVBoxLayout* top);
  // The options file read when the window is made: GenValueOptVUD becomes
  // what it holds (its keys' defaults where the file or a key is missing),
  // made current for the multiple cadastre, its undo limit on the table.
  void ReadOptionsAtStart();
  void UpdateTitle() override;
  // The fonts of the program's font settings on the window, its options
  // panel, its table and the search box above it.
  void ApplyFontsCM();
  void ApplyLayout(const TCMLayout& l);
  void BuildCommandBar(QWidget* parent, QVBoxLayout* top);
  bool IsBusyCM() const override;
  // Starts a command: hints hidden, the options panel closed, editing ended.
  bool CommandFrame(bool endEditing = true) override;
  void AfterRowsChanged() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

  TXStringGrid* XStringGridParc = nullptr;
  // The open work, its rows shown by the table.
  std::unique_ptr<TWorkDocument> FDoc;
  std::unique_ptr<TWorkGridView> FGridView;
  TMemRowStore* FStore = nullptr;
  std::unique_ptr<TCMEditor> FEditor;
  std::unique_ptr<TCMAddress> FAddress;
  std::unique_ptr<BusWindow> FBus;
  std::unique_ptr<TSendCadCmd> FSendCad;
  std::unique_ptr<QElapsedTimer> FElapsed;
  TCMWindowPlacement FPlacement;
  TCMLayout FLayout;
  QString FCode, FCmdFile;
  QStringList FCadLines;
  TCMCadStart FCadStart;
  bool FActivated = false, FFinished = false, FOptOpen = false;
  // A close asked before the first activation, carried out after it.
  bool FCloseAsked = false;
  // The text of the cell when its edit started, and whether it was empty
  // (a single tarla or title then goes to every sub-parcel); whether a street
  // without its type is still warned about.
  QString FCellOnEnterCM;
  bool FIniCellEmptyCM = false, FShowMsgNotIdStradaCM = true;

  QLabel* LabelTitluDateLucr = nullptr;
  QLabel* LabelTimeElapsed = nullptr;
  TCMButtonRowsBox* FCommandsBox = nullptr;
  QToolButton* ToolButtonAutoSortParc = nullptr;
  QToolButton* ToolButtonOptLucr = nullptr;
  QToolButton* ToolButtonSetWinLeft = nullptr;
  QToolButton* ToolButtonSetWinRight = nullptr;
  QToolButton* ToolButtonStayOnTop = nullptr;
  QToolButton* ToolButtonLockColDesc = nullptr;
  QToolButton* ToolButtonCheckDataCM = nullptr;
  QWidget* PanelBtnBottom = nullptr;
  QWidget* PanelToolbar = nullptr;
  QToolButton* ToolButtonUndo = nullptr;
  QToolButton* ToolButtonRedo = nullptr;
  QToolButton* SizeButtonHelp = nullptr;
  QToolButton* SizeButtonExit = nullptr;
  frame::TImageSigla* ImageSigla = nullptr;
  // The window's buttons of FrmGenCMWin.cpp, made after the bars and menus;
  // a click on the logo (true: the event taken).
  void BuildWindowButtonsCM();
  // During a run the pointer is the arrow over the two buttons still of use
  // (the check button while it stops the run, the exit while busy) and the
  // hourglass again past them.
  void InstallRunCursorsCM();
  bool ImageSiglaEvent(QObject* watched, QEvent* e);
  QToolButton* ToolButtonRenumSelRub = nullptr;
  QToolButton* ToolButtonDelSelEntFromDwg = nullptr;
  // The last folder the rows were saved to as CPxml files (with its
  // trailing delimiter; kept in the window's settings).
  QString FLastDirCPxml;
  // the scanned-deeds folder's label
  QString FFolderDialogTitle;  // the title of the folder dialog now asked
  QToolButton* SizeButtonOpenCM = nullptr;
  QMenu* FRecentMenu = nullptr;
  QAction* ShowInExplorer = nullptr;
  TFormCheckTabCM* FFormCheckTabCM = nullptr;
  QStringList FBatchReport;
  // The hint of each column for the row it was last worked out for.
  int FLastRowHint[kCadMultiColCount];
  QString FLastStrHint[kCadMultiColCount];
  QString FShownHint;
  // The strip above the table: the search panel (its box at the right end,
  // over column 2), the count panel over column 3, then the title.
  void BuildTopPanelsCM(QWidget* parent, QVBoxLayout* top);
  QWidget* FTopStripCM = nullptr;
  QWidget* PanelSelNrLucr = nullptr;
  QWidget* PanelNrTotImob = nullptr;
  QLabel* LabelNrTotImob = nullptr;
  // The table's focus events wired to their handlers.
  void BuildGridFocusCM();
  // The drawing's commands and the table's own drawing (FrmGenCMDraw.cpp).
  // The filter of the table's events, of the search box and of the options
  // panel's edits (it calls the window through TCMGridEventsHost). Deleted
  // first by the destructor: the widgets it watches send it events while
  // they are destroyed, when this window is no longer whole.
  QObject* FDrawFilter = nullptr;
  void BuildDrawCM();
  void UpdateDrawMenuCM();
  QToolButton* ToolButtonUseZoomSel = nullptr;
  QLineEdit* EditSelNrLucr = nullptr;
  bool FStopFindNrLucr = false;
  // FStopSelectAux: rows the wheel passes in column 1 zoom nothing;
  // FStopSelectTP: those it passes in column 9 show no title.
  bool FStopSelectAux = false, FStopSelectTP = false;
  // A cell selected hides the colour hint.
  bool FClearHint = true;
  // The header's sort button under the mouse (-1: none), the mouse over it,
  // the left button down on it; the row-menu button as last placed.
  int FMouseInColumn = -1;
  bool FMouseInsideBtnOrd = false, FMouseBtnLeftDownOrd = false;
  QRect FLastRectBtnMbu;

  QWidget* FFormViewPdf = nullptr;
  // A button put into the bottom panel after the given one, else before the
  // progress bar.
  void AddBottomButtonCM(QWidget* w, QWidget* after = nullptr) override;
  // The progress bar: a stage started for count operations and shown, one
  // operation passed (or n), the bar at its end and hidden.
  void ProgressStartCM(int count) override;
  void ProgressStepCM(int n = 1) override;
  void ProgressEndCM() override;
  ui::TProgressBarProc* ProgressBarProcOper = nullptr;
  // The work file's loops move the same bar.
  std::unique_ptr<TWorkProgressBar> FProgressFileCM;
  QList<quint32> FProgressStarts;
};


// The grid's sort kind of a column and the column sorted with it (-1: none).
TColSortType CMColSortKind(int col, int* second);

// The rows a batch runs over for the table's selection (CMBatchRows): the
// grid's selection and columns, the store's rows.
TCMBatchRows CMGridBatchRows(TXStringGrid& grid, const TWorkRowStore& rows);

// A filter that runs fn once a double click on a widget it watches is over
// (what fn opens does not take the click's release); parent owns it.
QObject* DblClickFilterCM(QObject* parent, std::function<void()> fn);

// The runner of "GCM" and "/CM".
int RunGenCM(frame::RunValues& values);

}  // namespace plovit::cadastre::gui

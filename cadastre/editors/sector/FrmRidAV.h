// The window of the sector editor, TFormRidAV: a main window over
// TSCEditor. At the top the tool bar (the work options panel, open, save,
// the total area), the land-identifier search box, the property count and
// the title strip; in the middle the table of properties through
// the work document (TWorkGridView) with the six docking panels of the message window and the
// title viewer around it; the work options panel slides in over the left
// side; at the bottom the file buttons, help, exit and the elapsed time.
// The window stands on the message bus as "TFormRidAV"; it sends code 113 to
// the CAD when it is built and 112 when it closes.
#pragma once

#include <array>
#include <cstdint>

#include <QMainWindow>
#include <QFont>
#include <QPointer>
#include <functional>
#include <memory>
#include <utility>

#include "FormCheckTabSC.h"
#include "FormViewPdf.h"
#include "GenCMAddress.h"
#include "GenSCEditor.h"
#include "GenSCPanel.h"
#include "GenSCRows.h"
#include "DeliveryUAT.h"
#include "OpisMultSC.h"
#include "QuerySC.h"
#include "GenCMFromFiles.h"
#include "FilterDelReg.h"
#include "FilterVUD.h"
#include "FisAncpiAll.h"
#include "SCExchange.h"
#include "SCFromFiles.h"
#include "SCProtocol.h"
#include "SCDdapt.h"
#include "SectorGuards.h"
#include "CadCmdSender.h"
#include "StrList.h"
#include "WindowBus.h"
#include "SCWinCellsHost.h"
#include "SCWinChecksHost.h"
#include "SCWinBatchesHost.h"
#include "SCWinDocksHost.h"
#include "SCWinExchangeHost.h"
#include "SCWinDrawHost.h"
#include "SCWinRowMenuHost.h"
#include "SCWinRowsHost.h"
#include "SCWinOptionsHost.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QValidator;
class QVBoxLayout;
class QLayout;
class QElapsedTimer;
class QIODevice;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPropertyAnimation;
class QScrollArea;
class QSplitter;
class QTimer;
class QToolButton;
class QAction;
class QPoint;

namespace plovit::frame {
struct RunValues;
class TImageSigla;
}
namespace plovit {
class TEditReal;
class TXStringGrid;
class TEditCellEditor;
class TButtonCellEditor;
}
namespace plovit::ui {
class TFlowLayout;
class TProgressBarProc;
class TWorkPanelKit;
struct TImageList;
}
namespace plovit::gridmenu {
class TAssocVIL;
class TVirtualImageList;
}
namespace plovit::cadastre {
class TFilterImob;
class TInfoSuplLucr;
}

namespace plovit::cadastre {
enum TClipMemType : uint8_t;
}

namespace plovit::cadastre {
class TMemRowStore;
class TWorkDocument;
}

namespace plovit::cadastre::editing {
struct TSCCell;
struct TSCBulkHooks;
struct TSCRefWindows;
}  // namespace plovit::cadastre::editing

namespace plovit::cadastre::gui {

class TWorkGridView;
class TEditorPlacement;
class TWorkProgressBar;

// The texts of the window: lines 7300-7599 of the language file, the
// Romanian text when no language file is loaded.
QString SCText(int line, const char* romanian);
// The filters of the sector files' open dialog: all known sector files,
// ".SCxml", ".SCxmz".
QStringList SCFileOpenFilters();
// A row edit, list or bulk window of the sector editor (persons, deeds,
// registrations, contests, the description, the four bulk windows).
bool IsSectorEditWindow(QWidget* w);
class TFormMakeMultiSC;
class TFormRenCadSC;

// How the table draws its fixed cells under a visual style.
enum TSCGridDrawingStyle : int { gdsClassicSC = 0, gdsThemedSC = 1 };
TSCGridDrawingStyle GetGridDrawingStyleForStyle(const QString& styleName);

// What the command line gives the window.
struct TSCStart {
  QString code;     // "GSC" or "/SC"
  QString file;     // "/SC": the sector file
  int col = 0, row = 0;  // "/SC": the cell to select (a negative column: the whole row)
  qint64 askerWindow = 0;  // "/SC": the window that asked
  QString dwgFile;  // "GSC": the drawing
  int announced = 0;       // "GSC": the properties announced in the exchange file
  bool wholeFile = false;  // "GSC": the exchange file holds a whole sector file
};

// The parts of the window that own their controls and events (SCWin*.h):
// the docking panels, the drawing and Google Earth, the row menus, the save
// menu's batches, the record cells, the exchange files, the row commands and
// the checks, the work options panel and the status area. Each knows the
// window only through its own host interface (SCWin*Host.h, or the one in its
// header), which the window implements privately, and through the state and
// test dialogs it is handed when it is made; the status area through the
// main window alone.
class TSCWinDocks;
class TSCWinOptions;
class TSCWinStatus;
class TSCWinDraw;
class TSCWinRowMenu;
class TSCWinBatches;
class TSCWinCells;
class TSCWinExchange;
class TSCWinRows;
class TSCWinChecks;

class TFormRidAV : public QMainWindow, public TSectorEditorSC, private TSCDocksHost, private TSCChecksHost,
                   private TSCOptionsHost, private TSCDrawHost,
                   private TSCRowMenuHost, private TSCRowsHost, private TSCBatchesHost,
                   private TSCExchangeHost, private TSCCellsHost {
  Q_OBJECT
 public:
  TFormRidAV(const TSCEditorFiles& files, const TSCStart& start, QWidget* parent = nullptr);
  ~TFormRidAV() override;
  // The window's parts.
  TSCWinDocks& Docks() override { return *FDocks; }
  TSCWinDraw& Draw() override { return *FDraw; }
  TSCWinRowMenu& RowMenu() override { return *FRowMenu; }
  TSCWinBatches& Batches() override { return *FBatches; }
  TSCWinCells& Cells() override { return *FCells; }
  TSCWinExchange& Exchange() override { return *FExchange; }
  TSCWinRows& Rows() override { return *FRows; }
  TSCWinChecks& Checks() override { return *FChecks; }
  TSCWinOptions& Options() override { return *FOptions; }
  const TSCWinOptions& Options() const { return *FOptions; }
  TSCWinStatus& Status() override { return *FStatus; }

  TSCEditor& Editor() override { return *FEditor; }
  TFormCheckTabSC* FormCheck() const override { return FFormCheck; }
  // The table's checker: the form's own, lent to the message window.
  sc::TCheckGridSC* CheckGridSC() const override { return FCheckGridSC.get(); }
  // The sector message window made when needed (placed as the settings
  // say), shown again when hidden and bound to this editor: the sector
  // options it reports with (the sector-number and locality blocks with
  // their attributes, the longest attribute, all groups expanded) and
  // selFirstErr. False only when the window does not exist afterwards; the
  // commands that report into it do nothing then.
  TFormViewPdf* FormViewPdf() const override { return FFormViewPdf; }
  TCMAddress& Address() override { return *FAddress; }
  // The table (the window's own and its tests'; the parts ask the hosts).
  TXStringGrid* Grid() const { return XStringGridParc; }
  // The placement buttons beside the CAD window.
  TEditorPlacement* WinPlacement() const { return FWinPlace; }
  WindowHandle BusHandle() const override { return FBus ? FBus->Handle() : 0; }
  // The lines taken from the exchange file at a "GSC" start.
  const QStringList& LstStrFromTmp() const { return FLstStrFromTmp; }
  // The dialogs (tests replace them).
  std::function<QString(const QString& dir)> OpenDialog;
  std::function<QString(const QString& dir)> SaveDialog;

  // The window's own events. FormCreate holds the creation steps (run by
  // the constructor), FormActivate the first activation (later ones return
  // at once), FormDestroy the freeing (run by the destructor); a move to a
  // monitor of another resolution runs the two monitor handlers.
  void FormCreate();
  void FormActivate();
  void FormDestroy();
  void FormBeforeMonitorDpiChanged(int oldDpi, int newDpi);
  void FormAfterMonitorDpiChanged(int oldDpi, int newDpi);
  // The menu picture: opens or closes the work options panel.
  void ImageMenuClick();
  // The logo: the about box (ShowAboutBoxSC replaces it), unless busy. Exit:
  // an open find dialog of the table is closed first, else the window.
  void ImageSiglaClick();
  void SizeButtonExitClick();
  std::function<void()> ShowAboutBoxSC;
  // The header row's objects (the sort marks) cleared, but for one column.
  void ClearHeaderObjects(int colToKeep);
  // The street replacement follows the description lock.
  void UpdateReplaceStrButton() override;
  // The area decimals on the area cells and the total.
  void ApplySupDecimals();
  // The warnings of one row's check, shown unless the row accepted them,
  // the current cell then moved to what they name.
  void ShowAtentMsgDateImob(int row, int number, const QString& a1, const QString& a2, const QString& a3) override;
  void ShowAtentMsgCooImob(int row, int number, const QString& a1, const QString& a2) override;
  void ShowAtentMsgDateList(int col, int row, int number, const QString& a1) override;
  TSCGridDrawingStyle GridDrawingStyleSC() const { return FGridDrawingStyleSC; }
  // "Salvează în desen": the table written into Entities.lsp and "+SaveImob "
  // asked of the CAD (its "DONE" brings the handles back). False when
  // nothing was sent (no CAD, a busy editor, a script not written).
  QToolButton* SaveDrawButton() const override { return SizeButtonSaveDrawSC; }
  void FilterSaveButtonKeys(QObject* filter) override;
  // The save button (its menu of the batches).
  QToolButton* SaveButton() const { return SizeButtonSaveSC; }
  void ShowWindowHint(const QString& text) override;
  void RestyleSC() override;
  void ReloadRowCfgSC() override;
  // The program configuration: accepted, the UAT editor that opened this
  // one gets 10016, and a linked CAD "+SetNewCfg " and "RedrawWin" (code
  // 111) only when a value the drawing uses changed. False when cancelled.
  bool ToolButtonCfgOptClick();
  // The documentation options: accepted, the authorised person taken
  // (question 311 when it is not the open file's), a change of the name
  // forms reformats the table in one undo step, the UAT editor gets 10015.
  bool ToolButtonOptVUDClick();
  // The bulk windows over the sector table (0 deed deletion, 1 deed
  // replacement, 2 person replacement, 3 street names), modeless, their
  // changes steps of the work's history; null when refused (a message says
  // why) or for an unknown kind.
  QWidget* BulkWindowSC(int kind);

  // "Salvaţi selectat": the choices ticked in SelectItemsDialog (default
  // the tick dialog) mark the rows, which are saved into a file chosen in
  // the save dialog (message 292 when no row matches). False when nothing
  // was written.
  bool SaveSelectedClick();
  // The items of the drawing menu follow the table (rows) and the CAD (a
  // window on the bus): set before the menu shows.
  std::function<bool(TStringList& items)> SelectItemsDialog;
  QToolButton* CfgButton() const { return ToolButtonCfgOpt; }
  QToolButton* OptVUDButton() const override { return ToolButtonOptVUD; }
  QToolButton* AutoSortButton() const { return ToolButtonAutoSortParc; }
  // The save prompt: when the table came from the drawing and was changed
  // since and a CAD is there, question 3012 first (Yes saves into the
  // drawing; with waitDrawing the answer of the drawing is waited for
  // within DrawAnswerWaitMs, and a drawing that does not answer cancels,
  // told); then question 301. mrYes, mrNo, mrCancel, or 0 when nothing was
  // asked.
  int AskSaveModifiedSC(bool waitDrawing);
  int DrawAnswerWaitMs = 60000;
  bool IsActivated() const override { return FActivation == TFirstActivation::Done; }
  TSCProtocol& Protocol() { return *FProto; }
  TSCLayout CurrentLayout() const;
  QString TitleText() const;
  void UpdateTitleLabel() override;
  // The check button's state that IsBusySC reads.
  bool CheckButtonEnabled = true;
  bool IsProcessBusy() const override { return TSCEditor::IsBusySC(CheckButtonEnabled); }
  // The opening of a file command: false while the editor is busy; else the
  // hint hidden, the cell being typed into closed, the options panel shut
  // (without its slide), then false when a row's edit windows are open
  // (brought to the front, message 269). A command that needs rows gives
  // rowsReady (it says why when false), asked after the cell editor closed
  // and before the edit windows; panel says when the options panel shuts.
  enum class TSCPanelShut { BeforeEditWindows, AfterEditWindows, Kept };
  bool ReadyForFileCommandSC(const std::function<bool()>& rowsReady = {},
                             TSCPanelShut panel = TSCPanelShut::BeforeEditWindows);

  void OpenClick();
  // The menus of the open and save buttons: the recent files; Save as, the
  // selected rows as one CPXML file, and closing the file.
  void OpenRecentClick(const QString& file);
  void SaveAsClick();
  void SaveCPxmlClick();
  void CloseFileClick();
  // The CPxml save dialog's stand-in, given where the dialog starts (the
  // last folder, with the last name chosen when there is one).
  std::function<QString(const QString& start)> SaveCPxmlDialog;
  // Files and folders dropped on the table: the first sector file opened
  // here, each further one (at most the setting's count, after a question
  // naming their number) in a new process of EditorProgram.
  void DropFilesOnGrid(const QStringList& names);
  // Exchange files and scans dropped without sector files: the properties
  // taken in, then the scans attached by name; false when none was dropped.
  bool DropDataFilesSC(const QStringList& others);
  QString EditorProgram;
  int MaxDropProcesses = kSCDropMaxProcesses;
  int DropWaitPasses = 30;  // 100 ms each, for every new editor
  void SaveClick();
  // ---- the table's edit commands (FrmRidAVEdit.cpp)
  // The sort of a column from its header (532/533 first while ShowMsgSort
  // is on); the header's mark tells the next direction.
  void SortByColumnSC(int col);
  bool SortMarkSC(int col) const;
  // The find window (Ctrl+F) with its find-all report in the message
  // window; F3 repeats the last search.
  void FindClick() override;
  void FindNextClick() override;
  bool FindAllInGridSC(const QString& text, bool asciiFold, bool matchCase, bool inSelection);
  // Copy and paste (Ctrl+C, Ctrl+V on the table): the texts with the
  // outlines of column 1 in the table's own clipboard format; rows of the
  // other editors' tables take the sector's columns; one undo step.
  void CopyGridClick() override;
  void PasteGridClick() override;
  // Cut (Ctrl+X) and delete (Del) on the table, and the replace window
  // (Ctrl+H): each change one undo step of the work with the descriptions
  // of the rows it touched, so that one Undo restores both. Cut copies
  // first; over whole rows it removes them (the message window is emptied).
  // Every row's description rebuilt from its cells (after the zone or the
  // documentation options changed): one undo step, a progress box with
  // "Opriţi" for a large table; the rows changed.
  int UpdateDescAllRowsSC(bool* stopped = nullptr) override;
  void CutGridClick() override;
  void DeleteGridClick() override;
  void ReplaceClick() override;
  // The replace window's two commands: the current cell (its first
  // occurrence), or every cell of the table or of the selection. The
  // occurrences replaced.
  int ReplaceInCellSC(const QString& text, const QString& with, bool matchCase);
  int ReplaceAllSC(const QString& text, const QString& with, bool matchCase, bool inSelection);
  // After a replacement, inside its undo step: the changed cells' rows get
  // their descriptions rebuilt and the work is marked modified.
  void XStringGridParcEndReplaceText(const std::vector<TSCCell>& cells);
  // The paste's outline objects (see the .cpp), but for the rows whose handle
  // cell the paste gave back (keptRows); the reason of a refusal.
  QString AddObjectsFromClipboard(int left, int top, int right, int bottom, const std::vector<int>& keptRows = {});
  // The cell editors' events: every text column, and column 1's editor
  // (its "°" button, entering and leaving it).
  void CellEditorEnterSC(QObject* sender, int col, int row, int key, QString& text);
  void EditCellEditorIdEntEnterEdit(QObject* sender, int col, int row, int key, QString& text);
  void EditCellEditorIdEntExitEdit(QObject* sender, int col, int row, int key, bool changed, QString& text);
  // A key typed into the handle cell: what a CAD handle cannot hold is
  // refused (key cleared) with the hint of a refused character.
  // The text columns' editors and their events: each exit normalises the
  // text as its column says and rebuilds the row's description (not when
  // the event has no sender: the grid wrote the text without an editor);
  // the street's exit checks the street type (88, 905). The land
  // identifier's and the areas' handlers act only on their own column; the
  // tarla's and the title's entries remember whether the cell was empty
  // (the first value typed then goes to every sub-parcel).
  TEditCellEditor* EditCellEditorIdTeren = nullptr;
  TEditCellEditor* EditCellEditorSupMas = nullptr;
  TEditCellEditor* EditCellEditorSupActe = nullptr;
  TEditCellEditor* EditCellEditorStrada = nullptr;
  TEditCellEditor* EditCellEditorNrPost = nullptr;
  TEditCellEditor* EditCellEditorTarla = nullptr;
  TEditCellEditor* EditCellEditorParcela = nullptr;
  TEditCellEditor* EditCellEditorNrTitlu = nullptr;
  TEditCellEditor* EditCellEditorPlansa = nullptr;
  TEditCellEditor* EditCellEditorObsLucr = nullptr;
  void EditCellEditorIdTerenExitEdit(QObject* sender, int col, int row, int key, bool changed, QString& text);
  void EditCellEditorSupMasExitEdit(QObject* sender, int col, int row, int key, bool changed, QString& text);
  void EditCellEditorSupActeExitEdit(QObject* sender, int col, int row, int key, bool changed, QString& text);
  void EditCellEditorStradaExitEdit(QObject* sender, int col, int row, int key, bool changed, QString& text);
  // The points of the row's outline (empty without one).
  TLstParcPoint GetRowParcPoints(int row) const;
  // The tool bar, the middle and the bottom bar enabled or disabled together.
  // A sector file read into the window, the panels off meanwhile.
  bool OpenFileInWindowSC(const QString& file);
  void EnableMainPanels(bool enabled);
  // Tab moves between the table's cells while the documentation option says so.
  void ApplyAccGridTab();
  // The column widths changed: after the first activation the search box
  // and the count follow the first columns.
  void XStringGridParcColWidthsChanged();
  // The total area of the editor's last sum in the total-area box.
  void ShowSupTotalSC();
  // The title button pressed (down: applied to the current cell at once).
  void ToolButtonViewTPClick(bool down);
  QToolButton* ViewTPButton() const { return ToolButtonViewTP; }
  // "Arată în dosar" of the open button's menu: the open file's folder
  // in the file browser (through the shell opener).
  bool ShowInExplorerSCClick();
  QMenu* OpenMenuSC() const { return PopupMenuOpenSC; }
  // The table's own drawing (FrmRidAVLook.cpp): the header's sort button of
  // a column and the row menu button beside the current row, in viewport
  // coordinates (empty when not shown).
  QRect SortButtonRectSC(int col) const;
  QRect RowMenuButtonRectSC() const;
  int MouseInColumnSC() const { return FMouseInColumnSC; }
  // The scanned title of the row while the title button is down and the
  // column is 9: in the docked viewer when the options say so, else opened
  // with the desktop's program (ShellOpenSC in tests). True when a file was
  // shown or opened.
  bool ShowTitleSC(int col, int row, bool fromEditor);
  std::function<bool(const QString& file)> ShellOpenSC;
  const QString& LastSelNrTP() const { return FLastSelNrTP; }
  // The window's menu item of that object name triggered, when it is
  // enabled (the Ctrl shortcuts of the menus' commands).
  bool TriggerMenuItemSC(const QString& name);
  // One step back or forth in the work's history (Ctrl+Z, Ctrl+Y on the
  // table); undone back to the saved state the work counts as unmodified.
  void UndoClick() override;
  void RedoClick() override;
  // A text being typed into a cell keeps Ctrl+Z and Ctrl+Y for itself; an
  // editor only shown over the current cell (after Return) is closed first,
  // so that it never writes back the text the step takes away. False while
  // a text is typed.
  bool LeaveCellForHistorySC();

  // TSectorEditorSC
  void GoToCell(int col, int row, int colWidth) override;
  void SetHasValidGeom(bool valid) override;
  void SelectRows(int firstRow, int lastRow) override;
  bool ColumnEnabled(int col) const override;
  QString ColumnCaption(int col) const override;

 signals:
  void Closed();

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The CAD's answer texts (SCCadAnswers) applied to the table.
  void OnCadAnswer(TSCAnswer a);
  QAction* ActionUseZoomSel = nullptr;
  // The title button, the title text last shown and the swap of rows that
  // must not open the viewer.
  QToolButton* ToolButtonViewTP = nullptr;
  QString FLastSelNrTP;
  bool FStopSelectTP = false;
  // The open button's menu: the file browser, the recent files, the close.
  QMenu* PopupMenuOpenSC = nullptr;
  QMenu* MenuOpenRecentSC = nullptr;
  QAction* ActionShowInExplorerSC = nullptr;
  void FillOpenMenuSC();
  cadastre::TGenValueOptVUD FOptVUD;
  // The configuration file read again and given to the reports and the
  // property model's shared values (before a save, drawing or documents);
  // nothing without a configuration file.
  void ApplyCfgToReports() override;
  // The annexes' page settings for the documents a command writes (the
  // table and footer fonts and the first annex paper of the sector options).
  std::function<void()> FAfterCheckSC;  // what follows the running check's end
  // The current numbers or the postal numbers (post) written into
  // Entities.lsp and "+DrawEnts " sent.
  void BuildControls();
  // The parts of the window BuildControls lays out in turn.
  void BuildToolBarSC(QWidget* central, QVBoxLayout* top);
  void BuildAboveGridSC(QWidget* central, QVBoxLayout* top);
  void BuildGridPanelsSC(QWidget* central, QVBoxLayout* top);
  void BuildBottomBarSC(QWidget* central, QVBoxLayout* top);
  void BuildOpenSaveMenusSC();
  void BuildShortcutsSC();
  void BuildGridColumns();
  void ApplyLayoutSC(int dpi, bool resizeToolButtons);
  void RestoreFormBoundsSC();
  void ApplyStoredColWidthsSC();
  void ApplyLayoutLooksSC(int dpi, bool resizeToolButtons);
  TSCGridDrawingStyle FGridDrawingStyleSC = gdsThemedSC;
  void AlignSelIdTerenPanel() override;
  // What the docking panels ask of the window (TSCDocksHost).
  QRect ClientArea() const override;
  void FloatCheckWindow() override;
  TSCDockPanels DockPanels() const override;
  const TSCLayout& DockLayout() const override { return FLayout; }
  void ForgetShownTitle() override { FLastSelNrTP = QStringLiteral(" "); }
  // Moved to a screen of another resolution: the sizes follow it.
  void RescaleToDpi(int dpi);
  void ReadOptionsAtStartSC(const QString& optFile);
  // The documentation options the window works with, given to the work (its
  // sector options, the data sheets' renaming, the history's memory limit,
  // the messages the checks leave out).
  void TakeOptionsSC(const TGenValueOptVUD& opts);
  // The form's image lists (bound in this order) and their binding.
  std::unique_ptr<gridmenu::TVirtualImageList> VIL_AddDelMove_LT_Enab;
  std::unique_ptr<gridmenu::TVirtualImageList> VIL_BtnAdrCP_LT_Enab;
  std::unique_ptr<gridmenu::TVirtualImageList> VIL_BtnCad_LT_Enab;
  std::unique_ptr<gridmenu::TVirtualImageList> VIL_BtnCheckTab_LT_Enab;
  std::unique_ptr<gridmenu::TVirtualImageList> VIL_BtnDB_LT_Enab;
  std::unique_ptr<gridmenu::TVirtualImageList> VIL_BtnGE_LT_Enab;
  std::unique_ptr<gridmenu::TVirtualImageList> VIL_BtnGenCP_LT_Enab;
  std::unique_ptr<gridmenu::TVirtualImageList> VIL_BtnMenu_LT_Enab;
  std::unique_ptr<gridmenu::TVirtualImageList> VIL_BtnRegLucr_LT_Enab;
  std::unique_ptr<gridmenu::TVirtualImageList> VIL_BtnQry_LT_Enab;
  std::unique_ptr<gridmenu::TVirtualImageList> VIL_BtnSaveDocs_LT_Enab;
  std::unique_ptr<gridmenu::TVirtualImageList> VIL_Common_LT_Enab;
  std::unique_ptr<gridmenu::TVirtualImageList> VIL_Others_LT_Enab;
  std::unique_ptr<gridmenu::TVirtualImageList> VIL_PrevDoc_LT_Enab;
  std::unique_ptr<gridmenu::TVirtualImageList> VIL_AddDelMove_LT_Disb;
  std::unique_ptr<gridmenu::TVirtualImageList> VIL_BtnDB_LT_Disb;
  std::unique_ptr<gridmenu::TVirtualImageList> VIL_BtnRegLucr_LT_Disb;
  std::unique_ptr<gridmenu::TVirtualImageList> VIL_BtnQry_LT_Disb;
  std::unique_ptr<gridmenu::TVirtualImageList> VIL_Common_LT_Disb;
  std::unique_ptr<gridmenu::TVirtualImageList> VIL_Others_LT_Disb;
  std::unique_ptr<gridmenu::TAssocVIL> FAssocVIL;
  void BuildImageListsSC();
  TSCEditorFiles FCreateFilesSC;
  QString FLastDirCPxml;
  QString FLastFileCPxml;  // the name last chosen there, without its folder
  bool FVisibleFormChk = true, FVisibleFormPdf = false;
  QWidget* SplitterLeftChk = nullptr;
  QWidget* SplitterRightChk = nullptr;
  QWidget* SplitterBottomChk = nullptr;
  QWidget* SplitterLeftPdf = nullptr;
  QWidget* SplitterRightPdf = nullptr;
  QWidget* SplitterBottomPdf = nullptr;
  void UpdateCount() override;
  void SyncSelIdTeren();
  void SelIdTerenChanged(const QString& text);
  void OpenCheckWindow() override;
  // What the work options panel asks of the window (TSCOptionsHost).
  bool EditorMade() const override { return FEditor != nullptr; }
  TMemRowStore* WorkRows() const override { return FStore; }
  TWorkDocument* WorkDocument() const override { return FDoc.get(); }
  void ForgetCellHints(int col) override;
  TGenValueOptVUD& ProgramOptions() override { return FOptVUD; }
  TSCLayout& RememberedLayout() override { return FLayout; }
  TSCOptionsBars OptionsBars() const override;
  // What the drawing part asks of the window (TSCDrawHost).
  const TSCStart& StartData() const override { return FStart; }
  QStringList TakeLinesFromTmp() override { return std::exchange(FLstStrFromTmp, QStringList()); }
  QAction* ZoomSelAction() const override { return ActionUseZoomSel; }
  const frame::TPlovCfgFile* RowCfg() override;
  void MoveRowKeepingTitle(int row) override;
  bool DescLocked() const override;
  // What the row menus ask of the window (TSCRowMenuHost).
  void KeepTmpFile(const QString& file) override {
    if (!FLstTmpFiles.contains(file)) FLstTmpFiles << file;
  }
  // What the row commands ask of the window (TSCRowsHost).
  // What the save menu's batches ask of the window (TSCBatchesHost).
  bool ReadyForFileCommand(const std::function<bool()>& rowsReady) override;
  void SetAfterCheck(std::function<void()> next) override { FAfterCheckSC = std::move(next); }
  // What the checks ask of the window (TSCChecksHost).
  const TGenValueOptVUD& OptVUD() const override { return FOptVUD; }
  QWidget* ExitButton() const override;
  void SetCheckButtonEnabled(bool enabled) override { CheckButtonEnabled = enabled; }
  std::function<void()> TakeAfterCheck() override { return std::exchange(FAfterCheckSC, nullptr); }
  void AimCheckHintsAtTable() override;
  // The table as the parts use it (TSCTableHost).
  TXStringGrid& Table() const override { return *XStringGridParc; }
  void ShowTableHint(const QString& text, int width, bool centred, bool keepShown, int offsetY,
                     const QColor& fontColor = QColor(), int fontSize = 0) override;
  void ActivateEditor() override;
  QWidget* DialogParent() override { return this; }
  QString DialogFontFamily() const override { return font().family(); }
  bool PanelControlEvent(QObject* watched, QEvent* event) override { return eventFilter(watched, event); }
  bool TableMade() const override { return XStringGridParc != nullptr; }
  QAction* WindowCommand(const QString& name) const override;
  void AddWindowAction(QAction* action) override { addAction(action); }
  QMenu* WindowMenu(const QString& name) const override;
  void AddWindowShortcut(const QKeySequence& keys, std::function<void()> run) override;
  void EnableCommands(const QString& name, bool on) override;
  int ScaleToEditorDpi(int px) const override;
  bool TakeZoomSkip() override;
  void OpenViewPdf();
  // The save dialog of the sector file; the folder alone proposed for the
  // marked rows (folderOnly).
  QString ChooseSaveFile(bool folderOnly = false);
  // What follows a file opened from the window (panel, totals, undo cleared).
  void AfterOpenSC(const QString& file);

  // The table's own drawing and the states of its buttons (FrmRidAVLook.cpp).
  void BuildLookSC();
  // The fonts of the program's font settings on the window's controls.
  void ApplyFontSettingsSC();
  void DrawCellSC(int col, int row, const QRect& rect, QPainter& p);
  bool LookMouseEventSC(QEvent* e);
  void RepaintRowMenuButtonSC();
  int FMouseInColumnSC = -1;
  bool FMouseInsideBtnOrd = false, FMouseBtnLeftDownOrd = false;
  bool FMouseInsideBtnMnu = false, FMouseBtnLeftDownMnu = false;
  QRect FLastRectBtnMnu;
  // The table's mouse: hints and the header's sort (FrmRidAVEdit.cpp).
  bool GridViewportEventSC(QEvent* e);
  bool GridKeyEventSC(QEvent* e, bool fromButton = false);
  std::array<int, 18> FLastRowHintSC{};
  std::array<QString, 18> FLastStrHintSC;
  QString FShownHintSC;

  TXStringGrid* XStringGridParc = nullptr;
  // The open work, its rows shown by the table.
  std::unique_ptr<TWorkDocument> FDoc;
  std::unique_ptr<TWorkGridView> FGridView;
  TMemRowStore* FStore = nullptr;
  std::unique_ptr<TSCEditor> FEditor;
  std::unique_ptr<TCMAddress> FAddress;
  std::unique_ptr<BusWindow> FBus;
  TEditorPlacement* FWinPlace = nullptr;
  void BuildPlacementButtons(QWidget* parent, QLayout* bar);
  // "Salvează documente" with the sector's documents and exports in its menu
  // (taken from the save button's menu).
  ui::TFlowLayout* FBottomCmds = nullptr;
  std::vector<std::unique_ptr<TEditCellEditor>> FCellEditors;
  std::vector<std::unique_ptr<TButtonCellEditor>> FButtonCellEditors;
  // The private kind found on the clipboard at the last paste.
  TClipMemType FClipMemType{};
  bool GridButtonKeyEventSC(QEvent* e);
  bool FButtonCellModeSC = false;
  void ShowButtonCellSC();
  // Whether a cell is being typed into (not a record cell's button shown).
  TSCLayout FLayout;
  TSCStart FStart;
  // The messages of the other editor windows (and the window that last
  // asked for a cell, FHandleFormUAT).
  std::unique_ptr<TSCProtocol> FProto;
  // After a save of the sector file: the work into the register when asked.
  void AfterSaveSC(bool saved);
  QStringList FLstStrFromTmp, FLstTmpFiles;
  // The selection's texts and outlines to the clipboard (copy and cut).
  void CopySelectionToClipboard();
  QString FCellOnEnter;
  void CellExitSC(QObject* sender, int col, int row, bool changed, QString& text);
  void ShowKeptAreaHintSC(int col, int row, const QString& kept);
  // The first activation: not yet, under way (a message box shown on the way
  // activates the window again), done (the other steps run from then on).
  enum class TFirstActivation { NotYet, Running, Done };
  TFirstActivation FActivation = TFirstActivation::NotYet;
  bool FFinished = false;
  bool FIniCellEmpty = false, FStopFindIdTeren = false;
  bool FFirstRun = false;
  int FLastDpi = 0;

  QWidget* PanelToolbar = nullptr;
  QWidget* PanelGen = nullptr;
  QWidget* PanelBtn = nullptr;
  QWidget* PanelLeftChk = nullptr;
  QWidget* PanelRightChk = nullptr;
  QWidget* PanelBottomChk = nullptr;
  QWidget* PanelLeftPdf = nullptr;
  QWidget* PanelRightPdf = nullptr;
  QWidget* PanelBottomPdf = nullptr;
  QSplitter* FSplitGen = nullptr;
  QSplitter* FSplitGenGrid = nullptr;
  QSplitter* FSplitGridParc = nullptr;
  QSplitter* FSplitGridPdf = nullptr;
  TFormCheckTabSC* FFormCheck = nullptr;
  std::unique_ptr<sc::TCheckGridSC> FCheckGridSC;
  TFormViewPdf* FFormViewPdf = nullptr;
  // A docking panel's width (side) or height (bottom) in its splitter.

  QToolButton* ImageMenu = nullptr;
  QToolButton* SizeButtonOpenSC = nullptr;
  QToolButton* SizeButtonSaveSC = nullptr;
  QToolButton* SizeButtonSaveDrawSC = nullptr;
  QToolButton* ToolButtonCfgOpt = nullptr;
  QToolButton* ToolButtonOptVUD = nullptr;
  QToolButton* ToolButtonAutoSortParc = nullptr;
  QToolButton* SizeButtonHelp = nullptr;
  QToolButton* SizeButtonExit = nullptr;
  QWidget* PanelBtnFiles = nullptr;
  QLabel* LabelTitluDateLucr = nullptr;
  QLabel* LabelNrTotImob = nullptr;
  QLineEdit* EditSelIdTeren = nullptr;
  QWidget* SpacerSelIdTeren = nullptr;
  TEditReal* EditRealStot = nullptr;

  std::unique_ptr<TSCWinDocks> FDocks;
  std::unique_ptr<TSCWinDraw> FDraw;
  std::unique_ptr<TSCWinRowMenu> FRowMenu;
  std::unique_ptr<TSCWinBatches> FBatches;
  std::unique_ptr<TSCWinCells> FCells;
  // The description windows' configuration (RowCfg).
  std::unique_ptr<frame::TPlovCfgFile> FRowCfg;
  std::unique_ptr<TSCWinExchange> FExchange;
  std::unique_ptr<TSCWinRows> FRows;
  std::unique_ptr<TSCWinChecks> FChecks;
  std::unique_ptr<TSCWinOptions> FOptions;
  std::unique_ptr<TSCWinStatus> FStatus;
};

// The runner of "GSC" and "/SC".
int RunRidAV(frame::RunValues& values);

}  // namespace plovit::cadastre::gui

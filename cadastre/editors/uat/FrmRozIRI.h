// The UAT editor's window TFormRozIRI: the table of sector files over the
// headless TUATEditor, the open and save buttons with their menus (recent
// files, close file, save as), files dropped on the table, the window on the
// bus as "TFormRozIRI" (10018 answered 10014 for the open file; 10012 sent at
// the end of the first activation, 10011 after each load) and codes 113 and
// 112 to the CAD. The runner of "GUA" and "/UA".
//
// Around the table: the work panel sliding in over the left side (each visit
// one undo step), the title strip, the check window docked into a side or
// the bottom panel or floating beside the window, the placement buttons
// (screen edges, in front, arranged with the CAD window) and the status area
// with the elapsed time and the progress of the long commands.
//
// The window makes its parts (RozIRI*.h), each owning its controls and
// their events: the drawing and Google Earth, the documents runs, CGxml
// files and the works register, renumbering and finding, the reports, the
// whole-unit checks, the exchange with the sector editors, the limits
// window's side, the docking panels, the status area, the cell editors and
// row menu, the options.
#pragma once

#include <QFontMetrics>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "CaptionWrap.h"
#include "LimText.h"
#include "EditorPlacement.h"
#include "FormCheckTabSC.h"
#include "GenCMAddress.h"
#include "GenCMLayout.h"
#include "GenCMRules.h"
#include "GenUATEditor.h"
#include "GenUATSync.h"
#include "GenUATTable.h"
#include "UATCellEdit.h"
#include "UATDockZones.h"
#include "UATMakeCGxml.h"
#include "UATRegLucr.h"
#include "UATSaveCGxml.h"
#include "FormLimUAT.h"
#include "UATLimitRun.h"
#include "MsgListSC.h"
#include "UATDrawAnswers.h"
#include "UATHeldWork.h"
#include "UATMessages.h"
#include "UATPanel.h"
#include "RozIRICellsHost.h"
#include "RozIRIStatusHost.h"
#include "RozIRIDockHost.h"
#include "RozIRICheckHost.h"
#include "RozIRIReportsHost.h"
#include "RozIRIDrawHost.h"
#include "RozIRIOptsHost.h"
#include "RozIRIDocsHost.h"
#include "RozIRIRenumHost.h"
#include "RozIRISyncHost.h"
#include "RozIRILimitsHost.h"
#include "RozIRIRegisterHost.h"
#include "UATSectorRows.h"
#include "UATWorkPaths.h"
#include "UATWorkSteps.h"
#include "WindowBus.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QBoxLayout;
class QHBoxLayout;
class QVBoxLayout;
class QLayout;
class QElapsedTimer;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPainter;
class QPropertyAnimation;
class QScrollArea;
class QSplitter;
class QTimer;
class QToolButton;

namespace plovit::frame {
struct RunValues;
struct ProgramPaths;
}
namespace plovit {
class TGridSortButtons;
class TXStringGrid;
class TEditCellEditor;
class TCellEditor;
}

namespace plovit::cadastre {
struct TDeliveryUATRun;
class TFilterImobTarla;
class TImobile;
}

namespace plovit::cadastre {
class TMemRowStore;
class TWorkDocument;
}

namespace plovit::cadastre::editing {
class TUATPanelVisit;
struct TCMReportLine;
}  // namespace plovit::cadastre::editing

namespace plovit::cadastre::gui {

// Message 730: the UAT table holds no sector.
inline constexpr int kMsgNoSectorsUAT = 730;

class TWorkGridView;
struct TRenCadSCArgs;

// A text button of the window's bars, added to lay.
QToolButton* UATTextTool(QWidget* parent, QLayout* lay, const char* name, const QString& text, const QString& hint);
// A row of a menu's table: the action's name, its text (a line of the
// language file), its command and its Ctrl key (a shortcut of the window as
// well); a row without a name is a separator.
struct TUATMenuItem {
  const char* name = nullptr;
  int line = 0;
  const char* text = nullptr;
  std::function<void()> run;
  Qt::Key key = Qt::Key_unknown;
};
// The rows added to m in turn, their commands run in win.
void UATAddMenuItems(QMenu* m, QWidget* win, std::initializer_list<TUATMenuItem> items);
// A menu of rows on button b, named menuName; a click on the button itself
// runs click.
QMenu* UATButtonMenu(QToolButton* b, const char* menuName, QWidget* win, std::initializer_list<TUATMenuItem> items,
                     std::function<void()> click);

// How long a started editor is waited for (its 10011 and 10012), in steps of
// 100 ms.
inline constexpr int kUATStartWaitSteps = 30;

// The files of the editor: the configuration file (the program's unless the
// files name one), the program folder (with its "/"), the documentation
// options file and the script the CAD runs.
QString UATCfgFileOf(const TUATEditorFiles& files);
QString UATProgDirOf(const TUATEditorFiles& files);
QString UATOptFileOf(const TUATEditorFiles& files);
QString UATLspFileOf(const TUATEditorFiles& files);
// The configuration file read again and its table and unit settings put into
// the program-wide settings.
void ApplyCfgFileToGlobalsUAT(const TUATEditorFiles& files);

class TFormRozIRI : public QMainWindow, public TSectorEditorSC, private TRozIRICellsHost,
                    private TRozIRIStatusHost,
                    private TRozIRIDockHost,
                    private TRozIRICheckHost,
                    private TRozIRIReportsHost,
                    private TRozIRIDrawHost,
                    private TRozIRIOptsHost,
                    private TRozIRIDocsHost,
                    private TRozIRIRenumHost,
                    private TRozIRISyncHost,
                    private TRozIRILimitsHost,
                    private TRozIRIRegisterHost {
  Q_OBJECT
 public:
  TFormRozIRI(const TUATEditorFiles& files, const TUATStart& start, QWidget* parent = nullptr);
  ~TFormRozIRI() override;

  TUATEditor& Editor() override { return *FEditor; }
  // The open work: its sector table and its limits.
  TWorkDocument& Document() { return *FDoc; }
  TXStringGrid* Grid() const { return XStringGridParc; }
  WindowHandle BusHandle() const override { return FBus ? FBus->Handle() : 0; }
  // The file dialogs (replaced by the tests), given where they start: a
  // folder, or for the first save of a new work the file it was started for.
  std::function<QString(const QString& dir)> OpenDialog;
  std::function<QString(const QString& dir)> SaveDialog;
  // How a further editor is started (replaced by the tests).
  std::function<bool(const QStringList& args)> StartProgram;

  void FirstActivation();
  bool IsActivated() const { return FIsActivated; }
  // The window came to the front (after its first activation): the click
  // that brought it there re-reads the rows whose sector files changed on
  // disk meanwhile (a sector editor saved them), as one undo step, unless
  // "Blochează actualizările fişierelor SCxml" is ticked. A key pressed
  // first means the window came by the keyboard: nothing is re-read.
  void WindowActivated();
  QAction* BlockUpdateAction() const { return ActionBlockUpdate; }
  bool IsBusy() const override;
  // The logo: the about box (ShowAboutBoxUAT replaces it), unless busy.
  void ImageSiglaClick();
  std::function<void()> ShowAboutBoxUAT;

  void OpenClick();
  void OpenFile(const QString& file);
  void SaveClick();
  void SaveAsClick();
  void CloseOpenFileClick();
  // Before the work is replaced or closed: the cell and the panel's field
  // being edited taken, then the save asked; false on Cancel.
  bool AskSaveBeforeReplace();
  // Files and folders dropped: the first UAT file opens here, each further
  // one in a new "/UA" process, one after the other.
  void DropFiles(const QStringList& paths);

  // ---- the work panel
  void SetOptPanelOpen(bool open, bool animate = true) override;
  bool OptPanelOpen() const { return FOptOpen; }
  QString TitleText() const;
  // The work information shown in the panel, and gathered from it.
  void InfoToPanel();
  void PanelToInfo() override;
  TCMAddress& Address() { return *FAddress; }
  // The county and UAT boxes' choices (-1 none), as the user makes them.
  void ChooseJud(int index);
  void ChooseUat(int index);
  // Question 312, then both boxes emptied (a changed code one undo step).
  void ClearAdrClick();
  // The sector folder typed or chosen: stored relative to the UAT file, the
  // rows re-read from files changed on disk, all one undo step.
  void CaleFisSCChanged(const QString& before, const QString& typed) override;
  // A file of the work opened with its program (when present and of its kind).
  void OpenWorkFile(TUATFileKind kind, const QString& text);

  // ---- before a command
  // The colour hint hidden, the work panel closed, cell editing ended.
  void PrepareAction() override;
  bool BeginSectorCommand() override;
  // Not while busy: the colour hint hidden and the cell editing ended.
  bool BeginWindowCommand();
  // A cell still being typed in the table or in the limits window's table is
  // taken, as before the work is saved, replaced or closed.
  void TakeCellEdits();
  // Each check shows its numbered message, opens the work panel and focuses
  // the control to mend when it fails.
  bool CheckAutorLucr() override;
  // The sector table's check before a whole-UAT command: not empty, the
  // authorised person and work data, when asked the county and UAT and the
  // sector folder, then the table's own tests (drawing handles and outlines
  // when asked). A failure shows its message and makes its cell current.
  bool IsValidSectorTable(bool checkHandles, bool checkCounty, bool checkFolder, bool checkOutlines) override;
  bool CheckJudUAT();
  // A check failed: the work panel opened, the message shown (with its
  // argument), the control to mend focused with its text selected; false.
  bool FailInPanel(QWidget* w, int msg, const QString& arg = QString());
  // The mouse pointer onto the control where the user goes on after a refusal, as the options' pointer setting allows.
  void PointerOnto(QWidget* w);
  bool CheckCaleFisSC() override;
  bool CheckFisMdb(bool optional) override;
  bool CheckFisSemnAut(bool addSemn) override;
  bool ShowMsgAtentNrLucr = true;
  bool ShowMsgAtentCaleFisSC = true;

  // ---- the status area
  // The window laid out for a screen resolution (at the first activation,
  // after a move to another screen and after a change of visual style);
  // SetSizesToFormDpi at the window's own, the big buttons sized too.
  void SetSizesToScreenDpi(int dpi, bool resizeBigButtons);
  void SetSizesToFormDpi() override;
  // The search edit over the table's column 2 and the properties' total
  // over column 3, wherever the columns are.
  void AlignToolbarToColumns();
  // Tests replace the clock.
  std::function<qint64()> ElapsedMs;

  // ---- the limits window: created with the editor, its table saved with
  // the UAT work; docked beside the table or floating (TRozIRILimits).
  TFormLimUAT* FormLimUAT() const override { return FFormLim; }
  // ---- the check window and its docking panels
  TFormCheckTabSC* FormCheck() const override { return FFormCheck; }
  void OpenCheckWindow() override;
  // The attached-files report into the check window.
  void RapFisAtasClick();
  // The row buttons (0 add, 1 delete, 2 up, 3 down) and
  // their states at a row.
  void RowButtonClick(int kind);
  void SetEnabledRowButtons(int row);
  QToolButton* RowButton(int kind) const { return FRowButtons[kind]; }

  // The points of all sector outlines in the coordinate view (730 for an
  // empty table, 1501 when there is no point).
  void ViewAllCooClick();
  // The street names of properties, buildings and persons replaced in every
  // sector file of the table: the street window, modal, in UAT mode, its
  // changes of the table one step of the work's history.
  void ToolButtonReplaceStrClick();

  // ---- placement and the arrangement with the CAD window
  TEditorPlacement* Placement() const { return FPlacement; }
  const TCMArrangeButtons& ArrangeButtons() const { return FPlacement->Arrange(); }

  // The rows the check window marked, in a new editor ("GUA ... T").
  void OpenSelSectInNewWindowClick();
  // The properties the check window's messages name (sector row and
  // property row), in a new sector editor ("GSC ... T").
  void OpenSelImobInNewWindowClick();
  // The CAD the editor opened from such a command is to talk to.
  TUATEditor::TCadStart NewWindowCadStart() const;

  // ---- the table
  // The header's sort of a column (532/533 first while "ShowMsgSort" is on),
  // one undo step; the column's mark then tells the next direction.
  void SortByColumnUAT(int col);
  bool SortMark(int col) const;
  void ClearSortMarksUAT();
  // The rows sorted by a column as its kind sorts, one step of the history;
  // true when a row moved.
  bool SortRowsUAT(int col, bool ascending) override;
  // A row's sector file in a sector editor: 10010 to every "TFormRidAV"
  // window, and when none answers 10014 a new "/SC" editor.
  void OpenRowSectorFile(int row) override;
  // The sector numbers changed since the snapshot written into their files
  // (585 once), a held file named.
  void SectNrChanged() override;
  bool ShowMsgAtentChgSectNr = true, ShowMsgAtentChgDataLucr = true;
  // After the sector files were rewritten: the files left alone named (held
  // by another editor or not written); none written, false; else the notice
  // while showNotice (its silencing kept in the options under key), true.
  bool TellRewrite(const TUATRewrite& r, bool& showNotice, int warning, const char* key);
  // A question with "do not show again": Yes with it ticked clears show and
  // keeps the silencing in the options under key. True on Yes.
  bool AskSilenceable(bool& show, const QString& text, const char* key);
  // The work date left changed: after question 348 written into every
  // sector file (587 once), as part of the panel's step.
  void DataLucrChanged(const QString& before);
  // The selected block to the clipboard (its texts and, in the table's own
  // format, the outlines and stamps); cut also empties it; paste takes a
  // block of any editor's format, checked before anything changes.
  void CopyCells(bool cut);
  void PasteCells();
  void DeleteCells();
  // The sector-number search edit: typing selects column 2 of the first row
  // holding exactly that number; the current row's number is shown in it.
  void SelSectNrChanged(const QString& text);
  void ShowSectNrOfRow(int row) override;
  QLineEdit* SectNrSearch() const { return EditSelSectNr; }
  // The properties' total over the table ("(" + count + ")").
  void UpdateTotals() override;
  QString TotalsText() const;
  // Find (Ctrl+F) and replace (Ctrl+H) in the table. A replace changes only
  // the cells the user may edit, as one undo step with the sector numbers it
  // carries into their files; the number of cells changed.
  void ShowFindReplace(bool forReplace);
  int ReplaceCells(const QString& find, const QString& repl, bool caseSensitive, bool all, bool inSelection);
  // The hover text of a cell as the table shows it.
  QString CellHint(int col, int row);

  // ---- the runs that write (the documents, the CGxml files)
  // The whole-unit check and its gate before the run writes anything
  // (false: nothing is written); none: RunCheckBeforeSaveUAT and
  // CheckResultAllowsSave.
  std::function<bool()> SaveDocsGate;

  // With OpenDirSaved, the folder of a run that wrote files is opened in the
  // file browser OpenDirDelayMs after the run ended, through DelayedCall
  // (none: a single-shot timer of the window; the tests take the call).
  int OpenDirDelayMs = 3000;
  std::function<void(int ms, std::function<void()> call)> DelayedCall;

  // A polyline asked of the CAD window for a row: its answer goes to that
  // row only, and only from that window.
  void ExpectPolyFor(int row, WindowHandle cad) override { FCadRequests.Expect(ukPolySaved, cad, {row}); }

  // TSectorEditorSC (the check window's lines lead to the table)
  void GoToCell(int col, int row, int colWidth) override;
  void SetHasValidGeom(bool valid) override;
  void SelectRows(int firstRow, int lastRow) override;

  // The window's parts, each owning its controls and their events, made
  // with the window.
  TRozIRICells& Cells() const override { return *FCells; }
  TRozIRICheck& Check() const override { return *FCheck; }
  TRozIRIDock& Dock() const override { return *FDock; }
  TRozIRIDocs& Docs() const { return *FDocs; }
  TRozIRIDraw& Draw() const override { return *FDraw; }
  TRozIRILimits& Limits() const { return *FLimits; }
  TRozIRIOpts& Opts() const override { return *FOpts; }
  TRozIRIRegister& Register() const override { return *FRegister; }
  TRozIRIRenum& Renum() const override { return *FRenum; }
  TRozIRIReports& Reports() const { return *FReports; }
  TRozIRIStatus& Status() const override { return *FStatus; }
  TRozIRISync& Sync() const override { return *FSync; }

  // The enabled state of the table menu's entries (points renumbering only
  // for a work with points; cut, paste and delete as the table allows them).
  void SetEnabledMenuGrid() override;
  // The tool bar, the central panel and the button panel together.
  void SetEnabledPanels(bool enabled);
  // "Completaţi căsuţele selectate": enabled while the selection spans a
  // column open to changes.
  void UpdateFillSelButton();

 signals:
  void Closed();
 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // What the cell editors and the row menu ask of the window.
  QWidget& HostWindow() override { return *this; }
  TMemRowStore& WorkRows() override { return *FStore; }
  const TUATEditorFiles& EditorFiles() const override { return FFiles; }
  TUATSectorFiles* SectorFiles() override { return FSectorFiles.get(); }
  TXStringGrid& Table() override { return *XStringGridParc; }
  void BeginCheckReport() override;
  void EndCheckReport() override;
  QString DrawingFileText() const override;
  QString ChosenUATText() const override;
  QString MdbFileText() const override;
  // What the exchange with the CAD and Google Earth asks of the window.
  int32_t ChosenSiruta() const override { return FAddress->SelSiruta(); }
  int32_t ChosenSirsup() const override { return FAddress->SelSirsup(); }
  QString UATInitialDir() const override { return FUATInitialDir; }
  // What the configuration and options ask of the window.
  QString AuthorNameText() const override;
  // What the documents ask of the window.
  QString ChosenCountyText() const override;
  QDate WorkDate() const override;
  // What the renumbering and finding ask of the window.
  // What making the unit, the CGxml export and the works register ask of
  // the window.
  QString WorkNumberText() const override;
  void SetWorkNumberText(const QString& nr) override;
  void FocusWorkNumber() override;
  QString SectorFolderText() const override;
  void SetMdbFileText(const QString& file) override;
  void ChooseUATOfCode(int32_t siruta) override;
  void CallAfterOpenDirDelay(std::function<void()> call) override;
  // What the side of the limits window asks of the window.
  void KeepFormLimUAT(TFormLimUAT* form) override { FFormLim = form; }
  TWorkDocument& WorkDocument() override { return *FDoc; }
  void SirutaForLimits(int& countyIndex, int32_t& siruta) const override;
  QStringList TarlaleOfSectors() override;
  // What the exchange with the sector editors and the CAD asks of the window.
  TUATCadRequests& CadRequests() override { return FCadRequests; }
  bool TakeDrawingFile(const QString& file) override;
  void NoteNewFileLoaded() override { FNewFileIsLoaded = true; }
  void NoteNewWindowActive() override { FNewMainFormIsActive = true; }
  void SnapSectorNumbers() override { FSnapSectNr = FSectorFiles->SaveColSectNr(); }
  QString AuthorNumberText() const override;
  void ShowPersAut(const TPersAut& person) override;
  void ClearPendingCadCall() override {
    if (FStart.pendingCadCall) FStart.pendingCadCall->clear();
  }
  void ExpectCadAnswer(TUATCopyKind kind, WindowHandle cad, std::vector<int> rows) override {
    FCadRequests.Expect(kind, cad, std::move(rows));
  }
  void TakeUATAndFolderOf(const QString& file, int32_t siruta, bool noFileBefore) override;
  void CellHintsChanged() override;
  // What the status area asks of the window.
  int ClientWidth() const override;
  QWidget* FileButtons() const override { return GridPanelBtnFiles; }
  void RestartElapsed() override;
  qint64 ElapsedOfRun() const override { return ElapsedMs(); }
  // What the docking panels ask of the window.
  QRect ClientGlobalRect() const override;
  QRect TableAreaGlobalRect() const override;
  QRect GridAreaGlobalRect() const override;
  // What the whole-unit checks ask of the window.
  void ReadUnitCheckOptions(TFormCheckTabSC::TUATCheckRun& run) const override;
  bool HasSaveDocsGate() const override { return bool(SaveDocsGate); }
  bool PassSaveDocsGate() override { return SaveDocsGate(); }

  std::unique_ptr<TRozIRICells> FCells;
  std::unique_ptr<TRozIRICheck> FCheck;
  std::unique_ptr<TRozIRIDock> FDock;
  std::unique_ptr<TRozIRIDocs> FDocs;
  std::unique_ptr<TRozIRIDraw> FDraw;
  std::unique_ptr<TRozIRILimits> FLimits;
  std::unique_ptr<TRozIRIOpts> FOpts;
  std::unique_ptr<TRozIRIRegister> FRegister;
  std::unique_ptr<TRozIRIRenum> FRenum;
  std::unique_ptr<TRozIRIReports> FReports;
  std::unique_ptr<TRozIRIStatus> FStatus;
  std::unique_ptr<TRozIRISync> FSync;
  void BuildStatusAreaUAT(QWidget* central, QVBoxLayout* top);
  void BuildControls();
  // The fonts of the program's font settings on the controls BuildControls
  // made (the window's own font is set before them, the table's with its
  // columns).
  void ApplyFontSettingsUAT();
  void BuildParts();
  // The parts of the window BuildControls lays out in turn.
  void BuildToolBarUAT(QWidget* central, QVBoxLayout* top);
  void BuildMsgMenuUAT(QLayout* bar);
  void BuildViewButtonsUAT(QLayout* bar);
  void VisibleLimUATClick();
  void BuildGridPanelsUAT(QWidget* central, QVBoxLayout* top);
  void BuildShortcutsUAT();
  // One step back or forth on the work's history (Ctrl+Z, Ctrl+Y). A text
  // being typed into a cell keeps the keys for itself (and those of copy,
  // cut, paste and delete); an editor only shown over the current cell
  // (after Return) is closed first, so that it never writes back the text
  // the step takes away (false while a text is typed).
  bool LeaveCellForHistoryUAT();
  void UndoClickUAT();
  // The undo and redo buttons follow the history.
  void UpdateHistoryButtons();
  void FindNextUAT();
  void AutoFitToWindowUAT();
  void RedoClickUAT();
  QWidget* BuildOptionsPanel(QWidget* parent);
  void BuildPlacementButtons(QWidget* parent, QLayout* bar);
  // The table's commands kept for its popup menu (built once: their keys).
  QMenu* PopupMenuGridParc = nullptr;
  void FillAddressBoxes();
  void SelSirutaChanged();
  void UpdateTitleLabel();
  // The title strip's text cut with "…" to the strip's width (the strip
  // gives way on a narrow screen); its whole text is in its hint.
  void ShowTitleStrip();
  QString FTitleFull;
  void PlaceOptPanel();
  void FocusChanged(QWidget* from, QWidget* to);
  // The focus still in the panel: its edit and step taken as when it leaves.
  void EndPanelVisit();
  bool InPanel(const QWidget* w) const;
  // The window's Ctrl keys, the same from the table, its cell editors, the
  // edits, buttons, boxes and check boxes: a focused control of these kinds
  // gets this window as its key filter, so that a key the control has a
  // meaning of its own for (Ctrl+E, Ctrl+K in an edit) runs the window's
  // command. The command of a key (Ctrl alone held), empty for none; the
  // key handler runs it and answers whether there was one.
  bool TakesCtrlKeys(const QWidget* w) const;
  std::function<void()> CtrlKeyCommand(const QKeyEvent& k);
  bool CtrlOpenSaveFileKeyDown(const QKeyEvent& k);
  QString ControlValueText(const QWidget* w) const;
  void SetControlValueText(const QString& control, const QString& text);
  void ShowPathEnd(QLineEdit* e);
  bool GridViewportEvent(QEvent* e);
  void BuildGridColumns();
  void BuildSortButtonsUAT();
  TGridSortButtons* FSortButtons = nullptr;
  void FillRecentMenu();
  void AfterLoad();
  // The file dialog over the UAT files in the open work's folder (else the
  // last one), to save into or to open.
  QString ChooseUATFile(bool save);
  qint64 WMCopyData(const CopyDataMessage& m);
  // The CAD's requests waiting for their answers, with the rows they are for.
  TUATCadRequests FCadRequests;
  // atCreation: the companion windows are not made yet; what is written for
  // them is how the next start is to show them.
  void WriteSettings(bool atCreation = false);
  // True when no placement was kept (the first start).
  bool ReadSettings();

  TXStringGrid* XStringGridParc = nullptr;
  // The open work, its rows shown by the table.
  std::unique_ptr<TWorkDocument> FDoc;
  std::unique_ptr<TWorkGridView> FGridView;
  TMemRowStore* FStore = nullptr;
  std::unique_ptr<TUATEditor> FEditor;
  std::unique_ptr<BusWindow> FBus;
  std::vector<std::unique_ptr<TCellEditor>> FCellEditors;
  TUATStart FStart;
  TUATEditorFiles FFiles;
  QStringList FLstStrFromTmp;
  QString FUATInitialDir, FLastOpenFile;
  // The filters last chosen in the UAT open and save dialogs (for the run).
  int FOpenFilterUAT = 1, FSaveFilterUAT = 1;
  // "/UA FILE" of a file not there yet: the new work's file, proposed at its first save.
  QString FNewWorkFile;
  bool FIsActivated = false, FFinished = false;
  bool FNewFileIsLoaded = false, FNewMainFormIsActive = false;
  // Refreshing the table's menu may hide the colour hint (not while a work
  // is being loaded, whose hint tells of the load).
  bool FClearHint = true;
  QToolButton* ButtonOpen = nullptr;
  QToolButton* ButtonSave = nullptr;
  QMenu* MenuOpen = nullptr;
  QMenu* MenuRecent = nullptr;
  QAction* ActionCloseFile = nullptr;
  QAction* ActionBlockUpdate = nullptr;
  // Watches the application's input while the window has just come to the
  // front; gone after the first press.
  QPointer<QObject> FClickWatch;
  void EndClickWatch();

  std::unique_ptr<TCMAddress> FAddress;
  std::unique_ptr<TUATSectorFiles> FSectorFiles;
  std::unique_ptr<TUATHintCache> FHintCache;
  QStringList FSnapSectNr;
  // The cell an edit was started on and its text then.
  std::pair<QPoint, QString> FCellOnEnter;
  // A sector number typed (its row, -1 when none), written by SectNrChanged
  // in the step that rewrites the files.
  std::pair<int, QString> FTypedSectNr{-1, QString()};
  QString FShownHint;
  bool FSectNrPending = false;
  std::unique_ptr<TUATPanelVisit> FVisit;
  std::unique_ptr<QElapsedTimer> FIniTimeElapsed;
  TUATPanel FPanel;
  TEditorPlacement* FPlacement = nullptr;
  QString FCaleFisSCOnEnter, FDbInitialDir, FDataLucrOnEnter;
  bool FOptOpen = false, FFilling = false;
  QWidget* PanelToolbar = nullptr;
  QWidget* PanelGen = nullptr;
  QWidget* PanelBtnDre = nullptr;
  QWidget* GridPanelBtnFiles = nullptr;
  QToolButton* ImageMenu = nullptr;
  QLabel* LabelTitluDateLucr = nullptr;
  QLineEdit* EditSelSectNr = nullptr;
  QLabel* LabelNrTotImob = nullptr;
  QWidget* PanelSelSectNr = nullptr;  // holds the search edit at its right
  QWidget* PanelNrTotImob = nullptr;
  bool FStopFindSectNr = false;
  QAction* ActionShowInExplorer = nullptr;
  QToolButton* FRowButtons[4] = {};
  QToolButton* FHistoryButtons[2] = {};
  int FHistoryObserver = 0;
  // A plain line in the check window (bold for a heading).
  void CheckLine(const QString& text, bool bold) override;
  // A line of the check window under a row (row above 0: it leads to the row's cell).
  void CheckRowLine(const QString& text, bool bold, bool child, int col, int row) override;
  QToolButton* ToolButtonMsg = nullptr;
  QScrollArea* SplitViewOptLucr = nullptr;
  QPropertyAnimation* FSlide = nullptr;
  QComboBox* ComboBoxJud = nullptr;
  QComboBox* ComboBoxTeritAdm = nullptr;
  QLineEdit* EditBCPI = nullptr;
  QToolButton* ToolButtonClearAdr = nullptr;
  QLineEdit* ButtonedEditCaleFisSC = nullptr;
  QLineEdit* ButtonedEditFisDwg = nullptr;
  QLineEdit* ButtonedEditFisMdb = nullptr;
  QLineEdit* EditNumePrenumeAut = nullptr;
  QLineEdit* EditSerNrAut = nullptr;
  QLineEdit* EditNrLucr = nullptr;
  QDateEdit* DateTimePickerDataLucr = nullptr;
  QLineEdit* ButtonedEditFisSemnAut = nullptr;
  QCheckBox* CheckBoxAcceptGoluri = nullptr;
  QCheckBox* CheckBoxAcceptIzolate = nullptr;
  QLineEdit* EditOmitDblNrCad = nullptr;
  QLineEdit* EditOmitDblNrCF = nullptr;
  QLineEdit* EditOmitDblNrIE = nullptr;
  QSplitter* FSplitGen = nullptr;      // left check panel | middle | right check panel
  QSplitter* FSplitGenGrid = nullptr;  // table over the bottom check panel
  TFormCheckTabSC* FFormCheck = nullptr;
  TFormLimUAT* FFormLim = nullptr;
  QSplitter* FSplitGridParc = nullptr;  // left limits panel | table | right check panel
  QSplitter* FSplitTable = nullptr;     // table over the bottom limits panel
  QToolButton* ToolButtonAutoSortSectNr = nullptr;
  QToolButton* ButtonEditNumeAut = nullptr;
  // The total area of the sectors ("ST=", in mp), beside the number of properties.
  QLineEdit* EditRealStot = nullptr;
  // The tool buttons of the table's commands (renumbering, filling, the
  // property searches, making the unit from CGxml files, the CGxml export)
  // and the sorting toggle.
  void BuildTableButtonsUAT(QWidget* parent, QLayout* bar);
};

int RunRozIRI(frame::RunValues& values);
// The run with the program folder given: its registers are read first (a
// missing one is named), as the other editors of a work read them.
int RunRozIRIIn(frame::RunValues& values, const frame::ProgramPaths& paths);

}  // namespace plovit::cadastre::gui

// The limits window of the UAT editor ("Limite UAT"): the table of the limits
// drawn over the unit (the UAT boundary, intravilan limits, tarlas, free
// selections, expropriation corridors), its row commands and the action
// buttons that ask their texts and modes and hand the work to the editor
// through the events it sets. The window docks into a panel of the editor
// or floats beside it; one per process, hidden rather than destroyed.
// Its settings are the section "FormLimUAT setting" of the program's
// settings file.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "LimText.h"
#include "PanelDock.h"
#include "QuerySC.h"
#include "UATCellEdit.h"
#include "UATLimitChecks.h"
#include "UATLimits.h"
#include "VecLimUAT.h"

class QLabel;
class QPainter;
class QVBoxLayout;
class QMenu;
class QToolButton;
class QAction;

namespace plovit {
class TXStringGrid;
class TCellEditor;
class TEditCellEditor;
class BusWindow;
struct CopyDataMessage;
}  // namespace plovit

namespace plovit::cadastre {
class TFilterImobTarla;
class TImobile;
class TParcela;
}

namespace plovit::cadastre {
class TMemRowStore;
class TWorkDocument;
}

namespace plovit::cadastre::gui {

class TWorkGridView;
class TDragDock;

class TFormLimUAT : public QWidget {
 public:
  explicit TFormLimUAT(QWidget* parent = nullptr);
  ~TFormLimUAT() override;

  TXStringGrid* Grid() const { return XStringGridParc; }
  // The UAT work's limits, shown by the table.
  TMemRowStore& Store() const { return *FStore; }
  // The table shows rows (the limits of the open UAT work's document), which
  // must outlive the window or be let go first; null goes back to the
  // window's own empty table.
  void ShowRows(TMemRowStore* rows);

  // ---- events and queries the editor sets (an unset one is skipped)
  using TClearImobsFilter = std::function<void(const QString& containText, TLimNotationType)>;
  using TAddNotareToImobs = std::function<void(const QString& nota1, const QString& nota2, const QString& strLoc,
                                               int tipLim, const TVecLimUAT& vec, const TParcela* parcLim,
                                               TLimNotationType)>;
  using TCheckLimIntrav = std::function<void(const QString& strLoc, int32_t sirLoc, TSelImobType,
                                             const std::vector<const TParcela*>&, TLimCheckIntravType)>;
  using TCheckLimSelect = std::function<void(TSelImobType, const std::vector<const TParcela*>&)>;
  // The search by tarla and parcel in every sector file: the properties
  // found are added to the set; false when the search did not run.
  using TCheckFilterImob = std::function<bool(const TFilterImobTarla&, TImobile&)>;
  using TModificatEvent = std::function<void(bool modificat)>;
  using TGetSirutaForLim = std::function<void(int& idxJud, int32_t& siruta)>;
  using TGetTarlaleForLim = std::function<QStringList()>;
  TClearImobsFilter FClearImobsFilter;
  TAddNotareToImobs FAddNotareToImobs;
  TCheckLimIntrav FCheckLimIntrav;
  TCheckLimSelect FCheckLimSelect;
  TCheckFilterImob FCheckFilterImob;
  TModificatEvent FModificatEvent;
  TGetSirutaForLim FGetSirutaForLim;
  TGetTarlaleForLim FGetTarlaleForLim;
  std::function<void()> FCloseSplitView;
  std::function<void(TFormLimUAT*)> FAfterHideEvent;
  // The editor's sector table has no row (blocks the actions that need sectors).
  std::function<bool()> SectorTableEmpty;
  // The work whose limits the window shows (the UAT editor's document):
  // undo and redo go through it, and it tells when every change is undone.
  TWorkDocument* WorkDoc = nullptr;
  QString UATName;  // the editor's UAT box text
  QString FFisDwgName;  // the drawing the UAT data were taken from
  bool FWorkWithPts = false;       // the outline's points may be edited in the coordinates dialog
  QColor FCulBkgDraw = Qt::black;  // the views' background
  // The table's undo memory limit in megabytes (the documentation option
  // "SpMemHist"); 0 switches the table's undo history off and clears it.
  int SpMemHist() const;
  void SetSpMemHist(int mb);
  // Tab moves between the table's cells while the program-wide Tab-key
  // option (GAccGridTab) is on.
  void SetAccGridTab();
  // The editor's toggle "zoom to the selected entity" (none: no zoom).
  QToolButton* FToolButtonUseZoomSel = nullptr;
  // The zoom request (default: the CAD through the command sender).
  std::function<void(uint32_t handle)> SendZoom;

  // ---- what the user is asked (dialogs by default; tests answer them)
  std::function<bool(const QString& prompt, QString& value, int widthChars)> AskText;
  // The pick-one dialog with the item at preselect chosen (-1: none); -1: cancelled.
  std::function<int(const QString& itemWord, const QStringList& items, int preselect)> PickItem;
  std::function<bool(const QString& notice)> AskAttention;
  // The neighbours dialog of a UAT limit; true with csv replaced on OK.
  std::function<bool(QWidget* owner, const QString& uat, const TParcela* outline, QString& csv)> ShowVecDialog;
  QString IniFile;  // the program's settings file (the dialogs' sections)
  // The tarla and parcel criteria asked; true when accepted.
  std::function<bool(TFilterImobTarla&)> AskTarlaFilter;
  // The joined outline shown over the properties found; true: take it.
  std::function<bool(const TImobile&, const TTarlaJoinUAT&)> ShowParcView;
  // The tick dialog of the tarla cell; true with ticks changed on OK.
  std::function<bool(const QString& itemWord, const QStringList& items, std::vector<bool>& ticks)> TickItems;
  // The coordinates dialog over a copy of the row's outline; true when the
  // user accepted edited points (editable only with FWorkWithPts).
  std::function<bool(TParcela& copy, const QString& name, bool editable)> ShowCooDialog;

  // ---- the CAD: requests through the exchange file, answers ("POLY_SAVED",
  // "DELETED") to this window's own endpoint on the bus, taken only from the
  // CAD window asked and for the row asked
  QString ExchFile;
  std::function<quint64()> MainHandle;  // the editor's endpoint (the first line of a request)
  quint64 BusHandle() const;
  void SelectPolyFromCad();
  void DelSelEntFromDwg();
  void DelSelEntFromDwgClick();
  qint64 OnBusMessage(const CopyDataMessage& m);

  // ---- docking
  bool SetDocking(QWidget* panel);
  void SetUndocking();
  bool IsDocked() const { return FSite && FSite->IsDocked(); }
  bool Dockable() const { return FDockable; }
  // "Fereastră ancorabilă" of the window menu and of the table menu: both
  // ticks follow; unticked, the window floats out keeping its client size.
  void SetDockable(bool on);
  void SetBorderIcons();
  // A drag of the docked window by its title strip begins: the check window's
  // docking panel takes no drop meanwhile; its end enables that panel again.
  void FormStartDock();
  void FormEndDock();
  // The check window's docking panel of the editor (none: not docked).
  QPointer<QWidget> FDockingPanelChk;
  // The panel a drag of the window docks into (the editor's limits panel).
  QPointer<QWidget> FOwnerPanel;
  // Told at the end of a drag whether the window ended docked.
  std::function<void(bool docked)> DockStateChanged;
  // The owner's panel a drop at a global point docks into (its docking
  // zones), and where the dragged window is; without them a drop docks only
  // over the owner's panel.
  std::function<QWidget*(const QPoint& globalPos)> DockPanelAt;
  std::function<void(const QPoint& globalPos)> DockDragMoved;
  QWidget* DockPanel() const { return FSite ? FSite->Panel() : nullptr; }
  bool MovingSite() const { return FSite && FSite->Moving(); }

  // ---- state
  void SetEnableToolButtons(int row);
  void Clear();
  // A cell still being typed is taken into the table, as when the focus
  // leaves it.
  void TakeCellEdit();
  // The table's check before the limits are drawn or written into documents;
  // a failure makes its cell current and shows its message.
  bool IsValidDrawDate();
  void UpdateRows();

  // ---- the action buttons
  void ToolButtonDelAllImobObsClick();
  void ToolButtonDelImobObsWithTextClick();
  void ToolButtonDelImobNotareWithTextClick();
  void AddNotationsForLimit(TLimNotationType type);
  void CheckIntravLimits(TLimCheckIntravType type, bool needRow);
  void ToolButtonLimSelImobClick();
  void ToolButtonViewLimClick();
  // A tarla limit made by joining the land parcels of the properties found
  // by tarla and parcel.
  void ToolButtonLimSelTarlaClick();
  // The handle cell's button: the outline's coordinates, else a polyline
  // taken from the CAD.
  void EditCellEditorIdEntElipsisClick();
  // The CAD zoomed to the entity of a handle cell while the editor's zoom
  // toggle is down; true when a zoom was asked.
  bool ZoomToLimEnt(int col, int row);
  TUATZoomSel& ZoomSel() { return FZoomSel; }
  // The button of the neighbours / locality / tarla cell of the current row.
  void ButtonCellEditorVecClick();
  // ---- the table's events
  void EditCellEditorIdEntEnterEdit(int col, int row, QString& text);
  // A cell's editor entered: the text it found is the step's old text.
  void CellEnterEdit(int col, int row, const QString& text);
  // The handle or the description typed, or the kind chosen: one step of
  // the history when it changed.
  void TextCellExitEdit(int col, int row, bool changed, const QString& text);
  void ComboCellEditorTipLimExitEdit(int col, int row, bool changed, const QString& text);
  void XStringGridParcSelectCell(int col, int row);
  // A double click inside the current cell: true when it pressed the cell's button.
  bool XStringGridParcDblClick(const QPoint& at);
  void XStringGridParcEnter();
  // The focus left the table, the selection moved or the table was resized.
  void XStringGridParcChanged();
  void XStringGridParcMouseWheel();
  // The mouse hint over a cell of the table (empty: none).
  QString CellHint(int col, int row) const;
  // The table menu's entries and the toolbar and menu state of the current row.
  void SetEnableMenuGrid();
  QMenu* MenuGrid() const { return PopupMenuGrid; }
  // The decimals of the area column (the program's area decimals).
  void SetNrZecSup(int decimals);
  TEditCellEditor* AreaEditor() const { return EditCellEditorSupLim; }
  QMenu* MenuWin() const { return PopupMenuWin; }
  // ---- row commands
  void UndoClick();
  void RedoClick();
  void AutoFitToWindow1Click();
  void CopySelToClipboard();
  void CutGridClick();
  void CopyGridClick();
  void PasteGridClick();
  void DeleteGridClick();
  void SelectallGridClick();
  void RowCommand(int kind);  // 0 add, 1 delete, 2 up, 3 down
  // ---- the title strip's close button: the editor's work panel closed and
  // the window hidden
  void SpeedButtonCloseClick();

  void ReadSettings(const QString& iniFile);
  bool WriteSettings(const QString& iniFile) const;
  // The floating window placed beside the editor's table at FPosition.
  void SetFormPosition(QWidget* userControl);
  // The editor's sector table: the floating window's offset is kept from it.
  QPointer<QWidget> FXStringGridSect;
  // The floating window's offset from the editor's table, kept when it hides
  // and saved as "PositionX"/"PositionY".
  QPoint FPosition;
  QToolButton* Button(const QString& name) const;

 protected:
  void hideEvent(QHideEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void DrawLimCell(int col, int row, const QRect& rect, QPainter& p);
  QString FShownHint;  // the mouse hint shown over the table
  // The parts of the window the constructor lays out in turn.
  void BuildMenusLim();
  void BuildButtonsLim(QVBoxLayout* lay);
  void BuildDialogHooksLim();
  // The table's selection and current row.
  TLimSelUAT Sel() const;
  // A refusal shown (its cell made current, then its message); false when v passed.
  bool Refused(const TLimVerdictUAT& v);
  bool CheckLimSelection(bool needRow);
  // The observations or notations removed from the properties whose text
  // holds the text asked.
  void ClearWithText(TLimNotationType type);
  bool SectorsEmpty() const;
  // The editor's table holds sectors; none: message 730.
  bool SectorsGiven() const;
  void CellError(int col, int row);
  int32_t SirutaUAT(int& idxJud) const;
  void Modified(bool on);

  std::unique_ptr<BusWindow> FBus;
  enum class TAsk { None, Poly, Delete } FAsk = TAsk::None;
  int FAskRow = 0;
  quint64 FAskCad = 0;
  TXStringGrid* XStringGridParc = nullptr;
  TEditCellEditor* EditCellEditorSupLim = nullptr;
  std::unique_ptr<TMemRowStore> FLimitRows;
  std::unique_ptr<TWorkGridView> FGridView;
  TMemRowStore* FStore = nullptr;
  // The cell whose editor is open and the text it found.
  std::pair<QPoint, QString> FCellOnEnter{QPoint(-1, -1), QString()};
  std::vector<std::unique_ptr<TCellEditor>> FCellEditors;
  QWidget* PanelTop = nullptr;
  QWidget* PanelBtnGridLim = nullptr;
  QLabel* LabelTitle = nullptr;
  std::unique_ptr<TPanelDock> FSite;
  void Docked(QWidget* panel);  // the panel keeps room for the table and its buttons
  QMenu* PopupMenuGrid = nullptr;
  QMenu* PopupMenuWin = nullptr;
  QAction* ActionDockable = nullptr;   // the table menu's
  QAction* ActionDockableWin = nullptr;  // the window menu's
  TDragDock* FDragObject = nullptr;
  std::vector<QToolButton*> FButtons;
  TLimToolStateUAT FToolState;
  bool FDockable = true;
  bool FShowMsgAtentOper = true;
  TUATZoomSel FZoomSel;
};

// What the editor hands the limits window each time it asks for it (unset
// events and queries are skipped).
struct TLimUATShowArgs {
  QString FisDwgName;  // the drawing the UAT data were taken from
  std::function<void(TFormLimUAT*)> AfterHide;
  TFormLimUAT::TModificatEvent Modificat;
  TFormLimUAT::TClearImobsFilter ClearImobsFilter;
  TFormLimUAT::TAddNotareToImobs AddNotareToImobs;
  TFormLimUAT::TCheckLimIntrav CheckLimIntrav;
  TFormLimUAT::TCheckLimSelect CheckLimSelect;
  TFormLimUAT::TCheckFilterImob CheckFilterImob;
  TFormLimUAT::TGetSirutaForLim GetSirutaForLim;
  TFormLimUAT::TGetTarlaleForLim GetTarlaleForLim;
  std::function<void()> CloseSplitView;
  QWidget* DockingPanelChk = nullptr;  // the check window's docking panel
  QWidget* DockingPanel = nullptr;     // the panel this window docks into
  bool Show = false;
  bool WorkWithPts = false;
  QColor CulBkgDraw = Qt::black;
  int SpMemHist = -1;  // the undo memory limit in MB (-1: left as it is)
  QString UATName;     // the editor's UAT box text
  QToolButton* UseZoomSel = nullptr;
  QWidget* SectorTable = nullptr;  // the floating window is placed beside it
};

// The limits window of an editor: created on the first call (owner: the
// editor), then given the arguments; with a docking panel the panel gets the
// window's minimum size; asked to show, it docks into that panel (when it may)
// and shows.
TFormLimUAT* ShowFormLimUAT(TFormLimUAT*& form, QWidget* owner, const TLimUATShowArgs& args);
// An outline's coordinates in the coordinates dialog over owner, with the
// program's configuration; editable (named points), true when they were
// changed and accepted.
bool UATShowCooDialog(QWidget* owner, TParcela& outline, const QString& name, bool editable);

}  // namespace plovit::cadastre::gui

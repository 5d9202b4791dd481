// The property frame (module FrameImob): the embeddable editing surface of a
// work's properties. Upper block: the tree of properties and parcels with its
// tool bar, the property panel (kind, numbers, plot, building number and
// numbers, the address memo) and the coordinates block (the coordinates
// panel's place PanelCoo, the supplementary panel of systematic works), and
// optionally the points view; below, the land grid and the buildings grid
// with their tool bars and totals. Every edit is handed to the headless
// controller (cadastre/property FrameImobCtl), which owns the model; the
// widgets show what it holds. The frame is the host of its coordinates panel
// (TFrameImobCoo, in PanelCoo) and of its validation (IsValidDate).
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "CellEditor.h"
#include "FrameImobCooHost.h"
#include "FrameImobCtl.h"
#include "GenValueOptVUD.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QShortcut;
class QSplitter;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace plovit {
class TXStringGrid;
namespace frame { class TPlovCfgFile; }
}

namespace plovit::cadastre::gui {

class TFrameViewPnt;
class TFrameImobCoo;

class TFrameImob : public QWidget {
 public:
  using TKeyHandler = std::function<void(QKeyEvent*)>;
  explicit TFrameImob(QWidget* parent = nullptr);
  ~TFrameImob() override;

  // ---- controls (object names as the fields)
  QSplitter *SplitterV = nullptr, *SplitterTop = nullptr;
  QWidget *PanelAllImob = nullptr, *PanelImobLst = nullptr, *PanelPropText = nullptr, *PanelPropCoord = nullptr;
  QWidget *PanelCoo = nullptr, *PanelSuplImob = nullptr, *PanelDateTeren = nullptr, *PanelDateConstr = nullptr;
  QLabel *LabelImobLst = nullptr, *LabelPropTitle = nullptr, *LabelAdresa = nullptr, *LabelObs = nullptr;
  QLabel *LabelDateTeren = nullptr, *LabelDateConstr = nullptr;
  QTreeWidget* TreeViewImobParc = nullptr;
  QToolButton *ToolButtonAdd = nullptr, *ToolButtonDel = nullptr, *ToolButtonUp = nullptr, *ToolButtonDown = nullptr;
  QToolButton* ToolButtonEditAdr = nullptr;
  QTableWidget *ValueListEditorPropTipImob = nullptr, *ValueListEditorPropImob = nullptr;
  QTableWidget *ValueListEditorPropNrLot = nullptr, *ValueListEditorPropNrConstr = nullptr;
  QTableWidget* ValueListEditorPropConstr = nullptr;
  QComboBox* ComboTipImob = nullptr;
  QPlainTextEdit *MemoAdresa = nullptr, *MemoImobObs = nullptr;
  QCheckBox *CheckBoxConstrSameAdr = nullptr, *CheckBoxConstrSameCadCF = nullptr;
  QCheckBox *CheckBoxImobNeimprej = nullptr, *CheckBoxZonaCoop = nullptr;
  TXStringGrid *XStringGridTeren = nullptr, *XStringGridConstr = nullptr;
  QToolButton *ToolButtonAddTeren = nullptr, *ToolButtonDelTeren = nullptr, *ToolButtonUpTeren = nullptr,
              *ToolButtonDownTeren = nullptr;
  QToolButton *ToolButtonAddConstr = nullptr, *ToolButtonDelConstr = nullptr, *ToolButtonUpConstr = nullptr,
              *ToolButtonDownConstr = nullptr;
  QLineEdit *EditRealStotTeren = nullptr, *EditRealSacteTeren = nullptr;
  QLineEdit *EditRealStotConstr = nullptr, *EditRealSacteConstr = nullptr;
  QMenu* PopupMenuParc = nullptr;
  TFrameViewPnt* FrameViewPnt1 = nullptr;
  // The coordinates panel; its "Renumerotaţi toate punctele lucrării" and
  // inventory buttons sit in the second tool bar under the tree.
  TFrameImobCoo* FrameImobCoo1 = nullptr;

  // ---- calling order of a host
  void InitFonts();
  // The layout keys of the host's section, rescaled from the file's
  // resolution; nothing without a file name.
  void ReadIniFileGen(const QString& AIniFis, const QString& SectionIni, bool ShowDraw2Dint, int ProcScalePIL,
                      int ProcScalePPT, int IncLastColWith);
  void InitFrame(bool Systematic, bool ShowDraw2Dint, TFrameViewPnt* AFrameViewPntExt, TKeyHandler AOnKeyDown,
                 std::function<void(const QString&)> ANumeJudChanged);
  // False with the reason shown when the file could not be written after a few tries.
  bool WriteIniFileGen(const QString& AIniFis, const QString& SectionIni, bool ShowDraw2Dint);
  void DoneFrame();
  // After the host filled Imobile().
  void LoadImobileInTreeView();
  void ClearAll();
  void SetTreeViewToIni();
  void SetOperType(int8_t Value);
  void SetLotIniAlip(bool Value);
  // With AUseZoomSel the CAD is told to zoom to the selected parcel's entity
  // (its handle) at every selection; owner: the host's window on the bus.
  void SetUseZoomSel(bool AUseZoomSel, quint64 OwnerHandle);
  // On, Tab moves between the cells of the grids; off, it leaves a grid.
  void SetAccGridTab(bool Value);
  // The documentation options the frame uses: the Tab key of the grids and
  // the drawing background of the embedded view.
  void SetGenValueOptVUD(const TGenValueOptVUD& Value);
  // The area decimals of the editors and totals; with SetNewZecConstr the
  // building areas are shown again with the new decimals.
  void SetCfgNoDecOpt(bool SetNewZecConstr);
  void StopAllEditing();
  void SetSizesToScreenDpi();
  // The minimum sizes of the panels at the screen's resolution: cleared
  // before a change of resolution, set again after it; the panels sized to them.
  void SetConstraintsToZero();
  void SetConstraintsValues();
  void SetHeightToMin();
  void SetWidthToMin();
  int GetMinHeight() const;
  int GetMinWidth() const;

  TFrameImobCtl& Ctl() { return FCtl; }
  TImobile& Imobile() { return FCtl.Imobile(); }
  bool Modificat() const { return FCtl.Modificat(); }
  void SetModificat(bool Value) { FCtl.SetModificat(Value); }
  // Ctrl+Z takes back the frame's last command (on by default); off when the
  // window that holds the frame keeps the history of its whole work.
  void SetOwnUndo(bool on);
  // The configuration the coordinate dialogs and the grid menu's reports use.
  void SetCfgFile(const frame::TPlovCfgFile* Cfg);
  // "Editaţi inventarul de coordonate al lucrării" shown (hidden by default).
  void ShowInventoryButton(bool On);
  // Systematic works: the outline of the CAD entity the work was started from.
  void SetLstEntPoly(const TLstParcPoint& Points) { FLstEntPoly = Points; }
  // The checks before the work is saved; the first fault is shown and its
  // node, cell or control selected in the frame.
  bool IsValidDate(bool WithWarnings, bool& AreaFault, int32_t SirutaUAT = 0, uint8_t DestTeren = 255);

  // ---- what the coordinates panel needs of its frame
  // Called after every load of the selected node's panels (a selection, a
  // command, an undo), after the frame's own coordinates panel was filled
  // again: the model objects may be new ones then, so a panel that keeps a
  // parcel takes SelectedParcel() again here.
  std::function<void()> OnNodeLoaded;
  TImobil* SelectedImob() const { return FCtl.SelImob(); }
  TParcela* SelectedParcel() const { return FCtl.SelParc(); }
  bool SelectedIsBuilding() const { return FCtl.SelIsConstr(); }
  // The selected node's panels and grids loaded again after its points changed.
  void ReloadSelectedNode();
  // The extent of all properties recomputed and both views zoomed to it.
  void SetImobileMinMax();
  // The views: the embedded one (or null) and the host's (or null).
  TFrameViewPnt* ViewPntInt() const { return FShowDraw2Dint ? FrameViewPnt1 : nullptr; }
  TFrameViewPnt* ViewPntExt() const { return FFrameViewPntExt; }
  void SelectImobNode(TImobil* AImob);
  void SelectParcelaNode(TParcela* AParc);
  void SelectImobParcNode(TImobil* AImob, TParcela* AParc);
  bool SelectParcInGrid(int32_t IdChkSum);
  // A land (Teren true) or buildings grid cell made current and focused (data row, column).
  void SelectGridCell(bool Teren, int Row, int Col);

  // ---- the frame as the host of its coordinates panel and of the
  // validation (TFrameImobCooHost; its calls come here)
  TFrameImobCooHost& CooHost() { return *FCooHost; }
  void RecalcExtentAndZoom(const TParcela* parcela);
  void SelectImobil(int indexImob);
  void SelectParcela(int indexImob, int indexParc);
  void SelectGridCell(TCooHostGrid grid, int row, int col);
  void SelectGridRows(TCooHostGrid grid, int fromRow, int toRow);
  void FocusControl(const QString& name, const QString& pointAt = QString());
  WindowHandle OwnerHandle() const { return WindowHandle(FOwnerHandle); }
  int LandGridRow() const;
  void AddParcConstr(int indexImob, const TParcela& constr);
  const TLstParcPoint& LstEntPoly() const { return FLstEntPoly; }
  void ZoomPoint(double x, double y, double hecr);
  void ZoomSegm(double x1, double y1, double x2, double y2);
  void MarkTmpSegm(double x1, double y1, double x2, double y2, int32_t penColor);
  // The widget a host name of coohost stands for (null when none).
  QWidget* HostControl(const QString& name) const;
  // The tree and every panel shown again from the controller.
  void RefreshAll();
  // The hint a grid's data cell shows under the pointer (empty: none).
  QString CellHint(bool Teren, int Col, int Row) const;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  QShortcut* FOwnUndo = nullptr;
  void BuildUpper();
  void BuildGrids();
  void BuildPopup();
  // The upper block's parts and the grids' parts, built in this order.
  QVBoxLayout* BuildImobList();
  void BuildPropPanel();
  void ConnectPropPanel();
  void BuildCoordBlock(QVBoxLayout* treePanel);
  void BuildGridPanels();
  void BuildGridTables();
  TColumnEditExitEvent CellExit(bool teren);
  TColumnEditEnterEvent CellEnter(bool teren);
  TEditCellEditor* TextCellEditor(bool teren, TCellType type);
  // codes: the cell holds the item's code (its upper-case letters), not the item.
  TComboCellEditor* ComboCellEditor(bool teren, const QStringList& items, bool sep, bool codes = true);
  void BuildLandEditors();
  void BuildConstrEditors();
  void BuildGridBar(QWidget* owner, QVBoxLayout* v, bool teren);
  void ConnectGrids();
  QTableWidget* ValueList(const char* name);
  void FillValueList(QTableWidget* t, const TValueRows& rows);
  void RebuildTree();
  void LoadNodeInPanels();
  void LoadGrids();
  void UpdateButtons();
  void AfterCommand();
  void OnTreeSelection();
  void EditAddress();
  void ShowMentMenu(bool Teren);
  void EditMention(bool Teren);
  void OpenUnits();
  void GridKey(bool Teren, QKeyEvent* k, bool& handled);
  void GridPopup(bool Teren, const QPoint& at);
  void Hint(const QString& text);
  void SetDefaultSizes();
  void BuildCooPanel(QVBoxLayout* treePanel);
  void EditCooOfSelection();

  TFrameImobCtl FCtl;
  std::unique_ptr<TFrameImobCooHost> FCooHost;
  TFrameViewPnt* FFrameViewPntExt = nullptr;
  TKeyHandler FOnKeyDown;
  bool FShowDraw2Dint = false;
  bool FStopChanging = false;
  bool FSizesSet = false;
  bool FDestroying = false;
  bool FUseZoomSel = false;
  quint64 FOwnerHandle = 0;
  TLstParcPoint FLstEntPoly;
};

}  // namespace plovit::cadastre::gui

// The neighbouring UATs dialog of a UAT limit ("Vecinătăţi UAT ..."): the
// neighbours' names and the sides of the limit (from point, to point,
// neighbour), a point taken from the CAD while the dialog is up ("+SelPoint "
// answered "POINT_SAVED" to the dialog's own bus endpoint), OK checked in
// order. Its sizes are the section "FormVecUAT setting" of the program's
// settings file.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

#include "UATVecTables.h"

class QLabel;
class QAction;
class QSplitter;
class QMenu;
class QToolButton;

namespace plovit {
class TXStringGrid;
class TCellEditor;
class TComboCellEditor;
class BusWindow;
struct CopyDataMessage;
}  // namespace plovit

namespace plovit::cadastre::gui {

class TFormVecUAT : public QDialog {
 public:
  TFormVecUAT(QWidget* parent, const QString& uatName, const TParcela* outline, const QString& csv);
  ~TFormVecUAT() override;

  TXStringGrid* GridVec() const { return XStringGridVec; }
  TXStringGrid* GridLat() const { return XStringGridLat; }
  // The tables as they stand (the sides' cells looked up in their lists).
  TVecUATTables Tables() const;
  // The record of the tables, as its CSV text (always ",").
  QString GetStrVecUAT() const;
  // OK: the checks in order; the first failure shows its message and makes its cell current.
  void ButtonOKClick();
  // The tables' rows (table 0 the neighbours, 1 the sides; kind 0 add below
  // the current row, 1 delete it, 2 up, 3 down): the sides keep their
  // neighbour. A non-empty row is deleted only after Yes.
  void RowCommand(int table, int kind);
  void UpdateRowButtons();
  QToolButton* RowButton(int table, int kind) const { return FRowButtons[table][kind]; }
  // The tables' menu: the fits, the clipboard, clearing and select-all,
  // acting on the table last entered or right-clicked.
  QMenu* PopupMenuGrid = nullptr;
  QAction *CutGrid = nullptr, *CopyGrid = nullptr, *PasteGrid = nullptr, *DeleteGrid = nullptr,
          *SelectallGrid = nullptr;
  TXStringGrid* MenuGrid() const { return FXStringGridPV; }
  // Makes the table the menu's and sets its items as the table allows.
  void SetMenuGrid(TXStringGrid* g);
  // The whole description on the clipboard ("Memory Stream VecLimUAT x64"
  // beside its text); cut empties both tables; paste replaces them.
  void CopyRecord(bool cut);
  bool PasteRecord();
  // The record as received differs from the record built from the tables.
  bool Modified() const;
  // The record received carries a checksum of the outline's points other
  // than the outline's own: the points changed since the sides were given.
  bool PointsChanged() const;
  // The hover text of a side cell: the coordinates of its point, "(X, Y)"
  // with 3 decimals, for a from or to cell naming a point of the outline;
  // else empty.
  QString SideCellHint(int col, int row) const;
  // The item a cell of columns 1-3 of the sides table keeps (-1: none): the
  // point or the neighbour chosen, so that of two points with one label the
  // one picked stays; a typed or pasted text is looked up in its list.
  int KeptIndex(int col, int row) const;
  // A side cell set to an item of its list (its text and the kept index);
  // -1 empties it.
  void SetSideCell(int col, int row, int index);
  // The neighbours' panel above the sides' one.
  QWidget* PanelVec() const { return FPanelVec; }
  QSplitter* Splitter() const { return FSplitter; }

  QString ExchFile;
  std::function<quint64()> MainHandle;
  quint64 BusHandle() const;
  void LoadPntFromCad();
  qint64 OnBusMessage(const CopyDataMessage& m);

  void ReadSettings(const QString& iniFile);
  bool WriteSettings(const QString& iniFile) const;

 protected:
  void done(int r) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Load(const TVecUATTables& t);
  void RefreshVecItems();
  void ResyncSideCells();
  QStringList VecNames() const;
  void SideChosen(TComboCellEditor* ed, int col, int row, int idx, QString& text);
  void ApplyMinPanelHeights();
  QWidget* FPanelVec = nullptr;
  QWidget* FPanelLat = nullptr;
  QSplitter* FSplitter = nullptr;
  TComboCellEditor* FPointEditor = nullptr;
  int FPanelVecH = 0;  // from the settings, applied once the dialog is laid out

  const TParcela* FParcT;
  QStringList FPointLabels;
  TXStringGrid* XStringGridVec = nullptr;
  TXStringGrid* XStringGridLat = nullptr;
  std::vector<std::unique_ptr<TCellEditor>> FEditors;
  TComboCellEditor* FVecEditor = nullptr;
  QToolButton* ToolButtonLoadPntFromCAD = nullptr;
  std::unique_ptr<BusWindow> FBus;
  bool FAskedPoint = false;
  int FAskCol = 0, FAskRow = 0;
  quint64 FAskCad = 0;
  TVecLimUAT FIniVecLimUAT;
  QToolButton* FRowButtons[2][4] = {};
  TXStringGrid* FXStringGridPV = nullptr;
  void CreateGridMenu();
  void CreateEditors();
  bool FShown = false;
  bool FOkPassed = false;
  QString FShownHint;
};

// The dialog over owner; true with csv replaced when it closed with OK.
bool ShowFormVecUAT(QWidget* owner, const QString& uatName, const TParcela* outline, QString& csv,
                    const QString& exchFile, const std::function<quint64()>& mainHandle, const QString& iniFile);

}  // namespace plovit::cadastre::gui

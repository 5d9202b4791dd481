// The coordinates panel of the property frame (module FrameImobCoo): the
// points of the selected parcel in a read-only grid, the coordinates dialog
// over a copy of the parcel, deleting the points, the outline and the land
// area taken from the CAD drawing (answers on the panel's own bus window),
// the work's coordinate inventory, renumbering all points, and the point and
// segment marks of the views — a widget over the headless TFrameImobCooCtl
// and the frame's host interface. The frame puts it into its PanelCoo.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "FrameImobCooCtl.h"
#include "WindowBus.h"

class QLabel;
class QPushButton;

namespace plovit {
class TXStringGrid;
namespace frame { class TPlovCfgFile; }
namespace gridmenu { class TProcDataModule; }
}  // namespace plovit

namespace plovit::cadastre::gui {

class TFrameImobCoo : public QWidget {
  Q_OBJECT
 public:
  TFrameImobCoo(TFrameImobCooHost& host, const frame::TPlovCfgFile* cfg, QWidget* parent = nullptr);
  ~TFrameImobCoo() override;

  TFrameImobCooCtl& Ctl() { return FCtl; }
  QLabel* LabelProjSys = nullptr;
  TXStringGrid* XStringGridCoo = nullptr;
  QPushButton *ButtonEditCoo = nullptr, *ButtonDelPoints = nullptr, *ButtonSelPoly = nullptr,
              *ButtonEditInv = nullptr, *ButtonRenumAll = nullptr;

  // The documentation option ImpFixCoo: coordinates with all their decimals.
  bool ImpFixCoo = false;
  // The configuration of the dialogs and of the grid menu's reports.
  void SetCfgFile(const frame::TPlovCfgFile* cfg) { FCfg = cfg; }
  const frame::TPlovCfgFile* CfgFile() const { return FCfg; }
  // The inventory button is shown when the host asks for it.
  void ShowInventoryButton(bool on);

  // On every parcel selection: the grid filled from the selected parcel.
  void LoadParcelaInGridCoo();
  void UpdateButtons();
  // A grid row (a data row index, the points' order) made current.
  void SelectRow(int row, int col = 1);
  void SelectRows(int from, int to);

  void EditCoo();        // "Editaţi c&oordonatele " (also a double click or Enter)
  void DeletePoints();   // question 349
  void SelPolyFromCad();
  void SelAreaFromCad(); // the "°" button of the land grid's area cell
  void EditInventory();
  void RenumberAll();
  WindowHandle BusHandle() const;

  // The dialogs and the input box, replaceable by tests: the coordinates
  // dialog over ParcelaCoo (allow duplicate names, numbered points, show
  // the zone; out modified), the inventory dialog, the first point's name.
  std::function<bool(bool allowDbl, bool numbered, bool showZone, bool& modified)> RunCooDialog;
  std::function<bool(bool& modified)> RunInvDialog;
  std::function<bool(QString& startName)> AskStartName;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void BindGridMenu();
  TFrameImobCooCtl FCtl;
  const frame::TPlovCfgFile* FCfg = nullptr;
  std::unique_ptr<BusWindow> FBus;
  QString FBusError;
  std::unique_ptr<gridmenu::TProcDataModule> FMenu;
};

}  // namespace plovit::cadastre::gui

// The parcel coordinates dialog (module FrmIntCooParc): the points of one
// outline of the program-wide ParcelaCoo typed, pasted, loaded or picked in
// the CAD drawing, its name or building number, colour and, for the land of a
// single-property work, its occupied zone; checked at OK (CooRows) before the
// parcel is rebuilt. Also the viewer of an outline.
#pragma once

#include <memory>

#include "CooDlgKit.h"
#include "WindowBus.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

namespace plovit::ui { class TColorBtn; }
namespace plovit::cadastre { class TParcela; }

namespace plovit::cadastre::gui {

class TFormIntCooParc : public TFormCooBase {
  Q_OBJECT
 public:
  TFormIntCooParc(QWidget* owner, const frame::TPlovCfgFile* cfg);
  ~TFormIntCooParc() override;

  QLabel* LabelNmParc = nullptr;
  QLineEdit* EditNmParcTeren = nullptr;
  QSpinBox* SpinEditNrConstr = nullptr;
  ui::TColorBtn* ToolButtonSelColor = nullptr;
  QToolButton* ToolButtonSelPolyFromCad = nullptr;
  QGroupBox* PanelMinMax = nullptr;
  TXStringGrid* XStringGridMinMax = nullptr;
  QCheckBox* SizeCheckBoxUsePointsSize = nullptr;
  QToolButton* ToolButtonSelSizeFromCAD = nullptr;

  // The set-up of the entry routines, then the filling from ParcelaCoo.
  void Setup(const QString* name, bool allowDblNr, bool numberedPts, bool showZone);
  void FillFromParcela();
  void MakeViewer();

  bool Accept() override;
  bool Modificat() const override;
  void SelectCell(const TCooCell& c) override;

  // The CAD requests and their answers on the dialog's bus window.
  void SelPolyFromCad();
  void SelSizeFromCad();
  qint64 OnCopyData(const QString& text, qint64 code);
  WindowHandle BusHandle() const;

  // The zone rows as the grid holds them.
  TCooRows ZoneRows() const;
  void SetZone(const TCooZone& z);
  void RecalcZone();

 protected:
  void AfterFileLoaded() override;
  void GridLeft() override;

 private:
  bool SendToCad(const QStringList& lines, const QString& command);
  void UsePointsSizeChanged();
  bool FAllowDblNr = false;
  bool FShowZone = false;
  bool FUsePointsSizeIni = true;
  bool FIsInitMode = true;
  TEditCellEditor* FEdZone = nullptr;
  std::unique_ptr<BusWindow> FBus;
  QString FBusError;
};

// The editor: true when the user accepted; modified whether anything changed.
bool ShowFormIntCooParcEdit(QWidget* owner, const frame::TPlovCfgFile* cfg, const QString* name, bool allowDblNr,
                            bool numberedPts, bool showZone, bool& modified);
// The same dialog without result; with viewOnly a viewer.
void ShowFormIntCooParc(QWidget* owner, const frame::TPlovCfgFile* cfg, const QString& name, bool viewOnly);
// An outline's points in that viewer over parent, on a copy (a table's
// outline changes only through its undo steps), with the program's
// configuration.
void ShowOutlinePoints(QWidget* parent, const TParcela& outline);

}  // namespace plovit::cadastre::gui

// The registry service fee dialog (TFormCalcTarif, "Calcul tarif serviciu
// RGI"): one frame for the main service and six for the secondary ones over
// the headless calculation of cadastre/work (CalcTarif), the urgency row and
// the general total. ShowFormCalcTarif opens it over a codes text.
#pragma once

#include <QStyledItemDelegate>

#include <QDialog>
#include <QWidget>
#include <array>
#include <functional>

#include "CalcTarif.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QShowEvent;
class QSpinBox;
class QToolButton;

namespace plovit {
class TEditReal;
}

namespace plovit::cadastre::gui {

// The items of the service list: the short code at the left edge plus 2
// pixels, the name after the widest code, so that the names line up.
class TServItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  static constexpr int kCodeRole = Qt::UserRole + 1, kNameRole = Qt::UserRole + 2;
  int CodeWidth = 0;  // the widest short code in the list's font
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class TFrameCalcTarif : public QWidget {
 public:
  TFrameCalcTarif(QWidget* parent, TCalcTarifFrame& model);
  // The model's offers and values into the controls.
  void Reload();
  void ShowValues();
  std::function<void()> OnCodServChanged, OnTotalChanged;

  QComboBox* ComboBoxCodServRGI = nullptr;
  QToolButton* SpeedButtonDel = nullptr;
  TEditReal* EditRealTarif = nullptr;
  QComboBox* ComboBoxTipCant = nullptr;
  QSpinBox* SpinEditCant = nullptr;
  TEditReal* EditRealProc = nullptr;
  QComboBox* ComboBoxTipProc = nullptr;
  TEditReal* EditRealCantProc = nullptr;
  TEditReal* EditRealTotal = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void ServiceChosen();
  void ValuesEdited();
  void ApplyEnabling();
  TCalcTarifFrame& F;
  TServItemDelegate* FItemDelegate = nullptr;
  bool FFilling = false;
  QList<QWidget*> FRow1, FRow2;
  QLabel* FLabelDin = nullptr;
};

class TFormCalcTarif : public QDialog {
 public:
  explicit TFormCalcTarif(QWidget* owner);
  void SetValues(const QString& lstCodServRGI);
  QString GetAllCodSh() const { return FCalc.GetAllCodSh(); }
  double GetTotalGen() const { return FCalc.GetTotalGen(); }
  TCalcTarif& Calc() { return FCalc; }
  // "Ok": the checks with their message; true when the dialog closed.
  bool ButtonOKClick();
  void Refresh();

  TFrameCalcTarif* FrameCalcTarifPrinc = nullptr;
  std::array<TFrameCalcTarif*, 6> FLstFrameCalcTarifSec{};
  QGroupBox* PanelServSec = nullptr;
  // The secondary frames scroll in it where the screen is too low for all.
  QScrollArea* ScrollServSec = nullptr;
  QCheckBox* CheckBoxUrgent = nullptr;
  TEditReal* EditRealProcUrg = nullptr;
  TEditReal* EditRealPlafonSP = nullptr;
  TEditReal* EditRealTotalGen = nullptr;
  QLabel* LabelPlafon = nullptr;
  QPushButton* ButtonOK = nullptr;
  QPushButton* ButtonCancel = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void MainChanged();
  void TotalChanged();
  // As low as the work area of its screen needs: the secondary frames in
  // view as many whole as have room, the others scrolled to.
  void FitToScreen();
  TCalcTarif FCalc;
};

// On "Ok" true with the chosen codes and the general total.
bool ShowFormCalcTarif(QWidget* owner, QString& lstCodServRGI, double& total);

}  // namespace plovit::cadastre::gui

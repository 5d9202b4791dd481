// The building mention composer (FrmMakeMentConstr): a modal dialog whose
// controls are the options of ComposeMentConstr (cadastre/property,
// MentCompose); every change composes the mention again into the memo, which
// the user may still edit by hand. ShowFormMakeMentConstr hands back the
// memo as the one-line mention on "Salvaţi menţiunea".
#pragma once

#include <QDialog>

#include "MentCompose.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace plovit {
class TEditReal;
}

namespace plovit::cadastre::gui {

class TFormMakeMentConstr : public QDialog {
 public:
  explicit TFormMakeMentConstr(QWidget* owner);
  // The presets of the building row (see MentConstrPreset).
  void Preset(int levels, int units, const QString& sc, const QString& scd);
  TMentConstrOptions Options() const;
  void AllChange();
  QString MemoText() const;

  QComboBox *ComboTip, *ComboFundatie, *ComboZidarie, *ComboStructura, *ComboInvelitoare;
  QCheckBox *CheckSubsol, *CheckDemisol, *CheckParter, *CheckMezanin, *CheckEtaje, *CheckRetrase, *CheckMansarda,
      *CheckTerasa, *CheckGradina, *CheckPod, *CheckUI, *CheckParkIn, *CheckParkOut, *CheckAn, *CheckSc, *CheckScd;
  QSpinBox *SpinSubsol, *SpinEtaje, *SpinRetrase, *SpinScari, *SpinApScara, *SpinUI, *SpinParkIn, *SpinParkOut;
  // The year of construction: a date picker that shows and steps the year.
  QDateEdit* DateAn;
  QLabel *LabelApScara, *LabelSubsolA, *LabelDemisolA, *LabelMansardaA;
  TEditReal *EditSc, *EditScd, *EditSubsolA, *EditDemisolA, *EditMansardaA;
  TEditReal* EditTerase[5];
  QPlainTextEdit* Memo;
  QPushButton *ButtonSave, *ButtonCancel;

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  // At activation: the year format, and under a visual style the read-only
  // areas in a lightened disabled-button colour with the disabled text colour.
  void ApplyActivationLook();
  void UpdateEnabled();
  // The dialog's parts, built in this order by the constructor; row is the
  // next free row of the grid.
  void BuildRegim(QGridLayout* g, int& row);
  void BuildCounts(QGridLayout* g, int& row);
  void BuildMaterials(QGridLayout* g, int& row);
  void BuildAreas(QGridLayout* g, int& row);
  void BuildMemoAndButtons(QVBoxLayout* v, QGridLayout* g);
  void ConnectWindow();
  bool FBusy = false;
};

// Presets the dialog from the building row, shows it modally; on OK sets
// mention to the memo as one line and returns true; else leaves it.
bool ShowFormMakeMentConstr(QWidget* owner, int levels, int units, const QString& sc, const QString& scd,
                            QString& mention);

}  // namespace plovit::cadastre::gui

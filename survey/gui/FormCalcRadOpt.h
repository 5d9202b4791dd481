// FormCalcRadOpt: the modal dialog of the radiated-points calculation
// options (TFormCalcRadOpt): how stations are recognised in imported files,
// how measured points typed by hand are numbered, the corrections of the
// calculation and its tolerances. It edits a copy of the two option records
// of the radiated-points window; they change only when OK is pressed.
#pragma once

#include "Mas.h"

#include <QDialog>

#include <functional>

class QVBoxLayout;

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QGroupBox;

namespace plovit {
class TEditReal;
}

namespace plovit::survey::gui {

class TFormCalcRadOpt : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCalcRadOpt(QWidget* parent = nullptr);

  // tipUnitSys 0 metric, 1 imperial (the unit shown beside N, E and Z).
  void SetAllValue(int tipUnitSys, const OptGenCalcRadRec& gen, const OptCalcRadRec& calc);
  OptGenCalcRadRec GetGenValue() const { return FGen; }
  OptCalcRadRec GetRadValue() const { return FCalc; }

  // The reset question (523) and the stadia warning (709); message boxes
  // unless replaced (tests answer them).
  std::function<bool()> AskReset;
  std::function<void()> WarnStadia;

  // "Incarcati valorile implicite" and "Ok" as the buttons run them.
  void ResetClick();
  void OkClick();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void ShowValues();
  void UpdateEnabled();
  void BuildButtonRow(QVBoxLayout* root);
  void ShowHelp();

  OptGenCalcRadRec FGen;
  OptCalcRadRec FCalc;
  int FTipUnitSys = 0;
  bool FArmed = false;

  QCheckBox *FOnlySt, *FUseInc, *FAddPtSt, *FCalcZ, *FRedCK, *FDstStad;
  QLineEdit *FCodSt, *FIdSt[3], *FIdVz[3];
  QSpinBox* FIncRad;
  TEditReal *FColHz, *FIdxVt, *FRd[3], *FTolHz, *FTolNE, *FTolZ;
  QRadioButton* FOptRd[3];
  QLabel *FLblTolZ, *FUmNE, *FUmZ;
};

// Shows the dialog over the records; true, with both records copied back,
// when it closed with OK.
bool ExecCalcRadOpt(QWidget* parent, int tipUnitSys, OptGenCalcRadRec& gen, OptCalcRadRec& calc);

}  // namespace plovit::survey::gui

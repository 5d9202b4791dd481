// The dialog of the registration deletion criteria of the sector editor:
// land-book part, registration type, right, the three text pieces, the kept
// registrations (last position, date interval), the deed deletion and the
// renumbering.
#pragma once

#include <QDialog>

#include "FilterDelReg.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace plovit::cadastre::gui {

class TFormFilterDelReg : public QDialog {
 public:
  explicit TFormFilterDelReg(QWidget* owner);
  void SetAllCfgValue(const cadastre::TFilterDelReg& f);
  cadastre::TFilterDelReg GetAllCfgValue() const;
  const cadastre::TFilterDelReg& Filter() const { return FFilterDelReg; }
  // Reads the controls and stores the record in "Filter registration";
  // when that fails the user has been told and the dialog stays.
  void ButtonDelClick();
  void SetEnabledControls();

  QRadioButton *RadioButtonPart2 = nullptr, *RadioButtonPart3 = nullptr;
  QComboBox *ComboBoxRegType = nullptr, *ComboBoxRightType = nullptr;
  QLabel *LabelRightComment = nullptr, *LabelNotes = nullptr, *LabelComments = nullptr;
  QLineEdit *MemoRightComment = nullptr, *MemoNotes = nullptr, *MemoComments = nullptr;
  QCheckBox *CheckBoxDelRefAct = nullptr, *CheckBoxSortRenumPos = nullptr, *CheckBoxKeepLastPos = nullptr,
            *CheckBoxKeepIntvDate = nullptr;
  QDateEdit *DateTimePickerKeepDateIni = nullptr, *DateTimePickerKeepDateFin = nullptr;
  QLabel* LabelDateHint = nullptr;  // shown when a stored end date was brought to the start
  QPushButton *ButtonDel = nullptr, *ButtonCancel = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void FillRights(int part);
  void PartClick(int part);
  void RegTypeChange();
  cadastre::TFilterDelReg FFilterDelReg;
  bool FIsInInitMode = true;
};

bool ShowFormFilterDelReg(QWidget* owner, cadastre::TFilterDelReg& f);

}  // namespace plovit::cadastre::gui

// FormEditOperContest: the dialog of one operation of a contestation over the
// headless controller of cadastre/records (EditOperContestCtl): the type,
// the object kind and usage laying out the value fields (lists of the
// property's values, area fields in square metres, the deed with its date),
// "Conform", and the checks of two values at "Salvaţi operaţia".
#pragma once

#include <QDialog>

#include <functional>

#include "EditOperContestCtl.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace plovit::cadastre::gui {

enum TEditOperLang : int {
  eolCaption = 3131, eolType, eolObject, eolUse, eolConform, eolDate, eolSave, eolCancel
};

class TFormEditOperContest : public QDialog {
 public:
  TFormEditOperContest(QWidget* owner, const QString& tipOper, const QString& acteDepuse,
                       const TStrLstInfoImob& info);
  void SetOper(const TOperContested& op);
  TEditOperContestCtl& Ctl() { return FCtl; }
  QComboBox* TypeCombo() const { return FType; }
  QComboBox* ObjectCombo() const { return FObject; }
  QComboBox* UseCombo() const { return FUse; }
  QComboBox* Value1() const { return FVal1; }
  QComboBox* Value2() const { return FVal2; }
  QDoubleSpinBox* Area1() const { return FArea1; }
  QDoubleSpinBox* Area2() const { return FArea2; }
  QCheckBox* DateBox() const { return FDateOn; }
  QPushButton* SaveButton() const { return FSave; }
  QLabel* Label1() const { return FLab1; }
  QLabel* Label2() const { return FLab2; }

 private:
  void Layout();
  void FromControls();
  void Save();

  TEditOperContestCtl FCtl;
  bool FFilling = false;
  QComboBox *FType = nullptr, *FObject = nullptr, *FUse = nullptr, *FVal1 = nullptr, *FVal2 = nullptr,
            *FConform = nullptr;
  QDoubleSpinBox *FArea1 = nullptr, *FArea2 = nullptr;
  QCheckBox* FDateOn = nullptr;
  QDateEdit* FDate = nullptr;
  QLabel *FLabObject = nullptr, *FLabUse = nullptr, *FLabConform = nullptr, *FLab1 = nullptr, *FLab2 = nullptr;
  QPushButton *FSave = nullptr, *FCancel = nullptr;
};

// The operation in and out; true on "Salvaţi operaţia".
bool ShowFormEditOperContest(QWidget* owner, const QString& tipOper, const QString& acteDepuse,
                             const TStrLstInfoImob& info, TOperContested& op);
// The dialog's run, replaceable by tests (default: exec()).
void SetFormEditOperContestExec(std::function<int(TFormEditOperContest&)> exec);

}  // namespace plovit::cadastre::gui

// The dialog of the tarla and parcel search of the UAT limit window: two
// memos with their counts and clear buttons, the derived flags, the logical
// condition and the options; kept in "FormLimUAT setting".
#pragma once

#include <QDialog>

#include "FilterImob.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace plovit::cadastre::gui {

// A memo's lines cleaned: control characters out, blanks trimmed, empty
// lines and repeated lines dropped (first kept).
QStringList CleanMemoLines(const QString& text);

class TFormFilterImobTarla : public QDialog {
 public:
  explicit TFormFilterImobTarla(QWidget* owner);
  void SetFilterToForm(const cadastre::TFilterImobTarla& f);
  void GetFilterFromForm(cadastre::TFilterImobTarla& f) const;
  const cadastre::TFilterImobTarla& Filter() const { return FFilterImobTarla; }
  // Cleans a memo as on losing the focus and recomputes the counts.
  void CleanMemo(QPlainTextEdit* memo);
  void UpdateCounts();
  void ButtonSearchClick();

  QPlainTextEdit *MemoTarla = nullptr, *MemoParc = nullptr;
  QLabel *LabelCountTarla = nullptr, *LabelCountParc = nullptr;
  QToolButton *ButtonClearTarla = nullptr, *ButtonClearParc = nullptr;
  QCheckBox *CheckBoxInclDerivTarla = nullptr, *CheckBoxInclDerivParc = nullptr;
  QComboBox* ComboBoxLogic = nullptr;
  QCheckBox *CheckBoxKeepFilter = nullptr, *CheckBoxClearMsgAnt = nullptr;
  QPushButton *ButtonSearch = nullptr, *ButtonCancel = nullptr;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  cadastre::TFilterImobTarla FFilterImobTarla;
};

// Reads "FormLimUAT setting", shows the dialog; on "Căutaţi" hands the
// criteria back and returns true.
bool ShowFormFilterImobTarla(QWidget* owner, cadastre::TFilterImobTarla& f);

}  // namespace plovit::cadastre::gui

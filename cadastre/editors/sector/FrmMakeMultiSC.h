// "Creare fişiere SCxml": the dialog that splits the sector editor's table
// into one sector file per sector number written in one of its columns
// (the run itself is MakeMultiSC of GenSCSplit.h). Its choices are kept in
// "Section MakeMultiSC" of VUD.ini, written only after a completed split.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "GenSCSplit.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace plovit::cadastre::gui {

class TFormMakeMultiSC : public QDialog {
 public:
  TFormMakeMultiSC(const QString& optFile, QWidget* parent = nullptr);
  ~TFormMakeMultiSC() override;

  void SetInput(const TSCSplitInput& in);
  int NrSaved() const { return FNrSaved; }
  bool Running() const { return FContinueExec; }
  QString FolderText() const;
  const TSCSplitResult& LastResult() const { return FResult; }
  // The folder picker (tests put their own in place of the dialog).
  std::function<QString(const QString& start)> ChooseFolder;

  QLineEdit *EditNumePrenumeAut = nullptr, *EditSerNrAut = nullptr, *EditPrefixSC = nullptr,
            *ButtonedEditCaleSaveSC = nullptr, *EditNrLucr = nullptr;
  QComboBox* ComboBoxColNrSC = nullptr;
  QCheckBox *CheckBoxSortIdTeren = nullptr, *CheckBoxIncNrLucr = nullptr;
  QDateEdit* DateTimePickerDataLucr = nullptr;
  QProgressBar* ProgressBarProcOper = nullptr;
  QPushButton *ButtonMake = nullptr, *ButtonCancel = nullptr;

  void ButtonMakeClick();
  void ButtonCancelClick();

 protected:
  void reject() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void ButtonedEditCaleSaveSCRightButtonClick();
  void SelectFolderToEdit();
  void ButtonCancelMouseEnter();
  void ButtonCancelMouseLeave();
  void SetFolderText(const QString& folder);

  QString FOptFile;
  TSCSplitInput FIn;
  TSCSplitResult FResult;
  int FNrSaved = 0;
  bool FContinueExec = false;
};

// The dialog shown modally over owner; true when a split completed, with
// folder := the folder chosen (with a trailing "/") and nrSaved := the files
// written. run (tests) replaces the modal loop: it gets the dialog shown and
// returns its result.
bool ShowFormMakeMultiSC(QWidget* owner, const QString& optFile, TSCSplitInput in, QString& folder, int& nrSaved,
                         const std::function<int(TFormMakeMultiSC&)>& run = {});

}  // namespace plovit::cadastre::gui

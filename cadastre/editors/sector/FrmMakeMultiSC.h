// "Creare fişiere SCxml": the dialog that splits the sector editor's table
// into one sector file per sector number written in one of its columns
// (the run itself is MakeMultiSC of GenSCSplit.h). Its choices are kept in
// "Section MakeMultiSC" of VUD.ini, written only after a completed split.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "GenSCSplit.h"
#include "PersAutVUD.h"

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
  // The form's events: made (the settings read, the sizes for the screen,
  // in a dark style the window held see-through so that it does not flash
  // white), activated (the sizes again, the window whole on its monitor,
  // shown), freed,
  // and before and after a move to a screen of another resolution (the
  // sizes follow it; before the move only when the resolution decreases).
  void FormCreate();
  void FormActivate();
  void FormDestroy();
  void FormBeforeMonitorDpiChanged(int oldDpi, int newDpi);
  void FormAfterMonitorDpiChanged(int oldDpi, int newDpi);
  // Every activation: the date format given again to the date field.
  void WMActivate(bool active);
  int AppliedDpi() const { return FAppliedDpi; }
  // The window is held back from painting until its first activation.
  bool ShowGuardOn() const { return FGuardOn; }
  void setVisible(bool visible) override;

  // What the sector window gave: its authorised person, its work-file
  // object and its table (not owned), the SIRUTA code of the work's unit.
  cadastre::TPersAut FPersAut;
  const TFileDocCad* FFileSC = nullptr;
  const TWorkRowStore* FXStringGridParc = nullptr;
  int32_t FSirutaUAT = 0;

 protected:
  void reject() override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void ButtonedEditCaleSaveSCRightButtonClick();
  void SelectFolderToEdit();
  void ButtonCancelMouseEnter();
  void ButtonCancelMouseLeave();
  void SetFolderText(const QString& folder);
  // The sizes, the date format, the folder button's picture, the read-only
  // fields' shade and the check boxes' widths for a resolution.
  void ApplyDpi(int toPPI);
  void ScreenResolutionChanged();
  // The stay-on-top style of the program's main window, taken while the
  // dialog is hidden (a modal dialog's flags are not changed while shown).
  void TakeMainFormStyle();
  void EndShowGuard();

  QString FOptFile;
  std::function<void(int col, int row)> FSelectCell;
  TSCSplitResult FResult;
  int FNrSaved = 0;
  bool FContinueExec = false;
  bool FActivated = false;
  bool FGuardOn = false;
  int FAppliedDpi = 0, FScreenDpi = 0;
};

// The dialog shown modally over owner; true when a split completed, with
// folder := the folder chosen (with a trailing "/") and nrSaved := the files
// written. run (tests) replaces the modal loop: it gets the dialog shown and
// returns its result.
bool ShowFormMakeMultiSC(QWidget* owner, const QString& optFile, TSCSplitInput in, QString& folder, int& nrSaved,
                         const std::function<int(TFormMakeMultiSC&)>& run = {});

}  // namespace plovit::cadastre::gui

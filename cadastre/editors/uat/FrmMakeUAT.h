// The dialog that makes a UAT cadastre from a folder of CGXML files: the
// folders (sector files, CGXML files, scanned deeds), the database extract,
// the sector-file prefix, the work number and date, and the switches kept in
// "Section MakeUAT" of the documentation options file. The run itself is
// MakeUATFromCGxml; Cancel during a run stops it between files and keeps
// the dialog open.
#pragma once

#include <QDateEdit>
#include <QDialog>

#include <functional>

#include "UATMakeCGxml.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace plovit::cadastre::gui {

class TFormMakeUAT : public QDialog {
  Q_OBJECT
 public:
  TFormMakeUAT(const QString& optFile, const TPersAut& persAut, const QString& nrLucr, const QDate& dataLucr,
               QWidget* parent = nullptr);

  // The run of the last Make (valid after the dialog closed with OK).
  const TMakeUATRun& Run() const { return FRun; }
  QString DirSC() const;
  QString FisMdb() const;
  int NrFisCGident() const { return FNrFisCGident; }
  bool Running() const { return FRunning; }

  // The folder and file pickers (tests replace them).
  std::function<QString(const QString& title, const QString& start)> FolderDialog;
  std::function<QString(const QString& start)> MdbDialog;

  void MakeClick();
  void CancelClick();
  void CountCGxml();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QLineEdit* PathEdit(const char* name, const QString& title, QWidget* parent, bool file = false);
  bool Validate();
  // The input as the controls give it (the run's hooks not set).
  TMakeUATIn Input() const;
  void ReadSettings();

  QString FOptFile;
  TPersAut FPersAut;
  TMakeUATRun FRun;
  int FNrFisCGident = 0;
  bool FRunning = false, FStop = false;
  QLineEdit *EditNumePrenumeAut = nullptr, *EditSerNrAut = nullptr;
  QLineEdit *ButtonedEditCaleSaveSC = nullptr, *EditPrefixSC = nullptr, *ButtonedEditCaleImpCG = nullptr;
  QLineEdit *ButtonedEditCaleActe = nullptr, *ButtonedEditFisMdb = nullptr, *EditNrLucr = nullptr;
  QCheckBox *CheckBoxIncludeSubdir = nullptr, *CheckBoxEvitaImobDbl = nullptr, *CheckBoxAddActe = nullptr,
            *CheckBoxIncNrLucr = nullptr;
  QDateEdit* DateTimePickerDataLucr = nullptr;
  QLabel* LabelNrFisCG = nullptr;
  QProgressBar* ProgressBarProcOper = nullptr;
  QPushButton *ButtonMake = nullptr, *ButtonCancel = nullptr;
};

// The dialog shown modally; true when a run completed (the run, the
// sector-file folder with "/" and the database file in the outputs).
bool ShowFormMakeUAT(QWidget* parent, const QString& optFile, const TPersAut& persAut, const QString& nrLucr,
                     const QDate& dataLucr, TMakeUATRun& run, QString& dirSC, QString& fisMdb);

}  // namespace plovit::cadastre::gui

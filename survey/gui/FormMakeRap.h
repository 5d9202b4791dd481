// FormMakeRap: the two small progress windows that run the points report job
// without choices and close by themselves — TFormMakeRap (RPT with "T": the
// points of the command's file redrawn into the exchange file with ten
// decimals, then "(InsPlovPct)") and TFormMakeTab (TAB: the coordinate
// table of the command's file as RTF, PDF or CSV after the save dialog).
// Both are fixed dialogs of 374 by 81 (scaled), centred over the CAD, in the
// visual style of the settings and the window fonts; the table save alone has
// the removed-points label. Only an input file named ".TMP" is deleted when
// they close; a file that could not be written is told and the window stays
// open.
#pragma once

#include "CalcRap.h"

#include <QDialog>

#include <functional>
#include <memory>
#include "ProgressBarProc.h"

class QLabel;

namespace plovit::frame {
struct RunValues;
}

namespace plovit::survey::gui {

struct TMakeRapSetup {
  QString InFile;    // the command's input file
  QString OutFile;   // RPT "T": the exchange file
  QString CaleProg, CfgFile;
  QString IniFile;  // the program's settings: the visual style
  quint64 CadWindow = 0;
};

class TFormMakeJob : public QDialog, public terrain::TJobView {
  Q_OBJECT
 public:
  TFormMakeJob(const TMakeRapSetup& setup, bool table, QWidget* parent = nullptr);
  ~TFormMakeJob() override;

  // Replaceable for tests: the save dialog of the table (title, folder,
  // proposed name; empty: cancelled) and an error message.
  std::function<QString(const QString& title, const QString& folder, const QString& name)> PickTableFile;
  std::function<void(const QString&)> ShowError;

  // Starts the job (the first activation does); false when nothing started
  // (the save dialog was cancelled: the window then closes).
  bool StartJob();
  bool Running() const { return FJob != nullptr; }
  // "(InsPlovPct)" once the redraw went; empty otherwise.
  const QString& ClosingText() const { return FClosing; }
  const QString& TableFile() const { return FFileNameOut; }
  // The job's results, kept after it ended.
  int NrPcteRaportate() const { return FNrPcte; }
  // The job ended without its file: not written, or the work broke off.
  bool Failed() const { return FFailed; }

  void JobInitProces() override;
  void JobStepIt() override;
  void JobSaltLaProcent(int procent) override;
  void JobFinalProces() override;
  void JobCircular() override;
  void JobLabel(bool visible, const QString& caption) override;
  void JobLabelInfo(bool visible, const QString& caption) override;
  // Escape and the close button alike take the closing steps.
  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void ThreadDone();
  // A running job stopped and waited for, a .TMP input removed; once.
  void FinishClose();
  bool FClosed = false;

  TMakeRapSetup FSetup;
  bool FTable;
  bool FStarted = false;
  std::unique_ptr<TExecutaCalculeRapAndTab> FJob;
  QString FClosing, FFileNameOut;
  int FNrPcte = 0;
  bool FFailed = false;
  QLabel* FLabelActiune;
  QLabel* FLabelInfo = nullptr;  // the table save's removed-points label
  ui::TProgressBarProc* FBar;
};

int RunMakeRap(frame::RunValues& values);
int RunMakeTab(frame::RunValues& values);

}  // namespace plovit::survey::gui

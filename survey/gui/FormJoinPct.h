// The progress dialog of JNP (joining points by their codes): an action
// label and a progress bar while the join job runs on its worker thread.
// The dialog closes itself when the job ends; closing it earlier stops the
// job (the figures written so far stay). The exchange file is emptied on
// close; "(SetModel3D)" follows when a figure was written.
#pragma once

#include <QDialog>

#include <memory>

#include "CalcSeparat.h"
#include "ProgramPaths.h"

class QLabel;
namespace plovit { class BusWindow; }
namespace plovit::ui { class TProgressBarProc; }
namespace plovit::frame { struct RunValues; class TPlovCfgFile; }

namespace plovit::survey {
class TExecutaCalculeJoinPct;
}

namespace plovit::survey::gui {

class TFormJoinPct : public QDialog, public terrain::TJobView {
  Q_OBJECT
 public:
  TFormJoinPct(QWidget* owner, const frame::ProgramPaths& paths, bool onlyStartCode, quint64 cadWindow = 0);
  ~TFormJoinPct() override;

  QLabel* LabelActiune = nullptr;
  ui::TProgressBarProc* ProgressBarProcCalc = nullptr;

  // A figure went to "Entities.lsp" (read after the dialog closed).
  bool Written() const { return FWritten; }
  // The script was not written or the job broke off.
  bool Failed() const { return FFailed; }
  bool JobRunning() const { return FcodInExecutie; }

  void reject() override;
  // After exec(): waits for a job stopped by the close to leave its work.
  void WaitForStoppedJob();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

  void JobInitProces() override;
  void JobStepIt() override;
  void JobSaltLaProcent(int procent) override;
  void JobFinalProces() override;
  void JobCircular() override;
  void JobLabel(bool visible, const QString& caption) override;

 private:
  void StartJob();
  void ThreadDone();
  void Finish();

  frame::ProgramPaths FPaths;
  bool FOnlyStartCode = false;
  std::unique_ptr<frame::TPlovCfgFile> FPlovCfgFile;
  std::unique_ptr<TExecutaCalculeJoinPct> FExecCalc;
  std::unique_ptr<BusWindow> FBusWindow;
  bool FcodInExecutie = false;
  bool FStopping = false;
  bool FStarted = false;
  bool FWritten = false;
  bool FFailed = false;
};

// The runner of JNP: the dialog as the run's main form ("T" as the third
// parameter: only lines that begin at a start code), then "(SetModel3D)" as
// the closing text when a figure was written.
int RunJoinPct(frame::RunValues& values);
int RunJoinPctIn(frame::RunValues& values, const frame::ProgramPaths& paths);

}  // namespace plovit::survey::gui

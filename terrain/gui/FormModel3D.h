// The progress dialog of the terrain commands M3D, VOL, TRM, JNM and CHM
// (module FormModel3D): an action label, the step label ("Pasul 1 / 2") and
// a progress bar while the terrain job runs on its worker thread.
//
// Closing the dialog while the job runs (Escape, the close button) stops the
// job and hides the window; the dialog keeps serving the worker's calls
// until it has left its work method, and only then empties the exchange
// file, deletes "Entities.lsp", releases the work objects and closes.
#pragma once

#include <QDialog>
#include <QPoint>

#include <functional>
#include <memory>

#include "CalcSeparat.h"
#include "ProgramPaths.h"

class QLabel;
class QEventLoop;
class QTimer;
namespace plovit { class BusWindow; }

namespace plovit::ui { class TProgressBarProc; }
namespace plovit::frame { struct RunValues; class TPlovCfgFile; }
namespace plovit::terrain { class TExecutaCalculeModel; }

namespace plovit::terrain::gui {

class TFormModel3D : public QDialog, public TJobView {
  Q_OBJECT
 public:
  // The job's files are those of the program paths; cadWindow, when it is a
  // window, is told of the dialog at once (code 102).
  TFormModel3D(QWidget* owner, const frame::ProgramPaths& paths, quint64 cadWindow = 0);
  ~TFormModel3D() override;

  // The provider of the job's questions (default: the message sink's question).
  void SetConfirmProvider(TCalculSeparat::TConfirmProvider provider) { FConfirm = std::move(provider); }
  bool JobRunning() const { return FcodInExecutie; }
  bool Stopping() const { return FStopping; }
  // How long a stopped job may take before a message says that it still runs.
  int StopWaitMs = 10000;

  QLabel* LabelActiune = nullptr;
  QLabel* LabelInfo = nullptr;
  ui::TProgressBarProc* ProgressBarProcCalc = nullptr;

  void reject() override;
  // After exec() returned: a job stopped by the close is waited for (its
  // calls served) until its files are cleaned up and the dialog finished.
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
  void SetTexts();
  void StartJob();
  void ThreadDone();
  void CleanUpStoppedJob();

  frame::ProgramPaths FPaths;
  std::unique_ptr<frame::TPlovCfgFile> FPlovCfgFile;
  std::unique_ptr<TExecutaCalculeModel> FExecCalcM3D;
  std::unique_ptr<BusWindow> FBusWindow;
  TCalculSeparat::TConfirmProvider FConfirm;
  QTimer* FStopTimer = nullptr;
  QEventLoop* FWaitLoop = nullptr;
  bool FcodInExecutie = false;
  bool FStopping = false;
  bool FStarted = false;
};

// Runs the dialog modally for the viewer, centred on the screen point; true
// when it closed with OK.
bool ShowFormModel3D(QWidget* viewer, const QPoint& screenPoint);

// The runner of the codes M3D and VOL (registered for their runs without the
// viewer flag), TRM, JNM and CHM: the dialog as the run's main form, then
// "(SetModel3D)" as the closing text when the job asks for it.
int RunModel3D(frame::RunValues& values);
// M3D and VOL with their viewer flag: the job of the run's parameters in the
// dialog, modal over the viewer and centred on the screen point; the closing
// text as the dialog leaves it. True when the dialog closed with OK and the
// job kept the viewer flag (it clears it when it fails or cannot read its
// request), so that the viewer has a result to read.
bool RunModel3DForViewer(frame::RunValues& values, QWidget* viewer, const QPoint& screenPoint);
// The same with the program's files given; prepare sees the dialog before it is shown.
int RunModel3DIn(frame::RunValues& values, const frame::ProgramPaths& paths,
                 const std::function<void(TFormModel3D&)>& prepare = {});

}  // namespace plovit::terrain::gui

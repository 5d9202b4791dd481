// The UAT editor's status area: the logo, the elapsed time of the long
// commands and their progress, laid out for the window's width. The part
// reaches the window through TRozIRIStatusHost alone.
#pragma once

#include "CaptionWrap.h"
#include "RozIRIStatusHost.h"
#include "UATReport.h"
#include "WorkRowStore.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace plovit::cadastre::gui {

class TRozIRIStatus {
 public:
  explicit TRozIRIStatus(TRozIRIStatusHost& host) : W(host) {}

  // The middle of the status area built in parent: the logo (a click on it
  // goes to the window's event filter), the progress bar and the clock with
  // its timer.
  QWidget* BuildStatusMiddle(QWidget* parent);
  void StartTimeElapsed();
  // The clock stopped and emptied; HoldTimeElapsed stops it at the time it
  // shows.
  void StopTimeElapsed();
  void HoldTimeElapsed();
  void ShowTimeElapsed();
  // A report run into the check window under the hourglass, the clock going
  // while it runs: what run (given the run's report) gives.
  template <class F>
  auto TimedReportRun(F&& run) {
    const TUATWaitCursor wait;
    StartTimeElapsed();
    struct TStop {
      TRozIRIStatus& s;
      ~TStop() { s.StopTimeElapsed(); }
    } stop{*this};
    sc::TUATReportRun report;
    return run(report);
  }
  void LayoutStatusArea();
  // The logo and the progress bar sized for a screen resolution.
  void SizeToScreenDpi(int dpi);
  QLabel* TimeElapsedLabel() const { return LabelTimeElapsed; }
  QLabel* LogoLabel() const { return ImageLogo; }
  QWidget* StatusMiddle() const { return PanelBtnMid; }
  QWidget* FileButtons() const { return W.FileButtons(); }

  // The progress of a long command: shown from the start of its steps (a
  // count below one counts as one), each step one further up to the last,
  // set to a step of a total, at its end, hidden.
  void StartProgress(int count);
  // Shown running without an end (a marquee) until the next start or finish.
  void StartMarquee();
  void StepProgress();
  void SetProgress(int step, int total);
  void FinishProgress();
  void EndProgress();

 private:
  TRozIRIStatusHost& W;
  QWidget* PanelBtnMid = nullptr;
  QLabel* ImageLogo = nullptr;
  QLabel* LabelTimeElapsed = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QTimer* TimerElapsed = nullptr;
  // Whether the clock's text has room for its prefix.
  bool FShowTextElapsed = true;
};

// A run's steps on the window's progress bar; events processed now and then
// so the window answers.
struct TUATBarProgress : TWorkProgress {
  explicit TUATBarProgress(TRozIRIStatus& s) : status(s) {}
  // No count: running without an end.
  void Start(int count) override;
  void StartFrom(int count, int done) override;
  void Step() override;
  void Finish() override;
  TRozIRIStatus& status;
  int steps = 0;
};

}  // namespace plovit::cadastre::gui

// The status area of the sector editor's window, in the middle of its
// bottom bar: the progress of the editor's runs over the table, the logo
// and the elapsed time of the long commands, laid out for the window's
// width.
//
// It knows the window only as a main window (its width, its resolution, the
// parent of its clock and the filter of the logo's clicks) and the panel of
// the file buttons it sizes.
#pragma once

#include <QtGlobal>
#include <memory>

class QElapsedTimer;
class QLabel;
class QMainWindow;
class QTimer;
class QWidget;

namespace plovit::frame {
class TImageSigla;
}
namespace plovit::ui {
class TProgressBarProc;
}

namespace plovit::cadastre::gui {

class TWorkProgressBar;

class TSCWinStatus {
 public:
  explicit TSCWinStatus(QMainWindow& window);
  ~TSCWinStatus();

  // The area's controls laid out in parent; the clock and the work file's
  // progress bar made. fileButtons: the panel of the file buttons, whose
  // width follows the window's.
  QWidget* BuildStatusArea(QWidget* parent, QWidget* fileButtons);
  // The elapsed time of a command: started (shown each second), stopped
  // (cleared), and the milliseconds since the last start.
  void StartTimeElapsed();
  void StopTimeElapsed();
  qint64 ElapsedMs() const;
  // The file buttons' width and what of the area shows, for the window's
  // width; the progress bar's height for its resolution.
  void LayoutStatusArea();
  void ScaleToDpi();
  // The progress of the runs over the table (hidden while idle), and the
  // same bar for the work file's reading and writing.
  ui::TProgressBarProc* ProgressBar() const { return ProgressBarProcOper; }
  TWorkProgressBar* WorkBar() const { return FBarSC.get(); }
  // The logo: a click shows the about box.
  const QWidget* Logo() const;

 private:
  void UpdateTimeElapsed();

  QMainWindow& W;
  QWidget* FFileButtons = nullptr;
  QWidget* PanelBtnMiddle = nullptr;
  QLabel* LabelTimeElapsed = nullptr;
  ui::TProgressBarProc* ProgressBarProcOper = nullptr;
  std::unique_ptr<TWorkProgressBar> FBarSC;
  frame::TImageSigla* ImageSigla = nullptr;
  QTimer* TimerElapsed = nullptr;
  std::unique_ptr<QElapsedTimer> FIniTimeElapsed;
  // The elapsed time with its caption (the area is wide enough).
  bool FShowTextElapsed = true;
};

}  // namespace plovit::cadastre::gui

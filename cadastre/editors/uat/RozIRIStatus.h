// The UAT editor's status area: the logo, the elapsed time of the long
// commands and their progress, laid out for the window's width.
#pragma once

#include "FrmRozIRI.h"

namespace plovit::cadastre::gui {

// What the status area needs of the window: the window itself (its width and
// dpi), its right-hand button panel and file buttons, the start of the
// elapsed time and whether the clock's text has room for its prefix.
struct TRozIRIStatusHost {
  QMainWindow& Window;
  QWidget* const& PanelBtnDre;
  QWidget* const& GridPanelBtnFiles;
  const std::unique_ptr<QElapsedTimer>& IniTimeElapsed;
  const std::function<qint64()>& ElapsedMs;
  bool& ShowTextElapsed;
};

class TRozIRIStatus {
 public:
  explicit TRozIRIStatus(const TRozIRIStatusHost& host) : W(host) {}

  void StartTimeElapsed();
  void StopTimeElapsed();
  void ShowTimeElapsed();
  void LayoutStatusArea();
  QLabel* TimeElapsedLabel() const { return LabelTimeElapsed; }
  QLabel* LogoLabel() const { return ImageLogo; }
  QWidget* StatusMiddle() const { return PanelBtnMid; }
  QWidget* FileButtons() const { return W.GridPanelBtnFiles; }

  QWidget* PanelBtnMid = nullptr;
  QLabel* ImageLogo = nullptr;
  QLabel* LabelTimeElapsed = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QTimer* TimerElapsed = nullptr;

 private:
  TRozIRIStatusHost W;
};

}  // namespace plovit::cadastre::gui

// The UAT editor's status area: the logo, the elapsed time of the long
// commands and their progress, laid out for the window's width.
#pragma once

#include "FrmRozIRI.h"

namespace plovit::cadastre::gui {

class TRozIRIStatus {
 public:
  explicit TRozIRIStatus(TFormRozIRI& w) : W(w) {}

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
  TFormRozIRI& W;
};

}  // namespace plovit::cadastre::gui

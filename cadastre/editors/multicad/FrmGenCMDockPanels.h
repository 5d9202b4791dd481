// The docking panels of the multiple-cadastre window (the check window's and
// the title viewer's, left, right and bottom) and the arrangement of the CAD
// window and the editor. Made by the window.
#pragma once

#include "FrmGenCM.h"

namespace plovit::cadastre::gui {

class TCMDockPanels {
 public:
  explicit TCMDockPanels(TFormGenCM& window) : W(window) {}

  // ---- arranging the CAD window and the editor (above and below, side by side)
  void AranjWinClick(bool upDown, bool down);
  const TCMArrangeButtons& ArrangeButtons() const { return FArrange; }
  // At closing, while an arrangement holds: the CAD window gets back its
  // normal rectangle of before (when one was kept) and the editor its own;
  // else an editor kept in front goes back to where it was.
  void RestoreAtClose();
  // ---- docking panels of the check window (dtChk) and the title viewer
  QWidget* DockPanel(TCMDockTool tool, int tag) const;
  // The panel shown (with the window docked into it) or hidden; a panel that
  // holds more than one docked window stays.
  void ShowDockPanel(QWidget* panel, bool show, QWidget* docked);
  TCMDockGeometry DockGeometry() const;
  // The check window docked in the panel of tag; the window's panel tag.
  bool DockCheckWindow(int tag);
  int CheckWindowTag() const;
  void BuildDockPanels(QWidget* parent, QHBoxLayout* body);
  void HookCheckWindowDocking();
  TCMArrangeButtons FArrange;
  QRect FLastRectWinCad, FLastRectSelfArr;
  QWidget* FDockChk[3] = {nullptr, nullptr, nullptr};
  QWidget* FDockPdf[3] = {nullptr, nullptr, nullptr};
  QSize FDockingRectChk, FDockingRectPdf;

 private:
  TFormGenCM& W;
};

}  // namespace plovit::cadastre::gui

// The UAT editor's docking panels: the check window's and the limits
// window's panels beside and below the table, the check window docked into
// one or floating, the dock zones and the preview of a drop while it is
// dragged. The part reaches the window through TRozIRIDockHost alone.
#pragma once

#include <QPoint>
#include <QSize>

#include "RozIRIDockHost.h"
#include "UATDockZones.h"

namespace plovit::cadastre::gui {

class TRozIRIDock {
 public:
  explicit TRozIRIDock(TRozIRIDockHost& host) : W(host) {}

  QWidget* CheckPanel(int kind) const;  // pkLeft, pkRight, pkBottom
  // Docked into a panel (PanelAllChkDockDrop) or out of it (PanelAllChkUnDock,
  // the panel hidden); floating, the window takes the size it had docked.
  // A drop or a choice of the menu sizes the panel afresh; remembered: the
  // panel comes back at the size it was left with.
  bool DockCheckWindow(QWidget* panel, bool remembered = false);
  void UndockCheckWindow();
  QWidget* DockingPanelChk() const { return FDockingPanelChk; }
  QSize DockingRectChk() const { return FDockingRectChk; }
  // The rectangles the dock zones are computed from (global co-ordinates).
  TUATDockGeometry DockGeometry(bool forCheck = true) const;
  QWidget* LimPanel(int kind) const;  // pkLeft, pkRight, pkBottom
  QWidget* DockingPanelLim() const { return FDockingPanelLim; }
  // While the check window is dragged: the panel a drop at a global point
  // docks into (by the dock zones; null outside them) and the preview of it.
  QWidget* CheckPanelAt(const QPoint& globalPos) const;
  void ShowDockPreview(const QPoint& globalPos, bool forCheck = true);
  void HideDockPreview();
  QWidget* DockPreview() const { return FDockPreview; }

  // Used by the window and its other parts. A shown panel takes the size it
  // was left with (remembered, when it fits), else half the other window's
  // panel on the same side when that one shows, else a third of the window.
  void ShowDockPanel(QWidget* panel, bool visible, bool remembered = true);
  QWidget* FDockPreview = nullptr;
  QWidget* PanelLeftChk = nullptr;
  QWidget* PanelRightChk = nullptr;
  QWidget* PanelBottomChk = nullptr;
  // The limits window's docking panels (PanelLeftLim, PanelRightLim,
  // PanelBottomLim), the one it docks into when it opens docked and that
  // panel's size; kept in the settings.
  QWidget* PanelLeftLim = nullptr;
  QWidget* PanelRightLim = nullptr;
  QWidget* PanelBottomLim = nullptr;
  QWidget* FDockingPanelLim = nullptr;
  QSize FDockingRectLim;
  int FDockingIndexLim = pkRight;
  // The limits window is shown at the start as it was left (the first time:
  // docked in the right panel), and docked when it was docked.
  bool FVisibleLim = true, FDockedLim = true;
  bool IsLimPanel(const QWidget* panel) const;
  QWidget* LimPanelAt(const QPoint& globalPos) const;
  QWidget* FDockingPanelChk = nullptr;
  QSize FDockingRectChk;
  bool FVisibleFormChk = true, FDockedChk = true;
  int FDockingIndexChk = pkBottom;

 private:
  TRozIRIDockHost& W;
};

}  // namespace plovit::cadastre::gui

// The UAT editor's docking panels: the check window's and the limits
// window's panels beside and below the table, the check window docked into
// one or floating, the dock zones and the preview of a drop while it is
// dragged, and where each window was left (kept in the settings). The part
// reaches the window through TRozIRIDockHost alone.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include "RozIRIDockHost.h"
#include "UATDockZones.h"
#include "UATWorkSteps.h"

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre::gui {

class TRozIRIDock {
 public:
  explicit TRozIRIDock(TRozIRIDockHost& host) : W(host) {}

  // The six panels made (hidden; the window lays them out).
  void MakePanels();
  QWidget* CheckPanel(int kind) const;  // pkLeft, pkRight, pkBottom
  // Docked into a panel (PanelAllChkDockDrop) or out of it (PanelAllChkUnDock,
  // the panel hidden); floating, the window takes the size it had docked.
  // A drop or a choice of the menu sizes the panel afresh; remembered: the
  // panel comes back at the size it was left with.
  bool DockCheckWindow(QWidget* panel, bool remembered = false);
  void UndockCheckWindow();
  QWidget* DockingPanelChk() const { return FDockingPanelChk; }
  // The check window just made: its drags and drops lead to the panels, and
  // it docks into the panel it was last docked in (the bottom one the first
  // time); none remembered, it floats where that panel would be.
  void AttachCheckWindow();
  // The check window hidden while docked (its panel goes away with it, the
  // panel and its size remembered), or moved into a panel or out of one.
  void CheckWindowHidden();
  void CheckWindowReparented();
  // The rectangles the dock zones are computed from (global co-ordinates).
  TUATDockGeometry DockGeometry(bool forCheck = true) const;
  QWidget* LimPanel(int kind) const;  // pkLeft, pkRight, pkBottom
  QWidget* DockingPanelLim() const { return FDockingPanelLim; }
  // The limits window just made: its drags lead to the panels.
  void AttachLimWindow();
  // The panel the limits window opens into: the one it is docked in, else
  // the remembered one, else the one of the settings (the right one by
  // default).
  QWidget* LimPanelToOpen() const;
  // The limits window's panel remembered with its size, the panel hidden
  // (the window closed while docked in it).
  void LimPanelLeft(QWidget* panel);
  void KeepDockingPanelLim(QWidget* panel) { FDockingPanelLim = panel; }
  // The limits window docked into a panel (null: taken out of them): the
  // others hidden, their sizes kept; a panel dropped on is sized afresh.
  void LimDockedInto(QWidget* panel);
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

  // Where the windows were left, from the settings' section and into it;
  // ResetDockingPanelChk: the check window's panel of the settings read
  // (below the table until they say otherwise).
  void ReadSettings(const TIniFis& ini, const QString& section);
  // At creation neither window is made yet: they are written as the first
  // activation is to show them.
  void WriteSettings(TIniFis& ini, const QString& section, bool atCreation = false);
  void ResetDockingPanelChk() { FDockingPanelChk = CheckPanel(FChk.Index); }
  // The limits window is shown at the start as it was left (the first time:
  // docked in the right panel), and docked when it was docked; the check
  // window likewise.
  bool LimShownAtStart() const { return FLim.Visible; }
  bool LimDockedAtStart() const { return FLim.Docked; }
  bool CheckShownAtStart() const { return FChk.Visible; }
  bool CheckDockedAtStart() const { return FChk.Docked; }

 private:
  TRozIRIDockHost& W;
  bool IsLimPanel(const QWidget* panel) const;
  QWidget* LimPanelAt(const QPoint& globalPos) const;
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
  QWidget* FDockingPanelChk = nullptr;
  QSize FDockingRectChk;
  // Where the two windows were left, as the settings keep it.
  TUATDockState FChk{true, true, pkBottom, {}}, FLim{true, true, pkRight, {}};
};

}  // namespace plovit::cadastre::gui

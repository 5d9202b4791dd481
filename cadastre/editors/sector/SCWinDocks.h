// The six docking panels of the sector editor's window around its table:
// the message window and the title viewer docked into them, floated out of
// them and their sizes in their splitters.
//
// The part knows the window through TSCDocksHost (the two windows that dock,
// the panels and splitters the window lays out, the layout it remembers) and
// keeps the docking state (TSCDockState).
#pragma once

#include <QSize>

#include "SCWinDocksHost.h"

class QPoint;
class QRect;
class QWidget;

namespace plovit::cadastre::gui {

class TSCWinDocks {
 public:
  explicit TSCWinDocks(TSCDocksHost& host) : H(host) {}
  TSCDockState State;

  // The docking panels of the message window and of the title viewer: a
  // panel's kind (0 left, 1 right, 2 bottom; -1 for none of the window's
  // three) and the panel of a kind (none for another kind).
  int GetPanelKindChk(const QWidget* panel) const;
  int GetPanelKindPdf(const QWidget* panel) const;
  QWidget* GetPanelChkOfKind(int kind) const;
  QWidget* GetPanelPdfOfKind(int kind) const;
  // The remembered panel, when hidden, shown again at its remembered size.
  QWidget* RestoreDockPanelChk();
  // The window leaves its panel (the first visible one left, right, bottom)
  // and floats over the panel's place at the panel's size.
  void FloatDockChk();
  void FloatDockPdf();
  // Docking over the form: only the message window and the title viewer,
  // and only with the pointer (screen co-ordinates) over a docking zone.
  // FormDockOver gives the zone's rectangle, or an empty one when refused.
  bool FormGetSiteInfo(const QWidget* client, const QPoint& globalPos) const;
  bool FormDockOver(const QWidget* source, const QPoint& globalPos, QRect& dockRect) const;
  // The zone under the pointer (3 left, 4 right, 2 bottom, 0 none) for the
  // message window (forChk) or the viewer, with its dock rectangle.
  int GetDockZone(QRect& dockRect, const QPoint& globalPos, bool forChk) const;
  // The dragged window docked into the panel of the zone (false: zone 0).
  bool CMDockClient(QWidget* client, const QPoint& globalPos);
  // The docking panels' events: a window docked into a panel, a window
  // leaving its panel (called while it is still in it), the drag's end.
  void PanelAllPdfDockDrop(QWidget* panel);
  void PanelAllChkEndDock();
  // The six splitters beside their docking panels.
  QWidget* SplitterOf(const QWidget* panel) const;
  // The panel that holds the message window (or that it last left).
  QWidget* DockingPanelChk() const { return State.PanelChk; }
  bool WinIsDockedChk() const { return State.DockedChk; }
  bool WinIsDockedPdf() const { return State.DockedPdf; }
  void ShowDockPanel(QWidget* panel, bool visible, QWidget* client, bool pdf = false);

 private:
  QWidget* RestoreDockPanelPdf();
  void PanelAllChkDockDrop(QWidget* panel);
  void PanelAllChkUnDock(QWidget* panel);
  void PanelAllPdfUnDock(QWidget* panel);
  void PanelAllPdfEndDock();
  void SetDockPanelSizeSC(QWidget* panel, int size);
  TSCDockPanels Panels() const { return H.DockPanels(); }
  TSCDocksHost& H;
  // The size of the panel a window last left (its floating size, and the
  // size its panel takes again when restored).
  QSize FDockingRectChk, FDockingRectPdf;
};

}  // namespace plovit::cadastre::gui

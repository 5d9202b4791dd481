// The docking panels of the multiple-cadastre window (the check window's and
// the title viewer's, left, right and bottom), the splitters that hold them
// around the table, and the arrangement of the CAD window and the editor
// with its two buttons. Made by the window, which it knows through
// TCMDocksHost alone.
#pragma once

#include <QRect>
#include <QSize>

#include "FrmGenCMWindowServices.h"
#include "GenCMLayout.h"

class QHBoxLayout;
class QSplitter;
class QToolButton;
class QWidget;

namespace plovit::ui {
class TFlowLayout;
}

namespace plovit::cadastre::gui {

class TCMDockPanels {
 public:
  explicit TCMDockPanels(TCMDocksHost& host) : H(host) {}

  // ---- arranging the CAD window and the editor (above and below, side by side)
  // The two buttons made in the row of the bottom panel.
  void BuildArrangeButtons(ui::TFlowLayout& row, QWidget* panel);
  void AranjWinClick(bool upDown, bool down);
  const TCMArrangeButtons& ArrangeButtons() const { return FArrange; }
  // At closing, while an arrangement holds: the CAD window gets back its
  // normal rectangle of before (when one was kept) and the editor its own;
  // else an editor kept in front goes back to where it was.
  void RestoreAtClose();
  // ---- docking panels of the check window (dtChk) and the title viewer
  // The splitters and the six panels laid out around the table (kept as the
  // table the arrangement measures), added to body.
  void BuildDockPanels(QWidget* parent, QHBoxLayout* body, QWidget* table);
  QWidget* DockPanel(TCMDockTool tool, int tag) const;
  // The panel shown (with the window docked into it) or hidden; a panel that
  // holds more than one docked window stays.
  void ShowDockPanel(QWidget* panel, bool show, QWidget* docked);
  TCMDockGeometry DockGeometry() const;
  // The check window docked in the panel of tag; the window's panel tag.
  bool DockCheckWindow(int tag);
  int CheckWindowTag() const;
  // The check window was hidden: the panel that held it goes with it (its
  // size kept for the next docking).
  void HideCheckWindowPanel();
  // The check window's drag over the editor tied to the panels: it docks
  // into the panel of the zone under the pointer, and leaving a panel by a
  // drag hides it; the layout follows.
  void HookCheckWindowDocking();
  TCMArrangeButtons FArrange;
  QRect FLastRectWinCad, FLastRectSelfArr;
  QWidget* FDockChk[3] = {nullptr, nullptr, nullptr};
  QWidget* FDockPdf[3] = {nullptr, nullptr, nullptr};
  QSize FDockingRectChk, FDockingRectPdf;

 private:
  TCMDocksHost& H;
  // PanelGen and the panels inside it (tags: 0 left, 1 right, 2 bottom).
  QSplitter* PanelGen = nullptr;       // left check | grid area | right viewer
  QSplitter* PanelGenGrid = nullptr;   // grid | bottom check
  QSplitter* PanelGridParc = nullptr;  // grid row | bottom viewer
  QSplitter* PanelGridRow = nullptr;   // left viewer | table | right check
  QWidget* FTable = nullptr;
  QToolButton* ToolButtonAranjWinUpDown = nullptr;
  QToolButton* ToolButtonAranjWinLeftRight = nullptr;
};

}  // namespace plovit::cadastre::gui

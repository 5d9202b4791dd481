// The layout arithmetic of the multiple-cadastre editor's window that holds
// no widgets: where a dragged tool window (the check messages or the title
// viewer) docks and the rectangle that previews it, the size a docking panel
// takes when it is shown, the parts of the bottom button panel that fit its
// width, the elapsed-time text, and the states of the two buttons that
// arrange the CAD window and the editor together.
//
// Rectangles are in the form's client coordinates. Fifths and thirds are
// whole-number divisions (four fifths: four times the size divided by 5).
#pragma once

#include "EditingNames.h"

#include <QPoint>
#include <QRect>
#include <QString>

namespace plovit::cadastre::editing {

// The two tool windows that dock into the editor.
enum TCMDockTool : int { dtChk = 0, dtPdf = 1 };
// The panel tags of either tool: left, right, bottom (-1: none).
inline constexpr int kCMDockLeft = 0, kCMDockRight = 1, kCMDockBottom = 2;
// Zones of GetDockZoneCM.
inline constexpr int kCMZoneNone = 0, kCMZoneBottom = 2, kCMZoneLeft = 3, kCMZoneRight = 4;
// A hidden docking panel keeps this width or height.
inline constexpr int kCMHiddenDockSize = 9;

struct TCMDockGeometry {
  int clientWidth = 0, clientHeight = 0;
  // The outer panel (it holds the check window's left and bottom panels and
  // the viewer's right panel) and the inner one around the table (the check
  // window's right panel, the viewer's left and bottom panels).
  QRect panelGen, panelGridParc;
  // The panel each tool is docked in (-1: none) and that panel's rectangle
  // while it is visible (empty while hidden).
  int dockedTag[2] = {-1, -1};
  QRect dockedRect[2];
};

// The area that holds the panel of tool on side tag.
QRect CMDockArea(const TCMDockGeometry& g, TCMDockTool tool, int tag);
// Where tool dragged with the mouse at mouse would dock (kCMZone…) and the
// rectangle that previews it (empty for none).
int GetDockZoneCM(const TCMDockGeometry& g, TCMDockTool tool, QPoint mouse, QRect* preview = nullptr);
// The panel tag of a zone (-1 for none).
int CMDockTagOfZone(int zone);

// The width (a side panel) or height (a bottom panel) a docking panel takes
// when it is shown: half the other tool's panel when that one is visible on
// the same side, else a third of the client width (height).
int CMDockPanelExtent(bool otherVisibleSameSide, int otherExtent, int clientExtent);

// The widths of the small panels above the table, so that the search box
// stands over the work numbers (column 2) and the count over the areas
// (column 3): the search panel covers columns 0 to 2 with their three grid
// lines less the menu image, plus whatever lies left of the table's first
// column (the visible left docking panels with their splitters); the search
// box is column 2 plus 2 wide, the count panel column 3 plus 1. Negative
// widths count as 0.
struct TCMTopPanelWidths {
  int selPanel = 0, selEdit = 0, countPanel = 0;
  bool operator==(const TCMTopPanelWidths&) const = default;
};
TCMTopPanelWidths CMTopPanelWidths(const int colWidths[4], int menuImageWidth, int leftOfTable);

// The right part of the bottom button panel at width panelWidth: the grid of
// big buttons at most maxGrid wide (456 scaled), the middle part (logo,
// elapsed time, progress) only when the panel is at least maxGrid wide, its
// logo centred and hidden when it does not fit, the "Timp scurs: " prefix
// only when prefix + time + pad fit, the time only when time + pad fit.
struct TCMBtnPanelLayout {
  int gridWidth = 0, middleWidth = 0;
  bool middleVisible = false, logoVisible = false, prefixVisible = false, timeVisible = false;
  int logoLeft = 0;
};
TCMBtnPanelLayout CMBtnPanelLayout(int panelWidth, int maxGrid, int logoWidth, int prefixWidth, int timeWidth,
                                   int pad);

// The time since the start of an operation as "hh:nn:ss", after the prefix
// when given.
QString CMElapsedText(qint64 elapsedMs, const QString& prefix = QString());

// The two arrangement buttons (CAD above and editor below, CAD and editor
// side by side) and the three placement buttons they rule.
struct TCMArrangeButtons {
  bool upDownDown = false, leftRightDown = false;
  bool upDownEnabled = true, leftRightEnabled = true;
  // The left, right and front placement buttons: enabled only while no
  // arrangement is down; an arrangement releases them.
  bool placeEnabled = true;
};
// What the buttons become after the arrangement button (upDown or the side
// by side one) went to pressed, and the placement answered ok. A refused
// placement (no CAD window, another monitor) releases both.
void CMArrangeAfter(TCMArrangeButtons& s, bool upDown, bool pressed, bool ok);

}  // namespace plovit::cadastre::editing

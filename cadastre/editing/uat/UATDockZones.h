// Where a companion window dragged over the UAT editor may dock: the UAT
// form's areas mapped onto the zone arithmetic it shares with the sector
// editor. The limits window docks inside the table area around the grid area;
// the check window's panels wrap them the other way round.
#pragma once

#include "EditingNames.h"

#include <QPoint>
#include <QRect>

#include "GenSCRules.h"

namespace plovit::cadastre::editing {

// The rectangles of the form, all in one co-ordinate system. Other* are the
// other companion window's panels, empty when not visible on that side.
struct TUATDockGeometry {
  QRect Client;     // the form's client rectangle
  QRect TableArea;  // the whole table area
  QRect GridArea;   // the grid area inside it
  QRect OtherLeft, OtherRight, OtherBottom;
};

// The zone under pt for the check window (isCheck) or the limits window, and
// the rectangle shown while dragging (empty outside all zones). A zone's left
// and top edges belong to it, its right and bottom ones do not.
TSCDockHit UATDockZone(const TUATDockGeometry& g, QPoint pt, bool isCheck);

}  // namespace plovit::cadastre::editing

// The marks of the described sides of a UAT limit in its view: per side a
// tick from its first vertex along the outer bisector and the neighbour's
// name placed outside the side, clear of the outline.
#pragma once

#include "EditingNames.h"

#include <QString>

#include <functional>
#include <vector>

namespace plovit::cadastre {
class TParcela;
class TVecLimUAT;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

inline constexpr double kNeighbourTickUAT = 800;        // the tick's length and the name's first distance
inline constexpr double kNeighbourTextHeightUAT = 200;  // the name's height and its step outwards

struct TNeighbourMarkUAT {
  int Side = 0;  // the side's index in the record
  // The tick: from the side's first vertex, kNeighbourTickUAT long, away
  // from the outline.
  double TickX0 = 0, TickY0 = 0, TickX1 = 0, TickY1 = 0;
  // The name (none when the neighbour is not listed or its place cannot be
  // found): centred at (X, Y), its length, upright along the side.
  bool HasName = false;
  QString Name;
  double X = 0, Y = 0, Length = 0, Angle = 0;
};

// The marks of every side whose first vertex is on the outline, in the
// record's order. textLength gives a name's length in drawing units at
// height kNeighbourTextHeightUAT. The name's place: the side's middle M; the
// foot F of the perpendicular from the outline's centroid C to the side's
// line, u the direction from C to F and D their distance; the outline's
// boundary met from M (10 x D along u when M is inside, else D against u),
// the name kNeighbourTickUAT further along u, then moved along u in steps of
// kNeighbourTextHeightUAT while its box crosses the outline.
std::vector<TNeighbourMarkUAT> NeighbourMarksUAT(const TParcela& outline, const TVecLimUAT& vec,
                                                 const std::function<double(const QString&)>& textLength);

}  // namespace plovit::cadastre::editing

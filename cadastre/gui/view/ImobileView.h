// Painting the properties of a work on the 2D preview (module ImobileView).
#pragma once

#include "Imobile.h"

namespace plovit {
class TDraw2D;
}

namespace plovit::cadastre::gui {

// Draws every parcel with two or more points, the last property and parcel
// first so that the first ones end on top. With DrawOnlyParc set only the
// parcels with their land identifiers. Otherwise the first selected parcel
// is kept back, the neighbour texts (when HasVecDefined) are written in white
// around the common extent, and the kept-back parcel is drawn last with
// SelectEnt as its selected state.
void Paint(const TImobile& Imobile, TDraw2D* Draw2D, bool SelectEnt, bool HasVecDefined, const QString& VecNord,
           const QString& VecVest, const QString& VecEst, const QString& VecSud);

}  // namespace plovit::cadastre::gui

// Painting a parcel and its labels on the 2D preview (module
// ParcelaView, target plovit_cadastre_gui_view): the parts of the parcel
// that need the preview widget, kept apart so that the model itself links no
// widgets; the label places it uses are ParcelaLabels'.
#pragma once

#include "Parcela.h"
#include "ParcelaLabels.h"

namespace plovit {
class TDraw2D;
}

namespace plovit::cadastre::gui {

// Draws the parcel inside the preview's paint (TDraw2D::OnPaint): the stored
// box dashed when the points do not give it, the closed outline, the label
// (rotated and scaled, or centred with its screen rectangle kept in
// FTextRect) and, unless DrawOnlyParc, the vertex labels (with white markers
// on land). Nothing outside a paint.
void Paint(TParcela& Parcela, TDraw2D* Draw2D, const QString& ImobNr, const QString& LotNr,
           bool Selected, bool DrawOnlyParc, bool DrawTextRotated, bool SameColorToText, double Htxteti);

}  // namespace plovit::cadastre::gui

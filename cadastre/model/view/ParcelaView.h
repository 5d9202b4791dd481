// Painting a parcel on the 2D preview and placing its labels (module
// ParcelaView, target plovit_cadastre_model_view): the parts of the parcel
// that need the preview widget and font metrics, kept apart so that the
// model itself links no widgets.
#pragma once

#include "Parcela.h"

namespace plovit {
class TDraw2D;
}

namespace plovit::cadastre {

// Draws the parcel inside the preview's paint (TDraw2D::OnPaint): the stored
// box dashed when the points do not give it, the closed outline, the label
// (rotated and scaled, or centred with its screen rectangle kept in
// FTextRect) and, unless DrawOnlyParc, the vertex labels (with white markers
// on land). Nothing outside a paint.
void Paint(TParcela& Parcela, TDraw2D* Draw2D, const QString& ImobNr, const QString& LotNr,
           bool Selected, bool DrawOnlyParc, bool DrawTextRotated, bool SameColorToText, double Htxteti);

// The number, name and area label points of the outline and the text
// direction; nothing is written below three vertices (false).
bool GetDrawTextsElem(const TParcela& Parcela, const QString& NrParc, const QString& NmParc,
                      const QString& SupParc, const QString& FontName, bool DrawNrParc, bool DrawEti,
                      bool DrawOrizEti, bool PozOutEti, double Htxt, double Wtxt, double Deti, TPt2DRec& ptt1,
                      TPt2DRec& ptt2, TPt2DRec& ptt3, double& OrTxt);

// The share of the outline's area the labels may take at least, per cent.
inline constexpr double ProcentMinSupParcFromSupEti = 25;

}  // namespace plovit::cadastre

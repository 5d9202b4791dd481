// The label places of a parcel (module ParcelaLabels, target
// plovit_cadastre_model_labels): its number, name and area texts inside the
// outline, measured with the font engine but drawing nothing.
#pragma once

#include "Parcela.h"

namespace plovit::cadastre {

// The number, name and area label points of the outline and the text
// direction; nothing is written below three vertices (false).
bool GetDrawTextsElem(const TParcela& Parcela, const QString& NrParc, const QString& NmParc,
                      const QString& SupParc, const QString& FontName, bool DrawNrParc, bool DrawEti,
                      bool DrawOrizEti, bool PozOutEti, double Htxt, double Wtxt, double Deti, TPt2DRec& ptt1,
                      TPt2DRec& ptt2, TPt2DRec& ptt3, double& OrTxt);

// The share of the outline's area the labels may take at least, per cent.
inline constexpr double ProcentMinSupParcFromSupEti = 25;

}  // namespace plovit::cadastre

// The three labels of a parcel (number, name, area) inside its outline, or
// moved out of a parcel too small for them.
#pragma once

#include "Geometry.h"

#include <QString>

namespace plovit {

// Positions of the number (ptt1), the name (ptt2) and the area text (ptt3)
// and their direction orTxt in radians, around the polygon's cached label
// point. htxt is the text height, wtxt the width factor, deti the margin of
// a label frame (added only with drawEti). Empty texts are absent.
void GetDrawTextsElem(TPoly2D& poly, const QString& nrParc, const QString& nmParc, const QString& supParc,
                      const QString& fontName, bool drawEti, bool drawOrizEti, bool pozOutEti,
                      double procentMinSupParcFromSupEti, double htxt, double wtxt, double deti,
                      TPt2DRec& ptt1, TPt2DRec& ptt2, TPt2DRec& ptt3, double& orTxt);

}  // namespace plovit

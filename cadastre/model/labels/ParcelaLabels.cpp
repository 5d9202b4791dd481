#include "ParcelaLabels.h"

#include "PolyLabels.h"

namespace plovit::cadastre {

bool GetDrawTextsElem(const TParcela& P, const QString& NrParc, const QString& NmParc, const QString& SupParc,
                      const QString& FontName, bool DrawNrParc, bool DrawEti, bool DrawOrizEti, bool PozOutEti,
                      double Htxt, double Wtxt, double Deti, TPt2DRec& ptt1, TPt2DRec& ptt2, TPt2DRec& ptt3,
                      double& OrTxt) {
  if (P.CountPoint() < 3) return false;
  TPoly2D poly;
  for (int i = 0; i < P.CountPoint(); ++i) poly.AddPoint(P.GetPoint(i).X, P.GetPoint(i).Y);
  poly.SetClosed(true);
  plovit::GetDrawTextsElem(poly, DrawNrParc ? NrParc : QString(), NmParc, SupParc, FontName, DrawEti, DrawOrizEti,
                           PozOutEti, ProcentMinSupParcFromSupEti, Htxt, Wtxt, Deti, ptt1, ptt2, ptt3, OrTxt);
  return true;
}

}  // namespace plovit::cadastre

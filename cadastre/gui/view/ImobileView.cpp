#include "ImobileView.h"

#include "Draw2D.h"
#include "ParcelaView.h"

namespace plovit::cadastre::gui {

void Paint(const TImobile& Imobile, TDraw2D* Draw2D, bool SelectEnt, bool HasVecDefined, const QString& VecNord,
           const QString& VecVest, const QString& VecEst, const QString& VecSud) {
  if (!Draw2D) return;
  TParcela* kept = nullptr;
  int keptImob = -1;
  for (int i = Imobile.Count() - 1; i >= 0; --i) {
    TImobil* im = Imobile.GetImobil(i);
    if (!im) continue;
    for (int j = im->Parcele.Count() - 1; j >= 0; --j) {
      TParcela* p = im->Parcele.GetParcela(j);
      if (!p || p->CountPoint() < 2) continue;
      if (Imobile.FDrawOnlyParc) {
        Paint(*p, Draw2D, im->FIdTeren, im->FNrLot, false, true, Imobile.FDrawTextRotated,
              Imobile.FSameColorToText, im->FHtxteti);
        continue;
      }
      if (p->FSelected) {
        if (!kept) kept = p, keptImob = i;
        continue;
      }
      Paint(*p, Draw2D, Imobile.GetStrNrImob(i), im->FNrLot, false, false, Imobile.FDrawTextRotated,
            Imobile.FSameColorToText, im->FHtxteti);
    }
  }
  if (Imobile.FDrawOnlyParc) return;
  if (HasVecDefined) {
    const double xmin = Imobile.Xmin(), ymin = Imobile.Ymin(), xmax = Imobile.Xmax(), ymax = Imobile.Ymax();
    const double w = xmax - xmin, h = ymax - ymin;
    const TColor white = 0x00FFFFFF;
    Draw2D->DrawTextMidCentr((xmin + xmax) / 2, ymax + h / 10, VecNord, white, false);
    Draw2D->DrawTextMidCentr((xmin + xmax) / 2, ymin - h / 10, VecSud, white, false);
    Draw2D->DrawTextMidCentr(xmax + w / 10, (ymin + ymax) / 2, 90, VecEst, white);
    Draw2D->DrawTextMidCentr(xmin - w / 10, (ymin + ymax) / 2, 90, VecVest, white);
  }
  if (kept) {
    const TImobil* im = Imobile.GetImobil(keptImob);
    Paint(*kept, Draw2D, Imobile.GetStrNrImob(keptImob), im->FNrLot, SelectEnt, false, Imobile.FDrawTextRotated,
          Imobile.FSameColorToText, 10);
  }
}

}  // namespace plovit::cadastre::gui

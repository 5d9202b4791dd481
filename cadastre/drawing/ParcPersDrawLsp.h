// TParcPersDrawLsp: the script that draws the parcels of a work, each land
// parcel labelled with its holders (or "Lot n" for the lots of a split or a
// merge) and each building with its name.
#pragma once

#include "BaseDrawLsp.h"
#include "PropPADVUD.h"

namespace plovit::cadastre {

// The layers, lineweights (mm) and colours of the parcels drawing.
struct TParcPersLayers {
  QString Teren, Cladiri, Texte;
  double GrosTeren = 0, GrosCladiri = 0, GrosTexte = 0;
  int32_t CulTeren = 7, CulCladiri = 7, CulTexte = 7;
};

class TParcPersDrawLsp : public TBaseDrawLsp {
 public:
  // FontNameAndFile: the label font's name and file separated by ";", as the
  // font catalogue gives them. Htxt is in paper millimetres; ScPlan is the
  // plan scale denominator.
  TParcPersDrawLsp(TImobile* AImobile, const cadastre::TPropPADValues& PropPAD, const QString& FontNameAndFile,
                   double Htxt, double Wtxt, double ScPlan);

  // Writes the whole script into FNent. NumeProp is the holders' label (names
  // joined by the two characters backslash and n when there are several);
  // Ltxt the box width of a multi-line label in drawing units. True only when
  // a script was written and saved: a work without parcels or points writes
  // nothing and leaves the file as it was, and nothing must be run then.
  [[nodiscard]] bool Draw(const QString& AppName, const QString& NumeProp, const QString& FNent,
                          const TParcPersLayers& Lay, double Ltxt);

 private:
  void AddLabel(double x, double y, double angle, const QString& text, const QString& lay);

  cadastre::TPropPADValues FPropPAD;
  QString FFontFileEti, FFontEti;
  bool FIsShxFontEti = false;
  double FHtxt = 0, FWtxt = 1, FScPlan = 500;
};

}  // namespace plovit::cadastre

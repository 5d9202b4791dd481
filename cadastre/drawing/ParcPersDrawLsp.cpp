// TParcPersDrawLsp: parcels with their holders, or the lot numbers of a split
// or a merge, and buildings with their names.
#include "ParcPersDrawLsp.h"

#include "Imobil.h"
#include "Imobile.h"
#include "LispText.h"
#include "Parcela.h"

namespace plovit::cadastre {

namespace {
// The holders' names (joined by the two characters backslash and n) as the
// contents of a multi-line text in LISP-string form: each name literal (its
// backslashes and braces no MTEXT codes, a double quote as an apostrophe,
// as the CAD's multi-line texts take it), the names on lines of their own.
QString HoldersMText(const QString& names) {
  QStringList lines;
  for (QString n : names.split(QStringLiteral("\\n"))) lines << LispEscape(MTextEscape(n.replace(u'"', u'\'')));
  return lines.join(QStringLiteral("\\n"));
}
}  // namespace

TParcPersDrawLsp::TParcPersDrawLsp(TImobile* AImobile, const cadastre::TPropPADValues& PropPAD,
                                   const QString& FontNameAndFile, double Htxt, double Wtxt, double ScPlan)
    : TBaseDrawLsp(AImobile), FPropPAD(PropPAD), FHtxt(Htxt), FWtxt(Wtxt), FScPlan(ScPlan) {
  SplitFontNameAndFile(FontNameAndFile, FFontFileEti, FFontEti, FIsShxFontEti);
}

void TParcPersDrawLsp::AddLabel(double x, double y, double angle, const QString& text, const QString& lay) {
  const double f = FScPlan / 1000.0;
  FLspContainer->AddText(x, y, 0, FHtxt * f, FWtxt, angle, 1, 2, 256, text, FFontEti, lay, FIsShxFontEti);
}

bool TParcPersDrawLsp::Draw(const QString& AppName, const QString& NumeProp, const QString& FNent,
                            const TParcPersLayers& Lay, double Ltxt) {
  if (!FImobile || !FImobile->HasParcele() || !FImobile->HasPoints()) return false;
  const double f = FScPlan / 1000.0;
  const double h = FHtxt * f;
  documents::TLspContainer& w = *FLspContainer;
  w.Clear();

  TBaseDrawOpen o;
  o.FileName = FNent;
  o.AppName = AppName;
  o.Lay2 = Lay.Teren;
  o.Lay3 = Lay.Cladiri;
  o.Lw2 = Lay.GrosTeren;
  o.Lw3 = Lay.GrosCladiri;
  o.MakeLay23 = true;
  o.Cul2 = Lay.CulTeren;
  o.Cul3 = Lay.CulCladiri;
  o.Fonts.Name[0] = FFontEti;
  o.Fonts.File[0] = FFontFileEti;
  o.KeepCrosses = true;
  OpenDrawLsp(o);
  AddZoomWork();
  if (!Lay.Texte.isEmpty()) w.MakeSetLayer(Lay.Texte, Lay.CulTexte, Lay.GrosTexte, true, true, false, false);

  const bool multiLine = NumeProp.contains(QStringLiteral("\\n"));
  ForEachDrawnParcel([&](const cadastre::TImobil& im, cadastre::TParcela& p) {
    const TPoint2DArray pts = p.GetPointsLst();
    const double x = p.FXeti, y = p.FYeti, a = p.FOeti;
    if (!p.IsTeren()) {
      w.AddPoly(pts, FPropPAD[cadastre::ppGrosPolyConstr] * f, 0, true, 256, true, Lay.Cladiri, {}, 1.0, false, {},
                8);
      AddLabel(x, y, a, p.Nume(), Lay.Texte);
      return;
    }
    w.AddPoly(pts, FPropPAD[cadastre::ppGrosPolyTeren] * f, 0, true, 256, true, Lay.Teren, {}, 1.0, false, {}, 8);
    if (IsLotOf(im)) AddLabel(x, y, a, QStringLiteral("Lot ") + im.FNrLot, Lay.Texte);
    else if (multiLine)
      w.AddMText(x, y, 0, h, FWtxt, Ltxt, a, false, 5, 256, HoldersMText(NumeProp), FFontEti, Lay.Teren);
    else if (!NumeProp.isEmpty())
      AddLabel(x, y, a, NumeProp, Lay.Texte);
  });
  w.DoneParamLisp();
  return w.CloseLspFile();
}

}  // namespace plovit::cadastre

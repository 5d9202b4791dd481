// TPADDrawLsp: the plan scale estimate of the annex, made in the program
// without the CAD: the table heights measured with the font catalogue's
// text measuring, then the base drawer's scale choice.
#include "PADDrawLsp.h"

#include "FontLst.h"
#include "FontMeasure.h"
#include "Imobil.h"
#include "Imobile.h"
#include "Parcela.h"

#include <algorithm>
#include <cmath>

namespace plovit::cadastre {

QString PadRemark(const QString& stored);
bool PadMergedRemark(const cadastre::TImobil& im, bool MergeMent, bool MergeSplit, QString& text);
QString PadRowRemark(const cadastre::TImobil& im, const cadastre::TSubParcela& sp, bool MergeSplit);

namespace {

double ScaraSum(const TExtendedArray& v) {
  double s = 0;
  for (const double x : v) s += x;
  return s;
}

}  // namespace

double TPADDrawLsp::GetScara(bool MergeMent, bool AddSpLibTabSup, TPozSpTabSupType PozSpTabSup, int32_t NpctTabSup,
                             double scpl, double ProcMinDes, double FactMinText, const QString& NrAnexa,
                             const QString& TitluLin1, const QString& TitluLin2, const QString& TitluLin2CU) {
  namespace d = cadastre;
  if (!FImobile || !(scpl > 0)) return 0;
  const QString titlu2 = FDrawCU ? TitluLin2CU : TitluLin2;
  FImobile->SetMinMaxForAll();
  const bool insp = HasInspector();
  const double mmpl = scpl / 1000.0;
  double DXstg, DXdre, DYsus, DYjos;
  CalcSpTabSup(AddSpLibTabSup, PozSpTabSup, NpctTabSup, mmpl, DXstg, DXdre, DYsus, DYjos);
  const TPaperProp pp = FPrnPaper.GetPaperProp(scpl);
  const bool portrait = pp.Hchen >= pp.Wchen;

  // The table font as the catalogue draws it ("VERDANA" falls back to the
  // catalogue's default when it is not installed).
  TFontLst& fonts = FontLst();
  if (!fonts.FontLoaded()) fonts.LoadFonts({}, true, false, 31);
  const QString font = fonts.GetSelectedFontDraw(fonts.SelectFont(FFontPAD[fpTxtTab].section(u';', 0, 0).trimmed()));

  const cadastre::TImobile::TPropIdent id = FImobile->GetPropIdent({.AddCategFol = FAddCategFol,
                                                                    .AddTarPar = FAddTarPar,
                                                                    .AddExtrav = FAddExtrav,
                                                                    .AddIntrav = FAddIntrav,
                                                                    .UseShortLoc = true,
                                                                    .AddLoc = true,
                                                                    .AddJud = true});
  const QString &NrCad = id.NrCad, &NrCF = id.NrCF, &Adresa = id.Adresa;
  const double Wtab = portrait ? pp.Wchen / mmpl - 2 * FPropPAD[d::ppSpatiuChen] : FPropPAD[d::ppLatTabFormatA3];
  const double Htxt = FPropPAD[d::ppHTxtTab], Hrow = FPropPAD[d::ppHRandTabNrCadCF];
  const double marg = FPropPAD[d::ppMargHorizCel], K = portrait ? 10 : 0, sv = (Hrow - Htxt) / 2;
  const auto rowOf = [&](const QString& t, double width, double factor) {
    if (TextFitFactor(t, font, Htxt, width, 2 * marg) >= FactMinText) return Hrow;
    return TextBoxHeight(t, font, 0, Htxt, factor, width, Hrow, marg, sv);
  };
  const double merge32 = (FImobile->FOperType == 2 && portrait) ? 32 : 22;
  const double hCad = rowOf(NrCad, merge32, FactMinText);
  const double hAdr = rowOf(Adresa, Wtab / 2 + K, 1.0);
  const double hCF = rowOf(NrCF, Wtab / 2 - K, FactMinText);

  const double ht = FPropPAD[d::ppHTxtTitlu];
  const double t = (!NrAnexa.isEmpty() && !FDrawCU) ? FPropPAD[d::ppHtxtNrAnexa] + 2 : 0;
  const double u = (!TitluLin1.isEmpty() && !titlu2.isEmpty()) ? 2 * ht + ht / 3 + 2 : ht + 2;
  const double C = FPropPAD[d::ppHTxtScara] + u + 2.7;
  const double B = Hrow + std::max(hCad, hAdr) + (Hrow + 1) + Hrow + hCF + FPropPAD[d::ppDistDesTab];

  CalcRowHeights(portrait, MergeMent, Wtab, FactMinText, Htxt, FPropPAD[d::ppHRandTab], marg, font);

  double D = FPropPAD[d::ppHRubSemnaturi] + FPropPAD[d::ppDistDesTab];
  const double hRow = FPropPAD[d::ppHRandTab];
  if (IsMergeSplit()) {
    const double head = FPropPAD[d::ppHRubSituatii] + FPropPAD[d::ppHCapTabImobile];
    if (portrait) {
      D += head + FTabHeightDbl + hRow;
    } else {
      D += head + ScaraSum(FVectHrowSus) + hRow + head + ScaraSum(FVectHrowJos) + hRow;
      if (insp && !FDrawCU) D += FPropPAD[d::ppHRubSemnaturi];
    }
  } else if (FImobile->FOperType != -1) {
    const double head = FPropPAD[d::ppHRubDateRefTC] + FPropPAD[d::ppHCapTabDateTC];
    if (!FVectHrowSubparc.isEmpty()) D += head + ScaraSum(FVectHrowSubparc) + hRow + FPropPAD[d::ppHRubSuprafete];
    if (!FVectHrowConstr.isEmpty()) D += head + ScaraSum(FVectHrowConstr) + hRow;
  }

  return CalcScara(pp, scpl, ProcMinDes, 3 * mmpl, t * mmpl, C * mmpl, B * mmpl, D * mmpl,
                   FPropPAD[d::ppSpatiuChen] * mmpl, FPropPAD[d::ppDistDesTab] * mmpl,
                   FPropPAD[d::ppLatTabFormatA3] * mmpl, FImobile->Xmin() - DXstg, FImobile->Ymin() - DYjos,
                   FImobile->Xmax() + DXdre, FImobile->Ymax() + DYsus, FDrawCU);
}

void TPADDrawLsp::CalcRowHeights(bool Portrait, bool MergeMent, double Wtab, double FactMinText, double Htxt,
                                 double Hrow, double MargH, const QString& Font) {
  FVectHrowSubparc.clear();
  FVectHrowConstr.clear();
  FVectHrowSus.clear();
  FVectHrowJos.clear();
  FVectHrowImob.clear();
  FTabHeightDbl = 0;
  if (!FImobile) return;
  const double sv = (Hrow - Htxt) / 2;
  // A remark fits when it is set, has no line break and needs no narrower
  // factor than FactMinText; its box is measured at factor 1.0.
  const auto fits = [&](const QString& r, double width) {
    return !r.isEmpty() && !r.contains(u'\n') && TextFitFactor(r, Font, Htxt, width, 2 * MargH) >= FactMinText;
  };
  const auto boxH = [&](const QString& r, double width, double oneLine) {
    return TextBoxHeight(r, Font, 0, Htxt, 1.0, width, oneLine, MargH, sv);
  };
  // The rows of one property's land with a merged remark of height E.
  const auto mergedRows = [&](int n, double E, TExtendedArray& out) {
    const double span = Hrow * n;
    for (int j = 0; j < n; ++j) out << ((j == n - 1 && E > span) ? Hrow + E - span : Hrow);
  };

  if (IsMergeSplit()) {
    const double wm = Portrait ? Wtab / 2 - 44 : Wtab - 66;
    for (int i = 0; i < FImobile->Count(); ++i) {
      const cadastre::TImobil* im = FImobile->GetImobil(i);
      const cadastre::TParcela* land = im && im->HasTeren() ? im->GetParcelaTeren() : nullptr;
      const int n = land ? land->SubParceleList.Count() : 0;
      if (!im || n == 0) {
        FVectHrowImob << 0.0;
        continue;
      }
      TExtendedArray rows;
      QString merged;
      if (PadMergedRemark(*im, MergeMent, true, merged)) {
        const double span = Hrow * n;
        double E = (merged.isEmpty() || fits(merged, wm)) ? Hrow : boxH(merged, wm, span);
        if (Portrait) {
          const double whole = std::floor(E / Hrow);
          E = (whole + ((E - whole * Hrow) > sv / 2 ? 1 : 0)) * Hrow;
        }
        mergedRows(n, E, rows);
      } else {
        for (int j = 0; j < n; ++j) {
          const QString r = PadRowRemark(*im, land->SubParceleList.GetSubParcela(j), true);
          double h = (r.isEmpty() || fits(r, wm)) ? Hrow : boxH(r, wm, Hrow);
          if (Portrait) h = std::nearbyint(h / Hrow) * Hrow;  // halves to even
          rows << h;
        }
      }
      (im->FImobilType == cadastre::kImobVechi ? FVectHrowSus : FVectHrowJos) << rows;
      FVectHrowImob << ScaraSum(rows);
    }
    if (Portrait) FTabHeightDbl = std::max(ScaraSum(FVectHrowSus), ScaraSum(FVectHrowJos));
    return;
  }

  for (int i = 0; i < FImobile->Count(); ++i) FVectHrowImob << 0.0;
  const cadastre::TImobil* main = MainImobil();
  if (!main || FImobile->FOperType == -1) return;
  const double wm = Wtab - 68;
  const auto rowOf = [&](const QString& r) { return (!r.isEmpty() && !fits(r, wm)) ? boxH(r, wm, Hrow) : Hrow; };
  const cadastre::TParcela* land = main->HasTeren() ? main->GetParcelaTeren() : nullptr;
  const int n = land ? land->SubParceleList.Count() : 0;
  if (n > 0) {
    QString merged;
    if (MergeMent && n >= 2 && land->SubParceleList.GetCountMentParc() == 1) {
      merged = PadRemark(land->SubParceleList.FirstMentiuni());
      const double first = rowOf(merged);
      mergedRows(n, first, FVectHrowSubparc);
    } else {
      for (int j = 0; j < n; ++j) FVectHrowSubparc << rowOf(PadRemark(land->SubParceleList.GetSubParcela(j).FMentiuni));
    }
  }
  for (int j = 0; j < main->Parcele.Count(); ++j) {
    const cadastre::TParcela* p = main->Parcele.GetParcela(j);
    if (p && !p->IsTeren()) FVectHrowConstr << rowOf(PadRemark(p->ConstrInfo().FMentiuni));
  }
  for (int i = 0; i < FImobile->Count(); ++i)
    if (FImobile->GetImobil(i) == main) FVectHrowImob[i] = ScaraSum(FVectHrowSubparc);
}

}  // namespace plovit::cadastre

// The multiple-cadastre page "cm_saveindwg": what the multiple-cadastre works draw,
// its controls and their bind table.
#include "PagesCadMulti.h"

#include "CadMultiPagesShared.h"
#include "WorkPageTexts.h"

namespace plovit::cadastre::gui {

using namespace optkit;
using namespace cmpages;

const std::vector<TBind<TOptCadMulti>>& TOptPagesCM::BindsCadMultiDrawing() {
  using R = TOptCadMulti;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("cm_saveindwg", "CheckBoxDrawNrParcCM", DrawNrParc),
      OPT_BIND("cm_saveindwg", "CheckBoxIncNrParcCM", IncNrParc),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawNrConstrCM", DrawNrConstr),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawSupConstrCM", DrawSupConstr),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawPersCM", DrawPers),
      OPT_BIND("cm_saveindwg", "CheckBoxOnlyFirstPersCM", OnlyFirstPers),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawInfoSuplCM", DrawInfoSupl),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawIdElectrCM", DrawIdElectr),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawNrCadCM", DrawNrCad),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawNrCfCM", DrawNrCf),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawNrTarlaCM", DrawNrTarla),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawNrParcelaCM", DrawNrParcela),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawTitluPropCM", DrawTitluProp),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawSupParcCM", DrawSupParc),
      OPT_BIND("cm_saveindwg", "EditFormatIdElectrCM", FormatIdElectr),
      OPT_BIND("cm_saveindwg", "EditFormatNrCadCM", FormatNrCad),
      OPT_BIND("cm_saveindwg", "EditFormatNrCfCM", FormatNrCf),
      OPT_BIND("cm_saveindwg", "EditFormatNrTarlaCM", FormatNrTarla),
      OPT_BIND("cm_saveindwg", "EditFormatNrParcelaCM", FormatNrParcela),
      OPT_BIND("cm_saveindwg", "EditFormatTitluPropCM", FormatTitluProp),
      OPT_BIND("cm_saveindwg", "EditFormatSupParcCM", FormatSupParc),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawOrizEtiCM", DrawOrizEti),
      OPT_BIND("cm_saveindwg", "CheckBoxEvitEtiSminCM", EvitEtiSmin),
      OPT_BIND("cm_saveindwg", "EditRealEtiSminCM", EtiSmin),
      OPT_BIND("cm_saveindwg", "CheckBoxDrawEtiDrCM", DrawEtiDr),
      OPT_BIND("cm_saveindwg", "CheckBoxPozAutoEtiCM", PozAutoEti),
      OPT_BIND("cm_saveindwg", "CheckBoxPozOutEtiCM", PozOutEti),
      LayerGridBind<R>("cm_saveindwg", "XStringGridLayCM"),
  };
  return b;
}

void TOptPagesCM::BuildCadMultiDrawing() {
  QWidget* p = PageSlot("cm_saveindwg") = NewPage(this, QStringLiteral("TabSaveToDwgCM"));
  AddCheck(p, "CheckBoxDrawNrParcCM", U("Desenează text cu numărul parcelei"));
  AddCheck(p, "CheckBoxIncNrParcCM", U("Încadrează textul cu numărul parcelei"));
  AddCheck(p, "CheckBoxDrawPersCM", U("Desenează text cu numele titularilor"));
  AddCheck(p, "CheckBoxOnlyFirstPersCM",
           U("Dacă sunt mai mulţi titulari, scrie primul titular urmat de textul „şi alţii”"));
  AddCheck(p, "CheckBoxPozAutoEtiCM", U("&Poziţionează şi orientează automat textele la fiecare salvare în desen"));
  AddCheck(p, "CheckBoxPozOutEtiCM",
           U("Desenează textele în afara parcelei în cazul în care suprafaţa parcelei este de patru ori mai "
             "mică decât suprafaţa ocupată de texte"));
  AddCheck(p, "CheckBoxDrawInfoSuplCM", U("Desenează text cu următoarele informaţii suplimentare:"));
  for (const auto& pr : kInfoPairs) AddCheckEdit(p, pr[0], pr[1], U(pr[2]), 20);
  AddCheck(p, "CheckBoxDrawEtiDrCM", U("Pentru drumuri în locul numelui titularului desenează numele străzii"));
  AddCheck(p, "CheckBoxDrawOrizEtiCM", U("Desenează textele aliniate orizontal"));
  AddCheckReal(p, "CheckBoxEvitEtiSminCM", "EditRealEtiSminCM",
               U("Evită desenarea etichetelor parcelelor cu suprafaţa mai mică de:"), 3, 0, 10000000, U("mp"));
  AddCheck(p, "CheckBoxDrawSupConstrCM", U("Desenează text cu suprafaţa construcţiei"));
  AddCheck(p, "CheckBoxDrawNrConstrCM", U("Desenează text cu numărul construcţiei"));
  AddLayerGrid(p, "XStringGridLayCM", U("Layer-ele alocate pentru desenare"));
}

}  // namespace plovit::cadastre::gui

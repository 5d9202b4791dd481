// The UAT page "uat_caduat": the general options of the UAT works,
// its controls and their bind table.
#include "PagesUat.h"

#include "WorkPageTexts.h"
#include "WorkPageGroup.h"

namespace plovit::cadastre::gui {

using namespace optkit;

const std::vector<TBind<TOptUAT>>& TOptPagesUAT::BindsUatGeneral() {
  using R = TOptUAT;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("uat_caduat", "CheckBoxWorkWithPtsUAT", WorkWithPts),
      OPT_BIND("uat_caduat", "CheckBoxSaveFileBakUAT", SaveFileBak),
      OPT_BIND("uat_caduat", "CheckBoxUseTipLocUAT", UseTipLoc),
      OPT_BIND("uat_caduat", "CheckBoxEvitaTpAnulatUAT", EvitaTpAnulat),
      OPT_BIND("uat_caduat", "CheckBoxExtAllNodeDbtUAT", ExtAllNodeDBT),
      OPT_BIND("uat_caduat", "CheckBoxExtAllNodeRapStrUAT", ExtAllNodeRapStr),
      OPT_BIND("uat_caduat", "CheckBoxExtAllNodeFindUAT", ExtAllNodeFind),
      OPT_BIND("uat_caduat", "CheckBoxExtAllNodeCreateUAT", ExtAllNodeCreate),
      OPT_BIND("uat_caduat", "CheckBoxExtAllNodeCheckUAT", ExtAllNodeCheck),
      OPT_BIND("uat_caduat", "CheckBoxSelFirstErrUAT", SelFirstErr),
      OPT_BIND("uat_caduat", "CheckBoxOrdMsgErrTipUAT", OrdMsgErrTip),
      OPT_BIND("uat_caduat", "CheckBoxEvitSelSectErrUAT", EvitSelSectErr),
      OPT_BIND("uat_caduat", "RadioGroupTipZoomCadUAT", TipZoomCad),
      OPT_BIND("uat_caduat", "TrackBarPriorityChkUAT", PriorityChk),
  };
  return b;
}

void TOptPagesUAT::BuildUatGeneral() {
  QWidget* p = PageSlot("uat_caduat") = NewPage(this, QStringLiteral("TabCadUAT"));
  AddCheck(p, "CheckBoxWorkWithPtsUAT", U("Mod de lucru cu puncte topografice (nerecomandat)"));
  AddCheck(p, "CheckBoxSaveFileBakUAT",
           U("La salvarea UAT-ului creează o copie de rezervă cu extensia UATbak (recomandat)"));
  AddCheck(p, "CheckBoxExtAllNodeCheckUAT",
           U("Extinde toate nodurile din lista de mesaje la finalizarea verificării"));
  AddCheck(p, "CheckBoxSelFirstErrUAT",
           U("Selectează primul mesaj de eroare din lista de mesaje la finalizarea verificării"));
  AddCheck(p, "CheckBoxEvitSelSectErrUAT",
           U("Evită selectarea în desenul CAD a sectoarelor la afişarea unei erori privind geometria"));
  AddCheck(p, "CheckBoxOrdMsgErrTipUAT", U("La finalizarea verificării ordonează mesajele după tipul mesajului"));
  AddTrack(p, "TrackBarPriorityChkUAT", U("Prioritatea în execuţie la verificarea UAT-ului"));
  AddCheck(p, "CheckBoxUseTipLocUAT", U("Afişează numele localităţilor cu tot cu tipul localităţii"));
  AddCheck(p, "CheckBoxEvitaTpAnulatUAT",
           U("Evită titlurile anulate la interogarea bazei de date extrasă din DDAPT (recomandat)"));
  AddCheck(p, "CheckBoxExtAllNodeDbtUAT",
           U("Extinde toate nodurile din lista de mesaje la finalizarea interogării bazei de date"));
  AddCheck(p, "CheckBoxExtAllNodeFindUAT",
           U("Extinde toate nodurile din lista de mesaje la finalizarea căutării imobilelor"));
  AddCheck(p, "CheckBoxExtAllNodeCreateUAT",
           U("Extinde toate nodurile din lista de mesaje la finalizarea creării UAT-ului din fişierele CGxml"));
  AddCheck(p, "CheckBoxExtAllNodeRapStrUAT",
           U("Extinde toate nodurile din lista de mesaje la finalizarea verificării străzilor şi a numerelor "
             "poştale"));
  AddRadio(p, "RadioGroupTipZoomCadUAT",
           U("Modul de focusare în desenul CAD şi în Google Earth a imobilului identificat în lista de mesaje"),
           {U("în dreptunghiul dat de coordonatele minime şi maxime ale parcelei TEREN"),
            U("în centrul parcelei TEREN cu păstrarea scării ecranului")});
}

}  // namespace plovit::cadastre::gui

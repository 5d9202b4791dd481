// The multiple-cadastre page "cm_cadmulti": the general options of the multiple-cadastre works,
// its controls and their bind table.
#include "PagesCadMulti.h"

#include "CadMultiPagesShared.h"
#include "WorkPageTexts.h"

namespace plovit::cadastre::gui {

using namespace optkit;
using namespace cmpages;

const std::vector<TBind<TOptCadMulti>>& TOptPagesCM::BindsCadMultiGeneral() {
  using R = TOptCadMulti;
  static const std::vector<TBind<R>> b = {
      OPT_BIND("cm_cadmulti", "CheckBoxWorkWithPtsCM", WorkWithPts),
      OPT_BIND("cm_cadmulti", "CheckBoxSaveFileBakCM", SaveFileBak),
      OPT_BIND("cm_cadmulti", "CheckBoxExtAllNodeCM", ExtAllNode),
      OPT_BIND("cm_cadmulti", "CheckBoxSelFirstErrCM", SelFirstErr),
      OPT_BIND("cm_cadmulti", "CheckBoxEvitSelImobErrCM", EvitSelImobErr),
      OPT_BIND("cm_cadmulti", "CheckBoxOrdMsgErrTipCM", OrdMsgErrTip),
      OPT_BIND("cm_cadmulti", "CheckBoxUseAcroPdfCM", UseAcroPdf),
      OPT_BIND("cm_cadmulti", "CheckBoxShowAcroTbCM", ShowAcroTB),
      OPT_BIND("cm_cadmulti", "TrackBarPriorityChkCM", PriorityChk),
      OPT_BIND("cm_cadmulti", "TrackBarPriorityPdfCM", PriorityPdf),
      OPT_BIND("cm_cadmulti", "CheckBoxSortPersImpCM", SortPersImp),
  };
  return b;
}

void TOptPagesCM::BuildCadMultiGeneral() {
  QWidget* p = PageSlot("cm_cadmulti") = NewPage(this, QStringLiteral("TabCadMulti"));
  AddCheck(p, "CheckBoxWorkWithPtsCM", U("Mod de lucru cu puncte topografice"));
  AddCheck(p, "CheckBoxSaveFileBakCM",
           U("La salvarea imobilelor creează o copie de rezervă cu extensia CMbak (recomandat)"));
  AddCheck(p, "CheckBoxExtAllNodeCM", U("Extinde toate nodurile din lista de mesaje la finalizarea verificării"));
  AddCheck(p, "CheckBoxSelFirstErrCM",
           U("Selectează primul mesaj de eroare din lista de mesaje la finalizarea verificării"));
  AddCheck(p, "CheckBoxEvitSelImobErrCM",
           U("Evită selectarea în desenul CAD a imobilelor la afişarea unei erori privind geometria"));
  AddCheck(p, "CheckBoxOrdMsgErrTipCM", U("La finalizarea verificării ordonează mesajele după tipul mesajului"));
  AddCheck(p, "CheckBoxUseAcroPdfCM",
           U("Foloseşte controlul ActiveX al Acrobat Reader pentru vizualizarea titlurilor"));
  AddCheck(p, "CheckBoxShowAcroTbCM", U("Arată bara de unelte a aplicaţiei Acrobat Reader"));
  AddTrack(p, "TrackBarPriorityChkCM", U("Prioritatea în execuţie la verificarea imobilelor"));
  AddTrack(p, "TrackBarPriorityPdfCM", U("Prioritatea în execuţie la salvarea fişierelor PDF"));
  AddCheck(p, "CheckBoxSortPersImpCM", U("Sortează alfabetic persoanele la importul din baza de date DDAPT"));
}

}  // namespace plovit::cadastre::gui

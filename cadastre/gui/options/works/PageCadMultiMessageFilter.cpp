// The multiple-cadastre page "cm_filtrmsg": the message filter of the multiple-cadastre works,
// its controls and their bind table.
#include "PagesCadMulti.h"

#include "CadMultiPagesShared.h"
#include "WorkPageTexts.h"

namespace plovit::cadastre::gui {

using namespace optkit;
using namespace cmpages;

const std::vector<TBind<TOptCadMulti>>& TOptPagesCM::BindsCadMultiMessageFilter() {
  using R = TOptCadMulti;
  static const std::vector<TBind<R>> b = {
      OmitErrBind<R>("cm_filtrmsg", "CheckListBoxOmitErrCM", OmitErrItemsCM),
  };
  return b;
}

void TOptPagesCM::BuildCadMultiMessageFilter() {
  QWidget* p = PageSlot("cm_filtrmsg") = NewPage(this, QStringLiteral("TabFiltruCM"));
  AddCheckList(
      p, "CheckListBoxOmitErrCM", U("&Filtrarea mesajelor la verificarea imobilelor"),
      {U("Puncte"), U("Acceptă imobile diferite ce au puncte cu acelaşi număr"), U("Acte scanate"),
       U("Acceptă imobilele ce au ataşate fişiere cu acte scanate inexistente"),
       U("Acceptă imobilele ce au ataşate fişiere cu acte scanate dublate"), U("Atenţionări"),
       U("Ascunde mesajele de atenţionare referitoare la puncte (nerecomandat)"),
       U("Ascunde mesajele de atenţionare referitoare la imobilele fără stradă"),
       U("Ascunde mesajele de atenţionare referitoare la imobilele fără număr poştal"),
       U("Ascunde mesajele de atenţionare referitoare la imobilele cu acelaşi număr poştal de pe aceiaşi stradă"),
       U("Ascunde mesajele de atenţionare referitoare la imobile (nerecomandat)"),
       U("Ascunde mesajele de atenţionare referitoare la imobilele cu parcele fără număr parcelă"),
       U("Ascunde mesajele de atenţionare referitoare la numerele de parcelă dublate"),
       U("Ascunde mesajele de atenţionare referitoare la titlurile dublate"),
       U("Ascunde mesajele de atenţionare referitoare la adresele persoanelor (nerecomandat)"),
       U("Ascunde mesajele de atenţionare referitoare la înscrieri (nerecomandat)"),
       U("Ascunde mesajele de atenţionare referitoare la acte (nerecomandat)"),
       U("Ascunde mesajele de atenţionare referitoare la actele scanate (nerecomandat)"), U("Erori"),
       U("Ascunde mesajele cu erorile acceptate (nerecomandat)")},
      {0, 2, 5, 18});
}

}  // namespace plovit::cadastre::gui

// The UAT page "uat_filtrmsg": the message filter of the UAT works,
// its controls and their bind table.
#include "PagesUat.h"

#include "WorkPageTexts.h"
#include "WorkPageGroup.h"

namespace plovit::cadastre::gui {

using namespace optkit;

const std::vector<TBind<TOptUAT>>& TOptPagesUAT::BindsUatMessageFilter() {
  using R = TOptUAT;
  static const std::vector<TBind<R>> b = {
      OmitErrBind<R>("uat_filtrmsg", "CheckListBoxOmitErrUAT", OmitErrItemsUAT),
  };
  return b;
}

void TOptPagesUAT::BuildUatMessageFilter() {
  QWidget* p = PageSlot("uat_filtrmsg") = NewPage(this, QStringLiteral("TabFiltruUAT"));
  AddCheckList(p, "CheckListBoxOmitErrUAT", U("&Filtrarea mesajelor la verificarea UAT-ului"),
               {U("Puncte"), U("Acceptă sectoare diferite ce au puncte cu acelaşi număr"), U("Erori"),
                U("Ascunde mesajele cu erorile acceptate (nerecomandat)")},
               {0, 2});
}

}  // namespace plovit::cadastre::gui

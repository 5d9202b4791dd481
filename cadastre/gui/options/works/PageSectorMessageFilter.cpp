// The sector works' page "sc_filtrmsg": the message filter of the sector works,
// its controls and their bind table.
#include "PagesSector.h"

#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>
#include <QToolTip>

#include <cstring>

#include "FontLst.h"
#include "ImageUtils.h"
#include "OptVUDShared.h"
#include "WorkPageGroup.h"
#include "WorkPageTexts.h"
#include "SectorPagesShared.h"

namespace plovit::cadastre::gui {

using namespace optkit;

namespace sectorpages {

const std::vector<TBind<TOptSectCad>>& BindsSectorMessageFilter() {
  using R = TOptSectCad;
  static const std::vector<TBind<R>> b = {
      OmitErrBind<R>("sc_filtrmsg", "CheckListBoxOmitErrSC", OmitErrItemsSC),
      SC_MEMO_CLEAN("sc_filtrmsg", "MemoOmitMsgDblTitluSC", OmitMsgDblTP, true),
  };
  return b;
}

}  // namespace sectorpages

using namespace sectorpages;

void TOptPagesSC::BuildFilter() {
  QWidget* p = PageSlot("sc_filtrmsg") = NewPage(this, QStringLiteral("TabFiltruSC"));
  AddCheckList(
      p, "CheckListBoxOmitErrSC", U("&Filtrarea mesajelor la verificarea sectorului cadastral"),
      {U("Puncte"), U("Acceptă imobile diferite ce au puncte cu acelaşi număr"), U("Acte scanate"),
       U("Acceptă imobilele ce au ataşate fişiere cu acte scanate inexistente"),
       U("Acceptă imobilele ce au ataşate fişiere cu acte scanate dublate"), U("Titulari / Persoane"),
       U("Acceptă persoanele ce nu sunt folosite la înscrieri"), U("Contestaţii"),
       U("Acceptă contesaţiile ce au certificate de rectificare / contestaţii dublate"),
       U("Acceptă contesaţiile ce au procese verbale de soluţionare dublate"),
       U("Acceptă contesaţiile ce au procese verbale de soluţionare neintroduse"), U("Atenţionări"),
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
      {0, 2, 5, 7, 11, 24});
  AddMemo(p, "MemoOmitMsgDblTitluSC",
          U("Evită mesajele privind dublarea următoarelor numere fictive de titluri de proprietate:"));
}

}  // namespace plovit::cadastre::gui

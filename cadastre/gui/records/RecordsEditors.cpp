#include "RecordsEditors.h"

#include <QApplication>

#include "FrmIntAdr.h"
#include "FrmIntPers.h"
#include "IntContestCtl.h"
#include "PageAutorizat.h"

namespace plovit::cadastre::gui {

void RegisterRecordsEditors() {
  SetOptAddressEditor([](QWidget* owner, TAddress& address) {
    return ShowFormIntAdr(owner, atPerson, QStringLiteral("Address person setting"), QString(), address);
  });
  // "O altă persoană" of the contestation dialog edits the contestant here.
  SetContestPersonEditor([](TPerson& person, int idxJud, int32_t siruta) {
    return ShowFormIntPers(QApplication::activeWindow(), false, QStringLiteral("Address person setting"), idxJud, siruta,
                           QStringLiteral("Introduceţi contestatarul"), person);
  });
}

}  // namespace plovit::cadastre::gui

#include "RecordsEditors.h"

#include <QApplication>

#include "FrmIntAdr.h"
#include "FrmIntPers.h"
#include "IntContestCtl.h"
#include "PageAutorizat.h"
#include "SirutaVUD.h"

namespace plovit::cadastre::gui {

void RegisterRecordsEditors() {
  SetOptAddressEditor([](QWidget* owner, TAddress& address) {
    // The options' address lists come from the registers of the program
    // folder, read once (a missing one is named).
    if (!ObjSiruta().IsLoaded()) LoadVocabRegisters(QCoreApplication::applicationDirPath());
    return ShowFormIntAdr(owner, atPerson, QStringLiteral("Address person setting"), QString(), address);
  });
  // "O altă persoană" of the contestation dialog edits the contestant here.
  SetContestPersonEditor([](TPerson& person, int idxJud, int32_t siruta) {
    return ShowFormIntPers(QApplication::activeWindow(), false, QStringLiteral("Address person setting"), idxJud, siruta,
                           QStringLiteral("Introduceţi contestatarul"), person);
  });
}

}  // namespace plovit::cadastre::gui

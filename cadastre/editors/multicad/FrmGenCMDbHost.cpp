// The window's side of what its land-title commands ask of it
// (TCMDdaptHost): the database extract the options panel names, the persons'
// address asked.
#include "FrmGenCMParts.h"

#include <QLineEdit>

#include "FrmIntAdr.h"

namespace plovit::cadastre::gui {

QString TFormGenCM::LandTitleDbCM() const { return OptPanel->ButtonedEditFisMdb->text(); }

bool TFormGenCM::AskPersAddressCM(TAddress& address) {
  return AddressDialog ? AddressDialog(address)
                       : ShowFormIntAdr(this, atPerson, QStringLiteral("Address person setting"),
                                        CMText(6887, "Introduceţi adresa persoanelor fără adresă"), address);
}

}  // namespace plovit::cadastre::gui

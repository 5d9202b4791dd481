// ParcOwners: the parcels of a work with their holders' names, as the editors
// draw them ("Desenaţi parcele şi text titulari"): the annex's line widths
// from the PAD settings, the holders joined into one label (a text for one
// holder, a paragraph as wide as the widest name for several), the script
// written by the parcels drawer and sent to the CAD only when it was saved.
#pragma once

#include "ParcPersDrawLsp.h"

#include <QString>
#include <QStringList>

namespace plovit::cadastre { class TImobile; class TPersonList; }
namespace plovit::cadastre {


// The holders' label: the names joined by the two characters "\n" (the
// paragraph text's line break); empty without persons.
QString ParcOwnersText(const cadastre::TPersonList* persons);
// The width of a multi-line label in drawing units: the widest full name in
// the label font's face at Htxt x ScPlan / 1000, times Wtxt; 0 for fewer than
// two persons.
double ParcOwnersWidth(const cadastre::TPersonList* persons, const QString& fontNameAndFile, double Htxt, double Wtxt,
                       double ScPlan);

// Returns true when a script was saved and sent; a work without parcels with
// points writes and sends nothing. iniFile: the documentation-options file
// (PadOptionsFile() when empty). SenderHandle is not used.
bool DrawParcelsAndOwners(quint64 SenderHandle, bool BringCadToFront, cadastre::TImobile* Imobile,
                          const cadastre::TPersonList* PersonList, double ScPlan, double Htxt, double Wtxt,
                          const QString& FontNameAndFile, const QString& FNent, const TParcPersLayers& Lay,
                          const QString& iniFile = QString());

}  // namespace plovit::cadastre

// The work-information panel of the UAT editor without its widgets: the
// values of its controls, moved from the work information TInfoUAT of the
// open work (SetInfoUATToPanel) and back (GetInfoUATFromPanel), and the
// title strip over the table. The county and UAT boxes are the shared
// address cascade (TCMAddress); only their county and UAT are used here.
#pragma once

#include "EditingNames.h"

#include <QDate>
#include <QString>

#include "GenCMAddress.h"
#include "InfoLucr.h"

namespace plovit::cadastre::editing {

struct TUATPanel {
  cadastre::TPersAut PersAut;  // the authorised person (and the signature file)
  QString NrLucr;
  QDate DataLucr = QDate::currentDate();
  QString OmitDblNrIE, OmitDblNrCad, OmitDblNrCF;
  bool AcceptIzolate = false, AcceptGoluri = false;
  QString CaleFisSC, CaleDocs, MdbFile, DwgFile, XmlFromXrec;
  bool HasValidGeom = false;
};

// An empty record changes nothing (false). Otherwise the panel and the
// address take its values: the UAT chosen by its code (an unknown code
// leaves both boxes empty), the sector folder in this system's form with a
// trailing "/", the drawing without the open UAT file's folder in front and
// a work file that does not exist dropped.
bool SetInfoUATToPanel(const cadastre::TInfoUAT& info, const QString& uatFile, TUATPanel& panel,
                       TCMAddress& address);
// The record cleared and filled from the panel (the drawing first loses the
// UAT file's folder from its front, in the panel too); fixNrZecCoo is the
// coordinate decimals when coordinates are rounded, else -1. The work file
// is the open UAT file when it exists, else the one the data came from.
void GetInfoUATFromPanel(TUATPanel& panel, const TCMAddress& address, const QString& uatFile, int fixNrZecCoo,
                         cadastre::TInfoUAT& info);

// The strip over the table: "¤   Autorizat: ...   ¤   UAT ...   ¤", each
// "..." replaced by its text when there is one.
QString UATTitleText(const QString& autName, const QString& uatName);

// The county and the UAT of a code chosen in the address, nothing below the
// UAT: a locality's code (a sector file holds its locality's) gives its
// UAT, so the code chosen is the UAT the panel shows. False (both boxes
// emptied) for a code the register does not know.
bool UATChooseOfCode(TCMAddress& address, int32_t siruta);

// The name the UAT box shows for the address's choice (empty: none).
QString UATChosenName(const TCMAddress& address);
QString UATChosenCounty(const TCMAddress& address);

}  // namespace plovit::cadastre::editing

// The work options panel of the sector editor without its widgets: the
// values of its controls, moved to and from the work information TInfo of
// the sector file (SetInfoSC, GetInfoSC), and the commands of its address
// boxes (the SIRUTA search and the clearing of the address) with their undo
// records. The county, unit, destination and locality cascade is the one of
// the multiple-cadastre panel (TCMAddress, GenCMAddress.h).
#pragma once

#include "EditingNames.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "GenCMAddress.h"
#include "InfoLucr.h"

namespace plovit::cadastre::editing {

class TSCEditor;

// The lists of the panel's boxes, in the order of their items.
const QStringList& SCDestItems();       // "Extravilan", "Intravilan", "Mixt"
const QStringList& SCCategFolItems();   // the 13 land-use categories, "A - arabil" ...
const QStringList& SCImobImprejItems(); // "Împrejmuit", "Neîmprejmuit"
const QStringList& SCZonaCoopItems();   // "Cooperativizată", "Necooperativizată"
// The code of a category item ("A" of "A - arabil"); the item of a code (-1 none).
QString SCCategFolCode(int index);
int SCCategFolIndex(const QString& code);

struct TSCPanel {
  cadastre::TPersAut PersAut;  // the authorised person (and its signature file)
  QString NrLucr;
  QDate DataLucr = QDate::currentDate();
  QString NrSectCad;
  int ImobImprej = -1, ZonaCoop = -1, CategFol = -1;  // item indexes
  QString MentTeren, OmitDblNrIE, OmitDblNrCad, OmitDblNrCF;
  bool AcceptGoluri = false;
  QString CaleActe, CaleDocs, MdbFile, CsvFile, FisDwg, FXmlFromXrec;
};

// SetInfoSC: an empty record changes nothing (false). Otherwise the panel
// and the address take its values; the drawing file loses the folder of the
// open sector file from its front; an XML file that does not exist is dropped.
bool SetInfoSC(const TInfo& info, const QString& openFile, TSCPanel& panel, TCMAddress& address);
// GetInfoSC: the record cleared and filled from the panel; fixNrZecCoo is
// the coordinate decimals when coordinates are rounded, else -1.
void GetInfoSC(const TSCPanel& panel, const TCMAddress& address, const QString& openFile, int fixNrZecCoo,
               TInfo& info);

// The address's code, destination and mixed flag as one text, and a change
// of the address since before recorded as one undo step (undo gives the old
// address back and refresh redraws the boxes); the work is marked modified.
// False when nothing changed.
QString SCAddressPair(const TCMAddress& address);
bool RecordAddressChangeSC(TSCEditor& editor, TCMAddress& address, const QString& before,
                           const std::function<void()>& refresh);

// The SIRUTA search of the panel: message 168 for a text that is no code from
// 1 to 2147483647, 22 for a code the register does not hold (the boxes then
// emptied). A change of code or destination is one undo step that gives the
// old pair back (refresh redraws the boxes) and marks the work modified.
// The code found, 0 when none.
int32_t FindAdrSirutaSC(TSCEditor& editor, TCMAddress& address, const QString& text,
                        const std::function<void()>& refresh);
// The address cleared after question 312 (nothing asked when there is
// nothing to clear); the sector number is cleared with it. True when cleared.
bool ClearAdrSC(TSCEditor& editor, TCMAddress& address, QString& nrSectCad, const std::function<void()>& refresh);

}  // namespace plovit::cadastre::editing

// The previews of one row of the sector table, without widgets: the row read
// into its five objects and, when asked, checked the way its documents are
// checked before they are written (coordinates, the property against the
// unit, the drawn outline, the holders, deeds, registrations and contests in
// that order), with the attention messages the row has not accepted; and the
// row's test before it is drawn in Google Earth.
#pragma once

#include "EditingNames.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace plovit::cadastre {
class TWorkRowStore;
class TFileDocCad;
class TImobil;
class TPersonList;
class TDeedList;
class TRegistrationList;
class TContestedList;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

// A numbered message about a cell of the row: Msg 0 for none.
struct TSCRowPrevMsg {
  int Msg = 0;
  int Col = -1;
  QString A1, A2, A3;
  // A warning's kind: the property's data, its co-ordinates, or a deed or
  // registration list (shown at the column it names).
  enum TKind : int { DateImob = 0, CooImob = 1, DateList = 2 };
  TKind Kind = DateImob;
};

struct TSCRowPrevCheck {
  bool Ok = false;
  TSCRowPrevMsg Error;             // the failure that stopped the check
  QList<TSCRowPrevMsg> Warnings;   // attention messages, in the order found
};

// The row's objects read from columns 10 to 14 (an empty holders, deeds,
// registrations or contests cell is an empty list); any that does not read
// fails without a message. With validate the objects are checked as well:
// sirsup is the unit the property belongs to, destTeren the sector's land
// destination, checkScans whether attached scans must exist (a missing scan
// passes when omitMissingScans).
TSCRowPrevCheck CheckRowForPrev(const TWorkRowStore& rows, int row, bool validate, bool checkScans,
                                  bool omitMissingScans, int32_t sirsup, int8_t destTeren, TImobil& imob,
                                  TPersonList& persons, TDeedList& deeds, TRegistrationList& regs,
                                  TContestedList& contests);

// The row before it is drawn alone in Google Earth. An empty row passes
// (nothing of it is drawn). Otherwise the land identifier must be a whole
// number of at least 1 (161 empty, 181 otherwise; column 2), and the land
// parcel must be there with three points at least (78 no description, 36 no
// land parcel, 55 no points, 56 fewer than three; column 10).
TSCRowPrevMsg CheckRowForGESC(const TFileDocCad& work, int row);

// What a row's documents are written with: the register page (and the
// register of each building's units) or the data sheet (and one per valid
// unit when the property has a land-book or IE number), the folder they go
// into (with its trailing "/"), the unit's name the register's file names
// carry, whether a missing attached scan passes, and the address and land
// category options of the register.
struct TSCPrevDocsIn {
  bool Register = false;
  QString Folder;
  QString Uat;
  bool OmitScans = false;
  bool AddCategFol = false, AddAdrTarPar = false, AddAdrExtrav = false, AddAdrIntrav = false;
};

// The documents of one row written as PDF, the row's objects as
// CheckRowForPrev read them (imob named by its sector and land identifier).
// Each file is handed to open as soon as it is written (open gives how many
// it opened); a file that cannot be written (ShowErrSaveFile) or a sheet
// its data refuse (246, 2460 to 2463 through the message sink) ends the run.
// The files opened.
int WriteRowPrevDocsSC(const TFileDocCad& work, const TSCPrevDocsIn& in, TImobil& imob, TPersonList& persons,
                       TDeedList& deeds, TRegistrationList& regs, TContestedList& contests,
                       const std::function<int(const QString& pdf)>& open);

}  // namespace plovit::cadastre::editing

// The rows of the sector's parcel table and of its identification table of
// holders, built from the sector table for the workbook writers: one parcel
// item per sub-parcel of each property's land, one identification item per
// holder (or one for a property without holders when completion is on). Runs
// of equal tarla texts (across properties) and of equal parcel numbers
// (within a property) keep their text on the first item only and mark the
// last item with the run's first index, so the writer merges their cells.
// Nothing of the table is changed. User-interface thread only.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "LayDrawVUD.h"

namespace plovit::cadastre {

class TFileDocCad;
struct TOptTabParc;
struct TOptTabIdent;

// Why the items could not be built: the numbered message (78 no property
// text, 77 a property text that does not read, 729 no sub-parcel at all,
// 2200 registrations with errors) and the cell it names (-1 none).
struct TSectorTableFault {
  int MsgNo = 0;
  int Col = -1, Row = -1;
  // For a description that does not read: which field and why, for the user.
  QString Why;
};

// The list separator of joined names, deeds and parcel numbers: the
// enumeration character followed by a line feed.
QString SectorTableListSep();

// items: the parcel table's rows; tarlale: the labels "T:" + tarla of the
// sub-parcels, each once, in table order (the writer names the sheet by them). processMessages is called every 100 rows.
bool TabParcItemsSC(const TFileDocCad& work, const TOptTabParc& opt, TLstItemsTabParc& items, QStringList& tarlale,
                    TSectorTableFault& fault, const std::function<void()>& processMessages = {});

// sirutaLocRes: the SIRUTA code of the UAT's seat locality (the address
// left out with EvitPersAdrUat when it is only that locality).
bool TabIdentItemsSC(const TFileDocCad& work, const TOptTabIdent& opt, int32_t sirutaLocRes,
                     TLstItemsTabIdent& items, QStringList& tarlale, TSectorTableFault& fault,
                     const std::function<void()>& processMessages = {});

}  // namespace plovit::cadastre

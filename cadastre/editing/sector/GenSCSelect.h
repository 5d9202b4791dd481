// "Salvaţi selectat" without its dialog: the choices the table offers
// (properties with or without geometry, then per street, tarla and parcel)
// and the rows the ticked choices mark in column 0.
#pragma once

#include "EditingNames.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

struct TSCSelChoice {
  enum TKind { WithGeom, WithoutGeom, Heading, Street, Tarla, Parcel } Kind = WithGeom;
  QString Value;    // the street, tarla or parcel
  QString Caption;  // the line of the dialog
};

// The two geometry choices; then, when any list is not empty, the heading
// and one choice per distinct street of column 5 (only for a built-up or
// mixed sector, destIndex 1 or 2), tarla of column 7 and parcel of column 8
// (the values of a cell separated by "," or ";", a parcel "12/3" offered as
// "12"), each list in natural order.
QList<TSCSelChoice> SCSaveSelectedChoices(const TWorkRowStore& rows, int destIndex);

// Every data row's mark (column 0) set by the ticked choices and cleared
// otherwise: a geometry choice ticked, the row must have (with, also when
// both are ticked) or lack (only "without") an outline of column 1 or a
// land with points in its description; a street, tarla or parcel choice
// ticked, the row must match one of them (a parcel also as "12/..."). Only
// the heading ticked marks nothing. The number of rows marked.
int SCMarkSelectedRows(TWorkRowStore& rows, const QList<TSCSelChoice>& choices, const QList<bool>& ticked);

}  // namespace plovit::cadastre::editing

namespace plovit::cadastre {
struct TGenValueOptVUD;
namespace sc {
class TMsgListViewSC;
}
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

// The block of the options that govern reading CGXML files written into
// the sector message window: the heading, one child line per option ending
// in "[✔]" (on) or "[    ]" (off), the texts whose mentions and
// observations are deleted, then an empty line.
void AddMsgSetImportCGxml(sc::TMsgListViewSC& view, const TGenValueOptVUD& o);

}  // namespace plovit::cadastre::editing

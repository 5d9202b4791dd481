// The drawing's hand-over to the UAT editor in sections (the lines the CAD
// side leaves in the exchange file for a "GUA" start): a header block
// "PLOVIT_UAT" with the work information, and entity blocks "IMOB_DATA", a
// sector row of the table or ("IS_LIM") a row of the limits table, each with
// its outline as point lines up to "END". Read without side effects into two
// new in-memory tables; the editor hands them to its grids.
//
// A header of another data version ends the reading at once: what was read
// before it stays, the rest is not taken (messages 291 and 2911). Versions are
// whole thousandths ("17.3" is 17300).
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

#include "InfoLucr.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

struct TUATHandOver {
  bool HasHeader = false;
  TInfoUAT Info;
  int32_t HeaderVersion = 0;
  // Data rows from row 1; the sector table has 13 columns (the file stamp is
  // the tag of column 4), the limits table 6 (the order is the tag of column
  // 0 and stays there; the limit rows are sorted by it).
  TMemRowStore Sectors, Limits;
  int SectorRows = 0, LimitRows = 0;
  bool CurrentLayoutSectors = false;  // a sector block carried its file stamp
  int Vertices = 0;
  // 0, or 291 / 2911 when a header of another version ended the reading.
  int MsgNo = 0;
  QString Refused;  // what ended the reading, for stderr and the message

  TUATHandOver();
  bool Taken() const { return HasHeader || SectorRows + LimitRows > 0; }
};

// coordDecimals: the decimals sector outlines are rounded to (negative: not
// rounded); limit outlines are always rounded to 8 decimals.
std::unique_ptr<TUATHandOver> ParseUATHandOver(const QStringList& lines, int coordDecimals);

}  // namespace plovit::cadastre::editing

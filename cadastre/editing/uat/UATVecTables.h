// The neighbours of a UAT limit as the neighbours dialog edits them, without
// widgets: the names table and the sides table (from point, to point,
// neighbour, each an index or -1), read from and built into the record
// (TVecLimUAT), the names cleaned as typed, the sides following their
// neighbour when a neighbour row is added, deleted or moved, and the checks
// of OK in their order.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>

#include <vector>

#include "VecLimUAT.h"

namespace plovit::cadastre {
class TParcela;
}

namespace plovit::cadastre::editing {

struct TVecSideRow {
  int From = -1, To = -1, Vec = -1;  // -1: not chosen
  bool Empty() const { return From < 0 && To < 0 && Vec < 0; }
};

struct TVecUATTables {
  QStringList Names;               // the neighbours table, in row order
  std::vector<TVecSideRow> Sides;  // the sides table
};

// The record into the tables; an index beyond the points or the names is left unchosen.
TVecUATTables VecTablesFromRecord(const TVecLimUAT& rec, int pointCount);
// The tables into a record with the outline's checksum (0 without an outline).
TVecLimUAT VecRecordFromTables(const TVecUATTables& t, const TParcela* outline);

// "/", "\", "_", "," and ";" as blanks, runs of blanks collapsed, trimmed.
QString NormNeighbourNameUAT(const QString& name);

// Neighbour rows; the sides keep pointing at the neighbour they had (one
// whose row is deleted loses it).
void InsertNeighbourUAT(TVecUATTables& t, int at, const QString& name = QString());
void DeleteNeighbourUAT(TVecUATTables& t, int row);
void SwapNeighboursUAT(TVecUATTables& t, int a, int b);

// The checks of OK, in order; Table 0 the neighbours, 1 the sides; Row is
// 1-based as the numbering column shows it (0: the table is empty).
struct TVecCheckUAT {
  bool Ok = true;
  QString Text;
  int Table = 0, Col = 0, Row = 0;
};
TVecCheckUAT CheckVecTablesUAT(const TVecUATTables& t, int pointCount);

}  // namespace plovit::cadastre::editing

// The multiple-cadastre table compared with the rows of another
// multiple-cadastre work file: the rows matched by the IE number of their
// first property or by their work number, the differences of each pair by
// record, lines bound to the cell here and to the row of the other file.
// Neither table is changed.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <functional>

#include "GenCMFromFiles.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

// The columns of the other file that the comparison reads, row by row.
struct TCMOtherTable {
  QStringList NrLucr, DescImob, TitlPers, Acte, InfoSupl, InfoDosar, ObsLucru;
  int RowCount = 0;
  QStringList NrIE;  // the IE number of each row's first property (empty when none)
  // The IE numbers computed from DescImob.
  void ComputeNrIE();
};

// Reads fileName (CMxml or CMxmz); false with the numbered message and the
// reason when it cannot be read.
bool LoadOtherTableCM(const QString& fileName, TCMOtherTable& other, int& msgNo, QString& why);

enum TCMCompareMode { cmpByNrIE = 0, cmpByNrLucr = 1 };

struct TCMCompareRun {
  int Identified = 0;    // matched pairs (a row matched twice counts twice)
  int Unidentified = 0;  // rows with a key and no match
  bool AnyDiff = false;
  bool Stopped = false;
  TCMReport Report;
  // The two count lines, also shown beside the table.
  QString UnidentifiedLine() const;
  QString IdentifiedLine() const;
};

// The head line of a compared row: "Imobilul cu număr IE: …" (by IE number)
// or "Imobilul cu număr lucrare: …" (by work number), a child of the line at
// index parent (a top line when parent is below 0), bound to
// the whole row here and, when otherRow is above 0, to that row (counted
// from 1) of the other file. The detail lines of the row follow it.
void AddCompareRowMsg(TCMReport& r, TCMCompareMode mode, const QString& nrIE, const QString& nrLucr, int row,
                      int otherRow, int parent);

// poll (when given) is asked before each row; false stops the run. An
// other table without rows gives an empty report.
TCMCompareRun CompareWithOtherCM(const TWorkRowStore& rows, const TCMOtherTable& other, TCMCompareMode mode,
                                 const QString& fileName, const std::function<bool(int row)>& poll = {});

}  // namespace plovit::cadastre::editing

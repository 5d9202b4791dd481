// The parcels a user takes over in the parcel search window, without the
// window: the nine cells of a taken-over row made from a search result, the
// current number of a new row, the tests for a row with the same parcel and
// for an identical row, and the CSV file the rows are kept in.
//
// Rows here are in the design order of the grid's columns (position 1 the
// current number ... 9 the observations; the numbering column 0 is not
// part of a row), whatever order the user dragged the columns into: a file
// keeps its meaning after a column move.
//
// The file: no header; one line per row, the nine cells joined by the
// separator with JoinCsvFields (a straight double quote becomes the double
// prime, a cell holding the separator is quoted); UTF-8 with a byte-order
// mark, CR LF after every line. Read with the encoding of its mark (without
// one: UTF-8 when valid, else the 8-bit code page). A line break typed into
// a cell is written as "<BR>", the mark the observations use, so that every
// row stays one line.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

#include "SafeSave.h"

namespace plovit::cadastre {

class TDdaptFoundRows;

// Design positions of the taken-over grid's columns (0 is the numbering).
enum TSavedParcCol : int {
  spcNrCrt = 1,
  spcNrCad = 2,
  spcTarla = 3,
  spcParcela = 4,
  spcNrTitlu = 5,
  spcSup = 6,
  spcCategFol = 7,
  spcTitulari = 8,
  spcObs = 9,
};
inline constexpr int kSavedParcFields = 9;
// One row: kSavedParcFields cells, cell k-1 for design position k.
using TSavedParcRow = QStringList;
using TSavedParcRows = std::vector<TSavedParcRow>;

// What a taken-over row takes from the current search result.
struct TSavedParcSource {
  double IdTitlu = 0;  // nr_titlu: 0 when empty
  QString Cno, Tno, Pno, NoTitlu, LuseCode, Observatii, StareTitlu;
  double Area = 0;     // parcel_larea
  bool IsCancelled() const { return StareTitlu.trimmed() == QLatin1String("6"); }
};
TSavedParcSource SavedParcSourceOfRow(const TDdaptFoundRows& rows, int row);

// The area as its cell shows it: a whole number in the program's format.
QString SavedAreaText(double area);
// The observations without one trailing "<BR>".
QString SavedObsText(const QString& observatii);
// The nine cells of the row of a result (texts trimmed), its holders and its
// current number.
TSavedParcRow MakeSavedRow(const TSavedParcSource& s, const QString& holders, const QString& curNr);

// The current number of a new row: the last filled row's current number with
// its number part one higher ("7" -> "8", "A9" -> "A10"); the new row's
// automatic number when there is no filled row or its current number is empty.
QString NextCurrentNumber(bool hasLastFilled, const QString& lastCurNr, int newRowNumber);
// The index of the last row that holds text in any cell; -1 when none.
int LastFilledRow(const TSavedParcRows& rows);

// The first row holding the same parcel as candidate (a row of MakeSavedRow):
// the cadastral number, tarla, parcel, title number, land use and holders
// with the same texts (the holders' whole text, in order), the area the same
// number as the cells show it. -1 when avoidSame is off or none matches.
int FindSameParcelRow(const TSavedParcRows& rows, const TSavedParcRow& candidate, bool avoidSame);
// The first row whose nine cells equal the fields one by one; -1 when
// avoidSame is off or none does.
int FindIdenticalSavedRow(const TSavedParcRows& rows, const TSavedParcRow& fields, bool avoidSame);

// ---- the CSV file
QByteArray SavedParcCsvBytes(const TSavedParcRows& rows, QChar sep);
// Through the safe save: a failure leaves the old file as it was.
TSaveResult SaveSavedParcCsv(const QString& file, const TSavedParcRows& rows, QChar sep);

struct TSavedParcCsv {
  TSavedParcRows Rows;   // the file's rows, empty lines left out
  bool Missing = false;  // no such file (nothing to load)
  QString ReadError;     // the file could not be read
  // A line that does not split into the nine cells (another separator, a
  // damaged file): its 1-based number and text; nothing of the file is taken.
  int BadLine = 0;
  int BadFieldCount = 0;
  QString BadText;
  bool Ok() const { return !Missing && ReadError.isEmpty() && BadLine == 0; }
};
TSavedParcCsv ParseSavedParcCsv(const QByteArray& bytes, QChar sep);
TSavedParcCsv ReadSavedParcCsv(const QString& file, QChar sep);

}  // namespace plovit::cadastre

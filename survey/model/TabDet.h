// TabDet: the detachments table behind TDS — the rows of a parcel's
// detachments (parcel number, owner, area, opening), the remainders of the
// totals the CAD gave, the checks before OK and the table file (".det", or a
// file of the open and save buttons) the CAD reads back.
#pragma once

#include "SafeSave.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>

namespace plovit::survey {

struct TDetRow {
  QString parcel, owner, area, opening;  // the cell texts
};

struct TTabDetOptions {
  bool ShowOpening = false;
  double MaxArea = 0;
  double MaxOpening = 0;
  int AreaDec = 2;
  int OpeningDec = 3;
  QChar CsvSep = QLatin1Char(';');  // the first character of the separator text
};

// A cell read as a real from 0 to 1.6e306; anything else counts 0.
double DetCellValue(const QString& text);
// The sum of a column's cells (column 3 area, 4 opening).
double SumDetColumn(const QList<TDetRow>& rows, int column);

// A remainder as the dialog shows it: the value (0 when its magnitude is below
// 1e-8), its text with the column's decimals, red when the rows pass the total.
struct TDetRemainder {
  double Value = 0;
  QString Text;
  bool Red = false;
};
// The area remainder is rounded half away from zero to the area decimals and
// red only beyond one unit of the last decimal; the opening remainder is not
// rounded and red below 0.
TDetRemainder AreaRemainder(const QList<TDetRow>& rows, const TTabDetOptions& o);
TDetRemainder OpeningRemainder(const QList<TDetRow>& rows, const TTabDetOptions& o);

// The questions OK asks before writing: message 517 (areas passed), 518
// (openings passed, only when openings are shown).
bool NeedsAreaQuestion(const QList<TDetRow>& rows, const TTabDetOptions& o);
bool NeedsOpeningQuestion(const QList<TDetRow>& rows, const TTabDetOptions& o);

// A real of the table file: 15 decimals (at most 16 significant digits), the
// trailing zeros dropped down to one decimal.
QString DetFileReal(double v);
// The field separator of a file: the CSV separator for ".CSV" (any case),
// otherwise TAB.
QChar DetFileSeparator(const QString& fileName, const TTabDetOptions& o);
// The file's bytes: UTF-16 LE with its mark, a line per row whose area is
// above 0, fields parcel, owner, area, opening, each line ended by CR LF.
QByteArray DetFileBytes(const QList<TDetRow>& rows, const TTabDetOptions& o, const QString& fileName);
TSaveResult SaveDetFile(const QString& fileName, const QList<TDetRow>& rows, const TTabDetOptions& o);
// The rows of a table file (encoding by its mark, ANSI without one); lines
// whose area is not above 0 are skipped. Areas and openings come formatted
// with their decimals; openings only when shown. Empty for a missing file.
QList<TDetRow> ReadDetBytes(const QByteArray& bytes, const TTabDetOptions& o, const QString& fileName);
QList<TDetRow> LoadDetFile(const QString& fileName, const TTabDetOptions& o);

}  // namespace plovit::survey

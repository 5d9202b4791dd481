// The works register (module RegLucr): the surveyor's list of works in a file
// of one of several kinds, one table whose first column holds the work number.
// Every editor numbers its works from it and writes a work's row back.
//
// Kinds by extension (compared without regard to case): SQLite (".sqlite",
// the default of the create dialog), CSV, xlsx; Access (.accdb, .mdb) and .xls
// are read here but never written. One operation opens the file, holds it
// (SQLite: one BEGIN IMMEDIATE transaction; CSV and xlsx: an exclusive flock
// on the file) from reading the last number to writing the new rows, and
// closes it: two editors never get the same number. A CSV or xlsx register is
// written beside and renamed over the file, so a failed write leaves it as it
// was; the user's own columns, formatting and sheets of an xlsx register stay.
#pragma once

#include <QString>
#include <QStringList>

#include "RegLucrRowVUD.h"

namespace plovit::cadastre {

enum TRegLucrKind : int {
  rlkNone = 0,
  rlkAccdb = 1,
  rlkMdb = 2,
  rlkXls = 3,
  rlkXlsx = 4,
  rlkCsv = 5,
  rlkSqlite = 6,
};

// The kind of a register file by its extension.
int GetRegLucrFileType(const QString& fileName);
// Access and .xls registers are only read.
bool IsRegLucrKindReadOnly(int kind);

// The one quoting of an SQL identifier (a table or column name): in double
// quotes, a double quote doubled; a NUL character is dropped.
QString QuoteSqlIdent(const QString& name);

// The table among the listed ones: names compared upper-cased, one trailing
// "$" of a listed name ignored; the name as listed comes back in listed.
bool FindRegLucrTable(const QStringList& tables, const QString& name, QString& listed);
// No fields, or every field but the one at keepIndex empty.
bool IsRegLucrRowEmpty(const QStringList& fields, int keepIndex);
// As many fields as texts, each equal.
bool IsRegLucrRowEqual(const QStringList& fields, const QStringList& texts);

// The captions of the used columns in list order.
QStringList RegLucrCaptions(const TRegLucrCols& cols);
// The first value a register of the kind cannot hold: the characters no
// text file of the program holds (IsXmlChar), but the control characters,
// which every register keeps (a workbook as its own escapes); true with why
// naming the used column's caption and the character.
bool FindRegLucrBadValue(const QStringList& prepared, const TRegLucrCols& cols, QString& why);
// One value per used column from the 27 values of a work: a CSV register gets
// every value on one line (a line break as one blank, the blanks typed kept),
// an xlsx register the work file as a HYPERLINK formula.
QStringList PrepareRegLucrValues(int kind, const QStringList& values, const TRegLucrCols& cols);
// The HYPERLINK formula of a work file (without "="): HYPERLINK("path","name").
QString RegLucrHyperlinkFormula(const QString& path);

struct TRegLucrAlloc {
  bool Allocated = false;
  QString NrLucr;           // the first number allocated
  bool TableFound = false;  // the table (or the CSV file) was reached
  bool Failed = false;      // an error was reported (message 300)
  // A read-only register the user had copied into this new SQLite register.
  QString CopiedTo;
};

struct TRegLucrSave {
  // 0 no row with the number, 1 the row held only the number, 2 the row held
  // other data and was overwritten, 3 the row held the same data.
  int Result = 0;
  bool TableFound = false;
  bool Failed = false;
  QString CopiedTo;  // as for TRegLucrAlloc
};

// Creates a register with one row that holds only the start number. An
// existing file is replaced only after the overwrite question (answered Yes),
// by writing beside it and renaming. False with the reason shown when nothing
// was created (an unknown or read-only kind, a refused overwrite, an error).
bool CreateRegLucr(const QString& fileName, const QString& startNr, const TRegLucrCols& cols,
                   const QString& table, QChar sep);
// The place of the number in a work number: its only group of digits, or
// beside a year (four digits, 1900 to 2199) the last group that is not one.
// False when there is none or every group reads as a year ("2024/2025").
bool FindRegLucrNumberPart(const QString& nr, qsizetype& at, qsizetype& len);
// The work number after nr: its number part increased by one with its width
// kept ("2024/098" -> "2024/099", "0999" -> "1000", "7-2024" -> "8-2024",
// "12/2024/A" -> "13/2024/A"); the year and everything else stay. A number
// without a number part comes back trimmed. Every allocator of work numbers
// counts through it.
QString NextRegLucrNumber(const QString& nr);

// Allocates count numbers after the last one (the start row of a new register
// is the first), counted by NextRegLucrNumber. A last number without a number
// part allocates nothing (the editors then say so, message 3031); a last
// number an earlier save left with a quote mark ("nr. 6″") is named and
// allocates nothing. works (when given) holds the 27 values of each work to
// be numbered: a value the register could not hold then refuses the
// allocation before a number is taken, so no number is left on an empty row.
TRegLucrAlloc AllocNrLucrInRegLucr(const QString& fileName, const TRegLucrCols& cols, const QString& table,
                                   QChar sep, int count, const QList<QStringList>* works = nullptr);
// Saves a work's 27 values into the row of its number.
TRegLucrSave SaveLucrInRegLucr(const QString& fileName, const QString& nrLucr, const QStringList& values,
                               const TRegLucrCols& cols, const QString& table, QChar sep);

// The rows of any register below its header (a read-only kind read from a
// private copy); false with err on an error, with tableFound false and no
// err when the file has no such table.
bool ReadRegLucrRows(const QString& fileName, const TRegLucrCols& cols, const QString& table,
                     QList<QStringList>& rows, bool& tableFound, QString& err);
// The last number of a register (empty when no row holds one).
bool ReadLastNrLucr(const QString& fileName, const TRegLucrCols& cols, const QString& table, QString& nr,
                    bool& tableFound, QString& err);
// Copies a register into a new SQLite register beside it (NAME.sqlite; an
// existing one only after the overwrite question); its path, or empty with err.
QString CopyRegLucrToSqlite(const QString& fileName, const TRegLucrCols& cols, const QString& table, QString& err);

// The editors' reports of an allocation and a save (message 3031 or 3033 when
// nothing was allocated or found and no error was shown before).
void ReportRegLucrAlloc(const TRegLucrAlloc& alloc, const QString& fileName, const QString& table);
void ReportRegLucrSave(const TRegLucrSave& save, const QString& nrLucr, const QString& table);
// The texts of the hint and the information shown on success.
QString RegLucrAllocText(const QString& nrLucr);
QString RegLucrSaveText(int result, const QString& nrLucr);

// LibreOffice's lock file beside a file (".~lock.NAME#").
QString OfficeLockFileName(const QString& fileName);
// The register is open in another program: another process holds a flock on
// it, or LibreOffice's lock file stands beside it.
bool IsRegLucrInUse(const QString& fileName);

}  // namespace plovit::cadastre

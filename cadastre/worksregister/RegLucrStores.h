// The stores of the works register by kind (RegLucr.h): one register file
// opened for one operation, for RegLucr.cpp and the tests.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "RegLucrRowVUD.h"

namespace plovit::cadastre::reglucr {

// How long an operation waits for another editor's lock on a register before
// it gives up (tries of kLockStepMs).
inline constexpr int kLockTries = 400;
inline constexpr int kLockStepMs = 25;

// One register file opened for one operation; the rows below the header in
// file order, every field as text.
class TStore {
 public:
  virtual ~TStore();
  // Opens and holds the file (lock or transaction) and reads the table; false
  // with the error in err. tableFound false: the file holds no such table.
  virtual bool Open(QString& err, bool& tableFound) = 0;
  virtual const QList<QStringList>& Rows() const = 0;
  // The file held nothing at all (a CSV register: not even the header).
  virtual bool WasEmpty() const { return false; }
  // The start row of a new register: it holds only the number and was never
  // handed out (CSV: a bare number line; SQLite: every other field NULL; xlsx:
  // the number cell alone). Allocated rows hold empty fields instead.
  virtual bool IsStartRow(int row) const = 0;
  // Hands the start row out: it becomes an allocated row with its number.
  virtual bool TakeStartRow(int row, QString& err) = 0;
  virtual bool AppendNumber(const QString& nr, QString& err) = 0;
  // Writes the values into the fields from the second one on, by position.
  virtual bool SetValues(int row, const QStringList& values, QString& err) = 0;
  // Writes what changed and lets the file go; Abort lets it go unchanged.
  virtual bool Commit(QString& err) = 0;
  virtual void Abort() = 0;
  // Open refused the file as no register of its kind (the error tells why;
  // the file was left as it was).
  virtual bool Refused() const { return false; }
  // Whether the file can hold the values (a CSV register in a code page
  // holds only its letters); false with err naming the first it cannot.
  virtual bool CanHold(const QStringList& values, QString& err) const {
    (void)values, (void)err;
    return true;
  }

  // The operations that number or save one work ask for the rows they need
  // and nothing else: called before Open, a store that can find a row
  // without reading the others (SQLite) then reads only those. Rows() is
  // then not to be used; a row is named by what LastNumberedRow,
  // FindNumberRow and RowCount give. The other stores read every row anyway.
  virtual void ReadOnDemand() {}
  virtual int RowCount() const { return int(Rows().size()); }
  virtual QStringList Row(int row) const { return Rows()[row]; }
  // The last row whose number is not blank; -1 when none.
  virtual int LastNumberedRow() const;
  // The last row whose number is nr (trimmed: both compared trimmed); -1
  // when none.
  virtual int FindNumberRow(const QString& nr, bool trimmed) const;
};

// A store that finds each row on its own (RowCount and Row overridden): the
// whole reading is made of its rows when first asked for, and made again
// after a change.
class TRowByRowStore : public TStore {
 public:
  const QList<QStringList>& Rows() const override {
    if (!FRowsRead) {
      FRows.clear();
      FRows.reserve(RowCount());
      for (int r = 0; r < RowCount(); ++r) FRows << Row(r);
      FRowsRead = true;
    }
    return FRows;
  }

 protected:
  void RowsChanged() { FRowsRead = false; }

 private:
  mutable QList<QStringList> FRows;
  mutable bool FRowsRead = false;
};

// The store of a writable kind (SQLite, CSV, xlsx); null for the others. The
// new files of killed saves in the register's folder are removed first.
std::unique_ptr<TStore> MakeStore(int kind, const QString& fileName, const TRegLucrCols& cols,
                                  const QString& table, QChar sep);

// The bytes of a new register with its header and start row; false with err.
// With rows, those rows (by position) in place of the start row.
bool NewSqliteRegister(const QString& path, const QString& startNr, const TRegLucrCols& cols,
                       const QString& table, QString& err, const QList<QStringList>* rows = nullptr);
bool NewXlsxRegister(const QString& path, const QString& startNr, const TRegLucrCols& cols,
                     const QString& table, QString& err);
QByteArray NewCsvRegister(const QString& startNr, const TRegLucrCols& cols, QChar sep);

// One record of a CSV register's text as RFC 4180 reads it (a quoted field
// may span lines): where its text stands, the length of the line break after
// it (0 at the end of a file without one, 1 for LF or CR alone, 2 for CR LF),
// the line it begins on, counted from 1, and its field count (none for an
// empty line).
struct TCsvSpan {
  qsizetype Start = 0;
  qsizetype Len = 0;
  int EndLen = 0;
  int Line = 0;
  int Fields = 0;
};
// The records of a register's text, their fields counted but not taken;
// false with the line of the quoted field that is still open at the end of
// the text.
bool SplitRegLucrCsvText(const QString& text, QChar sep, std::vector<TCsvSpan>& spans, int& openQuoteLine);
// The fields of one record's text (its line break left out), read as the
// split reads them; with maxFields, no more than so many from the front.
QStringList RegLucrCsvFields(QStringView raw, QChar sep, int maxFields = -1);

// An exclusive flock on the file itself, taken on the file that stands under
// the name at the moment (a writer that renamed a new file over it is
// followed); waits kLockTries steps. -1 with err when it cannot.
int LockRegisterFile(const QString& fileName, QString& err);
void UnlockRegisterFile(int fd);

}  // namespace plovit::cadastre::reglucr

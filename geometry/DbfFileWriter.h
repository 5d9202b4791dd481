// dBASE III table writer (version byte 3, no memo file) of character and
// numeric columns whose cells arrive as text. It writes the attribute tables of
// the shapefile sets.
//
// The rows are kept until WriteToFile builds the table, so that every field is
// wide enough for what it holds: a number never loses digits (its field grows
// instead) and a text field is as many bytes wide as the encoded text needs
// (up to the format's 255). Every cell is written as it comes (a number's
// decimals and form are its caller's); a cell its column cannot hold (no
// number in a numeric column, more than 255 bytes) is named in Problems()
// and by DbfCellFault, for the callers to name before anything is written.
// Field names are cut to 10 characters and kept unique.
#pragma once

#include "FctStr.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace plovit {

enum TDbfColumnType { dctString, dctInteger, dctLongInt, dctFloat };
using TDbfColumnTypes = QList<TDbfColumnType>;

// The code page marker for UTF-8 text; any other value means 8-bit text
// (texts folded to 7 bits, numbers in the program's ANSI code page).
inline constexpr int kDbfEncodingUtf8 = 65001;

#pragma pack(push, 1)
struct TDbfHeader {
  uint8_t VerDBF = 3;
  uint8_t Year = 0;
  uint8_t Month = 0;
  uint8_t Day = 0;
  uint32_t RecordCount = 0;
  uint16_t FullHdrSize = 0;
  uint16_t RecordSize = 0;
  uint16_t Dummy1 = 0;
  uint8_t IncTrans = 0;
  uint8_t Encrypt = 0;
  uint32_t MultiUse = 0;
  uint32_t LastUserID = 0;
  uint32_t Dummy2 = 0;
  uint8_t MDXFlag = 0;
  uint8_t Language = 0;
  uint16_t Dummy3 = 0;
};
#pragma pack(pop)
static_assert(sizeof(TDbfHeader) == 32);

// Why a column of the type cannot hold the cell as it comes (English, the
// cell quoted); empty when it can: a numeric column takes a number written
// with digits, a sign and (a float column) a full stop, at most 255
// characters; a text column at most 255 bytes of its encoding.
QString DbfCellFault(TDbfColumnType type, const QString& cell, bool utf8);

class TDbfFileWriter {
 public:
  // An empty sizes list means the default width of every column's type; a
  // shorter list gives the defaults to the columns it does not reach.
  TDbfFileWriter(const TDbfColumnTypes& columnTypes, const TStringsArray& columnNames,
                 const TIntegerArray& columnSizes, int encoding);

  int Encoding() const { return FEncoding; }
  bool IsUtf8() const { return FEncoding == kDbfEncodingUtf8; }
  int FloatPrecision() const { return FFloatPrecision; }
  void SetFloatPrecision(int decimals);
  int RecordCount() const { return FRecordCount; }
  int RecordPos() const { return int(FRows.size()); }

  // Widths as computed at creation (before the cells widen them).
  const TIntegerArray& ColumnSizes() const { return FColumnSizes; }
  // The 10-character, unique field names written in the descriptors.
  QList<QByteArray> FieldNames() const;

  // Announces the record count. With no columns or no records nothing is
  // written (the table is the end byte alone), unless keepEmptyTable asks for
  // the header and descriptors of a table without records: the attribute
  // table of an empty shapefile set, which GIS readers need to open the set.
  void WriteHeader(int recordCount, bool keepEmptyTable = false);
  // One record, one text per column; dropped when it has too few cells or
  // when the announced count was reached.
  void WriteRow(const TStringsArray& cells);
  // The whole table as bytes (header, descriptors, records, end byte).
  QByteArray Build() const;
  // Writes the table to the file; nothing for an empty name. Throws
  // std::runtime_error when the file cannot be written.
  void WriteToFile(const QString& fileName) const;

  // The cells of the rows written that their columns cannot hold
  // (DbfCellFault), as "row R, column NAME: why".
  const QStringList& Problems() const { return FProblems; }

 private:
  QByteArray FieldBytes(int col, const QString& cell, int width) const;

  TDbfColumnTypes FDbfColumnTypes;
  TStringsArray FColumnNames;
  TIntegerArray FColumnSizes;
  int FEncoding = kDbfEncodingUtf8;
  int FFloatPrecision = 0;
  int FRecordCount = 0;
  bool FHeaderWritten = false;
  QList<QStringList> FRows;
  mutable QStringList FProblems;
};

}  // namespace plovit

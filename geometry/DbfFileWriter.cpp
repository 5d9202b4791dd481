#include "DbfFileWriter.h"

#include "ConvVal.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include "SafeSave.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace plovit {

namespace {

constexpr int kMaxWidth = 255;

int DefaultWidth(TDbfColumnType t) {
  switch (t) {
    case dctString: return 255;
    case dctInteger: return 10;
    case dctLongInt: return 20;
    case dctFloat: return 18;
  }
  return 10;
}

void PutLe16(QByteArray& b, int pos, uint16_t v) {
  b[pos] = char(v & 0xFF);
  b[pos + 1] = char(v >> 8);
}

void PutLe32(QByteArray& b, int pos, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[pos + i] = char((v >> (8 * i)) & 0xFF);
}

// A UTF-8 text cut to at most maxBytes bytes by dropping whole characters.
QByteArray Utf8Cut(const QString& text, int maxBytes) {
  QString s = text;
  QByteArray b = s.toUtf8();
  while (b.size() > maxBytes && !s.isEmpty()) {
    int n = 1;
    if (s.size() >= 2 && s.at(s.size() - 1).isLowSurrogate() && s.at(s.size() - 2).isHighSurrogate())
      n = 2;
    s.chop(n);
    b = s.toUtf8();
  }
  return b;
}

}  // namespace

TDbfFileWriter::TDbfFileWriter(const TDbfColumnTypes& columnTypes, const TStringsArray& columnNames,
                               const TIntegerArray& columnSizes, int encoding)
    : FDbfColumnTypes(columnTypes), FColumnNames(columnNames), FEncoding(encoding) {
  while (FColumnNames.size() < FDbfColumnTypes.size()) FColumnNames.append(QString());
  for (int i = 0; i < FDbfColumnTypes.size(); ++i) {
    int w = i < columnSizes.size() ? columnSizes[i] : 0;
    if (w <= 0) w = DefaultWidth(FDbfColumnTypes[i]);
    if (w > kMaxWidth) w = kMaxWidth;
    if (FDbfColumnTypes[i] == dctString && IsUtf8()) w = std::min(2 * w, kMaxWidth);
    FColumnSizes.append(w);
  }
}

void TDbfFileWriter::SetFloatPrecision(int decimals) {
  FFloatPrecision = std::clamp(decimals, 0, 15);
}

QList<QByteArray> TDbfFileWriter::FieldNames() const {
  QList<QByteArray> names;
  for (int i = 0; i < FDbfColumnTypes.size(); ++i) {
    QByteArray n = UnicodeToAscii(FColumnNames[i]).toUpper().left(10);
    if (n.isEmpty()) n = "FIELD";
    // A name already taken gets a numbered ending, still within 10 characters.
    QByteArray candidate = n;
    for (int k = 1; names.contains(candidate); ++k) {
      const QByteArray suffix = "_" + QByteArray::number(k);
      candidate = n.left(10 - suffix.size()) + suffix;
    }
    names.append(candidate);
  }
  return names;
}

void TDbfFileWriter::WriteHeader(int recordCount, bool keepEmptyTable) {
  if (FDbfColumnTypes.isEmpty() || (recordCount <= 0 && !keepEmptyTable)) return;
  FRecordCount = std::max(0, recordCount);
  FHeaderWritten = true;
}

QString DbfCellFault(TDbfColumnType type, const QString& cell, bool utf8) {
  if (cell.isEmpty()) return {};
  if (type == dctString) {
    const qsizetype bytes = utf8 ? cell.toUtf8().size() : cell.size();
    if (bytes > kMaxWidth) return QStringLiteral("\"%1\" is longer than %2 bytes").arg(cell).arg(kMaxWidth);
    return {};
  }
  static const QRegularExpression wholeRe(QStringLiteral("^\\s*[-+]?[0-9]+\\s*$"));
  static const QRegularExpression realRe(QStringLiteral("^\\s*[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)\\s*$"));
  if (type != dctFloat && !wholeRe.match(cell).hasMatch())
    return QStringLiteral("\"%1\" is not a whole number").arg(cell);
  if (type == dctFloat && !realRe.match(cell).hasMatch())
    return QStringLiteral("\"%1\" is not a number written with a full stop").arg(cell);
  if (cell.size() > kMaxWidth) return QStringLiteral("\"%1\" is longer than %2 characters").arg(cell).arg(kMaxWidth);
  return {};
}

void TDbfFileWriter::WriteRow(const TStringsArray& cells) {
  if (!FHeaderWritten || cells.size() < FDbfColumnTypes.size() || FRows.size() >= FRecordCount)
    return;
  // Every cell as it comes: a number's form (its decimals, its sign) is the
  // caller's; a cell its column cannot hold is named.
  QStringList row;
  for (int c = 0; c < FDbfColumnTypes.size(); ++c) {
    row.append(cells[c]);
    const QString fault = DbfCellFault(FDbfColumnTypes[c], cells[c], IsUtf8());
    if (!fault.isEmpty())
      FProblems.append(QStringLiteral("row %1, column %2: %3").arg(FRows.size() + 1).arg(FColumnNames[c], fault));
  }
  FRows.append(row);
}

QByteArray TDbfFileWriter::FieldBytes(int col, const QString& cell, int width) const {
  QByteArray field(width, ' ');
  if (cell.isEmpty()) return field;
  if (FDbfColumnTypes[col] == dctString) {
    const QByteArray b = IsUtf8() ? Utf8Cut(cell, width) : UnicodeToAscii(cell).left(width);
    std::memcpy(field.data(), b.constData(), size_t(b.size()));
  } else {
    const QByteArray b = EncodeCodePage(cell, kCodePageAnsi);
    if (b.size() <= width) std::memcpy(field.data() + (width - b.size()), b.constData(), size_t(b.size()));
  }
  return field;
}

QByteArray TDbfFileWriter::Build() const {
  QByteArray out;
  const int nCol = int(FDbfColumnTypes.size());
  if (FHeaderWritten && nCol > 0) {
    // Final widths: wide enough for every cell, in bytes of the encoding written.
    TIntegerArray widths = FColumnSizes;
    for (int c = 0; c < nCol; ++c) {
      for (int r = 0; r < FRows.size(); ++r) {
        const QString& cell = FRows[r][c];
        int len = 0;
        if (FDbfColumnTypes[c] == dctString)
          len = IsUtf8() ? int(cell.toUtf8().size()) : int(cell.size());
        else
          len = int(cell.size());
        widths[c] = std::max(widths[c], std::min(len, kMaxWidth));
      }
      if (FDbfColumnTypes[c] == dctFloat)
        widths[c] = std::max(widths[c], FFloatPrecision + 2);
    }
    int recordSize = 1;
    for (int w : widths) recordSize += w;

    QByteArray hdr(32, '\0');
    const QDate today = QDate::currentDate();
    hdr[0] = 3;
    hdr[1] = char(uint8_t((today.year() - 1900) & 0xFF));
    hdr[2] = char(today.month());
    hdr[3] = char(today.day());
    PutLe32(hdr, 4, uint32_t(FRows.size()));
    PutLe16(hdr, 8, uint16_t(32 * nCol + 33));
    PutLe16(hdr, 10, uint16_t(recordSize));
    out += hdr;
    const QList<QByteArray> names = FieldNames();
    for (int c = 0; c < nCol; ++c) {
      QByteArray d(32, '\0');
      std::memcpy(d.data(), names[c].constData(), size_t(names[c].size()));
      d[11] = FDbfColumnTypes[c] == dctString ? 'C' : 'N';
      d[16] = char(uint8_t(widths[c]));
      d[17] = char(FDbfColumnTypes[c] == dctFloat ? FFloatPrecision : 0);
      out += d;
    }
    out += char(0x0D);
    for (const QStringList& row : FRows) {
      out += ' ';
      for (int c = 0; c < nCol; ++c) out += FieldBytes(c, row[c], widths[c]);
    }
  }
  out += char(0x1A);
  return out;
}

void TDbfFileWriter::WriteToFile(const QString& fileName) const {
  if (fileName.isEmpty()) return;
  const QByteArray data = Build();
  const TSaveResult saved = SaveFileSafely(fileName, data);
  if (!saved) throw std::runtime_error(saved.Reason.toStdString());
}

}  // namespace plovit

#include "FormPlnsFile.h"

#include "FctStr.h"
#include "UtilStream.h"

#include <QFile>

#include <cmath>

namespace plovit::cadastre {

TFormPlnsRows LoadFormPlnsFile(const QString& fileName) {
  TFormPlnsRows rows;
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return rows;
  TEncodingType enc = etANSI;
  const QString text = DecodeFileBytes(f.readAll(), enc);
  QStringList lines = text.split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QString line : lines) {
    if (line.endsWith(u'\r')) line.chop(1);
    TStringsArray fields;
    SplitCsvLine(line, u',', fields);
    QStringList row;
    for (int i = 0; i < kFormPlnsFields; ++i) row << (i < fields.size() ? fields[i] : QString());
    rows.push_back(row);
  }
  return rows;
}

QString FormPlnsText(const TFormPlnsRows& rows, int unit) {
  QString out;
  for (const QStringList& row : rows) {
    TStringsArray f;
    for (int i = 0; i < kFormPlnsFields; ++i) {
      QString cell = i < row.size() ? row[i] : QString();
      bool ok = false;
      const double v = cell.trimmed().toDouble(&ok);
      if (i > 0 && ok && std::isfinite(v)) cell = ShownLength(v, unit);
      f << cell;
    }
    out += JoinCsvFields(u',', f) + QStringLiteral("\r\n");
  }
  return out;
}

TSaveResult SaveFormPlnsFile(const QString& fileName, const TFormPlnsRows& rows, int unit) {
  TEncodingType enc = etUTF8;
  return SaveFileSafely(fileName, EncodeFileBytes(FormPlnsText(rows, unit), enc, true));
}

namespace {
double Cell(const QStringList& row, int col) {
  return col < row.size() ? StrToRealOr0(row[col]) : 0.0;
}
}  // namespace

TInnerFrame InnerFrameOfRow(const QStringList& row) {
  TInnerFrame r;
  r.W = Cell(row, 1) - Cell(row, 4) - Cell(row, 5);
  r.H = Cell(row, 2) - Cell(row, 6) - Cell(row, 7);
  r.Gr = Cell(row, 3);
  return r;
}

bool InnerFrameMatches(const QStringList& row, double W, double H) {
  const TInnerFrame f = InnerFrameOfRow(row);
  return std::fabs(W - f.W) < 1e-4 && std::fabs(H - f.H) < 1e-4;
}

int PageUnitDecimals(int unit) { return unit == 1 ? 4 : 2; }

double PageUnitFactor(int fromUnit, int toUnit) {
  if (fromUnit == toUnit) return 1.0;
  return toUnit == 1 ? 1.0 / 25.4 : 25.4;
}

QString ShownLength(double value, int unit) {
  QString s = QString::number(value, 'f', PageUnitDecimals(unit));
  if (s.contains(u'.')) {
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
  }
  if (s == QStringLiteral("-0")) s = QStringLiteral("0");
  return s;
}

void ConvertFormPlnsUnit(TFormPlnsRows& rows, int fromUnit, int toUnit) {
  if (fromUnit == toUnit) return;
  const double k = PageUnitFactor(fromUnit, toUnit);
  for (QStringList& row : rows)
    for (int c = 1; c < kFormPlnsFields && c < row.size(); ++c)
      row[c] = QString::number(StrToRealOr0(row[c]) * k, 'g', 16);
}

}  // namespace plovit::cadastre

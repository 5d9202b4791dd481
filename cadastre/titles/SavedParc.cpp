#include "SavedParc.h"

#include "DdaptFoundRows.h"
#include "FctStr.h"
#include "UtilStream.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace plovit::cadastre {

namespace {

QString Text(const TDdaptFoundRows& rows, int row, const char* column) {
  const QVariant v = rows.Value(row, QLatin1String(column));
  return v.isNull() ? QString() : v.toString();
}

double Number(const QString& text) {
  double v = 0;
  return TryStrToReal(text.trimmed(), v) ? v : 0.0;
}

}  // namespace

TSavedParcSource SavedParcSourceOfRow(const TDdaptFoundRows& rows, int row) {
  TSavedParcSource s;
  if (row < 0 || row >= rows.rowCount()) return s;
  s.IdTitlu = rows.Value(row, QStringLiteral("nr_titlu")).toDouble();
  s.Cno = Text(rows, row, "parcel_cno");
  s.Tno = Text(rows, row, "parcel_tno");
  s.Pno = Text(rows, row, "parcel_pno");
  s.NoTitlu = Text(rows, row, "no_titlu");
  s.LuseCode = Text(rows, row, "luse_code");
  s.Observatii = Text(rows, row, "observatii");
  s.StareTitlu = Text(rows, row, "stare_titlu");
  s.Area = rows.Value(row, QStringLiteral("parcel_larea")).toDouble();
  return s;
}

QString SavedAreaText(double area) { return RealToStrFix(area, 0); }

QString SavedObsText(const QString& observatii) {
  QString t = observatii.trimmed();
  if (t.endsWith(QLatin1String("<BR>"))) t.chop(4);
  return t;
}

TSavedParcRow MakeSavedRow(const TSavedParcSource& s, const QString& holders, const QString& curNr) {
  return {curNr,
          s.Cno.trimmed(),
          s.Tno.trimmed(),
          s.Pno.trimmed(),
          s.NoTitlu.trimmed(),
          SavedAreaText(s.Area),
          s.LuseCode.trimmed(),
          holders.trimmed(),
          SavedObsText(s.Observatii)};
}

QString NextCurrentNumber(bool hasLastFilled, const QString& lastCurNr, int newRowNumber) {
  if (hasLastFilled && !lastCurNr.isEmpty()) return IncNameNumber(lastCurNr, 1);
  return QString::number(newRowNumber);
}

int LastFilledRow(const TSavedParcRows& rows) {
  for (int r = int(rows.size()) - 1; r >= 0; --r)
    for (const QString& c : rows[size_t(r)])
      if (!c.isEmpty()) return r;
  return -1;
}

int FindSameParcelRow(const TSavedParcRows& rows, const TSavedParcRow& candidate, bool avoidSame) {
  if (!avoidSame || LastFilledRow(rows) < 0) return -1;
  auto cell = [](const TSavedParcRow& row, int pos) { return row.value(pos - 1); };
  for (int r = 0; r < int(rows.size()); ++r) {
    const TSavedParcRow& row = rows[size_t(r)];
    bool same = true;
    for (int pos : {spcNrCad, spcTarla, spcParcela, spcNrTitlu, spcCategFol, spcTitulari})
      if (cell(row, pos) != cell(candidate, pos)) same = false;
    // The area as both cells show it (whole numbers; a cell that is no number counts as 0).
    if (same && std::abs(Number(cell(row, spcSup)) - Number(cell(candidate, spcSup))) > 1e-8) same = false;
    if (same) return r;
  }
  return -1;
}

int FindIdenticalSavedRow(const TSavedParcRows& rows, const TSavedParcRow& fields, bool avoidSame) {
  if (!avoidSame || LastFilledRow(rows) < 0) return -1;
  for (int r = 0; r < int(rows.size()); ++r) {
    bool same = true;
    for (int k = 0; k < kSavedParcFields && same; ++k)
      same = rows[size_t(r)].value(k) == fields.value(k);
    if (same) return r;
  }
  return -1;
}

QByteArray SavedParcCsvBytes(const TSavedParcRows& rows, QChar sep) {
  QString text;
  for (const TSavedParcRow& row : rows) {
    TStringsArray cells;
    for (int k = 0; k < kSavedParcFields; ++k) {
      QString c = row.value(k);
      c.replace(QLatin1String("\r\n"), QLatin1String("<BR>"));
      c.replace(QLatin1Char('\r'), QLatin1String("<BR>"));
      c.replace(QLatin1Char('\n'), QLatin1String("<BR>"));
      cells.append(c);
    }
    text += JoinCsvFields(sep, cells) + QLatin1String("\r\n");
  }
  return EncodingBom(etUTF8) + text.toUtf8();
}

TSaveResult SaveSavedParcCsv(const QString& file, const TSavedParcRows& rows, QChar sep) {
  return SaveFileSafely(file, SavedParcCsvBytes(rows, sep));
}

TSavedParcCsv ParseSavedParcCsv(const QByteArray& bytes, QChar sep) {
  TSavedParcCsv out;
  TEncodingType enc = etUTF8;
  const QString text = DecodeFileBytes(bytes, enc);
  const QStringList lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    QString line = lines[i];
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.isEmpty()) continue;
    // A separator added at the end keeps an empty last cell (the splitter
    // takes a line's last separator as the end of its last field).
    TStringsArray f;
    const int n = SplitCsvLine(line + sep, sep, f);
    // A line of another shape refuses the file instead of being cut or
    // padded to nine cells: a file written with another separator would come
    // in as whole lines in the current-number column, and a tenth field cut
    // off (a holder's name with a stray separator) would shift the holders
    // into the observations and lose the rest without a word.
    if (n != kSavedParcFields) {
      out.Rows.clear();
      out.BadLine = i + 1;
      out.BadFieldCount = n;
      out.BadText = line;
      return out;
    }
    out.Rows.push_back(TSavedParcRow(f.begin(), f.end()));
  }
  return out;
}

TSavedParcCsv ReadSavedParcCsv(const QString& file, QChar sep) {
  if (!QFileInfo(file).isFile()) {
    TSavedParcCsv out;
    out.Missing = true;
    return out;
  }
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    TSavedParcCsv out;
    out.ReadError = f.errorString();
    return out;
  }
  return ParseSavedParcCsv(f.readAll(), sep);
}

}  // namespace plovit::cadastre

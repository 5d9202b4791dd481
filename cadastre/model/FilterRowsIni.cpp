#include "FilterRowsIni.h"

#include "MyIniFis.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {
// The fields of a stored row. The split gives no field after a trailing
// separator, so a row whose last cell was empty gets that empty field back.
TStringsArray SplitFilterRow(const QString& value) {
  TStringsArray f;
  if (SplitCsvLine(value, QChar(cadastre::ChSepBullet), f) > 0 && value.endsWith(QChar(cadastre::ChSepBullet)))
    f.append(QString());
  return f;
}
QString CountKey(int filter) { return QStringLiteral("Count") + QString::number(filter); }
QString RowKey(int n) { return QStringLiteral("Row") + QString::number(n); }
}  // namespace

TFilterRowsIni ReadFilterRowsIni(const TIniFis& ini, const QString& section, int minFields, unsigned unsized) {
  TFilterRowsIni r;
  if (!ini.SectionExists(section)) return r;
  r.count = ini.ReadInteger(section, QStringLiteral("Count"), -1);
  if (r.count < 0) return r;
  r.present = true;
  if (r.count == 0) return r;
  std::array<int, kFilterTableCount> left{};
  for (int k = 1; k <= kFilterTableCount; ++k) {
    r.filterCount[k - 1] = ini.ReadInteger(section, CountKey(k), 0);
    left[k - 1] = (unsized & (1u << (k - 1))) ? (1 << 30) : r.filterCount[k - 1];
  }
  for (int n = 1; n <= r.count; ++n) {
    TStringsArray f = SplitFilterRow(ini.ReadStringGhili(section, RowKey(n), QString()));
    if (f.size() < minFields) continue;
    const int k = StrToIntOr0(f.at(0));
    if (k < 1 || k > kFilterTableCount || left[k - 1] <= 0) continue;
    --left[k - 1];
    f.removeFirst();
    r.rows[k - 1].append(f);
  }
  return r;
}

QString JoinFilterRow(int filter, const TStringsArray& fields) {
  QString v = QString::number(filter);
  for (const QString& s : fields) v += QChar(cadastre::ChSepBullet) + s;
  return v;
}

void WriteFilterRowsIni(TIniFis& ini, const QString& section,
                        const std::array<QList<TStringsArray>, kFilterTableCount>& rows,
                        const std::array<int, kFilterTableCount>& gridCounts) {
  int n = 0;
  for (int k = 1; k <= kFilterTableCount; ++k)
    for (const TStringsArray& fields : rows[k - 1]) ini.WriteStringGhili(section, RowKey(++n), JoinFilterRow(k, fields));
  for (int k = 1; k <= kFilterTableCount; ++k) ini.WriteInteger(section, CountKey(k), gridCounts[k - 1]);
  ini.WriteInteger(section, QStringLiteral("Count"), n);
}

bool IsStorableFilterText(const QString& text) {
  if (text.contains(u'\r') || text.contains(u'\n')) return false;
  // The text read back in each place a row can hold it: first, between, last.
  const QString x = QStringLiteral("x");
  for (const TStringsArray& fields : {TStringsArray{text, x}, TStringsArray{x, text, x}, TStringsArray{x, text}}) {
    if (SplitFilterRow(JoinFilterRow(1, fields)).mid(1) != fields) return false;
  }
  return true;
}

}  // namespace plovit::cadastre

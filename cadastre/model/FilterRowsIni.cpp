#include "FilterRowsIni.h"

#include "MyIniFis.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {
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
    TStringsArray f;
    if (SplitCsvLine(ini.ReadStringGhili(section, RowKey(n), QString()), QChar(documents::ChSepBullet), f) < minFields)
      continue;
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
  for (const QString& s : fields) v += QChar(documents::ChSepBullet) + s;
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
  return !text.contains(QChar(documents::ChSepBullet)) && !text.contains(u'"');
}

}  // namespace plovit::cadastre

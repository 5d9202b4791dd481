#include "FiltreActTables.h"

#include <QFileInfo>
#include <algorithm>

#include "ConvVal.h"
#include "DeedTypes.h"
#include "FiltruAutAct.h"
#include "FiltruNrAct.h"
#include "MyIniFis.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

bool RowHasText(const TStringsArray& row) {
  return std::any_of(row.begin(), row.end(), [](const QString& s) { return !s.isEmpty(); });
}

// Writes through an ini object and says whether the file was written; the
// object is left read-only so that its destruction writes (and warns) no more.
bool FinishIniSave(TIniFis& ini, QString* reason) {
  const bool ok = ini.UpdateFile();
  if (!ok && reason)
    *reason = ini.LastSaveResult().Reason.isEmpty() ? QStringLiteral("the file cannot be written")
                                                     : ini.LastSaveResult().Reason;
  ini.SetOnlyRead(true);
  return ok;
}

}  // namespace

// ---------------------------------------------------------------- common

TFiltreTables::TFiltreTables() = default;

void TFiltreTables::SetRows(int filter, TRows rows) {
  const int cols = ColCount(filter);
  for (TStringsArray& r : rows) {
    while (r.size() < cols) r.append(QString());
    while (r.size() > cols) r.removeLast();
  }
  if (rows.isEmpty()) rows.append(TStringsArray(cols));
  FRows[filter - 1] = std::move(rows);
}

void TFiltreTables::SetCell(int filter, int row, int col, const QString& text) {
  TRows& rows = FRows[filter - 1];
  while (rows.size() < row) rows.append(TStringsArray(ColCount(filter)));
  if (col >= 1 && col <= ColCount(filter)) rows[row - 1][col - 1] = text;
}

bool TFiltreTables::HasText(int filter) const {
  const TRows& rows = FRows[filter - 1];
  return std::any_of(rows.begin(), rows.end(), RowHasText);
}

void TFiltreTables::ResetRows(int filter) { SetRows(filter, {}); }

void TFiltreTables::ClearAll() {
  for (int k = 1; k <= kFilterTableCount; ++k) ResetRows(k);
}

void TFiltreTables::DelEmptyRows(int filter) {
  TRows& rows = FRows[filter - 1];
  if (rows.size() <= 1) return;
  for (qsizetype i = rows.size() - 1; i >= 0; --i)
    if (rows.at(i).value(0).isEmpty()) rows.removeAt(i);
  if (rows.isEmpty()) rows.append(TStringsArray(ColCount(filter)));
}

QString TFiltreTables::ChangeTextCase(const QString& text, TTextCase mode) {
  switch (mode) {
    case TTextCase::Upper: return UpperStr(text);
    case TTextCase::Lower: return LowerStr(text);
    case TTextCase::Title: return ProperCase(text);
    case TTextCase::NoDiacritics: return QString::fromLatin1(UnicodeToAscii(text));
  }
  return text;
}

int TFiltreTables::FindRowByText(int filter, int col, const QString& text, bool trim) const {
  const TRows& rows = FRows[filter - 1];
  for (qsizetype i = rows.size() - 1; i >= 0; --i) {
    const QString c = rows.at(i).value(col - 1);
    if ((trim ? TrimBlanks(c) : c) == text) return int(i + 1);
  }
  return 0;
}

bool TFiltreTables::SameRows(int filter, const QList<TStringsArray>& def) const {
  const TRows& rows = FRows[filter - 1];
  if (rows.size() != def.size()) return false;
  for (qsizetype i = 0; i < rows.size(); ++i)
    for (int c = 0; c < ColCount(filter); ++c)
      if (rows.at(i).value(c) != def.at(i).value(c)) return false;
  return true;
}

bool TFiltreTables::ReadFromIni(const TIniFis& ini, const QString& section) {
  ReadSwitches(ini, section);
  const TFilterRowsIni stored = ReadFilterRowsIni(ini, section, MinFields(), UnsizedFilters());
  if (!stored.present) return false;
  // Rows the section does not fill come back empty, never as they were.
  ClearAll();
  for (int k = 1; k <= kFilterTableCount; ++k) {
    TRows rows;
    for (const TStringsArray& f : stored.rows[k - 1]) rows.append(CellsFromFields(k, f));
    while (rows.size() < std::max(1, stored.filterCount[k - 1])) rows.append(TStringsArray());
    SetRows(k, rows);
  }
  return stored.count > 0;
}

void TFiltreTables::WriteToIni(TIniFis& ini, const QString& section, bool onlyWhenNotDefault) {
  ini.EraseSection(section);
  WriteSwitches(ini, section);
  for (int k = 1; k <= kFilterTableCount; ++k) DelEmptyRows(k);
  if (onlyWhenNotDefault && IsDefValues()) return;
  std::array<QList<TStringsArray>, kFilterTableCount> rows;
  std::array<int, kFilterTableCount> counts{};
  for (int k = 1; k <= kFilterTableCount; ++k) {
    counts[k - 1] = int(FRows[k - 1].size());
    if (!HasText(k)) continue;
    for (const TStringsArray& r : FRows[k - 1]) rows[k - 1].append(FieldsFromCells(k, r));
  }
  WriteFilterRowsIni(ini, section, rows, counts);
}

bool TFiltreTables::SaveToFile(const QString& filterFile, QString* reason) {
  TIniFis ini(filterFile, false);
  WriteToIni(ini, FileSection(), false);
  return FinishIniSave(ini, reason);
}

bool TFiltreTables::LoadFromFile(const QString& filterFile, QString* reason) {
  if (!QFileInfo(filterFile).isFile()) {
    if (reason) *reason = QStringLiteral("the file \"%1\" does not exist").arg(filterFile);
    return false;
  }
  TIniFis ini(filterFile, true);
  ReadFromIni(ini, FileSection());
  return true;
}

bool TFiltreTables::SaveToVud(const QString& vudFile, QString* reason) {
  TIniFis ini(vudFile, false);
  WriteToIni(ini, VudSection(), true);
  return FinishIniSave(ini, reason);
}

void TFiltreTables::LoadFromVud(const QString& vudFile) {
  const TIniFis ini(vudFile, true);
  if (!ReadFromIni(ini, VudSection())) LoadDefValues();
}

bool TFiltreTables::FindUnstorableCell(int& filter, int& row, int& col) const {
  for (int k = 1; k <= kFilterTableCount; ++k)
    for (qsizetype r = 0; r < FRows[k - 1].size(); ++r)
      for (qsizetype c = 0; c < FRows[k - 1].at(r).size(); ++c)
        if (!IsStorableFilterText(FRows[k - 1].at(r).at(c))) {
          filter = k;
          row = int(r + 1);
          col = int(c + 1);
          return true;
        }
  return false;
}

// ---------------------------------------------------------------- authority

TFiltreAutActTables::TFiltreAutActTables() { ClearAll(); }

QString TFiltreAutActTables::VudSection() const { return QString::fromUtf16(kSectGridFilterAutAct); }
QString TFiltreAutActTables::FileSection() const { return QString::fromUtf16(kSectFilterFia); }

void TFiltreAutActTables::ResetSwitches() {
  AplicaNumeUAT = true;
  AddComisTP = true;
  ChgAutMaj = false;
}

void TFiltreAutActTables::LoadDefValues() {
  for (int k = 1; k <= 7; ++k) {
    TRows rows;
    for (const TDblStrRec& r : TFiltruAutAct::DefaultRows(k)) rows.append({r.Str1, r.Str2});
    SetRows(k, rows);
  }
}

bool TFiltreAutActTables::IsDefValues() const {
  if (HasText(8)) return false;
  for (int k = 1; k <= 7; ++k) {
    QList<TStringsArray> def;
    for (const TDblStrRec& r : TFiltruAutAct::DefaultRows(k)) def.append({r.Str1, r.Str2});
    if (!SameRows(k, def)) return false;
  }
  return true;
}

QString TFiltreAutActTables::NormAbbrevKey(const QString& text) { return TrimBlanks(UpperStr(text)).left(6); }

void TFiltreAutActTables::NormAbbrevKeys(int filter) {
  for (TStringsArray& r : FRows[filter - 1])
    if (!r.isEmpty()) r[0] = NormAbbrevKey(r[0]);
}

int TFiltreAutActTables::AddUatNames(const TStringsArray& names) {
  TStringsArray sorted = names;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const QString& a, const QString& b) { return a.size() < b.size(); });
  int added = 0;
  TRows& rows = FRows[6];
  for (qsizetype i = sorted.size() - 1; i >= 0; --i) {
    const QString& name = sorted.at(i);
    const QString key = u' ' + DeedNormFold(name) + u' ';
    const QString repl = u' ' + name + u' ';
    const int r = FindRowByText(7, 1, key, false);
    if (r > 0) {
      rows[r - 1][1] = repl;
    } else if (rows.size() == 1 && !RowHasText(rows.first())) {
      rows[0] = {key, repl};
      ++added;
    } else {
      rows.append({key, repl});
      ++added;
    }
  }
  return added;
}

int TFiltreAutActTables::AddNames(const TStringsArray& names, const TStringsArray& titles) {
  int added = 0;
  TRows& rows = FRows[7];
  for (qsizetype i = 0; i < names.size(); ++i) {
    const QString& name = names.at(i);
    const QString key = DeedNormFold(name);
    const TStringsArray cells{key, name, titles.value(i)};
    const int r = FindRowByText(8, 1, key, true);
    if (r > 0) {
      rows[r - 1] = cells;
      continue;
    }
    qsizetype last = rows.size() - 1;
    while (last >= 0 && !RowHasText(rows.at(last))) --last;
    const qsizetype pos = last + 1;
    if (pos < rows.size())
      rows[pos] = cells;
    else
      rows.insert(pos, cells);
    ++added;
  }
  return added;
}

TStringsArray TFiltreAutActTables::CellsFromFields(int filter, const TStringsArray& fields) const {
  TStringsArray c{fields.value(0), fields.value(1)};
  if (filter == 8) c.append(fields.value(2));
  return c;
}

TStringsArray TFiltreAutActTables::FieldsFromCells(int, const TStringsArray& cells) const { return cells; }

void TFiltreAutActTables::ReadSwitches(const TIniFis& ini, const QString& section) {
  AplicaNumeUAT = ini.ReadBool(section, QStringLiteral("AplicaNumeUAT"), AplicaNumeUAT);
  AddComisTP = ini.ReadBool(section, QStringLiteral("AddComisTP"), AddComisTP);
  ChgAutMaj = ini.ReadBool(section, QStringLiteral("ChgAutMaj"), ChgAutMaj);
}

void TFiltreAutActTables::WriteSwitches(TIniFis& ini, const QString& section) const {
  ini.WriteBool(section, QStringLiteral("AplicaNumeUAT"), AplicaNumeUAT);
  ini.WriteBool(section, QStringLiteral("AddComisTP"), AddComisTP);
  ini.WriteBool(section, QStringLiteral("ChgAutMaj"), ChgAutMaj);
}

// ---------------------------------------------------------------- number

TFiltreNrActTables::TFiltreNrActTables() { ClearAll(); }

QString TFiltreNrActTables::VudSection() const { return QString::fromUtf16(kSectGridFilterNrAct); }
QString TFiltreNrActTables::FileSection() const { return QString::fromUtf16(kSectFilterFina); }

int TFiltreNrActTables::ColCount(int filter) const {
  switch (filter) {
    case 5:
    case 6: return 3;
    case 8: return 1;
    default: return 2;
  }
}

bool TFiltreNrActTables::IsDeedTypeCol(int filter, int col) {
  switch (filter) {
    case 4:
    case 7: return col == 2;
    case 5: return col == 3;
    case 6: return col == 2 || col == 3;
    default: return false;
  }
}

QString TFiltreNrActTables::DeedTypeName(const QString& shortCode) {
  const uint16_t i = GetDeedTypeIndexByCode(shortCode);
  return i == kDeedNone ? QString() : GetDeedTypeItem(i).Name;
}

QString TFiltreNrActTables::DeedTypeCode(const QString& name) {
  const uint16_t i = GetDeedTypeIndex(name);
  return i == kDeedNone ? QString() : GetDeedTypeItem(i).idSh;
}

void TFiltreNrActTables::LoadDefValues() {
  for (int k = 1; k <= kFilterTableCount; ++k) {
    TRows rows;
    for (const TStringsArray& v : TFiltruNrAct::DefaultRows(k)) rows.append(CellsFromFields(k, v));
    SetRows(k, rows);
  }
}

bool TFiltreNrActTables::IsDefValues() const {
  for (int k = 1; k <= kFilterTableCount; ++k) {
    QList<TStringsArray> def;
    for (const TStringsArray& v : TFiltruNrAct::DefaultRows(k)) def.append(CellsFromFields(k, v));
    if (!SameRows(k, def)) return false;
  }
  return true;
}

void TFiltreNrActTables::WriteToIni(TIniFis& ini, const QString& section, bool onlyWhenNotDefault) {
  TFiltreTables::WriteToIni(ini, section, onlyWhenNotDefault);
  // The built-in tables leave no section behind.
  if (onlyWhenNotDefault && IsDefValues()) ini.EraseSection(section);
}

TStringsArray TFiltreNrActTables::CellsFromFields(int filter, const TStringsArray& fields) const {
  TStringsArray c;
  for (int col = 1; col <= ColCount(filter); ++col) {
    const QString f = fields.value(col - 1);
    c.append(IsDeedTypeCol(filter, col) ? DeedTypeName(f) : f);
  }
  return c;
}

TStringsArray TFiltreNrActTables::FieldsFromCells(int filter, const TStringsArray& cells) const {
  TStringsArray f;
  for (int col = 1; col <= ColCount(filter); ++col) {
    const QString c = cells.value(col - 1);
    f.append(IsDeedTypeCol(filter, col) ? DeedTypeCode(c) : c);
  }
  return f;
}

}  // namespace plovit::cadastre

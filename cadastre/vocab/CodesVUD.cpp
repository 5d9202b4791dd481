#include "CodesVUD.h"

#include <QHash>

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "ConvVal.h"
#include "FctStr.h"
#include "ShortTextMemo.h"
#include "VocabData.h"

namespace plovit::cadastre {

namespace {

using vocabdata::TCodeRow;

// The names of the tables in the source table, in the order of TCodeTable.
const char* const kCodesVudTableNames[ctCodeTableCount] = {
    "oper", "street", "district", "iddoc", "landuse", "destconstr", "currency", "regtype", "acqmode",
    "quota", "right2", "right3", "commonpart", "limit", "lockind", "perstype", "enclosed", "coop",
    "inscrright", "inscrnote", "inscrdel", "obsimob", "obsmotiv"};

struct TCodesVudTable {
  const TCodeRow* rows = nullptr;
  int count = 0;
};

TCodesVudTable CodesVudTableByName(const char* name) {
  for (int i = 0; i < vocabdata::kCodeTableCount; ++i) {
    const vocabdata::TCodeTableRef& ref = vocabdata::kCodeTables[i];
    if (std::strcmp(ref.name, name) == 0) return {vocabdata::kCodeRows + ref.first, ref.count};
  }
  return {};
}

// The tables found by name once (the data is constant).
TCodesVudTable CodesVudTable(TCodeTable table) {
  static const std::array<TCodesVudTable, ctCodeTableCount> tables = [] {
    std::array<TCodesVudTable, ctCodeTableCount> t{};
    for (int i = 0; i < ctCodeTableCount; ++i) t[size_t(i)] = CodesVudTableByName(kCodesVudTableNames[i]);
    return t;
  }();
  if (table >= ctCodeTableCount) return {};
  return tables[size_t(table)];
}

using TCodesVudFold = QString (*)(const QString&);

QString CodesVudExact(const QString& s) { return s; }
// Any case of any letter, Romanian ones included, and either form of "ş"
// and "ţ" (comma or cedilla below).
QString CodesVudAnyCase(const QString& s) { return CommaToCedilla(UpperStr(s)); }
QString CodesVudFoldedUpper(const QString& s) { return QString::fromLatin1(UnicodeToAscii(s)).toUpper(); }
QString CodesVudFoldedLower(const QString& s) { return QString::fromLatin1(UnicodeToAscii(s)).toLower(); }

// A column of a table through a fold, made once (the tables are constant):
// per row, the folded cell, or nothing for an empty cell.
struct TCodesVudFoldedColumn {
  std::vector<std::optional<QString>> Cells;
};

const TCodesVudFoldedColumn& CodesVudFolded(TCodeTable table, int column, TCodesVudFold fold) {
  // One cache per thread: the lookups run in the checks' workers as well.
  thread_local std::map<std::tuple<int, int, TCodesVudFold>, TCodesVudFoldedColumn> cache;
  const auto key = std::make_tuple(int(table), column, fold);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  TCodesVudFoldedColumn c;
  const TCodesVudTable t = CodesVudTable(table);
  c.Cells.resize(size_t(std::max(0, t.count)));
  for (int i = 0; i < t.count; ++i) {
    const QString cell = QString::fromUtf16(t.rows[i].f[column]);
    if (!cell.isEmpty()) c.Cells[size_t(i)] = fold(cell);
  }
  return cache.emplace(key, std::move(c)).first->second;
}

// The folded cells of a column (and a second column, when not negative) to
// the first row that holds them, made once per table, columns and fold.
const QHash<QString, int>& CodesVudIndex(TCodeTable table, int column, TCodesVudFold fold, int column2) {
  thread_local std::map<std::tuple<int, int, int, TCodesVudFold>, QHash<QString, int>> cache;
  const auto key = std::make_tuple(int(table), column, column2, fold);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  const TCodesVudFoldedColumn& first = CodesVudFolded(table, column, fold);
  const TCodesVudFoldedColumn* second = column2 >= 0 ? &CodesVudFolded(table, column2, fold) : nullptr;
  QHash<QString, int> index;
  index.reserve(qsizetype(first.Cells.size()) * (second ? 2 : 1));
  for (size_t i = 0; i < first.Cells.size(); ++i) {
    if (first.Cells[i] && !index.contains(*first.Cells[i])) index.insert(*first.Cells[i], int(i));
    if (second && second->Cells[i] && !index.contains(*second->Cells[i])) index.insert(*second->Cells[i], int(i));
  }
  return cache.emplace(key, std::move(index)).first->second;
}

// The first row whose column (or second column, when not negative) equals the
// text after both went through fold; 255 for an empty text or no match.
// The last text looked for in a table's columns answers again without a
// fold or a look in the index: records read in turn repeat their codes, and
// the tables never change.
uint8_t CodesVudFind(TCodeTable table, int column, const QString& text, TCodesVudFold fold, int column2 = -1) {
  if (text.isEmpty()) return kCodeNone;
  thread_local std::array<TShortTextMemo<TCodesVudFold>, 32> last;
  TShortTextMemo<TCodesVudFold>& l = last[(size_t(table) * 4 + size_t(column)) % last.size()];
  const std::array<int, 3> key = {int(table), column, column2};
  uint8_t value = kCodeNone;
  if (l.Find(key, fold, text, value)) return value;
  const QHash<QString, int>& index = CodesVudIndex(table, column, fold, column2);
  const auto it = index.constFind(fold(text));
  value = it == index.cend() ? kCodeNone : uint8_t(*it);
  l.Keep(key, fold, text, value);
  return value;
}

bool CodesVudIn(uint8_t t, std::initializer_list<int> values) {
  for (int v : values)
    if (t == v) return true;
  return false;
}

}  // namespace

int CodeTableSize(TCodeTable table) { return CodesVudTable(table).count; }

QString CodeText(TCodeTable table, int value, int column) {
  const TCodesVudTable t = CodesVudTable(table);
  if (value < 0 || value >= t.count || column < 0 || column >= 5) return QString();
  // The tables are constant data: the text refers to them instead of copying.
  const char16_t* text = t.rows[value].f[column];
  if (!text || !*text) return QString();
  return QString::fromRawData(reinterpret_cast<const QChar*>(text), qsizetype(std::char_traits<char16_t>::length(text)));
}

TItemShRec GetItemShRec(TCodeTable table, int value) {
  return {CodeText(table, value, 0), CodeText(table, value, 1), CodeText(table, value, 2)};
}

uint8_t GetOperTypeFromCaption(const QString& text) { return CodesVudFind(ctOperType, 0, text, CodesVudExact); }
uint8_t GetOperTypeFromXmlCode(const QString& text) { return CodesVudFind(ctOperType, 1, text, CodesVudAnyCase); }
uint8_t GetOperTypeFromCode(const QString& text) { return CodesVudFind(ctOperType, 2, text, CodesVudAnyCase); }

bool LotIniAlipFromOperCode(const QString& text) {
  return text != CodeText(ctOperType, 2, 1).toLower();
}

bool IsOperTypeImob(uint8_t t) { return !CodesVudIn(t, {1, 3, 4, 7, 8, 9, 10}); }
bool IsOperTypeAlipDezm(uint8_t t) { return CodesVudIn(t, {2, 5}); }
bool IsOperTypeOnUI(uint8_t t) { return CodesVudIn(t, {1, 3, 7}); }
bool IsOperTypeOneImob(uint8_t t) { return CodesVudIn(t, {0, 6, 11, 12, 13}); }
bool IsOperTypeKeepImob(uint8_t t) { return CodesVudIn(t, {0, 1, 6, 7, 11, 12}); }
bool IsOperTypeKeepImobOrPAD(uint8_t t) { return CodesVudIn(t, {0, 1, 6, 7, 11, 12, 13}); }

uint8_t DistrictTypeFromCode(const QString& text) { return CodesVudFind(ctDistrictType, 1, text, CodesVudAnyCase); }
uint8_t DistrictTypeFromName(const QString& text) { return CodesVudFind(ctDistrictType, 0, text, CodesVudAnyCase); }
uint8_t StreetTypeFromCode(const QString& text) { return CodesVudFind(ctStreetType, 1, text, CodesVudAnyCase, 2); }
uint8_t StreetTypeFromFullName(const QString& text) { return CodesVudFind(ctStreetType, 0, text, CodesVudAnyCase); }
uint8_t GetStreetTypeIndex(const QString& text) { return CodesVudFind(ctStreetType, 3, text, CodesVudFoldedUpper); }

uint8_t StreetTypeFromName(const QString& text) {
  if (text.isEmpty()) return kCodeNone;
  const uint8_t t = CodesVudFind(ctStreetType, 4, text, CodesVudAnyCase);
  return t == kCodeNone ? 0 : t;
}

uint8_t IdDocTypeFromCode(const QString& text) { return CodesVudFind(ctIdDocType, 1, text, CodesVudAnyCase); }

uint8_t GetCategFolIndex(const QString& code) {
  const uint8_t t = CodesVudFind(ctCategFol, 1, code, CodesVudExact);
  return t == kCodeNone ? 0 : t;
}
uint8_t GetCategFolIndexByCode(const QString& code) { return CodesVudFind(ctCategFol, 1, code, CodesVudAnyCase); }
QString CategFolCaptionFromCode(const QString& code) {
  return CodeText(ctCategFol, GetCategFolIndexByCode(code), 2);
}
bool IsCategFolNeedsParcelNo(uint8_t categ) { return CodesVudIn(categ, {0, 2, 5, 8, 10, 11, 12}); }

QString DestConstrCaptionFromCode(const QString& code) {
  return CodeText(ctDestConstr, CodesVudFind(ctDestConstr, 0, code, CodesVudAnyCase), 2);
}
QString DestConstrCodeCheck(const QString& code) {
  return CodeText(ctDestConstr, CodesVudFind(ctDestConstr, 0, code, CodesVudAnyCase), 0);
}
uint8_t GetCurrencyIndex(const QString& code) { return CodesVudFind(ctCurrency, 0, code, CodesVudAnyCase); }

uint8_t RegTypeFromCode(const QString& text) { return CodesVudFind(ctRegType, 1, text, CodesVudAnyCase); }
uint8_t RegTypeFromShort(const QString& text) { return CodesVudFind(ctRegType, 2, text, CodesVudAnyCase); }

uint8_t AcquisitionModeFromCode(const QString& text) {
  const uint8_t t = CodesVudFind(ctAcqMode, 1, text, CodesVudAnyCase);
  if (t != kCodeNone || text.isEmpty()) return t;
  static const struct {
    const char* code;
    uint8_t mode;
  } older[] = {{"CUMP_BUN_COMUN", 3}, {"HOTARARE JUDECATOREASCA", 5}, {"IESIRE INDIVIZIUNE", 6}, {"PARTAJ", 3}};
  const QString key = UpperAscii(text);
  for (const auto& o : older)
    if (key == QLatin1String(o.code)) return o.mode;
  return kCodeNone;
}
uint8_t AcquisitionModeFromShort(const QString& text) { return CodesVudFind(ctAcqMode, 2, text, CodesVudAnyCase); }
uint8_t QuotaTypeFromCode(const QString& text) { return CodesVudFind(ctQuotaType, 1, text, CodesVudAnyCase); }
uint8_t QuotaTypeFromShort(const QString& text) { return CodesVudFind(ctQuotaType, 2, text, CodesVudAnyCase); }
uint8_t QuotaTypeFromLabel(const QString& text) { return CodesVudFind(ctQuotaType, 0, text, CodesVudExact); }

namespace {
TCodeTable CodesVudRightTable(int part) {
  return part == 2 ? ctRightType2 : part == 3 ? ctRightType3 : ctCodeTableCount;
}
}  // namespace

uint8_t RightTypeFromCode(int part, const QString& text) {
  return CodesVudFind(CodesVudRightTable(part), 1, text, CodesVudAnyCase);
}
uint8_t RightTypeFromShort(int part, const QString& text) {
  return CodesVudFind(CodesVudRightTable(part), 2, text, CodesVudAnyCase);
}
TItemShRec GetRightTypeItem(int part, int value) { return GetItemShRec(CodesVudRightTable(part), value); }

uint8_t CommonPartFromName(const QString& text) { return CodesVudFind(ctCommonPart, 0, text, CodesVudFoldedLower); }

QString NormCommonPartName(const QString& name, bool lower) {
  const uint8_t t = CommonPartFromName(name);
  if (t == kCodeNone) return name;
  const QString stored = CodeText(ctCommonPart, t, 0);
  return lower ? LowerStr(stored) : stored;
}

uint8_t GetLimitTypeIndex(const QString& text) {
  if (text == QStringLiteral("Limit\u0103 intavilan")) return 1;
  return CodesVudFind(ctLimitType, 0, text, CodesVudExact);
}
uint8_t LocKindFromText(const QString& text) { return CodesVudFind(ctLocKind, 0, text, CodesVudExact); }
uint8_t LocKindFromLetter(const QString& text) { return CodesVudFind(ctLocKind, 2, text, CodesVudExact); }
uint8_t PersTypeFromCode(const QString& text) { return CodesVudFind(ctPersType, 0, text, CodesVudAnyCase); }
uint8_t EnclosedFromText(const QString& text) { return CodesVudFind(ctEnclosed, 0, text, CodesVudExact); }
uint8_t EnclosedFromLetter(const QString& text) { return CodesVudFind(ctEnclosed, 1, text, CodesVudAnyCase); }
uint8_t CoopFromText(const QString& text) { return CodesVudFind(ctCoop, 0, text, CodesVudAnyCase); }
uint8_t CoopFromShort(const QString& text) { return CodesVudFind(ctCoop, 1, text, CodesVudAnyCase); }

TAlignment AlignmentFromText(const QString& text) {
  if (text == QStringLiteral("St\u00E2nga")) return taLeftJustify;
  if (text == QStringLiteral("Dreapta")) return taRightJustify;
  return taCenter;
}

}  // namespace plovit::cadastre

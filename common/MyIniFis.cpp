#include "MyIniFis.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <limits>

#include "ConvVal.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "MsgSink.h"
#include "WinFct.h"

namespace plovit {

int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator) {
  if (denominator == 0) return -1;
  const int64_t p = int64_t(value) * int64_t(numerator);
  int64_t q = p / denominator;
  const int64_t r = p % denominator;
  if (r != 0) {
    const int64_t ar = r < 0 ? -r : r, ad = denominator < 0 ? -int64_t(denominator) : denominator;
    if (2 * ar >= ad) q += ((p < 0) != (denominator < 0)) ? -1 : 1;
  }
  if (q > std::numeric_limits<int32_t>::max() || q < std::numeric_limits<int32_t>::min()) return -1;
  return static_cast<int32_t>(q);
}

// ---- screens -----------------------------------------------------------------

TIniDpiProvider::~TIniDpiProvider() = default;
int TIniDpiProvider::ScreenDpi() { return kDefaultDpi; }
int TIniDpiProvider::FallbackFormDpi() { return kDefaultDpi; }

namespace {
TIniDpiProvider g_defaultDpi;
TIniDpiProvider* g_dpi = nullptr;

// The waits of the settings file: 250 ms steps while another program holds it.
void WaitWhileHeld(const QString& fileName, int count) {
  for (int i = 0; i < count && IsFileHeld(fileName); ++i) MsgSink().Sleep(250);
}

QString TrimCtrl(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s.at(b).unicode() <= 32) ++b;
  while (e > b && s.at(e - 1).unicode() <= 32) --e;
  return s.mid(b, e - b);
}

QString Fold(const QString& s) { return s.toCaseFolded(); }

// Days since 30 December 1899 of a date.
double DateToDays(const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); }
QDate DaysToDate(double days) { return QDate(1899, 12, 30).addDays(qint64(std::floor(days))); }

}  // namespace

void SetIniDpiProvider(TIniDpiProvider* provider) { g_dpi = provider; }
TIniDpiProvider& IniDpiProvider() { return g_dpi ? *g_dpi : g_defaultDpi; }

TIniColumns::~TIniColumns() = default;
TIniCheckList::~TIniCheckList() = default;

// ---- construction and write-back ----------------------------------------------------

TIniFis::TIniFis(const QString& fileName, bool onlyRead) : FFileName(fileName) {
  WaitWhileHeld(fileName, 20);
  const bool exists = QFileInfo::exists(fileName);
  bool readable = true;
  QByteArray bytes;
  if (exists && !IsFileHeld(fileName)) {
    QFile f(fileName);
    readable = f.open(QIODevice::ReadOnly);
    if (readable) {
      bytes = f.readAll();
      readable = f.error() == QFileDevice::NoError;
    }
  } else if (exists) {
    readable = false;  // still held after the wait
  }
  if (!readable) {
    MsgSink().ShowErrMsg(FillDots(TxtOpenError, {fileName}), true, true, true);
    FMemoryOnly = true;
    FEncoding = etUnicode;
  } else if (exists) {
    TEncodingType enc = etANSI;
    Load(DecodeFileBytes(bytes, enc));
    FEncoding = enc;
    FNotWritable = IsFileInUse(fileName, faReadWriteExcl, true);
  }
  if (!onlyRead) FEncoding = etUnicode;
  FOnlyRead = onlyRead;
  FFormDPI = IniDpiProvider().ScreenDpi();
}

TIniFis::~TIniFis() {
  if (!FOnlyRead && !FMemoryOnly) {
    if (FNotWritable) {
      if (FModified) ShowErrSaveFile(FFileName);
    } else if (CheckFileWritable(FFileName, 7, false)) {
      UpdateFile();
    }
  }
  WaitWhileHeld(FFileName, 10);
}

QStringList TIniFis::ModelLines() const {
  QStringList lines;
  for (const Section& s : FSections) {
    lines << QLatin1Char('[') + s.name + QLatin1Char(']');
    for (const Item& it : s.items) lines << (it.bare ? it.value : it.key + QLatin1Char('=') + it.value);
    lines << QString();
  }
  return lines;
}

bool TIniFis::UpdateFile() {
  if (FMemoryOnly) return false;
  QString text;
  for (const QString& l : ModelLines()) text += l + QLatin1String("\r\n");
  TEncodingType enc = FEncoding;
  bool createFailed = false;
  const bool ok = WriteFileSafely(FFileName, EncodeFileBytes(text, enc, true), createFailed,
                                  &FLastSave);
  if (!ok) ShowErrSaveResult(FFileName, FLastSave);
  if (ok) FModified = false;
  return ok;
}

void TIniFis::Load(const QString& text) {
  Section* cur = nullptr;
  for (const QString& raw : SplitTextLines(text)) {
    const QString line = TrimCtrl(raw);
    if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      Section s;
      s.name = TrimCtrl(line.mid(1, line.size() - 2));
      s.shadow = FIndex.contains(Fold(s.name));
      FSections.append(s);
      if (!s.shadow) FIndex.insert(Fold(s.name), int(FSections.size() - 1));
      cur = &FSections.last();
      continue;
    }
    if (!cur) continue;
    Item it;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq >= 0) {
      QString key = line.left(eq);
      while (!key.isEmpty() && key.back().unicode() <= 32) key.chop(1);
      it.key = key;
      it.value = TrimCtrl(line.mid(eq + 1));
    } else {
      it.bare = true;
      it.value = line;
    }
    cur->items.append(it);
  }
  for (Section& s : FSections) s.Reindex();
}

void TIniFis::Section::Reindex() {
  index.clear();
  for (int i = 0; i < items.size(); ++i)
    if (!items[i].bare && !index.contains(Fold(items[i].key))) index.insert(Fold(items[i].key), i);
}

void TIniFis::ReindexSections() {
  FIndex.clear();
  for (int i = 0; i < FSections.size(); ++i) {
    const QString f = Fold(FSections[i].name);
    FSections[i].shadow = FIndex.contains(f);
    if (!FSections[i].shadow) FIndex.insert(f, i);
  }
}

const TIniFis::Section* TIniFis::Find(const QString& section) const {
  const int i = FIndex.value(Fold(section), -1);
  return i < 0 ? nullptr : &FSections[i];
}

TIniFis::Section* TIniFis::Find(const QString& section) {
  const int i = FIndex.value(Fold(section), -1);
  return i < 0 ? nullptr : &FSections[i];
}

TIniFis::Section& TIniFis::FindOrAdd(const QString& section) {
  if (Section* s = Find(section)) return *s;
  Section s;
  s.name = section;
  FSections.append(s);
  FIndex.insert(Fold(section), int(FSections.size() - 1));
  return FSections.last();
}

const TIniFis::Item* TIniFis::FindItem(const QString& section, const QString& ident) const {
  const Section* s = Find(section);
  if (!s) return nullptr;
  const int i = s->index.value(Fold(ident), -1);
  return i < 0 ? nullptr : &s->items[i];
}

// ---- the model -----------------------------------------------------------------------

bool TIniFis::SectionExists(const QString& section) const { return Find(section) != nullptr; }

bool TIniFis::ValueExists(const QString& section, const QString& ident) const {
  return FindItem(section, ident) != nullptr;
}

QString TIniFis::ReadString(const QString& section, const QString& ident, const QString& def) const {
  const Item* it = FindItem(section, ident);
  return it ? it->value : def;
}

void TIniFis::WriteString(const QString& section, const QString& ident, const QString& value) {
  Section& s = FindOrAdd(section);
  const int i = s.index.value(Fold(ident), -1);
  if (i >= 0) {
    s.items[i].value = value;
  } else {
    s.items.append(Item{ident, value, false});
    s.index.insert(Fold(ident), int(s.items.size() - 1));
  }
  FModified = true;
}

int32_t TIniFis::ReadInteger(const QString& section, const QString& ident, int32_t def) const {
  const Item* it = FindItem(section, ident);
  int32_t v = 0;
  return it && TryStrToInt(it->value, v) ? v : def;
}

void TIniFis::WriteInteger(const QString& section, const QString& ident, int32_t value) {
  WriteString(section, ident, QString::number(value));
}

int64_t TIniFis::ReadInt64(const QString& section, const QString& ident, int64_t def) const {
  const Item* it = FindItem(section, ident);
  int64_t v = 0;
  return it && TryStrToInt64(it->value, v) ? v : def;
}

void TIniFis::WriteInt64(const QString& section, const QString& ident, int64_t value) {
  WriteString(section, ident, QString::number(value));
}

bool TIniFis::ReadBool(const QString& section, const QString& ident, bool def) const {
  const Item* it = FindItem(section, ident);
  int32_t v = 0;
  return it && TryStrToInt(it->value, v) ? v != 0 : def;
}

void TIniFis::WriteBool(const QString& section, const QString& ident, bool value) {
  WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TIniFis::ReadDate(const QString& section, const QString& ident, double def) const {
  const Item* it = FindItem(section, ident);
  if (!it) return def;
  const double d = StrToDateOr0(it->value, FormatSettings());
  return d == 0 ? def : d;
}

void TIniFis::WriteDate(const QString& section, const QString& ident, double value) {
  WriteString(section, ident, DateToStrOrEmpty(value, FormatSettings()));
}

QByteArray TIniFis::ReadBinary(const QString& section, const QString& ident) const {
  const Item* it = FindItem(section, ident);
  return it ? QByteArray::fromHex(it->value.toLatin1()) : QByteArray();
}

void TIniFis::WriteBinary(const QString& section, const QString& ident, const QByteArray& bytes) {
  WriteString(section, ident, QString::fromLatin1(bytes.toHex().toUpper()));
}

void TIniFis::ReadSection(const QString& section, QStringList& keys) const {
  keys.clear();
  if (const Section* s = Find(section))
    for (const Item& it : s->items)
      if (!it.bare) keys << it.key;
}

void TIniFis::ReadSections(QStringList& names) const {
  names.clear();
  for (const Section& s : FSections)
    if (!s.shadow) names << s.name;
}

void TIniFis::ReadSectionValues(const QString& section, QStringList& lines) const {
  lines.clear();
  if (const Section* s = Find(section))
    for (const Item& it : s->items)
      if (!it.bare) lines << it.key + QLatin1Char('=') + it.value;
}

void TIniFis::EraseSection(const QString& section) {
  const int i = FIndex.value(Fold(section), -1);
  if (i < 0) return;
  FSections.removeAt(i);
  ReindexSections();
  FModified = true;
}

void TIniFis::DeleteKey(const QString& section, const QString& ident) {
  Section* s = Find(section);
  if (!s) return;
  const int i = s->index.value(Fold(ident), -1);
  if (i < 0) return;
  s->items.removeAt(i);
  s->Reindex();
  FModified = true;
}

int32_t TIniFis::StoredCount(const QString& section, const QString& countKey) const {
  const Section* s = Find(section);
  if (!s) return 0;
  const int32_t n = ReadInteger(section, countKey, 0);
  // A family never has more values than its section has keys.
  return std::clamp<int32_t>(n, 0, int32_t(s->items.size()));
}

void TIniFis::DeleteNumbered(const QString& section, const QString& prefix, int32_t below) {
  Section* s = Find(section);
  if (!s || below <= 0) return;
  const QString fp = Fold(prefix);
  const qsizetype before = s->items.size();
  s->items.removeIf([&](const Item& it) {
    if (it.bare) return false;
    const QString fk = Fold(it.key);
    if (!fk.startsWith(fp)) return false;
    const QString rest = fk.mid(fp.size());
    bool ok = false;
    const qlonglong n = rest.toLongLong(&ok);
    return ok && n >= 0 && n < below && rest == QString::number(n);
  });
  if (s->items.size() != before) {
    s->Reindex();
    FModified = true;
  }
}

// ---- typed values ------------------------------------------------------------------------

QString TIniFis::ReadStringRestoreCtrlChar(const QString& section, const QString& ident,
                                           const QString& def) const {
  return RestoreCtrlChars(ReadString(section, ident, def));
}

void TIniFis::WriteStringReplaceCtrlChar(const QString& section, const QString& ident,
                                         const QString& value) {
  WriteString(section, ident, ReplaceCtrlChars(value));
}

QString TIniFis::ReadStringGhili(const QString& section, const QString& ident, const QString& def) const {
  return Unquote(ReadString(section, ident, def));
}

void TIniFis::WriteStringGhili(const QString& section, const QString& ident, const QString& value) {
  WriteString(section, ident, QuoteStr(value));
}

QChar TIniFis::ReadChar(const QString& section, const QString& name, QChar def) const {
  const QString v = ReadString(section, name, def.unicode() == 0 ? QString() : QString(def));
  return v.isEmpty() ? QChar(0) : v.at(0);
}

void TIniFis::WriteChar(const QString& section, const QString& name, QChar value) {
  WriteString(section, name, value.unicode() == 0 ? QString() : QString(value));
}

int32_t TIniFis::ReadIntegerI(const QString& section, const QString& name, int32_t def,
                              int32_t valueMin, int32_t valueMax) const {
  const int32_t v = ReadInteger(section, name, def);
  return v >= valueMin && v <= valueMax ? v : def;
}

double TIniFis::ReadExtended(const QString& section, const QString& name, double def) const {
  SetProgramFormat();
  const Item* it = FindItem(section, name);
  return it ? StrToRealDef(it->value, def) : def;
}

void TIniFis::WriteExtended(const QString& section, const QString& name, double value) {
  SetProgramFormat();
  WriteString(section, name, RealToStrGen(value));
}

int32_t TIniFis::ReadIntegerScaled(const QString& section, const QString& name, int32_t def,
                                   int32_t numerator, int32_t denominator) const {
  return MulDiv(ReadInteger(section, name, def), numerator, denominator);
}

void TIniFis::ChangeIntegerScale(const QString& section, const QString& name, int32_t numerator,
                                 int32_t denominator) {
  const int32_t v = ReadInteger(section, name, 0);
  if (v > 0) WriteInteger(section, name, MulDiv(v, numerator, denominator));
}

void TIniFis::ChangeIntegerScale(const QString& section, const QString& baseName, int fromIndex,
                                 int toIndex, int32_t numerator, int32_t denominator) {
  for (int i = fromIndex; i <= toIndex; ++i)
    ChangeIntegerScale(section, baseName + QString::number(i), numerator, denominator);
}

// ---- arrays, lists and controls -------------------------------------------------------------

void TIniFis::ReadIntItems(const QString& section, const QString& baseName, int32_t numerator,
                           int32_t denominator, QList<int32_t>& items) const {
  for (int i = 0; i < items.size(); ++i)
    items[i] = MulDiv(ReadInteger(section, baseName + QString::number(i), items[i]), numerator,
                      denominator);
}

void TIniFis::ReadIntItems(const QString& section, const QString& baseName, int32_t numerator,
                           int32_t denominator, TIniColumns& columns, int avoidCol) const {
  for (int c = 0; c < columns.ColCount(); ++c) {
    if (c == avoidCol) continue;
    columns.SetColWidth(c, MulDiv(ReadInteger(section, baseName + QString::number(c),
                                              columns.ColWidth(c)),
                                  numerator, denominator));
  }
}

void TIniFis::WriteIntItems(const QString& section, const QString& baseName,
                            const QList<int32_t>& items) {
  for (int i = 0; i < items.size(); ++i) WriteInteger(section, baseName + QString::number(i), items[i]);
}

void TIniFis::WriteIntItems(const QString& section, const QString& baseName,
                            const TIniColumns& columns) {
  for (int c = 0; c < columns.ColCount(); ++c)
    WriteInteger(section, baseName + QString::number(c), columns.ColWidth(c));
}

void TIniFis::ReadValueGrid(const QString& section, const QString& baseName, TIniGrid& grid) const {
  if (!SectionExists(section)) return;
  const int32_t count = StoredCount(section, baseName + QLatin1String("_Count"));
  const int cols = grid.ColCount() - grid.FixedCols();
  if (count <= 0 || cols <= 0) return;
  grid.SetRowCount(count / cols + grid.FixedRows());
  const QString prefix = baseName + QLatin1String("_Value");
  for (int32_t i = 0; i < count; ++i) {
    const int row = grid.FixedRows() + i / cols, col = grid.FixedCols() + i % cols;
    if (row >= grid.RowCount()) break;
    grid.SetCell(col, row, ReadString(section, prefix + QString::number(i), QString()));
  }
}

void TIniFis::WriteValueGrid(const QString& section, const QString& baseName, const TIniGrid& grid) {
  const QString prefix = baseName + QLatin1String("_Value");
  DeleteNumbered(section, prefix, ReadInteger(section, baseName + QLatin1String("_Count"), 0));
  const int rows = std::max(0, grid.RowCount() - grid.FixedRows());
  const int cols = std::max(0, grid.ColCount() - grid.FixedCols());
  WriteInteger(section, baseName + QLatin1String("_Count"), rows * cols);
  int i = 0;
  for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
    for (int c = grid.FixedCols(); c < grid.ColCount(); ++c)
      WriteString(section, prefix + QString::number(i++), grid.Cell(c, r));
}

void TIniFis::ReadValueItems(const QString& section, const QString& baseName, bool useStrItems,
                             TIniCheckList& list) const {
  if (!SectionExists(section)) return;
  for (int i = 0; i < list.Count(); ++i)
    if (list.Enabled(i)) list.SetChecked(i, false);
  const int32_t count = StoredCount(section, baseName + QLatin1String("_Count"));
  for (int32_t i = 0; i < count; ++i) {
    int idx = -1;
    if (useStrItems) {
      const QString v = ReadString(section, baseName + QLatin1String("_Value") + QString::number(i), QString());
      for (int k = 0; k < list.Count(); ++k)
        if (list.Item(k).compare(v, Qt::CaseInsensitive) == 0) {
          idx = k;
          break;
        }
    } else {
      idx = ReadInteger(section, baseName + QLatin1String("_Checked") + QString::number(i), -1);
    }
    if (idx >= 0 && idx < list.Count()) list.SetChecked(idx, true);
  }
}

void TIniFis::WriteValueItems(const QString& section, const QString& baseName, bool useStrItems,
                              const TIniCheckList& list) {
  const int32_t old = ReadInteger(section, baseName + QLatin1String("_Count"), 0);
  DeleteNumbered(section, baseName + QLatin1String("_Value"), old);
  DeleteNumbered(section, baseName + QLatin1String("_Checked"), old);
  WriteInteger(section, baseName + QLatin1String("_Count"), CheckListCountChecked(list));
  int k = 0;
  for (int i = 0; i < list.Count(); ++i) {
    if (!list.Checked(i)) continue;
    if (useStrItems)
      WriteString(section, baseName + QLatin1String("_Value") + QString::number(k), list.Item(i));
    else
      WriteInteger(section, baseName + QLatin1String("_Checked") + QString::number(k), i);
    ++k;
  }
}

void TIniFis::ReadBoolItems(const QString& section, const QString& baseName, TLstBool& list) const {
  list.Clear();
  const int32_t count = StoredCount(section, baseName + QLatin1String("_Count"));
  for (int32_t i = 0; i < count; ++i) list.AddBool(ReadBool(section, baseName + QString::number(i), false));
}

void TIniFis::WriteBoolItems(const QString& section, const QString& baseName, const TLstBool& list) {
  const int32_t old = ReadInteger(section, baseName + QLatin1String("_Count"), 0);
  const int n = list.Count();
  WriteInteger(section, baseName + QLatin1String("_Count"), n);
  for (int i = 0; i < n; ++i) WriteBool(section, baseName + QString::number(i), list.GetBool(i));
  // The keys beyond the new count.
  Section* s = Find(section);
  if (!s || old <= n) return;
  const QString fp = Fold(baseName);
  s->items.removeIf([&](const Item& it) {
    if (it.bare) return false;
    const QString fk = Fold(it.key);
    if (!fk.startsWith(fp)) return false;
    const QString rest = fk.mid(fp.size());
    bool ok = false;
    const qlonglong n = rest.toLongLong(&ok);
    return ok && n >= list.Count() && n < old && rest == QString::number(n);
  });
  s->Reindex();
}

int CheckListCountChecked(const TIniCheckList& list) {
  int n = 0;
  for (int i = 0; i < list.Count(); ++i)
    if (list.Checked(i)) ++n;
  return n;
}

// ---- sections and whole values ------------------------------------------------------------

void TIniFis::GetSectionsLike(const QString& pattern, QStringList& list) const {
  list.clear();
  QString search;
  if (pattern.startsWith(QLatin1Char('*'))) {
    search = QString(pattern).remove(QLatin1Char('*')) + QLatin1Char(']');
  } else if (pattern.endsWith(QLatin1Char('*'))) {
    search = QLatin1Char('[') + QString(pattern).remove(QLatin1Char('*'));
  }
  if (!search.isEmpty()) {
    for (const Section& s : FSections) {
      if (s.shadow) continue;
      const QString line = QLatin1Char('[') + s.name + QLatin1Char(']');
      if (line.contains(search)) list << s.name;
    }
  } else if (pattern.endsWith(QLatin1Char('#'))) {
    const QString base = pattern.left(pattern.size() - 1);
    for (int n = 0; n < std::numeric_limits<int>::max(); ++n) {
      const QString name = base + QString::number(n);
      if (!SectionExists(name)) break;
      list << name;
    }
  } else if (SectionExists(pattern)) {
    list << pattern;
  }
}

void TIniFis::ReadValuesWithPrefix(const QString& section, const QString& prefix, bool noDuplicates,
                                   QStringList& list) const {
  const Section* s = Find(section);
  if (!s) return;
  for (const Item& it : s->items) {
    if (it.bare || !it.key.startsWith(prefix)) continue;
    if (noDuplicates && list.contains(it.value, Qt::CaseInsensitive)) continue;
    list << it.value;
  }
}

void TIniFis::CopySection(const QString& source, const QString& target, bool eraseTarget) {
  if (source == target || target.isEmpty()) return;
  const Section* s = Find(source);
  if (!s) return;
  const QList<Item> items = s->items;
  if (eraseTarget) EraseSection(target);
  FindOrAdd(target);
  for (const Item& it : items)
    if (!it.bare) WriteString(target, it.key, it.value);
}

void TIniFis::CopySectionTo(TIniFis* other, const QString& section, bool eraseTarget) const {
  if (!other || other == this) return;
  const Section* s = Find(section);
  if (!s) return;
  if (eraseTarget) other->EraseSection(section);
  other->FindOrAdd(section);
  for (const Item& it : s->items)
    if (!it.bare) other->WriteString(section, it.key, it.value);
}

// The numbers i below n for which the section prefix + i exists, ascending
// (found among the sections, so a huge stored count costs nothing).
QList<int32_t> TIniFis::NumberedSections(const QString& prefix, int32_t n) const {
  QList<int32_t> found;
  const QString fp = Fold(prefix);
  for (const Section& s : FSections) {
    if (s.shadow) continue;
    const QString fn = Fold(s.name);
    if (!fn.startsWith(fp)) continue;
    const QString rest = fn.mid(fp.size());
    bool ok = false;
    const qlonglong i = rest.toLongLong(&ok);
    if (ok && i >= 0 && i < n && rest == QString::number(i)) found << int32_t(i);
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

void TIniFis::CopyListSectionsTo(TIniFis* other, const QString& section, const QString& countKey,
                                 const QString& prefix, bool eraseTarget) const {
  if (!other || other == this) return;
  if (eraseTarget && other->SectionExists(section)) {
    const int32_t n = other->ReadInteger(section, countKey, 0);
    for (int32_t i : other->NumberedSections(prefix, n)) other->EraseSection(prefix + QString::number(i));
    other->EraseSection(section);
  }
  const int32_t n = ReadInteger(section, countKey, 0);
  if (n == 0) return;
  for (int32_t i : NumberedSections(prefix, n)) CopySectionTo(other, prefix + QString::number(i), false);
  other->WriteInteger(section, countKey, n);
}

bool TIniFis::AnySectionHasKey(const QStringList& sections, const QString& key) const {
  for (const QString& s : sections)
    if (ReadInteger(s, key, 0) > 0) return true;
  return false;
}

void TIniFis::WriteVariant(const QString& section, const QString& key, const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: WriteInteger(section, key, value.toInt()); break;
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong: {
      const qlonglong v = value.toLongLong();
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        WriteInteger(section, key, int32_t(v));
      else
        WriteInt64(section, key, v);
      break;
    }
    case QMetaType::ULong:
    case QMetaType::ULongLong: WriteString(section, key, QString::number(value.toULongLong())); break;
    case QMetaType::Float:
    case QMetaType::Double: WriteExtended(section, key, value.toDouble()); break;
    case QMetaType::QDate: WriteDate(section, key, DateToDays(value.toDate())); break;
    case QMetaType::QDateTime: WriteDate(section, key, DateToDays(value.toDateTime().date())); break;
    case QMetaType::Bool: WriteBool(section, key, value.toBool()); break;
    case QMetaType::QString: WriteString(section, key, value.toString()); break;
    case QMetaType::QByteArray: WriteString(section, key, DecodeCodePage(value.toByteArray())); break;
    default: break;
  }
}

QVariant TIniFis::ReadVariant(const QString& section, const QString& key, const QVariant& def) const {
  if (!SectionExists(section)) return def;
  QVariant r = def;
  switch (def.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
      QVariant v = QVariant::fromValue(qlonglong(ReadInt64(section, key, def.toLongLong())));
      if (def.typeId() == QMetaType::ULongLong || def.typeId() == QMetaType::ULong) {
        bool ok = false;
        const qulonglong u = ReadString(section, key, QString()).toULongLong(&ok);
        v = ok ? QVariant::fromValue(u) : def;
      }
      if (v.convert(def.metaType())) r = v;
      break;
    }
    case QMetaType::Float:
    case QMetaType::Double: {
      QVariant v(ReadExtended(section, key, def.toDouble()));
      if (v.convert(def.metaType())) r = v;
      break;
    }
    case QMetaType::QDate: {
      const double d = ReadDate(section, key, def.toDate().isValid() ? DateToDays(def.toDate()) : 0);
      r = d == 0 ? def : QVariant(DaysToDate(d));
      break;
    }
    case QMetaType::Bool: r = ReadBool(section, key, def.toBool()); break;
    case QMetaType::QString: r = ReadString(section, key, def.toString()); break;
    default: break;
  }
  return r;
}

void TIniFis::ReadFormBounds(const QString& section, TIniRect& rect, int32_t& windowState) {
  FFormDPI = ReadInteger(section, QStringLiteral("DPI"), IniDpiProvider().ScreenDpi());
  rect.Left = ReadInteger(section, QStringLiteral("Left"), 0);
  rect.Top = ReadInteger(section, QStringLiteral("Top"), 0);
  rect.Right = ReadInteger(section, QStringLiteral("Right"), 0);
  rect.Bottom = ReadInteger(section, QStringLiteral("Bottom"), 0);
  windowState = ReadInteger(section, QStringLiteral("WindowState"), 0);
  if (rect.Right - rect.Left == 0 && rect.Bottom - rect.Top == 0)
    FFormDPI = IniDpiProvider().FallbackFormDpi();
}

void TIniFis::ReadFormBoundsDef(const QString& section, bool useDefault, int32_t defaultState,
                                const TIniRect& defaultRect, int32_t step, TIniRect& rect,
                                int32_t& windowState) {
  if (!useDefault) {
    ReadFormBounds(section, rect, windowState);
    return;
  }
  rect = {defaultRect.Left + step, defaultRect.Top + step, defaultRect.Right + step,
          defaultRect.Bottom + step};
  windowState = defaultState;
  FFormDPI = ReadInteger(section, QStringLiteral("DPI"), kDefaultDpi);
}

void TIniFis::WriteFormBounds(const QString& section, int32_t dpi, const TIniRect& rect,
                              int32_t windowState) {
  FFormDPI = dpi;
  WriteInteger(section, QStringLiteral("DPI"), dpi);
  WriteInteger(section, QStringLiteral("WindowState"), windowState);
  WriteInteger(section, QStringLiteral("Left"), rect.Left);
  WriteInteger(section, QStringLiteral("Right"), rect.Right);
  WriteInteger(section, QStringLiteral("Top"), rect.Top);
  WriteInteger(section, QStringLiteral("Bottom"), rect.Bottom);
}

// ---- one-shot routines ----------------------------------------------------------------------

void IniGetSectionsLike(const QString& fileName, const QString& pattern, QStringList& list) {
  TIniFis ini(fileName, false);
  ini.GetSectionsLike(pattern, list);
}

bool IniAnySectionHasKey(const QString& fileName, const QStringList& sections, const QString& key) {
  TIniFis ini(fileName, true);
  return ini.AnySectionHasKey(sections, key);
}

void IniEraseSection(const QString& fileName, const QString& section) {
  TIniFis ini(fileName, false);
  if (ini.SectionExists(section)) ini.EraseSection(section);
}

void IniWriteValue(const QString& fileName, const QString& section, const QString& key,
                   const QVariant& value) {
  TIniFis ini(fileName, false);
  ini.WriteVariant(section, key, value);
}

void IniWriteValue2(const QString& fileName, const QString& section, const QString& key1,
                    const QString& key2, const QVariant& value1, const QVariant& value2) {
  TIniFis ini(fileName, false);
  ini.WriteVariant(section, key1, value1);
  ini.WriteVariant(section, key2, value2);
}

QVariant IniReadValue(const QString& fileName, const QString& section, const QString& key,
                      const QVariant& def) {
  TIniFis ini(fileName, true);
  return ini.ReadVariant(section, key, def);
}

bool SaveIniWithRetries(const TIniFis& ini, int tries) {
  QString text;
  for (const QString& l : ini.ModelLines()) text += l + QLatin1String("\r\n");
  TSaveResult result;
  for (int k = 0; k < std::max(tries, 1); ++k) {
    if (k > 0) MsgSink().Sleep(200);
    TEncodingType enc = ini.Encoding();
    bool createFailed = false;
    if (WriteFileSafely(ini.FileName(), EncodeFileBytes(text, enc, true), createFailed, &result)) return true;
  }
  ShowErrSaveResult(ini.FileName(), result);
  return false;
}

}  // namespace plovit

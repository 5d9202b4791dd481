// Fields, separators and string arrays of FctStr.
#include "FctStr.h"

#include "StrList.h"

namespace plovit {

// ------------------------------------------------ before and after a separator
QString StrBefore(const QString& text, const QString& sep) {
  if (sep.isEmpty()) return text;
  const qsizetype p = text.indexOf(sep);
  return p < 0 ? text : text.left(p);
}

QString StrBeforeChar(const QString& text, QChar c) { return TrimBlanks(StrBefore(text, QString(c))); }

QString StrBeforeTrim(const QString& text, const QString& sep, bool trim) {
  const QString r = StrBefore(text, sep);
  return trim ? TrimBlanks(r) : r;
}

QString StrAfter(const QString& text, const QString& sep) {
  if (sep.isEmpty()) return QString();
  const qsizetype p = text.indexOf(sep);
  return p < 0 ? QString() : text.mid(p + sep.size());
}

QString StrAfterChar(const QString& text, QChar c) { return TrimBlanks(StrAfter(text, QString(c))); }

QString StrAfterTrim(const QString& text, const QString& sep, bool trim) {
  const QString r = StrAfter(text, sep);
  return trim ? TrimBlanks(r) : r;
}

QString StrAfterLastChar(const QString& text, QChar c) {
  const qsizetype p = text.lastIndexOf(c);
  return p < 0 ? text : text.mid(p + 1);
}

QString StrBeforeLastChar(const QString& text, QChar c) {
  const qsizetype p = text.lastIndexOf(c);
  return p < 0 ? QString() : text.left(p);
}

QString StrBetweenChars(const QString& text, QChar c) {
  const qsizetype a = text.indexOf(c);
  if (a < 0) return text;
  const qsizetype b = text.lastIndexOf(c);
  return text.mid(a, b - a);
}

bool FindTaggedValue(const QString& text, const QString& key, QChar sep, int32_t& keyPos,
                     int32_t& keyLen, int32_t& valuePos, int32_t& valueLen) {
  keyPos = keyLen = valuePos = valueLen = 0;
  if (text.isEmpty() || key.isEmpty()) return false;
  const qsizetype p = text.indexOf(key);
  if (p < 0) return false;
  keyPos = int32_t(p + 1);
  keyLen = int32_t(key.size());
  valuePos = keyPos + keyLen;
  // The value's first character is never taken for the separator.
  const qsizetype s = text.indexOf(sep, valuePos);  // 0-based index valuePos = 1-based valuePos + 1
  const qsizetype end = s < 0 ? text.size() + 1 : s + 1;
  valueLen = int32_t(end - valuePos);
  return valueLen > 0;
}

// ---------------------------------------------------------------- quoting
QString QuoteStr(const QString& text) { return u'"' + text + u'"'; }

QString Unquote(const QString& text) {
  if (!text.isEmpty() && text.front() == u'"' && text.back() == u'"')
    return text.size() == 1 ? QString() : text.mid(1, text.size() - 2);
  return text;
}

QByteArray UnquoteA(const QByteArray& text) {
  if (!text.isEmpty() && text.front() == '"' && text.back() == '"')
    return text.size() == 1 ? QByteArray() : text.mid(1, text.size() - 2);
  return text;
}

QString QuoteCsvField(const QString& field, QChar sep) {
  // Most fields hold neither a quote nor the separator: one look, no change.
  const QChar* c = field.constData();
  const QChar* const end = c + field.size();
  while (c != end && *c != u'"' && *c != sep) ++c;
  if (c == end) return field;
  QString r = field;
  r.replace(u'"', QChar(kDoublePrime));
  return r.contains(sep) ? QuoteStr(r) : r;
}

bool DetectSeparator(const QString& line, QChar preferred, QChar& sep) {
  if (line.contains(preferred)) {
    sep = preferred;
    return true;
  }
  if (line.contains(u';')) {
    sep = u';';
    return true;
  }
  if (line.contains(u',')) {
    sep = u',';
    return true;
  }
  sep = preferred;
  return false;
}

// ----------------------------------------------------------- taking fields
QString TakeField(QString& line, const QString& sep, bool quoteAware, bool unquote) {
  QString field;
  if (quoteAware && !line.isEmpty() && line.front() == u'"') {
    line[0] = u' ';
    const qsizetype close = line.indexOf(u'"');
    if (close >= 0) {
      field = line.left(close);
      field[0] = u'"';
      field += u'"';
      line.remove(0, qMin<qsizetype>(line.size(), close + 1 + sep.size()));
    } else {
      field = StrBefore(line, sep);
      field[0] = u'"';
      field += u'"';
      line.remove(0, qMin<qsizetype>(line.size(), field.size()));
    }
  } else {
    const qsizetype p = sep.isEmpty() ? -1 : line.indexOf(sep);
    if (p < 0) {
      field = line;
      line.clear();
    } else {
      field = line.left(p);
      line.remove(0, p + sep.size());
    }
  }
  if (unquote) {
    field = Unquote(field);
    field.replace(QChar(kDoublePrime), u'"');
  }
  return field;
}

namespace {

// The text of a field. The short ASCII fields that records are full of (codes,
// flags, small numbers, parcel names) are made once per thread and shared
// after that.
QString FieldText(QStringView f) {
  const qsizetype n = f.size();
  if (n == 0 || n > 8) return f.toString();
  // Seven bits a character and the length: the key is the text.
  uint64_t key = uint64_t(n);
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = f[i].unicode();
    if (c >= 0x80) return f.toString();
    key = key << 7 | c;
  }
  struct TEntry {
    uint64_t key = 0;
    QString text;
  };
  thread_local TEntry cache[128];
  TEntry& e = cache[(key * 0x9E3779B97F4A7C15ull) >> 57];
  if (e.key != key) e.key = key, e.text = f.toString();
  return e.text;
}

}  // namespace

QString TakeFieldChar(QString& line, QChar sep, bool quoteAware, bool unquote) {
  if (quoteAware && !line.isEmpty() && line.front() == u'"') return TakeField(line, QString(sep), quoteAware, unquote);
  // An empty field (records hold many): its separator cut, nothing looked for.
  if (!line.isEmpty() && line.front() == sep) {
    QString field = line.left(0);
    line.remove(0, 1);
    return field;
  }
  // An unquoted field: cut at the separator without building a separator text.
  QString field;
  // Fields are short: a plain scan finds the separator sooner than a search.
  const char16_t* text = reinterpret_cast<const char16_t*>(line.constData());
  const char16_t s = sep.unicode();
  qsizetype p = 0;
  while (p < line.size() && text[p] != s) ++p;
  if (p == line.size()) p = -1;
  if (p < 0) {
    field = line;
    line.clear();
  } else {
    field = p > 0 ? FieldText(QStringView(line).first(p)) : line.left(0);
    line.remove(0, p + 1);
  }
  if (unquote) {
    field = Unquote(field);
    field.replace(QChar(kDoublePrime), u'"');
  }
  return field;
}

QStringView TakePlainFieldAt(QStringView line, qsizetype& pos, QChar sep) {
  const QStringView rest = line.sliced(std::min(pos, line.size()));
  // Fields are short: a plain scan finds the separator sooner than a search.
  const char16_t* text = rest.utf16();
  const char16_t s = sep.unicode();
  qsizetype p = 0;
  while (p < rest.size() && text[p] != s) ++p;
  if (p == rest.size()) {
    pos = line.size();
    return rest;
  }
  pos += p + 1;
  return rest.first(p);
}

namespace {

template <class Read>
auto TakeReadField(QString& line, QChar sep, Read read) {
  qsizetype pos = 0;
  const auto v = read(TakePlainFieldAt(line, pos, sep));
  if (pos >= line.size())
    line.clear();
  else
    line.remove(0, pos);
  return v;
}

}  // namespace

int32_t TakeIntFieldOr0(QString& line, QChar sep) { return TakeReadField(line, sep, ViewToIntOr0); }
int64_t TakeInt64FieldOr0(QString& line, QChar sep) { return TakeReadField(line, sep, ViewToInt64Or0); }
double TakeRealFieldOr0(QString& line, QChar sep) { return TakeReadField(line, sep, ViewToRealOr0); }

QString TakeFieldCharAt(QStringView line, qsizetype& pos, QChar sep, bool quoteAware, bool unquote) {
  pos = std::min(pos, line.size());
  const QStringView rest = line.sliced(pos);
  if (quoteAware && !rest.isEmpty() && rest.front() == u'"') {
    const qsizetype close = rest.indexOf(u'"', 1);
    if (close < 0) {
      // An unclosed quote: TakeField's own reading of what is left.
      QString tail = rest.toString();
      QString field = TakeField(tail, QString(sep), quoteAware, unquote);
      pos = line.size() - tail.size();
      return field;
    }
    // The quoted stretch and the one character after it (its separator).
    pos += std::min(rest.size(), close + 2);
    if (!unquote) return rest.first(close + 1).toString();
    QString field = rest.sliced(1, close - 1).toString();
    field.replace(QChar(kDoublePrime), u'"');
    return field;
  }
  if (!rest.isEmpty() && rest.front() == sep) {
    // An empty field: its separator passed, nothing looked for.
    ++pos;
    return rest.first(0).toString();
  }
  QStringView field = TakePlainFieldAt(line, pos, sep);
  if (!unquote) return FieldText(field);
  if (!field.isEmpty() && field.front() == u'"' && field.back() == u'"')
    field = field.size() == 1 ? QStringView() : field.sliced(1, field.size() - 2);
  if (!field.contains(QChar(kDoublePrime))) return FieldText(field);
  QString out = field.toString();
  out.replace(QChar(kDoublePrime), u'"');
  return out;
}

// --------------------------------------------------------------- splitting
namespace {

// Marks the positions of the quote characters that open and close quoted
// stretches: quotes pair up in order of appearance. Returns, for each position,
// whether it lies inside a stretch longer than its two quotes (quotes included).
template <typename Str, typename Ch>
std::vector<bool> ProtectedPositions(const Str& line, Ch quote, const std::vector<bool>& skip) {
  std::vector<bool> prot(size_t(line.size()), false);
  qsizetype open = -1;
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (!skip.empty() && skip[size_t(i)]) continue;
    if (line.at(i) != quote) continue;
    if (open < 0) {
      open = i;
    } else {
      if (i > open + 1)
        for (qsizetype k = open; k <= i; ++k) prot[size_t(k)] = true;
      open = -1;
    }
  }
  return prot;
}

template <typename Str, typename Ch, typename Arr, typename UnquoteFn>
int SplitByChar(const Str& input, Ch sep, Ch quote, Arr& fields, UnquoteFn unq) {
  if (input.isEmpty()) return 0;
  if (!input.contains(quote)) {
    // No quote, nothing protected and nothing to unquote: the pieces between
    // the separators as they stand, a last separator ending the last field.
    Arr out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < input.size(); ++i)
      if (input.at(i) == sep) {
        out.append(input.mid(start, i - start));
        start = i + 1;
      }
    if (start < input.size()) out.append(input.mid(start));
    fields = std::move(out);
    return int(fields.size());
  }
  Str line = input;
  if (line.back() != sep) line += sep;
  const std::vector<bool> prot = ProtectedPositions(line, quote, {});
  Arr out;
  qsizetype start = 0;
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (line.at(i) == sep && !prot[size_t(i)]) {
      out.append(unq(line.mid(start, i - start)));
      start = i + 1;
    }
  }
  fields = out;
  return int(out.size());
}

}  // namespace

int SplitCsvLine(const QString& line, QChar sep, TStringsArray& fields) {
  return SplitByChar(line, sep, QChar(u'"'), fields, [](const QString& s) { return Unquote(s); });
}

int SplitCsvLineA(const QByteArray& line, char sep, TAnsiStringsArray& fields) {
  return SplitByChar(line, sep, '"', fields, [](const QByteArray& s) { return UnquoteA(s); });
}

int SplitByStr(const QString& input, const QString& sep, TStringsArray& fields) {
  if (input.isEmpty()) return 0;
  if (sep.isEmpty()) {
    fields = TStringsArray{Unquote(input)};
    return 1;
  }
  // Separator occurrences, left to right without overlap.
  std::vector<qsizetype> seps;
  std::vector<bool> inSep(size_t(input.size()), false);
  for (qsizetype p = input.indexOf(sep); p >= 0; p = input.indexOf(sep, p + sep.size())) {
    seps.push_back(p);
    for (qsizetype k = 0; k < sep.size(); ++k) inSep[size_t(p + k)] = true;
  }
  const bool endsWithSep = !seps.empty() && seps.back() + sep.size() == input.size();
  // Quotes that belong to a separator occurrence take no part in the pairing.
  const std::vector<bool> prot = ProtectedPositions(input, QChar(u'"'), inSep);
  TStringsArray out;
  qsizetype start = 0;
  for (qsizetype p : seps) {
    if (prot[size_t(p)]) continue;
    out.append(Unquote(input.mid(start, p - start)));
    start = p + sep.size();
  }
  if (!endsWithSep) out.append(Unquote(input.mid(start)));
  else if (start < input.size()) {
    // The line ended with a separator that quotes protect: its text has no
    // separator after it and is dropped, as the original splitter did.
  }
  fields = out;
  return int(out.size());
}

int SplitByStrToStrings(const QString& line, const QString& sep, TStringList* list) {
  if (!list || line.isEmpty()) return 0;
  TStringsArray f;
  SplitByStr(line, sep, f);
  for (const QString& s : f) list->Add(s);
  return list->Count();
}

TStringsArray SplitFieldsN(const QString& line, QChar sep, int count) {
  TStringsArray out;
  for (int i = 0; i < count; ++i) out.append(QString());
  QString rest = line + sep;
  for (int i = 0; i < count; ++i) {
    const qsizetype p = rest.indexOf(sep);
    out[i] = TrimBlanks(rest.left(p));
    if (p == rest.size() - 1) break;  // that was the appended separator
    rest.remove(0, p + 1);
  }
  return out;
}

namespace {
void Assign(const TStringsArray& f, std::initializer_list<QString*> outs) {
  int i = 0;
  for (QString* o : outs) *o = f.at(i++);
}
}  // namespace

void SplitFields2(const QString& line, QChar sep, QString& f1, QString& f2) {
  Assign(SplitFieldsN(line, sep, 2), {&f1, &f2});
}
void SplitFields3(const QString& line, QChar sep, QString& f1, QString& f2, QString& f3) {
  Assign(SplitFieldsN(line, sep, 3), {&f1, &f2, &f3});
}
void SplitFields4(const QString& line, QChar sep, QString& f1, QString& f2, QString& f3,
                  QString& f4) {
  Assign(SplitFieldsN(line, sep, 4), {&f1, &f2, &f3, &f4});
}
void SplitFields5(const QString& line, QChar sep, QString& f1, QString& f2, QString& f3,
                  QString& f4, QString& f5) {
  Assign(SplitFieldsN(line, sep, 5), {&f1, &f2, &f3, &f4, &f5});
}
void SplitFields6(const QString& line, QChar sep, QString& f1, QString& f2, QString& f3,
                  QString& f4, QString& f5, QString& f6) {
  Assign(SplitFieldsN(line, sep, 6), {&f1, &f2, &f3, &f4, &f5, &f6});
}
void SplitFields7(const QString& line, QChar sep, QString& f1, QString& f2, QString& f3,
                  QString& f4, QString& f5, QString& f6, QString& f7) {
  Assign(SplitFieldsN(line, sep, 7), {&f1, &f2, &f3, &f4, &f5, &f6, &f7});
}
void SplitFields9(const QString& line, QChar sep, QString& f1, QString& f2, QString& f3,
                  QString& f4, QString& f5, QString& f6, QString& f7, QString& f8,
                  QString& f9) {
  Assign(SplitFieldsN(line, sep, 9), {&f1, &f2, &f3, &f4, &f5, &f6, &f7, &f8, &f9});
}

// ----------------------------------------------------------------- joining
QString JoinStrArray(QChar sep, const TStringsArray& arr, bool dropLast) {
  QString r;
  for (const QString& s : arr) r += s + sep;
  if (dropLast && !r.isEmpty()) r.chop(1);
  return r;
}

QString JoinCsvFields(QChar sep, const TStringsArray& arr) {
  QString r;
  if (arr.isEmpty()) return r;
  qsizetype size = 0;
  for (const QString& s : arr) size += s.size() + 1;
  r.reserve(size);
  for (const QString& s : arr) {
    r += QuoteCsvField(s, sep);
    r += sep;
  }
  if (!r.isEmpty()) r.chop(1);
  return r;
}

QString JoinCsvFieldsOpenArray(QChar sep, std::initializer_list<QString> fields) {
  return JoinCsvFields(sep, TStringsArray(fields));
}

bool IsInSepList(const QString& list, const QString& sep, const QString& value) {
  if (list == value) return true;
  if (list.isEmpty()) return false;
  TStringsArray f;
  SplitByStr(list, sep, f);
  return f.contains(value);
}

QString UniqueSepList(const QString& text, QChar sep) {
  if (text.isEmpty()) return QString();
  TStringsArray f;
  if (SplitCsvLine(text, sep, f) == 0) return QString();
  TStringsArray kept;
  for (const QString& field : f) {
    const QString v = TrimBlanks(DelCtrlCharsAll(field));
    if (v.isEmpty() || kept.contains(v)) continue;
    kept.append(v);
  }
  return JoinStrArray(sep, kept, true);
}

void AddSplitToList(const QString& line, const QString& sep, TStringList* list,
                    bool allowDuplicates, bool keepEmpty) {
  if (!list || line.isEmpty()) return;
  TStringsArray f;
  SplitByStr(line, sep, f);
  for (const QString& s : f) {
    if (s.isEmpty() && !keepEmpty) continue;
    if (!allowDuplicates && list->IndexOf(s) >= 0) continue;
    list->Add(s);
  }
}

int ListCountNonEmpty(const TStringList* list) {
  if (!list) return 0;
  int n = 0;
  for (int i = 0; i < list->Count(); ++i)
    if (!list->Strings(i).isEmpty()) ++n;
  return n;
}

// ------------------------------------------------------------------ arrays
void InitStrArray(TStringsArray& arr, int count, const QString& text) {
  arr.clear();
  for (int i = 0; i < count; ++i) arr.append(text);
}

void GrowStrArray(TStringsArray& arr, const QString& text, int count) {
  while (arr.size() < count) arr.append(text);
}

void AddToStrArray(TStringsArray& arr, const QString& text) { arr.append(text); }

void DeleteFromStrArray(int index, TStringsArray& arr) {
  if (index >= 0 && index < arr.size()) arr.removeAt(index);
}

void ClearStrArray(TStringsArray& arr) {
  for (QString& s : arr) s.clear();
}

void FillStrArray(TStringsArray& arr, const QString& text) {
  for (QString& s : arr) s = text;
}

void CopyStrArray(const TStringsArray& src, TStringsArray& dest) { dest = src; }

TStringsArray MakeStrArray(std::initializer_list<QString> texts) { return TStringsArray(texts); }
TDblStrArray MakeDblStrArray(std::initializer_list<TDblStrRec> recs) { return TDblStrArray(recs); }
TStrAnsiWideArray MakeStrAnsiWideArray(std::initializer_list<TStrAnsiWideRec> recs) {
  return TStrAnsiWideArray(recs);
}

int IndexInStrArray(const QString& text, const TStringsArray& arr) {
  return int(arr.indexOf(text));
}

bool IsStrArrayEmpty(const TStringsArray& arr) { return CountNonEmpty(arr) == 0; }

int CountNonEmpty(const TStringsArray& arr) {
  int n = 0;
  for (const QString& s : arr)
    if (!s.isEmpty()) ++n;
  return n;
}

void FillIntArray(TIntegerArray& arr, int32_t value) { arr.fill(value); }
void FillBoolArray(TGenBoolArray& arr, bool value) { arr.fill(value); }
void InitBoolArray(TGenBoolArray& arr, int length, bool value) {
  if (length < 0) return;
  arr.resize(length);
  arr.fill(value);
}
void FillByteArray(TBoolArray& arr, bool value) { arr.fill(value ? 1 : 0); }
void InitByteArray(TBoolArray& arr, int length, bool value) {
  if (length < 0) return;
  arr.resize(length);
  arr.fill(value ? 1 : 0);
}

// ------------------------------------------------------------- point names
void SplitNameNumber(const QString& name, QString& prefix, QString& number, QString& suffix) {
  const QString t = TrimBlanks(name);
  prefix.clear();
  number.clear();
  suffix.clear();
  if (t.isEmpty()) return;
  qsizetype e = t.size();
  if (!IsDigitChar(t.back())) {
    while (e > 0 && !IsDigitChar(t.at(e - 1))) --e;
    suffix = t.mid(e);
  }
  qsizetype b = e;
  while (b > 0 && IsDigitChar(t.at(b - 1))) --b;
  number = t.mid(b, e - b);
  prefix = TrimBlanks(t.left(b));
  if (prefix.isEmpty() && number.isEmpty()) {
    prefix = suffix;
    suffix.clear();
  }
}

QString IncNameNumber(const QString& name, int step) {
  QString prefix, number, suffix;
  SplitNameNumber(name, prefix, number, suffix);
  if (number.isEmpty()) return TrimBlanks(name);
  const int64_t sum = int64_t(StrToIntOr0(number)) + step;
  return prefix + QString::number(sum) + suffix;
}

}  // namespace plovit

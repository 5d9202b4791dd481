#include "UtilLstStr.h"

#include <QRegularExpression>
#include <QSet>

namespace plovit {

namespace {
bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
}  // namespace

int CompareLogical(const QString& a, const QString& b) {
  qsizetype i = 0, j = 0;
  const qsizetype na = a.size(), nb = b.size();
  while (i < na && j < nb) {
    if (IsAsciiDigit(a.at(i)) && IsAsciiDigit(b.at(j))) {
      qsizetype ei = i, ej = j;
      while (ei < na && IsAsciiDigit(a.at(ei))) ++ei;
      while (ej < nb && IsAsciiDigit(b.at(ej))) ++ej;
      qsizetype si = i, sj = j;  // skip leading zeros, then compare by length and digits
      while (si < ei - 1 && a.at(si) == u'0') ++si;
      while (sj < ej - 1 && b.at(sj) == u'0') ++sj;
      const qsizetype li = ei - si, lj = ej - sj;
      if (li != lj) return li < lj ? -1 : 1;
      for (qsizetype k = 0; k < li; ++k)
        if (a.at(si + k) != b.at(sj + k)) return a.at(si + k) < b.at(sj + k) ? -1 : 1;
      i = ei;
      j = ej;
      continue;
    }
    if (a.at(i) == b.at(j)) {
      ++i;
      ++j;
      continue;
    }
    const QChar ca = a.at(i).toCaseFolded(), cb = b.at(j).toCaseFolded();
    if (ca != cb) {
      const int c = QStringView(&ca, 1).compare(QStringView(&cb, 1), Qt::CaseInsensitive);
      if (c != 0) return c < 0 ? -1 : 1;
      return ca < cb ? -1 : 1;
    }
    ++i;
    ++j;
  }
  if (i < na) return 1;
  if (j < nb) return -1;
  return 0;
}

int CompareItemsLogical(const TStringList* list, int index1, int index2) {
  if (!list) return 0;
  return CompareLogical(list->Strings(index1), list->Strings(index2));
}

int CompareByLength(const TStringList* list, int index1, int index2) {
  if (!list) return 0;
  return int(list->Strings(index1).size() - list->Strings(index2).size());
}

int CompareByObjectInt(const TStringList* list, int index1, int index2) {
  if (!list) return 0;
  return int(uint32_t(list->ObjectInt(index1)) - uint32_t(list->ObjectInt(index2)));
}

namespace {
template <typename Pred>
int FirstIndex(const TStringList* list, Pred pred) {
  if (!list) return -1;
  for (int i = 0; i < list->Count(); ++i)
    if (pred(list->Strings(i))) return i;
  return -1;
}

template <typename Pred>
void AllIndexes(const TStringList* list, TIntegerArray& indexes, Pred pred) {
  indexes.clear();
  if (!list) return;
  for (int i = 0; i < list->Count(); ++i)
    if (pred(list->Strings(i))) indexes.append(i);
}
}  // namespace

int ListIndexOfMatch(const TStringList* list, const QString& word, bool strict) {
  if (word.isEmpty()) return -1;
  return FirstIndex(list, [&](const QString& s) { return MatchText(s, QString(), word, strict); });
}

int IndexOfLineMatchingPrefix(const TStringList* list, const QString& prefix, const QString& word,
                              bool strict) {
  if (word.isEmpty()) return -1;
  return FirstIndex(list, [&](const QString& s) { return MatchTextPrefix(s, prefix, word, strict); });
}

int IndexOfLineWithAllWords(const TStringList* list, const TStringsArray& words, bool ignoreCase,
                            bool ignoreDiacritics, bool separators) {
  if (words.isEmpty()) return -1;
  return FirstIndex(list, [&](const QString& s) {
    return MatchTextAll(s, words, ignoreCase, ignoreDiacritics, separators);
  });
}

void ListMatchIndexes(const TStringList* list, const QString& word, bool strict,
                      TIntegerArray& indexes) {
  AllIndexes(list, indexes, [&](const QString& s) { return MatchText(s, QString(), word, strict); });
}

void IndexesOfLinesMatchingPrefix(const TStringList* list, const QString& prefix,
                                  const QString& word, bool strict, TIntegerArray& indexes) {
  AllIndexes(list, indexes, [&](const QString& s) { return MatchTextPrefix(s, prefix, word, strict); });
}

void IndexesOfLinesWithAllWords(const TStringList* list, const TStringsArray& words,
                                bool ignoreCase, bool ignoreDiacritics, bool separators,
                                TIntegerArray& indexes) {
  AllIndexes(list, indexes, [&](const QString& s) {
    return MatchTextAll(s, words, ignoreCase, ignoreDiacritics, separators);
  });
}

int ListIndexOfAnyField(const TStringList* list, const QString& text, QChar sep) {
  if (!list) return -1;
  if (!text.contains(sep)) return list->IndexOf(text);
  TStringsArray fields;
  SplitCsvLine(text, sep, fields);
  for (const QString& f : fields) {
    const int i = list->IndexOf(f);
    if (i >= 0) return i;
  }
  return -1;
}

bool ListHasAnyField(const TStringList* list, const QString& text, QChar sep) {
  return ListIndexOfAnyField(list, text, sep) >= 0;
}

QString ListGetStr(const TStringList* list, int index) {
  if (!list || index < 0 || index >= list->Count()) return QString();
  return list->Strings(index);
}

void ListSetObject(TStringList* list, int index, intptr_t obj) {
  if (list && index >= 0 && index < list->Count()) list->SetObject(index, obj);
}

void ListToStrArray(const TStringList* list, TStringsArray& arr) {
  if (!list || list->Count() == 0) return;
  arr = list->ToStringList();
}

void ListAddStr(const QString& text, TStringList* list, bool allowDuplicates, bool allowEmpty) {
  if (!list) return;
  if (text.isEmpty() && !allowEmpty) return;
  if (!allowDuplicates && list->IndexOf(text) >= 0) return;
  list->Add(text);
}

void StrArrayToList(const TStringsArray& arr, TStringList* list, bool allowDuplicates,
                    bool allowEmpty) {
  for (const QString& s : arr) ListAddStr(s, list, allowDuplicates, allowEmpty);
}

void ListAddList(const TStringList* source, TStringList* target, bool allowDuplicates,
                 bool allowEmpty) {
  if (!source || !target) return;
  const QStringList items = source->ToStringList();  // the source may be the target
  for (const QString& s : items) ListAddStr(s, target, allowDuplicates, allowEmpty);
}

void ListSetCount(TStringList* list, int count) {
  if (!list) return;
  if (count <= 0) {
    list->Clear();
    return;
  }
  while (list->Count() < count) list->Add(QString());
  while (list->Count() > count) list->Delete(list->Count() - 1);
}

void ListReverse(TStringList* list) {
  if (!list || list->Count() < 2) return;
  std::reverse(list->Items().begin(), list->Items().end());
}

QString ListJoinText(const QString& sep, const QString& lastSep, const TStringList* list) {
  if (!list) return QString();
  QString r;
  const int n = list->Count();
  for (int i = 0; i < n; ++i) {
    r += list->Strings(i);
    if (i < n - 2) r += sep;
    else if (i == n - 2) r += lastSep;
  }
  return r;
}

void ListJoinNumberRuns(TStringList* list, const QString& sep) {
  if (!list) return;
  ListDelEmpty(list);
  const int n = list->Count();
  if (n <= 2) return;
  QStringList texts = list->ToStringList();
  QList<bool> isNum(n);
  QList<int32_t> val(n);
  for (int i = 0; i < n; ++i) {
    isNum[i] = IsIntInRange(texts.at(i), 0, 2147483647, false);
    val[i] = isNum[i] ? StrToIntOr0(texts.at(i)) : 0;
  }
  auto follows = [&](int k) {
    return isNum[k] && isNum[k - 1] && int64_t(val[k]) == int64_t(val[k - 1]) + 1;
  };
  int i = 0;
  while (i <= n - 2) {
    if (isNum[i]) {
      int k = i + 1;
      while (k < n && follows(k)) ++k;
      if (k - i >= 3) {
        texts[i] = texts.at(i) + sep + texts.at(k - 1);
        for (int j = i + 1; j < k; ++j) texts[j].clear();
        i = k;
        continue;
      }
    }
    ++i;
  }
  list->Clear();
  for (const QString& t : texts)
    if (!t.isEmpty()) list->Add(t);
}

bool ListFindDuplicate(const TStringList* list, int& index1, int& index2) {
  index1 = index2 = -1;
  if (!list || list->Count() < 2) return false;
  for (int i = 0; i < list->Count(); ++i)
    for (int j = i + 1; j < list->Count(); ++j)
      if (list->Strings(i) == list->Strings(j)) {
        index1 = i;
        index2 = j;
        return true;
      }
  return false;
}

void ListDelDuplicates(TStringList* list) {
  if (!list) return;
  QSet<QString> seen;
  auto& items = list->Items();
  QList<TStringList::Item> kept;
  kept.reserve(items.size());
  for (const auto& it : items)
    if (!seen.contains(it.Str)) {
      seen.insert(it.Str);
      kept.append(it);
    }
  items = kept;
}

void ListDelEmpty(TStringList* list) {
  if (!list) return;
  list->Items().removeIf([](const TStringList::Item& it) { return it.Str.isEmpty(); });
}

void ListDelTrailingEmpty(TStringList* list) {
  if (!list) return;
  while (list->Count() > 0 && list->Strings(list->Count() - 1).isEmpty()) list->Delete(list->Count() - 1);
}

bool SameLists(const TStringList* a, const TStringList* b) {
  if (a == b) return a != nullptr;
  if (!a || !b || a->Count() != b->Count()) return false;
  for (int i = 0; i < a->Count(); ++i)
    if (a->Strings(i) != b->Strings(i)) return false;
  return true;
}

bool SameLines(const QString& a, const QString& b) {
  // Lines end at CR LF, CR or LF; a final line break opens no further line.
  auto lines = [](const QString& s) {
    QStringList l = s.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return TStringList(l);
  };
  const TStringList la = lines(a), lb = lines(b);
  return SameLists(&la, &lb);
}

}  // namespace plovit

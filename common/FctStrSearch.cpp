// Searches, comparisons and word tests of FctStr.
#include "FctStr.h"

#include "ConvVal.h"

namespace plovit {

namespace {
QString Fold7(const QString& s) { return QString::fromLatin1(UnicodeToAscii(s)); }

QString Prepare(const QString& s, bool ignoreCase, bool ignoreDiacritics) {
  const QString r = ignoreDiacritics ? Fold7(s) : s;
  return ignoreCase ? UpperAscii(r) : r;
}

TStringsArray Words(const QString& text) {
  TStringsArray w;
  SplitCsvLine(text, u' ', w);
  return w;
}

bool IsNumberChar(QChar c) {
  if (c.isSurrogate()) return false;
  const QChar::Category cat = c.category();
  return cat == QChar::Number_DecimalDigit || cat == QChar::Number_Letter || cat == QChar::Number_Other;
}
}  // namespace

int PosOpt(const QString& sub, const QString& text, bool ignoreCase, bool ignoreDiacritics) {
  if (sub.isEmpty()) return 0;
  if (ignoreDiacritics) return PosNoDiacritics(sub, text, ignoreCase);
  if (ignoreCase) return int(UpperAscii(text).indexOf(UpperAscii(sub))) + 1;
  return int(text.indexOf(sub)) + 1;
}

bool FindStrEx(const QString& sub, const QString& text, bool ignoreCase, bool ignoreDiacritics,
               int32_t& pos) {
  pos = 0;
  if (sub.isEmpty() || text.isEmpty()) return false;
  pos = PosOpt(sub, text, ignoreCase, ignoreDiacritics);
  return pos > 0;
}

bool ContainsStrEx(const QString& sub, const QString& text, bool ignoreCase, bool ignoreDiacritics) {
  int32_t pos;
  return FindStrEx(sub, text, ignoreCase, ignoreDiacritics, pos);
}

bool ContainsNoCase(const QString& sub, const QString& text) {
  if (sub.isEmpty()) return false;
  return UpperStr(text).contains(UpperStr(sub));
}

bool ContainsAny(const TStringsArray& subs, const QString& text, bool ignoreCase,
                 bool ignoreDiacritics) {
  if (text.isEmpty()) return false;
  for (const QString& s : subs)
    if (!s.isEmpty() && ContainsStrEx(s, text, ignoreCase, ignoreDiacritics)) return true;
  return false;
}

bool SameTextEx(const QString& a, const QString& b, bool ignoreCase, bool ignoreDiacritics) {
  if (a.isEmpty() || b.isEmpty()) return a.isEmpty() && b.isEmpty();
  return Prepare(a, ignoreCase, ignoreDiacritics) == Prepare(b, ignoreCase, ignoreDiacritics);
}

bool BeginsWith(const QString& prefix, const QString& text, bool ignoreCase) {
  if (prefix.isEmpty() || text.size() < prefix.size()) return false;
  const QString head = text.left(prefix.size());
  return ignoreCase ? UpperAscii(head) == UpperAscii(prefix) : head == prefix;
}

bool BeginsWithAny(std::initializer_list<QString> prefixes, const QString& text, bool ignoreCase) {
  for (const QString& p : prefixes)
    if (BeginsWith(p, text, ignoreCase)) return true;
  return false;
}

bool EndsWith(const QString& suffix, const QString& text, bool ignoreCase) {
  if (text.size() < suffix.size()) return false;
  const QString tail = text.right(suffix.size());
  return ignoreCase ? UpperAscii(tail) == UpperAscii(suffix) : tail == suffix;
}

bool HasWord(const QString& text, const QString& word, bool ignoreCase, bool ignoreDiacritics,
             bool separators) {
  QString t = Prepare(text, ignoreCase, ignoreDiacritics);
  QString w = Prepare(word, ignoreCase, ignoreDiacritics);
  if (t.isEmpty() || w.isEmpty()) return false;
  if (separators) {
    t = ReplaceSeparators(t, QStringLiteral(" "), true);
    w = ReplaceSeparators(w, QStringLiteral(" "), true);
  }
  if (w.contains(u' ')) return t.contains(w);
  return Words(t).contains(w);
}

bool ContainsAllWords(const QString& words, const QString& text, bool ignoreCase, bool separators) {
  if (words.isEmpty() || text.isEmpty()) return false;
  QString w = ignoreCase ? UpperAscii(words) : words;
  QString t = ignoreCase ? UpperAscii(text) : text;
  if (separators) {
    w = ReplaceSeparators(w, QStringLiteral(" "), true);
    t = ReplaceSeparators(t, QStringLiteral(" "), true);
  }
  const TStringsArray list = Words(w);
  for (const QString& x : list)
    if (x.isEmpty() || !t.contains(x)) return false;
  return true;
}

bool MatchText(const QString& text, const QString& prefix, const QString& word, bool strict) {
  if (text.isEmpty() || word.isEmpty()) return false;
  if (!HasWord(text, word, true, false, true)) return false;
  if (!strict) return true;
  const QString w = ReplaceSeparators(word, QStringLiteral(" "), true);
  QString t = text;
  if (!prefix.isEmpty()) {
    const qsizetype p = t.indexOf(prefix);
    if (p >= 0) t.remove(p, prefix.size());
  }
  t = ReplaceSeparators(t, QStringLiteral(" "), true);
  for (QChar& c : t)
    if (!IsNumberChar(c)) c = u' ';
  if (!w.isEmpty()) {
    const qsizetype p = t.indexOf(w);
    if (p >= 0) t.remove(p, w.size());
  }
  return TrimBlanks(t).isEmpty();
}

bool MatchTextPrefix(const QString& text, const QString& prefix, const QString& word, bool strict) {
  if (text.isEmpty() || word.isEmpty() || prefix.isEmpty()) return false;
  return BeginsWith(prefix, text, true) && MatchText(text, prefix, word, strict);
}

bool MatchTextAll(const QString& text, const TStringsArray& words, bool ignoreCase,
                  bool ignoreDiacritics, bool separators) {
  if (text.isEmpty() || words.isEmpty()) return false;
  for (const QString& w : words)
    if (!HasWord(text, w, ignoreCase, ignoreDiacritics, separators)) return false;
  return true;
}

bool MarkWordPositionsA(const TAnsiStringsArray& words, const QByteArray& text, bool ignoreCase,
                        bool separators, QByteArray& mask) {
  mask.clear();
  if (words.isEmpty() || text.isEmpty()) return false;
  QByteArray t = ignoreCase ? UpperAsciiA(text) : text;
  if (separators) t = ReplaceSeparatorsA(t, " ", true);
  mask = QByteArray(t.size(), ' ');
  for (const QByteArray& w : words) {
    if (w.isEmpty()) continue;
    const qsizetype p = t.indexOf(w);
    if (p < 0) {
      mask = QByteArray(t.size(), ' ');
      return false;
    }
    mask = InsertMarkA(mask, w, int(p + 1));
  }
  qsizetype b = 0, e = mask.size();
  while (b < e && static_cast<unsigned char>(mask.at(b)) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(mask.at(e - 1)) <= 32) --e;
  mask = mask.mid(b, e - b);
  return true;
}

void FindCharRun(const QString& text, QChar c, int32_t& pos, int32_t& len) {
  len = int32_t(text.count(c));
  pos = 0;
  if (len == 0) return;
  const qsizetype p = text.indexOf(QString(len, c));
  pos = p < 0 ? 0 : int32_t(p + 1);
}

}  // namespace plovit

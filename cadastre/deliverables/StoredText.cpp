#include "StoredText.h"

#include <algorithm>

#include "ConvVal.h"

namespace plovit::cadastre::regcad {

namespace {

// The value of an RTF "\'hh" or "\uN" word's digits, or -1.
int StoredHex(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

}  // namespace

QString StoredToPlain(const QString& s) {
  QString out;
  out.reserve(s.size());
  int uc = 1;  // fallback characters after a "\u" word
  const qsizetype n = s.size();
  qsizetype i = 0;
  // The fallback of a "\u" word: up to uc characters, never an RTF word.
  const auto skipFallback = [&] {
    for (int k = 0; k < uc && i < n && s.at(i) != u'\\'; ++k) ++i;
  };
  while (i < n) {
    const QChar c = s.at(i);
    if (c != u'\\' || i + 1 >= n) {
      out += c;
      ++i;
      continue;
    }
    const QChar d = s.at(i + 1);
    if (d == u'\\' || d == u'{' || d == u'}') {
      out += d;
      i += 2;
      continue;
    }
    if (d == u'\'' && i + 3 < n && StoredHex(s.at(i + 2)) >= 0 && StoredHex(s.at(i + 3)) >= 0) {
      const char byte = char(StoredHex(s.at(i + 2)) * 16 + StoredHex(s.at(i + 3)));
      out += DecodeCodePage(QByteArray(1, byte));
      i += 4;
      continue;
    }
    // A word: letters, then an optional signed number, then one blank that
    // belongs to it.
    qsizetype j = i + 1;
    while (j < n && s.at(j).unicode() < 128 && s.at(j).isLetter()) ++j;
    const QString word = s.mid(i + 1, j - i - 1);
    qsizetype k = j;
    if (k < n && s.at(k) == u'-') ++k;
    while (k < n && s.at(k).isDigit()) ++k;
    const QString num = s.mid(j, k - j);
    const bool hasNum = !num.isEmpty() && num != QStringLiteral("-");
    qsizetype end = k;
    if (end < n && s.at(end) == u' ') ++end;
    if (word == QStringLiteral("par") || word == QStringLiteral("line")) {
      out += u'\n';
    } else if (word == QStringLiteral("tab")) {
      out += u'\t';
    } else if (word == QStringLiteral("uc") && hasNum) {
      uc = std::max(0, num.toInt());
    } else if (word == QStringLiteral("u") && hasNum) {
      int v = num.toInt();
      if (v < 0) v += 65536;
      out += QChar(char16_t(v));
      i = end;
      skipFallback();
      continue;
    } else {
      out += s.mid(i, k - i);  // a word this text does not use: as written
      i = k;
      continue;
    }
    i = end;
  }
  return out;
}

QString OptText(const QString& stored) { return EscapeRtfText(StoredToPlain(stored), rbPar); }

}  // namespace plovit::cadastre::regcad

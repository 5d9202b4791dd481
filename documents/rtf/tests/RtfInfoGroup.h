// Reads the document information group ("{\info{\title …}{\author …}…}") of
// an RTF text back into plain texts, the way a reader does: escaped braces
// and backslashes, "\'hh" and "\uN" with its fallback. The texts of a group
// that does not close where it should come out wrong, so a test sees the
// break. Header only, for tests.
#pragma once

#include <QMap>
#include <QString>

namespace plovit::test {

// The fields of the first information group; "!balanced" is "no" when the
// braces of the whole document do not balance.
inline QMap<QString, QString> RtfInfoFields(const QString& rtf) {
  QMap<QString, QString> out;
  int depth = 0;
  for (qsizetype i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == u'\\') ++i;
    else if (rtf[i] == u'{') ++depth;
    else if (rtf[i] == u'}' && --depth < 0) break;
  }
  out[QStringLiteral("!balanced")] = depth == 0 ? QStringLiteral("yes") : QStringLiteral("no");
  qsizetype i = rtf.indexOf(QStringLiteral("{\\info"));
  if (i < 0) return out;
  i += 6;
  while (i < rtf.size() && rtf[i] == u'{') {
    // "{\name text}"
    qsizetype j = i + 2;
    QString name;
    while (j < rtf.size() && rtf[j].isLetter()) name += rtf[j++];
    if (j < rtf.size() && rtf[j] == u' ') ++j;
    QString text;
    while (j < rtf.size() && rtf[j] != u'}') {
      if (rtf[j] == u'{') return out;  // a stray brace: the group is broken
      if (rtf[j] != u'\\') {
        text += rtf[j++];
        continue;
      }
      const QChar c = j + 1 < rtf.size() ? rtf[j + 1] : QChar();
      if (c == u'\\' || c == u'{' || c == u'}') {
        text += c;
        j += 2;
      } else if (c == u'\'') {
        text += QChar(char16_t(rtf.mid(j + 2, 2).toInt(nullptr, 16)));
        j += 4;
      } else {
        // a control word: "\uc2" is skipped, "\uN" gives N and skips its
        // fallback letter and the blank after it.
        qsizetype k = j + 1;
        QString word;
        while (k < rtf.size() && rtf[k].isLetter()) word += rtf[k++];
        QString num;
        while (k < rtf.size() && (rtf[k].isDigit() || rtf[k] == u'-')) num += rtf[k++];
        if (word == QStringLiteral("u")) {
          text += QChar(char16_t(num.toInt() & 0xFFFF));
          if (k < rtf.size() && rtf[k] != u'\\' && rtf[k] != u'}' && rtf[k] != u' ') ++k;
        }
        if (k < rtf.size() && rtf[k] == u' ') ++k;
        j = k;
      }
    }
    out[name] = text;
    i = j + 1;
  }
  return out;
}

}  // namespace plovit::test

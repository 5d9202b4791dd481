// LispText: escaping of LISP string contents.
#include "LispText.h"

namespace plovit {

namespace {

// Appends the escape of a character that cannot stand as itself in a LISP
// string; false for a character that can.
bool LispTextControl(QChar c, QString& out) {
  const char16_t u = c.unicode();
  switch (u) {
    case u'\n': out += QLatin1String("\\n"); return true;
    case u'\r': out += QLatin1String("\\r"); return true;
    case u'\t': out += QLatin1String("\\t"); return true;
    case 27: out += QLatin1String("\\e"); return true;
    default: break;
  }
  if (u >= 32 && u != 127) return false;
  out += u'\\';
  out += QChar(u'0' + ((u >> 6) & 7));
  out += QChar(u'0' + ((u >> 3) & 7));
  out += QChar(u'0' + (u & 7));
  return true;
}

}  // namespace

QString LispEscape(const QString& text) {
  QString out;
  out.reserve(text.size() + 8);
  for (const QChar c : text) {
    if (c == u'\\') out += QLatin1String("\\\\");
    else if (c == u'"') out += QLatin1String("\\\"");
    else if (!LispTextControl(c, out)) out += c;
  }
  return out;
}

QString LispString(const QString& text) { return u'"' + LispEscape(text) + u'"'; }

QString LispEscapeKeepCodes(const QString& text) {
  QString out;
  out.reserve(text.size() + 8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u'\\') {
      const bool pairs = i + 1 < text.size() && text.at(i + 1).unicode() >= 32 && text.at(i + 1).unicode() != 127;
      if (pairs) {
        out += c;
        out += text.at(++i);
      } else {
        out += QLatin1String("\\\\");
      }
    } else if (c == u'"') {
      out += QLatin1String("\\\"");
    } else if (!LispTextControl(c, out)) {
      out += c;
    }
  }
  return out;
}

QString MTextEscape(const QString& text) {
  QString out;
  out.reserve(text.size() + 4);
  for (const QChar c : text) {
    if (c == u'\\' || c == u'{' || c == u'}') out += u'\\';
    out += c;
  }
  return out;
}

QString WcMatchLiteral(const QString& name) {
  static const QString special = QStringLiteral("#@.*?~[]-,`");
  QString out;
  out.reserve(name.size() + 4);
  for (const QChar c : name) {
    if (special.contains(c)) out += u'`';
    out += c;
  }
  return out;
}

}  // namespace plovit

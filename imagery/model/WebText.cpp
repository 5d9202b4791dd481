#include "WebText.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include "AnsiCodec.h"

namespace plovit::imagery {

QString DecodeHttpText(const QByteArray& body, const QString& mediaType) {
  if (mediaType.contains(QStringLiteral("UTF-8"), Qt::CaseInsensitive)) {
    QByteArray b = body;
    if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
    return QString::fromUtf8(b);
  }
  if (const auto enc = QStringConverter::encodingForData(body)) {
    QStringDecoder d(*enc, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    QString s = d.decode(body);
    if (s.startsWith(QChar(0xFEFF))) s.remove(0, 1);
    return s;
  }
  return AnsiDecode(body);
}

namespace {

QString DecodeEntity(const QString& name, bool& ok) {
  ok = true;
  if (name == QStringLiteral("quot")) return QStringLiteral("\"");
  if (name == QStringLiteral("apos")) return QStringLiteral("'");
  if (name == QStringLiteral("gt")) return QStringLiteral(">");
  if (name == QStringLiteral("lt")) return QStringLiteral("<");
  if (name == QStringLiteral("amp")) return QStringLiteral("&");
  if (name == QStringLiteral("nbsp")) return QStringLiteral(" ");
  if (name.startsWith(u'#')) {
    bool num = false;
    const uint code = name.size() > 1 && (name[1] == u'x' || name[1] == u'X') ? name.mid(2).toUInt(&num, 16)
                                                                              : name.mid(1).toUInt(&num, 10);
    if (num && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
      const char32_t c = code;
      return QString::fromUcs4(&c, 1);
    }
  }
  ok = false;
  return {};
}

bool IsBreakTag(const QString& tag) {
  static const QStringList breaks = {QStringLiteral("br"),  QStringLiteral("br/"), QStringLiteral("/div"),
                                     QStringLiteral("p"),   QStringLiteral("/p"),  QStringLiteral("/li"),
                                     QStringLiteral("/tr"), QStringLiteral("/h1"), QStringLiteral("/h2"),
                                     QStringLiteral("/h3"), QStringLiteral("/h4"), QStringLiteral("/h5"),
                                     QStringLiteral("/h6"), QStringLiteral("/title")};
  return breaks.contains(tag);
}

}  // namespace

QString HtmlToPlainText(const QString& html) {
  QString out;
  auto blank = [&out] {
    if (!out.isEmpty() && !out.endsWith(u' ') && !out.endsWith(u'\n')) out += u' ';
  };
  auto lineBreak = [&out] {
    while (out.endsWith(u' ')) out.chop(1);
    if (!out.isEmpty() && !out.endsWith(u'\n')) out += u'\n';
  };
  QString skipUntil;  // the closing tag of a style or script element
  const qsizetype n = html.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = html[i];
    if (c == u'<') {
      const qsizetype end = html.indexOf(u'>', i + 1);
      if (end < 0) break;  // an unclosed tag ends the text
      const QString inner = html.mid(i + 1, end - i - 1).trimmed();
      QString tag = inner.section(QRegularExpression(QStringLiteral("\\s")), 0, 0).toLower();
      if (tag.endsWith(u'/') && tag.size() > 1 && tag != QStringLiteral("br/")) tag.chop(1);
      i = end + 1;
      if (!skipUntil.isEmpty()) {
        if (tag == skipUntil) skipUntil.clear();
        continue;
      }
      if (tag == QStringLiteral("style") || tag == QStringLiteral("script")) {
        if (!inner.endsWith(u'/')) skipUntil = u'/' + tag;
      } else if (IsBreakTag(tag)) {
        lineBreak();
      } else {
        blank();
      }
      continue;
    }
    if (!skipUntil.isEmpty()) {
      ++i;
      continue;
    }
    if (c == u'\n' || c == u'\r' || c == u'\t' || c == u' ') {
      blank();
      ++i;
      continue;
    }
    if (c == u'&') {
      const qsizetype semi = html.indexOf(u';', i + 1);
      if (semi > i + 1 && semi - i <= 12) {
        bool ok = false;
        const QString decoded = DecodeEntity(html.mid(i + 1, semi - i - 1), ok);
        if (ok) {
          out += decoded;
          i = semi + 1;
          continue;
        }
      }
    }
    out += c;
    ++i;
  }
  QStringList lines = out.split(u'\n');
  for (QString& l : lines) l = l.trimmed();
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  while (!lines.isEmpty() && lines.first().isEmpty()) lines.removeFirst();
  return lines.join(QStringLiteral("\r\n"));
}

}  // namespace plovit::imagery

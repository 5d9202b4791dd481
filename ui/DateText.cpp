#include "DateText.h"

#include <QStringList>

namespace plovit {

QString ToQtDateFormat(const QString& pattern, QChar sep) {
  QString out;
  bool inQuote = false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      inQuote = !inQuote;
      out += QLatin1Char('\'');
      continue;
    }
    if (inQuote) {
      out += c;
      continue;
    }
    switch (c.toLower().unicode()) {
      case 'd': out += QLatin1Char('d'); break;
      case 'm': out += QLatin1Char('M'); break;
      case 'y': out += QLatin1Char('y'); break;
      case 'h': out += QLatin1Char('h'); break;
      case 'n': out += QLatin1Char('m'); break;
      case 's': out += QLatin1Char('s'); break;
      case '/': out += QLatin1Char('\'') + QString(sep) + QLatin1Char('\''); break;
      default:
        if (c.isLetter())
          out += QLatin1Char('\'') + QString(c) + QLatin1Char('\'');
        else
          out += c;
    }
  }
  return out;
}

std::optional<QDate> ReadDateLenient(const QString& text, const QString& pattern, QChar sep) {
  // Order of day, month and year in the pattern.
  QString order;
  for (QChar c : pattern) {
    const QChar l = c.toLower();
    if ((l == QLatin1Char('d') || l == QLatin1Char('m') || l == QLatin1Char('y')) &&
        !order.contains(l))
      order += l;
  }
  if (order.size() != 3) order = QStringLiteral("dmy");
  QString t = text.trimmed();
  for (QChar c : {sep, QChar(u'.'), QChar(u'/'), QChar(u'-')})
    t.replace(c, QLatin1Char(' '));
  const QStringList parts = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (parts.size() != 3) return std::nullopt;
  int day = 0, month = 0, year = 0;
  for (int i = 0; i < 3; ++i) {
    const QString& p = parts[i];
    bool ok = false;
    const int v = p.toInt(&ok);
    if (!ok || p.size() > 4 || p.startsWith(QLatin1Char('+')) || p.startsWith(QLatin1Char('-')))
      return std::nullopt;
    switch (order[i].unicode()) {
      case 'd': day = v; break;
      case 'm': month = v; break;
      default:
        year = v;
        if (p.size() <= 2) {
          const int now = QDate::currentDate().year();
          year += (now / 100) * 100;
          if (year > now + 50) year -= 100;
          else if (year <= now - 50) year += 100;
        }
    }
  }
  const QDate d(year, month, day);
  if (!d.isValid()) return std::nullopt;
  return d;
}

QString FormatDateText(const QDate& date, const QString& pattern, QChar sep) {
  return date.toString(ToQtDateFormat(pattern, sep));
}

}  // namespace plovit

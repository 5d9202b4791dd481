#include "CadSim.h"

#include <QRegularExpression>

namespace plovit::cadsim {

bool Scenario::Parse(const QString& text, QString* error) {
  static const QRegularExpression line(QStringLiteral("^\\s*(\\*|\\d+)\\s*(?:=|\\s)\\s*(-?\\d+)\\s*$"));
  int number = 0;
  for (QString l : text.split(QLatin1Char('\n'))) {
    ++number;
    const int hash = l.indexOf(QLatin1Char('#'));
    if (hash >= 0) l.truncate(hash);
    if (l.trimmed().isEmpty()) continue;
    const auto m = line.match(l);
    bool okCode = true, okValue = false;
    const qint64 value = m.hasMatch() ? m.captured(2).toLongLong(&okValue) : 0;
    if (!m.hasMatch() || !okValue) {
      if (error) *error = QStringLiteral("scenario line %1 is not \"CODE RESULT\": %2").arg(number).arg(l.trimmed());
      return false;
    }
    any_ = true;
    if (m.captured(1) == QLatin1String("*")) {
      other_ = value;
      continue;
    }
    const quint64 code = m.captured(1).toULongLong(&okCode);
    if (!okCode) {
      if (error) *error = QStringLiteral("scenario line %1: code out of range").arg(number);
      return false;
    }
    byCode_[code].values.push_back(value);
  }
  return true;
}

qint64 Scenario::Answer(quint64 code) {
  const auto it = byCode_.find(code);
  if (it != byCode_.end()) {
    Answers& a = it->second;
    const qint64 v = a.values[std::min(a.next, a.values.size() - 1)];
    if (a.next < a.values.size()) ++a.next;
    return v;
  }
  if (other_) return *other_;
  return any_ ? 0 : 1;
}

QByteArray LogLine(quint64 code, const QString& text) {
  QString escaped;
  escaped.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '\\': escaped += QLatin1String("\\\\"); break;
      case '\n': escaped += QLatin1String("\\n"); break;
      case '\r': escaped += QLatin1String("\\r"); break;
      case '\t': escaped += QLatin1String("\\t"); break;
      default: escaped += c;
    }
  }
  return QByteArray::number(code) + ' ' + escaped.toUtf8();
}

}  // namespace plovit::cadsim

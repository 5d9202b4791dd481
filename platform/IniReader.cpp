#include "IniReader.h"

#include "UtilStream.h"

#include <QFile>

namespace plovit {

namespace {
QString Key(const QString& section, const QString& key) {
  return section.trimmed().toLower() + QLatin1Char('\n') + key.trimmed().toLower();
}
}  // namespace

bool IniReader::Load(const QString& path) {
  values_.clear();
  sections_.clear();
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return false;
  TEncodingType enc {};
  LoadText(DecodeFileBytes(bytes, enc));
  return true;
}

void IniReader::LoadText(const QString& text) {
  values_.clear();
  sections_.clear();
  QString section;
  for (QString line : text.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))) continue;
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
      section = t.mid(1, t.size() - 2).trimmed();
      sections_.insert(section.toLower(), true);
      continue;
    }
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0) continue;
    QString key = t.left(eq).trimmed();
    if (key.size() >= 2 && key.startsWith(QLatin1Char('"')) && key.endsWith(QLatin1Char('"')))
      key = key.mid(1, key.size() - 2);
    QString value = t.mid(eq + 1).trimmed();
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
      value = value.mid(1, value.size() - 2);
    const QString k = Key(section, key);
    if (!values_.contains(k)) values_.insert(k, value);  // the first of repeated keys counts
  }
}

std::optional<QString> IniReader::Value(const QString& section, const QString& key) const {
  const auto it = values_.constFind(Key(section, key));
  if (it == values_.constEnd()) return std::nullopt;
  return *it;
}

bool IniReader::HasSection(const QString& section) const {
  return sections_.contains(section.trimmed().toLower());
}

}  // namespace plovit

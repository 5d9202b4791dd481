#include "Registry.h"

#include "IniReader.h"

#include <QStandardPaths>

namespace plovit {

QString RegistryFile() {
  const QString env = qEnvironmentVariable("PLOVIT_REGISTRY_FILE");
  if (!env.isEmpty()) return env;
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Plovit/registry.ini");
}

std::optional<QString> RegistryReadString(const QString& keyPath, const QString& name) {
  // Read on each call: the file is small and read rarely, and tests change it.
  IniReader ini;
  if (!ini.Load(RegistryFile())) return std::nullopt;
  QString key = keyPath;
  key.replace(QLatin1Char('/'), QLatin1Char('\\'));
  return ini.Value(key, name);
}

std::optional<qint64> RegistryReadInt(const QString& keyPath, const QString& name) {
  const auto text = RegistryReadString(keyPath, name);
  if (!text) return std::nullopt;
  QString t = text->trimmed();
  bool ok = false;
  qint64 v = 0;
  if (t.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive))
    v = t.mid(6).toLongLong(&ok, 16);
  else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
    v = t.mid(2).toLongLong(&ok, 16);
  else
    v = t.toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return v;
}

}  // namespace plovit

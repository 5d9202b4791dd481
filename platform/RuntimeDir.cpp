#include "RuntimeDir.h"

namespace plovit {

QString BusDir(QString* error) {
  QString dir = qEnvironmentVariable("PLOVIT_BUS_DIR");
  if (dir.isEmpty()) return PrivateSubDir(QStringLiteral("bus"), error);
  if (!EnsurePrivateDir(dir, error)) return {};
  return dir;
}

}  // namespace plovit

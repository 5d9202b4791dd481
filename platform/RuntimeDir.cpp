#include "RuntimeDir.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace plovit {

namespace {
void SetError(QString* error, const QString& text) {
  if (error) *error = text;
}
}  // namespace

bool EnsurePrivateDir(const QString& path, QString* error) {
  if (path.isEmpty()) {
    SetError(error, QStringLiteral("no folder name"));
    return false;
  }
  const QByteArray native = QFile::encodeName(path);
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
    SetError(error, QStringLiteral("cannot create %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    return false;
  }
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0) {
    SetError(error, QStringLiteral("cannot read %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    SetError(error, QStringLiteral("%1 is not a directory").arg(path));
    return false;
  }
  if (st.st_uid != ::getuid()) {
    SetError(error, QStringLiteral("%1 belongs to another user").arg(path));
    return false;
  }
  if ((st.st_mode & 077) != 0) {
    SetError(error, QStringLiteral("%1 is open to other users (mode %2)")
                        .arg(path).arg(st.st_mode & 0777, 3, 8, QLatin1Char('0')));
    return false;
  }
  return true;
}

QString RuntimeDir(QString* error) {
  QString dir = qEnvironmentVariable("PLOVIT_RUNTIME_DIR");
  if (dir.isEmpty()) {
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat st {};
    if (!xdg.isEmpty() && ::stat(QFile::encodeName(xdg).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
        st.st_uid == ::getuid()) {
      dir = xdg + QStringLiteral("/plovit");
    } else {
      dir = QStringLiteral("/tmp/plovit-%1").arg(::getuid());
    }
  }
  if (!EnsurePrivateDir(dir, error)) return {};
  return dir;
}

QString BusDir(QString* error) {
  QString dir = qEnvironmentVariable("PLOVIT_BUS_DIR");
  if (dir.isEmpty()) {
    const QString runtime = RuntimeDir(error);
    if (runtime.isEmpty()) return {};
    dir = runtime + QStringLiteral("/bus");
  }
  if (!EnsurePrivateDir(dir, error)) return {};
  return dir;
}

}  // namespace plovit

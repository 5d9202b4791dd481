#include "PrivateDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace plovit {

namespace {
void PrivateDirSetError(QString* error, const QString& text) {
  if (error) *error = text;
}
}  // namespace

bool EnsurePrivateDir(const QString& path, QString* error) {
  if (path.isEmpty()) {
    PrivateDirSetError(error, QStringLiteral("no folder name"));
    return false;
  }
  const QByteArray native = QFile::encodeName(path);
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
    PrivateDirSetError(error, QStringLiteral("cannot create %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    return false;
  }
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0) {
    PrivateDirSetError(error, QStringLiteral("cannot read %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    PrivateDirSetError(error, QStringLiteral("%1 is not a directory").arg(path));
    return false;
  }
  if (st.st_uid != ::getuid()) {
    PrivateDirSetError(error, QStringLiteral("%1 belongs to another user").arg(path));
    return false;
  }
  if ((st.st_mode & 077) != 0) {
    PrivateDirSetError(error, QStringLiteral("%1 is open to other users (mode %2)")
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

QString PrivateSubDir(const QString& name, QString* error) {
  const QString runtime = RuntimeDir(error);
  if (runtime.isEmpty()) return {};
  const QString dir = runtime + u'/' + name;
  if (!EnsurePrivateDir(dir, error)) return {};
  return dir;
}

QString OwnedTempDirTemplate(const QString& dir, const QString& prefix) {
  return QDir(dir).filePath(QStringLiteral("%1-%2-XXXXXX").arg(prefix).arg(QCoreApplication::applicationPid()));
}

int RemoveOrphanedTempDirs(const QString& dir, const QString& prefix) {
  int removed = 0;
  const QString head = prefix + QLatin1Char('-');
  for (const QString& name : QDir(dir).entryList({head + QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString rest = name.mid(head.size());
    const qsizetype dash = rest.indexOf(QLatin1Char('-'));
    bool ok = false;
    const qint64 pid = dash > 0 ? rest.left(dash).toLongLong(&ok) : 0;
    if (!ok || pid <= 0 || pid == QCoreApplication::applicationPid()) continue;
    // Still running (or another user's, which is not this one's to remove).
    if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
    const QString path = QDir(dir).filePath(name);
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
    if (QDir(path).removeRecursively()) ++removed;
  }
  return removed;
}

}  // namespace plovit

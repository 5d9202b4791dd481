#include "InstanceMutex.h"

#include "RuntimeDir.h"

#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace plovit {

namespace {

// Names become file names: letters, digits, "_", "-" and "." only, not
// starting with "." (no path can be named through them).
QString LockPath(const QString& name, QString* error) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9_.-]{0,127}$"));
  if (!plain.match(name).hasMatch()) {
    if (error) *error = QStringLiteral("invalid mutex name: %1").arg(name);
    return {};
  }
  const QString dir = RuntimeDir(error);
  if (dir.isEmpty()) return {};
  return dir + QLatin1Char('/') + name + QStringLiteral(".lock");
}

// Open-file-description locks: testing one (F_OFD_GETLK) takes no lock, so a
// test never disturbs a process creating the mutex at the same moment.
bool SetOfdLock(int fd, short type, bool wait) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  for (;;) {
    if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

std::unique_ptr<NamedMutex> NamedMutex::Create(const QString& name, QString* error) {
  const QString path = LockPath(name, error);
  if (path.isEmpty()) return nullptr;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    if (error) *error = QStringLiteral("cannot open %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    return nullptr;
  }
  if (!SetOfdLock(fd, F_RDLCK, true)) {
    if (error) *error = QStringLiteral("cannot lock %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<NamedMutex>(new NamedMutex(fd));
}

NamedMutex::~NamedMutex() {
  if (fd_ >= 0) ::close(fd_);  // the lock ends with the open file
}

bool NamedMutexExists(const QString& name) {
  const QString path = LockPath(name, nullptr);
  if (path.isEmpty()) return false;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  const bool held = ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
  ::close(fd);
  return held;
}

}  // namespace plovit

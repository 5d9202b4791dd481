#include "FileLocks.h"

#include <QFile>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace plovit {

namespace {
int OpenForLock(const QString& path, bool forWrite) {
  // Non-blocking open so that a FIFO cannot hang the caller.
  const int flags = (forWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK;
  for (;;) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}
}  // namespace

bool TryLockFd(int fd, LockMode mode) {
  if (fd < 0) return false;
  const int op = (mode == LockMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
  for (;;) {
    if (::flock(fd, op) == 0) return true;
    if (errno != EINTR) return false;
  }
}

void UnlockFd(int fd) {
  if (fd >= 0) ::flock(fd, LOCK_UN);
}

std::unique_ptr<FileLock> FileLock::TryLock(const QString& path, LockMode mode, bool forWrite) {
  const int fd = OpenForLock(path, forWrite);
  if (fd < 0) return nullptr;
  if (!TryLockFd(fd, mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<FileLock>(new FileLock(fd));
}

std::unique_ptr<FileLock> FileLock::Lock(const QString& path, LockMode mode, int timeoutMs, bool forWrite) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    if (auto lock = TryLock(path, mode, forWrite)) return lock;
    if (std::chrono::steady_clock::now() >= deadline) return nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool IsFileLocked(const QString& path) {
  struct stat st {};
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
  const int fd = OpenForLock(path, false);
  if (fd < 0) return true;
  const bool free = TryLockFd(fd, LockMode::Exclusive);
  ::close(fd);  // closing releases the test lock
  return !free;
}

}  // namespace plovit

// Advisory file locks. The program takes an exclusive flock(2) lock on every
// file it holds open for writing; a file is "in use" when another process (or
// another open file of this one) holds such a lock, whatever program it is.
#pragma once

#include <QString>
#include <memory>

namespace plovit {

enum class LockMode { Shared, Exclusive };

// A lock held on an open file; released (and the file closed) on destruction.
class FileLock {
 public:
  // Opens the file (for reading; for reading and writing with forWrite) and
  // takes the lock without waiting. nullptr when the file cannot be opened or
  // a conflicting lock is held.
  static std::unique_ptr<FileLock> TryLock(const QString& path, LockMode mode = LockMode::Exclusive,
                                           bool forWrite = false);
  // The same, trying again for at most timeoutMs milliseconds.
  static std::unique_ptr<FileLock> Lock(const QString& path, LockMode mode, int timeoutMs,
                                        bool forWrite = false);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  int Fd() const { return fd_; }

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// Locks and unlocks a file that is already open (for instance the handle of
// a QFile); false when a conflicting lock is held.
bool TryLockFd(int fd, LockMode mode);
void UnlockFd(int fd);

// The "in use" test of the lock layer: true when the file exists and cannot
// be opened with exclusive access (a lock is held on it, or it cannot be
// opened at all). A missing file is not in use.
bool IsFileLocked(const QString& path);

}  // namespace plovit

// Named mutexes between processes of the suite. A named mutex is the lock file
// <runtime folder>/<name>.lock: a process that creates the mutex keeps the
// file open with a shared lock for the rest of its life (it never owns or
// waits on it); any other process can ask whether some process holds it. The
// lock goes away with the process, also when it dies.
#pragma once

#include <QString>
#include <memory>

namespace plovit {

// The mutex every running instance of the main program creates.
inline constexpr char kAppMutexName[] = "PlovitAppMutex";

class NamedMutex {
 public:
  // Creates (or joins) the named mutex; nullptr when the name is not a plain
  // file name or the runtime folder is unusable.
  static std::unique_ptr<NamedMutex> Create(const QString& name, QString* error = nullptr);
  ~NamedMutex();
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

 private:
  explicit NamedMutex(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// True when some process (this one included) holds the named mutex: what
// opening the mutex by name tells on the original system.
bool NamedMutexExists(const QString& name);

}  // namespace plovit

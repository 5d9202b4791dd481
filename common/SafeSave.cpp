#include "SafeSave.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QRandomGenerator>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace plovit {

namespace {

constexpr char kSafeSaveMark[] = ".plvsave-";
// A new file whose process still lives but that nobody locks is left alone
// this long (the moment between creating and locking it).
constexpr time_t kSafeSaveStaleSeconds = 60;

QString SafeSaveErrText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

QString SafeSaveFolderOf(const QString& file) {
  const QString abs = QFileInfo(file).absolutePath();
  return abs.isEmpty() ? QStringLiteral(".") : abs;
}

// Six letters or digits and the end of the name (the random part of a new
// file's name).
bool SafeSaveIsRandomSuffix(const char* suffix) {
  if (std::strlen(suffix) != 6) return false;
  for (const char* s = suffix; *s; ++s)
    if (!((*s >= 'a' && *s <= 'z') || (*s >= 'A' && *s <= 'Z') || (*s >= '0' && *s <= '9')))
      return false;
  return true;
}

// The target's name as the new file's name begins: at most
// kSafeSaveNameBytes bytes of it as the system takes it, whole characters,
// so that the new file's name is short whatever the target's (a target of
// the longest name the folder takes still saves).
constexpr qsizetype kSafeSaveNameBytes = 40;
QString SafeSaveNamePart(const QString& fileName) {
  if (QFile::encodeName(fileName).size() <= kSafeSaveNameBytes) return fileName;
  QString part;
  qsizetype bytes = 0;
  for (qsizetype i = 0; i < fileName.size();) {
    const qsizetype n = fileName.at(i).isHighSurrogate() && i + 1 < fileName.size() ? 2 : 1;
    const QString ch = fileName.mid(i, n);
    const qsizetype b = QFile::encodeName(ch).size();
    if (bytes + b > kSafeSaveNameBytes) break;
    part += ch;
    bytes += b;
    i += n;
  }
  return part.isEmpty() ? QStringLiteral("save") : part;
}

// Parses ".NAME.plvsave-PID-XXXXXX"; pid gets the number.
bool SafeSaveParseName(const char* name, long& pid) {
  if (name[0] != '.') return false;
  const char* mark = std::strstr(name + 1, kSafeSaveMark);
  if (!mark || mark == name + 1) return false;
  // The last mark counts (a user's name may hold the text too).
  for (const char* next = mark; (next = std::strstr(next + 1, kSafeSaveMark));) mark = next;
  const char* p = mark + sizeof(kSafeSaveMark) - 1;
  if (*p < '0' || *p > '9') return false;
  char* end = nullptr;
  errno = 0;
  pid = std::strtol(p, &end, 10);
  if (errno != 0 || pid <= 0 || *end != '-') return false;
  return SafeSaveIsRandomSuffix(end + 1);
}

// The new files of saves of earlier versions, which carry no process number:
// ".NAME.zip.XXXXXX" (ZIP entries added) and ".NAME.tco-new.EXT" (TCO).
bool SafeSaveIsEarlierName(const char* name) {
  if (name[0] != '.' || name[1] == '\0' || name[1] == '.') return false;
  const char* tco = std::strstr(name + 2, ".tco-new.");
  if (tco && tco[9] != '\0') return true;
  const std::size_t n = std::strlen(name);
  if (n < 1 + 1 + 5 + 6) return false;
  const char* suffix = name + n - 6;
  if (std::strncmp(suffix - 5, ".zip.", 5) != 0 && std::strncmp(suffix - 5, ".ZIP.", 5) != 0) return false;
  return SafeSaveIsRandomSuffix(suffix);
}

// When the process started (seconds since the epoch), from /proc; -1 when
// unknown; zombie is set for a process that has ended but not been reaped.
double SafeSaveProcessStart(long pid, bool& zombie) {
  zombie = false;
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
  FILE* f = std::fopen(path, "re");
  if (!f) return -1;
  char buf[1024] = {};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = '\0';
  // The command name is in parentheses and may hold anything: the fields
  // after the last ')' are the state (3) ... the start time in clock ticks
  // after boot (22).
  const char* p = std::strrchr(buf, ')');
  if (!p || p[1] != ' ') return -1;
  p += 2;
  zombie = *p == 'Z' || *p == 'X';
  unsigned long long ticks = 0;
  for (int field = 3; field < 22 && *p; ++field) {
    p = std::strchr(p, ' ');
    if (!p) return -1;
    ++p;
  }
  if (std::sscanf(p, "%llu", &ticks) != 1) return -1;
  static const double boot = [] {
    FILE* s = std::fopen("/proc/stat", "re");
    if (!s) return -1.0;
    char line[256];
    double t = -1;
    while (std::fgets(line, sizeof line, s))
      if (std::strncmp(line, "btime ", 6) == 0) t = std::strtod(line + 6, nullptr);
    std::fclose(s);
    return t;
  }();
  const long hz = ::sysconf(_SC_CLK_TCK);
  if (boot < 0 || hz <= 0) return -1;
  return boot + double(ticks) / double(hz);
}

std::atomic<pid_t> g_safeSavePid{0};

void SafeSaveForgetPid() { g_safeSavePid.store(0, std::memory_order_relaxed); }

// The process's number, asked of the system once (and again in a child made
// by fork, which has its own).
pid_t SafeSavePid() {
  static const int registered = ::pthread_atfork(nullptr, nullptr, SafeSaveForgetPid);
  (void)registered;
  pid_t pid = g_safeSavePid.load(std::memory_order_relaxed);
  if (pid == 0) {
    pid = ::getpid();
    g_safeSavePid.store(pid, std::memory_order_relaxed);
  }
  return pid;
}

// Whether the process that named a new file may still be writing it: it
// lives, has not ended unreaped, and did not start after the file was last
// written (a number taken again by a later process).
bool SafeSaveProcessLives(long pid, time_t fileWritten) {
  if (pid <= 0 || pid > INT32_MAX) return false;
  if (::kill(pid_t(pid), 0) != 0 && errno != EPERM) return false;
  bool zombie = false;
  const double started = SafeSaveProcessStart(pid, zombie);
  if (zombie) return false;
  // Start times are known to a clock tick; the file's time to a second.
  if (started >= 0 && started > double(fileWritten) + 2) return false;
  return true;
}

}  // namespace

TSaveTexts& SaveTexts() {
  static TSaveTexts t;
  return t;
}

const TSaveTexts& RomanianSaveTexts() {
  static const TSaveTexts t = [] {
    TSaveTexts r;
    r.English = false;
    r.MarkedReadOnly = QString::fromUtf8("Fişierul este marcat doar pentru citire.");
    r.NoSpace = QString::fromUtf8("Pe disc nu mai este spaţiu liber.");
    r.Quota = QString::fromUtf8("Cota de spaţiu pe disc a utilizatorului este epuizată.");
    r.TooLarge = QString::fromUtf8("Fişierul este mai mare decât permite discul.");
    r.ReadOnlyDisk = QString::fromUtf8("Discul este doar pentru citire.");
    r.NoPermission = QString::fromUtf8("Nu există permisiunea de a scrie fişierul în acest dosar.");
    r.Held = QString::fromUtf8("Fişierul este folosit de alt program.");
    r.SystemError = QString::fromUtf8("Eroare de sistem %1.");
    r.NotReplaced = QString::fromUtf8("Fişierul nu a fost înlocuit");
    r.NotAFile = QString::fromUtf8("Numele nu este al unui fişier");
    r.NotCreated = QString::fromUtf8("Fişierul nou nu a putut fi creat");
    r.NotWritten = QString::fromUtf8("Scrierea fişierului a eşuat");
    r.Kept = QString::fromUtf8("; fişierul a rămas cum era.");
    r.NothingSaved = QString::fromUtf8("; nu s-a salvat nimic.");
    r.IsFolder = QString::fromUtf8("„%1” este un dosar, nu un fişier.");
    return r;
  }();
  return t;
}

QString SaveFailureCause(const TSaveResult& result) {
  if (result.Ok()) return {};
  const TSaveTexts& t = SaveTexts();
  switch (result.Errno) {
    case 0:
      if (result.Fault == TSaveFault::ReadOnlyTarget) return t.MarkedReadOnly;
      // A folder (or another kind of entry) holds the name: that is the cause.
      if (result.Fault == TSaveFault::NotAFile) return result.Reason;
      return {};
    case ENOSPC:
      return t.NoSpace;
    case EDQUOT:
      return t.Quota;
    case EFBIG:
      return t.TooLarge;
    case EROFS:
      return t.ReadOnlyDisk;
    case EACCES:
    case EPERM:
      return t.NoPermission;
    case ETXTBSY:
    case EBUSY:
    case EWOULDBLOCK:
      return t.Held;
    default:
      return t.English ? SafeSaveErrText(result.Errno) + u'.' : t.SystemError.arg(result.Errno);
  }
}

QString SaveFailureOutcome(const TSaveResult& result, bool targetExists) {
  const TSaveTexts& t = SaveTexts();
  const QString now = targetExists ? t.Kept : t.NothingSaved;
  switch (result.Fault) {
    case TSaveFault::None:
      return {};
    case TSaveFault::ReadOnlyTarget:
    case TSaveFault::RenameFailed:
      return t.NotReplaced + now;
    case TSaveFault::NotAFile:
      return t.NotAFile + now;
    case TSaveFault::CannotCreate:
      return t.NotCreated + now;
    case TSaveFault::WriteFailed:
    case TSaveFault::SyncFailed:
      return t.NotWritten + now;
    case TSaveFault::Abandoned:
    case TSaveFault::Refused:
      return result.Reason;
  }
  return result.Reason;
}

bool IsSafeSaveFileName(const QString& fileName) {
  long pid = 0;
  return SafeSaveParseName(QFile::encodeName(QFileInfo(fileName).fileName()).constData(), pid);
}

namespace {

// What one look at a new file decided.
enum class TStaleLook { Gone, Removed, Kept };

// The names of the new files this process's saves are writing now (named
// before they are made, forgotten once renamed or removed): several saves at
// once see each other's through the folder's watch and keep them without
// opening them. Its own lock, taken last.
QMutex& SafeSaveOwnLock() {
  static QMutex m;
  return m;
}

QSet<QByteArray>& SafeSaveOwnNew() {
  static QSet<QByteArray> names;
  return names;
}

// False when the name is already one of them.
bool SafeSaveOwn(const QByteArray& name, bool writing) {
  if (name.isEmpty()) return false;
  QMutexLocker lock(&SafeSaveOwnLock());
  QSet<QByteArray>& names = SafeSaveOwnNew();
  if (!writing) return names.remove(name);
  if (names.contains(name)) return false;
  names.insert(name);
  return true;
}

bool SafeSaveIsOwnNew(const char* name) {
  QMutexLocker lock(&SafeSaveOwnLock());
  const QSet<QByteArray>& names = SafeSaveOwnNew();
  return !names.isEmpty() && names.contains(QByteArray::fromRawData(name, qsizetype(std::strlen(name))));
}

// Looks at one name in the folder dfd: a new file that no live save holds is
// removed; one that may still be written is kept.
TStaleLook SafeSaveLookAt(int dfd, const char* name, time_t now) {
  long pid = 0;
  const bool ours = SafeSaveParseName(name, pid);
  const bool earlier = !ours && SafeSaveIsEarlierName(name);
  if (!ours && !earlier) return TStaleLook::Gone;
  if (ours && pid == long(SafeSavePid()) && SafeSaveIsOwnNew(name)) return TStaleLook::Kept;
  const int fd = ::openat(dfd, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? TStaleLook::Gone : TStaleLook::Kept;
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  bool stale = regular && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  // A save that is being written holds its lock; one of a live process
  // that holds no lock yet is only left when it is very new. A process
  // that ended unreaped, or one that took the number of the process that
  // wrote the file, writes it no more.
  if (stale && (earlier || SafeSaveProcessLives(pid, st.st_mtime)) && now - st.st_mtime < kSafeSaveStaleSeconds)
    stale = false;
  TStaleLook look = regular ? TStaleLook::Kept : TStaleLook::Gone;
  if (stale && ::unlinkat(dfd, name, 0) == 0) look = TStaleLook::Removed;
  ::close(fd);
  return look;
}

// A folder as the process knows it: its identity (a folder removed and made
// again under the same name is another), the new files it kept at its last
// clean-up, because a live save held them or they were too new, and the
// watch through which the names of files made in it since come in.
struct TSafeSaveFolderSeen {
  dev_t Dev = 0;
  ino_t Ino = 0;
  long long Born = 0;  // the folder's birth time, in nanoseconds
  int Wd = -1;         // its watch; -1 when none (then an open lists it again)
  QList<QByteArray> Kept;
};

QMutex& SafeSaveSeenLock() {
  static QMutex m;
  return m;
}

// The folders by device and inode (whatever name a save reached them by).
QHash<QPair<quint64, quint64>, TSafeSaveFolderSeen>& SafeSaveSeen() {
  static QHash<QPair<quint64, quint64>, TSafeSaveFolderSeen> seen;
  return seen;
}

// The watched folders by their watch.
QHash<int, QPair<quint64, quint64>>& SafeSaveWatched() {
  static QHash<int, QPair<quint64, quint64>> watched;
  return watched;
}

// The process's one watch descriptor for the folders it cleaned (made at the
// first clean-up; -1 when the system gives none). A child made by fork
// without exec shares its parent's descriptor and would take its news: it
// makes its own and forgets its parent's watches. The caller holds the lock.
int SafeSaveWatchFd() {
  static int fd = -1;
  static pid_t owner = 0;
  const pid_t me = SafeSavePid();
  if (owner != me) {
    if (owner != 0) {
      if (fd >= 0) ::close(fd);
      for (auto it = SafeSaveSeen().begin(); it != SafeSaveSeen().end(); ++it) it->Wd = -1;
      SafeSaveWatched().clear();
    }
    fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    owner = me;
  }
  return fd;
}

QPair<quint64, quint64> SafeSaveFolderKey(const TSafeSaveFolderSeen& id) {
  return {quint64(id.Dev), quint64(id.Ino)};
}

// The identity of the folder dfd names, or of the one at path (dfd
// AT_FDCWD) as opening it would reach it.
bool SafeSaveFolderIdentity(int dfd, TSafeSaveFolderSeen& id, const char* path = "") {
  struct statx sx {};
  if (::statx(dfd, path, *path ? 0 : AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &sx) != 0) return false;
  id.Dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
  id.Ino = sx.stx_ino;
  // Without a birth time a folder made again cannot be told from the old
  // one: such a folder is looked at whole by every save.
  if (!(sx.stx_mask & STATX_BTIME)) return false;
  id.Born = sx.stx_btime.tv_sec * 1000000000LL + sx.stx_btime.tv_nsec;
  return true;
}

// Starts watching the folder dfd for the names of files made, moved or
// removed in it; the watch comes back, -1 when none could be set.
int SafeSaveWatch(int dfd) {
  const int ifd = SafeSaveWatchFd();
  if (ifd < 0) return -1;
  char path[64];
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", dfd);
  return ::inotify_add_watch(ifd, path, IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_ONLYDIR);
}

// Takes in what the watch told since the last look: the names of new files
// made in a watched folder join its kept names (looked at by name at its next
// clean-up) and leave them when the file is moved away or removed (a save's
// own new file taking the target's name); a folder whose watch ended, or
// every folder when the queue ran over, is listed again at its next look. The
// caller holds the lock.
void SafeSaveTakeWatchNews() {
  const int ifd = SafeSaveWatchFd();
  if (ifd < 0) return;
  auto& seen = SafeSaveSeen();
  auto& watched = SafeSaveWatched();
  alignas(inotify_event) char buf[16384];
  for (;;) {
    const ssize_t n = ::read(ifd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
      at += ssize_t(sizeof(inotify_event)) + e->len;
      if (e->mask & IN_Q_OVERFLOW) {
        for (auto it = seen.begin(); it != seen.end(); ++it) it->Wd = -1;
        continue;
      }
      const auto w = watched.constFind(e->wd);
      if (w == watched.cend()) continue;
      const auto it = seen.find(*w);
      if (e->mask & IN_IGNORED) {
        if (it != seen.end() && it->Wd == e->wd) it->Wd = -1;
        watched.remove(e->wd);
        continue;
      }
      if (it == seen.end() || it->Wd != e->wd || e->len == 0) continue;
      long pid = 0;
      if (!SafeSaveParseName(e->name, pid) && !SafeSaveIsEarlierName(e->name)) continue;
      const QByteArray name(e->name);
      if (e->mask & (IN_MOVED_FROM | IN_DELETE))
        it->Kept.removeAll(name);
      else if (!it->Kept.contains(name))
        it->Kept.append(name);
    }
    // A read that left room for another event took all the queue held
    // (what comes after it is taken at the next look).
    if (n < ssize_t(sizeof buf - sizeof(inotify_event) - NAME_MAX - 1)) return;
  }
}

// The whole folder looked at: every new file of a killed save removed; the
// names kept go to *kept.
int SafeSaveCleanFolder(int dfd, QList<QByteArray>* kept) {
  const int listFd = ::dup(dfd);
  if (listFd < 0) return 0;
  DIR* dir = ::fdopendir(listFd);
  if (!dir) {
    ::close(listFd);
    return 0;
  }
  int removed = 0;
  const time_t now = std::time(nullptr);
  while (const dirent* e = ::readdir(dir)) {
    const TStaleLook look = SafeSaveLookAt(dfd, e->d_name, now);
    if (look == TStaleLook::Removed) ++removed;
    if (look == TStaleLook::Kept && kept) kept->append(QByteArray(e->d_name));
  }
  ::closedir(dir);
  return removed;
}

// The whole folder looked at and remembered, watched from before the look on
// (so no file made during it is missed). The caller holds the lock.
int SafeSaveLookAtWhole(int dfd, TSafeSaveFolderSeen& now) {
  now.Wd = SafeSaveWatch(dfd);
  now.Kept.clear();
  const auto key = SafeSaveFolderKey(now);
  if (now.Wd >= 0) SafeSaveWatched().insert(now.Wd, key);
  auto it = SafeSaveSeen().insert(key, now);
  const int removed = SafeSaveCleanFolder(dfd, &it->Kept);
  // A file made during the look is named by the watch, if not by the look.
  SafeSaveTakeWatchNews();
  return removed;
}

// The clean-up made before a save and when a file is opened. The first look
// of the process at a folder takes the whole folder; the later ones look only
// at the new files kept then and at those the folder's watch named since, by
// their names, so the clean-up costs the same however many files the folder
// holds (a run writing thousands of files into one folder lists it once).
// Where no watch could be set, an open (wholeUnwatched) lists the folder
// again, and a save looks at the names kept.
int SafeSaveCleanIn(int dfd, bool wholeUnwatched) {
  TSafeSaveFolderSeen now;
  if (!SafeSaveFolderIdentity(dfd, now)) return SafeSaveCleanFolder(dfd, nullptr);
  int removed = 0;
  QMutexLocker lock(&SafeSaveSeenLock());
  SafeSaveTakeWatchNews();
  auto& seen = SafeSaveSeen();
  auto it = seen.find(SafeSaveFolderKey(now));
  if (it == seen.end() || it->Born != now.Born || (wholeUnwatched && it->Wd < 0)) {
    removed = SafeSaveLookAtWhole(dfd, now);
  } else {
    const time_t t = std::time(nullptr);
    QList<QByteArray> still;
    for (const QByteArray& name : std::as_const(it->Kept)) {
      const TStaleLook look = SafeSaveLookAt(dfd, name.constData(), t);
      if (look == TStaleLook::Kept) still.append(name);
      if (look == TStaleLook::Removed) ++removed;
    }
    it->Kept = std::move(still);
  }
  return removed;
}

// Whether the clean-up of the folder at path has nothing to look at: the
// folder was looked at before, is watched, and keeps no new file by name
// (what its watch named since is taken in first). Told by its identity,
// without opening it.
bool SafeSaveNothingToClean(const char* path) {
  TSafeSaveFolderSeen now;
  if (!SafeSaveFolderIdentity(AT_FDCWD, now, path)) return false;
  QMutexLocker lock(&SafeSaveSeenLock());
  SafeSaveTakeWatchNews();
  const auto& seen = SafeSaveSeen();
  const auto it = seen.constFind(SafeSaveFolderKey(now));
  return it != seen.cend() && it->Born == now.Born && it->Wd >= 0 && it->Kept.isEmpty();
}

// The same clean-up, the folder named.
int SafeSaveCleanBeforeUse(const QString& folder, bool wholeUnwatched) {
  const QByteArray native = QFile::encodeName(folder);
  // Mostly a folder a run opens many files in: nothing new there.
  if (!native.isEmpty() && SafeSaveNothingToClean(native.constData())) return 0;
  const int dfd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return 0;
  const int removed = SafeSaveCleanIn(dfd, wholeUnwatched);
  ::close(dfd);
  return removed;
}

// The checks of CheckSaveTarget on the target itself; *exists tells whether
// it is there, *st what it is.
// With looked, the answer of an lstat of the target made just before (a
// target that is no symbolic link, so what stat would answer) stands for it:
// looked > 0 found, looked < 0 not found with lookErr.
TSaveResult SafeSaveCheckFile(const QString& target, const QByteArray& native, struct stat& st, bool& exists,
                              int looked = 0, int lookErr = 0) {
  exists = false;
  if (target.isEmpty())
    return TSaveResult::Failed(TSaveFault::CannotCreate, QStringLiteral("No file name was given."));
  // The system ends a name at a NUL: the save would replace another file.
  if (native.contains('\0'))
    return TSaveResult::Failed(TSaveFault::CannotCreate,
                               QStringLiteral("The name \"%1\" holds a NUL character, which no file name may hold.")
                                   .arg(QString(target).replace(QChar(0), QLatin1String("\\0"))));
  const bool found = looked > 0 || (looked == 0 && ::stat(native.constData(), &st) == 0);
  if (looked < 0) errno = lookErr;
  if (found) {
    exists = true;
    if (S_ISDIR(st.st_mode))
      return TSaveResult::Failed(TSaveFault::NotAFile,
                                 SaveTexts().IsFolder.arg(target));
    if (!S_ISREG(st.st_mode))
      return TSaveResult::Failed(TSaveFault::NotAFile,
                                 QStringLiteral("\"%1\" is not a regular file.").arg(target));
    // A file marked read-only is not replaced, whoever runs the program.
    const bool marked = (st.st_mode & 0222) == 0;
    if (marked || ::access(native.constData(), W_OK) != 0) {
      const int err = marked ? 0 : errno;
      return TSaveResult::Failed(
          TSaveFault::ReadOnlyTarget,
          QStringLiteral("The file \"%1\" is read-only; it was not replaced.").arg(target), err);
    }
  } else if (errno != ENOENT) {
    const int err = errno;
    return TSaveResult::Failed(TSaveFault::CannotCreate,
                               QStringLiteral("Cannot reach the file \"%1\": %2.")
                                   .arg(target, SafeSaveErrText(err)),
                               err);
  }
  return {};
}

TSaveResult SafeSaveNoFolder(const QString& folder) {
  return TSaveResult::Failed(TSaveFault::CannotCreate, QStringLiteral("The folder \"%1\" does not exist.").arg(folder));
}

}  // namespace

int RemoveStaleSaveFilesOnOpen(const QString& file) {
  return SafeSaveCleanBeforeUse(SafeSaveFolderOf(file), true);
}

int RemoveStaleSaveFiles(const QString& folder) {
  const QByteArray native = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
  const int dfd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return 0;
  TSafeSaveFolderSeen now;
  int removed = 0;
  if (SafeSaveFolderIdentity(dfd, now)) {
    QMutexLocker lock(&SafeSaveSeenLock());
    SafeSaveTakeWatchNews();
    removed = SafeSaveLookAtWhole(dfd, now);
  } else {
    removed = SafeSaveCleanFolder(dfd, nullptr);
  }
  ::close(dfd);
  return removed;
}

TSaveResult CheckSaveTarget(const QString& target) {
  struct stat st {};
  bool exists = false;
  if (TSaveResult r = SafeSaveCheckFile(target, QFile::encodeName(target), st, exists); !r) return r;
  const QString folder = SafeSaveFolderOf(target);
  if (!QFileInfo(folder).isDir()) return SafeSaveNoFolder(folder);
  return {};
}

TSafeSave::TSafeSave(const QString& target) : FTarget(target), FShown(target) {
  // A symbolic link stays a link: the file it names is replaced. What the
  // look finds of any other target is what Open looks at.
  struct stat st {};
  const int rc = target.isEmpty() || target.contains(QChar(0)) ? -1 : ::lstat(QFile::encodeName(target).constData(), &st);
  if (rc == 0 && S_ISLNK(st.st_mode)) {
    const QFileInfo fi(target);
    const QString real = fi.canonicalFilePath();
    FTarget = real.isEmpty() ? fi.symLinkTarget() : real;
  } else if (rc == 0) {
    FLooked = 1;
    FLookedMode = st.st_mode;
    FLookedUid = st.st_uid;
    FLookedGid = st.st_gid;
  } else if (!target.isEmpty()) {
    FLooked = -1;
    FLookedErr = errno;
  }
}

TSafeSave::~TSafeSave() { Discard(); }

void TSafeSave::Discard() {
  if (FFd >= 0) {
    ::close(FFd);
    FFd = -1;
  }
  if (!FTemp.isEmpty()) {
    ::unlink(QFile::encodeName(FTemp).constData());
    FTemp.clear();
  }
  SafeSaveOwn(FTempBase, false);
  FTempBase.clear();
  if (FDirFd >= 0) {
    ::close(FDirFd);
    FDirFd = -1;
  }
}

TSaveResult TSafeSave::Open() {
  // A file past the process's size limit (ulimit -f) fails its write with
  // EFBIG, told as a full disk is, instead of the signal ending the program
  // without a word.
  static const bool sizeSignalIgnored = [] { return ::signal(SIGXFSZ, SIG_IGN) != SIG_ERR; }();
  (void)sizeSignalIgnored;
  Discard();
  // The checks of CheckSaveTarget, the target looked at once; the folder is
  // opened once for the clean-up, the new file, the rename and the flush.
  struct stat st {};
  bool exists = false;
  // The constructor's look stands for the first open's.
  if (FLooked > 0) {
    st.st_mode = mode_t(FLookedMode);
    st.st_uid = uid_t(FLookedUid);
    st.st_gid = gid_t(FLookedGid);
  }
  FResult = SafeSaveCheckFile(FTarget, QFile::encodeName(FTarget), st, exists, FLooked, FLookedErr);
  FLooked = 0;
  const QString folder = SafeSaveFolderOf(FTarget);
  if (FResult) {
    FDirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (FDirFd < 0 && !exists && !QFileInfo(folder).isDir()) FResult = SafeSaveNoFolder(folder);
  }
  if (!FResult) {
    Discard();
    if (FTarget != FShown) FResult.Reason.replace(FTarget, FShown);
    return FResult;
  }
  if (FDirFd >= 0) SafeSaveCleanIn(FDirFd, false);
  FHadTarget = exists;
  if (FHadTarget) {
    FMode = st.st_mode & 07777;
    FUid = st.st_uid;
    FGid = st.st_gid;
  }
  static const char kAlnum[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  int err = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    QString suffix;
    for (int i = 0; i < 6; ++i) suffix += QLatin1Char(kAlnum[QRandomGenerator::global()->bounded(62)]);
    const QString base = QLatin1String(".") + SafeSaveNamePart(QFileInfo(FTarget).fileName()) +
                         QLatin1String(kSafeSaveMark) + QString::number(SafeSavePid()) + QLatin1Char('-') + suffix;
    const QString name = folder + u'/' + base;
    const QByteArray nativeBase = QFile::encodeName(base);
    // Named as this process's before it is made (another save of the
    // process writing under that name: another name).
    if (!SafeSaveOwn(nativeBase, true)) continue;
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
    const int fd = FDirFd >= 0 ? ::openat(FDirFd, nativeBase.constData(), kFlags, 0666)
                               : ::open(QFile::encodeName(name).constData(), kFlags, 0666);
    if (fd >= 0) {
      FFd = fd;
      FTemp = name;
      FTempBase = nativeBase;
      ::flock(fd, LOCK_EX | LOCK_NB);
      return FResult = {};
    }
    err = errno;
    SafeSaveOwn(nativeBase, false);
    if (err != EEXIST) break;
  }
  FResult = TSaveResult::Failed(TSaveFault::CannotCreate,
                                QStringLiteral("Cannot create a file in the folder \"%1\": %2.")
                                    .arg(folder, SafeSaveErrText(err)),
                                err);
  Discard();
  return FResult;
}

bool TSafeSave::Write(const char* data, qint64 size) {
  if (!FResult) return false;
  if (FFd < 0) {
    FResult = TSaveResult::Failed(TSaveFault::WriteFailed,
                                  QStringLiteral("The file \"%1\" was not opened.").arg(FShown));
    return false;
  }
  while (size > 0) {
    const ssize_t n = ::write(FFd, data, size_t(std::min<qint64>(size, qint64(1) << 30)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : ENOSPC;
      FResult = TSaveResult::Failed(
          TSaveFault::WriteFailed,
          QStringLiteral("Cannot write \"%1\": %2; %3")
              .arg(FShown, SafeSaveErrText(err),
                   FHadTarget ? QStringLiteral("the file was left as it was.")
                              : QStringLiteral("nothing was saved.")),
          err);
      Discard();
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

TSaveResult TSafeSave::Abandon(const QString& reason) {
  Discard();
  if (FResult) FResult = TSaveResult::Failed(TSaveFault::Abandoned, reason);
  return FResult;
}

TSaveResult TSafeSave::Commit(int* heldFd) {
  if (heldFd) *heldFd = -1;
  if (!FResult) {
    Discard();
    return FResult;
  }
  if (FFd < 0)
    return FResult = TSaveResult::Failed(TSaveFault::WriteFailed,
                                         QStringLiteral("The file \"%1\" was not opened.").arg(FShown));
  const QString kept = FHadTarget ? QStringLiteral("the file was left as it was.")
                                  : QStringLiteral("nothing was saved.");
  if (FHadTarget) {
    // The new file takes the old one's permissions and, where allowed, owner.
    ::fchmod(FFd, mode_t(FMode));
    if (::geteuid() == 0) (void)!::fchown(FFd, uid_t(FUid), gid_t(FGid));
  }
  int rc;
  do rc = ::fsync(FFd);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int err = errno;
    Discard();
    return FResult = TSaveResult::Failed(TSaveFault::SyncFailed,
                                         QStringLiteral("Cannot write \"%1\" to the disk: %2; %3")
                                             .arg(FShown, SafeSaveErrText(err), kept),
                                         err);
  }
  // A kept file is locked before it takes the name and stays so.
  if (heldFd && ::flock(FFd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    Discard();
    return FResult = TSaveResult::Failed(TSaveFault::SyncFailed,
                                         QStringLiteral("Cannot lock \"%1\": %2; %3")
                                             .arg(FShown, SafeSaveErrText(err), kept),
                                         err);
  }
  const int keptFd = heldFd ? FFd : -1;
  rc = heldFd ? 0 : ::close(FFd);
  FFd = -1;
  if (rc != 0 && errno != EINTR) {
    const int err = errno;
    Discard();
    return FResult = TSaveResult::Failed(TSaveFault::SyncFailed,
                                         QStringLiteral("Cannot write \"%1\" to the disk: %2; %3")
                                             .arg(FShown, SafeSaveErrText(err), kept),
                                         err);
  }
  const bool renamed =
      FDirFd >= 0
          ? ::renameat(FDirFd, FTempBase.constData(), FDirFd,
                       QFile::encodeName(QFileInfo(FTarget).fileName()).constData()) == 0
          : ::rename(QFile::encodeName(FTemp).constData(), QFile::encodeName(FTarget).constData()) == 0;
  if (!renamed) {
    const int err = errno;
    if (keptFd >= 0) ::close(keptFd);
    Discard();
    return FResult = TSaveResult::Failed(TSaveFault::RenameFailed,
                                         QStringLiteral("Cannot replace \"%1\": %2; %3")
                                             .arg(FShown, SafeSaveErrText(err), kept),
                                         err);
  }
  FTemp.clear();
  SafeSaveOwn(FTempBase, false);
  FTempBase.clear();
  // The rename itself reaches the disk with the folder.
  const int dfd = FDirFd >= 0 ? FDirFd
                              : ::open(QFile::encodeName(SafeSaveFolderOf(FTarget)).constData(),
                                       O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  FDirFd = -1;
  if (heldFd) *heldFd = keptFd;
  return FResult = {};
}

TSaveResult SaveFileSafely(const QString& target, const QByteArray& bytes) {
  TSafeSave save(target);
  if (TSaveResult r = save.Open(); !r) return r;
  save.Write(bytes);
  return save.Commit();
}

// ------------------------------------------------------------------ batch

namespace {
// Saves at once by default: a disk answers several flushes together (the
// file system commits them in one go), and a worker spends its time waiting
// for the disk, not computing.
constexpr int kSafeSaveBatchWorkers = 8;
}  // namespace

struct TSafeSaveBatch::TState {
  struct TJob {
    QString Target;
    QByteArray Bytes;
    TSaveResult Result;
    bool Done = false;
  };
  explicit TState(int workers) : Workers(workers) {}
  void Work();
  int Workers;
  std::mutex Lock;
  std::condition_variable Wake;  // a job added, or the batch ends
  std::condition_variable Done;  // a job done
  std::deque<std::unique_ptr<TJob>> Jobs;  // added, not yet taken, in order
  std::size_t FirstWaiting = 0;            // index of the first job not started
  int Idle = 0;                            // workers waiting for a job
  bool Ending = false;
  std::vector<std::thread> Threads;
};

TSafeSaveBatch::TSafeSaveBatch(int workers)
    : F(std::make_unique<TState>(workers > 0 ? workers : kSafeSaveBatchWorkers)) {}

TSafeSaveBatch::~TSafeSaveBatch() {
  {
    std::lock_guard<std::mutex> lock(F->Lock);
    F->Ending = true;
  }
  F->Wake.notify_all();
  // The workers make every save added before they end.
  for (std::thread& t : F->Threads) t.join();
}

int TSafeSaveBatch::Workers() const { return F->Workers; }

void TSafeSaveBatch::Add(const QString& target, QByteArray bytes) {
  auto job = std::make_unique<TState::TJob>();
  job->Target = target;
  job->Bytes = std::move(bytes);
  std::unique_lock<std::mutex> lock(F->Lock);
  // The same file is never written by two saves at once: the later one
  // waits until the earlier one is done, so the last one added wins.
  F->Done.wait(lock, [&] {
    for (const auto& j : F->Jobs)
      if (!j->Done && j->Target == target) return false;
    return true;
  });
  // A worker more while none is idle and there is room for it.
  if (F->Idle == 0 && int(F->Threads.size()) < F->Workers) {
    try {
      TState* state = F.get();
      F->Threads.emplace_back([state] { state->Work(); });
    } catch (const std::system_error&) {
      F->Workers = int(F->Threads.size());  // the system gives no more threads
    }
  }
  if (F->Threads.empty()) {
    // No worker at all: the save is made here, as a single one would be.
    lock.unlock();
    job->Result = SaveFileSafely(job->Target, job->Bytes);
    job->Bytes = QByteArray();
    job->Done = true;
    lock.lock();
    F->Jobs.push_back(std::move(job));
    ++F->FirstWaiting;
    return;
  }
  F->Jobs.push_back(std::move(job));
  lock.unlock();
  F->Wake.notify_one();
}

int TSafeSaveBatch::Pending() const {
  std::lock_guard<std::mutex> lock(F->Lock);
  return int(F->Jobs.size());
}

bool TSafeSaveBatch::Holds(const QString& target) const {
  std::lock_guard<std::mutex> lock(F->Lock);
  for (const auto& j : F->Jobs)
    if (j->Target == target) return true;
  return false;
}

bool TSafeSaveBatch::TakeNext(TSaveResult& result, QString* target, bool wait) {
  std::unique_lock<std::mutex> lock(F->Lock);
  if (F->Jobs.empty()) return false;
  if (wait)
    F->Done.wait(lock, [&] { return F->Jobs.front()->Done; });
  else if (!F->Jobs.front()->Done)
    return false;
  result = std::move(F->Jobs.front()->Result);
  if (target) *target = std::move(F->Jobs.front()->Target);
  F->Jobs.pop_front();
  --F->FirstWaiting;  // the job taken had started
  return true;
}

void TSafeSaveBatch::TState::Work() {
  std::unique_lock<std::mutex> lock(Lock);
  for (;;) {
    ++Idle;
    Wake.wait(lock, [&] { return Ending || FirstWaiting < Jobs.size(); });
    --Idle;
    if (FirstWaiting >= Jobs.size()) return;  // ending, and nothing left to save
    TJob& job = *Jobs[FirstWaiting++];
    lock.unlock();
    TSaveResult r = SaveFileSafely(job.Target, job.Bytes);
    lock.lock();
    job.Result = std::move(r);
    job.Bytes = QByteArray();
    job.Done = true;
    Done.notify_all();
  }
}

}  // namespace plovit

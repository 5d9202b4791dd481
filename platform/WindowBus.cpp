#include "WindowBus.h"

#include "RuntimeDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace plovit {

namespace {

using Clock = std::chrono::steady_clock;

// Wire format, little-endian. Request: magic, version, type, sender, target,
// code, byte count, then the data block. Reply: magic, status, answer.
constexpr quint32 kMagic = 0x42564C50;  // "PLVB"
constexpr quint16 kWireVersion = 1;
constexpr quint16 kTypeCopyData = 1;
constexpr quint16 kTypeActivate = 2;
// Give the window a normal rectangle: the data block is left, top, width and
// height (four 32-bit integers).
constexpr quint16 kTypePlace = 3;
constexpr quint32 kPlaceBytes = 16;
// Put the window right behind the window named by the code; no data block.
constexpr quint16 kTypeStackBehind = 4;
// Give the window the show state named by the code (WindowShowState); no
// data block.
constexpr quint16 kTypeShow = 5;
constexpr int kRequestHeaderSize = 4 + 2 + 2 + 8 + 8 + 8 + 4;
constexpr int kReplySize = 4 + 4 + 8;
// How long a receiver waits for the rest of a request that has begun.
constexpr int kReadRequestMs = 5000;

struct FdCloser {
  int fd;
  explicit FdCloser(int f) : fd(f) {}
  ~FdCloser() {
    if (fd >= 0) ::close(fd);
  }
};

int MsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

// Fields of /proc/<pid>/stat after the command name: [0] is the state,
// [19] the start time in clock ticks since boot.
QList<QByteArray> ProcStatFields(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray all = f.readAll();
  const int close = all.lastIndexOf(')');
  if (close < 0) return {};
  return all.mid(close + 1).simplified().split(' ');
}

qint64 ProcessStartTime(qint64 pid) {
  const auto fields = ProcStatFields(pid);
  if (fields.size() < 20) return -1;
  bool ok = false;
  const qint64 v = fields[19].toLongLong(&ok);
  return ok ? v : -1;
}

// True when the process runs (not a zombie) and, when known, started at the
// recorded time (so a reused process id does not count).
bool ProcessAlive(qint64 pid, qint64 startTime) {
  if (pid <= 0 || pid > 0x7FFFFFFF) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
  const auto fields = ProcStatFields(pid);
  if (fields.size() >= 20) {
    if (fields[0] == "Z" || fields[0] == "X" || fields[0] == "x") return false;
    bool ok = false;
    const qint64 now = fields[19].toLongLong(&ok);
    if (ok && startTime > 0 && now != startTime) return false;
  }
  return true;
}

QString HandleStem(const QString& dir, WindowHandle h) {
  return dir + QLatin1Char('/') + QStringLiteral("%1").arg(h, 8, 16, QLatin1Char('0'));
}

struct StoredInfo {
  WindowInfo info;
  qint64 startTime = 0;
  quint64 sequence = 0;
  quint64 zStamp = 0;  // when the window last changed its place in the order
};

// The rectangle at x, y of width w and height h; an empty one when its far
// edges lie outside the range of a coordinate or its width or height is not
// one QRect can give back (width() is the far edge less x, plus one). It is
// made of its corners: QRect(x, y, w, h) adds x and w before taking one away,
// which overflows for a far edge at the top of the range.
QRect RectOfEdges(qint64 x, qint64 y, qint64 w, qint64 h) {
  constexpr qint64 lo = std::numeric_limits<qint32>::min(), hi = std::numeric_limits<qint32>::max();
  auto fits = [](qint64 v) { return v >= lo && v <= hi; };
  if (!fits(x) || !fits(y) || !fits(w) || !fits(h) || w == lo || h == lo) return QRect();
  if (!fits(x + w - 1) || !fits(y + h - 1)) return QRect();
  return QRect(QPoint(int(x), int(y)), QPoint(int(x + w - 1), int(y + h - 1)));
}

std::optional<StoredInfo> ReadInfoFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QJsonDocument doc = QJsonDocument::fromJson(f.read(1 << 20));
  if (!doc.isObject()) return std::nullopt;
  const QJsonObject o = doc.object();
  StoredInfo s;
  bool ok = false;
  s.info.handle = o.value(QLatin1String("handle")).toString().toULongLong(&ok);
  if (!ok || s.info.handle == 0) return std::nullopt;
  s.info.className = o.value(QLatin1String("class")).toString();
  s.info.title = o.value(QLatin1String("title")).toString();
  s.info.pid = o.value(QLatin1String("pid")).toString().toLongLong();
  s.startTime = o.value(QLatin1String("start")).toString().toLongLong();
  s.sequence = o.value(QLatin1String("seq")).toString().toULongLong();
  s.info.visible = o.value(QLatin1String("visible")).toBool(true);
  const int state = o.value(QLatin1String("state")).toInt();
  s.info.state = (state == 1 || state == 2) ? static_cast<WindowShowState>(state) : WindowShowState::Normal;
  s.info.normalRect = RectOfEdges(o.value(QLatin1String("left")).toInt(), o.value(QLatin1String("top")).toInt(),
                                  o.value(QLatin1String("width")).toInt(), o.value(QLatin1String("height")).toInt());
  s.info.userData = o.value(QLatin1String("userData")).toString().toLongLong();
  // Entries written before the window order was kept stand where they were registered.
  s.info.zOrder = o.contains(QLatin1String("z")) ? o.value(QLatin1String("z")).toString().toULongLong() : s.sequence;
  s.zStamp = o.contains(QLatin1String("zstamp")) ? o.value(QLatin1String("zstamp")).toString().toULongLong() : s.sequence;
  return s;
}

void RemoveEntry(const QString& stem) {
  QFile::remove(stem + QStringLiteral(".info"));
  QFile::remove(stem + QStringLiteral(".sock"));
}

// The stored information of a live window; a dead owner's entry is removed.
std::optional<StoredInfo> LiveInfo(const QString& dir, WindowHandle h) {
  if (dir.isEmpty() || h == 0) return std::nullopt;
  const QString stem = HandleStem(dir, h);
  auto s = ReadInfoFile(stem + QStringLiteral(".info"));
  if (!s || s->info.handle != h) return std::nullopt;
  if (!ProcessAlive(s->info.pid, s->startTime)) {
    RemoveEntry(stem);
    return std::nullopt;
  }
  // An entry whose socket is gone is being removed by its owner.
  if (!QFile::exists(stem + QStringLiteral(".sock"))) return std::nullopt;
  return s;
}

bool FillAddress(const QString& path, sockaddr_un& addr) {
  const QByteArray native = QFile::encodeName(path);
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  if (native.size() >= static_cast<int>(sizeof addr.sun_path)) return false;
  std::memcpy(addr.sun_path, native.constData(), native.size());
  return true;
}

template <typename T>
void Put(QByteArray& out, T v) {
  const T le = qToLittleEndian(v);
  out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

template <typename T>
T LeGet(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return qFromLittleEndian(v);
}

QByteArray PlaceBytes(const QRect& r) {
  QByteArray out;
  for (const qint32 v : {r.x(), r.y(), r.width(), r.height()}) Put<qint32>(out, v);
  return out;
}

// The rectangle of a place request; an empty one (the request is refused)
// when its far edges lie outside the range of a coordinate.
QRect PlaceRect(const char* p) {
  return RectOfEdges(LeGet<qint32>(p), LeGet<qint32>(p + 4), LeGet<qint32>(p + 8), LeGet<qint32>(p + 12));
}

// The live entries of the bus folder, in no particular order.
std::vector<StoredInfo> LiveEntries(const QString& dir) {
  std::vector<StoredInfo> found;
  if (dir.isEmpty()) return found;
  const QStringList names = QDir(dir).entryList({QStringLiteral("*.info")}, QDir::Files);
  for (const QString& name : names) {
    bool ok = false;
    const WindowHandle h = name.chopped(5).toULongLong(&ok, 16);
    if (!ok) continue;
    if (auto s = LiveInfo(dir, h)) found.push_back(*s);
  }
  return found;
}

quint64 NextSequence() {
  static quint64 last = 0;
  timespec ts {};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  quint64 now = static_cast<quint64>(ts.tv_sec) * 1000000000ull + static_cast<quint64>(ts.tv_nsec);
  if (now <= last) now = last + 1;
  last = now;
  return now;
}

}  // namespace

QByteArray CopyDataBytes(const QString& text) {
  QByteArray out;
  out.reserve((text.size() + 1) * 2);
  for (const QChar c : text) Put<quint16>(out, c.unicode());
  Put<quint16>(out, 0);
  return out;
}

// The windows of this process and the serving of their sockets.
class BusHost {
 public:
  static BusHost& Get() {
    static BusHost host;
    return host;
  }

  void Add(BusWindow* w) { windows_[w->Handle()] = w; }
  void Remove(BusWindow* w) { windows_.erase(w->Handle()); }
  BusWindow* Find(WindowHandle h) const {
    const auto it = windows_.find(h);
    return it == windows_.end() ? nullptr : it->second;
  }

  // Waits until fd is ready for the events or the deadline passes, handling
  // the messages that arrive for this process's windows meanwhile. fd -1
  // only handles messages until the deadline.
  bool WaitFd(int fd, short events, Clock::time_point deadline) {
    for (;;) {
      std::vector<pollfd> fds;
      fds.push_back({fd, events, 0});
      std::vector<WindowHandle> handles;
      for (const auto& [h, w] : windows_) {
        if (w->listenFd_ < 0) continue;
        fds.push_back({w->listenFd_, POLLIN, 0});
        handles.push_back(h);
      }
      const int n = ::poll(fds.data(), fds.size(), MsUntil(deadline));
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      if (fd >= 0 && fds[0].revents != 0) return true;
      for (size_t i = 1; i < fds.size(); ++i)
        if (fds[i].revents & POLLIN) ServeOne(handles[i - 1]);
      if (Clock::now() >= deadline) {
        if (fd < 0) return false;
        pollfd last {fd, events, 0};
        return ::poll(&last, 1, 0) > 0;
      }
    }
  }

  // Handles what waits on the sockets of this process's windows.
  int ServeReady(int waitMs) {
    int served = 0;
    for (;;) {
      std::vector<pollfd> fds;
      std::vector<WindowHandle> handles;
      for (const auto& [h, w] : windows_) {
        if (w->listenFd_ < 0) continue;
        fds.push_back({w->listenFd_, POLLIN, 0});
        handles.push_back(h);
      }
      if (fds.empty()) {
        if (waitMs > 0 && served == 0) ::usleep(static_cast<useconds_t>(waitMs) * 1000);
        return served;
      }
      const int n = ::poll(fds.data(), fds.size(), served == 0 ? waitMs : 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return served;
      for (size_t i = 0; i < fds.size(); ++i)
        if ((fds[i].revents & POLLIN) && ServeOne(handles[i])) ++served;
      waitMs = 0;
    }
  }

  // Accepts one connection on the window's socket and answers its request.
  bool ServeOne(WindowHandle h) {
    BusWindow* w = Find(h);
    if (!w) return false;
    const int c = ::accept4(w->listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (c < 0) return false;
    FdCloser closer(c);
    ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(c, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::getuid()) return false;

    const auto deadline = Clock::now() + std::chrono::milliseconds(kReadRequestMs);
    char header[kRequestHeaderSize];
    if (!ReadPlain(c, header, sizeof header, deadline)) return false;
    if (LeGet<quint32>(header) != kMagic || LeGet<quint16>(header + 4) != kWireVersion) return false;
    const quint16 type = LeGet<quint16>(header + 6);
    CopyDataMessage msg;
    msg.sender = LeGet<quint64>(header + 8);
    msg.target = LeGet<quint64>(header + 16);
    msg.code = LeGet<quint64>(header + 24);
    msg.byteCount = LeGet<quint32>(header + 32);
    if (msg.target != h) return false;

    qint64 answer = 0;
    if (type == kTypeCopyData) {
      // The data block is the text and its terminating zero character.
      if (msg.byteCount < 2 || msg.byteCount % 2 != 0 || msg.byteCount > kMaxCopyDataBytes) return false;
      QByteArray data(static_cast<int>(msg.byteCount), Qt::Uninitialized);
      if (!ReadPlain(c, data.data(), data.size(), deadline)) return false;
      const int chars = data.size() / 2 - 1;
      if (LeGet<quint16>(data.constData() + chars * 2) != 0) return false;
      msg.text.resize(chars);
      for (int i = 0; i < chars; ++i) msg.text[i] = QChar(LeGet<quint16>(data.constData() + i * 2));
      answer = Dispatch(w, type, msg, QRect());
    } else if (type == kTypePlace) {
      if (msg.byteCount != kPlaceBytes) return false;
      char data[kPlaceBytes];
      if (!ReadPlain(c, data, sizeof data, deadline)) return false;
      answer = Dispatch(w, type, msg, PlaceRect(data));
    } else if (type == kTypeActivate || type == kTypeStackBehind || type == kTypeShow) {
      answer = Dispatch(w, type, msg, QRect());
    } else {
      return false;
    }
    QByteArray reply;
    Put<quint32>(reply, kMagic);
    Put<quint32>(reply, 1);
    Put<qint64>(reply, answer);
    WritePlain(c, reply.constData(), reply.size(), Clock::now() + std::chrono::milliseconds(kReadRequestMs));
    return true;
  }

  // Local direct call for a window of this process (as a send to one's own
  // window calls its handler at once).
  SendResult CallLocal(BusWindow* w, quint16 type, const CopyDataMessage& msg, const QRect& rect) {
    SendResult r;
    r.delivered = true;
    r.answer = Dispatch(w, type, msg, rect);
    return r;
  }

  // One request to one of this process's windows; the answer of the send.
  static qint64 Dispatch(BusWindow* w, quint16 type, const CopyDataMessage& msg, const QRect& rect) {
    switch (type) {
      case kTypeActivate:
        w->OnActivate();
        return 1;
      case kTypePlace:
        if (rect.isEmpty()) return 0;
        w->OnPlace(rect);
        return 1;
      case kTypeStackBehind:
        return w->OnStackBehind(msg.code) ? 1 : 0;
      case kTypeShow:
        return w->OnShowState(msg.code) ? 1 : 0;
      default: {
        // Copied: the handler may unregister the window.
        const BusWindow::Handler handler = w->handler_;
        if (!handler) return 0;
        try {
          return handler(msg);
        } catch (...) {
          return 0;
        }
      }
    }
  }

  SendResult Exchange(WindowHandle target, WindowHandle sender, quint16 type, quint64 code,
                      const QString& text, int timeoutMs, const QRect& rect = QRect()) {
    SendResult failed;
    if (target == 0) return failed;
    if (timeoutMs <= 0) timeoutMs = kDefaultSendTimeoutMs;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const QByteArray data = type == kTypeCopyData ? CopyDataBytes(text)
                            : type == kTypePlace  ? PlaceBytes(rect)
                                                  : QByteArray();
    if (data.size() > static_cast<int>(kMaxCopyDataBytes)) return failed;

    if (BusWindow* local = Find(target)) {
      CopyDataMessage msg;
      msg.sender = sender;
      msg.target = target;
      msg.code = code;
      msg.byteCount = static_cast<quint32>(data.size());
      msg.text = text;
      return CallLocal(local, type, msg, rect);
    }

    const QString dir = BusDir();
    const auto info = LiveInfo(dir, target);
    if (!info) return failed;
    sockaddr_un addr {};
    if (!FillAddress(HandleStem(dir, target) + QStringLiteral(".sock"), addr)) return failed;

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return failed;
    FdCloser closer(fd);
    for (;;) {
      if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) break;
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {  // the receiver's queue is full: try again shortly
        if (Clock::now() >= deadline) return failed;
        WaitFd(-1, 0, std::min(deadline, Clock::now() + std::chrono::milliseconds(10)));
        continue;
      }
      if (errno == EINPROGRESS) {
        if (!WaitFd(fd, POLLOUT, deadline)) return failed;
        int err = 0;
        socklen_t len = sizeof err;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) return failed;
        break;
      }
      return failed;  // refused or gone
    }
    // The socket must belong to this user and to the process that registered the window.
    ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::getuid() ||
        cred.pid != info->info.pid)
      return failed;

    QByteArray request;
    request.reserve(kRequestHeaderSize + data.size());
    Put<quint32>(request, kMagic);
    Put<quint16>(request, kWireVersion);
    Put<quint16>(request, type);
    Put<quint64>(request, sender);
    Put<quint64>(request, target);
    Put<quint64>(request, code);
    Put<quint32>(request, static_cast<quint32>(data.size()));
    request.append(data);
    if (!WriteServing(fd, request.constData(), request.size(), deadline)) return failed;

    char reply[kReplySize];
    if (!ReadServing(fd, reply, sizeof reply, deadline)) return failed;
    if (LeGet<quint32>(reply) != kMagic || LeGet<quint32>(reply + 4) != 1) return failed;
    SendResult r;
    r.delivered = true;
    r.answer = LeGet<qint64>(reply + 8);
    return r;
  }

 private:
  // Reads and writes that only wait on their own socket (a receiver reading
  // a request that has begun).
  static bool ReadPlain(int fd, char* buf, int size, Clock::time_point deadline) {
    int got = 0;
    while (got < size) {
      const ssize_t n = ::recv(fd, buf + got, size - got, 0);
      if (n > 0) {
        got += static_cast<int>(n);
        continue;
      }
      if (n == 0) return false;
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
      pollfd p {fd, POLLIN, 0};
      if (::poll(&p, 1, MsUntil(deadline)) <= 0 && Clock::now() >= deadline) return false;
    }
    return true;
  }
  static bool WritePlain(int fd, const char* buf, int size, Clock::time_point deadline) {
    int put = 0;
    while (put < size) {
      const ssize_t n = ::send(fd, buf + put, size - put, MSG_NOSIGNAL);
      if (n > 0) {
        put += static_cast<int>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
      pollfd p {fd, POLLOUT, 0};
      if (::poll(&p, 1, MsUntil(deadline)) <= 0 && Clock::now() >= deadline) return false;
    }
    return true;
  }
  // The same for a sender: it keeps answering messages sent to its windows.
  bool ReadServing(int fd, char* buf, int size, Clock::time_point deadline) {
    int got = 0;
    while (got < size) {
      const ssize_t n = ::recv(fd, buf + got, size - got, 0);
      if (n > 0) {
        got += static_cast<int>(n);
        continue;
      }
      if (n == 0) return false;
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
      if (!WaitFd(fd, POLLIN, deadline)) return false;
    }
    return true;
  }
  bool WriteServing(int fd, const char* buf, int size, Clock::time_point deadline) {
    int put = 0;
    while (put < size) {
      const ssize_t n = ::send(fd, buf + put, size - put, MSG_NOSIGNAL);
      if (n > 0) {
        put += static_cast<int>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
      if (!WaitFd(fd, POLLOUT, deadline)) return false;
    }
    return true;
  }

  std::map<WindowHandle, BusWindow*> windows_;
};

std::unique_ptr<BusWindow> BusWindow::Register(const QString& className, const QString& title,
                                               QString* error) {
  const QString dir = BusDir(error);
  if (dir.isEmpty()) return nullptr;
  std::unique_ptr<BusWindow> w(new BusWindow);
  w->info_.className = className;
  w->info_.title = title;
  w->info_.pid = ::getpid();
  w->startTime_ = ProcessStartTime(w->info_.pid);
  for (int attempt = 0; attempt < 32 && w->listenFd_ < 0; ++attempt) {
    const WindowHandle h = QRandomGenerator::system()->bounded(0x10000u, 0x7FFFFFFFu);
    const QString stem = HandleStem(dir, h);
    if (QFile::exists(stem + QStringLiteral(".info"))) continue;
    sockaddr_un addr {};
    if (!FillAddress(stem + QStringLiteral(".sock"), addr)) {
      if (error) *error = QStringLiteral("the bus folder name is too long: %1").arg(dir);
      return nullptr;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) break;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
      ::close(fd);
      if (errno == EADDRINUSE) continue;
      break;
    }
    ::chmod(addr.sun_path, 0600);
    if (::listen(fd, 64) != 0) {
      ::close(fd);
      QFile::remove(stem + QStringLiteral(".sock"));
      break;
    }
    w->listenFd_ = fd;
    w->info_.handle = h;
    w->socketPath_ = stem + QStringLiteral(".sock");
    w->infoPath_ = stem + QStringLiteral(".info");
  }
  if (w->listenFd_ < 0) {
    if (error) *error = QStringLiteral("cannot open a socket in %1: %2").arg(dir, QString::fromLocal8Bit(std::strerror(errno)));
    return nullptr;
  }
  w->sequence_ = NextSequence();
  w->info_.zOrder = w->zStamp_ = w->sequence_;  // a new window opens at the front
  if (!w->WriteInfo()) {
    if (error) *error = QStringLiteral("cannot write %1").arg(w->infoPath_);
    return nullptr;  // the destructor removes the socket
  }
  BusHost::Get().Add(w.get());
  if (QCoreApplication::instance()) {
    w->notifier_ = std::make_unique<QSocketNotifier>(w->listenFd_, QSocketNotifier::Read);
    const WindowHandle h = w->info_.handle;
    QObject::connect(w->notifier_.get(), &QSocketNotifier::activated, [h] { BusHost::Get().ServeOne(h); });
  }
  return w;
}

BusWindow::~BusWindow() {
  if (notifier_) {
    // The window may be closed by its own handler, inside the notifier's signal.
    notifier_->setEnabled(false);
    notifier_.release()->deleteLater();
  }
  if (info_.handle != 0) BusHost::Get().Remove(this);
  if (!infoPath_.isEmpty()) QFile::remove(infoPath_);
  if (!socketPath_.isEmpty()) QFile::remove(socketPath_);
  if (listenFd_ >= 0) ::close(listenFd_);
}

bool BusWindow::WriteInfo() {
  QJsonObject o;
  o.insert(QLatin1String("handle"), QString::number(info_.handle));
  o.insert(QLatin1String("class"), info_.className);
  o.insert(QLatin1String("title"), info_.title);
  o.insert(QLatin1String("pid"), QString::number(info_.pid));
  o.insert(QLatin1String("start"), QString::number(startTime_));
  o.insert(QLatin1String("seq"), QString::number(sequence_));
  o.insert(QLatin1String("visible"), info_.visible);
  o.insert(QLatin1String("state"), static_cast<int>(info_.state));
  o.insert(QLatin1String("left"), info_.normalRect.left());
  o.insert(QLatin1String("top"), info_.normalRect.top());
  o.insert(QLatin1String("width"), info_.normalRect.width());
  o.insert(QLatin1String("height"), info_.normalRect.height());
  o.insert(QLatin1String("userData"), QString::number(info_.userData));
  o.insert(QLatin1String("z"), QString::number(info_.zOrder));
  o.insert(QLatin1String("zstamp"), QString::number(zStamp_));
  QSaveFile f(infoPath_);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  f.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
  return f.commit();
}

void BusWindow::SetTitle(const QString& title) {
  info_.title = title;
  WriteInfo();
}

void BusWindow::SetPlacement(const QRect& normalRect, WindowShowState state) {
  info_.normalRect = normalRect;
  info_.state = state;
  WriteInfo();
}

void BusWindow::SetVisible(bool visible) {
  info_.visible = visible;
  WriteInfo();
}

void BusWindow::SetUserData(qint64 value) {
  info_.userData = value;
  WriteInfo();
}

void BusWindow::RaiseInOrder() {
  info_.zOrder = zStamp_ = NextSequence();
  WriteInfo();
}

bool BusWindow::StackBehind(WindowHandle behind) {
  if (behind == 0 || behind == info_.handle) return false;
  const auto other = BusWindowInfo(behind);
  if (!other) return false;
  // Right below the other window; of the windows that share a place the one
  // put there last is nearer the front.
  info_.zOrder = other->zOrder > 0 ? other->zOrder - 1 : 0;
  zStamp_ = NextSequence();
  return WriteInfo();
}

void BusWindow::OnActivate() {
  RaiseInOrder();
  const auto activate = activate_;  // copied: the handler may unregister the window
  if (activate) activate();
}

void BusWindow::OnPlace(const QRect& normalRect) {
  SetPlacement(normalRect, info_.state);
  const auto place = place_;
  if (place) place(normalRect);
}

bool BusWindow::OnShowState(quint64 code) {
  if (code > quint64(WindowShowState::Maximized)) return false;
  const auto state = WindowShowState(code);
  SetPlacement(info_.normalRect, state);
  const auto show = show_;
  if (show) show(state);
  return true;
}

bool BusWindow::OnStackBehind(WindowHandle behind) {
  if (!StackBehind(behind)) return false;
  const auto stack = stack_;
  if (stack) stack(behind);
  return true;
}

std::vector<WindowInfo> EnumBusWindows() {
  std::vector<StoredInfo> found = LiveEntries(BusDir());
  std::sort(found.begin(), found.end(), [](const StoredInfo& a, const StoredInfo& b) {
    return a.sequence != b.sequence ? a.sequence > b.sequence : a.info.handle > b.info.handle;
  });
  std::vector<WindowInfo> list;
  list.reserve(found.size());
  for (auto& s : found) list.push_back(std::move(s.info));
  return list;
}

std::optional<WindowInfo> BusWindowInfo(WindowHandle window) {
  if (BusWindow* local = BusHost::Get().Find(window)) return local->Info();
  const auto s = LiveInfo(BusDir(), window);
  if (!s) return std::nullopt;
  return s->info;
}

bool IsWindow(WindowHandle window) {
  return window != 0 && BusWindowInfo(window).has_value();
}

WindowHandle FindWindowOfClass(const QString& className) {
  for (const auto& w : EnumBusWindows())
    if (w.className == className) return w.handle;
  return 0;
}

SendResult SendCopyData(WindowHandle target, WindowHandle sender, quint64 code, const QString& text,
                        int timeoutMs) {
  return BusHost::Get().Exchange(target, sender, kTypeCopyData, code, text, timeoutMs);
}

bool RequestActivateWindow(WindowHandle window, int timeoutMs) {
  return BusHost::Get().Exchange(window, 0, kTypeActivate, 0, QString(), timeoutMs).delivered;
}

bool RequestPlaceWindow(WindowHandle window, const QRect& normalRect, int timeoutMs) {
  if (normalRect.isEmpty()) return false;
  const SendResult r = BusHost::Get().Exchange(window, 0, kTypePlace, 0, QString(), timeoutMs, normalRect);
  return r.delivered && r.answer == 1;
}

bool RequestShowWindow(WindowHandle window, WindowShowState state, int timeoutMs) {
  const SendResult r = BusHost::Get().Exchange(window, 0, kTypeShow, quint64(state), QString(), timeoutMs);
  return r.delivered && r.answer == 1;
}

bool RestoreWindowIfMinimized(WindowHandle window) {
  const std::optional<WindowInfo> info = window ? BusWindowInfo(window) : std::nullopt;
  if (!info || info->state != WindowShowState::Minimized) return false;
  return RequestShowWindow(window, WindowShowState::Normal);
}

bool PlaceWindowShownNormal(WindowHandle window, const QRect& normalRect) {
  if (!window || !BusWindowInfo(window)) return false;
  if (!RequestPlaceWindow(window, normalRect)) return false;
  return RequestShowWindow(window, WindowShowState::Normal);
}

bool RequestStackBehind(WindowHandle window, WindowHandle behind, int timeoutMs) {
  if (!IsWindow(behind)) return false;
  const SendResult r = BusHost::Get().Exchange(window, 0, kTypeStackBehind, behind, QString(), timeoutMs);
  return r.delivered && r.answer == 1;
}

std::vector<WindowInfo> BusWindowsInZOrder() {
  std::vector<StoredInfo> found = LiveEntries(BusDir());
  std::sort(found.begin(), found.end(), [](const StoredInfo& a, const StoredInfo& b) {
    if (a.info.zOrder != b.info.zOrder) return a.info.zOrder > b.info.zOrder;
    return a.zStamp != b.zStamp ? a.zStamp > b.zStamp : a.info.handle > b.info.handle;
  });
  std::vector<WindowInfo> list;
  list.reserve(found.size());
  for (auto& s : found) list.push_back(std::move(s.info));
  return list;
}

int ProcessBusMessages(int waitMs) {
  return BusHost::Get().ServeReady(waitMs);
}

}  // namespace plovit

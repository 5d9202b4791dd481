#include "ChildRun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_THREAD__)
#define PLOVIT_CHILD_FORK 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PLOVIT_CHILD_FORK 1
#endif
#endif

namespace plovit {

TChildStart DefaultChildStart() {
#ifdef PLOVIT_CHILD_FORK
  return TChildStart::Fork;
#else
  return TChildStart::Qt;
#endif
}

namespace {

constexpr int kPollMs = 100;

QProcessEnvironment ChildEnvironment(const QStringList& extraEnv) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& kv : extraEnv) {
    const qsizetype eq = kv.indexOf(QLatin1Char('='));
    if (eq > 0) env.insert(kv.left(eq), kv.mid(eq + 1));
  }
  return env;
}

TChildResult RunWithQt(const TChildRequest& q) {
  TChildResult r;
  QProcess p;
  if (q.mergeOutput) p.setProcessChannelMode(QProcess::MergedChannels);
  if (!q.extraEnv.isEmpty()) p.setProcessEnvironment(ChildEnvironment(q.extraEnv));
  if (q.ownGroup) p.setChildProcessModifier([] { ::setpgid(0, 0); });
  p.start(q.program, q.args);
  if (!p.waitForStarted(q.startTimeoutMs)) return r;
  r.started = true;
  if (!q.input.isEmpty()) p.write(q.input);
  p.closeWriteChannel();
  QElapsedTimer timer;
  timer.start();
  while (!p.waitForFinished(kPollMs)) {
    if (p.state() == QProcess::NotRunning) break;
    if (q.keepGoing && !q.keepGoing()) r.stopped = true;
    else if (q.finishTimeoutMs >= 0 && timer.elapsed() > q.finishTimeoutMs) r.timedOut = true;
    if (r.stopped || r.timedOut) {
      if (const qint64 group = p.processId(); q.ownGroup && group > 0) ::kill(-pid_t(group), SIGKILL);
      p.kill();
      p.waitForFinished(5000);
      break;
    }
  }
  r.finished = !r.stopped && !r.timedOut && p.state() == QProcess::NotRunning &&
               p.exitStatus() == QProcess::NormalExit;
  r.exitCode = p.exitCode();
  r.out = p.readAllStandardOutput();
  if (!q.mergeOutput) r.err = p.readAllStandardError();
  return r;
}

// ---- fork and exec ----

struct TFd {
  int fd = -1;
  ~TFd() { Close(); }
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

bool MakePipe(TFd& readEnd, TFd& writeEnd) {
  int p[2];
  if (::pipe2(p, O_CLOEXEC) != 0) return false;
  readEnd.fd = p[0];
  writeEnd.fd = p[1];
  return true;
}

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Reads what the pipe holds now; closes it at its end.
void Drain(TFd& fd, QByteArray& into) {
  char buf[65536];
  while (fd.fd >= 0) {
    const ssize_t n = ::read(fd.fd, buf, sizeof buf);
    if (n > 0) {
      into.append(buf, n);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      fd.Close();
    } else if (errno == EAGAIN) {
      return;
    }
  }
}

// A descriptor that becomes readable when the child ends, so a child whose
// own children keep its output open is still seen to end; -1 where the
// kernel has none (then the loop looks at the child every few milliseconds).
int PidFd(pid_t pid) {
#ifdef SYS_pidfd_open
  const long fd = ::syscall(SYS_pidfd_open, pid, 0);
  if (fd >= 0) {
    ::fcntl(int(fd), F_SETFD, FD_CLOEXEC);
    return int(fd);
  }
#endif
  (void)pid;
  return -1;
}

void IgnoreSigPipe() {
  // A child that ends before reading all of its input must not end us.
  struct sigaction sa {};
  if (::sigaction(SIGPIPE, nullptr, &sa) == 0 && sa.sa_handler == SIG_DFL) {
    sa.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &sa, nullptr);
  }
}

TChildResult RunWithFork(const TChildRequest& q) {
  TChildResult r;
  const QString path = q.program.contains(QLatin1Char('/'))
                           ? q.program
                           : QStandardPaths::findExecutable(q.program);
  if (path.isEmpty()) return r;

  // Everything the child needs is made before the fork: after it, the child
  // of a process with threads may only make system calls.
  const QByteArray file = QFile::encodeName(path);
  std::vector<QByteArray> argBytes{QFile::encodeName(q.program)};
  for (const QString& a : q.args) argBytes.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& a : argBytes) argv.push_back(a.data());
  argv.push_back(nullptr);
  const QProcessEnvironment env = ChildEnvironment(q.extraEnv);
  std::vector<QByteArray> envBytes;
  for (const QString& kv : env.toStringList()) envBytes.push_back(kv.toLocal8Bit());
  std::vector<char*> envp;
  for (QByteArray& e : envBytes) envp.push_back(e.data());
  envp.push_back(nullptr);

  TFd inR, inW, outR, outW, errR, errW, execR, execW;
  if (!MakePipe(inR, inW) || !MakePipe(outR, outW) || (!q.mergeOutput && !MakePipe(errR, errW)) ||
      !MakePipe(execR, execW))
    return r;
  IgnoreSigPipe();

  const pid_t pid = ::fork();
  if (pid < 0) return r;
  if (pid == 0) {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &sa, nullptr);
    ::dup2(inR.fd, 0);
    ::dup2(outW.fd, 1);
    ::dup2(q.mergeOutput ? outW.fd : errW.fd, 2);
    if (q.ownGroup) ::setpgid(0, 0);
    ::execve(file.constData(), argv.data(), envp.data());
    const int e = errno;
    [[maybe_unused]] const ssize_t w = ::write(execW.fd, &e, sizeof e);
    ::_exit(127);
  }
  inR.Close();
  outW.Close();
  errW.Close();
  execW.Close();

  // The exec pipe closes unread when the program replaced the child.
  int execErrno = 0;
  ssize_t got;
  do got = ::read(execR.fd, &execErrno, sizeof execErrno);
  while (got < 0 && errno == EINTR);
  if (got > 0) {
    int status;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return r;
  }
  r.started = true;

  TFd pidFd;
  pidFd.fd = PidFd(pid);
  SetNonBlocking(inW.fd);
  SetNonBlocking(outR.fd);
  if (errR.fd >= 0) SetNonBlocking(errR.fd);
  if (q.input.isEmpty()) inW.Close();

  QElapsedTimer timer, sinceAsked;
  timer.start();
  sinceAsked.start();
  qsizetype written = 0;
  int status = 0;
  bool ended = false;
  while (!ended) {
    pollfd fds[4];
    int n = 0;
    int iOut = -1, iErr = -1, iIn = -1;
    if (outR.fd >= 0) { iOut = n; fds[n++] = {outR.fd, POLLIN, 0}; }
    if (errR.fd >= 0) { iErr = n; fds[n++] = {errR.fd, POLLIN, 0}; }
    if (inW.fd >= 0) { iIn = n; fds[n++] = {inW.fd, POLLOUT, 0}; }
    if (pidFd.fd >= 0) fds[n++] = {pidFd.fd, POLLIN, 0};
    const int wait = pidFd.fd >= 0 ? kPollMs : 10;
    if (::poll(fds, nfds_t(n), wait) < 0 && errno != EINTR) break;
    if (iOut >= 0 && fds[iOut].revents) Drain(outR, r.out);
    if (iErr >= 0 && fds[iErr].revents) Drain(errR, r.err);
    if (iIn >= 0 && fds[iIn].revents) {
      if (fds[iIn].revents & (POLLERR | POLLHUP)) {
        inW.Close();
      } else {
        const ssize_t w = ::write(inW.fd, q.input.constData() + written, size_t(q.input.size() - written));
        if (w > 0) written += w;
        else if (w < 0 && errno != EAGAIN && errno != EINTR) inW.Close();
        if (written >= q.input.size()) inW.Close();
      }
    }
    const pid_t w = ::waitpid(pid, &status, WNOHANG);
    if (w == pid || (w < 0 && errno == ECHILD)) {
      ended = w == pid;
      break;
    }
    if (sinceAsked.elapsed() >= kPollMs) {
      sinceAsked.restart();
      if (q.keepGoing && !q.keepGoing()) r.stopped = true;
    }
    if (!r.stopped && q.finishTimeoutMs >= 0 && timer.elapsed() > q.finishTimeoutMs) r.timedOut = true;
    if (r.stopped || r.timedOut) {
      if (q.ownGroup) ::kill(-pid, SIGKILL);
      ::kill(pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
      ended = true;
    }
  }
  Drain(outR, r.out);
  Drain(errR, r.err);
  if (ended && !r.stopped && !r.timedOut && WIFEXITED(status)) {
    r.finished = true;
    r.exitCode = WEXITSTATUS(status);
  } else if (ended && WIFEXITED(status)) {
    r.exitCode = WEXITSTATUS(status);
  }
  return r;
}

}  // namespace

TChildResult RunChild(const TChildRequest& request, TChildStart how) {
  return how == TChildStart::Fork ? RunWithFork(request) : RunWithQt(request);
}

}  // namespace plovit

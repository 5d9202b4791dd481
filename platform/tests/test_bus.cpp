#include "BusTestPeer.h"
#include "RuntimeDir.h"
#include "SendMsg.h"
#include "WindowBus.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>
#include <csignal>
#include <cstring>
#include <limits>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace plovit;
using plovit::test::Peer;
using plovit::test::PrivateRuntime;

namespace {

bool Listed(WindowHandle h) {
  for (const auto& w : EnumBusWindows())
    if (w.handle == h) return true;
  return false;
}

WindowHandle HandleOf(const QString& line) {
  return line.startsWith(QLatin1String("HANDLE ")) ? line.mid(7).toULongLong() : 0;
}

}  // namespace

TEST(Bus, CopyDataBytesAreUtf16WithTerminator) {
  EXPECT_EQ(CopyDataBytes(QString()), QByteArray("\0\0", 2));
  EXPECT_EQ(CopyDataBytes(QStringLiteral("ș")), QByteArray("\x19\x02\0\0", 4));
  EXPECT_EQ(CopyDataBytes(QStringLiteral("ab")).size(), (2 + 1) * 2);
}

// One process registers a window of the CP editor's class, another finds it,
// sends the "is this file open" code and gets the editor's answer; once the
// first process is gone its window is gone too, whether it ended normally or
// was killed.
TEST(Bus, TwoProcessesFindSendAndForget) {
  for (const bool kill : {true, false}) {
    SCOPED_TRACE(kill ? "killed" : "ended");
    PrivateRuntime runtime;
    Peer peer;
    const WindowHandle h = HandleOf(peer.Start({"window", "TFormGenCP", "10018=10014"}));
    ASSERT_NE(h, 0u);
    EXPECT_LT(h, 0x80000000u);

    EXPECT_EQ(FindWindowOfClass(QStringLiteral("TFormGenCP")), h);
    EXPECT_EQ(FindWindowOfClass(QStringLiteral("TFormGenCM")), 0u);
    EXPECT_TRUE(IsWindow(h));
    const auto info = BusWindowInfo(h);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->className, QStringLiteral("TFormGenCP"));
    EXPECT_EQ(info->pid, peer.Pid());

    const QString file = QStringLiteral("/lucrări/Cadastru Ștefănești ș.cp");
    const SendResult r = SendCopyData(h, 0, 10018, file);
    EXPECT_TRUE(r.delivered);
    EXPECT_EQ(r.answer, 10014);
    EXPECT_EQ(peer.ReadLine(), QStringLiteral("MSG 10018 %1 %2").arg((file.size() + 1) * 2).arg(file));

    const SendResult empty = SendCopyData(h, 0, 7, QString());
    EXPECT_TRUE(empty.delivered);
    EXPECT_EQ(empty.answer, 0);
    EXPECT_EQ(peer.ReadLine(), QStringLiteral("MSG 7 2"));

    if (kill)
      peer.Kill();
    else
      ASSERT_TRUE(peer.Stop());
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(Listed(h));
    EXPECT_EQ(FindWindowOfClass(QStringLiteral("TFormGenCP")), 0u);
    const SendResult gone = SendCopyData(h, 0, 10018, file);
    EXPECT_FALSE(gone.delivered);
    EXPECT_EQ(gone.answer, 0);
    // Nothing of the dead window is left in the bus folder.
    EXPECT_TRUE(QDir(runtime.Path() + QStringLiteral("/bus")).entryList(QDir::Files).isEmpty());
  }
}

// A sends to B; B, while handling it, sends to A and waits for A's answer
// before it answers A. A keeps answering while it waits: no dead-lock.
TEST(Bus, SendBackWhileWaitingDoesNotDeadlock) {
  PrivateRuntime runtime;
  auto a = BusWindow::Register(QStringLiteral("TFormGenCM"), QStringLiteral("A"));
  ASSERT_TRUE(a);
  std::vector<CopyDataMessage> receivedByA;
  a->SetHandler([&](const CopyDataMessage& m) {
    receivedByA.push_back(m);
    return m.code == 20 ? 777 : 0;
  });
  Peer b;
  const WindowHandle hb = HandleOf(b.Start({"window", "TFormGenCM", "--call-back", "10", "20"}));
  ASSERT_NE(hb, 0u);

  const SendResult r = SendCopyData(hb, a->Handle(), 10, QStringLiteral("take this file"));
  EXPECT_TRUE(r.delivered);
  EXPECT_EQ(r.answer, 1777);  // B got A's 777 before answering
  ASSERT_EQ(receivedByA.size(), 1u);
  EXPECT_EQ(receivedByA[0].sender, hb);
  EXPECT_EQ(receivedByA[0].target, a->Handle());
  EXPECT_EQ(receivedByA[0].code, 20u);
  EXPECT_EQ(receivedByA[0].text, QStringLiteral("back"));
  EXPECT_EQ(b.ReadLine(), QStringLiteral("MSG 10 30 take this file"));
  EXPECT_TRUE(b.Stop());
}

// A receiver that does not answer (a stopped process) is given up after the
// time-out; the send reports failure.
TEST(Bus, HungReceiverIsSkippedAfterTimeout) {
  PrivateRuntime runtime;
  Peer peer;
  const WindowHandle h = HandleOf(peer.Start({"window", "TFormGenSC", "5=6"}));
  ASSERT_NE(h, 0u);
  // Stopped outside the group of the test run, whose loss of its tie to the
  // session would end it with SIGHUP.
  ASSERT_NE(::getpgid(static_cast<pid_t>(peer.Pid())), ::getpgrp());
  ASSERT_EQ(::kill(static_cast<pid_t>(peer.Pid()), SIGSTOP), 0);
  QElapsedTimer timer;
  timer.start();
  const SendResult r = SendCopyData(h, 0, 5, QStringLiteral("x"), 300);
  EXPECT_FALSE(r.delivered);
  EXPECT_EQ(r.answer, 0);
  EXPECT_LT(timer.elapsed(), 5000);
  ::kill(static_cast<pid_t>(peer.Pid()), SIGCONT);
  // The message was queued on the socket and is handled late; the window lives on.
  EXPECT_TRUE(IsWindow(h));
  const SendResult later = SendCopyData(h, 0, 5, QStringLiteral("y"));
  EXPECT_TRUE(later.delivered);
  EXPECT_EQ(later.answer, 6);
}

TEST(Bus, WindowsOfThisProcess) {
  PrivateRuntime runtime;
  auto first = BusWindow::Register(QStringLiteral("TFormGenUA"), QStringLiteral("one"));
  auto second = BusWindow::Register(QStringLiteral("TFormGenUA"), QStringLiteral("two"));
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->Handle(), second->Handle());
  second->SetPlacement(QRect(10, 20, 300, 200), WindowShowState::Maximized);
  second->SetUserData(3);
  second->SetTitle(QStringLiteral("Editor ț"));

  // Newest registration first; what other processes read matches.
  const auto list = EnumBusWindows();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].handle, second->Handle());
  EXPECT_EQ(list[0].title, QStringLiteral("Editor ț"));
  EXPECT_EQ(list[0].normalRect, QRect(10, 20, 300, 200));
  EXPECT_EQ(list[0].state, WindowShowState::Maximized);
  EXPECT_EQ(list[0].userData, 3);
  EXPECT_EQ(FindWindowOfClass(QStringLiteral("TFormGenUA")), second->Handle());

  // A send to one's own window calls its handler at once.
  second->SetHandler([](const CopyDataMessage& m) { return static_cast<qint64>(m.text.size()); });
  EXPECT_EQ(SendCopyData(second->Handle(), first->Handle(), 1, QStringLiteral("abc")).answer, 3);
  int activated = 0;
  first->SetActivateHandler([&] { ++activated; });
  EXPECT_TRUE(RequestActivateWindow(first->Handle()));
  EXPECT_EQ(activated, 1);

  const WindowHandle h = second->Handle();
  second.reset();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(FindWindowOfClass(QStringLiteral("TFormGenUA")), first->Handle());
  EXPECT_FALSE(IsWindow(0));
  EXPECT_FALSE(SendCopyData(0, 0, 1, QStringLiteral("x")).delivered);
}

TEST(Bus, StaleEntryOfDeadProcessIsRemoved) {
  PrivateRuntime runtime;
  auto keep = BusWindow::Register(QStringLiteral("X"), QStringLiteral("x"));  // creates the folder
  ASSERT_TRUE(keep);
  // An entry left by a process that no longer runs (a finished child's pid).
  QProcess done;
  done.start(QStringLiteral("/bin/true"), {});
  ASSERT_TRUE(done.waitForFinished(10000));
  const QString stem = runtime.Path() + QStringLiteral("/bus/0001abcd");
  QFile info(stem + QStringLiteral(".info"));
  ASSERT_TRUE(info.open(QIODevice::WriteOnly));
  info.write(QStringLiteral(R"({"handle":"%1","class":"TFormGenCP","pid":"%2","start":"1","seq":"9"})")
                 .arg(0x1abcd).arg(done.processId()).toUtf8());
  info.close();
  QFile(stem + QStringLiteral(".sock")).open(QIODevice::WriteOnly);
  EXPECT_FALSE(IsWindow(0x1abcd));
  EXPECT_EQ(FindWindowOfClass(QStringLiteral("TFormGenCP")), 0u);
  EXPECT_FALSE(QFile::exists(stem + QStringLiteral(".info")));
  EXPECT_FALSE(QFile::exists(stem + QStringLiteral(".sock")));
}

TEST(Bus, UnsafeBusFolderIsRefused) {
  PrivateRuntime runtime;
  const QString open = runtime.Path() + QStringLiteral("/open");
  ASSERT_TRUE(QDir().mkdir(open));
  QFile::setPermissions(open, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                  QFileDevice::ReadOther | QFileDevice::ExeOther);
  const QString link = runtime.Path() + QStringLiteral("/link");
  ASSERT_TRUE(QFile::link(runtime.Path(), link));
  for (const QString& dir : {open, link}) {
    qputenv("PLOVIT_BUS_DIR", dir.toLocal8Bit());
    QString error;
    EXPECT_EQ(BusWindow::Register(QStringLiteral("X"), QString(), &error), nullptr) << qPrintable(dir);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FindWindowOfClass(QStringLiteral("X")), 0u);
  }
  qunsetenv("PLOVIT_BUS_DIR");
}

// The callers' view: SendCopyDataStr with and without a time-out, and asking
// every other instance of an editor whether it holds a file.
TEST(Bus, SendCopyDataStrAndAskWindowsOfClass) {
  PrivateRuntime runtime;
  auto self = BusWindow::Register(QStringLiteral("TFormGenCP"), QStringLiteral("this instance"));
  ASSERT_TRUE(self);
  Peer holder, other, cm;
  const WindowHandle hHolder = HandleOf(holder.Start({"window", "TFormGenCP", "10018=10014"}));
  const WindowHandle hOther = HandleOf(other.Start({"window", "TFormGenCP", "10018=0"}));
  ASSERT_NE(HandleOf(cm.Start({"window", "TFormGenCM", "10018=10014"})), 0u);
  ASSERT_TRUE(hHolder && hOther);

  EXPECT_EQ(SendCopyDataStr(hHolder, self->Handle(), 10018, QStringLiteral("a.cp"), 0), 10014);
  EXPECT_EQ(SendCopyDataStr(hHolder, self->Handle(), 10018, QStringLiteral("a.cp"), 1000), 1);
  EXPECT_EQ(SendCopyDataStr(0, self->Handle(), 10018, QStringLiteral("a.cp"), 0), 0);
  EXPECT_EQ(holder.ReadLine(), QStringLiteral("MSG 10018 10 a.cp"));
  EXPECT_EQ(holder.ReadLine(), QStringLiteral("MSG 10018 10 a.cp"));

  // Our own window is skipped; both other CP editors are asked, the CM one is not.
  EXPECT_TRUE(AskWindowsOfClass(self->Handle(), QStringLiteral("TFormGenCP"), QStringLiteral("b.cp"), 10018,
                                10014, false));
  EXPECT_EQ(holder.ReadLine(), QStringLiteral("MSG 10018 10 b.cp"));
  EXPECT_EQ(other.ReadLine(), QStringLiteral("MSG 10018 10 b.cp"));
  EXPECT_FALSE(AskWindowsOfClass(self->Handle(), QStringLiteral("TFormGenCP"), QStringLiteral("c.cp"), 10018,
                                 10014, false, hHolder));  // the holder dropped: nobody answers 10014
  EXPECT_FALSE(AskWindowsOfClass(self->Handle(), QStringLiteral("TFormGenSC"), QStringLiteral("c.cp"), 10018,
                                 10014, false));

  QRect rect(1, 2, 3, 4);
  int state = 5;
  EXPECT_TRUE(GetWindowOfClassPlacement(QStringLiteral("TFormGenCM"), rect, state));
  EXPECT_EQ(state, 0);
  EXPECT_FALSE(GetWindowOfClassPlacement(QStringLiteral("TFormGenUA"), rect, state));
  EXPECT_EQ(rect, QRect());
}

// The program started again finds itself on the bus: the old run ended, the
// new one runs with the given parameters.
TEST(Bus, RestartProgramStartsANewRun) {
  PrivateRuntime runtime;
  QProcess old;
  old.start(QCoreApplication::applicationDirPath() + QStringLiteral("/platform_bus_peer"),
            {"restart", "TFormRestarted"});
  ASSERT_TRUE(old.waitForStarted(10000));
  const qint64 oldPid = old.processId();
  ASSERT_TRUE(old.waitForFinished(10000));
  EXPECT_EQ(old.exitCode(), 0);
  WindowHandle h = 0;
  // The new run is started detached; on a busy machine it can take a while.
  for (int i = 0; i < 1500 && h == 0; ++i) {
    h = FindWindowOfClass(QStringLiteral("TFormRestarted"));
    if (h == 0) QThread::msleep(20);
  }
  ASSERT_NE(h, 0u);
  const auto info = BusWindowInfo(h);
  ASSERT_TRUE(info);
  EXPECT_NE(info->pid, oldPid);
  ::kill(static_cast<pid_t>(info->pid), SIGKILL);
  for (int i = 0; i < 500 && IsWindow(h); ++i) QThread::msleep(20);
  EXPECT_FALSE(IsWindow(h));
}

// Another process's window is moved, put behind one of ours and brought to
// the front by asking its owner; the window order and the rectangle are what
// every process then reads.
TEST(Bus, PlaceAndStackAnotherProcesssWindow) {
  PrivateRuntime runtime;
  Peer peer;
  const WindowHandle other = HandleOf(peer.Start({"window", "TOther"}));
  ASSERT_NE(other, 0u);
  auto a = BusWindow::Register(QStringLiteral("TA"), QStringLiteral("a"));
  auto b = BusWindow::Register(QStringLiteral("TB"), QStringLiteral("b"));
  ASSERT_TRUE(a && b);
  auto order = [] {
    std::vector<WindowHandle> hs;
    for (const auto& w : BusWindowsInZOrder()) hs.push_back(w.handle);
    return hs;
  };
  // New windows open at the front.
  EXPECT_EQ(order(), (std::vector<WindowHandle>{b->Handle(), a->Handle(), other}));

  EXPECT_TRUE(RequestPlaceWindow(other, QRect(-8, 30, 1200, 700)));
  EXPECT_EQ(BusWindowInfo(other)->normalRect, QRect(-8, 30, 1200, 700));
  EXPECT_FALSE(RequestPlaceWindow(other, QRect(0, 0, 0, 700)));  // an empty rectangle moves nothing
  EXPECT_EQ(BusWindowInfo(other)->normalRect, QRect(-8, 30, 1200, 700));
  // Its show state likewise, the rectangle kept.
  EXPECT_TRUE(RequestShowWindow(other, WindowShowState::Minimized));
  EXPECT_EQ(BusWindowInfo(other)->state, WindowShowState::Minimized);
  EXPECT_TRUE(RequestShowWindow(other, WindowShowState::Normal));
  EXPECT_EQ(BusWindowInfo(other)->state, WindowShowState::Normal);
  EXPECT_EQ(BusWindowInfo(other)->normalRect, QRect(-8, 30, 1200, 700));
  EXPECT_FALSE(RequestShowWindow(0x7FFFFFF0u, WindowShowState::Normal)) << "a window that is gone";

  // Behind a, in front of nothing else that was there: right below a.
  EXPECT_TRUE(RequestStackBehind(other, a->Handle()));
  EXPECT_EQ(order(), (std::vector<WindowHandle>{b->Handle(), a->Handle(), other}));
  EXPECT_TRUE(RequestStackBehind(other, b->Handle()));
  EXPECT_EQ(order(), (std::vector<WindowHandle>{b->Handle(), other, a->Handle()}));
  // A window that stood right behind b already now comes after the one put there last.
  EXPECT_TRUE(a->StackBehind(b->Handle()));
  EXPECT_EQ(order(), (std::vector<WindowHandle>{b->Handle(), a->Handle(), other}));
  EXPECT_EQ(BusWindowInfo(other)->normalRect, QRect(-8, 30, 1200, 700));  // stacking does not move

  EXPECT_TRUE(RequestActivateWindow(other));
  EXPECT_EQ(order().front(), other);
  // Behind a window that is gone, or behind itself: refused, nothing changes.
  EXPECT_FALSE(RequestStackBehind(other, 0x7FFFFFF0u));
  EXPECT_FALSE(RequestStackBehind(other, other));
  EXPECT_EQ(order().front(), other);

  // A local window follows the same requests through its own handlers.
  QRect placed;
  WindowHandle stackedBehind = 0;
  a->SetPlaceHandler([&](const QRect& r) { placed = r; });
  a->SetStackHandler([&](WindowHandle w) { stackedBehind = w; });
  EXPECT_TRUE(RequestPlaceWindow(a->Handle(), QRect(1, 2, 3, 4)));
  EXPECT_EQ(placed, QRect(1, 2, 3, 4));
  EXPECT_EQ(a->Info().normalRect, QRect(1, 2, 3, 4));
  EXPECT_TRUE(RequestStackBehind(a->Handle(), other));
  EXPECT_EQ(stackedBehind, other);
  EXPECT_EQ(order(), (std::vector<WindowHandle>{other, a->Handle(), b->Handle()}));
}

// A place request as another process of the user may send it, byte for
// byte: x, y, width and height whose far edges lie beyond the range of a
// coordinate are refused (answer 0) and the window stays where it was.
TEST(Bus, PlaceRequestBeyondTheCoordinateRangeIsRefused) {
  PrivateRuntime runtime;
  auto a = BusWindow::Register(QStringLiteral("TA"), QStringLiteral("a"));
  ASSERT_TRUE(a);
  int placedCount = 0;
  a->SetPlaceHandler([&](const QRect&) { ++placedCount; });
  auto request = [&](qint32 x, qint32 y, qint32 w, qint32 h) -> qint64 {
    QByteArray frame(36 + 16, '\0');
    char* p = frame.data();
    qToLittleEndian<quint32>(0x42564C50u, p);  // magic
    qToLittleEndian<quint16>(1, p + 4);        // wire version
    qToLittleEndian<quint16>(3, p + 6);        // place
    qToLittleEndian<quint64>(quint64(a->Handle()), p + 16);
    qToLittleEndian<quint32>(16, p + 32);
    const qint32 rect[] = {x, y, w, h};
    for (int i = 0; i < 4; ++i) qToLittleEndian<qint32>(rect[i], p + 36 + 4 * i);
    const QByteArray path = QFile::encodeName(
        BusDir() + QStringLiteral("/%1.sock").arg(a->Handle(), 8, 16, QLatin1Char('0')));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_GE(fd, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(::send(fd, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL), frame.size());
    ProcessBusMessages(1000);
    char reply[16] = {};
    EXPECT_EQ(::recv(fd, reply, sizeof reply, MSG_WAITALL), 16);
    ::close(fd);
    return qFromLittleEndian<qint64>(reply + 8);
  };
  EXPECT_EQ(request(10, 20, 300, 200), 1);
  EXPECT_EQ(a->Info().normalRect, QRect(10, 20, 300, 200));
  EXPECT_EQ(placedCount, 1);
  const qint32 kMin = std::numeric_limits<qint32>::min(), kMax = std::numeric_limits<qint32>::max();
  struct Case {
    qint32 x, y, w, h;
  } refused[] = {{-2000000000, 0, -2000000000, 10},  // the far edge wraps to the right
                 {0, -2000000000, 10, -2000000000},
                 {kMax, 0, 10, 10},
                 {0, kMax - 5, 10, 10},
                 {kMin, kMin, kMin, kMin},
                 {1, 0, kMin, 10},  // a width QRect cannot give back (far edge less x overflows)
                 {0, 1, 10, kMin}};
  for (const Case& c : refused) {
    EXPECT_EQ(request(c.x, c.y, c.w, c.h), 0) << c.x << ' ' << c.y << ' ' << c.w << ' ' << c.h;
    EXPECT_EQ(a->Info().normalRect, QRect(10, 20, 300, 200));
  }
  EXPECT_EQ(placedCount, 1);
  // The widest rectangle whose edges are coordinates is taken.
  EXPECT_EQ(request(kMin, 0, kMax, 10), 1);
  EXPECT_EQ(a->Info().normalRect, QRect(kMin, 0, kMax, 10));
  // A far edge at the top of the range (x plus the width is one past it).
  EXPECT_EQ(request(1, 0, kMax, 10), 1);
  EXPECT_EQ(a->Info().normalRect, QRect(QPoint(1, 0), QPoint(kMax, 9)));
  EXPECT_EQ(request(0, 1, 10, kMax), 1);
  EXPECT_EQ(a->Info().normalRect, QRect(QPoint(0, 1), QPoint(9, kMax)));
  EXPECT_EQ(placedCount, 4);
}

// The window message bus: how top-level windows of different processes of the
// suite (and the simulated CAD) find each other and exchange copy-data
// messages (a code and a UTF-16 text).
//
// A window handle is a 64-bit number (0: none); the values handed out stay
// below 2^31 so that they also pass through 32-bit integer fields. Every
// registered window owns one local socket in the bus folder (BusDir()) and an
// information file with its class name, title, process id and placement.
// Only sockets of the same user in that private folder are used, and each
// peer's credentials are checked on both ends.
//
// Stacking: each window records its place in the window order (zOrder, the
// larger the nearer the front). A new window starts at the front; a window
// asked to come to the front goes there, and one asked to go behind another
// takes the place right below it. Another process's window is moved, brought
// to the front or put behind a window by asking its owner, who records the
// change in its information file and then tells its own window.
//
// Sends are synchronous and always have a time-out. While a process waits for
// the answer to its own send it still receives and answers the messages sent
// to its windows meanwhile (A sends to B, B sends back to A before answering).
// Incoming messages are otherwise handled from the Qt event loop, or by
// ProcessBusMessages() in programs that run none.
#pragma once

#include <QRect>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;

namespace plovit {

using WindowHandle = quint64;

// Window states as in a window placement.
enum class WindowShowState { Normal = 0, Minimized = 1, Maximized = 2 };

// What the bus knows of a registered window.
struct WindowInfo {
  WindowHandle handle = 0;
  QString className;
  QString title;
  qint64 pid = 0;
  QRect normalRect;  // the restored (normal) rectangle of its placement
  WindowShowState state = WindowShowState::Normal;
  bool visible = true;
  qint64 userData = 0;  // the window's user data (instance numbers of dialogs)
  quint64 zOrder = 0;   // place in the window order: larger is nearer the front
};

// A copy-data message as the receiver sees it.
struct CopyDataMessage {
  WindowHandle sender = 0;
  WindowHandle target = 0;
  quint64 code = 0;      // the data kind
  quint32 byteCount = 0; // (characters + 1) * 2
  QString text;          // the text without its terminating zero character
};

// Default time-out of a send, in milliseconds.
inline constexpr int kDefaultSendTimeoutMs = 5000;
// The largest text a message carries, in bytes with the terminator.
inline constexpr quint32 kMaxCopyDataBytes = 16u * 1024u * 1024u;

// The data block of a copy-data message: the UTF-16 (little-endian) text with
// one terminating zero character, (characters + 1) * 2 bytes.
QByteArray CopyDataBytes(const QString& text);

// A top-level window of this process registered on the bus. Destroying it
// removes it from the bus. Use it on the thread that made it (the user
// interface thread).
class BusWindow {
 public:
  using Handler = std::function<qint64(const CopyDataMessage&)>;

  // Registers a window; nullptr when the bus folder is unusable (*error says why).
  static std::unique_ptr<BusWindow> Register(const QString& className, const QString& title,
                                             QString* error = nullptr);
  ~BusWindow();
  BusWindow(const BusWindow&) = delete;
  BusWindow& operator=(const BusWindow&) = delete;

  WindowHandle Handle() const { return info_.handle; }
  const WindowInfo& Info() const { return info_; }

  // The handler's result is the answer of the send; without a handler every
  // message is answered with 0. It may itself send messages.
  void SetHandler(Handler handler) { handler_ = std::move(handler); }
  // Called when another process asks to bring this window to the front.
  void SetActivateHandler(std::function<void()> handler) { activate_ = std::move(handler); }
  // Called after another process moved this window (its new normal
  // rectangle is recorded already) or put it behind another window.
  void SetPlaceHandler(std::function<void(const QRect&)> handler) { place_ = std::move(handler); }
  void SetStackHandler(std::function<void(WindowHandle behind)> handler) { stack_ = std::move(handler); }
  // Called after another process asked for a show state (recorded already):
  // the owner restores, minimizes or maximizes its window.
  void SetShowHandler(std::function<void(WindowShowState)> handler) { show_ = std::move(handler); }

  void SetTitle(const QString& title);
  void SetPlacement(const QRect& normalRect, WindowShowState state);
  void SetVisible(bool visible);
  void SetUserData(qint64 value);
  // Records that the window came to the front of the window order.
  void RaiseInOrder();
  // Records that the window lies right behind another one (false when that
  // window is gone).
  bool StackBehind(WindowHandle behind);

 private:
  BusWindow() = default;
  bool WriteInfo();
  // The handling of the requests of other processes.
  void OnActivate();
  void OnPlace(const QRect& normalRect);
  bool OnStackBehind(WindowHandle behind);
  bool OnShowState(quint64 code);
  friend class BusHost;

  WindowInfo info_;
  QString socketPath_;
  QString infoPath_;
  quint64 sequence_ = 0;
  quint64 zStamp_ = 0;
  qint64 startTime_ = 0;
  int listenFd_ = -1;
  Handler handler_;
  std::function<void()> activate_;
  std::function<void(const QRect&)> place_;
  std::function<void(WindowHandle)> stack_;
  std::function<void(WindowShowState)> show_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

// Every live registered window, newest registration first. Entries left by
// processes that ended are removed on the way.
std::vector<WindowInfo> EnumBusWindows();
// The information of one live window.
std::optional<WindowInfo> BusWindowInfo(WindowHandle window);
// True when the handle names a live registered window.
bool IsWindow(WindowHandle window);
// The first window (in enumeration order) whose class name equals the text; 0 when none.
WindowHandle FindWindowOfClass(const QString& className);

struct SendResult {
  bool delivered = false;  // the receiver handled the message in time
  qint64 answer = 0;       // the receiver's answer (0 when not delivered)
};

// Sends a copy-data message and waits at most timeoutMs for the answer
// (timeoutMs <= 0 means the default time-out: no send waits without a limit).
SendResult SendCopyData(WindowHandle target, WindowHandle sender, quint64 code,
                        const QString& text, int timeoutMs = kDefaultSendTimeoutMs);

// Asks the owner of the window to bring it to the front; false when the
// window is gone or does not answer in time.
bool RequestActivateWindow(WindowHandle window, int timeoutMs = kDefaultSendTimeoutMs);

// Asks the owner of the window to give it this normal (restored) rectangle,
// keeping its show state; false when the window is gone, does not answer in
// time or the rectangle is empty.
bool RequestPlaceWindow(WindowHandle window, const QRect& normalRect, int timeoutMs = kDefaultSendTimeoutMs);
// Asks the owner of the window to show it restored, minimized or maximized;
// false when the window is gone or does not answer in time.
bool RequestShowWindow(WindowHandle window, WindowShowState state, int timeoutMs = kDefaultSendTimeoutMs);
// A window shown minimized is asked to show restored; false when it was not
// minimized, is gone or did not answer.
bool RestoreWindowIfMinimized(WindowHandle window);
// The window's normal rectangle becomes normalRect and it is shown normal
// (a maximized or minimized window comes back at that rectangle); false,
// nothing changed, for a window that is gone or does not answer.
bool PlaceWindowShownNormal(WindowHandle window, const QRect& normalRect);
// Asks the owner of the window to put it right behind another window in the
// window order, without moving or activating it; false when either window is
// gone or the owner does not answer in time.
bool RequestStackBehind(WindowHandle window, WindowHandle behind, int timeoutMs = kDefaultSendTimeoutMs);
// The live windows in the window order, the front one first.
std::vector<WindowInfo> BusWindowsInZOrder();

// Handles the messages waiting for this process's windows, waiting at most
// waitMs for the first one. Returns the number handled.
int ProcessBusMessages(int waitMs = 0);

}  // namespace plovit

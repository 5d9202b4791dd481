#include "SendMsg.h"

#include <QCoreApplication>

namespace plovit {

namespace {
void HandlePendingMessages() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
  ProcessBusMessages(0);
}
}  // namespace

qint64 SendCopyDataStr(WindowHandle target, WindowHandle sender, quint64 dataKind, const QString& text,
                       int timeoutMs) {
  if (target == 0 || !IsWindow(target)) return 0;
  if (timeoutMs > 0) return SendCopyData(target, sender, dataKind, text, timeoutMs).delivered ? 1 : 0;
  return SendCopyData(target, sender, dataKind, text, kDefaultSendTimeoutMs).answer;
}

std::vector<WindowHandle> FindWindowsOfClass(WindowHandle skipWindow, const QString& className,
                                             WindowHandle dropWindow) {
  std::vector<WindowHandle> list;
  for (const auto& w : EnumBusWindows()) {
    if (w.className != className || !w.visible || w.handle == skipWindow || w.handle == dropWindow) continue;
    list.push_back(w.handle);
  }
  return list;
}

bool GetWindowOfClassPlacement(const QString& className, QRect& rect, int& state) {
  rect = QRect();
  state = 0;
  const WindowHandle h = FindWindowOfClass(className);
  if (h == 0) return false;
  const auto info = BusWindowInfo(h);
  if (!info) return false;
  rect = info->normalRect;
  state = static_cast<int>(info->state);
  return true;
}

bool ActivateWindow(WindowHandle window) {
  return RequestActivateWindow(window);
}

void SendTextToWindowsOfClass(WindowHandle sender, const QString& className, quint64 code,
                              const QString& text, int timeoutMs, WindowHandle mainWindow) {
  for (const WindowHandle w : FindWindowsOfClass(sender, className, mainWindow)) {
    SendCopyDataStr(w, sender, code, text, timeoutMs > 0 ? timeoutMs : kDefaultSendTimeoutMs);
    HandlePendingMessages();
  }
}

bool AskWindowsOfClass(WindowHandle sender, const QString& className, const QString& text, quint64 code,
                       qint64 expectedAnswer, bool activate, WindowHandle mainWindow) {
  bool answered = false;
  for (const WindowHandle w : FindWindowsOfClass(sender, className, mainWindow)) {
    const SendResult r = SendCopyData(w, sender, code, text, kDefaultSendTimeoutMs);
    HandlePendingMessages();
    if (r.delivered && r.answer == expectedAnswer) {
      answered = true;
      if (activate) ActivateWindow(w);
    }
  }
  return answered;
}

}  // namespace plovit

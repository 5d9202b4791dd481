// Form placement module, second part: the searches for and messages to the
// windows of other programs and of other instances of this one, over the
// platform's window message bus.
#include "FormPlace.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace plovit::ui {

namespace {

WindowHandle& MainWindowHandle() {
  static WindowHandle h = 0;
  return h;
}

bool Usable(const plovit::WindowInfo& w, WindowHandle skip) { return w.handle != skip && w.visible; }

TRect ToTRect(const QRect& r) { return TRect::FromQRect(r); }

}  // namespace

void SetMainFormWindow(WindowHandle window) { MainWindowHandle() = window; }
WindowHandle MainFormWindow() { return MainWindowHandle(); }

WindowHandle FindWindowByTitleWords(WindowHandle skipWindow, const QString& word) {
  if (word.isEmpty()) return 0;
  const QString w = word.toUpper();
  for (const auto& info : plovit::EnumBusWindows())
    if (!info.title.isEmpty() && Usable(info, skipWindow) && info.title.toUpper().contains(w)) return info.handle;
  return 0;
}

namespace {
WindowHandle TitleExeSearch(WindowHandle skipWindow, const QStringList& titleWords, const QStringList& exeNames,
                            const QString& word) {
  if (titleWords.isEmpty() || titleWords.size() != exeNames.size()) return 0;
  const QString uw = word.toUpper();
  for (const auto& info : plovit::EnumBusWindows()) {
    if (info.title.isEmpty() || !Usable(info, skipWindow)) continue;
    const QString title = info.title.toUpper();
    for (int i = 0; i < titleWords.size(); ++i) {
      const QString tw = titleWords[i].toUpper(), exe = exeNames[i].toUpper();
      if (tw.isEmpty() || !title.contains(tw)) continue;
      if (!uw.isEmpty() && !title.contains(uw)) continue;
      if (info.pid == 0 || exe.isEmpty()) continue;
      if (GetProcessExeName(info.pid).toUpper() == exe) return info.handle;
    }
  }
  return 0;
}
}  // namespace

WindowHandle FindWindowByTitleAndExe(WindowHandle skipWindow, const QStringList& titleWords,
                                     const QStringList& exeNames) {
  return TitleExeSearch(skipWindow, titleWords, exeNames, QString());
}

WindowHandle FindWindowByTitleExeAndWord(WindowHandle skipWindow, const QStringList& titleWords,
                                         const QStringList& exeNames, const QString& word) {
  if (word.isEmpty()) return 0;
  return TitleExeSearch(skipWindow, titleWords, exeNames, word);
}

WindowHandle FindWindowByClassAndTitle(const QString& className, const QString& word) {
  WindowHandle found = 0;
  const QString w = word.toUpper();
  for (const auto& info : plovit::EnumBusWindows()) {
    if (info.className.isEmpty() || info.className != className || !info.visible) continue;
    if (!w.isEmpty() && !info.title.toUpper().contains(w)) continue;
    found = info.handle;  // the last match in enumeration order
  }
  return found;
}

WindowHandle FindWindowByInstanceNumber(WindowHandle skipWindow, const QString& className, qint64 number) {
  for (const auto& info : plovit::EnumBusWindows())
    if (info.className == className && Usable(info, skipWindow) && info.userData > 0 && info.userData == number)
      return info.handle;
  return 0;
}

void FindWindowsOfClass(WindowHandle skipWindow, const QString& className, WindowHandle dropWindow,
                        std::vector<WindowHandle>& windows) {
  windows.clear();
  for (const auto& info : plovit::EnumBusWindows())
    if (info.className == className && Usable(info, skipWindow) && (dropWindow == 0 || info.handle != dropWindow))
      windows.push_back(info.handle);
}

WindowHandle FindLastWindowOfClass(const QString& className) {
  WindowHandle found = 0;
  qint64 best = 0;
  for (const auto& info : plovit::EnumBusWindows())
    if (info.className == className && info.userData > best) {
      best = info.userData;
      found = info.handle;
    }
  return found;
}

void FindFreeInstanceNumber(WindowHandle skipWindow, const QString& className, qint64& number,
                            WindowHandle& firstWindow) {
  number = 1;
  firstWindow = 0;
  while (WindowHandle w = FindWindowByInstanceNumber(skipWindow, className, number)) {
    if (number == 1) firstWindow = w;
    ++number;
  }
}

void MarkWindowInstanceNumber(bool countOthers, plovit::BusWindow* window, const QString& className) {
  if (!window) return;
  qint64 n = 1;
  if (countOthers) {
    WindowHandle first = 0;
    FindFreeInstanceNumber(window->Handle(), className, n, first);
  }
  window->SetUserData(n);
}

bool GetLastWindowPlacement(const QString& className, TRect& rect, TWindowState& state) {
  rect = {};
  state = TWindowState::wsNormal;
  WindowHandle w = FindLastWindowOfClass(className);
  if (!w) return false;
  auto info = plovit::BusWindowInfo(w);
  if (!info) return false;
  rect = ToTRect(info->normalRect);
  if (info->state == plovit::WindowShowState::Minimized) state = TWindowState::wsMinimized;
  else if (info->state == plovit::WindowShowState::Maximized) state = TWindowState::wsMaximized;
  return true;
}

QString GetWindowTitle(WindowHandle window) {
  auto info = plovit::BusWindowInfo(window);
  return info ? info->title.left(256) : QString();
}

qint64 GetWindowProcessId(WindowHandle window) {
  if (!window) return 0;
  auto info = plovit::BusWindowInfo(window);
  return info ? info->pid : 0;
}

QString GetProcessExeName(qint64 processId) {
  if (processId <= 0) return {};
  QString target = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(processId));
  if (!target.isEmpty()) return QFileInfo(target).fileName();
  QFile comm(QStringLiteral("/proc/%1/comm").arg(processId));
  if (comm.open(QIODevice::ReadOnly)) return QString::fromUtf8(comm.readAll()).trimmed();
  return {};
}

QString GetWindowImageFileName(WindowHandle window) {
  qint64 pid = GetWindowProcessId(window);
  if (pid <= 0) return {};
  return QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
}

bool GetWindowNormalRect(WindowHandle window, TRect& rect) {
  rect = {};
  if (!window) return false;
  auto info = plovit::BusWindowInfo(window);
  if (!info) return false;
  rect = ToTRect(info->normalRect);
  return true;
}

bool RestoreIfMinimized(WindowHandle window) { return plovit::RestoreWindowIfMinimized(window); }

bool SetWindowNormalRect(WindowHandle window, const TRect& rect) {
  return plovit::PlaceWindowShownNormal(window, rect.ToQRect());
}

bool ActivateWindow(WindowHandle window) { return plovit::RequestActivateWindow(window); }

void SendTextToWindowsOfClass(WindowHandle sender, const QString& className, quint64 code, const QString& text,
                              int timeoutMs) {
  std::vector<WindowHandle> windows;
  FindWindowsOfClass(sender, className, MainFormWindow(), windows);
  for (WindowHandle w : windows) {
    plovit::SendCopyData(w, sender, code, text, timeoutMs);
    QCoreApplication::processEvents();
  }
}

void AskWindowsOfClass(WindowHandle sender, const QString& className, const QString& text, quint64 code,
                       qint64 expectedAnswer, bool activate, bool& answered) {
  answered = false;
  std::vector<WindowHandle> windows;
  FindWindowsOfClass(sender, className, MainFormWindow(), windows);
  for (WindowHandle w : windows) {
    // Every send has a limit: the bus's default time-out stands for "no time-out".
    plovit::SendResult r = plovit::SendCopyData(w, sender, code, text, 0);
    QCoreApplication::processEvents();
    if (r.delivered && r.answer == expectedAnswer) {
      answered = true;
      if (activate) ActivateWindow(w);
    }
  }
}

bool StoreCadWindowCentre(WindowHandle cadWindow) {
  SetCadCentre(false, {});
  auto info = plovit::BusWindowInfo(cadWindow);
  if (!info || !info->visible || !info->normalRect.isValid()) return false;
  SetCadCentre(true, ToTRect(info->normalRect).CenterPoint());
  return true;
}

}  // namespace plovit::ui

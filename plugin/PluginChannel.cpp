// The channel to Plovit: starting it with a command code (waiting or not),
// the subclass of the CAD main window that serves its copy-data codes, and
// the answers and window calls of the CAD-side LISP.
#include "PluginCore.h"

#include <array>
#include <cstdlib>

namespace plovit::plugin {

namespace {

constexpr size_t kChannelLineMax = 512;   // UTF-16 units of the command line with its terminator
constexpr size_t kChannelTextMax = 255;   // copy-data text units kept
constexpr int kChannelSendTimeoutMs = 5000;  // a send to a window that does not answer

const std::array<const char16_t*, 8> kChannelRequests = {
    u"(SetPlovCfg)", u"(InsPlovPct)", u"(RapPct)",     u"(SetModel3D)",
    u"(SetImgTransform)", u"(SetChangeImg)", u"(SetMDetas)", u"(SetReplTxt)"};

std::u16string ChannelDecimal(uint64_t v) {
  std::u16string s;
  do {
    s.insert(s.begin(), char16_t(u'0' + v % 10));
    v /= 10;
  } while (v);
  return s;
}

void ChannelForeground(Host& host, WindowHandle w) {
  if (w && host.IsWindow(w)) host.SetForegroundWindow(w);
}

bool ChannelFrameHook(Host* host, WindowHandle, void*) {
  ModuleState& m = Module();
  if (host && m.keptDialog && host->IsWindow(m.keptDialog) && host->ForegroundWindow() != m.keptDialog)
    host->SetForegroundWindow(m.keptDialog);
  return false;  // the click goes on
}

void ChannelRemoveHook(Host& host) {
  if (Module().waitHook) host.RemoveFrameClickHook();
  Module().waitHook = false;
}

// One run less holds the subclass; at none the CAD gets its procedure back.
void ChannelReleaseOne(Host& host) {
  ModuleState& m = Module();
  if (--m.subclassDepth <= 0) {
    m.subclassDepth = 0;
    if (m.prevCadWndProc) host.SetWindowProc(host.MainWindow(), m.prevCadWndProc);
    m.prevCadWndProc = nullptr;
  }
}

// Starts the program; in wait mode waits for its end or code 113.
void ChannelStartProgram(Host& host, const std::u16string& program, const std::vector<std::u16string>& args,
                         const std::u16string& line) {
  ModuleState& m = Module();
  const WindowHandle cad = host.MainWindow();
  host.RedrawWindow(host.DrawingWindow());
  if (m.subclassDepth == 0) {
    m.prevCadWndProc = host.SetWindowProc(cad, CadWindowProc);
  }
  if (m.waitFlag) {
    host.EnableWindow(cad, false);
    m.waitHook = host.SetFrameClickHook(ChannelFrameHook, nullptr);
  }
  ++m.subclassDepth;
  const cadhost::ProcessId proc = host.StartProcess(program, args, line);
  if (!proc) {
    host.EnableWindow(cad, true);
    ChannelRemoveHook(host);
    ChannelReleaseOne(host);  // a run that never started holds nothing
    return;
  }
  if (!m.waitFlag) return;
  bool ended = false;
  while (m.waitFlag == 1) {
    if (!host.ProcessRunning(proc)) {
      ended = true;
      break;
    }
    host.PumpMessages();
    host.Sleep(m.waitPollMs);
  }
  host.RedrawWindow(cad);
  host.EnableWindow(cad, true);
  ChannelRemoveHook(host);
  if (!ended) return;  // code 113: the code 112 that follows releases the subclass
  if (m.keptDialog) ChannelForeground(host, cad);
  m.keptDialog = 0;
  ChannelReleaseOne(host);
  if (m.subclassDepth == 0) ChannelRemoveHook(host);
}

}  // namespace

// (qqse wait program code text ...)
int QqSe(Host& host, ArgReader& a) {
  ModuleState& m = Module();
  m.waitFlag = 0;
  bool wait = false;
  if (!a.NilOrT(wait)) return cadhost::kRtError;
  m.waitFlag = wait ? 1 : 0;
  std::u16string program, code, text;
  if (!a.Text(program) || program.empty()) return cadhost::kRtError;
  std::vector<std::u16string> args;
  std::u16string line = program + u' ';
  auto quoted = [&line, &args](const std::u16string& s) {
    line += u'"' + s + u"\" ";
    args.push_back(s);
  };
  // The program is always started with a code: none, or one that is not a
  // text, is an error and nothing starts.
  int poll = 50;
  if (a.Type() != cadhost::kRtStr || !a.Text(code) || code.empty()) return cadhost::kRtError;
  if (code == u"INI") poll = 5;
  quoted(code);
  quoted(ChannelDecimal(uint32_t(host.MainWindow())));
  while (a.Text(text)) quoted(text);
  line.pop_back();
  // The line is refused whole when it would not fit the start's limit.
  if (line.size() + 1 > kChannelLineMax) return cadhost::kRtError;
  m.waitPollMs = poll;
  ChannelStartProgram(host, program, args, line);
  m.waitPollMs = 50;
  host.RetNil();
  return cadhost::kRtNorm;
}

int QqEc(Host& host, ArgReader&) {
  ModuleState& m = Module();
  if (m.requestPending) host.RetT();
  else host.RetNil();
  m.requestPending = 0;
  return cadhost::kRtNorm;
}

// (qqsm "window" "text"): code 1 to a Plovit window; the send is bounded in time.
int QqSm(Host& host, ArgReader& a) {
  std::u16string window, text;
  if (!a.Text(window) || !a.Text(text)) return cadhost::kRtError;
  const WindowHandle to = std::strtoull(ToUtf8(window).c_str(), nullptr, 10);
  if (to) host.SendCopyData(to, to, 1, text.c_str(), kChannelSendTimeoutMs);
  host.Sleep(500);
  host.RetNil();
  return cadhost::kRtNorm;
}

int QqBf(Host& host, ArgReader& a) {
  std::u16string window;
  if (!a.Text(window)) return cadhost::kRtError;
  const WindowHandle w = window.empty() ? 0 : std::strtoull(ToUtf8(window).c_str(), nullptr, 10);
  if (w) ChannelForeground(host, w);
  host.RetNil();
  return cadhost::kRtNorm;
}

bool PostCommandText(Host& host, const std::u16string& text) {
  // A command cut short would run something else: a longer text is refused.
  if (text.empty() || text.size() > kChannelTextMax) return false;
  return host.PostCommand(text.c_str()) == cadhost::kRtNorm;
}

intptr_t CadWindowProc(Host* host, WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (!host) return 0;
  ModuleState& m = Module();
  if (message == cadhost::kWmActivateApp) {
    if (m.keptDialog && host->IsWindow(m.keptDialog) && host->ForegroundWindow() != m.keptDialog)
      host->SetForegroundWindow(m.keptDialog);
  } else if (message == cadhost::kWmCopyData && lParam) {
    const auto* cd = reinterpret_cast<const cadhost::CopyData*>(lParam);
    std::u16string text;
    if (cd->text) {
      const size_t units = cd->bytes / sizeof(char16_t);
      for (size_t i = 0; i < units && i < kChannelTextMax && cd->text[i]; ++i) text += cd->text[i];
    }
    switch (cd->code) {
      case 100:
        for (const char16_t* r : kChannelRequests)
          if (text == r) m.requestPending = 1;
        return 0;
      case 102:
        m.keptDialog = WindowHandle(wParam);
        return 0;
      case 105:
        host->EnableWindow(host->MainWindow(), true);
        ChannelRemoveHook(*host);
        return 0;
      case 106:
        ProgressStart(*host, text, 100, 1);
        return 0;
      case 107:
        ProgressStep(*host);
        return 0;
      case 108:
        ProgressEnd(*host);
        return 0;
      case 109:
      case 110:
        return 0;
      case 111:
        host->RedrawWindow(host->DrawingWindow());
        return 0;
      case 112:
        ChannelReleaseOne(*host);
        return 0;
      case 113:
        m.waitFlag = 0;
        return 0;
      default:
        break;
    }
  }
  if (m.prevCadWndProc) return host->CallWindowProc(m.prevCadWndProc, window, message, wParam, lParam);
  return 0;
}

void ReleaseCadWindow(Host& host) {
  ModuleState& m = Module();
  if (m.prevCadWndProc) host.SetWindowProc(host.MainWindow(), m.prevCadWndProc);
  m.prevCadWndProc = nullptr;
  m.subclassDepth = 0;
  ChannelRemoveHook(host);
}

}  // namespace plovit::plugin

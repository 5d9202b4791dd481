// Small LISP services: files, the progress meter, message boxes, cursor,
// character codes, the layout name, MTEXT text and ribbon tabs.
#include "PluginCore.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace plovit::plugin {

namespace fs = std::filesystem;

namespace {

fs::path ServicesPath(const std::u16string& p) { return fs::path(ToUtf8(p)); }

}  // namespace

// ---- progress meter ------------------------------------------------------------

long RoundHalfDown(double x) {
  const double f = std::floor(x);
  return long(x - f > 0.5 ? f + 1 : f);
}

void ProgressStart(Host& host, const std::u16string& caption, int steps, int mode) {
  ModuleState& m = Module();
  const double n = steps > 0 ? steps : 100;
  m.progressPct = std::max(1.0, 100.0 / n);
  m.progressInc = n / 100.0 < 1e-8 ? 1.0 : 100.0 / n;
  if (mode == 1) {
    m.progressAcc = 0;
    m.progressPos = 0;
    host.SetMeter(caption.c_str(), 0, 100);
  } else if (mode == 0) {
    host.SetMeter(caption.c_str(), 0, 100);
    const long pos = RoundHalfDown(m.progressPos * m.progressPct) - 1;
    if (pos >= 0 && pos <= 99) host.SetMeterPos(int(pos));
  } else {
    host.SetMeter(caption.c_str(), 0, 100);
  }
}

void ProgressStep(Host& host) {
  ModuleState& m = Module();
  m.progressAcc += m.progressInc;
  if (m.progressAcc > m.progressPos) {
    ++m.progressPos;
    const long r = RoundHalfDown(m.progressPos * m.progressPct);
    if (r >= 1 && r <= 100) host.SetMeterPos(int(r - 1));
  }
}

void ProgressEnd(Host& host) { host.RestoreStatusBar(); }

// ---- LISP functions ----------------------------------------------------------------

int QqSr(Host& host, ArgReader&) {
  host.RetStr(u"");
  return cadhost::kRtNorm;
}

int QqMp(Host& host, ArgReader&) {
  double x = 0, y = 0;
  if (!host.CursorPos(x, y)) {
    host.RetNil();
    return cadhost::kRtNorm;
  }
  const double pt[3] = {x, y, 0};
  host.RetPoint(pt);
  return cadhost::kRtNorm;
}

// A rename does not replace an existing file.
int QqFr(Host& host, ArgReader& a) {
  std::u16string from, to;
  if (!a.Text(from) || !a.Text(to)) return cadhost::kRtError;
  std::error_code ec;
  if (from.empty() || to.empty() || fs::exists(ServicesPath(to), ec) || !fs::exists(ServicesPath(from), ec))
    return cadhost::kRtError;
  fs::rename(ServicesPath(from), ServicesPath(to), ec);
  if (ec) return cadhost::kRtError;
  host.RetT();
  return cadhost::kRtNorm;
}

int QqFd(Host& host, ArgReader& a) {
  std::u16string path;
  if (!a.Text(path) || path.empty()) return cadhost::kRtError;
  std::error_code ec;
  if (fs::is_directory(ServicesPath(path), ec) || !fs::remove(ServicesPath(path), ec) || ec)
    return cadhost::kRtError;
  host.RetT();
  return cadhost::kRtNorm;
}

int QqFc(Host& host, ArgReader& a) {
  std::u16string from, to;
  if (!a.Text(from) || !a.Text(to) || from.empty() || to.empty()) return cadhost::kRtError;
  std::error_code ec;
  if (!fs::is_regular_file(ServicesPath(from), ec)) return cadhost::kRtError;
  fs::copy_file(ServicesPath(from), ServicesPath(to), fs::copy_options::overwrite_existing, ec);
  if (ec) return cadhost::kRtError;
  host.RetT();
  return cadhost::kRtNorm;
}

int QqIp(Host& host, ArgReader& a) {
  std::u16string caption;
  int16_t steps = 0;
  bool mode = false;
  if (!a.Text(caption) || !a.Int(steps) || !a.NilOrT(mode)) return cadhost::kRtError;
  ProgressStart(host, caption, steps, mode ? 1 : 0);
  host.RetNil();
  return cadhost::kRtNorm;
}

int QqCp(Host& host, ArgReader&) {
  ProgressStep(host);
  host.RetNil();
  return cadhost::kRtNorm;
}

int QqSpHandler(Host& host, ArgReader&) {
  ProgressEnd(host);
  host.RetNil();
  return cadhost::kRtNorm;
}

// (qqmc caption text cancel check [key]): Yes 6, No 7, Cancel 2; with the
// check box, an answer given from a remembered choice is 600 or 700.
int QqMc(Host& host, ArgReader& a) {
  std::u16string caption, text, key;
  bool cancel = false, check = false;
  if (!a.Text(caption) || !a.Text(text) || !a.NilOrT(cancel) || !a.NilOrT(check)) return cadhost::kRtError;
  if (check && !a.Text(key)) return cadhost::kRtError;
  const unsigned flags = (cancel ? cadhost::kMbYesNoCancel : cadhost::kMbYesNo) | cadhost::kMbIconWarning;
  ModuleState& m = Module();
  const cadhost::BoxResult r =
      host.MessageBox(caption.c_str(), text.c_str(), flags, check ? key.c_str() : nullptr,
                      check ? m.checkBoxAnswer : 0);
  int answer = r.answer;
  if (check) {
    m.checkBoxAnswer = r.answer;
    if (r.remembered && (answer == cadhost::kIdYes || answer == cadhost::kIdNo)) answer *= 100;
  }
  host.RetInt(answer);
  return cadhost::kRtNorm;
}

int QqCh(Host& host, ArgReader& a) {
  int16_t code = 0;
  if (!a.Int(code)) return cadhost::kRtError;
  const char16_t s[2] = {char16_t(uint16_t(code)), 0};
  host.RetStr(s);
  return cadhost::kRtNorm;
}

int QqLg(Host& host, ArgReader&) {
  std::u16string name;
  if (host.CurrentLayoutName(name) != cadhost::kRtNorm) name.clear();
  host.RetStr(name.c_str());
  return cadhost::kRtNorm;
}

int QqGt(Host& host, ArgReader& a) {
  int64_t ename[2];
  if (!a.Name(cadhost::kRtEname, ename)) return cadhost::kRtError;
  std::u16string text;
  if (host.MTextText(ename, text) != cadhost::kRtNorm) return cadhost::kRtError;
  host.RetStr(text.c_str());
  return cadhost::kRtNorm;
}

// On hosts with ribbon services the tab is made active; elsewhere only the
// argument is checked.
int QqRt(Host& host, ArgReader& a) {
  std::u16string tab;
  if (!a.Text(tab)) return cadhost::kRtError;
  if (Module().build.kind == HostKind::BricsCad && host.RibbonActivateTab(tab.c_str()) != cadhost::kRtNorm)
    return cadhost::kRtError;
  host.RetT();
  return cadhost::kRtNorm;
}

}  // namespace plovit::plugin

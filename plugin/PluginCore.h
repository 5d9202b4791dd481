// The plug-in's module: its state from load to unload, the reader of a LISP
// call's arguments, the table of LISP functions and the entry every build
// calls. Standard library only; the CAD is reached through cadhost::Host.
#pragma once

#include "cadhost/CadHost.h"

#include <string>
#include <vector>

namespace plovit::plugin {

using cadhost::Host;
using cadhost::ResBuf;
using cadhost::WindowHandle;

// What tells one build from another.
enum class HostKind : char { AutoCad = 'a', BricsCad = 'b', GstarCad = 'g', ZwCad = 'z' };

enum class TextEncoding { Ansi, Utf16, Utf8 };

struct BuildInfo {
  HostKind kind;
  int release;
};

// Reads the arguments of the call in order; each read takes the next buffer
// when it has the type asked for and leaves the reader where it was otherwise.
class ArgReader {
 public:
  explicit ArgReader(const ResBuf* chain) : cur_(chain) {}
  bool AtEnd() const { return !cur_; }
  int Type() const { return cur_ ? cur_->restype : 0; }
  bool Text(std::u16string& out);
  bool NonEmptyText(std::u16string& out) { return Text(out) && !out.empty(); }
  bool Int(int16_t& out);  // a short or a long, read as 16 bits
  // A short or a long, read as 32 bits.
  bool Long(int32_t& out) {
    if (!cur_ || (cur_->restype != cadhost::kRtShort && cur_->restype != cadhost::kRtLong)) return false;
    out = cur_->restype == cadhost::kRtLong ? cur_->resval.rlong : cur_->resval.rint;
    cur_ = cur_->next;
    return true;
  }
  bool Real(double& out);
  bool NilOrT(bool& isT);
  bool IntOrNil(bool& isNil, int16_t& out);
  bool Name(int16_t type, int64_t out[2]);
  // A list: the buffers from the list begin to its list end (both taken).
  bool List(const ResBuf*& begin);
  void Skip() {
    if (cur_) cur_ = cur_->next;
  }

 private:
  const ResBuf* cur_;
};

using Handler = int (*)(Host& host, ArgReader& args);

struct FunctionEntry {
  const char16_t* name;
  Handler handler;
  bool directCall;  // clear in every entry
};

inline constexpr int kFunctionCount = 49;
// The table in the order of the function codes.
extern const FunctionEntry kFunctions[kFunctionCount];

// Module-wide values; all at their load values when the module loads.
struct ModuleState {
  BuildInfo build{HostKind::AutoCad, 25};
  Host* host = nullptr;  // the host of the current message
  // start and wait
  int waitPollMs = 50;
  int waitFlag = 0;
  int subclassDepth = 0;
  cadhost::WindowProc prevCadWndProc = nullptr;
  bool waitHook = false;
  WindowHandle keptDialog = 0;
  // copy-data requests
  int requestPending = 0;
  // small services
  int checkBoxAnswer = cadhost::kIdCancel;
  // progress meter
  double progressAcc = 0;
  int progressPos = 0;
  double progressInc = 0;
  double progressPct = 0;
  // user break
  int breakCount = 0;
  int breakInterval = 0;
  // text files
  struct TextFile {
    bool open = false;
    std::string path;
    TextEncoding enc = TextEncoding::Utf16;
    bool append = false;
    bool read = false;
  } openTextFile;
  std::vector<std::u16string> captionList, hintList;
  bool loaded = false;
};

ModuleState& Module();
void ResetModule();

// The entry of every build: messages 0 to 15 with the host as packet.
int PluginEntry(int message, void* packet, const BuildInfo& build);

// Code of a function name in this build's table order; -1 when unknown.
int FunctionCodeOf(const std::u16string& name, const BuildInfo& build);

// Handlers of the channel to Plovit (PluginChannel.cpp).
int QqSe(Host&, ArgReader&);
int QqEc(Host&, ArgReader&);
int QqSm(Host&, ArgReader&);
int QqBf(Host&, ArgReader&);
// The subclass procedure of the CAD main window and its release at unload.
intptr_t CadWindowProc(Host* host, WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void ReleaseCadWindow(Host& host);
// Queues a text (at most 255 characters) on the CAD's command line, as if
// typed; false for an empty or a longer text, or when the host refuses it.
bool PostCommandText(Host& host, const std::u16string& text);

// Small services (PluginServices.cpp).
int QqSr(Host&, ArgReader&);
int QqMp(Host&, ArgReader&);
int QqFr(Host&, ArgReader&);
int QqFd(Host&, ArgReader&);
int QqFc(Host&, ArgReader&);
int QqIp(Host&, ArgReader&);
int QqCp(Host&, ArgReader&);
int QqSpHandler(Host&, ArgReader&);
int QqMc(Host&, ArgReader&);
int QqCh(Host&, ArgReader&);
int QqLg(Host&, ArgReader&);
int QqGt(Host&, ArgReader&);
int QqRt(Host&, ArgReader&);

// Status-bar progress meter.
void ProgressStart(Host& host, const std::u16string& caption, int steps, int mode);
void ProgressStep(Host& host);
void ProgressEnd(Host& host);
// Nearest integer, an exact half toward zero.
long RoundHalfDown(double x);

// User break: true when the host reports the break key, asked every n-th call.
bool UserBreakPoll(Host& host);
void SetBreakInterval(int n);

// Text files (PluginText.cpp).
int QqGl(Host&, ArgReader&);
int QqWl(Host&, ArgReader&);
int QqLm(Host&, ArgReader&);
int QqLa(Host&, ArgReader&);
int QqLb(Host&, ArgReader&);
int QqLr(Host&, ArgReader&);
int QqOw(Host&, ArgReader&);
int QqCw(Host&, ArgReader&);
int QqLw(Host&, ArgReader&);

// Layout plots (LayoutPlot.cpp).
int QqLk(Host&, ArgReader&);
int QqLd(Host&, ArgReader&);
int QqLi(Host&, ArgReader&);
int QqLp(Host&, ArgReader&);

// The customization file (CuiWriter.cpp).
int QqCm(Host&, ArgReader&);

// Entity files (EntityFiles.cpp).
int QqWc(Host&, ArgReader&);
int QqWe(Host&, ArgReader&);
int QqWb(Host&, ArgReader&);

// Text of a UTF-16 string as UTF-8 (file names) and back.
std::string ToUtf8(const std::u16string& text);
std::u16string FromUtf8(const std::string& text);

}  // namespace plovit::plugin

// CadHost: what the CAD plug-in asks of the CAD that loads it, and what it
// asks of the operating system beside it. The plug-in (plugin/) is written
// against this header only; a host (tools/cadsim, or a real CAD behind a
// layer of its own) implements `Host` and hands it to the module's entry
// point with every message.
//
// Plain C++ and the standard library, no Qt. Texts are UTF-16 (char16_t).
// No exception crosses the interface: every member is noexcept and answers
// a status or an empty value when it cannot do its work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace plovit::cadhost {

// ---- Result buffers: typed argument chains and nested results ------------

enum ResType : int16_t {
  kRtNone = 5000,      // end of a command token chain
  kRtReal = 5001,
  kRtPoint = 5002,     // 2D point
  kRtShort = 5003,     // 16-bit integer
  kRtStr = 5005,
  kRtEname = 5006,     // entity name
  kRtPickSet = 5007,   // selection set
  kRt3DPoint = 5009,
  kRtLong = 5010,      // 32-bit integer
  kRtListBegin = 5016,
  kRtListEnd = 5017,
  kRtDotted = 5018,
  kRtNil = 5019,
  kRtT = 5021,
};

enum Status : int {
  kRtNorm = 5100,        // normal completion
  kRtError = -5001,      // error (bad or missing argument, failure)
  kRtCancel = -5002,
  kRtReject = -5003,
  kRtFail = -5004,
  kRtKeyword = -5005,
  kRtBufferSmall = -5008,  // a result cut to the caller's buffer
};

struct ResBuf {
  ResBuf* next = nullptr;
  int16_t restype = kRtNone;
  // Entity and selection-set names are two 64-bit words, as a CAD keeps them;
  // the second word is 0 for cadsim.
  union {
    double rreal;
    double rpoint[3];
    int16_t rint;
    int32_t rlong;
    char16_t* rstring;  // owned: new[] / delete[] through the helpers below
    int64_t rlname[2];
  } resval{};
};

// Length of a zero-terminated UTF-16 text.
inline size_t Len16(const char16_t* s) {
  size_t n = 0;
  if (s)
    while (s[n]) ++n;
  return n;
}

inline char16_t* Dup16(const char16_t* s, size_t n) {
  char16_t* d = new (std::nothrow) char16_t[n + 1];
  if (!d) return nullptr;
  if (n) std::memcpy(d, s, n * sizeof(char16_t));
  d[n] = 0;
  return d;
}

// A new buffer of the type (nullptr without memory).
inline ResBuf* NewRb(int16_t type) {
  ResBuf* rb = new (std::nothrow) ResBuf;
  if (rb) rb->restype = type;
  return rb;
}

inline ResBuf* NewRbStr(const std::u16string& text) {
  ResBuf* rb = NewRb(kRtStr);
  if (rb && !(rb->resval.rstring = Dup16(text.data(), text.size()))) {
    delete rb;
    return nullptr;
  }
  return rb;
}

// What a DXF group code of a data list holds, as the host types its buffer.
enum class GroupValue { None, Text, Point, Real, Short, Long, Name };
inline GroupValue GroupValueOf(int code) {
  if (code == -1 || code == -2 || (code >= 330 && code <= 369)) return GroupValue::Name;
  if (code == -3) return GroupValue::None;
  if (code == -4 || (code >= 0 && code <= 9) || (code >= 100 && code <= 109) || (code >= 300 && code <= 329) ||
      (code >= 390 && code <= 399) || (code >= 410 && code <= 419) || (code >= 430 && code <= 439) ||
      (code >= 470 && code <= 479) || code == 999 || (code >= 1000 && code <= 1009))
    return GroupValue::Text;
  if ((code >= 10 && code <= 17) || (code >= 110 && code <= 112) || code == 210 || (code >= 1010 && code <= 1013))
    return GroupValue::Point;
  if ((code >= 38 && code <= 59) || (code >= 140 && code <= 149) || (code >= 460 && code <= 469) ||
      (code >= 1040 && code <= 1042))
    return GroupValue::Real;
  if ((code >= 60 && code <= 79) || (code >= 170 && code <= 179) || (code >= 270 && code <= 289) ||
      (code >= 290 && code <= 299) || (code >= 370 && code <= 389) || (code >= 400 && code <= 409) ||
      (code >= 1060 && code <= 1070))
    return GroupValue::Short;
  if ((code >= 90 && code <= 99) || (code >= 420 && code <= 429) || (code >= 440 && code <= 459) || code == 1071)
    return GroupValue::Long;
  return GroupValue::None;
}

// A buffer whose value is an owned text: a LISP string or a text group.
inline bool HoldsText(int16_t type) {
  return type == kRtStr || (type < 5000 && GroupValueOf(type) == GroupValue::Text);
}

// Frees a whole chain.
inline void RelRb(ResBuf* rb) {
  while (rb) {
    ResBuf* next = rb->next;
    if (HoldsText(rb->restype)) delete[] rb->resval.rstring;
    delete rb;
    rb = next;
  }
}

// Builds a chain by appending; owns what it holds until Take().
class Chain {
 public:
  Chain() = default;
  Chain(const Chain&) = delete;
  Chain& operator=(const Chain&) = delete;
  ~Chain() { RelRb(head_); }
  bool Add(ResBuf* rb) {
    if (!rb) {
      failed_ = true;
      return false;
    }
    (head_ ? tail_->next : head_) = rb;
    tail_ = rb;
    while (tail_->next) tail_ = tail_->next;
    return true;
  }
  bool AddType(int16_t type) { return Add(NewRb(type)); }
  bool AddStr(const std::u16string& s) { return Add(NewRbStr(s)); }
  bool AddReal(double v) {
    ResBuf* rb = NewRb(kRtReal);
    if (rb) rb->resval.rreal = v;
    return Add(rb);
  }
  bool AddInt(int32_t v) {
    ResBuf* rb = NewRb(v >= -32768 && v <= 32767 ? kRtShort : kRtLong);
    if (rb) {
      if (rb->restype == kRtShort) rb->resval.rint = int16_t(v);
      else rb->resval.rlong = v;
    }
    return Add(rb);
  }
  bool AddPoint(double x, double y, double z, bool threeD = true) {
    ResBuf* rb = NewRb(threeD ? kRt3DPoint : kRtPoint);
    if (rb) {
      rb->resval.rpoint[0] = x;
      rb->resval.rpoint[1] = y;
      rb->resval.rpoint[2] = z;
    }
    return Add(rb);
  }
  bool AddName(int16_t type, int64_t id) {
    ResBuf* rb = NewRb(type);
    if (rb) rb->resval.rlname[0] = id;
    return Add(rb);
  }
  // Groups of a data list: the DXF code as the buffer's type.
  bool AddGroupText(int16_t code, const std::u16string& s) {
    ResBuf* rb = NewRbStr(s);
    if (rb) rb->restype = code;
    return Add(rb);
  }
  bool AddGroupReal(int16_t code, double v) {
    ResBuf* rb = NewRb(code);
    if (rb) rb->resval.rreal = v;
    return Add(rb);
  }
  bool AddGroupPoint(int16_t code, double x, double y, double z) {
    ResBuf* rb = NewRb(code);
    if (rb) {
      rb->resval.rpoint[0] = x;
      rb->resval.rpoint[1] = y;
      rb->resval.rpoint[2] = z;
    }
    return Add(rb);
  }
  bool AddGroupShort(int16_t code, int16_t v) {
    ResBuf* rb = NewRb(code);
    if (rb) rb->resval.rint = v;
    return Add(rb);
  }
  bool AddGroupLong(int16_t code, int32_t v) {
    ResBuf* rb = NewRb(code);
    if (rb) rb->resval.rlong = v;
    return Add(rb);
  }
  bool AddGroupName(int16_t code, const int64_t id[2]) {
    ResBuf* rb = NewRb(code);
    if (rb) {
      rb->resval.rlname[0] = id[0];
      rb->resval.rlname[1] = id[1];
    }
    return Add(rb);
  }
  bool Failed() const { return failed_; }
  const ResBuf* Head() const { return head_; }
  ResBuf* Take() {
    ResBuf* h = head_;
    head_ = tail_ = nullptr;
    return h;
  }

 private:
  ResBuf* head_ = nullptr;
  ResBuf* tail_ = nullptr;
  bool failed_ = false;
};

// A vertex of a lightweight polyline handed to the host outside the drawing.
struct PolyVertex {
  double x = 0, y = 0, bulge = 0;
};

// ---- Operating-system side -----------------------------------------------

using WindowHandle = uint64_t;  // 0: none
using ProcessId = int64_t;      // 0: none

// Window messages the plug-in handles or sends.
enum WindowMessage : uint32_t {
  kWmCopyData = 0x004A,
  kWmActivateApp = 0x001C,
  kWmNcLButtonDown = 0x00A1,
};

// The data of a copy-data message: code, UTF-16 text with its terminator.
struct CopyData {
  uint32_t code = 0;
  const char16_t* text = nullptr;  // zero-terminated, may be null
  size_t bytes = 0;                // text bytes with the terminator
};

class Host;

// A window procedure: copy-data passes `CopyData*` as lParam and the sending
// window as wParam; activation passes the active flag as wParam.
using WindowProc = intptr_t (*)(Host* host, WindowHandle window, uint32_t message, uintptr_t wParam,
                                intptr_t lParam);

// The frame-click hook: called for a left click on the frame of a window of
// this process; answering true eats the click.
using FrameClickHook = bool (*)(Host* host, WindowHandle window, void* context);

// Message box kinds and answers, as the plug-in's LISP passes them on.
enum BoxFlags : unsigned { kMbYesNoCancel = 0x3, kMbYesNo = 0x4, kMbIconWarning = 0x30 };
enum BoxAnswer : int { kIdOk = 1, kIdCancel = 2, kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5, kIdYes = 6, kIdNo = 7 };

struct BoxResult {
  int answer = 0;           // 0: the box could not be shown
  bool remembered = false;  // answered from a remembered choice, nothing shown
  bool dontAskAgain = false;  // the user ticked "do not show again"
};

// ---- Plotting --------------------------------------------------------------

struct PlotMedia {
  std::u16string name;       // canonical name
  std::u16string shownName;  // name the device shows
  double width = 0, height = 0;  // bounds in the device's units (mm or pixels)
};

struct LayoutPlotSettings {
  std::u16string layout;
  std::u16string device;
  std::u16string media;
  std::u16string styleSheet;
  double paperWidth = 0, paperHeight = 0;  // mm
  double marginLeft = 0, marginBottom = 0, marginRight = 0, marginTop = 0;
  int rotation = 0;     // 0..3 quarter turns
  int plotType = 0;     // display, extents, limits, view, window, layout
  int paperUnits = 0;   // 0 inches, 1 mm, 2 pixels
  double scaleNumerator = 1, scaleDenominator = 1;
  bool centered = false;
  double windowMin[2]{}, windowMax[2]{};
  double limitsMin[2]{}, limitsMax[2]{};  // the layout's limits
  double originX = 0, originY = 0;         // plot origin
  bool plotStyles = true, lineweights = false, scaleLineweights = false;
  bool viewportsFirst = false, hidePaperSpace = false;
};

// ---- The host --------------------------------------------------------------

class Host {
 public:
  virtual ~Host() = default;

  // Module: LISP function definition and the call in progress.
  virtual int Defun(const char16_t* name, int code) noexcept = 0;
  virtual int Undef(const char16_t* name, int code) noexcept = 0;
  virtual int GetFunCode() noexcept = 0;
  // The argument chain of the call in progress (owned by the host; null when none).
  virtual const ResBuf* GetArgs() noexcept = 0;
  // The result of the call in progress; the chain is copied.
  virtual int RetNil() noexcept = 0;
  virtual int RetT() noexcept = 0;
  virtual int RetVoid() noexcept = 0;
  virtual int RetStr(const char16_t* text) noexcept = 0;
  virtual int RetInt(int32_t value) noexcept = 0;
  virtual int RetReal(double value) noexcept = 0;
  virtual int RetPoint(const double point[3]) noexcept = 0;
  virtual int RetName(const int64_t name[2], int16_t type) noexcept = 0;
  virtual int RetList(const ResBuf* list) noexcept = 0;

  // Entities (data lists as chains of DXF group buffers; the caller frees what it gets).
  virtual ResBuf* EntGet(const int64_t ename[2], const ResBuf* apps) noexcept = 0;
  virtual int EntMake(const ResBuf* list) noexcept = 0;
  virtual int EntMod(const ResBuf* list) noexcept = 0;
  virtual int EntDel(const int64_t ename[2]) noexcept = 0;
  virtual int EntNext(const int64_t ename[2], int64_t next[2]) noexcept = 0;  // ename null: first
  virtual int EntLast(int64_t ename[2]) noexcept = 0;
  virtual int HandEnt(const char16_t* handle, int64_t ename[2]) noexcept = 0;
  virtual ResBuf* TblSearch(const char16_t* table, const char16_t* name, bool next) noexcept = 0;
  // The text the last input request left: after an ENDBLK answered kRtKeyword,
  // the name of the new anonymous block.
  virtual int GetInput(std::u16string& text) noexcept = 0;
  // The offset curves of a lightweight polyline kept outside the drawing;
  // kRtError from hosts that cannot offset.
  virtual int OffsetPolyline(const std::vector<PolyVertex>& vertices, bool closed, double distance,
                             std::vector<std::vector<PolyVertex>>& curves) noexcept {
    (void)vertices, (void)closed, (void)distance, (void)curves;
    return kRtError;
  }
  // The text of an MTEXT entity as the host's object gives it (formatting codes kept).
  virtual int MTextText(const int64_t ename[2], std::u16string& text) noexcept = 0;

  // Selection sets.
  virtual int SSGet(const char16_t* mode, const void* p1, const void* p2, const ResBuf* filter,
                    int64_t ss[2]) noexcept = 0;
  virtual int SSLength(const int64_t ss[2], int32_t& length) noexcept = 0;
  virtual int SSName(const int64_t ss[2], int32_t index, int64_t ename[2]) noexcept = 0;
  virtual int SSAdd(const int64_t ename[2], const int64_t ss[2], int64_t result[2]) noexcept = 0;
  virtual int SSDel(const int64_t ename[2], const int64_t ss[2]) noexcept = 0;
  virtual int SSFree(const int64_t ss[2]) noexcept = 0;

  // System variables.
  virtual int GetVar(const char16_t* name, ResBuf* value) noexcept = 0;
  virtual int SetVar(const char16_t* name, const ResBuf* value) noexcept = 0;

  // Search path: the full path of a file, or a status other than kRtNorm.
  virtual int FindFile(const char16_t* name, std::u16string& path) noexcept = 0;

  // Status-bar progress meter.
  virtual int SetMeter(const char16_t* caption, int low, int high) noexcept = 0;
  virtual int SetMeterPos(int pos) noexcept = 0;
  virtual int RestoreStatusBar() noexcept = 0;

  // Commands and input.
  virtual int CommandS(const ResBuf* tokens) noexcept = 0;  // ended by kRtNone
  virtual int PostCommand(const char16_t* line) noexcept = 0;
  virtual int UserBreak() noexcept = 0;  // 1 after the break key
  virtual int Alert(const char16_t* text) noexcept = 0;
  virtual int Print(const char16_t* text) noexcept = 0;
  virtual int Redraw() noexcept = 0;
  // Redraws one entity: mode 3 highlights it, 4 takes the highlight off;
  // kRtError from hosts that cannot.
  virtual int RedrawEntity(const int64_t ename[2], int mode) noexcept {
    (void)ename, (void)mode;
    return kRtError;
  }
  virtual int GrDraw(const double from[3], const double to[3], int color, int highlight) noexcept = 0;
  // Lower-left and upper-right corners of the text of an entity list.
  virtual int TextBox(const ResBuf* entity, double lowerLeft[3], double upperRight[3]) noexcept = 0;
  virtual int Trans(const double point[3], const ResBuf* from, const ResBuf* to, int displacement,
                    double result[3]) noexcept = 0;
  virtual int RToS(double value, int units, int precision, std::u16string& text) noexcept = 0;

  // Plotting.
  virtual int CurrentLayoutName(std::u16string& name) noexcept = 0;
  virtual int LayoutPlotSettingsOf(const char16_t* layout, LayoutPlotSettings& settings) noexcept = 0;
  // Makes the device current and gives its media, its default file extension
  // and whether it plots to a file; kRtError when the device does not exist.
  virtual int PlotDeviceMedia(const char16_t* device, std::vector<PlotMedia>& media,
                              std::u16string& fileExtension, bool& plotsToFile) noexcept = 0;

  // Ribbon (hosts with ribbon services): makes the tab active; kRtError when
  // the ribbon or the tab is missing.
  virtual int RibbonActivateTab(const char16_t* tabId) noexcept = 0;

  // Windows.
  virtual WindowHandle MainWindow() noexcept = 0;
  virtual WindowHandle DrawingWindow() noexcept = 0;
  virtual WindowProc GetWindowProc(WindowHandle window) noexcept = 0;
  // Installs a procedure and answers the one it replaced (null on failure).
  virtual WindowProc SetWindowProc(WindowHandle window, WindowProc proc) noexcept = 0;
  virtual intptr_t CallWindowProc(WindowProc proc, WindowHandle window, uint32_t message, uintptr_t wParam,
                                  intptr_t lParam) noexcept = 0;
  virtual bool IsWindow(WindowHandle window) noexcept = 0;
  virtual bool EnableWindow(WindowHandle window, bool enable) noexcept = 0;
  virtual bool SetForegroundWindow(WindowHandle window) noexcept = 0;
  virtual WindowHandle ForegroundWindow() noexcept = 0;
  virtual bool RedrawWindow(WindowHandle window) noexcept = 0;
  // Sends a copy-data message and waits for it to be served, at most timeoutMs;
  // false when the window is gone or the time ran out.
  virtual bool SendCopyData(WindowHandle to, WindowHandle from, uint32_t code, const char16_t* text,
                            int timeoutMs) noexcept = 0;
  // One pass of message pumping: dispatches what is queued, then returns.
  virtual void PumpMessages() noexcept = 0;
  virtual void Sleep(int ms) noexcept = 0;
  virtual bool SetFrameClickHook(FrameClickHook hook, void* context) noexcept = 0;
  virtual void RemoveFrameClickHook() noexcept = 0;
  virtual bool CursorPos(double& x, double& y) noexcept = 0;
  virtual int DpiForWindow(WindowHandle window) noexcept = 0;  // 0: not known
  // A box with OK, Yes/No and the like (kind as the caller's flags); with a
  // key, a remembered answer may be given without a box.
  virtual BoxResult MessageBox(const char16_t* caption, const char16_t* text, unsigned flags,
                               const char16_t* rememberKey, int defaultAnswer) noexcept = 0;

  // Processes: program and arguments kept apart (no shell, nothing split);
  // the command line is only for the log.
  virtual ProcessId StartProcess(const std::u16string& program, const std::vector<std::u16string>& args,
                                 const std::u16string& commandLine) noexcept = 0;
  virtual bool ProcessRunning(ProcessId process) noexcept = 0;

  // The system's ANSI code page: each character it cannot hold becomes its default character.
  virtual void AnsiFilter(std::u16string& text) noexcept = 0;
  // The text in the system's ANSI code page (a narrow text file's bytes).
  virtual std::string AnsiEncode(const std::u16string& text) noexcept = 0;
  virtual std::u16string AnsiDecode(const std::string& bytes) noexcept = 0;
};

// The entry point every build exports under its host's name: message 0 to 15
// with the host as packet.
using EntryPoint = int (*)(int message, void* packet);

}  // namespace plovit::cadhost

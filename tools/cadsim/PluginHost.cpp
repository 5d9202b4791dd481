// PluginHost: cadsim as the host of a plug-in build.
#include "PluginHost.h"

#include "ConvVal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

extern char** environ;

namespace plovit::cadsim {

namespace {

QString PhText(const char16_t* s) {
  return s ? QString::fromUtf16(s, qsizetype(cadhost::Len16(s))) : QString();
}

std::u16string PhU16(const QString& s) { return s.toStdU16String(); }

// cadsim's own procedure of the CAD main window: a code-1 text runs as typed
// input; every copy-data message is logged.
intptr_t PhCadProc(cadhost::Host* host, cadhost::WindowHandle, uint32_t message, uintptr_t wParam,
                   intptr_t lParam);

}  // namespace

PluginHost::PluginHost(Session& session, quint64 mainWindow) : s_(session), mainWindow_(mainWindow) {
  proc_ = PhCadProc;
  for (const auto& [key, words] : s_.scenario().hostAnswers) {
    if (key == QLatin1String("cursor")) {
      answers.hasCursor = true;
      answers.cursorX = words[0].toDouble();
      answers.cursorY = words[1].toDouble();
    } else if (key == QLatin1String("dpi")) {
      answers.dpi = words[0].toInt();
    } else if (key == QLatin1String("break")) {
      answers.breakAfter = words[0].toInt();
    } else if (key == QLatin1String("remember")) {
      answers.rememberedBoxes[words[0]] = words[1].toInt();
    } else if (key == QLatin1String("search")) {
      answers.searchFolders << words[0];
    } else if (key == QLatin1String("layout")) {
      answers.layout = words[0];
    }
  }
}

// Programs started without waiting live on after cadsim.
PluginHost::~PluginHost() {
  Unload();
  ReapProcesses();
}

void PluginHost::Log(const QString& line) { s_.Log(line); }

bool PluginHost::Load(const QString& file, QString* error) {
  Unload();
  void* lib = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    if (error) *error = QStringLiteral("cannot load %1: %2").arg(file, QString::fromLocal8Bit(dlerror()));
    return false;
  }
  cadhost::EntryPoint entry = nullptr;
  for (const char* name : {"acrxEntryPoint", "gcrxEntryPoint", "zcrxEntryPoint"})
    if (!entry) entry = reinterpret_cast<cadhost::EntryPoint>(dlsym(lib, name));
  if (!entry) {
    dlclose(lib);
    if (error) *error = QStringLiteral("%1 is not a plug-in build (no entry point)").arg(file);
    return false;
  }
  if (auto create = reinterpret_cast<void* (*)()>(dlsym(lib, "odrxCreateModuleObject"))) create();
  lib_ = lib;
  entry_ = entry;
  Log(QStringLiteral("plugin load %1").arg(QFileInfo(file).fileName()));
  entry_(0, static_cast<cadhost::Host*>(this));
  OpenDrawing();
  return true;
}

void PluginHost::OpenDrawing() {
  if (!entry_ || drawingOpen_) return;
  drawingOpen_ = true;
  entry_(2, static_cast<cadhost::Host*>(this));
}

void PluginHost::CloseDrawing() {
  if (!entry_ || !drawingOpen_) return;
  entry_(3, static_cast<cadhost::Host*>(this));
  drawingOpen_ = false;
  // What the module did not remove is not the drawing's any more.
  for (const auto& [name, code] : std::map<QString, int>(defined_)) Undef(PhU16(name).c_str(), code);
}

void PluginHost::Unload() {
  if (!entry_) return;
  CloseDrawing();
  entry_(1, static_cast<cadhost::Host*>(this));
  if (proc_ != PhCadProc) {
    Log(QStringLiteral("plugin left its window procedure installed"));
    proc_ = PhCadProc;
  }
  if (hook_) {
    Log(QStringLiteral("plugin left its frame-click hook installed"));
    hook_ = nullptr;
  }
  entry_ = nullptr;
  dlclose(lib_);
  lib_ = nullptr;
  Log(QStringLiteral("plugin unload"));
}

// ---- LISP functions ------------------------------------------------------------------

int PluginHost::Defun(const char16_t* name, int code) noexcept {
  try {
    const QString n = PhText(name).toUpper();
    if (n.isEmpty()) return cadhost::kRtError;
    if (!defined_.count(n) && s_.lisp.IsDefined(n)) {
      const V f = s_.lisp.Get(n);
      if (f && f->t == VT::Subr && f->subr) standIns_[n] = *f->subr;
    }
    defined_[n] = code;
    s_.lisp.Define(n, 0, -1, [this, code](Interp&, Args& a) -> V { return Call(code, a); });
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

int PluginHost::Undef(const char16_t* name, int code) noexcept {
  try {
    const QString n = PhText(name).toUpper();
    auto d = defined_.find(n);
    if (d == defined_.end() || d->second != code) return cadhost::kRtError;
    defined_.erase(d);
    s_.lisp.Undefine(n);
    auto st = standIns_.find(n);
    if (st != standIns_.end()) {
      s_.lisp.Define(n, st->second.minArgs, st->second.maxArgs, st->second.fn);
      standIns_.erase(st);
    }
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

V PluginHost::Call(int code, Args& args) {
  if (!entry_) return nullptr;
  cadhost::ResBuf* chain = ToChain(args);
  const int savedCode = funCode_;
  const cadhost::ResBuf* savedArgs = args_;
  V savedResult = result_;
  funCode_ = code;
  args_ = chain;
  result_ = nullptr;
  entry_(4, static_cast<cadhost::Host*>(this));
  V r = result_;
  funCode_ = savedCode;
  args_ = savedArgs;
  result_ = savedResult;
  cadhost::RelRb(chain);
  return r;
}

bool PluginHost::AppendValue(cadhost::Chain& c, const V& v) {
  if (!v) return c.AddType(cadhost::kRtNil);
  switch (v->t) {
    case VT::Int:
      return c.AddInt(v->i);
    case VT::Real:
      return c.AddReal(v->r);
    case VT::Str:
      return c.AddStr(PhU16(v->s));
    case VT::Sym:
      return IsSym(v, "T") ? c.AddType(cadhost::kRtT) : c.AddStr(PhU16(v->s));
    case VT::Ename:
      return c.AddName(cadhost::kRtEname, int64_t(v->h));
    case VT::PickSet:
      pickSets_.push_back(v);
      return c.AddName(cadhost::kRtPickSet, int64_t(pickSets_.size()));
    case VT::Cons: {
      const std::vector<V> items = ToVector(v);
      double p[3] = {0, 0, 0};
      bool dotted = false;
      for (V q = v; q; q = q->cdr)
        if (q->t != VT::Cons) dotted = true;
      if (!dotted && (items.size() == 2 || items.size() == 3) && ToPoint(v, p))
        return c.AddPoint(p[0], p[1], p[2], items.size() == 3);
      c.AddType(cadhost::kRtListBegin);
      V q = v;
      for (; q && q->t == VT::Cons; q = q->cdr) AppendValue(c, q->car);
      if (q) {
        c.AddType(cadhost::kRtDotted);
        AppendValue(c, q);
      }
      return c.AddType(cadhost::kRtListEnd);
    }
    default:
      return c.AddType(cadhost::kRtNil);
  }
}

cadhost::ResBuf* PluginHost::ToChain(const Args& args) {
  cadhost::Chain c;
  for (const V& v : args) AppendValue(c, v);
  return c.Take();
}

V PluginHost::FromChain(const cadhost::ResBuf*& rb) {
  const cadhost::ResBuf* b = rb;
  rb = rb->next;
  switch (b->restype) {
    case cadhost::kRtReal:
      return MkReal(b->resval.rreal);
    case cadhost::kRtShort:
      return MkInt(b->resval.rint);
    case cadhost::kRtLong:
      return MkInt(b->resval.rlong);
    case cadhost::kRtStr:
      return MkStr(PhText(b->resval.rstring));
    case cadhost::kRtPoint:
      return MkPoint2(b->resval.rpoint[0], b->resval.rpoint[1]);
    case cadhost::kRt3DPoint:
      return MkPoint(b->resval.rpoint[0], b->resval.rpoint[1], b->resval.rpoint[2]);
    case cadhost::kRtEname:
      return MkEname(uint64_t(b->resval.rlname[0]));
    case cadhost::kRtPickSet:
      return PickSetOf(b->resval.rlname);
    case cadhost::kRtT:
      return MkT();
    case cadhost::kRtListBegin: {
      std::vector<V> items;
      V tail;
      while (rb && rb->restype != cadhost::kRtListEnd) {
        if (rb->restype == cadhost::kRtDotted) {
          rb = rb->next;
          if (rb && rb->restype != cadhost::kRtListEnd) tail = FromChain(rb);
          continue;
        }
        items.push_back(FromChain(rb));
      }
      if (rb) rb = rb->next;
      V list = tail;
      for (auto it = items.rbegin(); it != items.rend(); ++it) list = MkCons(*it, list);
      return list;
    }
    default:
      return nullptr;
  }
}

V PluginHost::PickSetOf(const int64_t ss[2]) {
  if (ss[0] >= 1 && size_t(ss[0]) <= pickSets_.size()) return pickSets_[size_t(ss[0]) - 1];
  return nullptr;
}

void PluginHost::SetResult(V v) { result_ = std::move(v); }

int PluginHost::RetNil() noexcept {
  result_ = nullptr;
  return cadhost::kRtNorm;
}
int PluginHost::SetResultOf(const std::function<V()>& make) noexcept {
  try {
    SetResult(make());
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}
int PluginHost::RetT() noexcept { return SetResultOf([] { return MkT(); }); }
int PluginHost::RetVoid() noexcept { return RetNil(); }
int PluginHost::RetStr(const char16_t* text) noexcept { return SetResultOf([text] { return MkStr(PhText(text)); }); }
int PluginHost::RetInt(int32_t value) noexcept { return SetResultOf([value] { return MkInt(value); }); }
int PluginHost::RetReal(double value) noexcept { return SetResultOf([value] { return MkReal(value); }); }
int PluginHost::RetPoint(const double p[3]) noexcept {
  return SetResultOf([p] { return MkPoint(p[0], p[1], p[2]); });
}
int PluginHost::RetName(const int64_t name[2], int16_t type) noexcept {
  return SetResultOf([&] { return type == cadhost::kRtPickSet ? PickSetOf(name) : MkEname(uint64_t(name[0])); });
}
int PluginHost::RetList(const cadhost::ResBuf* list) noexcept {
  try {
    if (!list) return RetNil();
    const cadhost::ResBuf* rb = list;
    if (list->restype == cadhost::kRtListBegin) {
      SetResult(FromChain(rb));
    } else {
      std::vector<V> items;
      while (rb) items.push_back(FromChain(rb));
      SetResult(MkList(items));
    }
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

// ---- entities and selections ------------------------------------------------------

int PluginHost::EntDel(const int64_t ename[2]) noexcept {
  try {
    Entity* e = s_.dwg.Find(uint64_t(ename[0]));
    if (!e) return cadhost::kRtError;
    s_.DeleteEntity(e->h, !e->deleted);
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

int PluginHost::HandEnt(const char16_t* handle, int64_t ename[2]) noexcept {
  bool ok = false;
  const uint64_t h = PhText(handle).toULongLong(&ok, 16);
  if (!ok || !s_.dwg.Find(h)) return cadhost::kRtError;
  ename[0] = int64_t(h);
  ename[1] = 0;
  return cadhost::kRtNorm;
}

int PluginHost::MTextText(const int64_t ename[2], std::u16string& text) noexcept {
  try {
    const Entity* e = s_.dwg.Find(uint64_t(ename[0]));
    if (!e || e->deleted || e->type != QLatin1String("MTEXT")) return cadhost::kRtError;
    // the text's pieces of 250 characters (groups 3) come before its end (group 1)
    QString t;
    for (V p = e->data; p && p->t == VT::Cons; p = p->cdr) {
      const V g = p->car;
      if (g && g->t == VT::Cons && g->car && g->car->t == VT::Int && g->car->i == 3 && g->cdr &&
          g->cdr->t == VT::Str)
        t += g->cdr->s;
    }
    t += Drawing::GroupStr(e->data, 1);
    text = PhU16(t);
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

int PluginHost::SSLength(const int64_t ss[2], int32_t& length) noexcept {
  const V v = PickSetOf(ss);
  if (!v || !v->ss) return cadhost::kRtError;
  length = int32_t(v->ss->size());
  return cadhost::kRtNorm;
}

int PluginHost::SSName(const int64_t ss[2], int32_t index, int64_t ename[2]) noexcept {
  const V v = PickSetOf(ss);
  if (!v || !v->ss || index < 0 || size_t(index) >= v->ss->size()) return cadhost::kRtError;
  ename[0] = int64_t((*v->ss)[size_t(index)]);
  ename[1] = 0;
  return cadhost::kRtNorm;
}

int PluginHost::SSAdd(const int64_t ename[2], const int64_t ss[2], int64_t result[2]) noexcept {
  try {
    V v = ss ? PickSetOf(ss) : nullptr;
    if (!v) {
      v = std::make_shared<Value>();
      v->t = VT::PickSet;
      v->ss = std::make_shared<std::vector<uint64_t>>();
      pickSets_.push_back(v);
    }
    if (ename && ename[0] && std::find(v->ss->begin(), v->ss->end(), uint64_t(ename[0])) == v->ss->end())
      v->ss->push_back(uint64_t(ename[0]));
    const auto at = std::find(pickSets_.begin(), pickSets_.end(), v);
    if (at == pickSets_.end()) pickSets_.push_back(v);
    result[0] = int64_t(std::find(pickSets_.begin(), pickSets_.end(), v) - pickSets_.begin()) + 1;
    result[1] = 0;
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

int PluginHost::SSDel(const int64_t ename[2], const int64_t ss[2]) noexcept {
  const V v = PickSetOf(ss);
  if (!v || !v->ss) return cadhost::kRtError;
  auto it = std::find(v->ss->begin(), v->ss->end(), uint64_t(ename[0]));
  if (it == v->ss->end()) return cadhost::kRtError;
  v->ss->erase(it);
  return cadhost::kRtNorm;
}

int PluginHost::SSFree(const int64_t ss[2]) noexcept { return PickSetOf(ss) ? cadhost::kRtNorm : cadhost::kRtError; }

// ---- variables, files, meter, commands ------------------------------------------

int PluginHost::GetVar(const char16_t* name, cadhost::ResBuf* value) noexcept {
  try {
    const V v = s_.GetVar(PhText(name));
    if (!v || !value) return cadhost::kRtError;
    cadhost::Chain c;
    AppendValue(c, v);
    cadhost::ResBuf* rb = c.Take();
    if (!rb) return cadhost::kRtError;
    value->restype = rb->restype;
    value->resval = rb->resval;
    if (rb->restype == cadhost::kRtStr) rb->resval.rstring = nullptr;  // moved to the caller
    cadhost::RelRb(rb);
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

int PluginHost::SetVar(const char16_t* name, const cadhost::ResBuf* value) noexcept {
  try {
    if (!value) return cadhost::kRtError;
    const cadhost::ResBuf* rb = value;
    cadhost::ResBuf one = *value;
    one.next = nullptr;
    rb = &one;
    s_.SetVar(PhText(name), FromChain(rb));
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

int PluginHost::FindFile(const char16_t* name, std::u16string& path) noexcept {
  try {
    const QString n = PhText(name);
    if (n.isEmpty()) return cadhost::kRtError;
    QString found;
    if (QFileInfo(n).isAbsolute()) {
      if (QFileInfo(n).isFile()) found = n;
    } else {
      for (const QString& dir : answers.searchFolders + s_.lisp.searchPath) {
        const QString p = QDir(dir).filePath(n);
        if (QFileInfo(p).isFile()) {
          found = QFileInfo(p).absoluteFilePath();
          break;
        }
      }
      if (found.isEmpty()) found = s_.lisp.FindFile(n);
    }
    if (found.isEmpty()) return cadhost::kRtError;
    path = PhU16(found);
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

int PluginHost::SetMeter(const char16_t* caption, int low, int high) noexcept {
  Log(QStringLiteral("meter start \"%1\" %2 %3").arg(PhText(caption)).arg(low).arg(high));
  return cadhost::kRtNorm;
}

int PluginHost::SetMeterPos(int pos) noexcept {
  Log(QStringLiteral("meter %1").arg(pos));
  return cadhost::kRtNorm;
}

int PluginHost::RestoreStatusBar() noexcept {
  Log(QStringLiteral("meter end"));
  return cadhost::kRtNorm;
}

int PluginHost::CommandS(const cadhost::ResBuf* tokens) noexcept {
  try {
    QStringList shown;
    for (const cadhost::ResBuf* rb = tokens; rb && rb->restype != cadhost::kRtNone;) {
      const V v = FromChain(rb);
      shown << Printed(v, true);
      s_.CommandToken(v);
    }
    Log(QStringLiteral("command %1").arg(shown.join(u' ')));
    return cadhost::kRtNorm;
  } catch (const TLispError& e) {
    Log(QStringLiteral("command error: %1").arg(e.message));
    return cadhost::kRtError;
  } catch (...) {
    return cadhost::kRtError;
  }
}

int PluginHost::PostCommand(const char16_t* line) noexcept {
  try {
    Log(QStringLiteral("post command %1").arg(PhText(line)));
    s_.TypedInput(PhText(line));
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

int PluginHost::UserBreak() noexcept {
  if (answers.breakAfter < 0) return 0;
  return ++breakPolls_ > answers.breakAfter ? 1 : 0;
}

int PluginHost::Alert(const char16_t* text) noexcept {
  Log(QStringLiteral("alert %1").arg(PhText(text)));
  return cadhost::kRtNorm;
}

int PluginHost::Print(const char16_t* text) noexcept {
  s_.commandOutput += PhText(text);
  return cadhost::kRtNorm;
}

int PluginHost::Redraw() noexcept {
  Log(QStringLiteral("redraw"));
  return cadhost::kRtNorm;
}

int PluginHost::GrDraw(const double from[3], const double to[3], int color, int highlight) noexcept {
  Log(QStringLiteral("vector %1,%2 %3,%4 color %5 %6")
          .arg(from[0])
          .arg(from[1])
          .arg(to[0])
          .arg(to[1])
          .arg(color)
          .arg(highlight));
  return cadhost::kRtNorm;
}

int PluginHost::Trans(const double point[3], const cadhost::ResBuf*, const cadhost::ResBuf*, int,
                      double result[3]) noexcept {
  // cadsim's drawing has the world system only
  for (int k = 0; k < 3; ++k) result[k] = point[k];
  return cadhost::kRtNorm;
}

int PluginHost::RToS(double value, int units, int precision, std::u16string& text) noexcept {
  try {
    if (units != 2 || precision < 0 || precision > 16) return cadhost::kRtError;
    text = PhU16(QString::number(value, 'f', precision));
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

int PluginHost::CurrentLayoutName(std::u16string& name) noexcept {
  try {
    name = PhU16(answers.layout);
    return cadhost::kRtNorm;
  } catch (...) {
    return cadhost::kRtError;
  }
}

int PluginHost::RibbonActivateTab(const char16_t* tabId) noexcept {
  Log(QStringLiteral("ribbon tab %1").arg(PhText(tabId)));
  return PhText(tabId).isEmpty() ? cadhost::kRtError : cadhost::kRtNorm;
}

// ---- windows ----------------------------------------------------------------------

cadhost::WindowProc PluginHost::GetWindowProc(cadhost::WindowHandle window) noexcept {
  return window == mainWindow_ ? proc_ : nullptr;
}

cadhost::WindowProc PluginHost::SetWindowProc(cadhost::WindowHandle window, cadhost::WindowProc proc) noexcept {
  if (window != mainWindow_ || !proc) return nullptr;
  cadhost::WindowProc old = proc_;
  proc_ = proc;
  Log(proc == PhCadProc ? QStringLiteral("window procedure cadsim") : QStringLiteral("window procedure plugin"));
  return old;
}

bool PluginHost::PluginProcedureInstalled() const { return proc_ != PhCadProc; }

intptr_t PluginHost::CallWindowProc(cadhost::WindowProc proc, cadhost::WindowHandle window, uint32_t message,
                                    uintptr_t wParam, intptr_t lParam) noexcept {
  return proc ? proc(this, window, message, wParam, lParam) : 0;
}

bool PluginHost::IsWindow(cadhost::WindowHandle window) noexcept {
  if (isWindow && window != mainWindow_ && isWindow(window)) return true;
  return window && (window == mainWindow_ || window == mainWindow_ + 1 || liveWindows.count(window));
}

bool PluginHost::EnableWindow(cadhost::WindowHandle window, bool enable) noexcept {
  if (window != mainWindow_) return false;
  if (mainEnabled_ != enable) Log(enable ? QStringLiteral("window enabled") : QStringLiteral("window disabled"));
  mainEnabled_ = enable;
  return true;
}

bool PluginHost::SetForegroundWindow(cadhost::WindowHandle window) noexcept {
  if (!IsWindow(window)) return false;
  foreground = window;
  Log(QStringLiteral("foreground %1").arg(window));
  return true;
}

bool PluginHost::RedrawWindow(cadhost::WindowHandle window) noexcept {
  Log(QStringLiteral("redraw window %1").arg(window));
  return IsWindow(window);
}

bool PluginHost::SendCopyData(cadhost::WindowHandle to, cadhost::WindowHandle from, uint32_t code,
                              const char16_t* text, int timeoutMs) noexcept {
  try {
    const QString t = PhText(text);
    Log(QStringLiteral("send %1 %2 %3").arg(to).arg(code).arg(t));
    if (send) return send(to, from, code, t, timeoutMs);
    return false;
  } catch (...) {
    return false;
  }
}

void PluginHost::PumpMessages() noexcept {
  try {
    if (pump) pump();
    else QCoreApplication::processEvents();
  } catch (...) {
  }
}

void PluginHost::Sleep(int ms) noexcept {
  if (ms > 0) QThread::msleep(ulong(ms));
}

bool PluginHost::SetFrameClickHook(cadhost::FrameClickHook hook, void* context) noexcept {
  if (!hook) return false;
  hook_ = hook;
  hookContext_ = context;
  Log(QStringLiteral("hook set"));
  return true;
}

void PluginHost::RemoveFrameClickHook() noexcept {
  if (hook_) Log(QStringLiteral("hook removed"));
  hook_ = nullptr;
  hookContext_ = nullptr;
}

bool PluginHost::CursorPos(double& x, double& y) noexcept {
  if (!answers.hasCursor) return false;
  x = answers.cursorX;
  y = answers.cursorY;
  return true;
}

int PluginHost::DpiForWindow(cadhost::WindowHandle) noexcept { return answers.dpi; }

cadhost::BoxResult PluginHost::MessageBox(const char16_t* caption, const char16_t* text, unsigned flags,
                                          const char16_t* rememberKey, int defaultAnswer) noexcept {
  cadhost::BoxResult r;
  try {
    const QString key = PhText(rememberKey);
    auto remembered = answers.rememberedBoxes.find(key);
    if (!key.isEmpty() && remembered != answers.rememberedBoxes.end()) {
      r.answer = remembered->second;
      r.remembered = true;
    } else {
      Scenario& sc = s_.scenario();
      r.answer = sc.qqmcNext < sc.qqmcAnswers.size() ? sc.qqmcAnswers[sc.qqmcNext++]
                 : !sc.qqmcAnswers.empty()           ? sc.qqmcAnswers.back()
                 : defaultAnswer                     ? defaultAnswer
                                                     : int(cadhost::kIdYes);
    }
    Log(QStringLiteral("box \"%1\" \"%2\" flags %3%4 -> %5%6")
            .arg(PhText(caption), PhText(text))
            .arg(flags)
            .arg(key.isEmpty() ? QString() : QStringLiteral(" key ") + key)
            .arg(r.answer)
            .arg(r.remembered ? QStringLiteral(" remembered") : QString()));
  } catch (...) {
  }
  return r;
}

// ---- processes ------------------------------------------------------------------------

cadhost::ProcessId PluginHost::StartProcess(const std::u16string& program, const std::vector<std::u16string>& args,
                                            const std::u16string& commandLine) noexcept {
  try {
    Log(QStringLiteral("start %1").arg(QString::fromStdU16String(commandLine)));
    ReapProcesses();
    // The program and each argument apart: no shell, nothing split again.
    std::vector<QByteArray> texts;
    texts.push_back(QFile::encodeName(QString::fromStdU16String(program)));
    for (const auto& a : args) texts.push_back(QString::fromStdU16String(a).toUtf8());
    std::vector<char*> argv;
    for (QByteArray& t : texts) argv.push_back(t.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
      Log(QStringLiteral("start failed: %1").arg(QString::fromLocal8Bit(strerror(rc))));
      return 0;
    }
    processes_.insert(pid);
    return pid;
  } catch (...) {
    return 0;
  }
}

bool PluginHost::ProcessRunning(cadhost::ProcessId process) noexcept {
  if (!processes_.count(process)) return false;
  int status = 0;
  const pid_t r = waitpid(pid_t(process), &status, WNOHANG);
  if (r == 0) return true;
  processes_.erase(process);  // ended (and reaped) or not ours any more
  return false;
}

void PluginHost::ReapProcesses() {
  for (auto it = processes_.begin(); it != processes_.end();) {
    int status = 0;
    if (waitpid(pid_t(*it), &status, WNOHANG) != 0) it = processes_.erase(it);
    else ++it;
  }
}

// ---- ANSI code page --------------------------------------------------------------------

void PluginHost::AnsiFilter(std::u16string& text) noexcept {
  try {
    text = PhU16(DecodeCodePage(EncodeCodePage(QString::fromStdU16String(text))));
  } catch (...) {
  }
}

std::string PluginHost::AnsiEncode(const std::u16string& text) noexcept {
  try {
    return EncodeCodePage(QString::fromStdU16String(text)).toStdString();
  } catch (...) {
    return {};
  }
}

std::u16string PluginHost::AnsiDecode(const std::string& bytes) noexcept {
  try {
    return PhU16(DecodeCodePage(QByteArray::fromStdString(bytes)));
  } catch (...) {
    return {};
  }
}

// ---- the CAD main window's procedure chain ------------------------------------------------

intptr_t PluginHost::DeliverCopyData(quint64 from, uint32_t code, const QString& text) {
  const std::u16string t = PhU16(text);
  cadhost::CopyData cd;
  cd.code = code;
  cd.text = t.c_str();
  cd.bytes = (t.size() + 1) * sizeof(char16_t);
  return proc_(this, mainWindow_, cadhost::kWmCopyData, uintptr_t(from), reinterpret_cast<intptr_t>(&cd));
}

intptr_t PluginHost::OwnCopyData(uint32_t code, const QString& text) {
  if (ownProcedure) return ownProcedure(code, text);
  Log(QStringLiteral("copydata %1 %2").arg(code).arg(text));
  if (code == 1) s_.TypedInput(text);
  return 1;
}

void PluginHost::Activate(bool active) { proc_(this, mainWindow_, cadhost::kWmActivateApp, active ? 1 : 0, 0); }

bool PluginHost::FrameClick(quint64 window) { return hook_ ? hook_(this, window, hookContext_) : false; }

namespace {

intptr_t PhCadProc(cadhost::Host* host, cadhost::WindowHandle, uint32_t message, uintptr_t, intptr_t lParam) {
  if (message != cadhost::kWmCopyData || !lParam || !host) return 0;
  const auto* cd = reinterpret_cast<const cadhost::CopyData*>(lParam);
  return static_cast<PluginHost*>(host)->OwnCopyData(cd->code, PhText(cd->text));
}

}  // namespace

}  // namespace plovit::cadsim

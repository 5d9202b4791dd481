// The module: application messages, the LISP function table and its
// dispatch, the argument reader and the user-break poll.
#include "PluginCore.h"

#include "DividerLisp.h"
#include "EntityAccess.h"
#include "TerrainLisp.h"
#include "TerrainModel.h"

#include <algorithm>

namespace plovit::plugin {

namespace {

ModuleState g_pluginModule;

}  // namespace

ModuleState& Module() { return g_pluginModule; }

void ResetModule() {
  g_pluginModule = ModuleState{};
  ResetEntityLayer();
  Terrain() = TerrainModel{};
}

const FunctionEntry kFunctions[kFunctionCount] = {
    {u"qqse", QqSe, false},         {u"qqsr", QqSr, false},         {u"qqec", QqEc, false},
    {u"qqsm", QqSm, false},         {u"qqbf", QqBf, false},         {u"qqmp", QqMp, false},
    {u"qqfr", QqFr, false},         {u"qqfd", QqFd, false},         {u"qqfc", QqFc, false},
    {u"qqip", QqIp, false},         {u"qqcp", QqCp, false},         {u"qqsp", QqSpHandler, false},
    {u"qqgm", QqGm, false},         {u"qqgz", QqGz, false},         {u"qqlf", QqLf, false},
    {u"qqpf", QqPf, false},         {u"qqpm", QqPm, false}, {u"qqfe", QqFe, false},
    {u"qqad", QqAd, false},         {u"qqee", QqEe, false},         {u"qqke", QqKe, false},
    {u"qqfp", QqFp, false},         {u"qqdp", QqDp, false},         {u"qqca", QqCa, false},
    {u"qqdi", QqDi, false},         {u"qqdm", QqDm, false},         {u"qqdc", QqDc, false},
    {u"qqwc", QqWc, false},         {u"qqwe", QqWe, false},         {u"qqwb", QqWb, false},
    {u"qqgl", QqGl, false},         {u"qqwl", QqWl, false},         {u"qqlm", QqLm, false},
    {u"qqla", QqLa, false},         {u"qqlb", QqLb, false},         {u"qqcm", QqCm, false},
    {u"qqrt", QqRt, false},         {u"qqlg", QqLg, false},         {u"qqlk", QqLk, false},
    {u"qqld", QqLd, false},         {u"qqli", QqLi, false},         {u"qqlp", QqLp, false},
    {u"qqlr", QqLr, false},         {u"qqow", QqOw, false},         {u"qqcw", QqCw, false},
    {u"qqlw", QqLw, false},         {u"qqmc", QqMc, false},         {u"qqch", QqCh, false},
    {u"qqgt", QqGt, false},
};

namespace {

// The entry at a function code: the builds for one host keep the table in
// reverse order. Null for a code outside the table.
const FunctionEntry* PluginEntryAt(int code, const BuildInfo& build) {
  if (code < 0 || code >= kFunctionCount) return nullptr;
  return build.kind == HostKind::GstarCad ? &kFunctions[kFunctionCount - 1 - code] : &kFunctions[code];
}

void PluginDefineAll(Host& host, const BuildInfo& build) {
  for (int code = 0; code < kFunctionCount; ++code) host.Defun(PluginEntryAt(code, build)->name, code);
}

void PluginUndefineAll(Host& host, const BuildInfo& build) {
  for (int code = 0; code < kFunctionCount; ++code) host.Undef(PluginEntryAt(code, build)->name, code);
}

}  // namespace

int FunctionCodeOf(const std::u16string& name, const BuildInfo& build) {
  for (int code = 0; code < kFunctionCount; ++code)
    if (name == PluginEntryAt(code, build)->name) return code;
  return -1;
}

int PluginEntry(int message, void* packet, const BuildInfo& build) {
  Host* host = static_cast<Host*>(packet);
  if (!host) return 0;
  ModuleState& m = Module();
  try {
    switch (message) {
      case 0:  // application loaded
        ResetModule();
        m.build = build;
        m.host = host;
        m.loaded = true;
        return 0;
      case 1:  // application unloaded: the CAD window gets its own procedure back
        m.host = host;
        ReleaseCadWindow(*host);
        if (m.openTextFile.open) m.openTextFile.open = false;
        ResetEntityLayer();
        m.loaded = false;
        return 0;
      case 2:  // drawing loaded
        m.host = host;
        PluginDefineAll(*host, m.build);
        return 0;
      case 3:  // drawing unloaded
        m.host = host;
        PluginUndefineAll(*host, m.build);
        return 0;
      case 4: {  // a LISP function is called
        m.host = host;
        const FunctionEntry* e = PluginEntryAt(host->GetFunCode(), m.build);
        if (!e) return 0;
        ArgReader args(host->GetArgs());
        DrawErrorClear();  // one refused entity does not silence later calls
        e->handler(*host, args);  // the status is not passed on
        return 0;
      }
      default:
        return 0;
    }
  } catch (...) {
    // Nothing may cross into the host; the call keeps the result set so far.
    return 0;
  }
}

// ---- arguments ---------------------------------------------------------------

bool ArgReader::Text(std::u16string& out) {
  if (!cur_ || cur_->restype != cadhost::kRtStr) return false;
  const char16_t* s = cur_->resval.rstring;
  out.assign(s ? s : u"", cadhost::Len16(s));
  cur_ = cur_->next;
  return true;
}

bool ArgReader::Int(int16_t& out) {
  if (!cur_) return false;
  if (cur_->restype == cadhost::kRtShort) out = cur_->resval.rint;
  else if (cur_->restype == cadhost::kRtLong) out = int16_t(cur_->resval.rlong);
  else return false;
  cur_ = cur_->next;
  return true;
}

bool ArgReader::Real(double& out) {
  if (!cur_ || cur_->restype != cadhost::kRtReal) return false;
  out = cur_->resval.rreal;
  cur_ = cur_->next;
  return true;
}

bool ArgReader::NilOrT(bool& isT) {
  if (!cur_ || (cur_->restype != cadhost::kRtNil && cur_->restype != cadhost::kRtT)) return false;
  isT = cur_->restype == cadhost::kRtT;
  cur_ = cur_->next;
  return true;
}

bool ArgReader::IntOrNil(bool& isNil, int16_t& out) {
  if (cur_ && cur_->restype == cadhost::kRtNil) {
    isNil = true;
    cur_ = cur_->next;
    return true;
  }
  isNil = false;
  return Int(out);
}

bool ArgReader::Name(int16_t type, int64_t out[2]) {
  if (!cur_ || cur_->restype != type) return false;
  out[0] = cur_->resval.rlname[0];
  out[1] = cur_->resval.rlname[1];
  cur_ = cur_->next;
  return true;
}

bool ArgReader::List(const ResBuf*& begin) {
  if (!cur_ || cur_->restype != cadhost::kRtListBegin) return false;
  const ResBuf* p = cur_;
  int depth = 0;
  for (; p; p = p->next) {
    if (p->restype == cadhost::kRtListBegin) ++depth;
    else if (p->restype == cadhost::kRtListEnd && --depth == 0) break;
  }
  if (!p) return false;  // an unbalanced chain
  begin = cur_;
  cur_ = p->next;
  return true;
}

// ---- user break ----------------------------------------------------------------

bool UserBreakPoll(Host& host) {
  ModuleState& m = Module();
  if (++m.breakCount < m.breakInterval) return false;
  m.breakCount = 0;
  return host.UserBreak() == 1;
}

void SetBreakInterval(int n) {
  Module().breakCount = 0;
  Module().breakInterval = n;
}

// ---- UTF-8 -------------------------------------------------------------------------

std::string ToUtf8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    else if (c >= 0xD800 && c < 0xE000)
      c = 0xFFFD;
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string FromUtf8(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    uint32_t c = 0xFFFD;
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > text.size()) {
      ++i;
    } else {
      c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
      bool ok = true;
      for (size_t k = 1; k < n; ++k) {
        const unsigned char t = static_cast<unsigned char>(text[i + k]);
        if ((t & 0xC0) != 0x80) ok = false;
        c = (c << 6) | (t & 0x3F);
      }
      if (!ok) {
        c = 0xFFFD;
        n = 1;
      }
      i += n;
    }
    if (c >= 0x10000) {
      c -= 0x10000;
      out += char16_t(0xD800 + (c >> 10));
      out += char16_t(0xDC00 + (c & 0x3FF));
    } else {
      out += char16_t(c);
    }
  }
  return out;
}

}  // namespace plovit::plugin

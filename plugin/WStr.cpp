// Text operations of the plug-in (see WStr.h).
#include "WStr.h"

#include <charconv>

namespace plovit::plugin {

WText WStrCopy(const WText& s, long p, long n) {
  if (p < 1 || n <= 0 || size_t(p) > s.size()) return {};
  return s.substr(size_t(p - 1), size_t(n));
}

WText WStrDelete(const WText& s, long p, long n) {
  if (p < 1) return {};
  if (n <= 0 || size_t(p) > s.size()) return s;
  WText out = s;
  out.erase(size_t(p - 1), size_t(n));
  return out;
}

long WStrPos(const WText& s, const WText& pattern) {
  if (pattern.empty()) return 1;
  const size_t at = s.find(pattern);
  return at == WText::npos ? 0 : long(at + 1);
}

long WStrPosChar(const WText& s, char16_t c) {
  const size_t at = s.find(c);
  return at == WText::npos ? 0 : long(at + 1);
}

WText WStrTrim(const WText& s) {
  const size_t a = s.find_first_not_of(u' ');
  if (a == WText::npos) return {};
  return s.substr(a, s.find_last_not_of(u' ') - a + 1);
}

long WStrLeadingBlanks(const WText& s) {
  const size_t a = s.find_first_not_of(u' ');
  return long(a == WText::npos ? s.size() : a);
}

WText WStrIndent(const WText& s, long n) { return WText(size_t(n > 0 ? n : 0), u' ') + s; }

WText WStrPadLeft(const WText& s, long width) {
  return long(s.size()) < width ? WText(size_t(width) - s.size(), u' ') + s : s;
}

WText WStrPadRight(const WText& s, long width) {
  return long(s.size()) < width ? s + WText(size_t(width) - s.size(), u' ') : s;
}

WText WStrCenter(const WText& s, long width) {
  if (long(s.size()) >= width) return s;
  WText out(size_t(width), u' ');
  out.replace((size_t(width) - s.size()) / 2, s.size(), s);
  return out;
}

WText WStrReplaceChar(const WText& s, char16_t from, char16_t to) {
  WText out = s;
  for (char16_t& c : out)
    if (c == from) c = to;
  return out;
}

WText WStrReplace(const WText& s, const WText& pattern, const WText& replacement, bool all) {
  if (pattern.empty()) return s;
  WText out;
  size_t from = 0;
  for (;;) {
    const size_t at = s.find(pattern, from);
    if (at == WText::npos) break;
    out.append(s, from, at - from);
    out += replacement;
    from = at + pattern.size();
    if (!all) break;
  }
  out.append(s, from, WText::npos);
  return out;
}

WText WStrRemoveFirst(const WText& s, const WText& pattern) { return WStrReplace(s, pattern, WText(), false); }

WText WStrFirstField(const WText& s, char16_t separator) { return s.substr(0, s.find(separator)); }

std::vector<WText> WStrSplit(const WText& s, char16_t separator, size_t n) {
  std::vector<WText> parts(n);
  const WText t = s + separator;
  size_t from = 0;
  for (size_t k = 0; k < n; ++k) {
    const size_t at = t.find(separator, from);
    if (at == WText::npos) break;
    parts[k] = t.substr(from, at - from);
    from = at + 1;
  }
  return parts;
}

WText WIntToStr(long value) {
  const std::string t = std::to_string(value);
  return WText(t.begin(), t.end());
}

bool WStrIsNumber(const WText& s) {
  if (s.empty()) return false;
  for (char16_t c : s)
    if (!((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'E' || c == u'e')) return false;
  return true;
}

double WStrToRealDef(const WText& s, double def) {
  if (!WStrIsNumber(s)) return def;
  std::string a(s.begin(), s.end());  // only ASCII is left
  size_t start = 0;
  if (a[0] == '+' && a.size() > 1 && a[1] != '-' && a[1] != '+') start = 1;
  double v = 0;
  const auto r = std::from_chars(a.data() + start, a.data() + a.size(), v, std::chars_format::general);
  return r.ec == std::errc() ? v : 0.0;
}

bool WStrHasWideChars(const WText& s) {
  for (char16_t c : s)
    if (c > 255) return true;
  return false;
}

WText WStrReplaceToken(const WText& token, const WText& replacement, const WText& name) {
  if (token.empty() || replacement.empty() || name.empty()) return name;
  WText n = name;
  for (char16_t& c : n)
    if (c == u' ' || c == u'_' || c == u',' || c == u';') c = u'-';
  std::vector<WText> parts = WStrSplit(n, u'-', 8);
  for (WText& p : parts)
    if (p.size() > 31) p.resize(31);
  for (WText& p : parts)
    if (p == token) {
      p = replacement;
      break;
    }
  WText out = parts[0];
  for (size_t k = 1; k < parts.size(); ++k)
    if (!parts[k].empty()) out += u'-' + parts[k];
  return out;
}

}  // namespace plovit::plugin

// The LISP functions that write entity files for Plovit: qqwc (coordinate
// file of survey points), qqwe (entity records) and qqwb (terrain line work).
#include "EntityFiles.h"

#include "PluginText.h"

#include <cmath>
#include <fstream>

namespace plovit::plugin {

namespace {

bool FilesValidUtf8(const std::string& b) {
  size_t i = 0;
  while (i < b.size()) {
    const unsigned char c = static_cast<unsigned char>(b[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > b.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(b[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

bool FilesStartsWithUtf16Mark(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char mark[2] = {0, 0};
  return in.read(mark, 2) && static_cast<unsigned char>(mark[0]) == 0xFF && static_cast<unsigned char>(mark[1]) == 0xFE;
}

// Reads the selection set argument and its length; false for an invalid set.
bool FilesPickSet(Host& host, ArgReader& a, int64_t ss[2], int32_t& length) {
  return a.Name(cadhost::kRtPickSet, ss) && host.SSLength(ss, length) == cadhost::kRtNorm;
}

}  // namespace

bool SingleByteReadsBack(Host& host, const std::vector<WText>& lines) {
  WText all;
  for (const WText& l : lines) all += l + u"\r\n";
  const std::string bytes = host.AnsiEncode(all);
  const WText back = FilesValidUtf8(bytes) ? FromUtf8(bytes) : host.AnsiDecode(bytes);
  return back == all;
}

// (qqwc ss file block separator decimals order header footer mode)
int QqWc(Host& host, ArgReader& a) {
  int64_t ss[2];
  int32_t n = 0;
  std::u16string file, block, sep, header, footer, mode;
  int16_t decimals = 0, order = 0;
  if (!FilesPickSet(host, a, ss, n) || !a.Text(file) || !a.Text(block) || !a.Text(sep) || !a.Int(decimals) ||
      !a.Int(order) || !a.Text(header) || !a.Text(footer) || !a.Text(mode))
    return cadhost::kRtError;
  WriterSettingsSet(block, sep, decimals, order, 0, 0, 0);
  SetBreakInterval(100);
  if (n <= 0) {
    host.RetReal(0.0);
    return cadhost::kRtNorm;
  }
  std::vector<WText> lines;
  if (!header.empty()) lines.push_back(header);
  ProgressStart(host, u"", n, 1);
  int count = 0;
  for (int32_t i = n - 1; i >= 0; --i) {
    ProgressStep(host);
    EntName e;
    WText name, code;
    Vec3 p;
    if (host.SSName(ss, i, e.id) == cadhost::kRtNorm && ReadPointInsert(e, name, p, code)) {
      lines.push_back(CoordLineFormat(p, name, code));
      ++count;
    }
    if (UserBreakPoll(host)) {
      ProgressEnd(host);
      return cadhost::kRtError;
    }
  }
  if (!footer.empty()) lines.push_back(footer);
  ProgressEnd(host);
  const bool append = mode == u"a";
  const std::string path = ToUtf8(file);
  // Plovit reads a file without a mark as UTF-8 or in the ANSI code page:
  // the single-byte form only when every line comes back the same that way.
  TextEncoding enc = SingleByteReadsBack(host, lines) ? TextEncoding::Ansi : TextEncoding::Utf16;
  if (append && FilesStartsWithUtf16Mark(path)) enc = TextEncoding::Utf16;
  if (!lines.empty() && !WriteTextLines(path, lines, enc, append)) return cadhost::kRtError;
  host.RetReal(double(count));
  return cadhost::kRtNorm;
}

// (qqwe texture-or-nil ss file block header footer append plain progress skip elevation)
int QqWe(Host& host, ArgReader& a) {
  EntName texture;
  bool noTexture = false;
  if (a.Type() == cadhost::kRtNil) {
    noTexture = true;
    a.Skip();
  } else if (!a.Name(cadhost::kRtEname, texture.id)) {
    return cadhost::kRtError;
  }
  int64_t ss[2];
  int32_t n = 0;
  std::u16string file, block, header, footer;
  int16_t append = 0, plain = 0, progress = 0, skip = 0;
  double elevation = 0;
  if (!FilesPickSet(host, a, ss, n) || !a.Text(file) || !a.Text(block) || !a.Text(header) || !a.Text(footer) ||
      !a.Int(append) || !a.Int(plain) || !a.Int(progress) || !a.Int(skip) || !a.Real(elevation))
    return cadhost::kRtError;
  SetBreakInterval(100);
  const std::string path = ToUtf8(file);
  if (!OutFileOpen(path, header, append == 1, u"UNICODE")) return cadhost::kRtError;
  WriterSettingsSet(block, u" ", 3, 1, plain, skip, elevation);
  SetEntityFilter(block);
  if (!noTexture) EntityRecordWrite(texture, true);
  const bool meter = n > 0 && progress == 1;
  if (meter) ProgressStart(host, u"", n, 1);
  for (int32_t i = 0; i < n; ++i) {
    if (meter) ProgressStep(host);
    EntName e;
    if (host.SSName(ss, i, e.id) == cadhost::kRtNorm) EntityRecordWrite(e, false);
    if (UserBreakPoll(host)) {
      OutFileTruncate(path);
      if (meter) ProgressEnd(host);
      return cadhost::kRtError;
    }
  }
  if (meter) ProgressEnd(host);
  if (!OutFileClose(footer)) return cadhost::kRtError;
  host.RetT();
  return cadhost::kRtNorm;
}

// (qqwb ss file block header footer append plain tolerance)
int QqWb(Host& host, ArgReader& a) {
  int64_t ss[2];
  int32_t n = 0;
  std::u16string file, block, header, footer;
  int16_t append = 0, plain = 0;
  double tolerance = 0;
  if (!FilesPickSet(host, a, ss, n) || !a.Text(file) || !a.Text(block) || !a.Text(header) || !a.Text(footer) ||
      !a.Int(append) || !a.Int(plain) || !a.Real(tolerance))
    return cadhost::kRtError;
  SetBreakInterval(100);
  const std::string path = ToUtf8(file);
  if (!OutFileOpen(path, header, append == 1, u"UNICODE")) return cadhost::kRtError;
  WriterSettingsSet(block, u" ", 3, 1, plain, 0, 0);
  SetEntityFilter(block);
  if (n > 0) {
    ProgressStart(host, u"", n, 1);
    PointTableLoad(tolerance);
    for (int32_t i = 0; i < n; ++i) {
      ProgressStep(host);
      EntName e;
      if (host.SSName(ss, i, e.id) == cadhost::kRtNorm) LineworkRecordWrite(e);
      if (UserBreakPoll(host)) {
        OutFileTruncate(path);
        PointTableClear();
        ProgressEnd(host);
        return cadhost::kRtError;
      }
    }
    PointTableClear();
    ProgressEnd(host);
  }
  if (!OutFileClose(footer)) return cadhost::kRtError;
  host.RetT();
  return cadhost::kRtNorm;
}

}  // namespace plovit::plugin

// Text files of the LISP side: list files, caption and hint lists, answer
// files written line by line and request files read and emptied. Files are
// UTF-16 LE with a byte-order mark and CR LF line ends unless an encoding is
// named; lines are read whole, however long.
#include "PluginText.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <sys/stat.h>
#include <fcntl.h>
#include <ctime>
#include <fnmatch.h>

namespace plovit::plugin {

namespace fs = std::filesystem;

namespace {

bool TextReadBytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::u16string TextDecode(Host* host, const std::string& b, TextEncoding enc) {
  // A byte-order mark names the encoding whatever was asked.
  if (b.size() >= 3 && (unsigned char)b[0] == 0xEF && (unsigned char)b[1] == 0xBB && (unsigned char)b[2] == 0xBF)
    return FromUtf8(b.substr(3));
  size_t start = 0;
  if (b.size() >= 2 && (unsigned char)b[0] == 0xFF && (unsigned char)b[1] == 0xFE) {
    enc = TextEncoding::Utf16;
    start = 2;
  }
  if (enc == TextEncoding::Utf8) return FromUtf8(b);
  if (enc == TextEncoding::Ansi) return host ? host->AnsiDecode(b) : FromUtf8(b);
  std::u16string out;
  out.reserve((b.size() - start) / 2);
  for (size_t i = start; i + 1 < b.size(); i += 2)
    out += char16_t((unsigned char)b[i] | ((unsigned char)b[i + 1] << 8));
  return out;
}

std::string TextEncode(Host* host, const std::u16string& text, TextEncoding enc) {
  if (enc == TextEncoding::Utf8) return ToUtf8(text);
  if (enc == TextEncoding::Ansi) return host ? host->AnsiEncode(text) : ToUtf8(text);
  std::string out;
  out.reserve(text.size() * 2);
  for (char16_t c : text) {
    out += char(c & 0xFF);
    out += char(c >> 8);
  }
  return out;
}

std::string TextBom(TextEncoding enc) {
  if (enc == TextEncoding::Utf16) return std::string("\xFF\xFE", 2);
  if (enc == TextEncoding::Utf8) return "\xEF\xBB\xBF";
  return {};
}

}  // namespace

std::string EncodeTextBytes(const std::u16string& text, TextEncoding enc) { return TextEncode(Module().host, text, enc); }
std::string TextBomBytes(TextEncoding enc) { return TextBom(enc); }

TextEncoding EncodingOf(const std::u16string& name) {
  std::u16string n;
  for (char16_t c : name) n += (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
  if (n.empty()) return TextEncoding::Ansi;
  if (n == u"UTF-8") return TextEncoding::Utf8;
  return TextEncoding::Utf16;  // UNICODE, UTF-16LE
}

bool ReadTextLines(const std::string& path, std::vector<std::u16string>& lines, TextEncoding enc) {
  lines.clear();
  std::string bytes;
  if (!TextReadBytes(path, bytes)) return false;
  const std::u16string text = TextDecode(Module().host, bytes, enc);
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(u'\n', pos);
    if (end == std::u16string::npos) end = text.size();
    size_t stop = end;
    if (stop > pos && text[stop - 1] == u'\r') --stop;
    lines.push_back(text.substr(pos, stop - pos));
    pos = end + 1;
  }
  return true;
}

bool WriteTextLines(const std::string& path, const std::vector<std::u16string>& lines, TextEncoding enc,
                    bool append) {
  std::error_code ec;
  const bool fresh = !append || !fs::exists(path, ec) || fs::file_size(path, ec) == 0;
  std::ofstream out(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
  if (!out) return false;
  std::u16string all;
  for (const auto& l : lines) all += l + u"\r\n";
  const std::string bytes = (fresh ? TextBom(enc) : std::string()) + TextEncode(Module().host, all, enc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  return !out.fail();
}

bool EmptyTextFile(const std::string& path) { return WriteTextLines(path, {}, TextEncoding::Utf16, false); }

bool ReplaceFirstLine(const std::string& path, const std::u16string& text) {
  std::vector<std::u16string> lines;
  if (!ReadTextLines(path, lines, TextEncoding::Utf16)) return false;
  if (lines.empty()) lines.push_back(text);
  else lines[0] = text;
  // The new text is written beside and then takes the file's place, so a
  // failed write leaves the old file whole.
  const std::string beside = path + ".new~";
  if (!WriteTextLines(beside, lines, TextEncoding::Utf16, false)) {
    std::remove(beside.c_str());
    return false;
  }
  std::error_code ec;
  fs::rename(beside, path, ec);
  if (ec) std::remove(beside.c_str());
  return !ec;
}

bool ReadLines(const std::string& path, int first, int count, std::vector<std::u16string>& out) {
  out.clear();
  std::vector<std::u16string> all;
  if (!ReadTextLines(path, all, TextEncoding::Utf16)) return false;
  for (size_t i = 0; i < all.size(); ++i) {
    if (count >= 0 && int(out.size()) >= count) break;
    if (int(i + 1) >= first) out.push_back(all[i]);
  }
  return !out.empty();
}

bool ReadCaptionHintLines(const std::string& path, int first, std::vector<std::u16string>& captions,
                          std::vector<std::u16string>& hints) {
  captions.clear();
  hints.clear();
  std::vector<std::u16string> lines;
  if (!ReadLines(path, first, -1, lines)) return false;
  for (const auto& l : lines) {
    const size_t semi = l.find(u';');
    captions.push_back(l.substr(0, semi));
    if (semi == std::u16string::npos) {
      hints.emplace_back();
    } else {
      const size_t next = l.find(u';', semi + 1);
      hints.push_back(l.substr(semi + 1, next == std::u16string::npos ? std::u16string::npos : next - semi - 1));
    }
  }
  return !captions.empty();
}

bool FindOnSearchPath(Host& host, const std::u16string& name, std::string& path) {
  std::u16string found;
  if (name.empty() || host.FindFile(name.c_str(), found) != cadhost::kRtNorm || found.empty()) return false;
  path = ToUtf8(found);
  return true;
}

namespace {

// The birth time, else the modification time, of the file.
bool ReadFileTime(const std::string& path, int64_t& sec, long& nsec) {
  struct statx sx {};
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) != 0) return false;
  const auto& t = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
  sec = t.tv_sec;
  nsec = long(t.tv_nsec);
  return true;
}

}  // namespace

std::u16string FileTimeText(const std::string& path) {
  int64_t sec = 0;
  long nsec = 0;
  if (!ReadFileTime(path, sec, nsec)) return {};
  const time_t t = time_t(sec);
  struct tm tmv {};
  if (!gmtime_r(&t, &tmv)) return {};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d-%02d-%02dT%02d:%02d:%02d.%03ld", tmv.tm_year + 1900, tmv.tm_mon + 1,
                tmv.tm_mday, tmv.tm_hour, tmv.tm_min, tmv.tm_sec, nsec / 1000000);
  return FromUtf8(buf);
}

std::chrono::system_clock::time_point GetFileCreationTime(const std::string& path) {
  int64_t sec = 0;
  long nsec = 0;
  if (!ReadFileTime(path, sec, nsec)) return std::chrono::system_clock::now();
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::seconds(sec) +
                                                                      std::chrono::nanoseconds(nsec)));
}

std::u16string ReadFirstLine(const std::string& path) {
  std::vector<std::u16string> first;
  ReadLines(path, 1, 1, first);
  return first.empty() ? std::u16string() : first[0];
}

std::u16string ReadAllText(const std::string& path, size_t maximum) {
  std::vector<std::u16string> lines;
  std::u16string all;
  if (!ReadTextLines(path, lines, TextEncoding::Utf16)) return all;
  for (const auto& l : lines)
    if (all.size() + l.size() < maximum) all += l;
  return all;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::exists(fs::path(path), ec);
}

// ---- paths ------------------------------------------------------------------------

namespace {

size_t TextNameStart(const std::u16string& path) {
  const size_t sep = path.find_last_of(u"/\\:");
  return sep == std::u16string::npos ? 0 : sep + 1;
}

size_t TextExtStart(const std::u16string& path) {
  const size_t dot = path.rfind(u'.');
  return dot == std::u16string::npos || dot < TextNameStart(path) ? path.size() : dot;
}

}  // namespace

std::u16string ExtractFilePath(const std::u16string& path) { return path.substr(0, TextNameStart(path)); }
std::u16string ExtractFileName(const std::u16string& path) { return path.substr(TextNameStart(path)); }
std::u16string ExtractFileBaseName(const std::u16string& path) {
  const size_t a = TextNameStart(path);
  return path.substr(a, TextExtStart(path) - a);
}
std::u16string ExtractFileExt(const std::u16string& path) { return path.substr(TextExtStart(path)); }
std::u16string ChangeFileExt(const std::u16string& path, const std::u16string& ext) {
  return path.substr(0, TextExtStart(path)) + ext;
}

std::u16string FileInFolderOf(const std::u16string& path, const std::u16string& name) {
  return ExtractFilePath(path) + name;
}

void ListFilesInFolder(const std::u16string& folder, const std::u16string& pattern,
                       std::vector<std::u16string>& list) {
  const std::u16string where = folder + pattern;
  const std::string dir = ToUtf8(ExtractFilePath(where));
  const std::string mask = ToUtf8(ExtractFileName(where));
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir.empty() ? std::string(".") : dir, ec);
       !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code kind;
    if (it->is_directory(kind)) continue;
    const std::string name = it->path().filename().string();
    if (fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0) list.push_back(folder + FromUtf8(name));
  }
}

bool FindImageFile(Host& host, const std::u16string& path, std::u16string& found) {
  found = path;
  std::u16string hit;
  if (path.empty()) return false;
  if (host.FindFile(path.c_str(), hit) == cadhost::kRtNorm && !hit.empty()) {
    found = hit;
    return true;
  }
  const std::u16string base = ExtractFileBaseName(path);
  std::vector<std::u16string> tries{base + ExtractFileExt(path)};
  for (const char16_t* ext : {u".bmp", u".jpg", u".pcx", u".png", u".tga", u".tif", u".gif"}) tries.push_back(base + ext);
  for (const auto& name : tries)
    if (!name.empty() && host.FindFile(name.c_str(), hit) == cadhost::kRtNorm && !hit.empty()) {
      found = hit;
      return true;
    }
  return false;
}

// ---- LISP lists and text lines ----------------------------------------------------

namespace {

std::u16string TextReal(Host& host, double v, int decimals) {
  std::u16string s;
  if (host.RToS(v, 2, decimals, s) != cadhost::kRtNorm) s.clear();
  return s;
}

bool TextNumber(const ResBuf* rb, double& v) {
  if (!rb) return false;
  if (rb->restype == cadhost::kRtReal) v = rb->resval.rreal;
  else if (rb->restype == cadhost::kRtShort) v = rb->resval.rint;
  else if (rb->restype == cadhost::kRtLong) v = rb->resval.rlong;
  else return false;
  return true;
}

bool TextInt(const ResBuf* rb, int& v) {
  if (!rb) return false;
  if (rb->restype == cadhost::kRtShort) v = rb->resval.rint;
  else if (rb->restype == cadhost::kRtLong) v = rb->resval.rlong;
  else return false;
  return true;
}

// One item of a nested list: a buffer, or a list of buffers.
struct TextItem {
  const ResBuf* rb = nullptr;
  std::vector<const ResBuf*> sub;
  bool isList = false;
};

// A point: a 2D or 3D point buffer, or a nested list of two numbers.
bool TextPoint(const TextItem& it, double& x, double& y) {
  if (!it.isList && it.rb && (it.rb->restype == cadhost::kRtPoint || it.rb->restype == cadhost::kRt3DPoint)) {
    x = it.rb->resval.rpoint[0];
    y = it.rb->resval.rpoint[1];
    return true;
  }
  return it.isList && it.sub.size() == 2 && TextNumber(it.sub[0], x) && TextNumber(it.sub[1], y);
}

}  // namespace

bool LispListToLines(Host& host, const ResBuf* chain, bool stringsOnly, std::vector<std::u16string>& lines) {
  lines.clear();
  if (!chain || chain->restype != cadhost::kRtListBegin) return false;
  const ResBuf* p = chain->next;
  if (stringsOnly) {
    for (; p && p->restype == cadhost::kRtStr; p = p->next)
      lines.emplace_back(p->resval.rstring ? p->resval.rstring : u"");
    return !lines.empty();
  }
  auto padded = [&host](double v, int w, int d) {
    std::u16string s = TextReal(host, v, d);
    if (w > 0 && s.size() < size_t(w)) s.insert(0, size_t(w) - s.size(), u' ');
    return s;
  };
  while (p && p->restype != cadhost::kRtListEnd) {
    if (p->restype == cadhost::kRtStr) {
      lines.emplace_back(p->resval.rstring ? p->resval.rstring : u"");
      p = p->next;
      continue;
    }
    if (p->restype == cadhost::kRt3DPoint) {
      lines.push_back(padded(p->resval.rpoint[0], int(p->resval.rpoint[1]), int(p->resval.rpoint[2])));
      p = p->next;
      continue;
    }
    if (p->restype != cadhost::kRtListBegin) break;
    // a nested list: its items, a list inside it kept as one item
    std::vector<TextItem> items;
    const ResBuf* q = p->next;
    bool good = true;
    while (q && q->restype != cadhost::kRtListEnd) {
      TextItem it;
      if (q->restype == cadhost::kRtListBegin) {
        it.isList = true;
        for (q = q->next; q && q->restype != cadhost::kRtListEnd; q = q->next) {
          if (q->restype == cadhost::kRtListBegin) good = false;
          it.sub.push_back(q);
        }
        if (!q) good = false;
      } else {
        it.rb = q;
      }
      items.push_back(std::move(it));
      if (!good || !q) break;
      q = q->next;
    }
    if (!good || !q) break;
    p = q->next;  // past the nested list's end
    int n = 0, w = 0, d = 0;
    double v = 0, x1, y1, x2, y2;
    const size_t k = items.size();
    auto scalar = [&items](size_t i) { return items[i].isList ? nullptr : items[i].rb; };
    if (k == 1 && TextInt(scalar(0), n)) {
      lines.push_back(FromUtf8(std::to_string(n)));
    } else if (k == 2 && TextPoint(items[0], x1, y1) && TextInt(scalar(1), d)) {
      lines.push_back(TextReal(host, x1, d) + u' ' + TextReal(host, y1, d));
    } else if (k == 3 && TextNumber(scalar(0), v) && TextInt(scalar(1), w) && TextInt(scalar(2), d)) {
      lines.push_back(padded(v, w, d));
    } else if (k == 4 && scalar(0) && scalar(0)->restype == cadhost::kRtStr && TextPoint(items[1], x1, y1) &&
               TextPoint(items[2], x2, y2) && TextInt(scalar(3), d)) {
      std::u16string t = scalar(0)->resval.rstring ? scalar(0)->resval.rstring : u"";
      lines.push_back(t + u' ' + TextReal(host, x1, d) + u' ' + TextReal(host, y1, d) + u' ' +
                      TextReal(host, x2, d) + u' ' + TextReal(host, y2, d));
    } else {
      break;
    }
  }
  return !lines.empty();
}

bool StringsToLispList(std::vector<std::u16string>& texts, cadhost::Chain& out) {
  if (texts.empty()) return false;
  out.AddType(cadhost::kRtListBegin);
  for (const auto& t : texts) out.AddStr(t);
  out.AddType(cadhost::kRtListEnd);
  texts.clear();
  return !out.Failed();
}

// ---- LISP functions -------------------------------------------------------------------

int QqGl(Host& host, ArgReader& a) {
  std::u16string list, def;
  if (!a.NonEmptyText(list) || !a.NonEmptyText(def)) return cadhost::kRtError;
  std::string listPath, path;
  if (!FindOnSearchPath(host, list, listPath)) return cadhost::kRtError;
  const std::u16string first = ReadFirstLine(listPath);
  if (!(!first.empty() && FindOnSearchPath(host, first, path)) && !FindOnSearchPath(host, def, path))
    return cadhost::kRtError;
  host.RetStr(FromUtf8(path).c_str());
  return cadhost::kRtNorm;
}

int QqWl(Host& host, ArgReader& a) {
  std::u16string list, text;
  if (!a.Text(list) || !a.Text(text) || text.empty()) return cadhost::kRtError;
  std::string path;
  if (!FindOnSearchPath(host, list, path)) return cadhost::kRtError;
  ReplaceFirstLine(path, text);
  host.RetNil();
  return cadhost::kRtNorm;
}

int QqLm(Host& host, ArgReader& a) {
  std::u16string file;
  int16_t first = 0;
  if (!a.Text(file) || !a.Int(first)) return cadhost::kRtError;
  ModuleState& m = Module();
  m.captionList.clear();
  m.hintList.clear();
  std::string path;
  if (!FindOnSearchPath(host, file, path)) return cadhost::kRtError;
  if (!ReadCaptionHintLines(path, first, m.captionList, m.hintList)) return cadhost::kRtError;
  host.RetNil();
  return cadhost::kRtNorm;
}

namespace {

int TextListItem(Host& host, ArgReader& a, const std::vector<std::u16string>& list) {
  int16_t index = 0;
  if (a.Int(index) && index >= 1 && size_t(index) <= list.size()) host.RetStr(list[size_t(index) - 1].c_str());
  else host.RetStr(u"");
  return cadhost::kRtNorm;
}

}  // namespace

int QqLa(Host& host, ArgReader& a) { return TextListItem(host, a, Module().captionList); }
int QqLb(Host& host, ArgReader& a) { return TextListItem(host, a, Module().hintList); }

int QqLr(Host& host, ArgReader& a) {
  std::u16string file;
  bool empty = false, firstNil = true, countNil = true;
  int16_t first = 1, count = -1;
  if (!a.NonEmptyText(file) || !a.NilOrT(empty) || !a.IntOrNil(firstNil, first) || !a.IntOrNil(countNil, count))
    return cadhost::kRtError;
  std::string path;
  if (!FindOnSearchPath(host, file, path)) return cadhost::kRtError;
  std::vector<std::u16string> lines;
  if (ReadLines(path, firstNil ? 1 : first, countNil ? -1 : count, lines)) {
    cadhost::Chain list;
    if (StringsToLispList(lines, list)) host.RetList(list.Head());
    else host.RetNil();
  } else {
    host.RetNil();
  }
  if (empty) EmptyTextFile(path);
  return cadhost::kRtNorm;
}

int QqOw(Host& host, ArgReader& a) {
  std::u16string file, mode, enc;
  if (!a.Text(file) || !a.Text(mode) || !a.Text(enc)) return cadhost::kRtError;
  ModuleState& m = Module();
  m.openTextFile = ModuleState::TextFile{};
  if (file.empty()) return cadhost::kRtError;
  ModuleState::TextFile f;
  f.path = ToUtf8(file);
  f.enc = EncodingOf(enc);
  f.read = mode == u"r";
  f.append = mode == u"a";
  if (f.read) {
    std::ifstream in(f.path, std::ios::binary);
    if (!in) return cadhost::kRtError;
  } else if (!WriteTextLines(f.path, {}, f.enc, f.append)) {
    return cadhost::kRtError;
  }
  f.open = true;
  m.openTextFile = f;
  host.RetT();
  return cadhost::kRtNorm;
}

int QqCw(Host& host, ArgReader&) {
  Module().openTextFile = ModuleState::TextFile{};
  host.RetNil();
  return cadhost::kRtNorm;
}

int QqLw(Host& host, ArgReader& a) {
  bool stringsOnly = false;
  const ResBuf* list = nullptr;
  if (!a.NilOrT(stringsOnly) || !a.List(list)) return cadhost::kRtError;
  const ModuleState::TextFile& f = Module().openTextFile;
  if (!f.open || f.read) return cadhost::kRtError;
  std::vector<std::u16string> lines;
  LispListToLines(host, list, stringsOnly, lines);
  if (!WriteTextLines(f.path, lines, f.enc, true)) return cadhost::kRtError;
  host.RetNil();
  return cadhost::kRtNorm;
}

std::u16string WcMatchLiteral(const std::u16string& name) {
  static constexpr std::u16string_view special = u"#@.*?~[]-,`";
  std::u16string out;
  out.reserve(name.size() + 4);
  for (const char16_t c : name) {
    if (special.find(c) != std::u16string_view::npos) out += u'`';
    out += c;
  }
  return out;
}

}  // namespace plovit::plugin

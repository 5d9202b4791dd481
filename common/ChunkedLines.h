// Reading a text file of ASCII bytes line by line in chunks (module ChunkedLines).
//
// A point file of a million lines is read through one buffer of 256 KiB: each line
// is widened to UTF-16 as it is met, so the whole file is never held twice.
// ASCII bytes read the same in UTF-8, the ANSI code pages and ASCII, so callers
// use this only after they have learned that the file is all ASCII.
//
// Lines end at "\n"; a "\r" before it stays in the line (callers trim). The
// text after the last "\n" is handed over as the last line, even when empty,
// as a split of the whole text at "\n" would give it. The result is false when
// the device fails to read before its end: the lines handed over so far are
// then only a part of the file, and the caller must not take them for all.
#pragma once

#include <QIODevice>
#include <QStringView>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace plovit {

// Whether every byte of p[0..n) is ASCII: the bytes or-ed together eight at
// a time (a file of a million points is looked at whole, twice).
inline bool AllAsciiBytes(const char* p, qsizetype n) {
  std::uint64_t any = 0;
  qsizetype i = 0;
  for (; i + 32 <= n; i += 32) {
    std::uint64_t w[4];
    std::memcpy(w, p + i, sizeof w);
    any |= (w[0] | w[1]) | (w[2] | w[3]);
  }
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, sizeof w);
    any |= w;
  }
  for (; i < n; ++i) any |= static_cast<unsigned char>(p[i]);
  return (any & 0x8080808080808080ULL) == 0;
}

// The size of the buffer a file is read through: fresh memory costs a page
// fault every 4 KiB, more than reading the file by smaller chunks.
inline constexpr qint64 kAsciiChunkBytes = qint64(256) << 10;

// What ForEachLineBytesWhileAscii found.
enum class TAsciiLines { Whole, ReadFailed, NotAscii };

namespace chunked_detail {

// The line loop both readers below share: each chunk read into the caller's
// buffer is cut at its line ends, a line the chunk cut is carried over; with
// StopAtNonAscii a chunk holding a byte beyond ASCII ends the reading first.
template <bool StopAtNonAscii, class LineFn>
TAsciiLines LineBytes(QIODevice& in, std::vector<char>& chunk, LineFn&& line) {
  if (chunk.size() < std::size_t(kAsciiChunkBytes)) chunk.resize(std::size_t(kAsciiChunkBytes));
  const qint64 kChunk = qint64(chunk.size());
  std::string carry;     // the start of a line the last chunk cut
  bool pending = false;  // carry holds such a start
  qint64 got;
  while ((got = in.read(chunk.data(), kChunk)) > 0) {
    const char* p = chunk.data();
    if constexpr (StopAtNonAscii) {
      if (!AllAsciiBytes(p, got)) return TAsciiLines::NotAscii;
    }
    for (qint64 from = 0; from < got;) {
      const void* nl = std::memchr(p + from, '\n', std::size_t(got - from));
      const qint64 to = nl ? static_cast<const char*>(nl) - p : got;
      if (!nl) {
        if (!pending) carry.clear();
        carry.append(p + from, p + to);
        pending = true;
      } else if (pending) {
        carry.append(p + from, p + to);
        pending = false;
        line(std::string_view(carry));
      } else {
        line(std::string_view(p + from, std::size_t(to - from)));
      }
      from = to + 1;
    }
  }
  if (got < 0) return TAsciiLines::ReadFailed;
  if (!pending) carry.clear();
  line(std::string_view(carry));  // the text after the last line end
  return TAsciiLines::Whole;
}

}  // namespace chunked_detail

// Calls line(std::string_view) with the bytes of every line of the device
// from its current position to its end, read through the caller's buffer
// (grown to kAsciiChunkBytes when smaller). False when a read failed before
// the end.
template <class LineFn>
bool ForEachAsciiLineBytes(QIODevice& in, std::vector<char>& chunk, LineFn&& line) {
  return chunked_detail::LineBytes<false>(in, chunk, line) == TAsciiLines::Whole;
}

// ForEachAsciiLineBytes for a device not known to hold ASCII bytes only:
// each chunk is looked at before any of its lines is handed over, and the
// reading stops at the first chunk with a byte beyond ASCII (NotAscii: the
// lines handed over so far are only a part of the file, and the caller reads
// it again as the text it is). One pass instead of a check of the whole file
// and then its lines.
template <class LineFn>
TAsciiLines ForEachLineBytesWhileAscii(QIODevice& in, std::vector<char>& chunk, LineFn&& line) {
  return chunked_detail::LineBytes<true>(in, chunk, line);
}

// The same through a buffer of its own.
template <class LineFn>
bool ForEachAsciiLineBytes(QIODevice& in, LineFn&& line) {
  std::vector<char> chunk;
  return ForEachAsciiLineBytes(in, chunk, line);
}

// Calls line(QStringView) for every line of the device from its current
// position to its end. False when a read failed before the end.
template <class LineFn>
bool ForEachAsciiLine(QIODevice& in, LineFn&& line) {
  std::u16string wide;
  return ForEachAsciiLineBytes(in, [&](std::string_view bytes) {
    wide.assign(bytes.begin(), bytes.end());
    line(QStringView(wide));
  });
}

// ---------------------------------------------------- ordinary point lines
// A point line in the common form: a name, two or three plain decimal numbers
// and perhaps a code, as the point files hold them by the million. Such a
// line is read straight from its bytes, with exactly the values the general
// reading of the line gives (the text of each field, its numbers read by the
// program's number reader); every other line is left to that general reading.

// Whether t is a plain decimal number: an optional sign, digits and an
// optional "." followed by digits; short enough that its value is always a
// finite double. Its value in v: the correctly rounded value of the decimal,
// as std::from_chars reads it, which is how the program's number reader reads
// such a text. With at most 15 digits the digits are an exact integer and
// one division by an exact power of ten rounds correctly; longer texts go to
// std::from_chars.
inline bool ReadPlainDecimal(std::string_view t, double& v) {
  if (t.empty() || t.size() > 40) return false;
  static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::size_t i = 0;
  const bool plus = t[0] == '+', minus = t[0] == '-';
  if (plus || minus) ++i;
  const std::size_t intStart = i;
  std::uint64_t m = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') m = m * 10 + std::uint64_t(t[i++] - '0');
  const std::size_t intDigits = i - intStart;
  if (intDigits == 0) return false;
  std::size_t fracDigits = 0;
  if (i < t.size()) {
    if (t[i] != '.') return false;
    const std::size_t fracStart = ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') m = m * 10 + std::uint64_t(t[i++] - '0');
    fracDigits = i - fracStart;
    if (fracDigits == 0 || i != t.size()) return false;
  }
  if (intDigits + fracDigits <= 15) {
    const double a = double(m) / kPow10[fracDigits];
    v = minus ? -a : a;
    return true;
  }
  const char* from = t.data() + (plus ? 1 : 0);
  const auto r = std::from_chars(from, t.data() + t.size(), v);
  return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

struct TPlainPointLine {
  std::string_view name, code;  // trimmed; code empty when there is none
  double c[3] = {0, 0, 0};
  int numbers = 0;  // 2 or 3
};

// Whether the bytes of a line (its "\r" before the line end taken off) are an
// ordinary point line, and its parts. Fields as the point files have them:
// between the separators sep of a CSV file (empty fields kept, each trimmed
// of blanks and tabs), else between runs of blanks and tabs; the name is the
// first field, the numbers the next ones (at most three, at least two, and
// at least three fields in all), the code the field after the numbers. Only
// lines of printable ASCII and tabs qualify, and the numbers must all be
// plain decimals; a separator outside ASCII never qualifies.
inline bool ReadPlainPointLine(std::string_view line, bool csv, char16_t sep, TPlainPointLine& out) {
  if (csv && sep >= 0x80) return false;
  auto control = [](char ch) {
    const auto u = static_cast<unsigned char>(ch);
    return (u < 0x20 && ch != '\t') || u >= 0x7F;
  };
  std::string_view f[5];
  std::size_t count = 0;  // fields seen (only the first five matter)
  auto trim = [](std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
  };
  const std::size_t n = line.size();
  if (csv) {
    const char s = char(sep);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= n; ++i) {
      if (i < n && control(line[i])) return false;
      if (i == n || line[i] == s) {
        if (count < 5) f[count] = trim(line.substr(start, i - start));
        ++count;
        start = i + 1;
      }
    }
  } else {
    for (std::size_t i = 0; i < n;) {
      while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
      const std::size_t start = i;
      for (; i < n && line[i] != ' ' && line[i] != '\t'; ++i)
        if (control(line[i])) return false;
      if (i > start) {
        if (count < 5) f[count] = line.substr(start, i - start);
        ++count;
      }
    }
  }
  if (count < 3) return false;
  const std::size_t numbers = std::min<std::size_t>(3, count - 1);
  for (std::size_t k = 0; k < numbers; ++k)
    if (!ReadPlainDecimal(f[k + 1], out.c[k])) return false;
  if (numbers == 2) out.c[2] = 0;
  out.numbers = int(numbers);
  out.name = f[0];
  out.code = count > numbers + 1 ? f[numbers + 1] : std::string_view();
  return true;
}

}  // namespace plovit

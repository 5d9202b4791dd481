// Reading a text file of ASCII bytes line by line in chunks (module ChunkedLines).
//
// A point file of a million lines is read through one buffer of 1 MiB: each line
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

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace plovit {

// Whether every byte of p[0..n) is ASCII.
inline bool AllAsciiBytes(const char* p, qsizetype n) {
  unsigned char any = 0;
  for (qsizetype i = 0; i < n; ++i) any |= static_cast<unsigned char>(p[i]);
  return any < 0x80;
}

// Calls line(QStringView) for every line of the device from its current
// position to its end. False when a read failed before the end.
template <class LineFn>
bool ForEachAsciiLine(QIODevice& in, LineFn&& line) {
  constexpr qint64 kChunk = qint64(1) << 20;
  std::vector<char> chunk(static_cast<std::size_t>(kChunk));
  std::u16string wide;
  bool pending = false;  // wide holds the start of a line the last chunk cut
  qint64 got;
  while ((got = in.read(chunk.data(), kChunk)) > 0) {
    const char* p = chunk.data();
    for (qint64 from = 0; from < got;) {
      const void* nl = std::memchr(p + from, '\n', std::size_t(got - from));
      const qint64 to = nl ? static_cast<const char*>(nl) - p : got;
      if (!pending) wide.clear();
      wide.append(p + from, p + to);
      from = to + 1;
      pending = !nl;
      if (nl) line(QStringView(wide));
    }
  }
  if (got < 0) return false;
  if (!pending) wide.clear();
  line(QStringView(wide));  // the text after the last line end
  return true;
}

}  // namespace plovit

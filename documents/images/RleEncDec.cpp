#include "RleEncDec.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace plovit::documents {

// ---- PCX ------------------------------------------------------------------------------

QByteArray TPcxRleEncDec::Encode(const QByteArray& source) {
  constexpr int kBlock = 1024, kMaxRun = 48;
  QByteArray out;
  out.reserve(source.size() + source.size() / 8 + 16);
  const auto* src = reinterpret_cast<const uint8_t*>(source.constData());
  const qint64 total = source.size();
  qint64 pos = 0;
  for (;;) {
    const qint64 blockStart = pos;
    const int len = int(std::min<qint64>(kBlock, total - blockStart));
    const bool full = len == kBlock;
    int i = 0;
    while (i < len) {
      const uint8_t b = src[blockStart + i];
      int run = 1;
      while (i + run < len && run < kMaxRun && src[blockStart + i + run] == b) ++run;
      if (full && i + run == len && run >= 2 && run <= kMaxRun - 1) break;  // the run begins the next block
      if (run == 1) {
        if (b >= 0xC0) out.append(char(0xC1));
        out.append(char(b));
      } else {
        out.append(char(0xC0 + run));
        out.append(char(b));
      }
      i += run;
    }
    pos = blockStart + i;
    if (!full) break;
  }
  return out;
}

QByteArray TPcxRleEncDec::Decode(const QByteArray& source, qint64 maxOut) {
  QByteArray out;
  const auto* src = reinterpret_cast<const uint8_t*>(source.constData());
  const qint64 n = source.size();
  const qint64 limit = maxOut < 0 ? std::numeric_limits<qint64>::max() : maxOut;
  out.reserve(int(std::min<qint64>(limit, n * 2)));
  for (qint64 i = 0; i < n && out.size() < limit;) {
    const uint8_t b = src[i++];
    if (b < 0xC0) {
      out.append(char(b));
      continue;
    }
    if (i >= n) break;  // a count byte without its value
    const uint8_t v = src[i++];
    const qint64 k = std::min<qint64>(b & 0x3F, limit - out.size());
    out.append(int(k), char(v));
  }
  return out;
}

// ---- TGA ------------------------------------------------------------------------------

TTgaRleEncDec::TTgaRleEncDec(unsigned colorDepth) : FColorDepth(colorDepth) {
  switch (colorDepth) {
    case 8: FPixelBytes = 1; break;
    case 15:
    case 16: FPixelBytes = 2; break;
    case 24: FPixelBytes = 3; break;
    case 32: FPixelBytes = 4; break;
    default: FPixelBytes = 0; break;
  }
}

int TTgaRleEncDec::Decode(const uint8_t*& source, int packedSize, uint8_t* dest, int unpackedSize) {
  const int pb = FPixelBytes;
  if (pb == 0 || unpackedSize <= 0) return 0;
  const uint8_t* s = source;
  const uint8_t* end = source + std::max(0, packedSize);
  int done = 0;
  auto takeCarry = [&]() {
    const int k = std::min(FCarryLeft, unpackedSize - done);
    for (int j = 0; j < k; ++j, ++done) {
      if (FCarryRun) {
        std::memcpy(dest + size_t(done) * pb, FCarryPixel, size_t(pb));
      } else {
        if (end - s < pb) {  // the stored pixels end early
          FCarryLeft = 0;
          return false;
        }
        std::memcpy(dest + size_t(done) * pb, s, size_t(pb));
        s += pb;
      }
      --FCarryLeft;
    }
    return true;
  };
  if (FCarryLeft > 0 && !takeCarry()) {
    source = s;
    return done;
  }
  while (done < unpackedSize && s < end) {
    const uint8_t h = *s++;
    FCarryLeft = (h & 0x7F) + 1;
    FCarryRun = h >= 0x80;
    if (FCarryRun) {
      if (end - s < pb) {
        FCarryLeft = 0;
        s = end;
        break;
      }
      std::memcpy(FCarryPixel, s, size_t(pb));
      s += pb;
    }
    if (!takeCarry()) break;
  }
  source = s;
  return done;
}

void TTgaRleEncDec::Encode(const uint8_t* source, uint8_t* dest, int count, int& bytesStored) {
  bytesStored = 0;
  const int pb = FPixelBytes;
  if (pb == 0 || count <= 0) return;
  auto same = [&](int a, int b) { return std::memcmp(source + size_t(a) * pb, source + size_t(b) * pb, size_t(pb)) == 0; };
  uint8_t* d = dest;
  int i = 0;
  while (i < count) {
    const int remaining = count - i;
    if (remaining >= 2 && same(i, i + 1)) {
      int s = 2;
      while (s < 128 && i + s < count && same(i, i + s)) ++s;
      *d++ = uint8_t(0x80 + s - 1);
      std::memcpy(d, source + size_t(i) * pb, size_t(pb));
      d += pb;
      i += s;
      continue;
    }
    int dlen;
    if (remaining == 1) {
      dlen = 1;
    } else {
      int j = i + 1;
      while (j + 1 < count && j - i < 128 && !same(j, j + 1)) ++j;
      // j: the first pixel of an equal pair, or the last pixel of the row.
      dlen = (j + 1 < count) ? j - i : remaining - 1;
      dlen = std::min(dlen, 128);
    }
    *d++ = uint8_t(dlen - 1);
    std::memcpy(d, source + size_t(i) * pb, size_t(dlen) * pb);
    d += size_t(dlen) * pb;
    i += dlen;
  }
  bytesStored = int(d - dest);
}

}  // namespace plovit::documents

// Numbers of a grid file's bytes in either byte order: the grid readers take
// their header fields and nodes through these, whatever the host's order.
// A reader brings them in with `using namespace gridbytes;`.
#pragma once

#include <algorithm>
#include <bit>
#include <cstring>

namespace coordix::geogrid::gridbytes {

inline constexpr bool kLittle = std::endian::native == std::endian::little;

// The value of type T at p, its bytes reversed first when swap is set.
template <class T>
T Get(const unsigned char* p, bool swap) {
  unsigned char b[sizeof(T)];
  std::memcpy(b, p, sizeof(T));
  if (swap) std::reverse(b, b + sizeof(T));
  T v;
  std::memcpy(&v, b, sizeof(T));
  return v;
}

// The big-endian and the little-endian value of type T at p.
template <class T>
T Be(const unsigned char* p) { return Get<T>(p, kLittle); }
template <class T>
T Le(const unsigned char* p) { return Get<T>(p, !kLittle); }

}  // namespace coordix::geogrid::gridbytes

// Little-endian numbers in the binary forms of the cadastral records (module
// VudStream): one, four and eight bytes as the records store them; texts go
// through StreamWriteStr/StreamReadStr (UtilStream.h), which never read a
// count past the bytes left.
#pragma once

#include <QIODevice>
#include <QtEndian>

namespace plovit {

template <typename T>
void VudWriteLE(QIODevice& s, T v) {
  char b[sizeof(T)];
  qToLittleEndian(v, b);
  s.write(b, sizeof(T));
}

// False when the stream ends first.
template <typename T>
bool VudReadLE(QIODevice& s, T& v) {
  char b[sizeof(T)];
  if (s.read(b, sizeof(T)) != qint64(sizeof(T))) return false;
  v = qFromLittleEndian<T>(b);
  return true;
}

}  // namespace plovit

// The cadastral records call them by their old place.
namespace plovit::cadastre {
using plovit::VudReadLE;
using plovit::VudWriteLE;
}  // namespace plovit::cadastre

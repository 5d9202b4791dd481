// Small grid files written by the tests: temporary folder and little/big
// endian writers.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace gridtest {

struct Bytes {
  QByteArray b;
  template <class T>
  Bytes& put(T v, bool big = false) {
    char c[sizeof(T)];
    std::memcpy(c, &v, sizeof(T));
    if (big) std::reverse(c, c + sizeof(T));
    b.append(c, sizeof(T));
    return *this;
  }
  Bytes& text(const char* s, int width) {
    QByteArray t(s);
    t = t.leftJustified(width, ' ', true);
    b.append(t);
    return *this;
  }
};

inline QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& data) {
  const QString path = dir.filePath(name);
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(data);
  return path;
}

// An ANCPI ".GRD" grid: header then values row by row (perNode values a node).
template <class F>
QByteArray AncpiGrd(double minX, double maxX, double minY, double maxY, double sx, double sy,
                    int perNode, F value) {
  Bytes o;
  for (double h : {minX, maxX, minY, maxY, sx, sy}) o.put(h);
  const int nc = int((maxX - minX) / sx + 1.5), nr = int((maxY - minY) / sy + 1.5);
  for (int r = 0; r < nr; ++r)
    for (int c = 0; c < nc; ++c)
      for (int k = 0; k < perNode; ++k) o.put(double(value(minX + c * sx, minY + r * sy, k)));
  return o.b;
}

}  // namespace gridtest

// Readable gtest output for Qt texts in the common library's tests.
#pragma once

#include <QByteArray>
#include <QString>
#include <ostream>

#include "PlovitTest.h"  // PrintTo for QString

QT_BEGIN_NAMESPACE
inline void PrintTo(const QByteArray& s, std::ostream* os) {
  *os << '"';
  for (char c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 32 && u < 127) *os << c;
    else {
      static const char* hex = "0123456789ABCDEF";
      *os << "\\x" << hex[u >> 4] << hex[u & 15];
    }
  }
  *os << '"';
}
QT_END_NAMESPACE

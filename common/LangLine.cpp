#include "LangLine.h"

#include <QLatin1String>

namespace plovit {

namespace {

TLangLineSource& Source() {
  static TLangLineSource source;
  return source;
}

}  // namespace

void SetLangLineSource(TLangLineSource source) { Source() = std::move(source); }

QString LangLine(int line, const char* english) {
  if (const TLangLineSource& s = Source()) {
    const QString t = s(line);
    // "X" is the language table's mark of an empty part.
    if (!t.isEmpty() && t != QLatin1String("X")) return t;
  }
  return QString::fromUtf8(english);
}

}  // namespace plovit

#include "AnsiCodec.h"

namespace plovit {
// Until the shared code-page helper is in: the Latin-1 subset.
QString AnsiDecode(const QByteArray& bytes) { return QString::fromLatin1(bytes); }
QByteArray AnsiEncode(const QString& text, bool* lossless) {
  QByteArray out(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text.at(i).unicode();
    if (u < 0x80) {
      out[i] = static_cast<char>(u);
    } else {
      out[i] = '?';
      if (lossless) *lossless = false;
    }
  }
  return out;
}
}  // namespace plovit

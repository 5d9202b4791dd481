#include "AnsiCodec.h"

#include "ConvVal.h"

namespace plovit {

QString AnsiDecode(const QByteArray& bytes) { return DecodeCodePage(bytes, kCodePageAnsi); }

QByteArray AnsiEncode(const QString& text, bool* lossless) {
  QByteArray out = EncodeCodePage(text, kCodePageAnsi);
  // Folded characters do not come back as they were.
  if (lossless) *lossless = DecodeCodePage(out, kCodePageAnsi) == text;
  return out;
}

}  // namespace plovit

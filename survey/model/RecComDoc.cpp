#include "RecComDoc.h"

#include "ConvVal.h"

namespace plovit::survey {

QList<QByteArray> TRxLineAssembler::Add(const QByteArray& bytes) {
  QList<QByteArray> lines;
  for (const char b : bytes) {
    if (b == '\n') {
      FRxStr.replace("\r", "");
      lines.append(FRxStr);
      FRxStr.clear();
    } else {
      FRxStr.append(b);
    }
  }
  return lines;
}

QString RenderRxLine(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 && b != '\t') {
      out.append(QChar(char16_t(0x2400 + b)));
    } else if (b == 0x7F) {
      out.append(QChar(char16_t(0x2421)));
    } else {
      const char16_t u = DecodeByte(b, 1250);
      out.append(QChar(u == 0 || u == 0xFFFD ? char16_t(b) : u));
    }
  }
  return out;
}

QByteArray UnrenderRxLine(const QString& shown) {
  QByteArray out;
  out.reserve(shown.size());
  for (const QChar ch : shown) {
    const char16_t u = ch.unicode();
    if (u >= 0x2400 && u < 0x2420 && u != 0x240A && u != 0x240D) {  // never a line break inside a line
      out.append(char(u - 0x2400));
    } else if (u == 0x2421) {
      out.append(char(0x7F));
    } else if (u >= 0x80 && u <= 0xFF && (DecodeByte(uchar(u), 1250) == 0 || DecodeByte(uchar(u), 1250) == 0xFFFD)) {
      out.append(char(u));
    } else {
      out.append(EncodeCodeUnit(u, 1250));
    }
  }
  return out;
}

QStringList TRecComDoc::Receive(const QByteArray& bytes) {
  QStringList shown;
  for (const QByteArray& line : FAsm.Add(bytes)) {
    FLines.append(line);
    const QString s = RenderRxLine(line);
    if (!FShownToBytes.contains(s)) FShownToBytes.insert(s, line);
    shown << s;
  }
  return shown;
}

void TRecComDoc::ClearLines() {
  FLines.clear();
  FShownToBytes.clear();
}

QByteArray TRecComDoc::SaveBytes(const QStringList& shownLines) const {
  QByteArray out;
  for (const QString& s : shownLines) {
    const auto it = FShownToBytes.constFind(s);
    out += it != FShownToBytes.cend() ? *it : UnrenderRxLine(s);
    out += "\r\n";
  }
  return out;
}

}  // namespace plovit::survey

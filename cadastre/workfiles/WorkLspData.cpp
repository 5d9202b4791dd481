// The texts of the drawing data (see WorkLspData.h).
#include "WorkLspData.h"

#include "ConvVal.h"

#include <zlib.h>

namespace plovit::cadastre {

QString DecodeDrawingText(const QString& text) {
  QString s = text;
  if (!s.isEmpty()) s.chop(1);
  const QString mark = QStringLiteral("\u0337\u0337");
  // A zero byte of the stream travels as a mark: the CAD's strings cannot
  // hold the character 0, and nearly every zlib stream has zero bytes.
  s.replace(mark + QChar(0x01B6), QString(QChar(0)));
  s.replace(mark + QChar(0x019E), QStringLiteral("\n"));
  s.replace(mark + QChar(0x024C), QStringLiteral("\r"));
  s.replace(mark + QChar(0x01BD), QString(QChar(26)));
  return s;
}

bool InflateDrawingText(const QString& text, QString& out, qsizetype maxBytes) {
  out.clear();
  QByteArray in = EncodeCodePage(DecodeDrawingText(text), kCodePageAnsi);
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return false;
  zs.next_in = reinterpret_cast<Bytef*>(in.data());
  zs.avail_in = uInt(in.size());
  QByteArray result;
  char buf[16384];
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    result.append(buf, qsizetype(sizeof buf - zs.avail_out));
    if (result.size() > maxBytes) {
      rc = Z_MEM_ERROR;
      break;
    }
    if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
      rc = Z_DATA_ERROR;  // the stream ends before its end mark
      break;
    }
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) return false;
  out = DecodeCodePage(result, kCodePageAnsi);
  return true;
}

}  // namespace plovit::cadastre

#include "ModelStream.h"

#include "FctStr.h"
#include "UtilStream.h"

#include <cstring>

namespace plovit::cadastre {

void TRecWriter::I32(int32_t v) {
  char b[4];
  const uint32_t u = uint32_t(v);
  for (int i = 0; i < 4; ++i) b[i] = char((u >> (8 * i)) & 0xFF);
  FDev.write(b, 4);
}
void TRecWriter::F64(double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  char b[8];
  for (int i = 0; i < 8; ++i) b[i] = char((u >> (8 * i)) & 0xFF);
  FDev.write(b, 8);
}
void TRecWriter::U8(uint8_t v) {
  const char c = char(v);
  FDev.write(&c, 1);
}
void TRecWriter::Str(const QString& s) { StreamWriteStr(FDev, s); }

qint64 TRecReader::Left() const {
  if (FDev.isSequential()) return FDev.bytesAvailable();
  return FDev.size() - FDev.pos();
}

bool TRecReader::Fail(const char* field, const QString& why) {
  if (FReason.isEmpty())
    FReason = QString::fromLatin1(FRec) + u'.' + QString::fromLatin1(field) + QStringLiteral(": ") + why;
  return false;
}

bool TRecReader::Raw(char* buf, int n, const char* field) {
  if (Failed()) return false;
  if (FDev.read(buf, n) != n) return Fail(field, QStringLiteral("the stream ends early"));
  return true;
}

bool TRecReader::I32(int32_t& v, const char* field) {
  unsigned char b[4];
  if (!Raw(reinterpret_cast<char*>(b), 4, field)) return false;
  v = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
  return true;
}
bool TRecReader::F64(double& v, const char* field) {
  unsigned char b[8];
  if (!Raw(reinterpret_cast<char*>(b), 8, field)) return false;
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= uint64_t(b[i]) << (8 * i);
  std::memcpy(&v, &u, 8);
  return true;
}
bool TRecReader::U8(uint8_t& v, const char* field) {
  char c;
  if (!Raw(&c, 1, field)) return false;
  v = uint8_t(c);
  return true;
}
bool TRecReader::Bool(bool& v, const char* field) {
  uint8_t b = 0;
  if (!U8(b, field)) return false;
  v = b != 0;
  return true;
}
bool TRecReader::Str(QString& v, const char* field) {
  v.clear();
  if (Failed()) return false;
  const qint64 pos = FDev.pos();
  int32_t count = 0;
  if (!I32(count, field)) return false;
  if (count > 0 && count > Left())
    return Fail(field, QStringLiteral("a text of %1 bytes announced, %2 bytes left").arg(count).arg(Left()));
  FDev.seek(pos);
  if (!StreamReadStr(FDev, v)) return Fail(field, QStringLiteral("the stream ends early"));
  return true;
}
bool TRecReader::Count(int32_t& n, int minBytes, const char* field, bool allowNegative) {
  if (!I32(n, field)) return false;
  if (n < 0) {
    if (allowNegative) return true;
    return Fail(field, QStringLiteral("negative count %1").arg(n));
  }
  if (minBytes > 0 && qint64(n) > Left() / minBytes)
    return Fail(field, QStringLiteral("%1 items announced, %2 bytes left").arg(n).arg(Left()));
  return true;
}

bool TCsvReader::Fail(const char* field, const QString& why) {
  if (FReason.isEmpty())
    FReason = QString::fromLatin1(FRec) + u'.' + QString::fromLatin1(field) + QStringLiteral(": ") + why;
  return false;
}
bool TCsvReader::Take(QString& v, const char* field, bool quoted) {
  v.clear();
  if (Failed()) return false;
  if (FStr.isEmpty()) return Fail(field, QStringLiteral("the field is missing"));
  v = TakeFieldChar(FStr, FSep, quoted, quoted);
  return true;
}
bool TCsvReader::Plain(QString& v, const char* field) { return Take(v, field, false); }
bool TCsvReader::Quoted(QString& v, const char* field) { return Take(v, field, true); }
bool TCsvReader::Real(double& v, const char* field) {
  QString s;
  if (!Take(s, field, false)) return false;
  v = StrToRealOr0(s);
  return true;
}
bool TCsvReader::Int(int32_t& v, const char* field) {
  QString s;
  if (!Take(s, field, false)) return false;
  v = StrToIntOr0(s);
  return true;
}

}  // namespace plovit::cadastre

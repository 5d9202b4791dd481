#include "ModelStream.h"

#include "FctStr.h"
#include "LangLine.h"
#include "SirutaVUD.h"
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

bool TCsvReader::Fail(const char* field, const QString& why, TCsvStop stop) {
  if (FReason.isEmpty()) {
    FReason = QString::fromLatin1(FRec) + u'.' + QString::fromLatin1(field) + QStringLiteral(": ") + why;
    FStop = stop;
    FFailRec = FRec;
    FFailField = field;
    FFailAt = FSize - (FStr.size() - FPos);
  }
  return false;
}
bool TCsvReader::Take(QString& v, const char* field, bool quoted) {
  v.clear();
  if (Failed()) return false;
  if (Empty()) return Fail(field, QStringLiteral("the field is missing"), TCsvStop::Ended);
  v = TakeFieldCharAt(FStr, FPos, FSep, quoted, quoted);
  return true;
}
bool TCsvReader::Skip(const char* field, bool quoted) {
  if (Failed()) return false;
  if (Empty()) return Fail(field, QStringLiteral("the field is missing"), TCsvStop::Ended);
  const QStringView rest = QStringView(FStr).sliced(FPos);
  if (quoted && rest.front() == u'"') {
    const qsizetype close = rest.indexOf(u'"', 1);
    if (close < 0) {
      // An unclosed quote: the reader's own way through what is left.
      (void)TakeFieldCharAt(FStr, FPos, FSep, true, true);
      return true;
    }
    FPos += std::min(rest.size(), close + 2);
    return true;
  }
  (void)TakePlainFieldAt(FStr, FPos, FSep);
  return true;
}
bool TCsvReader::Plain(QString& v, const char* field) { return Take(v, field, false); }
bool TCsvReader::Quoted(QString& v, const char* field) { return Take(v, field, true); }
// A number's field read where it stands, then cut from the text.
bool TCsvReader::Real(double& v, const char* field) {
  if (!TakeNumber(field)) return false;
  v = ViewToRealOr0(TakePlainFieldAt(FStr, FPos, FSep));
  return true;
}
bool TCsvReader::Int(int32_t& v, const char* field) {
  if (!TakeNumber(field)) return false;
  v = ViewToIntOr0(TakePlainFieldAt(FStr, FPos, FSep));
  return true;
}
bool TCsvReader::TakeNumber(const char* field) {
  if (Failed()) return false;
  if (Empty()) return Fail(field, QStringLiteral("the field is missing"), TCsvStop::Ended);
  return true;
}

// ---------------------------------------------------------------- faults told to the user
namespace {

// The lines of the fault texts in the language file.
enum : int {
  kLineCsvEnded = 9930, kLineCsvEmpty, kLineCsvQuote, kLineCsvNoRegister, kLineCsvOther,
  kLinePartImobil, kLinePartImobilAddr, kLinePartParcele, kLinePartParcela, kLinePartParcelaAddr,
  kLinePartPointCount, kLinePartPoints, kLinePartUse, kLinePartConstr, kLinePartUnits, kLinePartCommon,
  kLinePartRest
};

// The field (from 1) in which the character at `pos` stands: separators
// inside quoted stretches do not count.
int FieldAt(const QString& text, qsizetype pos, QChar sep) {
  int field = 1;
  bool quoted = false;
  for (qsizetype i = 0; i < pos && i < text.size(); ++i) {
    if (text[i] == u'"') quoted = !quoted;
    else if (text[i] == sep && !quoted) ++field;
  }
  return field;
}

// The number of fields the text holds (a last field needs no separator).
int FieldCount(const QString& text, QChar sep) {
  if (text.isEmpty()) return 0;
  return FieldAt(text, text.size(), sep) - (text.back() == sep ? 1 : 0);
}

QString PartName(const char* rec, const char* field) {
  const auto is = [](const char* a, const char* b) { return std::strcmp(a, b) == 0; };
  const bool addr = is(field, "FAddress");
  if (is(rec, "TImobil"))
    return addr ? LangLine(kLinePartImobilAddr, "the property's address")
                : LangLine(kLinePartImobil, "the property's data");
  if (is(rec, "TParcele")) return LangLine(kLinePartParcele, "the number of parcels");
  if (is(rec, "TParcela")) {
    if (addr) return LangLine(kLinePartParcelaAddr, "the parcel's address");
    if (is(field, "FCountPoint")) return LangLine(kLinePartPointCount, "the number of the outline's points");
    return LangLine(kLinePartParcela, "the parcel's data");
  }
  if (is(rec, "TParcPoint")) return LangLine(kLinePartPoints, "the outline's points");
  if (is(rec, "TSubParceleList") || is(rec, "TSubParcela")) return LangLine(kLinePartUse, "the use categories");
  if (is(rec, "TConstrInfo")) return LangLine(kLinePartConstr, "the building's data");
  if (is(rec, "TIUinfo")) return LangLine(kLinePartUnits, "the individual units");
  if (is(rec, "TPartiComInfo")) return LangLine(kLinePartCommon, "the common parts");
  return LangLine(kLinePartRest, "the rest of the description");
}

// Whether the address that begins the text names a locality by its SIRUTA
// code, which only a loaded register can read.
bool AddressNeedsRegister(QString text, QChar sep) {
  if (TakeFieldChar(text, sep, false, false) != QLatin1String("Adr")) return false;
  TakeFieldChar(text, sep, false, false);
  return TakeFieldChar(text, sep, false, false).trimmed().toInt() > 0;
}

}  // namespace

TCsvFault DescribeCsvFault(const QString& text, const TCsvReader& r) {
  TCsvFault f;
  const QChar sep = r.Sep();
  const qsizetype at = qBound<qsizetype>(0, r.FailOffset(), text.size());
  const bool addr = std::strcmp(r.FailField(), "FAddress") == 0;
  // Quotes pair up from the start; with an odd number the last one opens a
  // stretch that swallows the rest of the text.
  if (text.count(u'"') % 2 == 1) {
    f.Field = FieldAt(text, text.lastIndexOf(u'"'), sep);
    f.Text = LangLine(kLineCsvQuote, "The quotes opened in field %1 are not closed").arg(f.Field);
  } else if (addr && !ObjSiruta().IsLoaded() && AddressNeedsRegister(text.mid(at), sep)) {
    f.Field = FieldAt(text, at, sep);
    f.Text = LangLine(kLineCsvNoRegister,
                      "The address in field %1 names its locality by its SIRUTA code, and the SIRUTA register is "
                      "not loaded")
                 .arg(f.Field);
  } else if (r.Stop() == TCsvStop::Ended || addr) {
    f.Field = FieldCount(text, sep) + 1;
    f.Text = f.Field == 1 ? LangLine(kLineCsvEmpty, "The description is empty")
                          : LangLine(kLineCsvEnded, "The description ends after field %1, before %2")
                                .arg(f.Field - 1)
                                .arg(PartName(r.FailRecord(), r.FailField()));
  } else {
    f.Field = FieldAt(text, at, sep);
    f.Text = LangLine(kLineCsvOther, "Field %1 cannot be read (%2)").arg(f.Field).arg(r.Reason());
  }
  return f;
}

}  // namespace plovit::cadastre

#include "PntList.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <deque>
#include <future>
#include <new>

#include "SafeSave.h"
#include "AnsiCodec.h"
#include "ChunkedLines.h"
#include "FctConv.h"
#include "FisGeoCoo.h"
#include "FctStr.h"
#include "LargeBlock.h"
#include "UtilStream.h"
#include "UtilXml.h"

namespace coordix {

namespace {
const QString kInfoCode = QStringLiteral("INFO_LINE");

int LayoutOf(TCoordType t) { return t == ctGeo ? 2 : t == ctNEH ? 5 : 7; }

QString ExtUpper(const QString& f) { return QFileInfo(f).suffix().toUpper(); }

// A name that holds a blank, a tab, a comma, a semicolon or the separator is
// written in double quotes, as the coordinate files write it: unquoted, its
// pieces would read back as coordinates.
bool NameNeedsQuotes(std::u16string_view name, char16_t sep) {
  for (char16_t c : name)
    if (c == u' ' || c == u'\t' || c == u',' || c == u';' || c == sep) return true;
  return false;
}

// A name written in double quotes, read back whole: the quoted text at the
// start of the line (after blanks) and the rest of the line after it and its
// separator. False when the line does not begin with a quoted name.
bool TakeQuotedName(QStringView line, bool csv, QChar sep, QStringView& name, QStringView& rest) {
  qsizetype i = 0;
  while (i < line.size() && (line[i] == u' ' || line[i] == u'\t')) ++i;
  if (i >= line.size() || line[i] != u'"') return false;
  const qsizetype close = line.indexOf(u'"', i + 1);
  if (close < 0) return false;
  name = line.sliced(i + 1, close - i - 1);
  qsizetype j = close + 1;
  if (csv) {
    while (j < line.size() && line[j] != sep && (line[j] == u' ' || line[j] == u'\t')) ++j;
    if (j < line.size() && line[j] != sep) return false;
    if (j < line.size()) ++j;
  } else if (j < line.size() && line[j] != u' ' && line[j] != u'\t') {
    return false;
  }
  rest = line.sliced(j);
  return true;
}


std::u16string_view PntListView(QStringView t) {
  return std::u16string_view(reinterpret_cast<const char16_t*>(t.utf16()), std::size_t(t.size()));
}

// Empty when a point read from a file may be kept, else why not: a value
// that is not finite, or (geographic points: latitude, longitude, height)
// an angle outside its domain, as the geographic coordinate files say it.
QString PntListDomainError(TCoordType t, double c1, double c2, double c3) {
  if (t == ctGeo) return plovit::GeoDomainError(c1, c2, c3);
  if (!std::isfinite(c1) || !std::isfinite(c2) || !std::isfinite(c3))
    return QStringLiteral("a coordinate is not a finite number");
  return {};
}

// A block's bytes; its room is kept from block to block (fresh pages
// for every block would cost more than the formatting).
struct TCooBlock {
  std::unique_ptr<char[], TLargeBlockFree> p;
  std::size_t cap = 0, len = 0;
  char* Grow(std::size_t n) {
    if (len + n > cap) {
      std::size_t c = std::max(cap * 2, len + n + (std::size_t(1) << 16));
      // A large block in whole huge pages (see LargeBlock.h), all of them used.
      if (c >= kLargeBlockPage / 2) c = (c + kLargeBlockPage - 1) / kLargeBlockPage * kLargeBlockPage;
      std::unique_ptr<char[], TLargeBlockFree> q(static_cast<char*>(AllocLargeBlock(c)));
      if (len) std::memcpy(q.get(), p.get(), len);
      p = std::move(q);
      cap = c;
    }
    char* at = p.get() + len;
    len += n;
    return at;
  }
};

// The points as an XML points document.
bool SaveXmlPoints(const TPntList& l, const QString& FileName, const QString& StrCoordSysName,
                   TCoordType CoordType, TPlainUnits PlainUnits) {
  auto doc = plovit::XmlNewDocRoot(QStringLiteral("points"), QStringLiteral("1.0"));
  plovit::TXmlNode root = doc->document_element();
  const int layout = LayoutOf(CoordType);
  plovit::XmlPointsBegin(root, layout, StrCoordSysName, plovit::TPlainUnits(PlainUnits));
  for (int i = 0; i < l.Count(); ++i) {
    const PtCoorec& p = l.At(i);
    if (p.codIsInfoLine)
      plovit::XmlPointsAddText(layout, p.InfoLine);
    else if (CoordType == ctNEH)
      plovit::XmlPointsAdd(layout, p.DP, p.Y, p.X, p.Z, p.Cod, -1, -1);
    else
      plovit::XmlPointsAdd(layout, p.DP, p.X, p.Y, p.Z, p.Cod, -1, -1);
  }
  return plovit::XmlSaveFile(*doc, FileName);
}
}  // namespace

void* PntListAllocBlock(std::size_t bytes) { return AllocLargeBlock(bytes); }

void PntListFreeBlock(void* p) { FreeLargeBlock(p); }

void TPntList::Clear() {
  FRecs.clear();
  FText.clear();
  FDeadUnits = 0;
  FCountInfoLines = 0;
  // Only texts At handed out hold memory (a list emptied point by point
  // hands out none).
  if (!FAt.DP.isNull() || !FAt.Cod.isNull() || !FAt.InfoLine.isNull()) FAt = PtCoorec();
}

void TPntList::Reserve(int n) {
  if (n > 0) FRecs.reserve(std::size_t(n));
}

void TPntList::CompactIfWasteful() {
  if (FDeadUnits < 4096 || FDeadUnits < FText.size() / 2) return;
  TPntTextStore kept;
  kept.reserve(FText.size() - FDeadUnits);
  for (TPntRec& r : FRecs) {
    const std::size_t off = kept.size();
    kept.append(FText.data() + r.Off, Units(r));
    r.Off = std::uint32_t(off);
  }
  FText = std::move(kept);
  FDeadUnits = 0;
}

void TPntList::MarkLongTexts(TPntRec& r, std::size_t off, std::size_t dl, std::size_t cl) {
  if (dl < kLongText && cl < kLongText) {
    r.DPLen = std::uint16_t(dl), r.CodLen = std::uint16_t(cl);
    return;
  }
  const char16_t lens[4] = {char16_t(dl & 0xFFFF), char16_t(dl >> 16), char16_t(cl & 0xFFFF), char16_t(cl >> 16)};
  if (FText.size() > UINT32_MAX - 4) {
    FText.resize(off);
    throw std::bad_alloc();
  }
  FText.insert(off, lens, 4);
  r.DPLen = r.CodLen = kLongText;
}

void TPntList::StoreTexts(TPntRec& r, std::u16string_view dp, std::u16string_view cod,
                          std::u16string_view info) {
  const std::size_t total = dp.size() + cod.size() + info.size() + 4;
  if (info.size() >= kInfoFlag || total > UINT32_MAX - FText.size()) throw std::bad_alloc();
  const std::size_t off = FText.size();
  FText.append(dp).append(cod).append(info);
  r.Off = std::uint32_t(off);
  r.Info = (r.Info & kInfoFlag) | std::uint32_t(info.size());
  MarkLongTexts(r, off, dp.size(), cod.size());
}

void TPntList::StoreTextsAscii(TPntRec& r, std::string_view dp, std::string_view cod) {
  if (dp.size() + cod.size() + 4 > UINT32_MAX - FText.size()) throw std::bad_alloc();
  const std::size_t off = FText.size();
  FText.resize(off + dp.size() + cod.size());
  char16_t* d = FText.data() + off;
  for (const char ch : dp) *d++ = char16_t(static_cast<unsigned char>(ch));
  for (const char ch : cod) *d++ = char16_t(static_cast<unsigned char>(ch));
  r.Off = std::uint32_t(off);
  r.Info &= kInfoFlag;
  MarkLongTexts(r, off, dp.size(), cod.size());
}

void TPntList::StoreTextsZ(TPntRec& r, const char16_t* dp, const char16_t* cod) {
  const std::size_t off = FText.size();
  if (dp)
    for (; *dp; ++dp) FText.push_back(*dp);
  const std::size_t dl = FText.size() - off;
  if (cod)
    for (; *cod; ++cod) FText.push_back(*cod);
  if (FText.size() > UINT32_MAX) {
    FText.resize(off);
    throw std::bad_alloc();
  }
  r.Off = std::uint32_t(off);
  r.Info &= kInfoFlag;
  MarkLongTexts(r, off, dl, FText.size() - off - dl);
}

void TPntList::AddPointZLong(std::int32_t AGridPos, const char16_t* ADP, double AX, double AY,
                             double AZ, const char16_t* ACod) {
  TPntRec p;
  p.GridPos = AGridPos, p.X = AX, p.Y = AY, p.Z = AZ;
  StoreTextsZ(p, ADP, ACod);
  FRecs.push_back(p);
}

void TPntList::AddPoint(std::int32_t AGridPos, const QString& ADP, double AX, double AY,
                        double AZ, const QString& ACod, bool AIsInfoLine,
                        const QString& AInfoLine) {
  TPntRec p;
  p.GridPos = AGridPos, p.X = AX, p.Y = AY, p.Z = AZ;
  if (AIsInfoLine) p.Info = kInfoFlag;
  StoreTexts(p, View(ADP), View(ACod), AIsInfoLine ? View(AInfoLine) : std::u16string_view());
  FRecs.push_back(p);
  if (AIsInfoLine) ++FCountInfoLines;
}

void TPntList::AddPointAscii(std::int32_t AGridPos, std::string_view ADP, double AX, double AY,
                             double AZ, std::string_view ACod) {
  TPntRec p;
  p.GridPos = AGridPos, p.X = AX, p.Y = AY, p.Z = AZ;
  StoreTextsAscii(p, ADP, ACod);
  FRecs.push_back(p);
}

void TPntList::InsertPoint(int Index, std::int32_t AGridPos, const QString& ADP, double AX,
                           double AY, double AZ, const QString& ACod) {
  if (Index < 1 || Index > Count()) return;
  TPntRec p;
  p.GridPos = AGridPos, p.X = AX, p.Y = AY, p.Z = AZ;
  StoreTexts(p, View(ADP), View(ACod), {});
  FRecs.insert(FRecs.begin() + Index, p);
}

void TPntList::DeletePoint(int Index) {
  if (Index < 0 || Index >= Count()) return;
  const TPntRec& r = FRecs[std::size_t(Index)];
  if (r.IsInfoLine()) --FCountInfoLines;
  Drop(r);
  FRecs.erase(FRecs.begin() + Index);
  CompactIfWasteful();
}

PtCoorec TPntList::GetPoint(int Index) const {
  if (Index < 0 || Index >= Count()) return PtCoorec();
  const TPntRec& r = FRecs[std::size_t(Index)];
  const TPntTexts t = Texts(r);
  auto copy = [](std::u16string_view v) { return QString::fromUtf16(v.data(), qsizetype(v.size())); };
  PtCoorec p;
  p.GridPos = r.GridPos, p.X = r.X, p.Y = r.Y, p.Z = r.Z;
  p.DP = copy(t.DP);
  p.Cod = copy(t.Cod);
  p.codIsInfoLine = r.IsInfoLine();
  if (r.IsInfoLine()) p.InfoLine = copy(t.Info);
  return p;
}

const PtCoorec& TPntList::At(int Index) const {
  const TPntRec& r = FRecs[std::size_t(Index)];
  const TPntTexts t = Texts(r);
  auto raw = [](std::u16string_view v) {
    return v.size() ? QString::fromRawData(reinterpret_cast<const QChar*>(v.data()), qsizetype(v.size()))
                    : QString();
  };
  FAt.GridPos = r.GridPos, FAt.X = r.X, FAt.Y = r.Y, FAt.Z = r.Z;
  FAt.codIsInfoLine = r.IsInfoLine();
  FAt.DP = raw(t.DP);
  FAt.Cod = raw(t.Cod);
  FAt.InfoLine = r.IsInfoLine() ? raw(t.Info) : QString();
  return FAt;
}

void TPntList::SetPoint(std::int32_t AGridPos, const QString& ADP, double AX, double AY,
                        double AZ, const QString& ACod, int Index) {
  if (Index < 0 || Index >= Count()) return;
  TPntRec& r = FRecs[std::size_t(Index)];
  // The information line stays; the record's texts move to the end together.
  const std::u16string info(Texts(r).Info);
  const std::size_t dead = Units(r);
  StoreTexts(r, View(ADP), View(ACod), info);
  FDeadUnits += dead;
  r.GridPos = AGridPos, r.X = AX, r.Y = AY, r.Z = AZ;
  CompactIfWasteful();
}

void TPntList::SetPointDP(const QString& ADP, int Index) {
  if (Index < 0 || Index >= Count()) return;
  TPntRec& r = FRecs[std::size_t(Index)];
  const TPntTexts t = Texts(r);
  const std::u16string cod(t.Cod), info(t.Info);
  const std::size_t dead = Units(r);
  StoreTexts(r, View(ADP), cod, info);
  FDeadUnits += dead;
  CompactIfWasteful();
}

bool TPntList::LoadFromCooFile(const QString& FileName, TCoordType CoordType,
                               TPlainUnits PlainUnits, QChar ChCsv, bool ClearLst, bool InvCoo,
                               bool& ErrMemOut) {
  ErrMemOut = false;
  FLastError.clear();
  if (FileName.isEmpty() || !QFileInfo(FileName).isFile()) return false;
  if (ClearLst) Clear();
  const QString ext = ExtUpper(FileName);
  QStringList refused;
  const auto refusedSaid = [&]() {
    if (!refused.isEmpty())
      FLastError = QStringLiteral("\"%1\": %2 point(s) refused (%3).")
                       .arg(QFileInfo(FileName).fileName())
                       .arg(refused.size())
                       .arg(refused.mid(0, 10).join(QStringLiteral("; ")));
  };
  try {
    if (ext == QStringLiteral("XML")) {
      plovit::TXmlDoc doc;
      if (!plovit::XmlLoadFile(doc, FileName)) return false;
      if (!plovit::XmlCheckRoot(doc, QStringLiteral("points"), QStringLiteral("0"), QStringLiteral("1.0")))
        return false;
      const plovit::TXmlNode root = doc.document_element();
      const int fileLayout =
          plovit::PointsLayoutFromStr(QString::fromUtf8(root.attribute("points_contain").value()));
      int count = 0;
      bool incompatible = false;
      const auto unit = plovit::TPlainUnits(PlainUnits);
      if (!plovit::XmlPointsOpen(root, LayoutOf(CoordType), unit, count, incompatible))
        return false;
      const bool nFirst = fileLayout == 3 || fileLayout == 5;
      bool any = false;
      for (int i = 0; i < count; ++i) {
        QString name, code;
        double c1 = 0, c2 = 0, c3 = 0;
        if (!plovit::XmlPointsGetOrZero(unit, i, name, c1, c2, c3, code)) {
          // An element that holds only a text is an information line.
          QString text;
          if (plovit::XmlPointsGetText(i, text) && !text.isEmpty()) {
            any = true;
            AddPoint(i + 1, QString(), 0, 0, 0, kInfoCode, true, text);
          }
          continue;
        }
        any = true;
        if (code == kInfoCode) {
          QString text;
          plovit::XmlPointsGetText(i, text);
          AddPoint(i + 1, name, 0, 0, 0, code, true, text);
          continue;
        }
        if (nFirst) std::swap(c1, c2);
        if (const QString why = PntListDomainError(CoordType, c1, c2, c3); !why.isEmpty()) {
          refused << QStringLiteral("point %1 \"%2\": %3").arg(i + 1).arg(name, why);
          continue;
        }
        AddPoint(i + 1, name, c1, c2, c3, code, false, QString());
      }
      refusedSaid();
      return any;
    }
    // Text forms: one point a line, "name c1 c2 [c3] [code]"; a line that is
    // not a point is kept as an information line.
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const bool csv = ext == QStringLiteral("CSV");
    int rec = 0;
    int lineNo = 0;
    std::vector<QStringView> fl;
    auto readLine = [&](QStringView line) {
      ++lineNo;
      if (line.endsWith(u'\r')) line.chop(1);
      if (line.trimmed().isEmpty()) return;
      // Fields: between the separators of a CSV file, else between runs of
      // blanks and tabs; read in place.
      fl.clear();
      // A name in double quotes is one field, whatever it holds.
      QStringView body = line, quoted;
      if (TakeQuotedName(line, csv, ChCsv, quoted, body)) fl.push_back(quoted);
      if (csv) {
        for (QStringView f : body.split(ChCsv)) fl.push_back(f);
      } else {
        for (qsizetype i = 0, n = body.size(); i < n;) {
          while (i < n && (body[i] == u' ' || body[i] == u'\t')) ++i;
          const qsizetype start = i;
          while (i < n && body[i] != u' ' && body[i] != u'\t') ++i;
          if (i > start) fl.push_back(body.sliced(start, i - start));
        }
      }
      double c[3] = {0, 0, 0};
      int n = 0;
      bool ok = fl.size() >= 3;
      for (std::size_t k = 1; ok && k < fl.size() && n < 3; ++k) {
        const QStringView t = fl[k].trimmed();
        double v;
        if (!plovit::TryStrToReal(QString::fromRawData(t.data(), t.size()), v)) break;
        c[n++] = v;
      }
      ok = ok && n >= 2;
      ++rec;
      if (!ok && CoordType == ctGeo) {
        // Angles as degrees, minutes and seconds, with their marks and
        // hemisphere letters, as the geographic files are written.
        QString name, code, why;
        double phi = 0, lam = 0, h = 0;
        const QString l = line.toString();
        const bool geo = csv ? plovit::ParseGeoPointLine(l, ChCsv, name, phi, lam, h, code, InvCoo,
                                                         false, &why)
                             : plovit::ParseFreeGeoPointLine(l, name, phi, lam, h, code, InvCoo,
                                                             false, &why);
        if (!why.isEmpty()) {
          refused << QStringLiteral("line %1: %2").arg(lineNo).arg(why);
          return;
        }
        if (geo) {
          AddPoint(rec, name, phi, lam, h, code.trimmed(), false, QString());
          return;
        }
      }
      if (!ok) {
        AddPoint(rec, QString(), 0, 0, 0, kInfoCode, true, line.toString());
        return;
      }
      if (InvCoo) std::swap(c[0], c[1]);
      if (const QString why = PntListDomainError(CoordType, c[0], c[1], c[2]); !why.isEmpty()) {
        refused << QStringLiteral("line %1: %2").arg(lineNo).arg(why);
        return;
      }
      const QStringView name = fl[0].trimmed();
      const QStringView code = fl.size() > std::size_t(n) + 1 ? fl[std::size_t(n) + 1].trimmed() : QStringView();
      AddPoint(rec, PntListView(name), c[0], c[1], c[2], PntListView(code));
    };
    // No more text units than bytes, and one record a line at most: the
    // usual point line has 20 bytes and more, so the list of a point file
    // grows once (a file of shorter lines makes it grow again).
    const qint64 size = f.size();
    FText.reserve(FText.size() + std::size_t(size));
    try {
      FRecs.reserve(FRecs.size() + std::size_t(size / 20) + 16);
    } catch (const std::bad_alloc&) {
      // room for fewer: the list grows as it is read
    }
    // By the byte-order mark; without one UTF-8 when the bytes are valid
    // UTF-8, else the ANSI code page the instruments and older programs write.
    // Bytes that are all ASCII read the same in each of them: each line is
    // widened as it is read, with no copy of the whole file. A file is read
    // so, chunk by chunk, as long as its bytes are ASCII; at the first chunk
    // with another byte what was read is dropped and the file read again as
    // the text it is.
    const std::size_t recs0 = FRecs.size(), text0 = FText.size();
    const int info0 = FCountInfoLines;
    // An ordinary point line is read straight from its bytes (the same values
    // as the general reading gives); any other line is widened and read as
    // text.
    std::u16string wide;
    auto readBytes = [&](std::string_view bytes) {
      std::string_view t = bytes;
      if (!t.empty() && t.back() == '\r') t.remove_suffix(1);
      plovit::TPlainPointLine pl;
      if (!plovit::ReadPlainPointLine(t, csv, ChCsv.unicode(), pl)) {
        wide.assign(bytes.begin(), bytes.end());
        readLine(QStringView(wide));
        return;
      }
      ++lineNo;
      ++rec;
      double c0 = pl.c[0], c1 = pl.c[1];
      if (InvCoo) std::swap(c0, c1);
      if (const QString why = PntListDomainError(CoordType, c0, c1, pl.c[2]); !why.isEmpty()) {
        refused << QStringLiteral("line %1: %2").arg(lineNo).arg(why);
        return;
      }
      AddPointAscii(rec, pl.name, c0, c1, pl.c[2], pl.code);
    };
    std::vector<char> chunk;
    const plovit::TAsciiLines read = plovit::ForEachLineBytesWhileAscii(f, chunk, readBytes);
    // A read that fails half-way must not pass for the whole file.
    if (read == plovit::TAsciiLines::ReadFailed) {
      refusedSaid();
      return false;
    }
    if (read == plovit::TAsciiLines::NotAscii) {
      FRecs.resize(recs0);
      FText.resize(text0);
      FCountInfoLines = info0;
      rec = 0, lineNo = 0;
      refused.clear();
      std::vector<char>().swap(chunk);
      if (!f.seek(0)) return false;
      const QByteArray bytes = f.readAll();
      if (bytes.size() != size) return false;  // the read stopped short
      plovit::TEncodingType enc = plovit::etANSI;
      const QString text = plovit::DecodeFileBytes(bytes, enc);
      const QStringView all(text);
      for (qsizetype from = 0; from <= all.size();) {
        qsizetype to = all.indexOf(u'\n', from);
        if (to < 0) to = all.size();
        const QStringView line = all.sliced(from, to - from);
        from = to + 1;
        readLine(line);
      }
    }
    refusedSaid();
    return true;
  } catch (const std::bad_alloc&) {
    Clear();
    ErrMemOut = true;
    return false;
  } catch (...) {
    return false;
  }
}

// The lines in ANSI (enc 0) or UTF-8 (enc 1), as SaveToCooFile writes them.
bool TPntList::SaveCooBytes(const QString& FileName, const QString& sep, int dec, int decH,
                            int enc, bool InvCoo, bool WriteCota, bool FixCoo) const {
  // ANSI and UTF-8 straight to bytes, block by block of lines. Each piece
  // is a whole text between ASCII separators, so its bytes are those it
  // has in the whole file; an ASCII piece is copied as it is. A large
  // list is formatted on three helper threads, block after block, while
  // this one writes the blocks out in their order.
  plovit::TSafeSave save(FileName);
  if (!save.Open()) return false;
  // The separator between fields as bytes, when it is ASCII (else it is
  // encoded as any other text).
  const std::u16string_view sep16 = PntListView(sep);
  const bool asciiSep = sep.size() == 1 && sep.at(0).unicode() < 0x80;
  auto formatBlock = [&](TCooBlock out, std::size_t from, std::size_t to) {
    out.len = 0;
    // Room for the usual line (a name, three numbers) from the start: a
    // block that grows by doubling touches twice the memory it keeps.
    if (out.cap == 0) out.Grow((to - from) * 64), out.len = 0;
    auto putText = [&](std::u16string_view t) {
      const char16_t* p = t.data();
      const std::size_t n = t.size();
      char16_t any = 0;
      for (std::size_t i = 0; i < n; ++i) any |= p[i];
      if (any >= 0x80) {
        const QStringView v(p, qsizetype(n));
        const QByteArray b = enc == 0 ? plovit::AnsiEncode(v.toString(), nullptr) : v.toUtf8();
        std::memcpy(out.Grow(std::size_t(b.size())), b.constData(), std::size_t(b.size()));
        return;
      }
      char* d = out.Grow(n);
      for (std::size_t i = 0; i < n; ++i) d[i] = char(p[i]);
    };
    auto putSep = [&] {
      if (asciiSep) *out.Grow(1) = char(sep16[0]);
      else putText(sep16);
    };
    // A number as RealToStrFix writes it (trailing zeros trimmed unless
    // FixCoo), straight to bytes.
    auto putNum = [&](double v, int places) {
      char* d = out.Grow(plovit::kRealFixMaxChars);
      const int n = plovit::RealToStrFixAscii(v, places, !FixCoo, d);
      out.len -= std::size_t(plovit::kRealFixMaxChars - std::max(n, 0));
      if (n >= 0) return;
      char16_t numBuf[plovit::kRealFixMaxChars];
      const QStringView t(numBuf, plovit::RealToStrFixChars(v, places, numBuf));
      putText(PntListView(FixCoo ? t : t.first(plovit::TrimDecZerosLength(t, 0))));
    };
    for (std::size_t i = from; i < to; ++i) {
      const TPntRec& r = FRecs[i];
      const TPntTexts tx = Texts(r);
      if (r.IsInfoLine()) {
        putText(tx.Info);
        std::memcpy(out.Grow(2), "\r\n", 2);
        continue;
      }
      double a = r.X, b = r.Y;
      if (InvCoo) std::swap(a, b);
      if (NameNeedsQuotes(tx.DP, sep16[0])) {
        *out.Grow(1) = '"';
        putText(tx.DP);
        *out.Grow(1) = '"';
      } else {
        putText(tx.DP);
      }
      putSep();
      putNum(a, dec);
      putSep();
      putNum(b, dec);
      if (WriteCota) {
        putSep();
        putNum(r.Z, decH);
      }
      if (!tx.Cod.empty()) {
        putSep();
        putText(tx.Cod);
      }
      std::memcpy(out.Grow(2), "\r\n", 2);
    }
    return out;
  };
  if (enc == 1) save.Write("\xEF\xBB\xBF", 3);
  constexpr std::size_t kBlock = 16384;  // lines; about 0.8 MB of text
  const std::size_t count = FRecs.size();
  if (count <= 2 * kBlock) {
    const TCooBlock all = formatBlock(TCooBlock(), 0, count);
    save.Write(all.p.get(), qint64(all.len));
  } else {
    std::deque<std::future<TCooBlock>> running;
    std::vector<TCooBlock> spare;
    std::size_t next = 0;
    auto start = [&] {
      const std::size_t from = next, to = std::min(count, next + kBlock);
      next = to;
      TCooBlock room;
      if (!spare.empty()) room = std::move(spare.back()), spare.pop_back();
      running.push_back(std::async(std::launch::async, formatBlock, std::move(room), from, to));
    };
    while (next < count && running.size() < 3) start();
    while (!running.empty()) {
      TCooBlock block = running.front().get();
      running.pop_front();
      if (next < count) start();
      save.Write(block.p.get(), qint64(block.len));
      spare.push_back(std::move(block));
    }
  }
  return save.Commit().Ok();
}

bool TPntList::SaveGeoText(const QString& FileName, QChar sep, bool csv, bool UseGrdDec,
                           bool InvCoo, bool WriteCota, bool FixCoo, int enc) {
  plovit::TGeoCoo g(FileName, UseGrdDec, sep, csv, InvCoo, !FixCoo);
  g.SetWriteCota(WriteCota);
  g.SetSize(Count());
  for (int i = 0; i < Count(); ++i) {
    const PtCoorec p = GetPoint(i);
    plovit::TRecGeoCoo r;
    r.DP = p.DP;
    r.Phi = p.X;
    r.Lam = p.Y;
    r.He = p.Z;
    r.Cod = p.Cod;
    r.codIsInfoLine = p.codIsInfoLine;
    r.InfoLine = p.InfoLine;
    g.SetE(i, r);
  }
  const plovit::TEncodingType e = enc == 0   ? plovit::etANSI
                                  : enc == 1 ? plovit::etUTF8
                                  : enc == 3 ? plovit::etBigEndianUnicode
                                             : plovit::etUnicode;
  if (g.SaveToFile(&e)) return true;
  FLastError = g.LastError();
  return false;
}

bool TPntList::SaveToCooFile(const QString& FileName, const QString& StrCoordSysName,
                             TCoordType CoordType, TPlainUnits PlainUnits, QChar ChCsv,
                             bool UseGrdDec, bool InvCoo, bool WriteCota, bool FixCoo,
                             int TipEncIdx) {
  const QString ext = ExtUpper(FileName);
  try {
    if (ext == QStringLiteral("XML"))
      return SaveXmlPoints(*this, FileName, StrCoordSysName, CoordType, PlainUnits);
    if (FRecs.empty()) return false;
    const bool csv = ext == QStringLiteral("CSV");
    const QString sep = csv ? QString(ChCsv) : ext == QStringLiteral("TXT") ? QStringLiteral("\t")
                                                               : QStringLiteral(" ");
    int enc = TipEncIdx;
    if (csv && enc > 1) enc = 1;
    // Geographic points in degrees, minutes and seconds: the angles as the
    // caller's angle format writes them (marks, hemisphere letters, decimals
    // of the seconds), the heights with their decimals.
    if (CoordType == ctGeo && !UseGrdDec)
      return SaveGeoText(FileName, sep.at(0), csv, UseGrdDec, InvCoo, WriteCota, FixCoo, enc);
    // Decimal degrees keep 10 decimals. Plane and geocentric coordinates:
    // with FixCoo the formatter's decimals for their kind, trailing zeros
    // kept; else 9 (geocentric) or 8 (plane) decimals, trailing zeros dropped.
    const plovit::TCoordConvParams cp = plovit::SharedCoordConv().CoordConvParams();
    const int own = std::clamp(CoordType == ctXYZ ? cp.NrZecXYZ : cp.NrZecNEH, 0, 16);
    const int dec = CoordType == ctGeo ? 10 : FixCoo ? own : CoordType == ctXYZ ? 9 : 8;
    const int decH = dec;
    const char16_t sepChar = sep.at(0).unicode();
    // The lines of the records [from, to) piece by piece: the text of an
    // information line, or the name, the coordinates and the code between
    // separators. The numbers as RealToStrFix writes them (trailing zeros
    // trimmed unless FixCoo), without a text of their own. Only reads the
    // list: blocks of lines may be written on several threads at once.
    auto writeRange = [&](std::size_t from, std::size_t to, auto&& put) {
      char16_t numBuf[plovit::kRealFixMaxChars];
      auto num = [&](double v, int d) {
        const QStringView t(numBuf, plovit::RealToStrFixChars(v, d, numBuf));
        return FixCoo ? t : t.first(plovit::TrimDecZerosLength(t, 0));
      };
      const QStringView lineEnd = u"\r\n", quote = u"\"";
      for (std::size_t i = from; i < to; ++i) {
        const TPntRec& r = FRecs[i];
        const TPntTexts tx = Texts(r);
        if (r.IsInfoLine()) {
          put(tx.Info);
          put(lineEnd);
          continue;
        }
        double a = r.X, b = r.Y;
        if (InvCoo) std::swap(a, b);
        if (NameNeedsQuotes(tx.DP, sepChar)) {
          put(quote);
          put(QStringView(tx.DP));
          put(quote);
        } else {
          put(QStringView(tx.DP));
        }
        put(sep);
        put(num(a, dec));
        put(sep);
        put(num(b, dec));
        if (WriteCota) {
          put(sep);
          put(num(r.Z, decH));
        }
        if (!tx.Cod.empty()) {
          put(sep);
          put(tx.Cod);
        }
        put(lineEnd);
      }
    };
    if (enc == 0 || enc == 1)
      return SaveCooBytes(FileName, sep, dec, decH, enc, InvCoo, WriteCota, FixCoo);
    QString out;
    out.reserve(qsizetype(Count()) * 48);
    writeRange(0, FRecs.size(), [&](QStringView t) { out.append(t); });
    QStringEncoder e(enc == 3 ? QStringEncoder::Utf16BE : QStringEncoder::Utf16LE,
                     QStringEncoder::Flag::WriteBom);
    const QByteArray bytes = e(out);
    return plovit::SaveFileSafely(FileName, bytes).Ok();
  } catch (...) {
    return false;
  }
}

}  // namespace coordix

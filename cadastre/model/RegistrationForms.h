// Stored-form pieces that registrations and contestations share (module
// RegistrationForms): the parcel-reference list in the stream, CSV and
// settings forms, the stream reading of a record with its lack-of-memory
// flag, and the lists' private clipboard streams.
#pragma once

#include <QBuffer>
#include <QString>
#include <QStringList>
#include <functional>
#include <charconv>
#include <new>
#include <string>
#include <vector>

#include "FctStr.h"
#include "ModelStream.h"
#include "MyIniFis.h"
#include "RecordTexts.h"
#include "UtilClipbrd.h"

namespace plovit::cadastre {
class TRegistration;
}

namespace plovit::cadastre::regforms {

struct TCsvOut;
// The registration's fields in its CSV form appended to out.
void AppendRegCsv(const TRegistration& g, TCsvOut& out, QChar sep);

inline void WriteParcRefs(TRecWriter& w, const QStringList& refs) {
  w.I32(int32_t(refs.size()));
  for (const QString& p : refs) w.Str(p);
}
// The count is checked against the bytes left before anything is read (each
// name takes at least its 4-byte length); a negative count means none.
inline bool ReadParcRefs(TRecReader& r, QStringList& refs) {
  int32_t n = 0;
  if (!r.Count(n, 4, "LstRefParc", true)) return false;
  refs.clear();
  for (int32_t i = 0; i < n; ++i) {
    QString p;
    if (!r.Str(p, "LstRefParc")) return false;
    refs.append(p);
  }
  return true;
}

// A CSV text made in one buffer and turned into a QString once: a record's
// many short fields appended without a QString call each.
struct TCsvOut {
  std::u16string B;
  void Ch(QChar c) { B.push_back(c.unicode()); }
  // (constData: utf16() would copy a literal to end it with a zero.)
  void Str(const QString& s) { B.append(reinterpret_cast<const char16_t*>(s.constData()), size_t(s.size())); }
  void Num(int64_t v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    for (const char* c = buf; c != r.ptr; ++c) B.push_back(char16_t(*c));
  }
  void AppendTo(QString& out) const { out.append(reinterpret_cast<const QChar*>(B.data()), qsizetype(B.size())); }
  QString Text() const { return QString(reinterpret_cast<const QChar*>(B.data()), qsizetype(B.size())); }
};

inline void PutCsvParcRefs(QString& out, const QStringList& refs, QChar sep) {
  out += QString::number(refs.size()) + sep;
  for (const QString& p : refs) out += QuoteCsvField(p, sep) + sep;
}
// The count sizes nothing: names are read while the text lasts.
inline void TakeCsvParcRefs(QString& str, QStringList& refs, QChar sep) {
  const int32_t n = TakeIntFieldOr0(str, sep);
  for (int32_t i = 0; i < n && !str.isEmpty(); ++i) refs.append(TakeCsvTextField(str, sep));
}

inline void WriteIniParcRefs(TIniFis* ini, const QString& section, const QStringList& refs) {
  ini->WriteInteger(section, QStringLiteral("RefParcCount"), int32_t(refs.size()));
  for (int i = 0; i < refs.size(); ++i) ini->WriteString(section, QStringLiteral("RefParc") + QString::number(i), refs.at(i));
}
// A hand-edited count reads no further than the keys the section has.
inline void ReadIniParcRefs(const TIniFis* ini, const QString& section, QStringList& refs) {
  const int32_t n = ini->ReadInteger(section, QStringLiteral("RefParcCount"), 0);
  for (int32_t i = 0; i < n; ++i) {
    const QString key = QStringLiteral("RefParc") + QString::number(i);
    if (!ini->ValueExists(section, key)) break;
    refs.append(ini->ReadString(section, key, QString()));
  }
}

// A record's stream reading: false at once for no bytes, OutOfMem set when
// memory runs out.
template <class Rec>
bool LoadRecStream(Rec& rec, QIODevice& s, bool& outOfMem) {
  outOfMem = false;
  TRecReader r(s);
  if (r.Left() <= 0) return false;
  try {
    return rec.Read(r);
  } catch (const std::bad_alloc&) {
    outOfMem = true;
    return false;
  }
}

// Every record's stream, then what `tail` adds, under the private format.
template <class Rec>
void SaveListToClipboard(const std::vector<Rec>& items, const QString& format, const QString& text,
                         const std::function<void(TRecWriter&)>& tail = {}) {
  if (items.empty()) return;
  QBuffer buf;
  buf.open(QIODevice::ReadWrite);
  TRecWriter w(buf);
  for (const Rec& x : items) x.Write(w);
  if (tail) tail(w);
  ClipboardSetData(&buf, RegisterClipboardFormat(format), text);
}
// Appends records while more than `keep` bytes are left and each reads;
// `tail` then reads what follows. False when the format is not there.
template <class Rec>
bool LoadListFromClipboard(std::vector<Rec>& items, const QString& format, qint64 keep,
                           const std::function<void(TRecReader&)>& tail = {}) {
  const TClipFormat fmt = RegisterClipboardFormat(format);
  if (!ClipboardHasFormat(fmt)) return false;
  QBuffer buf;
  if (!ClipboardGetData(&buf, fmt)) return false;
  if (!buf.isOpen()) buf.open(QIODevice::ReadOnly);
  buf.seek(0);
  TRecReader r(buf);
  try {
    while (r.Left() > keep) {
      Rec x;
      if (!x.Read(r)) break;
      items.push_back(x);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (tail) tail(r);
  return true;
}

}  // namespace plovit::cadastre::regforms

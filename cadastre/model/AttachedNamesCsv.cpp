#include "AttachedNamesCsv.h"

#include <QStringView>
#include <algorithm>
#include <cstdint>

#include "AddressVUD.h"
#include "FctStr.h"
#include "SirutaVUD.h"

namespace plovit::cadastre {

namespace {

// The fields of a record text from the front, each taken as the readers take
// theirs: a plain field runs to the next separator (or the end); a
// quote-aware one that opens with a quote runs to the next quote and the one
// character after it. Every step is false where the walk cannot follow the
// reader: at the end of the text, or at a quote left open.
class TFieldWalk {
 public:
  TFieldWalk(const QString& text, QChar sep) : FText(text), FSep(sep.unicode()) {}
  bool AtEnd() const { return FPos >= FText.size(); }
  bool Plain(QStringView* field = nullptr) {
    if (AtEnd()) return false;
    const QStringView rest = FText.sliced(FPos);
    const char16_t* c = rest.utf16();
    qsizetype p = 0;
    while (p < rest.size() && c[p] != FSep) ++p;
    if (field) *field = rest.first(p);
    FPos += p < rest.size() ? p + 1 : p;
    return true;
  }
  bool Quoted(QStringView* field = nullptr) {
    if (AtEnd()) return false;
    const QStringView rest = FText.sliced(FPos);
    if (rest.front() != u'"') return Plain(field);
    const qsizetype close = rest.indexOf(u'"', 1);
    if (close < 0) return false;
    if (field) *field = rest.sliced(1, close - 1);
    FPos += std::min(rest.size(), close + 2);
    return true;
  }
  bool Int(int32_t& v) {
    QStringView f;
    if (!Plain(&f)) return false;
    v = ViewToIntOr0(f);
    return true;
  }
  // An attached file's field: true when it is there and empty.
  bool NoName() {
    QStringView f;
    return Quoted(&f) && f.isEmpty();
  }
  // Fields skipped in turn, one letter each: 'p' plain, 'q' quote-aware.
  bool Skip(const char* kinds) {
    for (const char* k = kinds; *k; ++k)
      if (!(*k == 'q' ? Quoted() : Plain())) return false;
    return true;
  }

 private:
  QStringView FText;
  qsizetype FPos = 0;
  char16_t FSep;
};

// The address as its reader takes it: the tag, and when it is an address the
// locality flag, the SIRUTA code and the description, then the urban part
// when the code names a place inside a built-up area.
bool WalkAddress(TFieldWalk& w) {
  QStringView tag, neident, siruta;
  if (!w.Plain(&tag)) return false;
  if (tag != u"Adr") return true;  // read as no address, the one field taken
  if (!w.Plain(&neident) || !w.Plain(&siruta) || !w.Quoted()) return false;
  const int32_t code = StrToIntDefRange(siruta.toString(), -1, 2147483647, 0);
  if (code > 0 && !ObjSiruta().IsLoaded()) return false;
  TAddress t;
  t.IsLocNeident = !neident.isEmpty() && neident.front() == u'T';
  t.SetAddressSiruta(code);
  if (code == -1) t.SetAddressSiruta(0);  // outside Romania
  // District kind and name, street kind and name, number, section, block,
  // entrance, floor, flat, postal code.
  return !t.IsIntravilan() || w.Skip("pqpqqqqqqqq");
}

// The legal representative: its flag, and its fields when it is there.
bool WalkRepresentative(TFieldWalk& w) {
  QStringView flag;
  if (!w.Plain(&flag)) return false;
  const bool there = !flag.isEmpty() && (flag.front() == u'T' || flag.front() == u't');
  // Names, identity document kind, series, number, issuer, date, CNP, quality.
  return !there || w.Skip("qqpqqqppq");
}

// A parcel whose building record has no units and no common parts.
bool WalkParcel(TFieldWalk& w) {
  int32_t subs = 0, units = 0, parts = 0, points = 0;
  // CAD handle, number, box.
  if (!w.Skip("ppp") || !WalkAddress(w) || !w.Int(subs)) return false;
  // A sub-parcel: number, area, destination, use, tax value, title, tarla,
  // parcel, topographic number, notes.
  for (int32_t i = 0; i < subs; ++i)
    if (!w.Skip("qppppqqqqq")) return false;
  // The building record: old land book and cadastral numbers, destination,
  // levels, built area, deeds flag, legal area, tax value, registered units,
  // topographic numbers, notes; then its units and common parts.
  if (!w.Skip("qqpppppppqq") || !w.Int(units) || units > 0 || !w.Int(parts) || parts > 0 || !w.Int(points))
    return false;
  for (int32_t i = 0; i < points; ++i)
    if (!w.Skip("qpp")) return false;  // name, X, Y
  return true;
}

}  // namespace

bool PropertyCsvNamesNoFile(const QString& text, QChar sep) {
  if (text.isEmpty()) return true;
  TFieldWalk w(text, sep);
  // Kind, IE, CF, cadastral and topographic numbers, notes, tax value,
  // fence, cooperative zone, lot, legal land and building areas.
  if (!w.Skip("pqqqqqpppqpp")) return false;
  if (w.AtEnd()) return true;  // no address, parcels or data sheet
  int32_t parcels = 0;
  if (!WalkAddress(w) || !w.Int(parcels)) return false;
  for (int32_t i = 0; i < parcels; ++i)
    if (!WalkParcel(w)) return false;
  return w.AtEnd() || w.NoName();
}

bool PersonsCsvNamesNoFile(const QString& text, QChar sep) {
  if (text.isEmpty()) return true;
  TFieldWalk w(text, sep);
  int32_t count = 0;
  if (!w.Int(count) || count <= 0) return false;
  // The names of all, then the rest of each.
  for (int32_t i = 0; i < count; ++i)
    if (!w.Skip("pqq")) return false;  // kind, last and first names
  for (int32_t i = 0; i < count; ++i)
    // Deceased, father's initial, earlier name, CNP/CUI, country, identity
    // document kind, series, number, issuer, date, phone, e-mail, notes;
    // the scan; the address and the representative.
    if (!w.Skip("pqqpppqqqpqqq") || !w.NoName() || !WalkAddress(w) || !WalkRepresentative(w)) return false;
  return true;
}

bool DeedsCsvNamesNoFile(const QString& text, QChar sep) {
  if (text.isEmpty() || !text.contains(sep)) return true;  // a deed's number alone
  TFieldWalk w(text, sep);
  int32_t count = 0;
  if (!w.Int(count)) return false;
  for (int32_t i = 0; i < count; ++i)
    // Authority, number, date, kind, notes, currency, amount; the scan.
    if (!w.Skip("qqppqpp") || !w.NoName()) return false;
  return true;
}

}  // namespace plovit::cadastre

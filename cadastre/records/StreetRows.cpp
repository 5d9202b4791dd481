#include "StreetRows.h"

#include <algorithm>

#include "CodesVUD.h"
#include "FctStr.h"
#include "Imobile.h"
#include "ImobileStreet.h"
#include "PersonList.h"
#include "UtilLstStr.h"

namespace plovit::cadastre {

namespace {

constexpr QChar kSep = u',';

void AddText(QStringList& out, const QString& t) {
  if (!t.isEmpty() && !out.contains(t)) out << t;
}

void AddImob(QStringList& out, const TImobil& imob) {
  AddText(out, imob.FAddress.GetTextStrada());
  for (int i = 0; i < imob.Parcele.Count(); ++i)
    if (const TParcela* p = imob.GetParcela(i); p && !p->IsTeren()) AddText(out, p->FAddress.GetTextStrada());
}

}  // namespace

QStringList GatherStreets(const TRowHost& table, TStreetTable kind, bool withPersons, int32_t sirUAT) {
  QStringList out;
  const int rows = table.RowCount ? table.RowCount() : 0;
  for (int r = 1; r < rows; ++r) {
    const QString csv = table.Cell(kStreetColImob, r);
    if (!csv.isEmpty()) {
      if (kind == TStreetTable::Sector) {
        TImobil imob;
        if (imob.LoadFromCsvString(csv, kSep)) AddImob(out, imob);
      } else {
        TImobile work;
        if (work.LoadFromCsvString(csv, kSep))
          for (int i = 0; i < work.Count(); ++i)
            if (const TImobil* imob = work.GetImobil(i)) AddImob(out, *imob);
      }
    }
    if (!withPersons || sirUAT == 0) continue;
    TPersonList persons;
    const QString pcsv = table.Cell(kStreetColPers, r);
    if (pcsv.isEmpty() || !persons.LoadFromCsvString(pcsv, kSep)) continue;
    for (int i = 0; i < persons.Count(); ++i) {
      const TAddress a = persons.GetPerson(i).Address;
      if (a.IsValid() && !a.StreetName().isEmpty() && a.GetAddressSirutaUAT() == sirUAT) AddText(out, a.GetTextStrada());
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return CompareLogical(a, b) < 0; });
  return out;
}

void SplitStreetText(const QString& text, uint8_t& streetType, QString& name) {
  const QString t = TrimBlanks(text);
  streetType = kCodeNone;
  name.clear();
  if (t.isEmpty()) return;
  const QString word = TrimBlanks(StrBefore(t, QStringLiteral(" ")));
  uint8_t type = StreetTypeFromFullName(word);
  if (type == kCodeNone) type = GetStreetTypeIndex(word);
  if (type != kCodeNone && word.size() < t.size()) {
    streetType = type;
    name = TrimBlanks(t.mid(word.size()));
  } else {
    streetType = 13;  // a bare name is a street
    name = t;
  }
}

std::vector<TStreetFinding> CheckStreets(const QStringList& streets) {
  std::vector<TStreetFinding> out;
  if (streets.size() < 2) return out;
  TCheckStreet check([&out](int i1, int i2, int no, const QString& s1, const QString& s2, const QString& s3, intptr_t) {
    out.push_back({no, i1, i2, s1, s2, s3});
  });
  for (const QString& s : streets) {
    uint8_t type = kCodeNone;
    QString name;
    SplitStreetText(s, type, name);
    check.AddStr(name, type);
  }
  const int last = int(streets.size()) - 1;
  int count = 0;
  check.CheckDblWithDiacritice(0, last, 571, 0, true, count);
  check.CheckDifOneChar(0, last, 572, 0, true, count);
  check.CheckInversWord(0, last, 577, 0, true, count);
  check.CheckMultipleStrType(0, last, 573, 0, count);
  return out;
}

}  // namespace plovit::cadastre

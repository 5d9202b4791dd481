#include "BulkRows.h"

#include <set>

#include "ConvVal.h"
#include "DeedList.h"
#include "FctStr.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "WorkRecord.h"

namespace plovit::cadastre {

namespace bulkrows {

constexpr QChar kSep = u',';

// The index of the item a reference names: its own index when the item there
// has the reference's checksum, else the one item with that checksum; -1 when
// none or several have it.
template <class ChkOf>
int Resolve(int index, int32_t chk, int count, ChkOf chkOf) {
  if (index >= 0 && index < count && chkOf(index) == chk) return index;
  int found = -1;
  for (int i = 0; i < count; ++i)
    if (chkOf(i) == chk) {
      if (found >= 0) return -1;
      found = i;
    }
  return found;
}

int ResolveDeed(const TDeedList& deeds, int index, int32_t chk) {
  return Resolve(index, chk, deeds.Count(), [&](int i) { return deeds.GetDeed(i).GetIdChkSum(); });
}

int ResolvePerson(const TPersonList& persons, int index, int32_t chk) {
  return Resolve(index, chk, persons.Count(), [&](int i) { return persons.GetPerson(i).GetIdChkSum(); });
}

// Ş ş Ţ ţ with the cedilla read as the ones with the comma below.
QString FoldCedilla(QString s) {
  for (QChar& c : s) {
    switch (c.unicode()) {
      case 0x015E: c = QChar(0x0218); break;
      case 0x015F: c = QChar(0x0219); break;
      case 0x0162: c = QChar(0x021A); break;
      case 0x0163: c = QChar(0x021B); break;
      default: break;
    }
  }
  return s;
}

QString PersonKey(const TPerson& p, bool fold) {
  const QString k = p.LastName() + u'\x1f' + p.FirstName() + u'\x1f' + p.GetFatherIni() + u'\x1f' + p.CnpCui;
  return fold ? FoldCedilla(k) : k;
}

// A row's list read from its cell's text by the row record's reader of the
// part: false when the text is empty or refused (the list then as far as it
// was read).
bool ReadDeedsCell(const QString& csv, TDeedList& l) {
  TWorkRecord rec;
  rec.ReadPart(TWorkRecord::rpDeeds, csv);
  l = std::move(*rec.Deeds);
  return !csv.isEmpty() && !rec.Unread[TWorkRecord::rpDeeds];
}
bool ReadPersonsCell(const QString& csv, TPersonList& l) {
  TWorkRecord rec;
  rec.ReadPart(TWorkRecord::rpPersons, csv);
  l = std::move(*rec.Persons);
  return !csv.isEmpty() && !rec.Unread[TWorkRecord::rpPersons];
}
bool ReadRegsCell(const QString& csv, TRegistrationList& l) {
  TWorkRecord rec;
  rec.HasRegistrations = true;
  rec.ReadPart(TWorkRecord::rpRegistrations, csv);
  l = std::move(*rec.Registrations);
  return !csv.isEmpty() && !rec.Unread[TWorkRecord::rpRegistrations];
}

// A row's part as a bulk change reads it: by the work's readers when the
// table is a work's rows (TRowHost::ReadParts), else from its cell's text.
// False when the cell is empty or its text refused (the part then as far as
// it was read).
bool ReadRowPart(const TRowHost& t, int r, TWorkRecord::TPart part, TWorkRecord& rec) {
  const int col = TWorkRecord::Column(part);
  if (t.ReadParts) {
    if (t.Cell(col, r).isEmpty() || !t.ReadParts(r, 1u << part, rec)) return false;
  } else {
    const QString text = t.Cell(col, r);
    if (text.isEmpty()) return false;
    rec.HasRegistrations = true;
    rec.ReadPart(part, text);
  }
  return !rec.Unread[part];
}

bool LoadDeeds(const TRowHost& t, int r, TDeedList& l) {
  TWorkRecord rec;
  const bool ok = ReadRowPart(t, r, TWorkRecord::rpDeeds, rec);
  l = std::move(*rec.Deeds);
  return ok && l.Count() > 0;
}
bool LoadPersons(const TRowHost& t, int r, TPersonList& l) {
  TWorkRecord rec;
  const bool ok = ReadRowPart(t, r, TWorkRecord::rpPersons, rec);
  l = std::move(*rec.Persons);
  return ok && l.Count() > 0;
}
bool LoadRegs(const TRowHost& t, int r, TRegistrationList& l) {
  TWorkRecord rec;
  const bool ok = ReadRowPart(t, r, TWorkRecord::rpRegistrations, rec);
  l = std::move(*rec.Registrations);
  return ok;
}

struct TGroup {
  const TRowHost& H;
  explicit TGroup(const TRowHost& h) : H(h) {
    if (H.Group) H.Group(true);
  }
  ~TGroup() {
    if (H.Group) H.Group(false);
  }
};

int Rows(const TRowHost& t) { return t.RowCount ? t.RowCount() : 0; }

}  // namespace bulkrows

using namespace bulkrows;

std::vector<TGatheredDeed> GatherDeeds(const TRowHost& table) {
  std::vector<TGatheredDeed> out;
  for (int r = 1; r < Rows(table); ++r) {
    TDeedList l;
    if (!LoadDeeds(table, r, l)) continue;
    for (int i = 0; i < l.Count(); ++i) {
      const TDeed d = l.GetDeed(i);
      auto it = std::find_if(out.begin(), out.end(), [&](const TGatheredDeed& g) { return g.Deed.IsEqualWith(d); });
      if (it == out.end()) out.push_back({d, r, 1});
      else ++it->Count;
    }
  }
  return out;
}

std::vector<TGatheredPerson> GatherPersons(const TRowHost& table) {
  std::vector<TGatheredPerson> out;
  for (int r = 1; r < Rows(table); ++r) {
    TPersonList l;
    if (!LoadPersons(table, r, l)) continue;
    for (int i = 0; i < l.Count(); ++i) {
      const TPerson p = l.GetPerson(i);
      if (!p.HasName()) continue;
      const QString key = PersonKey(p, false);
      auto it = std::find_if(out.begin(), out.end(),
                             [&](const TGatheredPerson& g) { return PersonKey(g.Person, false) == key; });
      if (it == out.end()) out.push_back({p, r, 1, -1});
      else ++it->Count;
    }
  }
  for (size_t i = 0; i < out.size(); ++i)
    for (size_t j = 0; j < out.size(); ++j)
      if (i != j && out[i].TwinOf < 0 && PersonKey(out[i].Person, true) == PersonKey(out[j].Person, true))
        out[i].TwinOf = int(j);
  return out;
}

int CountRowsWithDeed(const TRowHost& table, const TDeed& deed) {
  int n = 0;
  for (int r = 1; r < Rows(table); ++r) {
    TDeedList l;
    if (LoadDeeds(table, r, l) && l.FindDeed(deed) >= 0) ++n;
  }
  return n;
}

int CountRowsWithDeeds(const TRowHost& table, const std::vector<TDeed>& deeds) {
  int n = 0;
  for (int r = 1; r < Rows(table); ++r) {
    TDeedList l;
    if (!LoadDeeds(table, r, l)) continue;
    if (std::any_of(deeds.begin(), deeds.end(), [&](const TDeed& d) { return l.FindDeed(d) >= 0; })) ++n;
  }
  return n;
}

std::vector<int> DeedsWithAuthorityMask(const std::vector<TGatheredDeed>& deeds, const QString& mask) {
  QByteArray m = UpperNoDiacritics(mask.trimmed());
  const uint8_t kind = ParseMaskA(m);
  std::vector<int> out;
  for (size_t i = 0; i < deeds.size(); ++i) {
    const QByteArray a = UpperNoDiacritics(deeds[i].Deed.Authority);
    if (kind == 1 ? !a.trimmed().isEmpty() : MatchMaskModeA(kind, a, m)) out.push_back(int(i));
  }
  return out;
}

int CountRowsWithPerson(const TRowHost& table, const TPerson& person) {
  int n = 0;
  for (int r = 1; r < Rows(table); ++r) {
    TPersonList l;
    if (!LoadPersons(table, r, l)) continue;
    for (int i = 0; i < l.Count(); ++i)
      if (l.GetPerson(i).HasSameNameCnpCuiWith(person)) {
        ++n;
        break;
      }
  }
  return n;
}

namespace bulkrows {

// The registrations after one deed of before equal to deed was removed
// (after); true when one changed.
bool RegsDeedDeleted(TRegistrationList& regs, const TDeedList& before, const TDeedList& after, const TDeed& deed,
                     bool delRegs, int& count) {
  count = 0;
  // The old index of every deed to its new one (-1: the deleted deed).
  std::vector<int> newIndex(size_t(before.Count()), -1);
  for (int i = 0, k = 0; i < before.Count(); ++i)
    if (!before.GetDeed(i).IsEqualWith(deed)) newIndex[size_t(i)] = k++;
  bool changed = false;
  for (int k = regs.Count() - 1; k >= 0; --k) {
    TRegistration r = regs.GetRegistration(k);
    const int named = ResolveDeed(before, r.RefDeedIndex, r.RefDeedChkSum);
    if (named < 0) continue;  // no deed of the row, or no telling which: as it was
    const int to = newIndex[size_t(named)];
    if (to < 0) {
      changed = true;
      if (delRegs) {
        regs.Delete(k), ++count;
        continue;
      }
      r.RefDeedIndex = -1, r.RefDeedChkSum = 0;
    } else {
      if (r.RefDeedIndex == to) continue;
      r.RefDeedIndex = to, r.RefDeedChkSum = after.GetDeed(to).GetIdChkSum();
      changed = true;
    }
    regs.SetRegistration(k, r);
  }
  return changed;
}

// After deeds equal to oldDeed became newDeed; true when one changed.
bool RegsDeedReplaced(TRegistrationList& regs, const TDeedList& before, const TDeed& oldDeed, const TDeed& newDeed,
                      int& count) {
  count = 0;
  const int32_t newChk = newDeed.GetIdChkSum();
  for (int k = 0; k < regs.Count(); ++k) {
    TRegistration r = regs.GetRegistration(k);
    const int named = ResolveDeed(before, r.RefDeedIndex, r.RefDeedChkSum);
    if (named < 0 || !before.GetDeed(named).IsEqualWith(oldDeed) || r.RefDeedChkSum == newChk) continue;
    r.RefDeedIndex = named, r.RefDeedChkSum = newChk;
    regs.SetRegistration(k, r);
    ++count;
  }
  return count > 0;
}

// After persons with oldPerson's name and code became newPerson; true when
// one changed.
bool RegsPersonReplaced(TRegistrationList& regs, const TPersonList& before, const TPerson& oldPerson,
                        const TPerson& newPerson, int& count) {
  count = 0;
  const int32_t newChk = newPerson.GetIdChkSum();
  for (int k = 0; k < regs.Count(); ++k) {
    TRegistration r = regs.GetRegistration(k);
    bool changed = false;
    for (size_t j = 0; j < r.LstRefPersIndex.size() && j < r.LstRefPersChkSum.size(); ++j) {
      const int named = ResolvePerson(before, r.LstRefPersIndex[j], r.LstRefPersChkSum[j]);
      if (named < 0 || !before.GetPerson(named).HasSameNameCnpCuiWith(oldPerson) || r.LstRefPersChkSum[j] == newChk)
        continue;
      r.LstRefPersIndex[j] = named, r.LstRefPersChkSum[j] = newChk;
      changed = true;
      ++count;
    }
    if (changed) regs.SetRegistration(k, r);
  }
  return count > 0;
}

}  // namespace bulkrows

QString RegsAfterDeedDeleted(const QString& regsCsv, const QString& deedsBefore, const QString& deedsAfter,
                             const TDeed& deed, bool delRegs, int& count) {
  count = 0;
  TRegistrationList regs;
  if (!ReadRegsCell(regsCsv, regs)) return regsCsv;
  TDeedList before, after;
  ReadDeedsCell(deedsBefore, before);
  ReadDeedsCell(deedsAfter, after);
  return RegsDeedDeleted(regs, before, after, deed, delRegs, count) ? regs.SaveToCsvString(kSep) : regsCsv;
}

QString RegsAfterDeedReplaced(const QString& regsCsv, const QString& deedsBefore, const TDeed& oldDeed,
                              const TDeed& newDeed, int& count) {
  count = 0;
  TRegistrationList regs;
  TDeedList before;
  if (!ReadRegsCell(regsCsv, regs) || !ReadDeedsCell(deedsBefore, before))
    return regsCsv;
  return RegsDeedReplaced(regs, before, oldDeed, newDeed, count) ? regs.SaveToCsvString(kSep) : regsCsv;
}

QString RegsAfterPersonReplaced(const QString& regsCsv, const QString& personsBefore, const TPerson& oldPerson,
                                const TPerson& newPerson, int& count) {
  count = 0;
  TRegistrationList regs;
  TPersonList before;
  if (!ReadRegsCell(regsCsv, regs) || !ReadPersonsCell(personsBefore, before))
    return regsCsv;
  return RegsPersonReplaced(regs, before, oldPerson, newPerson, count) ? regs.SaveToCsvString(kSep) : regsCsv;
}

namespace {

// The row's registrations rewritten after its deeds or persons cell changed.
void WriteRegs(const TRowHost& table, int row, const QString& newRegs, int changed, TBulkResult& res) {
  res.RegsChanged += changed;
  if (newRegs == table.Cell(kBulkColRegs, row)) return;
  table.WriteCell(kBulkColRegs, row, newRegs);
  res.RegRows << row;
}

}  // namespace

TBulkResult DeleteDeedInRows(const TRowHost& table, const TDeed& deed, bool systematic, bool delRegs) {
  TBulkResult res;
  TGroup group(table);
  for (int r = 1; r < Rows(table); ++r) {
    const QString csv = table.Cell(kBulkColDeeds, r);
    TDeedList l;
    if (!LoadDeeds(table, r, l)) continue;
    const TDeedList before = l;
    int n = 0;
    for (int i = l.Count() - 1; i >= 0; --i)
      if (l.GetDeed(i).IsEqualWith(deed)) l.Delete(i), ++n;
    if (n == 0) continue;
    res.Identified += n;
    const QString now = l.SaveToCsvString(kSep);
    if (now == csv) continue;
    if (systematic) {
      int c = 0;
      TRegistrationList regs;
      TDeedList after;
      ReadDeedsCell(now, after);
      QString regsNow = table.Cell(kBulkColRegs, r);
      if (LoadRegs(table, r, regs) && RegsDeedDeleted(regs, before, after, deed, delRegs, c))
        regsNow = regs.SaveToCsvString(kSep);
      WriteRegs(table, r, regsNow, c, res);
    }
    table.WriteCell(kBulkColDeeds, r, now);
    res.Rows << r;
  }
  return res;
}

TBulkResult ReplaceDeedInRows(const TRowHost& table, const TDeed& oldDeed, const TDeed& newDeed, bool accNoData,
                              bool systematic) {
  TBulkResult res;
  TGroup group(table);
  for (int r = 1; r < Rows(table); ++r) {
    const QString csv = table.Cell(kBulkColDeeds, r);
    TDeedList l;
    if (!LoadDeeds(table, r, l)) continue;
    const TDeedList before = l;
    int n = 0;
    for (int i = 0; i < l.Count(); ++i)
      if (l.GetDeed(i).IsEqualWith(oldDeed)) l.SetDeed(i, newDeed), ++n;
    if (n == 0) continue;
    res.Identified += n;
    if (accNoData) l.FAccNoData = true;
    const QString now = l.SaveToCsvString(kSep);
    if (now == csv) continue;
    if (systematic) {
      int c = 0;
      TRegistrationList regs;
      QString regsNow = table.Cell(kBulkColRegs, r);
      if (LoadRegs(table, r, regs) && RegsDeedReplaced(regs, before, oldDeed, newDeed, c))
        regsNow = regs.SaveToCsvString(kSep);
      WriteRegs(table, r, regsNow, c, res);
    }
    table.WriteCell(kBulkColDeeds, r, now);
    res.Rows << r;
  }
  return res;
}

TBulkResult ReplacePersonInRows(const TRowHost& table, const TPerson& oldPerson, const TPerson& newPerson,
                                bool systematic) {
  TBulkResult res;
  TGroup group(table);
  for (int r = 1; r < Rows(table); ++r) {
    const QString csv = table.Cell(kBulkColPers, r);
    TPersonList l;
    if (!LoadPersons(table, r, l)) continue;
    const TPersonList before = l;
    int n = 0;
    for (int i = 0; i < l.Count(); ++i)
      if (l.GetPerson(i).HasSameNameCnpCuiWith(oldPerson)) l.SetPerson(i, newPerson), ++n;
    if (n == 0) continue;
    res.Identified += n;
    const QString now = l.SaveToCsvString(kSep);
    if (now == csv) continue;
    if (systematic) {
      int c = 0;
      TRegistrationList regs;
      QString regsNow = table.Cell(kBulkColRegs, r);
      if (LoadRegs(table, r, regs) && RegsPersonReplaced(regs, before, oldPerson, newPerson, c))
        regsNow = regs.SaveToCsvString(kSep);
      WriteRegs(table, r, regsNow, c, res);
    }
    table.WriteCell(kBulkColPers, r, now);
    res.Rows << r;
  }
  return res;
}

}  // namespace plovit::cadastre

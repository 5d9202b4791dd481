#include "RegistrationRefs.h"

#include "ConvVal.h"
#include "Contested.h"
#include "DeedList.h"
#include "FctStr.h"
#include "Parcela.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "StrList.h"

namespace plovit::cadastre {

namespace {

constexpr QChar kRegRefSep = u',';

bool RegRefSameNameCode(const TPerson& a, const TPerson& b) {
  return a.LastName() == b.LastName() && a.FirstName() == b.FirstName() && a.CnpCui == b.CnpCui;
}

bool RegRefIsOwnerEntry(const TRegistration& r, const TRightTypeParts2& rights) {
  return r.IsInPossession() || r.HasRightsPart2({kRegIntab, kRegProvizorie}, rights);
}

}  // namespace

QString RemapPersonIdInRegistrationsCsv(const QString& regsCsv, const QString& personsCsv, const TPerson& oldPerson,
                                        const TPerson& newPerson, int& count) {
  count = 0;
  if (personsCsv.isEmpty()) return regsCsv;
  TPersonList persons;
  if (!persons.LoadFromCsvString(personsCsv, kRegRefSep)) return regsCsv;
  TRegistrationList regs;
  if (!regs.LoadFromCsvString(regsCsv, kRegRefSep)) return regsCsv;
  count = RemapPersonIdInRegistrations(regs, persons, oldPerson, newPerson);
  return count > 0 ? regs.SaveToCsvString(kRegRefSep) : regsCsv;
}

int RemapPersonIdInRegistrations(TRegistrationList& regs, const TPersonList& persons, const TPerson& oldPerson,
                                 const TPerson& newPerson) {
  int count = 0;
  const int32_t newChk = newPerson.GetIdChkSum();
  // Every matching person is remapped in the one list, so the result holds
  // every change the count counts.
  for (int i = 0; i < persons.Count(); ++i) {
    const TPerson p = persons.GetPerson(i);
    const int32_t chk = p.GetIdChkSum();
    if (!RegRefSameNameCode(p, oldPerson) || chk == newChk) continue;
    for (int k = 0; k < regs.Count(); ++k) {
      TRegistration r = regs.GetRegistration(k);
      for (size_t j = 0; j < r.LstRefPersIndex.size() && j < r.LstRefPersChkSum.size(); ++j)
        if (r.LstRefPersIndex[j] >= 0 && r.LstRefPersChkSum[j] == chk) r.LstRefPersChkSum[j] = newChk, ++count;
      regs.SetRegistration(k, r);
    }
  }
  return count;
}

QString RemapDeedIdInRegistrationsCsv(const QString& regsCsv, const QString& deedsCsv, const TDeed& oldDeed,
                                      const TDeed& newDeed, int& count) {
  count = 0;
  if (regsCsv.isEmpty() || deedsCsv.isEmpty()) return regsCsv;
  TDeedList deeds;
  if (!deeds.LoadFromCsvString(deedsCsv, kRegRefSep)) return regsCsv;
  TRegistrationList regs;
  if (!regs.LoadFromCsvString(regsCsv, kRegRefSep)) return regsCsv;
  const int32_t newChk = newDeed.GetIdChkSum();
  for (int i = 0; i < deeds.Count(); ++i) {
    const TDeed d = deeds.GetDeed(i);
    const int32_t chk = d.GetIdChkSum();
    if (!d.IsEqualWith(oldDeed) || chk == newChk) continue;
    for (int k = 0; k < regs.Count(); ++k) {
      TRegistration r = regs.GetRegistration(k);
      if (r.RefDeedChkSum != chk) continue;
      r.RefDeedChkSum = newChk, ++count;
      regs.SetRegistration(k, r);
    }
  }
  return count > 0 ? regs.SaveToCsvString(kRegRefSep) : regsCsv;
}

QString RelinkDeedsInRegistrationsCsv(const QString& regsCsv, const QString& deedsCsv) {
  if (regsCsv.isEmpty()) return regsCsv;
  TRegistrationList regs;
  if (!regs.LoadFromCsvString(regsCsv, kRegRefSep)) return regsCsv;
  TDeedList deeds;
  if (!deedsCsv.isEmpty()) deeds.LoadFromCsvString(deedsCsv, kRegRefSep);
  for (int k = 0; k < regs.Count(); ++k) {
    TRegistration r = regs.GetRegistration(k);
    const int32_t chk = r.RefDeedChkSum;
    r.RefDeedIndex = -1, r.RefDeedChkSum = 0;
    for (int i = 0; i < deeds.Count(); ++i)
      if (deeds.GetDeed(i).GetIdChkSum() == chk) r.RefDeedIndex = i, r.RefDeedChkSum = chk;
    regs.SetRegistration(k, r);
  }
  return regs.SaveToCsvString(kRegRefSep);
}

QString DeleteRegistrationsOfDeedCsv(const QString& regsCsv, const TDeed& deed, int& count) {
  count = 0;
  if (regsCsv.isEmpty()) return regsCsv;
  TRegistrationList regs;
  if (!regs.LoadFromCsvString(regsCsv, kRegRefSep)) return regsCsv;
  const int32_t chk = deed.GetIdChkSum();
  for (int k = regs.Count() - 1; k >= 0; --k)
    if (regs.GetRegistration(k).RefDeedChkSum == chk) regs.Delete(k), ++count;
  return regs.SaveToCsvString(kRegRefSep);
}

QString GetTextNumeFromCsvPers(const QString& personsCsv, const QString& sep) {
  return GetTextNumeFromCsvPersExt(personsCsv, sep, QString(), false, false);
}

QString GetTextNumeFromCsvPersExt(const QString& personsCsv, const QString& sep, const QString& regsCsv,
                                  bool addSiAltii, bool sortByQuota) {
  if (personsCsv.isEmpty()) return {};
  TPersonList persons;
  if (!persons.LoadFromCsvString(personsCsv, kRegRefSep) || persons.Count() == 0) return {};
  if (persons.Count() == 1 || (!addSiAltii && !sortByQuota)) return persons.GetAllNames(sep);
  if (sortByQuota && !regsCsv.isEmpty()) {
    TRegistrationList regs;
    if (regs.LoadFromCsvString(regsCsv, kRegRefSep) && regs.Count() > 1) {
      regs.SetSupPropPosToPersons(QStringLiteral("TEREN"), 100, persons, {3}, true, true);
      persons.SortReverseBySupProp();
    }
  }
  return persons.GetPerson(0).GetTextNume() + QString::fromUtf8(" şi alţii");
}

QString GetTextTitluFromCsvDeeds(const QString& defaultText, const QString& deedsCsv, const TParcela* parcel,
                                 bool addPts) {
  if (!parcel) return defaultText;
  TStringList titles;
  titles.SetCaseSensitive(true);
  parcel->SubParceleList.SaveAllTitluPropToList(&titles, false, false);
  if (titles.Count() == 0) return defaultText;
  if (!deedsCsv.isEmpty()) {
    TDeedList deeds;
    if (deeds.LoadFromCsvString(deedsCsv, kRegRefSep) && deeds.Count() > 0) deeds.AddDataToDeedFromList(&titles, addPts);
  }
  return titles.ToStringList().join(kRegRefSep);
}

QString GetTextPersWithRights(const TPersonList& persons, const TRegistrationList& regs,
                              const TRightTypeParts2& rights, const QString& sep) {
  if (persons.Count() == 0 || regs.Count() == 0) return {};
  ClearJoinList();
  for (const TRegistration& r : regs.Items()) {
    if (!RegRefIsOwnerEntry(r, rights)) continue;
    for (const int32_t idx : r.LstRefPersIndex)
      if (idx >= 0 && idx < persons.Count()) AddToJoinList(persons.GetPerson(idx).GetTextNume(), false, false);
  }
  const QString out = GetJoinListText(sep, sep);
  ClearJoinList();
  return out;
}

void GetPersonsWithRights(const TPersonList& source, TPersonList& target, const TRegistrationList& regs,
                          const TRightTypeParts2& rights, bool avoidExisting) {
  target.Clear();
  if (source.Count() == 0 || regs.Count() == 0) return;
  for (const TRegistration& r : regs.Items()) {
    if (!RegRefIsOwnerEntry(r, rights)) continue;
    for (const int32_t idx : r.LstRefPersIndex) {
      if (idx < 0 || idx >= source.Count()) continue;
      const TPerson p = source.GetPerson(idx);
      if (!avoidExisting || target.FindPerson(p) < 0) target.Add(p);
    }
  }
}

void GetDeedsOfRegistrations(const TDeedList& source, TDeedList& target, const TRegistrationList& regs,
                             bool onlyRights, bool avoidExisting) {
  target.Clear();
  if (source.Count() == 0 || regs.Count() == 0) return;
  for (const TRegistration& r : regs.Items()) {
    if (r.LBPartType != 2 || r.RefDeedIndex < 0 || r.RefDeedIndex >= source.Count()) continue;
    if (onlyRights && !RegRefIsOwnerEntry(r, {})) continue;
    target.Add(source.GetDeed(r.RefDeedIndex), avoidExisting);
  }
}

void RemoveDuplicatePersons(TLstPerson& persons) {
  if (persons.size() < 2) return;
  TPersonList seen;
  for (const TPerson& p : persons)
    if (seen.FindPerson(p) < 0) seen.Add(p);
  persons.clear();
  for (int i = 0; i < seen.Count(); ++i) persons.push_back(seen.GetPerson(i));
}

bool HasContestedInState(const QString& contestedCsv, const QString& state) {
  TContestedList list;
  if (!list.LoadFromCsvString(contestedCsv, kRegRefSep) || list.Count() == 0) return false;
  const QByteArray want = UnicodeToAscii(state).toUpper();
  if (want == "ORICARE") return true;
  for (int i = 0; i < list.Count(); ++i) {
    const QByteArray s = UnicodeToAscii(list.GetContested(i).Stare).toUpper();
    if (s == want || (s.isEmpty() && want == "NEALOCATA")) return true;
  }
  return false;
}

}  // namespace plovit::cadastre

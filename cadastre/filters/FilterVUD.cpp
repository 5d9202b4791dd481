#include "FilterVUD.h"

#include <algorithm>

#include "Deed.h"
#include "DeedList.h"
#include "DeedTypes.h"
#include "MyIniFis.h"
#include "RegistrationList.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

QString FilterKey(const char* base, int i) { return QLatin1String(base) + QString::number(i); }

}  // namespace

// ---------------------------------------------------------------- update filter

bool TFilterUpdImob::FindDeed(const cadastre::TDeed& deed) const {
  for (const TDeedIdx& e : LstDeedIdx)
    if (deed.IsEqualWith(e.Number, e.Data)) return true;
  return false;
}

bool TFilterUpdImob::AddFindedToDeedLst(const cadastre::TDeedList& src, cadastre::TDeedList* dst) const {
  if (!HasKeepDeeds() || src.Count() == 0 || !dst) return false;
  const int before = dst->Count();
  for (const TDeedIdx& e : LstDeedIdx) {
    const int i = src.FindDeedNrData(e.Number, e.Data);
    if (i < 0) continue;
    cadastre::TDeed d = src.GetDeed(i);
    d.DeedId = i;
    d.RegImpAllPers = e.RegImpAllPers;
    dst->Add(d, true);
  }
  return dst->Count() != before;
}

bool TFilterUpdImob::AddFindedToRegLst(int32_t firstDeedIndex, int32_t firstPosition,
                                       const cadastre::TDeedList& keptDeeds, const cadastre::TRegistrationList& src,
                                       cadastre::TRegistrationList* dst) const {
  if (!HasKeepDeeds() || keptDeeds.Count() == 0 || src.Count() == 0 || !dst) return false;
  const int before = dst->Count();
  int32_t position = firstPosition;
  for (int k = 0; k < keptDeeds.Count(); ++k) {
    const cadastre::TDeed deed = keptDeeds.GetDeed(k);
    for (const cadastre::TRegistration& r : src.Items()) {
      if (r.RefDeedIndex != deed.DeedId) continue;
      cadastre::TRegistration copy = r;
      copy.RefDeedIndex = firstDeedIndex + k;
      copy.Position = position++;
      copy.RegImpAllPers = deed.RegImpAllPers;
      dst->Add(copy);
    }
  }
  return dst->Count() != before;
}

void TFilterUpdImob::ReadFromIniFile(const TIniFis* p, const QString& sec) {
  if (!p) return;
  const TIniFis& ini = *p;
  Clear();
  auto boolean = [&](const char* key, bool& v) { v = ini.ReadBool(sec, QLatin1String(key), v); };
  boolean("CritIdTeren", CritIdTeren), boolean("CritNrIE", CritNrIE), boolean("CritNrCad", CritNrCad);
  boolean("CritStrNrPost", CritStrNrPost), boolean("CritTarlaParc", CritTarlaParc);
  boolean("LockContest", LockContest), boolean("KeepPers", KeepPers), boolean("UseCnpCui", UseCnpCui);
  boolean("KeepDeeds", KeepDeeds);
  const int n = ini.ReadInteger(sec, QStringLiteral("DeedIdxCount"), 0);
  // A damaged count cannot make the list take all memory: at most 100000.
  LstDeedIdx.assign(size_t(std::max(0, std::min(n, 100000))), TDeedIdx());
  for (int i = 0; i < int(LstDeedIdx.size()); ++i) {
    TDeedIdx& e = LstDeedIdx[size_t(i)];
    e.Number = ini.ReadString(sec, FilterKey("DeedIdx_Nr", i), QString());
    e.Data = ini.ReadDate(sec, FilterKey("DeedIdx_Dt", i), 0);
    e.RegImpAllPers = ini.ReadBool(sec, FilterKey("DeedIdx_Ri", i), false);
  }
}

void TFilterUpdImob::WriteToIniFile(TIniFis* ini, const QString& sec) const {
  if (!ini) return;
  auto boolean = [&](const char* key, bool v) { ini->WriteBool(sec, QLatin1String(key), v); };
  boolean("CritIdTeren", CritIdTeren), boolean("CritNrIE", CritNrIE), boolean("CritNrCad", CritNrCad);
  boolean("CritStrNrPost", CritStrNrPost), boolean("CritTarlaParc", CritTarlaParc);
  boolean("LockContest", LockContest), boolean("KeepPers", KeepPers), boolean("UseCnpCui", UseCnpCui);
  boolean("KeepDeeds", KeepDeeds);
  ini->WriteInteger(sec, QStringLiteral("DeedIdxCount"), int32_t(LstDeedIdx.size()));
  for (int i = 0; i < int(LstDeedIdx.size()); ++i) {
    const TDeedIdx& e = LstDeedIdx[size_t(i)];
    ini->WriteString(sec, FilterKey("DeedIdx_Nr", i), e.Number);
    ini->WriteDate(sec, FilterKey("DeedIdx_Dt", i), e.Data);
    ini->WriteBool(sec, FilterKey("DeedIdx_Ri", i), e.RegImpAllPers);
  }
}

// ---------------------------------------------------------------- attach filter

bool TFilterAttDeed::FindDeed(const cadastre::TDeed& deed) const {
  for (const TDeedAtt& e : LstDeedAtt) {
    if (e.DeedType == -1 && e.Authority.isEmpty()) continue;
    if (deed.IsEqualWith(e.DeedType, e.Authority)) return true;
  }
  return false;
}

bool TFilterAttDeed::SelectsImob(bool hasCF, bool hasIE, bool hasCad) const {
  switch (SelImobType) {
    case fsitWithCForIE: return hasCF || hasIE;
    case fsitWithCadNoIE: return hasCad && !hasIE;
    case fsitNoCadNoCFnoIE: return !hasCad && !hasCF && !hasIE;
    default: return true;
  }
}

void TFilterAttDeed::ReadFromIniFile(const TIniFis* p, const QString& sec) {
  if (!p) return;
  const TIniFis& ini = *p;
  Clear();
  auto boolean = [&](const char* key, bool& v) { v = ini.ReadBool(sec, QLatin1String(key), v); };
  boolean("LockDescImob", LockDescImob), boolean("LockTitlPers", LockTitlPers), boolean("LockActe", LockActe);
  if (IsSystematicMode) boolean("LockContest", LockContest);
  else boolean("LockInfoSupl", LockInfoSupl);
  boolean("AvoidDeeds", AvoidDeeds);
  SelImobType = ini.ReadInteger(sec, QStringLiteral("SelImobType"), SelImobType);
  const int n = ini.ReadInteger(sec, QStringLiteral("DeedAttCount"), 0);
  LstDeedAtt.assign(size_t(std::max(0, std::min(n, 100000))), TDeedAtt());
  for (int i = 0; i < int(LstDeedAtt.size()); ++i) {
    TDeedAtt& e = LstDeedAtt[size_t(i)];
    e.Authority = ini.ReadString(sec, FilterKey("DeedIdx_Aut", i), QString());
    const uint16_t t = cadastre::GetDeedTypeIndexByCode(ini.ReadString(sec, FilterKey("DeedIdx_Dty", i), QString()));
    e.DeedType = t == cadastre::kDeedNone ? int16_t(-1) : int16_t(t);
  }
}

void TFilterAttDeed::WriteToIniFile(TIniFis* ini, const QString& sec) const {
  if (!ini) return;
  auto boolean = [&](const char* key, bool v) { ini->WriteBool(sec, QLatin1String(key), v); };
  boolean("LockDescImob", LockDescImob), boolean("LockTitlPers", LockTitlPers), boolean("LockActe", LockActe);
  if (IsSystematicMode) boolean("LockContest", LockContest);
  else boolean("LockInfoSupl", LockInfoSupl);
  boolean("AvoidDeeds", AvoidDeeds);
  ini->WriteInteger(sec, QStringLiteral("SelImobType"), SelImobType);
  ini->WriteInteger(sec, QStringLiteral("DeedAttCount"), int32_t(LstDeedAtt.size()));
  for (int i = 0; i < int(LstDeedAtt.size()); ++i) {
    const TDeedAtt& e = LstDeedAtt[size_t(i)];
    ini->WriteString(sec, FilterKey("DeedIdx_Aut", i), e.Authority);
    ini->WriteString(sec, FilterKey("DeedIdx_Dty", i),
                     e.DeedType < 0 ? QString() : cadastre::GetDeedTypeItem(e.DeedType).idSh);
  }
}

void TFilterAttDeed::ReadFromIniFile(const QString& fileName, const QString& section) {
  const TIniFis ini(fileName, true);
  ReadFromIniFile(&ini, section);
}

}  // namespace plovit::cadastre

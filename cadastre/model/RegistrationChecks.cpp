// The whole-list check of the registrations of a property, the deeds no
// registration uses, doubles, ownership quota sums and the holders' shares of
// a parcel's area.
#include <QStringList>

#include "FctMat.h"
#include "FctStr.h"
#include "PersonList.h"
#include "RecordOps.h"
#include "RecordTexts.h"
#include "RegistrationList.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

constexpr double kRegChkNoQuota = 1e-8;
constexpr double kRegChkQuotaTol = 1e-5;
constexpr double kRegChkExcess = 1.00001;

QString RegChkName(const QString& entryText) { return entryText.section(u';', 0, 0).trimmed(); }

bool RegChkIsOwnership(const TRegistration& r, const TRightTypeParts2& rights) {
  return r.HasRightsPart2({kRegIntab, kRegProvizorie}, rights);
}

}  // namespace

double TRegistrationList::SumCotaRef(const QString& entry) const {
  double sum = 0;
  for (const TRegistration& r : FItems)
    if (r.LBPartType == 2 && r.RightIndex == 3 && r.ParcExist(entry)) sum += r.GetQuotaValue();
  return sum;
}

bool TRegistrationList::AreDoubles(int& index1, int& index2, int32_t& idChkSum) const {
  idChkSum = 0;
  const bool found = recordops::FindFirstPair(
      FItems, [](const TRegistration& r) { return r.IsValid(); },
      [](const TRegistration& a, const TRegistration& b) { return a.AppNo == 0 && a.IsEgualWith(b, false); }, index1,
      index2);
  if (found) idChkSum = FItems[size_t(index1)].GetIdChkSum();
  return found;
}

bool TRegistrationList::IsValidAll(int& indexErr1, int& indexErr2, int& errNo, int32_t& idChkSum, QString& strErr1,
                                   QString& strErr2) const {
  indexErr1 = indexErr2 = errNo = -1;
  idChkSum = 0;
  strErr1.clear(), strErr2.clear();
  auto fail = [&](int no, int index) {
    errNo = no;
    if (index >= 0) indexErr1 = index, idChkSum = FItems[size_t(index)].GetIdChkSum();
    return false;
  };
  if (FItems.empty()) return fail(220, -1);
  for (size_t i = 0; i < FItems.size(); ++i) {
    int no = -1;
    if (!FItems[i].IsValidAll(no, strErr1, strErr2)) return fail(no, int(i));
  }
  {
    int i1 = -1, i2 = -1;
    int32_t chk = 0;
    if (AreDoubles(i1, i2, chk)) {
      errNo = 221, indexErr1 = i1, indexErr2 = i2, idChkSum = chk;
      return false;
    }
  }
  for (size_t i = 0; i < FItems.size(); ++i)
    for (const QString& ref : FItems[i].LstRefParc)
      if (!StrLstRefParc.contains(ref)) {
        strErr1 = ref;
        return fail(224, int(i));
      }
  const int entries = int(StrLstRefParc.size());
  auto isBuilding = [&](int e) { return LstRefParcType[size_t(e)] == tiConstr; };
  auto isBuildingOrUnit = [&](int e) { return LstRefParcType[size_t(e)] != tiTeren; };
  auto named = [&](const QString& name) {
    for (const TRegistration& r : FItems)
      if (r.ParcExist(name)) return true;
    return false;
  };
  for (int e = 0; e < entries; ++e) {
    const QString& name = StrLstRefParc.at(e);
    const bool used = (isBuildingOrUnit(e) && !LstRefParcHasActe[size_t(e)]) || (isBuilding(e) && HasRefToUI(name)) ||
                      (isBuilding(e) && LstRefParcHasUI[size_t(e)] && !cadastre::IsSystematicMode) || named(name);
    if (!used) {
      strErr1 = name;
      return fail(223, -1);
    }
  }
  for (int e = 0; e < entries; ++e) {
    if (!isBuildingOrUnit(e) || LstRefParcHasActe[size_t(e)]) continue;
    for (size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i].ParcExist(StrLstRefParc.at(e))) {
        strErr1 = StrLstRefParc.at(e);
        return fail(isBuilding(e) ? 2241 : 2242, int(i));
      }
  }
  for (int e = 0; e < entries; ++e) {
    if (!isBuilding(e) || !HasRefToUI(StrLstRefParc.at(e))) continue;
    for (size_t i = 0; i < FItems.size(); ++i)
      if (RegChkIsOwnership(FItems[i], {3}) && FItems[i].ParcExist(StrLstRefParc.at(e))) {
        strErr1 = StrLstRefParc.at(e);
        return fail(2243, int(i));
      }
  }
  for (size_t i = 0; i < FItems.size(); ++i)
    for (size_t k = 0; k < FItems[i].LstRefPersIndex.size(); ++k)
      if (IndexOfPerson(FItems[i].LstRefPersIndex[k], FItems[i].RefPersChkSum(k)) < 0) return fail(225, int(i));
  for (int p = 0; p < LstRefPersReg.size(); ++p) {
    bool used = false;
    for (const TRegistration& r : FItems) used = used || r.PersExist(p, GetRefPersChkSum(p));
    if (!used) {
      errNo = 167, strErr1 = LstRefPersReg.at(p), idChkSum = GetRefPersChkSum(p);
      return false;
    }
  }
  for (size_t i = 0; i < FItems.size(); ++i)
    if (IndexOfDeed(FItems[i].RefDeedIndex, FItems[i].RefDeedChkSum) < 0) {
      errNo = 226, indexErr1 = int(i);
      return false;
    }
  for (int e = 0; e < entries; ++e) {
    const QString& name = StrLstRefParc.at(e);
    bool has = (isBuildingOrUnit(e) && (LstRefParcHasUI[size_t(e)] || !LstRefParcHasActe[size_t(e)])) ||
               (isBuilding(e) && HasRefToUI(name));
    for (const TRegistration& r : FItems) has = has || (r.HasRightsPart2({}, {3}) && r.ParcExist(name));
    if (!has) {
      strErr1 = name;
      return fail(227, -1);
    }
  }
  if (!HasNrCForIE)
    for (size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i].AppNo > 0) return fail(2271, int(i));
  for (int e = 0; e < entries; ++e) {
    const double sum = SumCotaRef(StrLstRefParc.at(e));
    const bool ok = sum <= kRegChkNoQuota || SameReal(sum, 1.0, kRegChkQuotaTol) || (sum >= kRegChkExcess && AccExcCota);
    if (!ok) {
      strErr1 = StrLstRefParc.at(e);
      return fail(222, -1);
    }
  }
  return true;
}

bool TRegistrationList::AtentDate(int indexCol, int indexRow, const TShowAtentMsgDate& show) const {
  bool any = false;
  for (int k = 0; k < LstRefDeedReg.Count(); ++k) {
    const TDeed d = LstRefDeedReg.GetDeed(k);
    const int32_t chk = d.GetIdChkSum();
    bool used = false;
    for (const TRegistration& r : FItems) used = used || (r.RefDeedIndex == k && r.RefDeedChkSum == chk);
    if (used) continue;
    any = true;
    if (show) show(515, indexCol, indexRow, k, -1, chk, d.GetText(true, false, false, false));
  }
  return any;
}

bool TRegistrationList::SumCotaExcedUnity() const {
  for (const QString& e : StrLstRefParc)
    if (SumCotaRef(e) >= kRegChkExcess) return true;
  return false;
}

QString TRegistrationList::SumTotalCoteRef() const {
  QString out;
  for (const QString& e : StrLstRefParc) {
    const double sum = SumCotaRef(e);
    QString v = RealToStrGen(sum);
    if (!v.contains(u'.')) v = RealToStrFix(sum, 1);
    out += (e == QStringLiteral("TEREN") ? QStringLiteral("T") : e) + u'=' + v + QStringLiteral("; ");
  }
  out = out.trimmed();
  if (out.endsWith(u';')) out.chop(1);
  return out;
}

void TRegistrationList::SetSupPropPosToPersons(const QString& refParc, double sup, TPersonList& persons,
                                               const TRightTypeParts2& rights, bool useFindIdxPers,
                                               bool applyQuota) const {
  for (int i = 0; i < persons.Count(); ++i) {
    TPerson p = persons.GetPerson(i);
    p.SupUtl = false, p.SupProp = 0, p.SupPos = 0;
    persons.SetPerson(i, p);
  }
  if (FItems.empty() || persons.Count() == 0) return;
  auto takes = [&](const TRegistration& r) {
    return !r.LstRefPersIndex.empty() && r.ParcExist(refParc) && (RegChkIsOwnership(r, rights) || r.IsInPossession());
  };
  auto apply = [&](TPerson& p, const TRegistration& r) {
    const double share = applyQuota ? r.GetQuotaValue() / double(r.LstRefPersIndex.size()) : 1.0;
    p.SupUtl = true;
    if (RegChkIsOwnership(r, rights)) p.SupProp += sup * share;
    else p.SupPos += sup * share;
  };
  if (!useFindIdxPers) {
    for (const TRegistration& r : FItems) {
      if (!takes(r)) continue;
      for (const int32_t idx : r.LstRefPersIndex) {
        if (idx < 0 || idx >= persons.Count()) continue;
        TPerson p = persons.GetPerson(idx);
        apply(p, r);
        persons.SetPerson(idx, p);
      }
    }
    return;
  }
  for (int i = 0; i < persons.Count(); ++i) {
    TPerson p = persons.GetPerson(i);
    const int32_t chk = p.GetIdChkSum();
    for (const TRegistration& r : FItems) {
      if (!takes(r)) continue;
      for (const int32_t c : r.LstRefPersChkSum)
        if (c == chk) apply(p, r);
    }
    persons.SetPerson(i, p);
  }
}

QString TRegistrationList::GetAllPersWith(uint8_t lbPartType, const TRegTypes& regTypes,
                                          const TRightTypeParts2& rights2, const TRightTypeParts3& rights3,
                                          bool addInPossession, bool sortNames, bool skipUnidentified,
                                          bool skipDefunct) const {
  ClearJoinList();
  const QString unidentified = FormatNume(QStringLiteral("Proprietar neidentificat"));
  QStringList names;
  for (const TRegistration& r : FItems) {
    if (r.LstRefPersIndex.empty() || r.LBPartType != lbPartType) continue;
    const bool take = (lbPartType == 2 && r.HasRightsPart2(regTypes, rights2)) ||
                      (lbPartType == 3 && r.HasRightsPart3(regTypes, rights3)) ||
                      (addInPossession && r.IsInPossession());
    if (!take) continue;
    for (const int32_t idx : r.LstRefPersIndex) {
      if (idx < 0 || idx >= LstRefPersReg.size()) continue;
      const QString name = RegChkName(LstRefPersReg.at(idx));
      if (name.isEmpty() || names.contains(name)) continue;
      if (skipUnidentified && name == unidentified) continue;
      if (skipDefunct && name.startsWith(QStringLiteral("Defunct"))) continue;
      names.append(name);
    }
  }
  if (sortNames) SortRomanian(names);
  for (const QString& n : names) AddToJoinList(n, false, false);
  const QString out = GetJoinListText(cadastre::SepEnum, cadastre::SepFinEnum);
  ClearJoinList();
  return out;
}

bool TRegistrationList::HasRightsPart2(const TRegTypes& regTypes, const TRightTypeParts2& rights) const {
  for (const TRegistration& r : FItems)
    if (r.HasRightsPart2(regTypes, rights)) return true;
  return false;
}
bool TRegistrationList::HasRightsPart3(const TRegTypes& regTypes, const TRightTypeParts3& rights) const {
  for (const TRegistration& r : FItems)
    if (r.HasRightsPart3(regTypes, rights)) return true;
  return false;
}
bool TRegistrationList::HasInPossession() const {
  for (const TRegistration& r : FItems)
    if (r.IsInPossession()) return true;
  return false;
}
bool TRegistrationList::IsAtDispComisLoc() const {
  return FItems.size() == 2 && FItems[0].RegType == kRegPosesie && FItems[1].IsAtDispComLoc();
}

}  // namespace plovit::cadastre

#include "RegistrationList.h"

#include <QBuffer>
#include <algorithm>
#include <cmath>
#include <new>

#include "FctStr.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "ModelStream.h"
#include "PersonList.h"
#include "RecordOps.h"
#include "RegistrationForms.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"

namespace plovit::cadastre {

namespace {
TClipFormat RegListClipFormat() { return RegisterClipboardFormat(QString::fromUtf16(kClipFormatRegistration)); }
}  // namespace

void TRegistrationList::Clear() {
  AccExcCota = false;
  FItems.clear();
}

void TRegistrationList::Add(const TRegistrationList& other, bool avoidExisting) {
  for (const TRegistration& r : other.FItems)
    if (!avoidExisting || FindRegistration(r) < 0) Add(r);
}
void TRegistrationList::Insert(int index, const TRegistration& r) { recordops::Insert(FItems, index, r); }
void TRegistrationList::Delete(int index) { recordops::Delete(FItems, index); }
void TRegistrationList::Delete(int fromIndex, int toIndex) { recordops::DeleteRange(FItems, fromIndex, toIndex); }
TRegistration TRegistrationList::GetRegistration(int index) const { return recordops::Get(FItems, index); }
void TRegistrationList::SetRegistration(int index, const TRegistration& r) { recordops::Set(FItems, index, r); }

int TRegistrationList::GetCountPart2() const {
  return int(std::count_if(FItems.begin(), FItems.end(), [](const TRegistration& r) { return r.LBPartType == 2; }));
}
int TRegistrationList::GetCountPart3() const {
  return int(std::count_if(FItems.begin(), FItems.end(), [](const TRegistration& r) { return r.LBPartType == 3; }));
}

void TRegistrationList::SetImobStrList(const QString& strImob) {
  TImobil imob;
  const bool read = imob.LoadFromCsvString(strImob, u',');
  SetImobList(read ? &imob : nullptr);
}

void TRegistrationList::SetImobList(const TImobil* read) {
  LstRefParcHasActe.clear(), LstRefParcHasUI.clear(), LstRefParcType.clear();
  StrLstRefParc.clear(), StrLstSupParc.clear(), ValLstSupParc.clear();
  if (!read) return;
  const TImobil& imob = *read;
  auto append = [&](const QString& name, const QString& area, bool acte, bool ui, TTypeImob type) {
    StrLstRefParc.append(name);
    StrLstSupParc.append(area);
    ValLstSupParc.push_back(StrToRealOr0(area.mid(3)));
    LstRefParcHasActe.push_back(acte);
    LstRefParcHasUI.push_back(ui);
    LstRefParcType.push_back(type);
  };
  for (int i = 0; i < imob.Parcele.Count(); ++i) {
    const TParcela* p = imob.GetParcela(i);
    if (!p) continue;
    HasNrCForIE = !imob.FNrCF.isEmpty() || !imob.FNrIE.isEmpty();
    const bool teren = p->IsTeren();
    const TConstrInfo& ci = p->ConstrInfo();
    const bool hasUI = !teren && ci.GetCountIU() > 0;
    append(p->Nume(), QStringLiteral("SM=") + SupToStr(p->Area()), !teren && ci.AreActe, hasUI,
           teren ? tiTeren : tiConstr);
    if (!hasUI) continue;
    for (const TIUinfo& u : ci.LstIUinfo)
      if (!u.IsEmpty()) append(u.GetConstrName(), QStringLiteral("SU=") + SupToStr(u.Sutila), ci.AreActe, false, tiUI);
  }
}

void TRegistrationList::SetPersStrList(const QString& strPers) {
  TPersonList persons;
  const bool read = persons.LoadFromCsvString(strPers, u',');
  SetPersList(read ? &persons : nullptr);
}

void TRegistrationList::SetPersList(const TPersonList* persons) {
  LstRefPersReg.clear(), LstRefPersChkSum.clear(), LstRefPersTypeReg.clear();
  if (!persons) return;
  for (int i = 0; i < persons->Count(); ++i) {
    const TPerson& p = persons->GetPerson(i);
    LstRefPersReg.append(p.GetTextNumeWithCnpCuiTip(true, true, QStringLiteral(";"), false));
    LstRefPersChkSum.push_back(p.GetIdChkSum());
    LstRefPersTypeReg.push_back(p.PersType);
  }
}

void TRegistrationList::SetDeedStrList(const QString& strDeed) {
  TDeedList deeds;
  const bool read = deeds.LoadFromCsvString(strDeed, u',');
  SetDeedList(read ? &deeds : nullptr);
}

void TRegistrationList::SetDeedList(const TDeedList* deeds) {
  StrLstFileScan.clear();
  LstRefDeedReg.Clear();
  if (!deeds) return;
  for (int i = 0; i < deeds->Count(); ++i) {
    const TDeed& d = deeds->GetDeed(i);
    LstRefDeedReg.Add(d, false);
    StrLstFileScan.append(ExpandModelFileName(d.ScanFile));
  }
}

void TRegistrationList::SetAllStrList(const QString& strImob, const QString& strPers, const QString& strDeed) {
  SetImobStrList(strImob);
  SetPersStrList(strPers);
  SetDeedStrList(strDeed);
}

void TRegistrationList::SetAllLists(const TImobil* imob, const TPersonList* persons, const TDeedList* deeds) {
  SetImobList(imob);
  SetPersList(persons);
  SetDeedList(deeds);
}

void TRegistrationList::SetRefDeed(int index, int32_t indexDeed, const QString& strDeed) {
  if (!InRange(index)) return;
  FItems[size_t(index)].RefDeedIndex = indexDeed;
  FItems[size_t(index)].RefDeedChkSum = StrChecksum(strDeed);
}
void TRegistrationList::AddRefParc(int index, const QString& name) {
  if (InRange(index)) FItems[size_t(index)].AddRefParc(name);
}
void TRegistrationList::AddRefPers(int index, int32_t indexPers, int32_t chkSum) {
  if (InRange(index)) FItems[size_t(index)].AddRefPers(indexPers, chkSum);
}
int32_t TRegistrationList::GetRefPersChkSum(int index) const {
  return index >= 0 && size_t(index) < LstRefPersChkSum.size() ? LstRefPersChkSum[size_t(index)] : 0;
}
int TRegistrationList::IndexOfPerson(int32_t persIndex, int32_t persChkSum) const {
  return persIndex >= 0 && size_t(persIndex) < LstRefPersChkSum.size() && LstRefPersChkSum[size_t(persIndex)] == persChkSum
             ? persIndex
             : -1;
}
int TRegistrationList::IndexOfDeed(int32_t deedIndex, int32_t deedChkSum) const {
  return deedIndex >= 0 && deedIndex < LstRefDeedReg.Count() && LstRefDeedReg.GetDeed(deedIndex).GetIdChkSum() == deedChkSum ? deedIndex
                                                                                                        : -1;
}
int TRegistrationList::GetDeedsCount(int32_t deedIndex, int32_t deedChkSum) const {
  if (deedIndex < 0 || deedChkSum == 0) return 0;
  return int(std::count_if(FItems.begin(), FItems.end(), [&](const TRegistration& r) {
    return r.RefDeedIndex == deedIndex && r.RefDeedChkSum == deedChkSum;
  }));
}

namespace {
template <typename Pred>
int RegListFirst(const std::vector<TRegistration>& v, Pred pred) {
  for (size_t i = 0; i < v.size(); ++i)
    if (pred(v[i])) return int(i);
  return -1;
}
}  // namespace

int TRegistrationList::FindRegistration(int32_t registId) const {
  if (registId <= 0) return -1;
  return RegListFirst(FItems, [&](const TRegistration& r) { return r.RegistId == registId; });
}
int TRegistrationList::FindRegistration(const TRegistration& reg) const {
  return RegListFirst(FItems, [&](const TRegistration& r) { return r.IsEqualWith(reg); });
}
int TRegistrationList::FindRegistrationWithDeedChkSum(int32_t chkSum) const {
  return RegListFirst(FItems, [&](const TRegistration& r) { return r.RefDeedChkSum == chkSum; });
}
int TRegistrationList::FindRegistrationWithDeedIdx(int32_t deedIndex) const {
  return RegListFirst(FItems, [&](const TRegistration& r) { return r.RefDeedIndex == deedIndex; });
}
int TRegistrationList::FindRegIdChkSum(int32_t idChkSum) const {
  if (idChkSum == 0) return -1;
  return RegListFirst(FItems, [&](const TRegistration& r) { return r.GetIdChkSum() == idChkSum; });
}
bool TRegistrationList::HasRefToUI(const QString& refParc) const {
  return RegListFirst(FItems, [&](const TRegistration& r) { return r.HasRefToUI(refParc); }) >= 0;
}

namespace {
int RegListFindMask(const std::vector<TRegistration>& v, const QString& mask, int32_t& idChkSum,
                    bool (TRegistration::*has)(const QString&, bool) const) {
  if (mask.isEmpty()) return -1;
  const int i = RegListFirst(v, [&](const TRegistration& r) { return (r.*has)(mask, true); });
  if (i >= 0) idChkSum = v[size_t(i)].GetIdChkSum();
  return i;
}
}  // namespace

int TRegistrationList::FindRegDetaliiDrept(const QString& mask, int32_t& idChkSum) const {
  return RegListFindMask(FItems, mask, idChkSum, &TRegistration::HasDetaliiDrept);
}
int TRegistrationList::FindRegNota(const QString& mask, int32_t& idChkSum) const {
  return RegListFindMask(FItems, mask, idChkSum, &TRegistration::HasRegNota);
}
int TRegistrationList::FindRegObs(const QString& mask, int32_t& idChkSum) const {
  return RegListFindMask(FItems, mask, idChkSum, &TRegistration::HasRegObs);
}
bool TRegistrationList::HasRegWith(const std::function<bool(const TRegistration&)>& test, int32_t& idChkSum) const {
  const int i = RegListFirst(FItems, test);
  if (i < 0) return false;
  idChkSum = FItems[size_t(i)].GetIdChkSum();
  return true;
}

bool TRegistrationList::HasRegWithType(uint8_t regType, int32_t& idChkSum) const {
  return HasRegWith([=](const TRegistration& r) { return r.RegType == regType; }, idChkSum);
}
bool TRegistrationList::HasRegWithTitleType(uint8_t titleType, int32_t& idChkSum) const {
  return HasRegWith([=](const TRegistration& r) { return r.TitleType == titleType; }, idChkSum);
}
bool TRegistrationList::HasRegWithNrCer(int32_t& idChkSum) const {
  return HasRegWith([](const TRegistration& r) { return r.AppNo > 0; }, idChkSum);
}
bool TRegistrationList::HasRegWithNoNrCer(int32_t& idChkSum) const {
  return HasRegWith([](const TRegistration& r) { return r.AppNo == 0; }, idChkSum);
}
bool TRegistrationList::HasRegWithRefTeren(int32_t& idChkSum) const {
  return HasRegWith([](const TRegistration& r) { return r.LstRefParc.contains(QStringLiteral("TEREN")); }, idChkSum);
}
bool TRegistrationList::HasRegWithRefConstr(int32_t& idChkSum) const {
  return HasRegWith(
      [](const TRegistration& r) {
        return std::any_of(r.LstRefParc.cbegin(), r.LstRefParc.cend(),
                           [](const QString& p) { return p.startsWith(u'C'); });
      },
      idChkSum);
}
bool TRegistrationList::HasRegWithRefPers(int32_t& idChkSum) const {
  return HasRegWith([](const TRegistration& r) { return !r.LstRefPersIndex.empty(); }, idChkSum);
}
bool TRegistrationList::HasRegNoRefPers(int32_t& idChkSum) const {
  return HasRegWith([](const TRegistration& r) { return r.LstRefPersIndex.empty(); }, idChkSum);
}
bool TRegistrationList::HasRegWithDetaliiDrept(int32_t& idChkSum) const {
  return HasRegWith([](const TRegistration& r) { return !r.RightComment.isEmpty(); }, idChkSum);
}
bool TRegistrationList::HasRegWithObs(int32_t& idChkSum) const {
  return HasRegWith([](const TRegistration& r) { return !r.Comments.isEmpty(); }, idChkSum);
}
bool TRegistrationList::HasRegWithCota1(int32_t& idChkSum) const {
  return HasRegWith([](const TRegistration& r) { return r.Quota == QStringLiteral("1/1"); }, idChkSum);
}
bool TRegistrationList::HasRegWithNoCota1(int32_t& idChkSum) const {
  return HasRegWith([](const TRegistration& r) { return !r.Quota.isEmpty() && r.Quota != QStringLiteral("1/1"); },
                    idChkSum);
}
bool TRegistrationList::HasRegWithVal(int32_t& idChkSum) const {
  return HasRegWith([](const TRegistration& r) { return std::fabs(r.CurrencyAmount) >= 0.0001; }, idChkSum);
}
bool TRegistrationList::HasRegWithNoVal(int32_t& idChkSum) const {
  return HasRegWith([](const TRegistration& r) { return std::fabs(r.CurrencyAmount) < 0.0001; }, idChkSum);
}
bool TRegistrationList::HasRegInCfPart2(int32_t& idChkSum) const {
  return HasRegWith([](const TRegistration& r) { return r.LBPartType == 2; }, idChkSum);
}
bool TRegistrationList::HasRegInCfPart3(int32_t& idChkSum) const {
  return HasRegWith([](const TRegistration& r) { return r.LBPartType == 3; }, idChkSum);
}

void TRegistrationList::SortByRefPers() {
  auto key = [&](const TRegistration& r) {
    return r.GetTextAllPers(LstRefPersReg, LstRefPersChkSum) + QString::number(int32_t(r.LBPartType) * 1000 + r.Position);
  };
  std::stable_sort(FItems.begin(), FItems.end(),
                   [&](const TRegistration& a, const TRegistration& b) { return key(a) < key(b); });
}

QString TRegistrationList::GetAllTexts() const {
  QString out;
  for (const TRegistration& r : FItems) out += r.GetTextHintInfo() + QStringLiteral("\r\n");
  if (out.endsWith(QStringLiteral("\r\n"))) out.chop(2);
  return out.trimmed();
}

QString TRegistrationList::GetElemDifWith(const TRegistrationList& other) const {
  QStringList parts;
  if (Count() != other.Count()) parts.append(QString::fromUtf8("numărul de înscrieri"));
  for (const TRegistration& r : FItems) {
    const int k = other.FindRegistrationWithDeedChkSum(r.RefDeedChkSum);
    const QString deed = r.RefDeedIndex >= 0 && r.RefDeedIndex < LstRefDeedReg.Count()
                             ? LstRefDeedReg.GetDeed(r.RefDeedIndex).GetTextNrDataOrg(QStringLiteral("/"), true)
                             : QString();
    if (k < 0) {
      parts.append(QString::fromUtf8("înscrierea „") + r.GetTextIdentif(deed) +
                   QString::fromUtf8("” a fost omisă deoarece unele din informaţiile actului sunt diferite"));
    } else {
      const TRegistration s = other.GetRegistration(k);
      if (!r.IsEqualWith(s))
        parts.append(r.GetTextIdentif(deed) + QStringLiteral(" (") + r.GetElemDifWith(s, LstRefPersReg) + u')');
    }
  }
  // The record differences use the second word list; the first joins these.
  ClearJoinList();
  for (const QString& p : parts) AddToJoinList(p, true, false);
  const QString out = GetJoinListText(cadastre::SepEnum, cadastre::SepFinEnum);
  ClearJoinList();
  return out;
}

void TRegistrationList::SortByPosition() {
  // The part first, then the position: a key made of both would mix the
  // parts from position 1000 on.
  std::stable_sort(FItems.begin(), FItems.end(), [](const TRegistration& a, const TRegistration& b) {
    if (a.LBPartType != b.LBPartType) return a.LBPartType < b.LBPartType;
    return a.Position < b.Position;
  });
}

void TRegistrationList::RenumPosition() {
  int32_t p2 = 0, p3 = 0;
  for (TRegistration& r : FItems) {
    if (r.LBPartType == 2) r.Position = ++p2;
    else if (r.LBPartType == 3) r.Position = ++p3;
  }
}

int32_t TRegistrationList::GetLastPosition(uint8_t lbPartType) const {
  int32_t last = 0;
  for (const TRegistration& r : FItems)
    if (r.LBPartType == lbPartType && r.Position > last) last = r.Position;
  return last;
}

QString TRegistrationList::GetAllPosition() const {
  ClearJoinList();
  for (const TRegistration& r : FItems) AddToJoinList(QString::number(r.Position), true, true);
  const QString out = GetJoinListText(cadastre::SepEnum, cadastre::SepFinEnum);
  ClearJoinList();
  return out;
}

bool TRegistrationList::IsEqualWith(const TRegistrationList& other) const {
  if (Count() != other.Count()) return false;
  for (const TRegistration& r : FItems)
    if (other.FindRegistration(r) < 0) return false;
  return true;
}

QString TRegistrationList::SaveToCsvString(QChar sep) const {
  if (FItems.empty()) return {};
  // Made in one buffer: the text is sized once, to what it holds.
  regforms::TCsvOut out;
  out.B.reserve(8 + 192 * FItems.size());
  out.Num(Count());
  out.Ch(sep);
  for (const TRegistration& r : FItems) regforms::AppendRegCsv(r, out, sep);
  out.Str(BoolToFT(AccExcCota));
  out.Ch(sep);
  return out.Text();
}

bool TRegistrationList::LoadFromCsvString(const QString& str, QChar sep) {
  Clear();
  if (str.isEmpty()) return false;
  try {
    QString rest = str;
    const int32_t n = TakeIntFieldOr0(rest, sep);
    // Records are read while the text lasts; the count sizes nothing
    // beyond what a short list takes.
    FItems.reserve(size_t(std::clamp(n, 0, 16)));
    for (int32_t i = 0; i < n; ++i) {
      TRegistration r;
      if (!r.LoadFromCsvString(rest, sep)) {
        Clear();
        return false;
      }
      FItems.push_back(std::move(r));
    }
    AccExcCota = StrToBoolTF(TakeFieldChar(rest, sep, false, false), false);
  } catch (const std::bad_alloc&) {
    Clear();
    return false;
  }
  return true;
}

bool TRegistrationList::HasValuesInClipboard() const { return ClipboardHasFormat(RegListClipFormat()); }

void TRegistrationList::SaveToClipboard(const QString& otherText) const {
  regforms::SaveListToClipboard(FItems, QString::fromUtf16(kClipFormatRegistration), otherText,
                                [&](TRecWriter& w) { w.U8(AccExcCota ? 1 : 0); });
}

bool TRegistrationList::LoadFromClipboard() {
  // The records, then one AccExcCota byte.
  return regforms::LoadListFromClipboard(FItems, QString::fromUtf16(kClipFormatRegistration), 1,
                                         [&](TRecReader& r) {
                                           uint8_t acc = 0;
                                           if (r.U8(acc, "AccExcCota")) AccExcCota = acc != 0;
                                         });
}

}  // namespace plovit::cadastre

#include "Imobile.h"

#include "CodesVUD.h"
#include "FctStr.h"
#include "FisCoo.h"
#include "ModelSettings.h"
#include "VudGlobals.h"

#include <algorithm>

namespace plovit::cadastre {

namespace {
constexpr int8_t kImobileOperAlipDezlipUI = 3;
const QString kImobileCodeAlipDezlipUI = QStringLiteral("DU");
constexpr double kImobileMaxExtent = 1.6e306;
}  // namespace

QString ImobileOperCode(int8_t OperType) {
  if (OperType < 0) return {};
  if (OperType == kImobileOperAlipDezlipUI) return kImobileCodeAlipDezlipUI;
  return CodeText(ctOperType, OperType, 2);
}

int8_t ImobileOperTypeFromCode(const QString& Code) {
  if (Code.compare(kImobileCodeAlipDezlipUI, Qt::CaseInsensitive) == 0) return kImobileOperAlipDezlipUI;
  if (Code.isEmpty()) return -1;
  const uint8_t t = GetOperTypeFromCode(Code);
  return t == kCodeNone ? int8_t(-1) : int8_t(t);
}

TImobile::TImobile() : FLstAllTP(new TStringList) {}

TImobile::~TImobile() {
  Clear();
  delete FLstAllTP;
}

void TImobile::Clear() {
  FItems.clear();
  FLstInvPoint.clear();
  FXmin = FYmin = FXmax = FYmax = 0;
  FOperType = -1;
  FLotIniAlip = true;
}

void TImobile::CopyFrom(const TImobile* Imobile) {
  if (Imobile == this) return;
  Clear();
  if (!Imobile) return;
  FOperType = Imobile->FOperType;
  FLotIniAlip = Imobile->FLotIniAlip;
  Add(Imobile);
}

void TImobile::Add(TImobil* Value) {
  if (Value) FItems.emplace_back(Value);
}

void TImobile::Add(const TImobile* Imobile) {
  if (!Imobile || Imobile == this) return;
  for (const auto& im : Imobile->FItems) AddNew(im.get());
}

void TImobile::AddNew(const TImobil* Value) {
  if (!Value) return;
  auto copy = std::make_unique<TImobil>();
  copy->CopyFrom(Value);
  FItems.push_back(std::move(copy));
}

void TImobile::Delete(int Index) {
  if (Index < 0 || Index >= Count()) return;
  FItems.erase(FItems.begin() + Index);
}

void TImobile::Delete(TImobil* Value) { Delete(Find(Value)); }

void TImobile::Swap(int Index1, int Index2) {
  if (Index1 == Index2 || Index1 < 0 || Index2 < 0 || Index1 >= Count() || Index2 >= Count()) return;
  std::swap(FItems[Index1], FItems[Index2]);
}

int TImobile::Find(const TImobil* Value) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[i].get() == Value) return i;
  return -1;
}

TImobil* TImobile::FindFirst(uint8_t ImobilType) const {
  for (const auto& im : FItems)
    if (im && im->FImobilType == ImobilType) return im.get();
  return nullptr;
}

TImobil* TImobile::FindLast(uint8_t ImobilType) const {
  for (int i = Count() - 1; i >= 0; --i)
    if (FItems[i] && FItems[i]->FImobilType == ImobilType) return FItems[i].get();
  return nullptr;
}

TImobil* TImobile::GetImobil(int Index) const {
  return Index >= 0 && Index < Count() ? FItems[Index].get() : nullptr;
}

TImobil* TImobile::SetImobil(int Index, TImobil* Value) {
  if (Index < 0 || Index >= Count()) return nullptr;
  TImobil* old = FItems[Index].release();
  FItems[Index].reset(Value);
  return old;
}

// ---------------------------------------------------------------- inventory

void TImobile::SetCountPoint(int N) {
  if (N <= 0) {
    FLstInvPoint.clear();
    return;
  }
  FLstInvPoint.resize(N);
}

TParcPoint TImobile::GetInvPoint(int Index) const {
  return Index >= 0 && Index < CountPoint() ? FLstInvPoint[Index] : TParcPoint();
}

void TImobile::SetInvPoint(int Index, const TParcPoint& Value) {
  if (Index < 0) return;
  if (Index >= CountPoint()) FLstInvPoint.resize(Index + 1);
  FLstInvPoint[Index] = Value;
}

void TImobile::AddInvPoint(const TParcPoint& Value) { FLstInvPoint.append(Value); }

void TImobile::SetLstInvPoint(const TLstParcPoint& Value) { CopyParcPointArray(Value, FLstInvPoint); }

// ---------------------------------------------------------------- numbers and names

int TImobile::GetNrImob(int Index) const { return FFixedIndex > 0 ? FFixedIndex : Index + 1; }

QString TImobile::GetStrNrImob(int Index) const {
  return Index < 0 ? QString() : QString::number(GetNrImob(Index));
}

QString TImobile::GetImobilListName(int Index) const {
  const TImobil* im = GetImobil(Index);
  if (!im) return {};
  QString kind;
  switch (im->FImobilType) {
    case kImobVechi: kind = QStringLiteral("vechi"); break;
    case kImobNou: kind = QStringLiteral("nou"); break;
    case kImobCadGen: kind = QStringLiteral("CADGEN"); break;
    default: break;
  }
  return QStringLiteral("Imobil ") + GetStrNrImob(Index) + QStringLiteral(" - ") + kind;
}

QString TImobile::DenAxa1() const { return InvCoo ? DenAxaX : DenAxaY; }
QString TImobile::DenAxa2() const { return InvCoo ? DenAxaY : DenAxaX; }

// ---------------------------------------------------------------- queries

int TImobile::GetConstrID(int32_t LandID, const QString& ConstrName) const {
  if (ConstrName.isEmpty()) return 0;
  for (const auto& im : FItems) {
    if (!im) continue;
    for (int j = 0; j < im->Parcele.Count(); ++j) {
      const TParcela* p = im->Parcele.GetParcela(j);
      if (p && !p->IsTeren() && p->ConstrInfo().LandId == LandID && p->Nume() == ConstrName)
        return p->ConstrInfo().BuildId;
    }
  }
  return 0;
}

int TImobile::GetIUID(int32_t LandID, const QString& UIname) const {
  for (const auto& im : FItems) {
    if (!im) continue;
    for (int j = 0; j < im->Parcele.Count(); ++j) {
      const TParcela* p = im->Parcele.GetParcela(j);
      if (!p || p->IsTeren() || p->ConstrInfo().GetCountIU() == 0 || p->ConstrInfo().LandId != LandID) continue;
      for (const TIUinfo& u : p->ConstrInfo().LstIUinfo)
        if (u.GetConstrName() == UIname) return u.IUid;
    }
  }
  return 0;
}

TParcela* TImobile::GetSelectedParc() const {
  for (const auto& im : FItems) {
    if (!im) continue;
    for (int j = 0; j < im->Parcele.Count(); ++j)
      if (TParcela* p = im->Parcele.GetParcela(j); p && p->FSelected) return p;
  }
  return nullptr;
}

void TImobile::ClearSelectedForAll() {
  for (const auto& im : FItems) {
    if (!im) continue;
    for (int j = 0; j < im->Parcele.Count(); ++j)
      if (TParcela* p = im->Parcele.GetParcela(j)) p->FSelected = false;
  }
}

int TImobile::GetCountVechi() const {
  return int(std::count_if(FItems.begin(), FItems.end(),
                           [](const auto& im) { return im && im->FImobilType == kImobVechi; }));
}

int TImobile::GetCountNou() const {
  return int(std::count_if(FItems.begin(), FItems.end(),
                           [](const auto& im) { return im && im->FImobilType == kImobNou; }));
}

int TImobile::GetCountConstr(uint8_t ImobilType) const {
  int n = 0;
  for (const auto& im : FItems)
    if (im && im->FImobilType == ImobilType) n += im->Parcele.CountConstr();
  return n;
}

int TImobile::GetCountConstrValid(uint8_t OperType, uint8_t ImobilType) const {
  int n = 0;
  for (const auto& im : FItems)
    if (im && im->FImobilType == ImobilType) n += im->Parcele.GetCountConstrValid(OperType);
  return n;
}

int TImobile::GetCountSubParceleTeren(uint8_t ImobilType) const {
  int n = 0;
  for (const auto& im : FItems)
    if (im && im->FImobilType == ImobilType && im->HasTeren()) n += im->GetCountSubparceleTeren();
  return n;
}

bool TImobile::HasParcele() const {
  return std::any_of(FItems.begin(), FItems.end(), [](const auto& im) { return im && im->Parcele.Count() > 0; });
}

bool TImobile::HasParceleTeren() const {
  return std::any_of(FItems.begin(), FItems.end(), [](const auto& im) { return im && im->HasTeren(); });
}

bool TImobile::HasConstr() const {
  return std::any_of(FItems.begin(), FItems.end(),
                     [](const auto& im) { return im && im->Parcele.CountConstr() > 0; });
}

bool TImobile::HasPoints() const {
  return std::any_of(FItems.begin(), FItems.end(), [](const auto& im) { return im && im->HasPoints(); });
}

bool TImobile::HasLimZonaForAll() const {
  if (!HasParceleTeren()) return false;
  for (const auto& im : FItems)
    if (im && im->HasTeren() && im->GetParcelaTeren()->FUsePointsSize) return false;
  return true;
}

bool TImobile::GetLastImobilWithAddress(TAddress& AAddress) const {
  for (int i = Count() - 1; i >= 0; --i)
    if (const TImobil* im = GetImobil(i); im && im->FAddress.IsValid()) {
      AAddress.CopyFrom(im->FAddress);
      return true;
    }
  return false;
}

bool TImobile::GetLastConstrWithAddress(TAddress& AAddress) const {
  for (int i = Count() - 1; i >= 0; --i) {
    const TImobil* im = GetImobil(i);
    if (!im) continue;
    for (int j = im->Parcele.Count() - 1; j >= 0; --j)
      if (const TParcela* p = im->Parcele.GetParcela(j); p && !p->IsTeren() && p->Address().IsValid()) {
        AAddress.CopyFrom(p->Address());
        return true;
      }
  }
  return false;
}

void TImobile::SetMinMaxForAll(double AXmin, double AYmin, double AXmax, double AYmax) {
  FXmin = AXmin;
  FYmin = AYmin;
  FXmax = AXmax;
  FYmax = AYmax;
  for (const auto& im : FItems) {
    if (!im || im->Parcele.Count() == 0) continue;
    im->Parcele.SetMinMaxForAll();
    if (!im->HasPoints()) continue;
    FXmin = std::min(FXmin, im->Parcele.Xmin());
    FYmin = std::min(FYmin, im->Parcele.Ymin());
    FXmax = std::max(FXmax, im->Parcele.Xmax());
    FYmax = std::max(FYmax, im->Parcele.Ymax());
  }
}

void TImobile::SetMinMaxForAll() {
  SetMinMaxForAll(kImobileMaxExtent, kImobileMaxExtent, -kImobileMaxExtent, -kImobileMaxExtent);
}

void TImobile::FormatTextChanged() {
  for (const auto& im : FItems)
    if (im) im->FormatTextChanged();
}

void TImobile::AddPointsToCoo(TCoo* ACoo) const {
  for (const auto& im : FItems)
    if (im) im->AddPointsToCoo(ACoo);
}

// ---------------------------------------------------------------- comparison

bool TImobile::IsEqualWith(const TImobile* Imobile) const {
  if (!Imobile || Imobile->Count() != Count()) return false;
  for (int i = 0; i < Count(); ++i) {
    const TImobil* a = GetImobil(i);
    const TImobil* b = Imobile->GetImobil(i);
    if (a == b) continue;
    if (!a || !b || !a->IsEqualWith(b)) return false;
  }
  return true;
}

QString TImobile::GetElemDifWith(const TImobile* Imobile) const {
  if (!Imobile) return {};
  ClearJoinList();
  if (Count() != Imobile->Count()) AddToJoinList(QStringLiteral("numărul de imobile"), true, false);
  const int n = std::min(Count(), Imobile->Count());
  for (int i = 0; i < n; ++i)
    for (const QString& w : ImobilElemDifWords(GetImobil(i), Imobile->GetImobil(i))) AddToJoinList(w, true, false);
  const QString text = GetJoinListText(cadastre::SepEnum, cadastre::SepFinEnum);
  ClearJoinList();
  return text;
}

// ---------------------------------------------------------------- CSV string

QString TImobile::SaveToCsvString(QChar ChCsv) const {
  QString s;
  if (FOperType < 0 && FItems.empty()) return s;
  s += ImobileOperCode(FOperType) + ChCsv;
  if (FItems.empty()) return s;
  s += QString::number(Count()) + ChCsv;
  for (const auto& im : FItems)
    if (im) s += im->SaveToCsvString(ChCsv);
  return s;
}

bool TImobile::LoadFromCsvString(const QString& AStr, QChar ChCsv, QString* Why, TCsvFault* Fault) {
  Clear();
  // One reader over the whole text, so that a fault counts its field from
  // the start of the list, not from the start of its property.
  TCsvReader r(AStr, ChCsv);
  TCsvScope scope(r, "TImobile");
  if (r.Empty()) {
    r.Ended("FOperType");
    if (Why) *Why = QStringLiteral("the text is empty");
    if (Fault) *Fault = DescribeCsvFault(AStr, r);
    return false;
  }
  // A missing code or count reads as none; a code that names no operation
  // or a count that is no number is no list (a word, a pasted table): it is
  // refused, so that no one writes it back as an empty list.
  QString code, count;
  int32_t n = 0;
  if (!r.Empty()) r.Plain(code, "FOperType");
  const int8_t oper = ImobileOperTypeFromCode(code);
  if (oper < 0 && !code.isEmpty()) r.Fail("FOperType", QStringLiteral("\"%1\" is no operation code").arg(code.left(20)));
  if (!r.Failed() && !r.Empty()) {
    r.Plain(count, "Count");
    bool ok = false;
    n = count.trimmed().toInt(&ok);
    if (!ok || n < 0) r.Fail("Count", QStringLiteral("\"%1\" is no count").arg(count.left(20)));
  }
  if (r.Failed()) {
    Clear();
    if (Why) *Why = r.Reason();
    if (Fault) *Fault = DescribeCsvFault(AStr, r);
    return false;
  }
  for (int i = 0; i < n; ++i) {
    auto im = std::make_unique<TImobil>();
    TCsvContext ctx = ProgramCsvContext();
    if (!im->LoadFromCsv(r, ctx)) {
      Clear();
      if (Why)
        *Why = QStringLiteral("property %1 of %2 cannot be read%3")
                   .arg(i + 1)
                   .arg(n)
                   .arg(r.Reason().isEmpty() ? QString() : QStringLiteral(": ") + r.Reason());
      if (Fault) *Fault = DescribeCsvFault(AStr, r);
      return false;
    }
    FItems.push_back(std::move(im));
  }
  FOperType = oper;
  return true;
}

// ---------------------------------------------------------------- renumbering

bool TImobile::RenumPoints(const QString& StartNr) {
  QString prefix, number, suffix;
  SplitNameNumber(StartNr.trimmed(), prefix, number, suffix);
  bool ok = false;
  int counter = number.toInt(&ok);
  if (!ok) counter = 1;
  TParcela pool;
  bool renamed = false;
  for (const auto& im : FItems) {
    if (!im) continue;
    for (int j = 0; j < im->Parcele.Count(); ++j)
      if (MergeParcelPoints(im->Parcele.GetParcela(j), &pool, prefix, suffix, counter)) renamed = true;
    // The inventory follows the first property's points (then stays named).
    if (!FLstInvPoint.isEmpty()) {
      TParcela inv;
      inv.SetLstPoint(FLstInvPoint);
      if (MergeParcelPoints(&inv, &pool, prefix, suffix, counter)) {
        renamed = true;
        SetLstInvPoint(inv.LstPoint());
      }
    }
  }
  return renamed;
}

}  // namespace plovit::cadastre

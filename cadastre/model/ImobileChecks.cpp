// The checks between the properties of a work.
#include "Imobile.h"

#include "CodesVUD.h"
#include "ModelSettings.h"
#include "VudGlobals.h"

#include <cmath>

namespace plovit::cadastre {

bool TImobile::IsValid(TImobileErr& E) const {
  E.Reset();
  const uint8_t oper = FOperType < 0 ? uint8_t(otNone) : uint8_t(FOperType);
  for (int i = 0; i < Count(); ++i) {
    const TImobil* im = GetImobil(i);
    if (!im || im->IsValid(oper)) continue;
    E.IndexImob1 = i;
    if (!im->FAddress.IsValid())
      E.ErrNo = 31;
    else if (im->Parcele.Count() == 0)
      E.ErrNo = 32;
    else if (im->FImobilType == kImobVechi && im->FNrCad.isEmpty())
      E.ErrNo = 33;
    else
      E.ErrNo = 3301;
    return false;
  }
  return true;
}

bool TImobile::VerifNrCadComune(int& IndexImob1, int& IndexImob2) const {
  IndexImob1 = IndexImob2 = -1;
  for (int i = 0; i < Count(); ++i) {
    const TImobil* a = GetImobil(i);
    if (!a || a->FImobilType != kImobVechi || a->FNrCad.isEmpty()) continue;
    for (int j = i + 1; j < Count(); ++j) {
      const TImobil* b = GetImobil(j);
      if (b && b->FImobilType == kImobVechi && b->FNrCad == a->FNrCad) {
        IndexImob1 = i, IndexImob2 = j;
        return true;
      }
    }
  }
  return false;
}

bool TImobile::VerifNrLotComune(int& IndexImob1, int& IndexImob2) const {
  IndexImob1 = IndexImob2 = -1;
  const uint8_t oper = FOperType < 0 ? uint8_t(otNone) : uint8_t(FOperType);
  for (int i = 0; i < Count(); ++i) {
    const TImobil* a = GetImobil(i);
    if (!a || !a->HasNrLot(oper) || a->FNrLot.isEmpty()) continue;
    for (int j = i + 1; j < Count(); ++j) {
      const TImobil* b = GetImobil(j);
      if (b && b->HasNrLot(oper) && b->FNrLot == a->FNrLot) {
        IndexImob1 = i, IndexImob2 = j;
        return true;
      }
    }
  }
  return false;
}

bool TImobile::VerifDifTeritAdm(int& IndexImob1, int& IndexImob2) const {
  IndexImob1 = IndexImob2 = -1;
  if (Count() < 2) return false;
  if (FOperType >= 0 && IsOperTypeAlipDezm(uint8_t(FOperType)))
    for (const auto& im : FItems)
      if (im && im->HasSubParcDifDestTeren()) return false;
  for (int i = 0; i < Count(); ++i) {
    const TImobil* a = GetImobil(i);
    if (!a || !a->FAddress.IsValid()) continue;
    for (int j = i + 1; j < Count(); ++j) {
      const TImobil* b = GetImobil(j);
      if (b && b->FAddress.IsValid() && b->FAddress.Siruta() != a->FAddress.Siruta()) {
        IndexImob1 = i, IndexImob2 = j;
        return true;
      }
    }
  }
  return false;
}

bool TImobile::IsValidAll(TImobileErr& E) const {
  if (!IsValid(E)) return false;
  auto pair = [&](bool found, int no) {
    if (found) E.ErrNo = no;
    return found;
  };
  if (pair(VerifNrCadComune(E.IndexImob1, E.IndexImob2), 34)) return false;
  if (pair(VerifDifTeritAdm(E.IndexImob1, E.IndexImob2), 35)) return false;
  if (pair(VerifNrLotComune(E.IndexImob1, E.IndexImob2), 3401)) return false;
  return true;
}

bool TImobile::IsValidSupSubparc(TImobileErr& E) const {
  E.Reset();
  if (FItems.empty() || (FOperType != otDISMEMBER && FOperType != otAMALGAMATION)) return true;
  const bool split = FOperType == otDISMEMBER;
  const TImobil* ref = split ? FindFirst(kImobVechi) : FindFirst(kImobNou);
  const TParcela* refT = ref ? ref->GetParcelaTeren() : nullptr;
  if (!refT || refT->SubParceleList.Count() == 0) return true;
  TSupCatFolDestTerList sums;
  for (int k = 0; k < refT->SubParceleList.Count(); ++k) {
    const TSubParcela sp = refT->SubParceleList.GetSubParcela(k);
    sums.Add(sp.GetCategFolIndex(), uint8_t(sp.DestTerenType), sp.Smas);
  }
  for (int k = 0; k < sums.Count(); ++k) {
    const TSupCatFolDestTer r = sums.GetSupCatFolDestTer(k);
    double others = 0;
    for (const auto& im : FItems) {
      if (!im || im.get() == ref) continue;
      const TParcela* t = im->GetParcelaTeren();
      if (!t) continue;
      for (int m = 0; m < t->SubParceleList.Count(); ++m) {
        const TSubParcela sp = t->SubParceleList.GetSubParcela(m);
        if (sp.GetCategFolIndex() == r.cft && uint8_t(sp.DestTerenType) == r.dtt) others += sp.Smas;
      }
    }
    if (std::fabs(r.Smas - others) >= 1.0001) {
      E.ErrNo = split ? 3402 : 3403;
      E.StrErr1 = CodeText(ctCategFol, r.cft, 1);
      E.StrErr2 = SupToStr(r.Smas - others);
      return false;
    }
  }
  return true;
}

bool TImobile::IsValidCoordParcele(TImobileErr& E) const {
  E.Reset();
  if (FItems.empty()) return false;
  const uint8_t oper = FOperType < 0 ? uint8_t(otNone) : uint8_t(FOperType);
  for (int i = 0; i < Count(); ++i) {
    const TImobil* im = GetImobil(i);
    if (!im) continue;
    TImobErr pe;
    if (im->IsValidCoordParcele(oper, GetStrNrImob(i), pe)) continue;
    E.IndexImob1 = i;
    E.IndexParc1 = pe.IndexParc1;
    E.IndexPoint1 = pe.IndexPoint1;
    E.IndexPoint2 = pe.IndexPoint2;
    E.ErrNo = pe.ErrNo;
    E.StrErr1 = pe.StrErr1, E.StrErr2 = pe.StrErr2, E.StrErr3 = pe.StrErr3;
    const TParcela* t = im->GetParcelaTeren();
    E.IdChkSum = t ? t->IdChkSum() : 0;
    return false;
  }
  return true;
}

bool TImobile::VerifNumeComune(TImobileErr& E) const {
  if (!cadastre::GWorkWithPts) return false;
  E.Reset();
  for (int i = 0; i < Count(); ++i) {
    const TImobil* im = GetImobil(i);
    TImobErr pe;
    if (!im || !im->VerifNumeComune(GetStrNrImob(i), pe)) continue;
    E.IndexImob1 = E.IndexImob2 = i;
    E.IndexParc1 = pe.IndexParc1, E.IndexParc2 = pe.IndexParc2;
    E.IndexPoint1 = pe.IndexPoint1, E.IndexPoint2 = pe.IndexPoint2;
    E.ErrNo = pe.ErrNo, E.IdChkSum = pe.IdChkSum;
    E.StrErr1 = pe.StrErr1, E.StrErr2 = pe.StrErr2, E.StrErr3 = pe.StrErr3;
    return true;
  }
  auto found = [&](int i, int j, int pi, int pj, const TParcela* p, int a, int b, int no) {
    E.IndexImob1 = i, E.IndexImob2 = j;
    E.IndexParc1 = pi, E.IndexParc2 = pj;
    E.IndexPoint1 = a, E.IndexPoint2 = b;
    E.StrErr1 = GetStrNrImob(i), E.StrErr2 = GetStrNrImob(j);
    E.StrErr3 = p->GetPoint(a).GetStrNoPt();
    E.IdChkSum = p->IdChkSum();
    E.ErrNo = no;
    return true;
  };
  int a = -1, b = -1;
  for (int i = 0; i < Count(); ++i) {
    const TParcela* t1 = GetImobil(i) ? GetImobil(i)->GetParcelaTeren() : nullptr;
    if (!t1) continue;
    for (int j = i + 1; j < Count(); ++j) {
      const TParcela* t2 = GetImobil(j) ? GetImobil(j)->GetParcelaTeren() : nullptr;
      if (t2 && t1->VerifNumeComune(t2, a, b)) return found(i, j, 0, 0, t1, a, b, 1782);
    }
  }
  for (int i = 0; i < Count(); ++i) {
    const TImobil* im1 = GetImobil(i);
    if (!im1 || im1->Parcele.CountConstr() == 0) continue;
    for (int j = i + 1; j < Count(); ++j) {
      const TImobil* im2 = GetImobil(j);
      if (!im2 || im2->Parcele.CountConstr() == 0) continue;
      for (int p = 0; p < im1->Parcele.Count(); ++p) {
        const TParcela* c1 = im1->Parcele.GetParcela(p);
        if (c1->IsTeren()) continue;
        for (int q = 0; q < im2->Parcele.Count(); ++q) {
          const TParcela* c2 = im2->Parcele.GetParcela(q);
          if (!c2->IsTeren() && c1->VerifNumeComune(c2, a, b)) return found(i, j, p, q, c1, a, b, 1784);
        }
      }
    }
  }
  return false;
}

void TImobile::AtentDateParcele(int IndexRow, int8_t DestTeren, const TShowAtentMsgParc& Show) const {
  if (FItems.empty() || !Show) return;
  const uint8_t oper = FOperType < 0 ? uint8_t(otNone) : uint8_t(FOperType);
  for (int i = 0; i < Count(); ++i)
    if (const TImobil* im = GetImobil(i))
      im->AtentDateParcele(oper, true, IndexRow, i, DestTeren, im->FNrTopo, Show);
}

void TImobile::AtentCoordParcele(int IndexRow, const TShowAtentMsgCoo& Show) const {
  if (FItems.empty() || !Show) return;
  for (int i = 0; i < Count(); ++i)
    if (const TImobil* im = GetImobil(i)) im->AtentCoordParcele(IndexRow, i, Show);
}

}  // namespace plovit::cadastre

// TImobil: the blocking checks, the inside tests, the warning passes and the
// comparison of two properties. Nothing here changes the property: record
// checks that trim or reset their record run on copies.
#include "Imobil.h"

#include "CodesVUD.h"
#include "FctMat.h"
#include "FctStr.h"
#include "QuotaVUD.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"

#include <QFileInfo>

namespace plovit::cadastre {

namespace {

bool ImobilChkSector() { return cadastre::IsSystematicMode; }

// The quotas of the units summed exactly as fractions: texts that do not
// parse add nothing; 1 for an overflow or a negative term, 2 for a sum above 1.
int ImobilQuotaSum(const TLstIUinfo& units, QString (TIUinfo::*frac)() const) {
  int64_t n = 0, d = 1;
  for (const TIUinfo& u : units) {
    int64_t a = 0, b = 0;
    if (!ParseFractionInt((u.*frac)(), a, b)) continue;
    if (a < 0 || b <= 0) return 1;
    int64_t rn = 0, rd = 0;
    bool incomplete = false;
    AddFractions(n, d, a, b, rn, rd, incomplete);
    if (incomplete || rn < 0 || rd <= 0) return 1;
    n = rn, d = rd;
  }
  return n > d ? 2 : 0;
}

// Why a building's information is not valid: the listed message of the first
// cause (never 0; an unknown group code reads as an empty one).
void ImobilConstrCause(const TParcela* p, uint8_t OperType, TImobErr& E) {
  TConstrInfo c = p->ConstrInfo();  // a copy: the record's own check resets fields
  const QString name = p->Nume();
  auto set = [&](int no) {
    E.ErrNo = no;
    if (E.StrErr1.isEmpty()) E.StrErr1 = name;
  };
  if (DestConstrCodeCheck(c.CodGrupDest).isEmpty()) return set(48);
  if (ImobilChkSector() && c.GetCountIU() == 1) return set(2291);
  const bool unitOper = OperType == otUPDATE_DATA_UI || OperType == otDISMEMBER_AMALGAMATION_UI ||
                        OperType == otFIRST_REGISTRATION_UI || OperType == otRECREATE_UI;
  if (OperType == otRECREATE_UI) {
    if (c.NrUnitInscrise <= 0) return set(229);
    if (c.NrUnitInscrise == c.GetCountIU()) return set(230);
  } else if (unitOper && c.NrUnitInscrise < 0) {
    return set(229);
  }
  if (OperType != otNone) {
    if (!c.HasNrNiv || c.NrNiv <= 0) return set(49);
    if (!c.HasAreActe) return set(50);
  }
  if (c.FMentiuni.isEmpty() && !ImobilChkSector()) return set(51);
  for (int k = 0; k < c.GetCountIU(); ++k) {
    TIUinfo u = c.LstIUinfo.at(k);
    int msg = 0;
    QString t1, t2;
    if (!u.IsValid(OperType, msg, t1, t2)) {
      E.ErrNo = msg;
      E.IndexIU = k;
      E.StrErr1 = msg == 260 ? t1 : name + QStringLiteral("-U") + QString::number(k + 1);
      E.StrErr2 = t2;
      if (E.ErrNo == 0) E.ErrNo = 260;
      return;
    }
  }
  if (c.GetCountIU() > 1)
    for (int i = 0; i < c.GetCountIU(); ++i)
      for (int j = i + 1; j < c.GetCountIU(); ++j)
        if (c.LstIUinfo.at(i).Identifier > 0 && c.LstIUinfo.at(i).Identifier == c.LstIUinfo.at(j).Identifier)
          return set(2311);
  if (c.GetCountIU() > 0) {
    if (c.LstPartiComInfo.isEmpty()) return set(231);
    if (c.GetTextPartiCom().size() > 255) {
      set(2310);
      E.StrErr2 = QStringLiteral("255");
      return;
    }
  }
  // The record refused itself for a cause its own check has and this list
  // has not: its group code is the first thing it asks.
  set(48);
}

}  // namespace

bool TImobil::IsValid(uint8_t OperType) const {
  if (!FAddress.IsValid() || Parcele.Count() == 0) return false;
  if (FImobilType == kImobVechi && FNrCad.isEmpty()) return false;
  return !HasNrLot(OperType) || !FNrLot.isEmpty();
}

bool TImobil::IsValidAll(uint8_t OperType, bool CheckTeren, int32_t SirutaUAT, TImobErr& E) const {
  E.Reset();
  auto fail = [&](int no) {
    E.ErrNo = no;
    return false;
  };
  auto tooLong = [&](const QString& label, int max, int field) {
    E.StrErr1 = label;
    E.StrErr2 = QString::number(max);
    E.IndexField = field;
    return fail(262);
  };
  const bool sector = ImobilChkSector();
  if (FImobilType > 2) return fail(257);
  if (sector && FImobNeimprej > 1) return fail(28);
  if (sector && FZonaCoop > 1) return fail(29);
  if (!FNrIE.isEmpty() && !IsAllDigits(FNrIE)) {
    E.IndexField = 0;
    return fail(2900);
  }
  if (!FAddress.IsValid()) return fail(31);
  if (sector && FAddress.IsIntravilan() && TrimBlanks(FAddress.ZipCode).isEmpty()) return fail(731);
  if (sector && SirutaUAT != 0 && SirutaUAT != FAddress.GetAddressSirutaUAT()) return fail(59);
  if (FNrIE.size() > 200) return tooLong(QStringLiteral("Identificator Electronic"), 200, 0);
  if (FNrCF.size() > 200) return tooLong(QStringLiteral("Num\u0103r CF"), 200, 1);
  if (FNrCad.size() > 200) return tooLong(QStringLiteral("Num\u0103r cadastral"), 200, 2);
  if (FNrTopo.size() > 200) return tooLong(QStringLiteral("Num\u0103r topografic"), 200, 3);
  if (FNrLot.size() > 200 && HasNrLot(OperType)) return tooLong(QStringLiteral("Num\u0103r lot"), 200, 5);
  if (FObservatii.size() > 2000) return tooLong(QStringLiteral("Observa\u0163ii"), 2000, 4);
  if (Parcele.Count() == 0) return fail(32);
  if (CheckTeren) {
    // The land must be the first entry: the checks below and the editors
    // take index 0 as the land. (An empty list stopped above at 32 and the
    // list holds no empty entries, so "missing land" is always 3601.)
    const TParcela* t = Parcele.GetParcela(0);
    if (!t->IsTeren()) return fail(3601);
    const int32_t chk = t->IdChkSum();
    if (t->SubParceleList.Count() == 0) {
      E.IndexParc1 = 0, E.IndexRow1 = 0, E.IndexCol = 0, E.IdChkSum = chk;
      return fail(37);
    }
    int row = -1, col = -1, msg = 0;
    int32_t schk = 0;
    QString t1, t2;
    if (!t->IsValidItemsSubParcele(DestTeren(), row, col, msg, schk, t1, t2)) {
      E.IndexParc1 = 0, E.IndexRow1 = row, E.IndexCol = col, E.IdChkSum = schk;
      E.StrErr1 = QString::number(row + 1);
      if (msg == 263) E.StrErr1 += QStringLiteral(" / ") + t1;
      E.StrErr2 = t2;
      return fail(msg);
    }
    int i1 = -1, i2 = -1;
    if (t->VerifSubParceleComune(i1, i2, schk)) {
      E.IndexParc1 = 0, E.IndexRow1 = i1, E.IndexRow2 = i2, E.IdChkSum = schk, E.IndexCol = 0;
      E.StrErr1 = QString::number(i1 + 1);
      return fail(43);
    }
    if (SupToStr(GetSmasTeren()) != SupToStr(t->Area()) && !ImobIsOperOnUI(OperType)) {
      E.IndexParc1 = 0, E.IdChkSum = chk;
      return fail(44);
    }
    const bool newAlipDezm =
        FImobilType == kImobNou && (OperType == otAMALGAMATION || OperType == otDISMEMBER);
    if (!FHasSlegTeren && OperType != otNone && OperType != otGENERAL_CADASTRE && !newAlipDezm)
      return fail(45);
  }
  const int nConstr = Parcele.CountConstr();
  if (nConstr == 0 && ImobOperNeedsConstr(OperType)) {
    E.IndexCol = 0;
    return fail(250);
  }
  if (nConstr > 0) {
    TImobErr c;
    if (!IsValidParceleConstr(OperType, FAddress.Siruta(), c)) {
      E.ErrNo = c.ErrNo, E.IdChkSum = c.IdChkSum, E.IndexParc1 = c.IndexParc1, E.IndexParc2 = c.IndexParc2;
      E.IndexField = c.IndexIU;
      E.StrErr1 = c.StrErr1, E.StrErr2 = c.StrErr2;
      E.IndexCol = 0;
      const TParcela* p = Parcele.GetParcela(c.IndexParc1);
      if (c.ErrNo == 52) {
        E.StrErr1 = p ? QString::number(p->FNumar) : QString();
        return false;
      }
      if (c.ErrNo == 748) E.StrErr1 = QString::number(c.IndexParc1);
      else if (c.ErrNo != 260 && p) E.StrErr1 = p->Nume();
      switch (c.ErrNo) {
        case 48: E.IndexCol = 1; break;
        case 49: E.IndexCol = 3; break;
        case 50: E.IndexCol = 5; break;
        case 51: E.IndexCol = 10; break;
        case 229:
        case 230: E.IndexCol = 9; break;
        case 250:
        case 251:
        case 748: E.IndexCol = 0; break;
        default: E.IndexCol = 7;
      }
      return false;
    }
  }
  if (sector && !FScanFileFisaDate.isEmpty()) {
    const QString f = ExpandModelFileName(FScanFileFisaDate);
    if (f.isEmpty() || !QFileInfo::exists(f)) {
      E.StrErr1 = f.isEmpty() ? FScanFileFisaDate : f;
      return fail(126);
    }
  }
  return true;
}

bool TImobil::IsValidParceleConstr(uint8_t OperType, int32_t Siruta, TImobErr& E) const {
  E.Reset();
  const bool sector = ImobilChkSector();
  for (int i = 0; i < Parcele.Count(); ++i) {
    const TParcela* p = Parcele.GetParcela(i);
    if (p->IsTeren()) continue;
    auto fail = [&](int no) {
      E.ErrNo = no;
      E.IndexParc1 = i;
      E.IdChkSum = p->IdChkSum();
      return false;
    };
    if (!p->Address().IsValid()) return fail(46);
    if (Siruta > 0 && p->Address().Siruta() != Siruta) return fail(47);
    if (sector && p->Address().IsIntravilan() && TrimBlanks(p->Address().ZipCode).isEmpty()) return fail(747);
    if (p->FNumar <= 0) return fail(748);
    TConstrInfo c = p->ConstrInfo();  // a copy: IsValid resets fields of its record
    if (c.IsValid(OperType)) {
      const int n = c.GetCountIU();
      if (n == 0) continue;
      if (n == 1 && OperType != otFIRST_REGISTRATION_UI) return fail(2125);
      if (n == 1) continue;
      const int pc = ImobilQuotaSum(c.LstIUinfo, &TIUinfo::CotaPartComFrac);
      if (pc == 1) return fail(2123);
      if (pc == 2) return fail(2120);
      const int tc = ImobilQuotaSum(c.LstIUinfo, &TIUinfo::CotaTerenIndivFrac);
      if (tc == 1) return fail(2124);
      if (tc == 2) return fail(2121);
    } else {
      TImobErr cause;
      ImobilConstrCause(p, OperType, cause);
      E.ErrNo = cause.ErrNo, E.IndexIU = cause.IndexIU, E.StrErr1 = cause.StrErr1, E.StrErr2 = cause.StrErr2;
      E.IndexParc1 = i;
      E.IdChkSum = p->IdChkSum();
      return false;
    }
  }
  for (int i = 0; i < Parcele.Count(); ++i) {
    const TParcela* a = Parcele.GetParcela(i);
    if (a->IsTeren()) continue;
    for (int j = i + 1; j < Parcele.Count(); ++j) {
      const TParcela* b = Parcele.GetParcela(j);
      if (!b->IsTeren() && a->FNumar == b->FNumar) {
        E.ErrNo = 52, E.IndexParc1 = i, E.IndexParc2 = j, E.IdChkSum = a->IdChkSum();
        return false;
      }
    }
  }
  int row = -1, msg = 0;
  int32_t chk = 0;
  if (!Parcele.IsValidAllConstrUI(OperType, row, msg, chk)) {
    E.IndexParc1 = row, E.ErrNo = msg, E.IdChkSum = chk;
    return false;
  }
  return true;
}

bool TImobil::IsValidCoordParcele(uint8_t OperType, const QString& NrImob, TImobErr& E) const {
  E.Reset();
  if (Parcele.Count() == 0) return true;
  int ip = -1, ipt = -1;
  if (!ConstrIsInsideTeren(ip, ipt)) {
    const TParcela* c = Parcele.GetParcela(ip);
    E.ErrNo = 54, E.IndexParc1 = ip, E.IndexPoint1 = ipt, E.IdChkSum = c->IdChkSum();
    E.StrErr1 = c->GetPoint(ipt).GetStrNoPt(), E.StrErr2 = c->Nume(), E.StrErr3 = NrImob;
    return false;
  }
  int i1 = -1, i2 = -1;
  if (ConstrIsInsideConstr(i1, i2, ipt)) {
    const TParcela* a = Parcele.GetParcela(i1);
    E.ErrNo = 97, E.IndexParc1 = i1, E.IndexPoint1 = ipt, E.IdChkSum = a->IdChkSum();
    E.StrErr1 = a->GetPoint(ipt).GetStrNoPt(), E.StrErr2 = a->Nume(), E.StrErr3 = Parcele.GetParcela(i2)->Nume();
    return false;
  }
  if (ImobIsOperOnUI(OperType)) return true;
  for (int i = 0; i < Parcele.Count(); ++i) {
    const TParcela* p = Parcele.GetParcela(i);
    auto fail = [&](int no) {
      E.ErrNo = no, E.IndexParc1 = i, E.IdChkSum = p->IdChkSum();
      return false;
    };
    auto named = [&](int no) {
      E.StrErr1 = p->Nume(), E.StrErr2 = NrImob;
      return fail(no);
    };
    if (p->CountPoint() == 0) return named(55);
    if (p->CountPoint() < 3) return named(56);
    if (p->Area() <= kAreaTol) return named(57);
    QString s1, s2;
    if (p->VerifAutoIntersect(s1, s2)) {
      E.StrErr1 = s1, E.StrErr2 = s2;
      return fail(58);
    }
    if (p->VerifAdiacentSegmOverlap(s2)) {
      E.StrErr1 = NrImob, E.StrErr2 = s2;
      return fail(1881);
    }
    int a = -1, b = -1;
    if (p->VerifCooDmin(a, b, cadastre::DistMinPct)) {
      E.IndexPoint1 = a, E.IndexPoint2 = b;
      E.StrErr1 = p->Nume(), E.StrErr2 = p->GetPoint(a).GetStrNoPt(), E.StrErr3 = p->GetPoint(b).GetStrNoPt();
      return fail(265);
    }
  }
  return true;
}

bool TImobil::VerifNumeComune(const QString& NrImob, TImobErr& E) const {
  if (!cadastre::GWorkWithPts) return false;
  E.Reset();
  int a = -1, b = -1;
  if (const TParcela* t = GetParcelaTeren(); t && t->VerifNumeComune(a, b)) {
    E.ErrNo = 1771, E.IndexParc1 = IndexTeren(), E.IndexPoint1 = a, E.IndexPoint2 = b, E.IdChkSum = t->IdChkSum();
    E.StrErr1 = t->GetPoint(a).GetStrNoPt(), E.StrErr2 = NrImob;
    return true;
  }
  for (int i = 0; i < Parcele.Count(); ++i) {
    const TParcela* p = Parcele.GetParcela(i);
    if (!p->IsTeren() && p->VerifNumeComune(a, b)) {
      E.ErrNo = 1772, E.IndexParc1 = i, E.IndexPoint1 = a, E.IndexPoint2 = b, E.IdChkSum = p->IdChkSum();
      E.StrErr1 = p->GetPoint(a).GetStrNoPt(), E.StrErr2 = p->Nume(), E.StrErr3 = NrImob;
      return true;
    }
  }
  for (int i = 0; i < Parcele.Count(); ++i) {
    const TParcela* p = Parcele.GetParcela(i);
    if (p->IsTeren()) continue;
    for (int j = i + 1; j < Parcele.Count(); ++j) {
      const TParcela* q = Parcele.GetParcela(j);
      if (!q->IsTeren() && p->VerifNumeComune(q, a, b)) {
        E.ErrNo = 1783, E.IndexParc1 = i, E.IndexParc2 = j, E.IndexPoint1 = a, E.IndexPoint2 = b;
        E.IdChkSum = p->IdChkSum();
        E.StrErr1 = NrImob, E.StrErr2 = p->GetPoint(a).GetStrNoPt();
        return true;
      }
    }
  }
  return false;
}

// ---------------------------------------------------------------- inside tests

bool TImobil::ConstrIsInsideTeren(int& IndexParcela, int& IndexPoint) const {
  IndexParcela = IndexPoint = -1;
  const TParcela* t = GetParcelaTeren();
  if (!t) return true;
  for (int i = 0; i < Parcele.Count(); ++i) {
    const TParcela* p = Parcele.GetParcela(i);
    if (p->IsTeren()) continue;
    int k = -1;
    if (!t->ParcelaIsInside(p, k)) {
      IndexParcela = i, IndexPoint = k;
      return false;
    }
  }
  return true;
}

bool TImobil::ConstrIsInsideConstr(int& IndexParcela1, int& IndexParcela2, int& IndexPoint) const {
  IndexParcela1 = IndexParcela2 = IndexPoint = -1;
  if (Parcele.CountConstr() < 2) return false;
  for (int i = 0; i < Parcele.Count(); ++i) {
    const TParcela* a = Parcele.GetParcela(i);
    if (a->IsTeren()) continue;
    for (int j = 0; j < Parcele.Count(); ++j) {
      const TParcela* b = Parcele.GetParcela(j);
      if (j == i || b->IsTeren()) continue;
      int k = -1;
      if (b->PointInsideFromParcela(a, false, k)) {
        IndexParcela1 = i, IndexParcela2 = j, IndexPoint = k;
        return true;
      }
    }
  }
  return false;
}

bool TImobil::TerenIsInsideTeren(const TImobil* Imob, bool OnlySameIsNew, int& IndexPoint) const {
  IndexPoint = -1;
  if (!Imob || Imob == this) return false;
  const TParcela* a = GetParcelaTeren();
  const TParcela* b = Imob->GetParcelaTeren();
  if (!a || !b || (OnlySameIsNew && FImobilType != Imob->FImobilType)) return false;
  return a->PointInsideFromParcela(b, false, IndexPoint);
}

bool TImobil::ConstrParcIsInsideTeren(const TParcela* ParcC) const {
  const TParcela* t = GetParcelaTeren();
  int k = -1;
  return t && ParcC && t->ParcelaIsInside(ParcC, k);
}

// ---------------------------------------------------------------- warnings

bool TImobil::AtentDateParcele(uint8_t OperType, bool CheckTeren, int IndexRow, int IndexImob, int8_t DestSector,
                               const QString& NrTopo, const TShowAtentMsgParc& Show) const {
  bool found = false;
  auto warn = [&](int idx, int no, int32_t chk, const QString& s1 = QString(), const QString& s2 = QString()) {
    found = true;
    if (Show) Show(IndexRow, IndexImob, idx, no, chk, s1, s2);
  };
  const int8_t dest = DestTeren();
  if (ImobilChkSector() && DestSector != -1 && DestSector != 2 && DestSector != dest)
    warn(-1, 500, 0, DestTerenName(DestSector));
  const TParcela* t = GetParcelaTeren();
  const int it = IndexTeren();
  if (CheckTeren) {
    const bool legal = FHasSlegTeren && std::fabs(FSlegTeren) >= kAreaTol;
    const bool newAlipDezm =
        FImobilType == kImobNou && (OperType == otAMALGAMATION || OperType == otDISMEMBER);
    if (!legal && OperType != otNone && (!FNrCF.isEmpty() || !FNrIE.isEmpty()) && !newAlipDezm) {
      if (!FNrCF.isEmpty()) warn(1, 535, 0, FNrCF);
      else warn(1, 536, 0, FNrIE);
    } else if (!FHasSlegTeren && OperType == otGENERAL_CADASTRE) {
      warn(it, 525, 0);
    }
    if (t) {
      const TSubParceleList& sl = t->SubParceleList;
      if (sl.Count() > 1 && dest == 1 && sl.CountIntravilan() > 0)
        for (int k = 0; k < sl.Count(); ++k) {
          const TSubParcela s = sl.GetSubParcela(k);
          if (s.DestTerenType != dest) warn(k + 1, 517, s.GetIdChkSum(), DestTerenName(dest).toLower());
        }
      if (legal) {
        if (SupMasIsSmallerThanSupActe())
          warn(it, 501, t->IdChkSum(), RealToStrNoZeros(cadastre::ProcDifSupActe, 2));
        else if (SupMasIsBiggerThanSupActe())
          warn(it, 502, t->IdChkSum(), RealToStrNoZeros(cadastre::ProcMajSupActe, 2));
      }
      QString missing;
      if (!NrTopo.isEmpty() && sl.Count() > 0 && !sl.HasNrTopo(NrTopo, missing)) warn(1, 534, 0, missing);
    }
  }
  if (Parcele.CountConstr() > 0) {
    if (FAddress.IsValid()) {
      int ord = 0;
      for (int i = 0; i < Parcele.Count(); ++i) {
        const TParcela* p = Parcele.GetParcela(i);
        if (p->IsTeren()) continue;
        ++ord;
        TAddress a = p->Address();
        a.Section = FAddress.Section, a.Block = FAddress.Block, a.Entry = FAddress.Entry;
        a.Floor = FAddress.Floor, a.ApNo = FAddress.ApNo, a.Description = FAddress.Description;
        if (!a.IsEqualWith(FAddress)) warn(ord, 537, p->IdChkSum(), p->Nume(), a.GetElemDifWith(FAddress));
      }
    }
    if (t) {
      const int32_t chk = t->IdChkSum();
      const double B = GetSmasConstr(ImobIsOperOnUI(OperType));
      const int zs = cadastre::NrZecSup;
      int nCC = 0;
      const double cc = t->GetTotSubparcArea(GetCategFolIndexByCode(QStringLiteral("CC")), nCC);
      const double land = GetSmasTeren();
      if (nCC == 0) {
        warn(it, 503, chk);
      } else if (RoundDec(B, zs) - RoundDec(cc, zs) > 1e-8) {
        warn(it, 504, chk);
      } else if (RoundDec(B, zs) - RoundDec(land, zs) > 1e-8) {
        warn(it, 505, chk);
      } else if (RoundDec(B, cadastre::NrZecSupConstr) - RoundDec(land, zs) > 1e-8) {
        warn(it, 541, chk);
      } else if (ImobilChkSector()) {
        int ord = 0;
        for (int i = 0; i < Parcele.Count(); ++i) {
          const TParcela* p = Parcele.GetParcela(i);
          if (p->IsTeren()) continue;
          ++ord;
          if (p->ConstrInfo().FMentiuni.isEmpty()) warn(ord, 557, p->IdChkSum(), p->Nume());
        }
      }
    }
    if (!Parcele.IsConsecutivNr()) {
      for (int i = 0; i < Parcele.Count(); ++i)
        if (const TParcela* p = Parcele.GetParcela(i); !p->IsTeren()) {
          warn(i, 554, p->IdChkSum());
          break;
        }
    }
  }
  return found;
}

bool TImobil::AtentCoordParcele(int IndexRow, int IndexImob, const TShowAtentMsgCoo& Show) const {
  bool found = false;
  for (int i = 0; i < Parcele.Count(); ++i) {
    const TParcela* p = Parcele.GetParcela(i);
    const int32_t chk = p->IdChkSum();
    auto warn = [&](int p1, int p2, int no, const QString& s1 = QString(), const QString& s2 = QString()) {
      found = true;
      if (Show) Show(IndexRow, IndexImob, i, p1, p2, no, chk, s1, s2);
    };
    int a = -1, b = -1;
    if (p->VerifCooZero(a)) warn(a, -1, 506, p->GetPoint(a).GetStrNoPt());
    if (p->VerifCooComune(2, a, b)) warn(a, b, 507, p->GetPoint(a).GetStrNoPt(), p->GetPoint(b).GetStrNoPt());
    if (p->IsTeren() && !p->VerifHasEnclavaWithLastVx()) warn(-1, -1, 548);
    if (!p->IsInsideRomania(a)) warn(a, -1, 508, a >= 0 ? p->GetPoint(a).GetStrNoPt() : QString());
  }
  return found;
}

// ---------------------------------------------------------------- comparison

namespace {
// The names of what differs, in order; parcels compared pair by pair when
// both lists are as long.
QStringList ImobilDiffWords(const TImobil& a, const TImobil& b) {
  QStringList w;
  auto txt = [&](const QString& x, const QString& y, const char16_t* word) {
    if (x != y) w << QString::fromUtf16(word);
  };
  auto num = [&](double x, double y, const char16_t* word) {
    if (std::fabs(x - y) >= kAreaTol) w << QString::fromUtf16(word);
  };
  if (a.FImobilType != b.FImobilType) w << QStringLiteral("tip imobil");
  txt(a.FSectCad, b.FSectCad, u"număr sector cadastral");
  txt(a.FIdTeren, b.FIdTeren, u"identificatorul teren");
  txt(a.FNrParcTitlu, b.FNrParcTitlu, u"numărul titlu");
  txt(a.FNrIE, b.FNrIE, u"numărul IE");
  txt(a.FNrCF, b.FNrCF, u"numărul CF");
  txt(a.FNrCad, b.FNrCad, u"numărul cadastral");
  txt(a.FNrTopo, b.FNrTopo, u"numărul topografic");
  txt(a.FNrLot, b.FNrLot, u"numărul lotului");
  txt(a.FObservatii, b.FObservatii, u"observaţii imobil");
  num(a.FValImpozit, b.FValImpozit, u"valoarea de impozitare");
  if (a.FImobNeimprej != b.FImobNeimprej) w << QStringLiteral("setarea neîmprejmuit");
  if (a.FZonaCoop != b.FZonaCoop) w << QStringLiteral("setarea zonă cooperativizată");
  num(a.GetSmasTeren(), b.GetSmasTeren(), u"suprafaţa măsurată");
  num(a.FSlegTeren, b.FSlegTeren, u"suprafaţa din acte");
  num(a.FSlegConstr, b.FSlegConstr, u"suprafaţa din acte construcţii");
  if (!a.FAddress.IsEqualWith(b.FAddress)) w << QStringLiteral("adresa imobilului");
  txt(a.FScanFileFisaDate, b.FScanFileFisaDate, u"fişierul cu fişa de date a imobilului scanată");
  if (a.Parcele.Count() != b.Parcele.Count()) {
    w << QStringLiteral("numărul de parcele");
    return w;
  }
  for (int i = 0; i < a.Parcele.Count(); ++i) {
    const TParcela* p = a.Parcele.GetParcela(i);
    const TParcela* q = b.Parcele.GetParcela(i);
    if (!p->IsEqualWith(q))
      w << QStringLiteral("parcela ") + p->Nume() + QStringLiteral(" (") + p->GetElemDifWith(q) + u')';
  }
  return w;
}
}  // namespace

QStringList ImobilElemDifWords(const TImobil* a, const TImobil* b) {
  return a && b ? ImobilDiffWords(*a, *b) : QStringList();
}

QString TImobil::GetElemDifWith(const TImobil* Imobil) const {
  if (!Imobil) return {};
  // A list of its own: the parcels' comparison keeps its own words too.
  const QStringList w = ImobilDiffWords(*this, *Imobil);
  if (w.size() < 2) return w.value(0);
  return QStringList(w.mid(0, w.size() - 1)).join(cadastre::SepEnum) + cadastre::SepFinEnum + w.last();
}

bool TImobil::IsEqualWith(const TImobil* Imobil) const {
  return Imobil && ImobilDiffWords(*this, *Imobil).isEmpty();
}

}  // namespace plovit::cadastre

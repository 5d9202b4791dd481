// Checks of one parcel and comparison of two (TParcela, see Parcela.h). They
// only inspect; every check returns true when it found the fault it looks for.
#include "Parcela.h"

#include "CodesVUD.h"
#include "FctMat.h"
#include "FctStr.h"
#include "VudGlobals.h"

#include <cmath>

namespace plovit::cadastre {

namespace {
double ChkDist(const TParcPoint& a, const TParcPoint& b) { return Dist2D(a.X, a.Y, b.X, b.Y); }
}  // namespace

bool TParcela::VerifAutoIntersect(QString& Slat1, QString& Slat2) const {
  Slat1.clear();
  Slat2.clear();
  if (CountPoint() <= 3) return false;
  TPoly2D poly;
  SaveToPoly2D(&poly);
  int i1 = 0, i2 = 0, i3 = 0, i4 = 0;
  double x = 0, y = 0;
  if (!poly.HaveSegsIntersInside(i1, i2, i3, i4, x, y)) return false;
  Slat1 = GetPoint(i1).GetStrNoPt() + u'-' + GetPoint(i2).GetStrNoPt();
  Slat2 = GetPoint(i3).GetStrNoPt() + u'-' + GetPoint(i4).GetStrNoPt();
  return true;
}

bool TParcela::VerifAdiacentSegmOverlap(QString& Spnt) const {
  Spnt.clear();
  if (CountPoint() <= 3) return false;
  TPoly2D poly;
  SaveToPoly2D(&poly);
  double x = 0, y = 0;
  if (!poly.HaveAdiacentSegmOverlap(x, y)) return false;
  Spnt = RealToStrGen(y) + u',' + RealToStrGen(x);
  return true;
}

bool TParcela::VerifHasSegmOverlap() const {
  const int n = CountPoint();
  if (n <= 2) return false;
  for (int i = 0; i <= n - 2; ++i) {
    const TParcPoint& a = FLstPoint.at(i);
    const TParcPoint& b = FLstPoint.at(i + 1);
    for (int j = i + 1; j <= n - 1; ++j) {
      const TParcPoint& c = FLstPoint.at(j);
      const TParcPoint& d = FLstPoint.at((j + 1) % n);
      if (SameSegment2D(a.X, a.Y, b.X, b.Y, c.X, c.Y, d.X, d.Y, kPointTol)) return true;
    }
  }
  return false;
}

bool TParcela::VerifHasEnclavaWithLastVx() const {
  if (!VerifHasSegmOverlap()) return true;
  const int n = CountPoint();
  const TParcPoint& c = FLstPoint.at(n - 1);
  const TParcPoint& d = FLstPoint.at(0);
  for (int i = 0; i <= n - 2; ++i) {
    const TParcPoint& a = FLstPoint.at(i);
    const TParcPoint& b = FLstPoint.at(i + 1);
    if (SameSegment2D(a.X, a.Y, b.X, b.Y, c.X, c.Y, d.X, d.Y, kPointTol)) return true;
  }
  return false;
}

bool TParcela::VerifCooDmin(int& Index1, int& Index2, double Dmin) const {
  Index1 = Index2 = -1;
  const int n = CountPoint();
  if (n < 2 || Dmin <= kPointTol) return false;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const double d = ChkDist(FLstPoint.at(i), FLstPoint.at(j));
      if (d > kPointTol && d <= Dmin) {
        Index1 = i;
        Index2 = j;
        return true;
      }
    }
  return false;
}

bool TParcela::VerifCooComune(int Interval, int& Index1, int& Index2) const {
  Index1 = Index2 = -1;
  const int n = CountPoint();
  if (n < 2) return false;
  for (int i = 0; i < n; ++i) {
    const int last = Interval <= 0 ? n - 1 : std::min(n - 1, i + Interval);
    for (int j = i + 1; j <= last; ++j)
      if (GetPoint(i).GetStrNoPt() != GetPoint(j).GetStrNoPt() &&
          IsNearZero(ChkDist(FLstPoint.at(i), FLstPoint.at(j)), kPointTol)) {
        Index1 = i;
        Index2 = j;
        return true;
      }
  }
  return false;
}

bool TParcela::VerifCooZero(int& Index) const {
  Index = -1;
  if (CountPoint() < 2) return false;
  for (int i = 0; i < CountPoint(); ++i)
    if (IsNearZero(FLstPoint.at(i).X, kPointTol) || IsNearZero(FLstPoint.at(i).Y, kPointTol)) {
      Index = i;
      return true;
    }
  return false;
}

bool TParcela::VerifNumeComune(int& Index1, int& Index2) const {
  Index1 = Index2 = -1;
  const int n = CountPoint();
  if (n < 2) return false;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (GetPoint(i).GetStrNoPt() == GetPoint(j).GetStrNoPt() &&
          !IsNearZero(ChkDist(FLstPoint.at(i), FLstPoint.at(j)), kPointTol)) {
        Index1 = i;
        Index2 = j;
        return true;
      }
  return false;
}

bool TParcela::VerifNumeComune(const TParcela* AParcela, int& Index1, int& Index2) const {
  Index1 = Index2 = -1;
  if (CountPoint() < 2 || !AParcela || AParcela->CountPoint() == 0) return false;
  for (int i = 0; i < CountPoint(); ++i)
    for (int j = 0; j < AParcela->CountPoint(); ++j)
      if (GetPoint(i).GetStrNoPt() == AParcela->GetPoint(j).GetStrNoPt() &&
          !IsNearZero(ChkDist(FLstPoint.at(i), AParcela->FLstPoint.at(j)), kPointTol)) {
        Index1 = i;
        Index2 = j;
        return true;
      }
  return false;
}

bool TParcela::IsValidItemsSubParcele(int8_t DestTeren, int& Row, int& Col, int& MsgNo,
                                      int32_t& IdChkSum, QString& Text1, QString& Text2) const {
  Row = Col = -1;
  MsgNo = 0;
  Text1.clear();
  Text2.clear();
  const int n = SubParceleList.Count();
  if (!IsTeren() || n == 0) return true;
  auto fail = [&](int row, int col, int msg, int32_t chk) {
    Row = row, Col = col, MsgNo = msg, IdChkSum = chk;
    return false;
  };
  struct Limit {
    QString TSubParcela::*field;
    int max, col;
    const char16_t* title;
  };
  const Limit limits[] = {{&TSubParcela::FTitluProp, 50, 5, u"Număr titlu de proprietate"},
                          {&TSubParcela::FNrTarla, 50, 6, u"Tarla"},
                          {&TSubParcela::FNrParcela, 50, 7, u"Parcela"},
                          {&TSubParcela::NrTopo, 200, 8, u"Număr topografic"},
                          {&TSubParcela::FMentiuni, 2000, 9, u"Menţiuni"}};
  for (int r = 0; r < n; ++r) {
    const TSubParcela s = SubParceleList.GetSubParcela(r);
    if (!s.IsValid()) {
      const int32_t chk = s.GetIdChkSum();
      if (s.Nr.isEmpty()) return fail(r, 0, 38, chk);
      if (StrToIntOr0(s.Nr) <= 0) return fail(r, 0, 3801, chk);
      if (IsNearZero(s.Smas, kAreaTol)) return fail(r, 1, 39, chk);
      if (s.DestTerenType < 0 || s.DestTerenType > 2) return fail(r, 2, 40, chk);
      if (s.CategFol.isEmpty()) return fail(r, 3, 41, chk);
      return fail(r, 3, 7410, chk);
    }
    for (const Limit& l : limits)
      if ((s.*(l.field)).size() > l.max) {
        Text1 = QString::fromUtf16(l.title);
        Text2 = QString::number(l.max);
        return fail(r, l.col, 263, s.GetIdChkSum());
      }
  }
  if (n == 1) {
    const TSubParcela s = SubParceleList.GetSubParcela(0);
    return s.DestTerenType == DestTeren ? true : fail(0, 2, 7401, s.GetIdChkSum());
  }
  if (DestTeren == 0) {
    for (int r = 0; r < n; ++r) {
      const TSubParcela s = SubParceleList.GetSubParcela(r);
      if (s.DestTerenType != 0) return fail(r, 2, 7402, s.GetIdChkSum());
    }
  } else if (DestTeren == 1) {
    if (!SubParceleList.HasDestTeren(1))
      return fail(0, 2, 7403, SubParceleList.GetSubParcela(0).GetIdChkSum());
  }
  return true;
}

bool TParcela::VerifSubParceleComune(int& Index1, int& Index2, int32_t& AIdChkSum) const {
  const int n = SubParceleList.Count();
  if (!IsTeren() || n < 2) return false;
  bool found = false;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const TSubParcela a = SubParceleList.GetSubParcela(i);
      if (a.Nr == SubParceleList.GetSubParcela(j).Nr) {
        found = true;
        Index1 = i;
        Index2 = j;
        AIdChkSum = a.GetIdChkSum();
      }
    }
  return found;
}

bool TParcela::IsSamePoints(const TLstParcPoint& Value) const {
  if (Value.size() != CountPoint()) return false;
  for (int i = 0; i < CountPoint(); ++i) {
    const TParcPoint& a = FLstPoint.at(i);
    if (!a.IsEqual(Value.at(i).X, Value.at(i).Y, kPointTol)) return false;
    if (cadastre::GWorkWithPts && a.GetStrNoPt() != Value.at(i).GetStrNoPt()) return false;
  }
  return true;
}

bool TParcela::IsEqualWith(const TParcela* P) const {
  if (!P) return false;
  if (FNumar != P->FNumar || CountPoint() != P->CountPoint() || !IsSamePoints(P->FLstPoint) ||
      SubParceleList.Count() != P->SubParceleList.Count() || !ConstrInfo().IsEqualWith(P->ConstrInfo()) ||
      !Address().IsEqualWith(P->Address()))
    return false;
  for (int i = 0; i < SubParceleList.Count(); ++i)
    if (!SubParceleList.GetSubParcela(i).IsEqualWith(P->SubParceleList.GetSubParcela(i))) return false;
  return true;
}

QString TParcela::GetElemDifWith(const TParcela* P) const {
  if (!P) return QString();
  QStringList words;
  if (FNumar != P->FNumar) words.append(QStringLiteral("num\u0103r parcel\u0103"));
  if (CountPoint() != P->CountPoint()) words.append(QStringLiteral("num\u0103r puncte"));
  if (!IsSamePoints(P->FLstPoint)) words.append(QStringLiteral("inventarul de puncte"));
  if (SubParceleList.Count() != P->SubParceleList.Count())
    words.append(QStringLiteral("num\u0103rul de parcele referitoare la TEREN"));
  if (!ConstrInfo().IsEqualWith(P->ConstrInfo())) ConstrInfo().AddElemDifWith(P->ConstrInfo(), Nume(), words);
  if (!Address().IsEqualWith(P->Address())) words.append(QStringLiteral("adresa parcelei"));
  if (SubParceleList.Count() > 0 && SubParceleList.Count() == P->SubParceleList.Count())
    for (int i = 0; i < SubParceleList.Count(); ++i) {
      const TSubParcela a = SubParceleList.GetSubParcela(i);
      const TSubParcela b = P->SubParceleList.GetSubParcela(i);
      if (!a.IsEqualWith(b)) a.AddElemDifWith(b, words);
    }
  return JoinModelWords(words, cadastre::SepEnum, cadastre::SepFinEnum);
}

}  // namespace plovit::cadastre

#include "Parcela.h"

#include "CodesVUD.h"
#include "FctMat.h"
#include "FctStr.h"
#include "InsideSide.h"
#include "RingArea.h"
#include "UtilAng.h"
#include "VudGlobals.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plovit::cadastre {

TParcela::TParcela() {
  ClearAll(true);
  FColor = kColorBlue;
  FTextColor = kNoColor;
  FPenWidth = 1;
}

void TParcela::ClearAll(bool ClearCadHnd) {
  if (ClearCadHnd) FCadHnd.clear();
  SubParceleList.Clear();
  FConstrRec.reset();
  FAddressRec.reset();
  FNumar = 0;
  FLstPoint.clear();
  MarkChanged();
  FSelected = false;
  FHasXYeti = false;
  FXeti = FYeti = FOeti = 0;
  FXcen = FYcen = FOcen = 0;
  FXmin = FYmin = FXmax = FYmax = 0;
  FTextRect = QRect();
  FUsePointsSize = true;
}

void TParcela::ClearPoints() {
  FLstPoint.clear();
  FHasXYeti = false;
  FXeti = FYeti = FOeti = 0;
  FXcen = FYcen = FOcen = 0;
  FXmin = FYmin = FXmax = FYmax = 0;
  FUsePointsSize = true;
  MarkChanged();
}

TParcPoint TParcela::GetPoint(int Index) const {
  if (Index < 0 || Index >= CountPoint()) return TParcPoint();
  TParcPoint p = FLstPoint.at(Index);
  if (!cadastre::GWorkWithPts) p.FIdxTab = Index + 1;
  return p;
}

namespace {
// A label longer than 50 characters is cut to 50 ending in "…".
// (Without names the label is the table index, never that long.)
void ParcelaCutName(TParcPoint& p) {
  if (cadastre::GWorkWithPts && p.FNoPt.size() > 50) p.FNoPt = EllipsisCut(p.FNoPt, 50);
}
}  // namespace

void TParcela::SetPoint(int Index, const TParcPoint& Value) {
  if (Index < 0) return;
  if (Index >= CountPoint()) FLstPoint.resize(Index + 1);
  TParcPoint p = Value;
  ParcelaCutName(p);
  p.FIdxTab = Index + 1;
  FLstPoint[Index] = p;
  MarkChanged();
}

void TParcela::AddPoint(const TParcPoint& Value) { AddPoint(TParcPoint(Value)); }
void TParcela::AddPoint(TParcPoint&& Value) {
  if (!FLstPoint.isEmpty()) {
    const TParcPoint& last = FLstPoint.last();
    if (SameReal(Value.X, last.X, kPointTol) && SameReal(Value.Y, last.Y, kPointTol)) return;
  }
  ParcelaCutName(Value);
  Value.FIdxTab = CountPoint() + 1;
  FLstPoint.append(std::move(Value));
  MarkChanged();
}
void TParcela::ReservePoints(int Count) {
  if (Count > 0) FLstPoint.reserve(Count);
}
void TParcela::AddPoint(double X, double Y) {
  TParcPoint p;
  p.X = X;
  p.Y = Y;
  AddPoint(std::move(p));
}
void TParcela::AddPoints(const TLstParcPoint& Value) {
  ReservePoints(CountPoint() + int(Value.size()));
  for (const TParcPoint& p : Value) AddPoint(p);
}
void TParcela::SetCountPoint(int Value) {
  if (Value < 0) {
    FLstPoint.clear();
    MarkChanged();
    return;
  }
  FLstPoint.resize(Value);
  MarkChanged();
}
void TParcela::SetLstPoint(const TLstParcPoint& Value) {
  // The points as SetPoint puts them one by one (the name cut, the table
  // index set); a list already so stays shared with Value until one of the
  // two changes.
  FLstPoint = Value;
  for (qsizetype i = 0; i < FLstPoint.size(); ++i) {
    const TParcPoint& q = std::as_const(FLstPoint).at(i);
    if (q.FIdxTab == int32_t(i + 1) && !(cadastre::GWorkWithPts && q.FNoPt.size() > 50)) continue;
    TParcPoint& p = FLstPoint[i];
    ParcelaCutName(p);
    p.FIdxTab = int32_t(i + 1);
  }
  MarkChanged();
}
int TParcela::FindPoint(const TParcPoint& Value, double Eps) const {
  for (int i = 0; i < CountPoint(); ++i)
    if (SameReal(FLstPoint.at(i).X, Value.X, Eps) && SameReal(FLstPoint.at(i).Y, Value.Y, Eps)) return i;
  return -1;
}
TPoint2DArray TParcela::GetPointsLst() const {
  TPoint2DArray r;
  r.reserve(size_t(CountPoint()));
  for (const TParcPoint& p : FLstPoint) r.push_back({p.X, p.Y});
  return r;
}
void TParcela::Reverse() {
  const int n = CountPoint();
  if (n < 2) return;
  TLstParcPoint old = FLstPoint;
  for (int i = 0; i < n; ++i) SetPoint(i, old.at(n - 1 - i));
}
TPoly2D TParcela::MakePoly() const {
  TPoly2D poly;
  poly.Reserve(CountPoint());
  for (const TParcPoint& p : FLstPoint) poly.AddPoint(p.X, p.Y);
  poly.SetClosed(true);
  return poly;
}
void TParcela::SetOrientCW() {
  if (CountPoint() < 3) return;
  if (MakePoly().NeedReversedOrientCW()) Reverse();
}
void TParcela::ClearStartEndComune() {
  if (CountPoint() < 3) return;
  const TParcPoint& a = FLstPoint.first();
  const TParcPoint& b = FLstPoint.last();
  if (SameReal(a.X, b.X, kPointTol) && SameReal(a.Y, b.Y, kPointTol)) {
    FLstPoint.removeLast();
    MarkChanged();
  }
}

const TAddress& TParcela::EmptyAddress() {
  static const TAddress empty;
  return empty;
}
const TConstrInfo& TParcela::EmptyConstrInfo() {
  static const TConstrInfo empty;
  return empty;
}
TAddress& TParcela::EditAddress() {
  if (!FAddressRec) FAddressRec = std::make_unique<TAddress>();
  return *FAddressRec;
}
TConstrInfo& TParcela::EditConstrInfo() {
  if (!FConstrRec) FConstrRec = std::make_unique<TConstrInfo>();
  return *FConstrRec;
}

bool TParcela::IsTeren() const { return FNumar == 0 && ConstrInfo().IsEmpty(); }
void TParcela::SetIsTeren(bool Value) {
  if (Value) {
    FNumar = 0;
    FConstrRec.reset();
  } else if (FNumar == 0) {
    FNumar = -1;
  }
}
QString TParcela::Nume() const {
  if (IsTeren()) return QStringLiteral("TEREN");
  return FNumar > 0 ? u'C' + QString::number(FNumar) : QStringLiteral("C");
}
void TParcela::SetDefaultColor(bool IsNewImobil) {
  if (IsTeren())
    FColor = IsNewImobil ? kColorMagenta : kColorOldLand;
  else
    SetRandomColor();
}
void TParcela::SetRandomColor() {
  const int r = ModelRandom(190) + 20, g = ModelRandom(24) + 230, b = ModelRandom(110) + 100;
  FColor = r | (g << 8) | (b << 16);
}

double TParcela::Area() const {
  double area = FArea.load(std::memory_order_relaxed);
  if (std::isnan(area)) {
    area = RingArea(CountPoint(), [this](int i) -> const TParcPoint& { return FLstPoint.at(i); });
    FArea.store(area, std::memory_order_relaxed);
  }
  return area;
}
double TParcela::Perimeter() const {
  const int n = CountPoint();
  if (n < 3) return 0;
  double s = 0;
  for (int i = 0; i < n; ++i) {
    const TParcPoint& a = FLstPoint.at(i);
    const TParcPoint& b = FLstPoint.at((i + 1) % n);
    s += Dist2D(a.X, a.Y, b.X, b.Y);
  }
  return s;
}
double TParcela::GetDistLat(int FromIdx, int ToIdx) const {
  const int n = CountPoint();
  if (FromIdx < 0 || FromIdx >= n || ToIdx < 0 || ToIdx >= n || FromIdx == ToIdx) return 0;
  double s = 0;
  for (int k = FromIdx; k != ToIdx; k = (k + 1) % n) {
    const TParcPoint& a = FLstPoint.at(k);
    const TParcPoint& b = FLstPoint.at((k + 1) % n);
    s += Dist2D(a.X, a.Y, b.X, b.Y);
  }
  return s;
}
QString TParcela::GetSirLat(int FromIdx, int ToIdx) const {
  const int n = CountPoint();
  if (FromIdx < 0 || FromIdx >= n || ToIdx < 0 || ToIdx >= n || FromIdx == ToIdx) return QString();
  QString r;
  for (int k = FromIdx;; k = (k + 1) % n) {
    r += GetPoint(k).GetStrNoPt() + QStringLiteral(" - ");
    if (k == ToIdx) break;
  }
  r.chop(3);
  return TrimBlanks(r);
}
void TParcela::AddPointToParcela(int FromIdx, int ToIdx, TParcela* Parcela) const {
  const int n = CountPoint();
  if (!Parcela || FromIdx < 0 || FromIdx >= n || ToIdx < 0 || ToIdx >= n || FromIdx == ToIdx) return;
  for (int k = FromIdx;; k = (k + 1) % n) {
    Parcela->AddPoint(FLstPoint.at(k));
    if (k == ToIdx) break;
  }
}

void TParcela::SetCentroid(bool ForceOrientCW) {
  if (CountPoint() < 3) return;
  const TPoly2D poly = MakePoly();
  poly.CalcCentroid(FXcen, FYcen, FOcen);
  if (!FHasXYeti) {
    FXeti = FXcen;
    FYeti = FYcen;
    FOeti = FOcen;
  }
  if (ForceOrientCW && poly.NeedReversedOrientCW()) Reverse();
}
double TParcela::GetOrientBisPoint(int Index) const {
  const int n = CountPoint();
  if (Index < 0 || Index >= n) return 0;
  const TParcPoint& p = FLstPoint.at(Index);
  const TParcPoint& prev = FLstPoint.at((Index + n - 1) % n);
  const TParcPoint& next = FLstPoint.at((Index + 1) % n);
  const double a1 = OrientPoints(p.X, p.Y, prev.X, prev.Y);
  const double a2 = OrientPoints(p.X, p.Y, next.X, next.Y);
  return NormRad((a1 + a2) / 2);
}

void TParcela::SetMinMaxForAllPoints() {
  // The points' extent is kept too, while the points are at hand.
  PointsExtent();
  if (!FUsePointsSize) return;
  FXmin = FYmin = kMaxValReal;
  FXmax = FYmax = -kMaxValReal;
  for (const TParcPoint& p : FLstPoint) {
    FXmin = std::min(FXmin, p.X);
    FYmin = std::min(FYmin, p.Y);
    FXmax = std::max(FXmax, p.X);
    FYmax = std::max(FYmax, p.Y);
  }
}
TParcela::TPointsExtent TParcela::PointsExtent() const {
  TPointsExtent e;
  e.X0 = FExtX0.load(std::memory_order_acquire);
  if (!std::isnan(e.X0)) {
    e.Y0 = FExtY0.load(std::memory_order_relaxed);
    e.X1 = FExtX1.load(std::memory_order_relaxed);
    e.Y1 = FExtY1.load(std::memory_order_relaxed);
    return e;
  }
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const TParcPoint& p : FLstPoint)
    x0 = std::min(x0, p.X), y0 = std::min(y0, p.Y), x1 = std::max(x1, p.X), y1 = std::max(y1, p.Y);
  constexpr float kInf = std::numeric_limits<float>::infinity();
  if (FLstPoint.isEmpty())
    e = {kInf, kInf, -kInf, -kInf};
  else
    e = {inside::FloatAtOrBelow(x0), inside::FloatAtOrBelow(y0), inside::FloatAtOrAbove(x1),
         inside::FloatAtOrAbove(y1)};
  FExtY0.store(e.Y0, std::memory_order_relaxed);
  FExtX1.store(e.X1, std::memory_order_relaxed);
  FExtY1.store(e.Y1, std::memory_order_relaxed);
  FExtX0.store(e.X0, std::memory_order_release);
  return e;
}
void TParcela::CopyMinMaxFrom(const TParcela* Parcela) {
  if (!Parcela) return;
  FXmin = Parcela->FXmin;
  FYmin = Parcela->FYmin;
  FXmax = Parcela->FXmax;
  FYmax = Parcela->FYmax;
  FUsePointsSize = Parcela->FUsePointsSize;
}
void TParcela::LoadMinMaxFromLandValues(bool IsCPxml, const TLandValues& v) {
  if (!IsCPxml || cadastre::IsSystematicMode) return;
  if (v[ltXMIN].isEmpty() || v[ltYMIN].isEmpty() || v[ltXMAX].isEmpty() || v[ltYMAX].isEmpty()) return;
  FUsePointsSize = false;
  FXmin = StrToRealOr0(v[ltXMIN]);
  FYmin = StrToRealOr0(v[ltYMIN]);
  FXmax = StrToRealOr0(v[ltXMAX]);
  FYmax = StrToRealOr0(v[ltYMAX]);
}
int32_t TParcela::GetParcPointChkSum() const {
  if (FLstPoint.isEmpty()) return 0;
  QString s;
  for (const TParcPoint& p : FLstPoint) s += RealToStrFix(p.X, 3) + RealToStrFix(p.Y, 3);
  s += QString::number(CountPoint());
  return StrChecksum(s);
}

uint8_t TParcela::GetFirstCategFol() const {
  if (SubParceleList.Count() == 0) return 255;
  return SubParceleList.GetSubParcela(0).GetCategFolIndex();
}
QString TParcela::GetTotNrCategFol() const {
  QStringList items;
  for (int i = 0; i < SubParceleList.Count(); ++i) {
    const TSubParcela s = SubParceleList.GetSubParcela(i);
    items.append(s.Nr + s.CategFol);
  }
  return TrimBlanks(items.join(cadastre::SepEnum));
}
double TParcela::GetTotSubparcArea(uint8_t CategFol, int& Count) const {
  Count = 0;
  const QString code = CodeText(ctCategFol, CategFol, 1);
  double s = 0;
  for (int i = 0; i < SubParceleList.Count(); ++i) {
    const TSubParcela sp = SubParceleList.GetSubParcela(i);
    if (sp.CategFol == code) {
      s += sp.Smas;
      ++Count;
    }
  }
  return s;
}
double TParcela::GetTotSubparcAreaDest(int8_t DestTeren) const {
  double s = 0;
  for (int i = 0; i < SubParceleList.Count(); ++i) {
    const TSubParcela sp = SubParceleList.GetSubParcela(i);
    if (sp.DestTerenType == DestTeren) s += sp.Smas;
  }
  return s;
}
double TParcela::GetTotSubparcArea() const { return SubParceleList.SmasTotal(); }

int ParcelAreaDecimals(const TParcela& parcel) {
  return parcel.IsTeren() ? cadastre::NrZecSup : cadastre::NrZecSupConstr;
}

QString ParcelAreaText(const TParcela* parcel) {
  if (!parcel) return QString();
  const int dec = ParcelAreaDecimals(*parcel);
  const QString name = parcel->Nume();
  return (name.isEmpty() ? QString() : name + QStringLiteral(" = ")) + RealToStrFix(parcel->Area(), dec) +
         u' ' + UMSup;
}

bool MergeParcelPoints(TParcela* Parcela, TParcela* PointParcela, const QString& Prefix,
                       const QString& Suffix, int& Counter) {
  if (!Parcela || !PointParcela || Parcela->CountPoint() == 0) return false;
  for (int i = 0; i < Parcela->CountPoint(); ++i) {
    TParcPoint p = Parcela->GetPoint(i);
    const int found = PointParcela->FindPoint(p, kPointTol);
    if (found < 0) {
      p.FNoPt = Prefix + QString::number(Counter) + Suffix;
      Parcela->SetPoint(i, p);
      PointParcela->AddPoint(p);
      ++Counter;
    } else {
      Parcela->SetPoint(i, PointParcela->GetPoint(found));
    }
  }
  return true;
}

}  // namespace plovit::cadastre

// TImobil: data, rules, queries, texts, searches and the data-sheet rename.
#include "Imobil.h"

#include <algorithm>
#include <cmath>

#include "CodesVUD.h"
#include "ConvVal.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "Geometry.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace plovit::cadastre {

QString DescrSep = QStringLiteral(" ");

bool ImobHasNrLot(uint8_t ImobilType, uint8_t OperType) {
  return (OperType == otDISMEMBER && ImobilType == kImobNou) ||
         (OperType == otAMALGAMATION && ImobilType == kImobVechi);
}

bool ImobHasNrIeCfCadTopo(uint8_t ImobilType, uint8_t OperType) {
  if (ImobilType == kImobVechi) return true;
  return OperType == otFIRST_REGISTRATION || OperType == otRECTIFY_BOUNDARIES;
}

bool ImobIsOperOnUI(uint8_t OperType) {
  return OperType == otUPDATE_DATA_UI || OperType == otDISMEMBER_AMALGAMATION_UI ||
         OperType == otFIRST_REGISTRATION_UI;
}

bool ImobOperNeedsConstr(uint8_t OperType) {
  return ImobIsOperOnUI(OperType) || OperType == otCREATE_UI || OperType == otRECREATE_UI;
}

TImobil::TImobil() {
  Clear();
  FHtxteti = 10.0;
}

void TImobil::Clear() {
  Parcele.Clear();
  FImobilType = kImobVechi;
  FSectCad.clear();
  FIdTeren.clear();
  FNrParcTitlu.clear();
  FNrIE.clear();
  FNrCF.clear();
  FNrCad.clear();
  FNrTopo.clear();
  FNrLot.clear();
  FObservatii.clear();
  FValImpozit = 0;
  FImobNeimprej = 255;
  FZonaCoop = 255;
  FSlegTeren = 0;
  FHasSlegTeren = false;
  FSlegConstr = 0;
  FAddress.Clear();
  FIdxTab = 0;
  FScanFileFisaDate.clear();
  FConstrSameAdr = true;
  FConstrSameCadCF = true;
}

void TImobil::FormatTextChanged() {
  FAddress.FormatTextChanged();
  for (int i = 0; i < Parcele.Count(); ++i)
    if (TParcela* p = Parcele.GetParcela(i); p && !p->IsTeren()) p->EditAddress().FormatTextChanged();
}

int8_t TImobil::DestTeren() const {
  const uint8_t d = FAddress.DestTerenType();
  return d <= 2 ? int8_t(d) : int8_t(-1);
}

int TImobil::IndexTeren() const {
  const TParcela* t = GetParcelaTeren();
  return t ? Parcele.Find(t) : -1;
}

int TImobil::GetCountSubparceleTeren() const {
  const TParcela* t = GetParcelaTeren();
  return t ? t->SubParceleList.Count() : 0;
}

// ---------------------------------------------------------------- areas

double TImobil::GetSmasTeren() const {
  const TParcela* t = GetParcelaTeren();
  return t ? t->SubParceleList.SmasTotal() : 0;
}

double TImobil::GetSmasTerenDest(int8_t Dest) const {
  const TParcela* t = GetParcelaTeren();
  return t ? t->GetTotSubparcAreaDest(Dest) : 0;
}

double TImobil::GetCalcSmas() const {
  const TParcela* t = GetParcelaTeren();
  return t ? t->Area() : 0;
}

namespace {
// The legal and the measured land area, both rounded to NrZecSup decimals;
// false without land or without a legal area.
bool ImobilLegalAndMeasured(const TImobil& im, double& L, double& M) {
  if (!im.HasTeren() || !im.FHasSlegTeren || std::fabs(im.FSlegTeren) < kAreaTol) return false;
  L = RoundDec(im.FSlegTeren, cadastre::NrZecSup);
  M = RoundDec(im.GetSmasTeren(), cadastre::NrZecSup);
  return true;
}
}  // namespace

double TImobil::GetDifSup() const {
  double L, M;
  return ImobilLegalAndMeasured(*this, L, M) ? L - M : 0;
}

bool TImobil::SupMasIsSmallerThanSupActe() const {
  double L, M;
  return ImobilLegalAndMeasured(*this, L, M) && L > M && L - M > cadastre::ProcDifSupActe * L / 100;
}

bool TImobil::SupMasIsBiggerThanSupActe() const {
  double L, M;
  return ImobilLegalAndMeasured(*this, L, M) && L < M && M - L > cadastre::ProcMajSupActe * L / 100;
}

namespace {
// Whether a parcel's stored box is a box: finite corners, not all zero, the
// least corner below the greatest.
bool StoredBoxIsSet(const TParcela& p) {
  const double v[] = {p.FXmin, p.FYmin, p.FXmax, p.FYmax};
  for (double x : v)
    if (!std::isfinite(x)) return false;
  if (p.FXmin == 0 && p.FYmin == 0 && p.FXmax == 0 && p.FYmax == 0) return false;
  return p.FXmin <= p.FXmax && p.FYmin <= p.FYmax;
}
}  // namespace

TMinMaxRec TImobil::GetLimImob() const { return LandLimits(GetParcelaTeren()); }

TMinMaxRec TImobil::LandLimits(const TParcela* t) {
  // The land parcel's stored box stands as it is, unless it is no box (left
  // at zero by a land read from an exchange file or a writer that never set
  // the corners, reversed, not numbers) or the parcel takes its size from its
  // points: then the box of its points. No box at all: all zero.
  TMinMaxRec r;
  if (!t) return r;
  if (!t->FUsePointsSize && StoredBoxIsSet(*t)) {
    r.Xmin = t->FXmin, r.Ymin = t->FYmin, r.Xmax = t->FXmax, r.Ymax = t->FYmax;
    r.Xcen = t->FXcen, r.Ycen = t->FYcen, r.Ocen = t->FOcen;
    return r;
  }
  // The points' box and centroid as a parcel made of them alone measures
  // them (read in place: only the coordinates count).
  if (t->CountPoint() <= 0) return r;
  r.Xmin = r.Ymin = kMaxValReal;
  r.Xmax = r.Ymax = -kMaxValReal;
  TPoly2D poly;
  poly.Reserve(t->CountPoint());
  for (const TParcPoint& v : t->LstPoint()) {
    r.Xmin = std::min(r.Xmin, v.X);
    r.Ymin = std::min(r.Ymin, v.Y);
    r.Xmax = std::max(r.Xmax, v.X);
    r.Ymax = std::max(r.Ymax, v.Y);
    poly.AddPoint(v.X, v.Y);
  }
  poly.SetClosed(true);
  if (t->CountPoint() >= 3) poly.CalcCentroid(r.Xcen, r.Ycen, r.Ocen);
  return r;
}

// ---------------------------------------------------------------- texts

namespace {
// One trailing separator removed, then the blanks at both ends.
QString ImobilEndText(const QString& s, const QString& sep) { return TrimBlanks(DelSuffix(s, sep, false)); }
}  // namespace

QString TImobil::GetTextProp(const QString& ChsDesp) const {
  QString r;
  if (!FNrIE.isEmpty()) r += QStringLiteral("Num\u0103r Ident. Electronic ") + FNrIE + ChsDesp;
  if (!FNrCF.isEmpty()) r += QStringLiteral("Num\u0103r de carte funciar\u0103 ") + FNrCF + ChsDesp;
  if (!FNrCad.isEmpty()) r += QStringLiteral("Num\u0103r cadastral ") + FNrCad + ChsDesp;
  if (!FNrTopo.isEmpty()) r += QStringLiteral("Num\u0103r topografic ") + FNrTopo;
  return ImobilEndText(r, ChsDesp);
}

QString TImobil::GetTextNrIdAll() const {
  return QStringLiteral("Nr.IE: ") + FNrIE + QStringLiteral("\r\nNr.CF: ") + FNrCF +
         QStringLiteral("\r\nNr.Cad: ") + FNrCad;
}

QString TImobil::GetTextDescr(const QString& ChsDesp, const TImobilDescrOpts& Opts, const QString& SnrTarla,
                              const QString& SnrParcela, int CountTarla, int CountParcele) const {
  const bool AddTarPar = Opts.AddTarPar, AddExtrav = Opts.AddExtrav, AddIntrav = Opts.AddIntrav;
  const bool UseShortLoc = Opts.UseShortLoc, AddLoc = Opts.AddLoc, AddJud = Opts.AddJud;
  bool AddUat = Opts.AddUat;
  if (!FAddress.IsValid()) return {};
  const int8_t dest = DestTeren();
  if (AddJud && dest == 0 && !AddUat && AddTarPar && SnrTarla.isEmpty() && SnrParcela.isEmpty() &&
      FAddress.Description.isEmpty())
    AddUat = true;
  QString r;
  if (AddJud) {
    const QString j = FAddress.GetTextJud();
    if (!j.isEmpty()) r += j + ChsDesp;
  }
  if (AddUat) {
    const QString u = FAddress.GetTextUAT();
    if (!u.isEmpty()) r += u + ChsDesp;
  }
  if (AddExtrav && AddIntrav && !cadastre::IsSystematicMode && HasSubParcDifDestTeren()) {
    r += dest == 1 ? QStringLiteral("Intravilan / Extravilan") : QStringLiteral("Extravilan / Intravilan");
    r += ChsDesp;
  } else if (AddExtrav && dest == 0) {
    r += QStringLiteral("Extravilan") + ChsDesp;
  } else if (AddIntrav && dest == 1) {
    r += QStringLiteral("Intravilan") + ChsDesp;
  }
  if (AddLoc) {
    const QString l = FAddress.GetTextLocImobil(UseShortLoc);
    if (!l.isEmpty()) r += l + ChsDesp;
  }
  bool hasStrNr = false;
  if (dest == 1) {
    if (!FAddress.StreetName().isEmpty()) {
      r += FAddress.GetTextStrada() + ChsDesp;
      hasStrNr = true;
    }
    if (!FAddress.PostalNumber.isEmpty()) {
      r += QStringLiteral("nr. ") + FAddress.PostalNumber + ChsDesp;
      hasStrNr = true;
    }
  }
  if (AddTarPar) {
    QString t;
    if (!SnrTarla.isEmpty())
      t += (CountTarla < 2 ? QStringLiteral("Tarla ") : QStringLiteral("Tarlale: ")) + SnrTarla + ChsDesp;
    if (!SnrParcela.isEmpty())
      t += (CountParcele < 2 ? QStringLiteral("Parcela ") : QStringLiteral("Parcelele: ")) + SnrParcela +
           ChsDesp;
    if (!t.isEmpty()) {
      if (hasStrNr)
        r = DelSuffix(r, ChsDesp, false) + QStringLiteral(" (") + DelSuffix(t, ChsDesp, false) +
            QStringLiteral(")") + ChsDesp;
      else
        r += t;
    }
  }
  if (!FAddress.Description.isEmpty()) {
    QStringList lines;
    for (const QString& raw : QString(FAddress.Description).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                  .replace(u'\r', u'\n')
                                  .split(u'\n')) {
      const QString l = raw.trimmed();
      if (!l.isEmpty()) lines << l;
    }
    r += lines.join(DescrSep);
    return TrimBlanks(r);
  }
  return ImobilEndText(r, ChsDesp);
}

QString TImobil::GetTextDescr(const QString& ChsDesp, const QString& SpaceCatFol, const TImobilDescrOpts& Opts) const {
  int ct = 0, cp = 0;
  const QString t = GetAllNrTarla(ct);
  const QString p = GetAllNrParcela(Opts.AddCategFol, Opts.AddCategFol ? SpaceCatFol : QString(), cp);
  return GetTextDescr(ChsDesp, Opts, t, p, ct, cp);
}

QString TImobil::GetTextAllDescr(int NrImob, const QString& ChsDesp, bool AddCategFol, bool AddTarPar,
                                 bool AddExtrav, bool AddIntrav, bool UseShortLoc, bool AddLoc, bool AddUat,
                                 bool AddJud) const {
  QString r = QStringLiteral("Imobil ") + QString::number(NrImob) + QStringLiteral(" - ") +
              ImobKindWord(FImobilType) + ChsDesp;
  const QString prop = GetTextProp(ChsDesp);
  if (!prop.isEmpty()) r += prop + ChsDesp;
  const QString d = GetTextDescr(ChsDesp, QStringLiteral(" "),
                                 {.AddCategFol = AddCategFol,
                                  .AddTarPar = AddTarPar,
                                  .AddExtrav = AddExtrav,
                                  .AddIntrav = AddIntrav,
                                  .UseShortLoc = UseShortLoc,
                                  .AddLoc = AddLoc,
                                  .AddUat = AddUat,
                                  .AddJud = AddJud});
  if (!d.isEmpty()) r += QStringLiteral("Adresa imobilului: ") + d + ChsDesp;
  return ImobilEndText(r, ChsDesp);
}

QString TImobil::GetTabSupName(uint8_t OperType, const QString& NrImob, int IndexParc, bool IsTeren) const {
  auto landRow = [&]() -> QString {
    const TParcela* t = GetParcelaTeren();
    if (!t) return {};
    if (HasNrLot(OperType) && !FNrLot.isEmpty())
      return QStringLiteral("Lotul nr. ") + FNrLot + QStringLiteral(" - Parcela: ") + t->Nume();
    return QStringLiteral("Imobil ") + NrImob + QStringLiteral(" (") + ImobKindWord(FImobilType) +
           QStringLiteral(") - Parcela: ") + t->Nume();
  };
  if (IsTeren) return landRow();
  if (IndexParc < 0 || IndexParc >= Parcele.Count()) return {};
  const TParcela* p = Parcele.GetParcela(IndexParc);
  if (p->IsTeren()) return landRow();
  return QStringLiteral("Imobil ") + NrImob + QStringLiteral(" (") + ImobKindWord(FImobilType) +
         QStringLiteral(") - Construc\u0163ia: ") + p->Nume();
}


QString TImobil::GetAllMent(const QString& ChSep) const {
  QString r;
  auto add = [&](const QString& note) {
    if (note.isEmpty()) return;
    r += JoinLines(RestoreCtrlChars(note), true) + ChSep;
  };
  for (int i = 0; i < Parcele.Count(); ++i) {
    const TParcela* p = Parcele.GetParcela(i);
    if (p->IsTeren()) {
      for (int k = 0; k < p->SubParceleList.Count(); ++k) add(p->SubParceleList.GetSubParcela(k).FMentiuni);
    } else {
      add(p->ConstrInfo().FMentiuni);
    }
  }
  return DelSuffix(r, ChSep, false);
}

QString TImobil::GetAllNrConstr(const QString& ChSep) const {
  QString r;
  for (int i = 0; i < Parcele.Count(); ++i) {
    const TParcela* p = Parcele.GetParcela(i);
    if (!p->IsTeren() && p->FNumar > 0) r += p->Nume() + ChSep;
  }
  return DelSuffix(r, ChSep, false);
}

QString TImobil::GetAllTitlu() const {
  const TParcela* t = GetParcelaTeren();
  int n = 0;
  return t ? t->SubParceleList.GetAllTitluNoDuplicates(n) : QString();
}

QString TImobil::GetAllNrTarla(int& CountTarla) const {
  CountTarla = 0;
  const TParcela* t = GetParcelaTeren();
  return t ? t->SubParceleList.GetAllNrTarlaNoDuplicates(CountTarla) : QString();
}

QString TImobil::GetAllNrTarla() const {
  int n = 0;
  return GetAllNrTarla(n);
}

QString TImobil::GetAllNrParcela(bool AddCategFol, const QString& Space, int& CountParcela) const {
  CountParcela = 0;
  const TParcela* t = GetParcelaTeren();
  return t ? t->SubParceleList.GetAllNrParcelaNoDuplicates(AddCategFol, Space, CountParcela) : QString();
}

QString TImobil::GetAllNrParcela(bool AddCategFol, const QString& Space) const {
  int n = 0;
  return GetAllNrParcela(AddCategFol, Space, n);
}

QString TImobil::GetFirstNrTarla() const { return StrBefore(GetAllNrTarla(), cadastre::SepEnum); }

QString TImobil::GetFirstNrParcela(bool AddCategFol, const QString& Space) const {
  return StrBefore(GetAllNrParcela(AddCategFol, Space), cadastre::SepEnum);
}

QString TImobil::GetExistingAllTitluProp() const {
  const TParcela* t = GetParcelaTeren();
  return t ? t->SubParceleList.AllTitluProp() : QString();
}
QString TImobil::GetExistingAllNrTarla() const {
  const TParcela* t = GetParcelaTeren();
  return t ? t->SubParceleList.AllNrTarla() : QString();
}
QString TImobil::GetExistingAllNrParcela() const {
  const TParcela* t = GetParcelaTeren();
  return t ? t->SubParceleList.AllNrParcela() : QString();
}

namespace {
QString ImobilPlusList(const TAddress& a, int8_t dest, const QString& list, const QString& lead) {
  if (!a.IsValid()) return {};
  if (dest == 1) {
    QString r = lead.isEmpty() ? QString() : lead + u' ';
    if (!list.isEmpty()) r += u'(' + list + u')';
    return TrimBlanks(r);
  }
  return dest == 0 ? list : QString();
}
}  // namespace

QString TImobil::GetStrPlusTarla() const {
  return ImobilPlusList(FAddress, DestTeren(), GetAllNrTarla(), FAddress.StreetName());
}

QString TImobil::GetNrPostPlusParc(bool AddCategFol, const QString& Space) const {
  return ImobilPlusList(FAddress, DestTeren(), GetAllNrParcela(AddCategFol, Space), FAddress.PostalNumber);
}

// ---------------------------------------------------------------- searches

bool TImobil::FindNrIeCfCad(const QString& Value, QList<bool>& LstFind) const {
  LstFind = QList<bool>(3, false);
  if (Value.isEmpty()) return false;
  QString mask = Value;
  const uint8_t mode = ParseMask(mask);
  LstFind[0] = MatchMaskMode(mode, FNrIE, mask);
  LstFind[1] = MatchMaskMode(mode, FNrCF, mask);
  LstFind[2] = MatchMaskMode(mode, FNrCad, mask);
  return LstFind[0] || LstFind[1] || LstFind[2];
}

bool TImobil::HasTarla(const QString& Value, bool IncludeDeriv, int32_t& AIdChkSum) const {
  const TParcela* t = GetParcelaTeren();
  if (!t || !t->SubParceleList.HasTarla(Value, IncludeDeriv)) return false;
  AIdChkSum = t->IdChkSum();
  return true;
}

bool TImobil::HasParcela(const QString& Value, bool IncludeDeriv, int32_t& AIdChkSum) const {
  const TParcela* t = GetParcelaTeren();
  if (!t || !t->SubParceleList.HasParcela(Value, IncludeDeriv)) return false;
  AIdChkSum = t->IdChkSum();
  return true;
}

bool TImobil::HasTitlu(const QString& Value, int32_t& AIdChkSum) const {
  const TParcela* t = GetParcelaTeren();
  if (!t || !t->SubParceleList.HasTitlu(Value)) return false;
  AIdChkSum = t->IdChkSum();
  return true;
}

bool TImobil::HasMentParc(int32_t& AIdChkSum) const {
  const TParcela* t = GetParcelaTeren();
  if (!t || !t->SubParceleList.HasMentParc()) return false;
  AIdChkSum = t->IdChkSum();
  return true;
}

bool TImobil::HasCategFol(uint8_t CategFol) const {
  const TParcela* t = GetParcelaTeren();
  return t && t->SubParceleList.HasCategFol(CategFol);
}

bool TImobil::HasSubParcDifDestTeren() const {
  const TParcela* t = GetParcelaTeren();
  if (!t || !FAddress.IsValid()) return false;
  const int8_t dest = DestTeren();
  for (int k = 0; k < t->SubParceleList.Count(); ++k)
    if (t->SubParceleList.GetSubParcela(k).DestTerenType != dest) return true;
  return false;
}

bool TImobil::HasLocStr(const QString& LocStrName, const QString& StrNameFromCol) const {
  if (LocStrName.isEmpty()) return false;
  const int at = LocStrName.indexOf(ChCsvGrid);
  const QString loc = (at < 0 ? LocStrName : LocStrName.left(at)).trimmed();
  const QString str = (at < 0 ? QString() : LocStrName.mid(at + 1)).trimmed();
  if (FAddress.IsValid() && FAddress.IsIntravilan())
    return FAddress.GetTextLoc() == loc && FAddress.GetTextStrada() == str;
  return StrNameFromCol == str;
}

bool TImobil::HasNrPost(const QString& NrPost, const QString& NrPostFromCol) const {
  if (NrPost.isEmpty()) return false;
  QString mask = QString::fromLatin1(UpperNoDiacritics(NrPost));
  const uint8_t mode = ParseMask(mask);
  const QString& value = FAddress.IsValid() && FAddress.IsIntravilan() ? FAddress.PostalNumber : NrPostFromCol;
  return MatchMaskMode(mode, QString::fromLatin1(UpperNoDiacritics(value)), mask);
}

bool TImobil::FindConstrIU(const QString& IUname, TIUinfo& IUinfo) const {
  IUinfo.Clear();
  if (IUname.isEmpty()) return false;
  for (int i = 0; i < Parcele.Count(); ++i) {
    const TParcela* p = Parcele.GetParcela(i);
    if (p->IsTeren()) continue;
    for (const TIUinfo& u : p->ConstrInfo().LstIUinfo)
      if (u.GetConstrName() == IUname) {
        IUinfo = u;
        return true;
      }
  }
  return false;
}

int TImobil::FindConstrParc(const TParcela* ParcC) const {
  if (Parcele.Count() == 0 || !ParcC || ParcC->CountPoint() == 0) return -1;
  for (int i = 0; i < Parcele.Count(); ++i) {
    const TParcela* p = Parcele.GetParcela(i);
    if (!p->IsTeren() && p->IsSamePoints(ParcC->LstPoint())) return i;
  }
  return -1;
}

bool TImobil::AllConstrHasSameAdr() const {
  for (int i = 0; i < Parcele.Count(); ++i) {
    const TParcela* p = Parcele.GetParcela(i);
    if (p->IsTeren()) continue;
    TAddress a;
    a.CopyFromConstrToImob(p->Address());
    if (!a.IsEqualWith(FAddress)) return false;
  }
  return true;
}

namespace {
QString ImobilComposeNr(const QString& nr, const QString& name) {
  return nr.isEmpty() ? QString() : nr + u'-' + name;
}
}  // namespace

bool TImobil::AllConstrHasSameCadCF() const {
  for (int i = 0; i < Parcele.Count(); ++i) {
    const TParcela* p = Parcele.GetParcela(i);
    if (p->IsTeren()) continue;
    const QString n = p->Nume();
    if (p->ConstrInfo().NrCfVeche != ImobilComposeNr(FNrCF, n) ||
        p->ConstrInfo().NrCadVechi != ImobilComposeNr(FNrCad, n) ||
        p->ConstrInfo().GetNrTopo() != ImobilComposeNr(FNrTopo, n))
      return false;
  }
  return true;
}

bool TImobil::CopyImobNrCadCFtoConstrNrCadCF() {
  bool changed = false;
  for (int i = 0; i < Parcele.Count(); ++i) {
    TParcela* p = Parcele.GetParcela(i);
    if (p->IsTeren()) continue;
    const QString n = p->Nume();
    TConstrInfo& c = p->EditConstrInfo();
    const QString before = c.NrCfVeche + u',' + c.NrCadVechi + u',' + c.GetNrTopo();
    c.NrCfVeche = ImobilComposeNr(FNrCF, n);
    c.NrCadVechi = ImobilComposeNr(FNrCad, n);
    c.SetNrTopo(ImobilComposeNr(FNrTopo, n));
    if (c.NrCfVeche + u',' + c.NrCadVechi + u',' + c.GetNrTopo() != before) changed = true;
  }
  return changed;
}

bool TImobil::CopyImobAdrToConstrAdr() {
  bool changed = false;
  for (int i = 0; i < Parcele.Count(); ++i) {
    TParcela* p = Parcele.GetParcela(i);
    if (p->IsTeren()) continue;
    TAddress before;
    before.CopyFromConstrToImob(p->Address());
    p->EditAddress().CopyFromImobToConstr(FAddress);
    if (!before.IsEqualWith(p->Address())) changed = true;
  }
  return changed;
}

// ---------------------------------------------------------------- data sheet

bool TImobil::SetNewNameToScanFileFisaDate(const QString& IdTeren, QString* Why) {
  auto fail = [&](const QString& why) {
    if (Why) *Why = why;
    return false;
  };
  if (FScanFileFisaDate.isEmpty() || IdTeren.isEmpty())
    return fail(QStringLiteral("no data sheet or no land identifier"));
  const QString cur = ExpandModelFileName(FScanFileFisaDate);
  if (cur.isEmpty() || !QFileInfo::exists(cur))
    return fail(QStringLiteral("the data sheet \"%1\" does not exist").arg(cur.isEmpty() ? FScanFileFisaDate : cur));
  if (!CheckFileWritable(cur, 1, false)) return fail(QStringLiteral("the data sheet \"%1\" is in use").arg(cur));
  const QFileInfo fi(cur);
  const QString dir = fi.absolutePath() + u'/';
  const QString ext = fi.suffix().isEmpty() ? QString() : u'.' + fi.suffix();
  const QString id = ReplaceBadFileChars(IdTeren, u'_');
  auto named = [&](const QString& prefix) { return dir + prefix + id + ext; };
  QString target = named(QStringLiteral("FD "));
  if (QDir::cleanPath(target) == QDir::cleanPath(fi.absoluteFilePath()))
    return fail(QStringLiteral("the data sheet already bears its name"));
  if (QFileInfo::exists(target)) {
    target = named(QStringLiteral("FD_"));
    if (QFileInfo::exists(target)) target = named(QStringLiteral("FD."));
    if (QFileInfo::exists(target)) target = MakeUniqueFileName(named(QStringLiteral("FD ")));
  }
  if (QFileInfo::exists(target)) return fail(QStringLiteral("no free name for \"%1\"").arg(target));
  if (!QFile::rename(cur, target))
    return fail(QStringLiteral("\"%1\" could not be renamed to \"%2\"").arg(cur, target));
  const int kind = cadastre::IsSystematicMode ? 2 : 1;
  const QString base1 = GetWorkRelativePath(kind, BaseDirAttach1, QString(), QString());
  const QString base2 = GetWorkRelativePath(kind, BaseDirAttach2, QString(), QString());
  FScanFileFisaDate = base1.isEmpty() && base2.isEmpty() ? target : RelPath2(target, base1, base2);
  return true;
}

}  // namespace plovit::cadastre

#include "ConstrInfo.h"

#include <QStringBuilder>

#include "CodesVUD.h"
#include "ConvVal.h"
#include "FctMat.h"
#include "FctStr.h"
#include "QuotaVUD.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plovit::cadastre {


namespace {
QString ConstrOldNo(const QString& s) { return ReplaceAll(s, QStringLiteral(" - "), QStringLiteral("-")); }
QString ConstrArea(double v) { return RealToStrNoZeros(v, cadastre::NrZecSupConstr); }
// A typed area (legal, developed): kept with the decimals it holds.
QString ConstrTypedArea(double v) {
  return RealToStrNoZeros(v, KeptAreaDecimals(v, cadastre::NrZecSupConstr));
}
constexpr int kConstrUnitMinBytes = 4 + 4 + 7 * 4 + 8 + 8 + 4 + 3 * 4 + 4;
}  // namespace

int KeptAreaDecimals(double value, int decimals) {
  constexpr int kMaxKept = 6;
  int d = std::max(decimals, 0);
  const double a = std::fabs(value);
  if (!std::isfinite(a) || a >= 1e12) return d;
  for (; d < kMaxKept; ++d) {
    const double scale = std::pow(10.0, d);
    if (std::fabs(std::round(a * scale) / scale - a) <= 1e-9 * std::max(1.0, a)) break;
  }
  return d;
}

void TConstrInfo::ClearLstIUinfo() {
  for (TIUinfo& u : LstIUinfo) u.Clear();
}

QString TConstrInfo::GetNrTopo() const {
  const qsizetype bar = FNrTopoSmasaux.indexOf(u'|');
  return bar < 0 ? FNrTopoSmasaux : TrimBlanks(FNrTopoSmasaux.left(bar));
}
void TConstrInfo::SetNrTopo(const QString& value) {
  const double aux = GetSmasAux();
  FNrTopoSmasaux = aux > 0 ? value + u'|' + SupToStr(aux) : value;
}
double TConstrInfo::GetSmasAux() const {
  const qsizetype bar = FNrTopoSmasaux.lastIndexOf(u'|');
  return bar < 0 ? 0 : StrToRealOr0(TrimBlanks(FNrTopoSmasaux.mid(bar + 1)));
}
void TConstrInfo::SetSmasAux(double area) {
  const QString topo = GetNrTopo();
  FNrTopoSmasaux = area > 0 ? topo + u'|' + SupToStr(area) : topo;
}
void TConstrInfo::SetMentiuni(const QString& text) { FMentiuni = ReplaceCtrlChars(text); }
QString TConstrInfo::GetSacte() const {
  return AreActe ? SupToStr(Sacte) + UMSup : QStringLiteral("-");
}

bool TConstrInfo::IsEmpty() const {
  // Asked of every parcel whenever a property's land is looked for: the
  // topographic number and auxiliary area are taken apart only when their
  // text holds something.
  return NrCfVeche.isEmpty() && NrCadVechi.isEmpty() && CodGrupDest.isEmpty() && FMentiuni.isEmpty() &&
         NrNiv == 0 && NrUnitInscrise == 0 && std::fabs(Sdesf) < kAreaTol && std::fabs(Sacte) < kAreaTol &&
         std::fabs(ValImpozit) < kAreaTol && !AreActe && LstIUinfo.isEmpty() && LstPartiComInfo.isEmpty() &&
         (FNrTopoSmasaux.isEmpty() || (GetNrTopo().isEmpty() && std::fabs(GetSmasAux()) < kAreaTol));
}

bool TConstrInfo::IsEqualWith(const TConstrInfo& o) const {
  if (!(NrCfVeche == o.NrCfVeche && NrCadVechi == o.NrCadVechi && CodGrupDest == o.CodGrupDest &&
        NrNiv == o.NrNiv && SameReal(Sdesf, o.Sdesf, kAreaTol) && AreActe == o.AreActe &&
        SameReal(Sacte, o.Sacte, kAreaTol) && SameReal(ValImpozit, o.ValImpozit, kAreaTol) &&
        NrUnitInscrise == o.NrUnitInscrise && GetNrTopo() == o.GetNrTopo() &&
        FMentiuni == o.FMentiuni && SameReal(GetSmasAux(), o.GetSmasAux(), kAreaTol) &&
        LstIUinfo.size() == o.LstIUinfo.size() && LstPartiComInfo.size() == o.LstPartiComInfo.size()))
    return false;
  for (qsizetype i = 0; i < LstIUinfo.size(); ++i)
    if (!LstIUinfo.at(i).IsEqualWith(o.LstIUinfo.at(i))) return false;
  for (qsizetype i = 0; i < LstPartiComInfo.size(); ++i)
    if (!LstPartiComInfo.at(i).IsEqualWith(o.LstPartiComInfo.at(i))) return false;
  return true;
}

void TConstrInfo::AddElemDifWith(const TConstrInfo& o, const QString& NrConstr,
                                 QStringList& words) const {
  auto add = [&](bool differs, const char16_t* text) {
    if (differs) words.append(QString::fromUtf16(text) + NrConstr);
  };
  add(NrCfVeche != o.NrCfVeche, u"numărul CF veche a contrucţiei ");
  add(NrCadVechi != o.NrCadVechi, u"numărul cadastral vechi al contrucţiei ");
  add(CodGrupDest != o.CodGrupDest, u"cod grupă destinaţie pentru construcţia ");
  add(NrNiv != o.NrNiv, u"numărul de nivele a construcţiei ");
  add(!SameReal(Sdesf, o.Sdesf, kAreaTol), u"suprafaţa desfăşurată a construcţiei ");
  add(AreActe != o.AreActe, u"setarea are acte pentru construcţia ");
  add(!SameReal(Sacte, o.Sacte, kAreaTol), u"suprafaţa din acte a construcţiei ");
  add(!SameReal(ValImpozit, o.ValImpozit, kAreaTol), u"valoarea de impozitare a construcţiei ");
  add(NrUnitInscrise != o.NrUnitInscrise, u"numărul de unităţi înscrise a construcţiei ");
  add(GetNrTopo() != o.GetNrTopo(), u"numărul topografic al construcţiei ");
  add(FMentiuni != o.FMentiuni, u"menţiunile construcţiei ");
  add(LstIUinfo.size() != o.LstIUinfo.size(), u"numărul de unităţi individuale ale construcţiei ");
  if (!LstIUinfo.isEmpty() && LstIUinfo.size() == o.LstIUinfo.size())
    for (qsizetype i = 0; i < LstIUinfo.size(); ++i)
      if (!LstIUinfo.at(i).IsEqualWith(o.LstIUinfo.at(i)))
        words.append(QStringLiteral("unitatea individual\u0103 a construc\u0163iei ") + NrConstr +
                     QStringLiteral(" cu indexul ") + QString::number(i + 1));
  add(LstPartiComInfo.size() != o.LstPartiComInfo.size(), u"numărul de părţi comune ale construcţiei ");
  if (LstPartiComInfo.size() == o.LstPartiComInfo.size())
    for (qsizetype i = 0; i < LstPartiComInfo.size(); ++i)
      if (!LstPartiComInfo.at(i).IsEqualWith(o.LstPartiComInfo.at(i)))
        words.append(QStringLiteral("partea comun\u0103 a construc\u0163iei ") + NrConstr +
                     QStringLiteral(" cu indexul ") + QString::number(i + 1));
}

bool TConstrInfo::IsValid(uint8_t OperType) {
  if (DestConstrCodeCheck(CodGrupDest).isEmpty()) return false;
  if (FMentiuni.isEmpty() && !IsSystematicMode) return false;
  bool ok;
  if (OperType == 1 || OperType == 3 || OperType == 7 || OperType == 8) {
    ok = NrUnitInscrise >= 0;
  } else {
    NrUnitInscrise = 0;
    ok = true;
  }
  if (OperType != kCodeNone) ok = ok && HasNrNiv && NrNiv > 0 && HasAreActe;
  if (ok && !LstIUinfo.isEmpty()) {
    for (TIUinfo& u : LstIUinfo)
      if (!u.IsValid(OperType)) return false;
    for (qsizetype i = 0; i < LstIUinfo.size(); ++i)
      for (qsizetype j = i + 1; j < LstIUinfo.size(); ++j)
        if (LstIUinfo.at(i).Identifier > 0 && LstIUinfo.at(i).Identifier == LstIUinfo.at(j).Identifier)
          return false;
    if (LstPartiComInfo.isEmpty()) return false;
    if (GetTextPartiCom().size() > 255) return false;
  }
  return ok;
}

QStringList TConstrInfo::InvalidFields(uint8_t OperType, int* FirstCol) const {
  // In the order of IsValid's questions, sorted into the table's column order.
  std::vector<std::pair<int, QString>> out;
  if (DestConstrCodeCheck(CodGrupDest).isEmpty())
    out.emplace_back(1, QStringLiteral("Cod grup\u0103 destina\u0163ie"));
  const bool unitOper = OperType == 1 || OperType == 3 || OperType == 7 || OperType == 8;
  if (OperType != kCodeNone) {
    if (!HasNrNiv || NrNiv <= 0) out.emplace_back(3, QStringLiteral("Num\u0103r nivele"));
    if (!HasAreActe) out.emplace_back(5, QStringLiteral("Are acte"));
  }
  if (!LstIUinfo.isEmpty()) {
    TConstrInfo copy = *this;
    copy.NrUnitInscrise = 0;
    copy.FMentiuni = QStringLiteral("-");
    copy.CodGrupDest = DestConstrCodeCheck(CodGrupDest).isEmpty() ? QStringLiteral("CL") : CodGrupDest;
    copy.HasNrNiv = copy.HasAreActe = true;
    copy.NrNiv = std::max<int32_t>(copy.NrNiv, 1);
    if (!copy.IsValid(OperType))
      out.emplace_back(7, QStringLiteral("Nr. unit\u0103\u0163i individuale (apartamente)"));
  }
  if (unitOper && NrUnitInscrise < 0) out.emplace_back(9, QStringLiteral("Num\u0103r unit\u0103\u0163i \u00eenscrise"));
  if (FMentiuni.isEmpty() && !IsSystematicMode) out.emplace_back(10, QStringLiteral("Men\u0163iuni"));
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (FirstCol) *FirstCol = out.empty() ? -1 : out.front().first;
  QStringList names;
  for (const auto& f : out) names << f.second;
  return names;
}

QString TConstrInfo::GetText(int32_t NrConstr, bool AddTextConstr, double Smas) const {
  const QString& sep = SepEnum;
  QString r = AddTextConstr ? QStringLiteral("Construc\u0163ia ") : QString();
  r += u'C' + QString::number(NrConstr) + QStringLiteral(" cu ");
  if (!CodGrupDest.isEmpty())
    r += QStringLiteral("codul grupei de destina\u0163ie ") + CodGrupDest + QStringLiteral(" (") +
         DestConstrCaptionFromCode(CodGrupDest) + u')' + sep;
  if (HasNrNiv && NrNiv > 0) r += QStringLiteral("num\u0103r de nivele ") + QString::number(NrNiv) + sep;
  const QString u = QString::fromLatin1(UnicodeToAscii(FMentiuni)).toUpper();
  auto holdsAny = [&u](std::initializer_list<const char*> keys) {
    for (const char* k : keys)
      if (u.contains(QLatin1String(k))) return true;
    return false;
  };
  if (Smas > kAreaTol &&
      !holdsAny({"SC=", "SC =", "SUPRAFATA MASUARATA", "SUPRAFATA CONSTRUITA LA SOL"}))
    r += QStringLiteral("suprafa\u0163a construit\u0103 la sol ") +
         RealToStrFix(Smas, cadastre::NrZecSupUI) + UMSup + sep;
  if (Sdesf > kAreaTol &&
      !holdsAny({"SCD=", "SCD =", "SUPRAFATA DESFASURATA", "SUPRAFATA CONSTRUITA DESFASURATA"}))
    r += QStringLiteral("suprafa\u0163a desf\u0103\u015Furat\u0103 ") +
         RealToStrFix(Sdesf, cadastre::NrZecSupUI) + UMSup + sep;
  if (!LstIUinfo.isEmpty())
    r += QStringLiteral("num\u0103r de unit\u0103\u0163i individuale ") + QString::number(LstIUinfo.size()) + sep;
  if (NrUnitInscrise > 0)
    r += QStringLiteral("num\u0103r de unit\u0103\u0163i \u00EEnscrise ") + QString::number(NrUnitInscrise) + sep;
  if (!FMentiuni.isEmpty()) {
    const QString notes = CleanMultilineText(FMentiuni);
    if (!FMentiuni.contains(u','))
      r += QStringLiteral("cu men\u0163iunea \u201E") + notes + u'\u201D';
    else
      r += notes;
  }
  if (!sep.isEmpty() && r.endsWith(sep)) r.chop(sep.size());
  return TrimBlanks(r);
}

QString TConstrInfo::GetTextPartiCom() const {
  QStringList words;
  for (const TPartiComInfo& p : LstPartiComInfo) {
    const QString name = NormCommonPartName(p.TipParteCom, true);
    if (!words.contains(name)) words.append(name);
  }
  return JoinModelWords(words, SepEnum, cadastre::SepFinEnum);
}

namespace {

constexpr int kConstrMixed = -2;

// The total of one share of every unit (kind: each unit's notation).
template <class KindFn, class TextFn, class FracFn>
QString ConstrSumShares(const TLstIUinfo& units, KindFn kindOf, TextFn textOf, FracFn fracOf) {
  if (units.isEmpty()) return QString();
  int n = kindOf(units.first());
  for (const TIUinfo& u : units)
    if (kindOf(u) != n) n = kConstrMixed;
  double whole = 0;
  if (n == 2) {
    bool first = true;
    for (const TIUinfo& u : units) {
      double part = 0, w = 0;
      int dec = 0;
      if (!ParseFraction(textOf(u), part, w, dec)) continue;
      if (first) {
        whole = w;
        first = false;
      } else if (std::fabs(w - whole) >= 1e-6) {
        whole = 0;
      }
    }
    if (whole < 1e-6) n = kConstrMixed;
  }
  if (n == 0 || n == kConstrMixed) {
    int64_t num = 0, den = 1;
    for (const TIUinfo& u : units) {
      if (textOf(u).isEmpty()) continue;
      int64_t a = 0, b = 1;
      if (!ParseFractionInt(fracOf(u), a, b)) continue;
      bool incomplete = false;
      int64_t sn = 0, sd = 0;
      AddFractions(num, den, a, b, sn, sd, incomplete);
      if (incomplete || sn < 0) return QString();
      num = sn, den = sd;
    }
    return FormatQuotaStr(FractionToStr(num, den), UMSup, kQuotaFraction, QStringLiteral("-"));
  }
  if (n == 1) {
    double s = 0;
    for (const TIUinfo& u : units) s += StrToRealOr0(textOf(u));
    return FormatQuotaStr(FormatRealFixNoDot0(s, 0, 8), UMSup, kQuotaPercent, QStringLiteral("-"));
  }
  double sum = 0;
  int decimals = 0;
  for (const TIUinfo& u : units) {
    double part = 0, w = 0;
    int dec = 0;
    if (!ParseFraction(textOf(u), part, w, dec)) continue;
    sum += part;
    decimals = std::max(decimals, dec);
  }
  if (sum == std::floor(sum) && whole == std::floor(whole)) decimals = 0;
  return FormatQuotaStr(RealToStrFix(sum, decimals) + QStringLiteral(" din ") + RealToStrFix(whole, decimals),
                        UMSup, kQuotaArea, QStringLiteral("-"));
}

}  // namespace

QString TConstrInfo::GetSumTotPartComUI(const TLstIUinfo& units) const {
  return ConstrSumShares(
      units, [](const TIUinfo& u) { return int(u.TipCota); },
      [](const TIUinfo& u) { return u.CotaPartCom; }, [](const TIUinfo& u) { return u.CotaPartComFrac(); });
}
QString TConstrInfo::GetSumTotTerenIndivUI(const TLstIUinfo& units) const {
  return ConstrSumShares(
      units,
      [](const TIUinfo& u) {
        const uint8_t k = GetQuotaType(u.CotaTerenIndiv, u.TipCota < 0 ? kQuotaNone : uint8_t(u.TipCota));
        return k <= 2 ? int(k) : -1;
      },
      [](const TIUinfo& u) { return u.CotaTerenIndiv; },
      [](const TIUinfo& u) { return u.CotaTerenIndivFrac(); });
}

void TConstrInfo::GetNotEmtyUI(TLstIUinfo& units) const {
  units.clear();
  for (const TIUinfo& u : LstIUinfo)
    if (!u.IsEmpty()) units.append(u);
}

void TConstrInfo::ResetNrUnitInscrise() {
  if (IsSystematicMode) NrUnitInscrise = 0;
}
int32_t TConstrInfo::NrUnitInscriseStored() const { return IsSystematicMode ? 0 : NrUnitInscrise; }

void TConstrInfo::SaveToStream(TRecWriter& w) const {
  w.Str(NrCfVeche);
  w.Str(NrCadVechi);
  w.Str(CodGrupDest);
  w.Bool(HasNrNiv);
  w.I32(NrNiv);
  w.F64(Sdesf);
  w.Bool(HasAreActe);
  w.Bool(AreActe);
  w.F64(Sacte);
  w.F64(ValImpozit);
  w.I32(NrUnitInscrise);
  w.Str(FNrTopoSmasaux);
  w.Str(FMentiuni);
  w.I32(int32_t(LstIUinfo.size()));
  for (const TIUinfo& u : LstIUinfo) u.SaveToStream(w);
  w.I32(int32_t(LstPartiComInfo.size()));
  for (const TPartiComInfo& p : LstPartiComInfo) p.SaveToStream(w);
}

bool TConstrInfo::LoadFromStream(TRecReader& r) {
  Clear();
  TRecScope scope(r, "TConstrInfo");
  int32_t nUnits = 0, nParts = 0;
  bool ok = r.Str(NrCfVeche, "NrCfVeche") && r.Str(NrCadVechi, "NrCadVechi") &&
            r.Str(CodGrupDest, "CodGrupDest") && r.Bool(HasNrNiv, "HasNrNiv") &&
            r.I32(NrNiv, "NrNiv") && r.F64(Sdesf, "Sdesf") && r.Bool(HasAreActe, "HasAreActe") &&
            r.Bool(AreActe, "AreActe") && r.F64(Sacte, "Sacte") && r.F64(ValImpozit, "ValImpozit") &&
            r.I32(NrUnitInscrise, "NrUnitInscrise") && r.Str(FNrTopoSmasaux, "FNrTopoSmasaux") &&
            r.Str(FMentiuni, "FMentiuni");
  if (ok) ResetNrUnitInscrise();
  ok = ok && r.Count(nUnits, kConstrUnitMinBytes, "LstIUinfo");
  for (int32_t i = 0; ok && i < nUnits; ++i) {
    TIUinfo u;
    ok = u.LoadFromStream(r);
    if (ok) LstIUinfo.append(u);
  }
  ok = ok && r.Count(nParts, 4, "LstPartiComInfo");
  for (int32_t i = 0; ok && i < nParts; ++i) {
    TPartiComInfo p;
    ok = p.LoadFromStream(r);
    if (ok) LstPartiComInfo.append(p);
  }
  if (!ok) Clear();
  return ok;
}
bool TConstrInfo::LoadFromStream(QIODevice* stream, bool& OutOfMem) {
  return LoadRecordFromDevice(*this, stream, OutOfMem);
}

QString TConstrInfo::SaveToCsvString(QChar c, const TCsvContext& ctx) const {
  QString r;
  AppendCsv(r, c, ctx);
  return r;
}

void TConstrInfo::AppendCsv(QString& r, QChar c, const TCsvContext& ctx) const {
  // The record's own fields joined straight onto r.
  // (The areas and the value as ConstrArea and RealToStrNoZeros write them.)
  r += QuoteCsvField(ConstrOldNo(NrCfVeche), c) % c % QuoteCsvField(ConstrOldNo(NrCadVechi), c) % c %
       CodGrupDest % c % (HasNrNiv ? QString::number(NrNiv) : QString()) % c;
  AppendRealFixNoDot0(r, Sdesf, KeptAreaDecimals(Sdesf, cadastre::NrZecSupConstr));
  r += c % (HasAreActe ? (AreActe ? QStringLiteral("A") : QStringLiteral("F")) : QString()) % c;
  AppendRealFixNoDot0(r, Sacte, KeptAreaDecimals(Sacte, cadastre::NrZecSupConstr));
  r += c;
  AppendRealFixNoDot0(r, ValImpozit, 2);
  r += c % QString::number(NrUnitInscriseStored()) % c % QuoteCsvField(FNrTopoSmasaux, c) % c %
       QuoteCsvField(FMentiuni, c) % c % QString::number(LstIUinfo.size()) % c;
  for (const TIUinfo& u : LstIUinfo) r += u.SaveToCsvString(c, ctx);
  r += QString::number(LstPartiComInfo.size());
  r += c;
  for (const TPartiComInfo& p : LstPartiComInfo) r += p.SaveToCsvString(c);
}

bool TConstrInfo::LoadFromCsv(TCsvReader& r, int32_t ABuidingID, TCsvContext& ctx) {
  Clear();
  TCsvScope scope(r, "TConstrInfo");
  if (r.Empty()) return r.Ended("NrCfVeche");
  QString levels, deeds, registered, notes;
  int32_t nUnits = 0, nParts = 0;
  bool ok = r.Quoted(NrCfVeche, "NrCfVeche") && r.Quoted(NrCadVechi, "NrCadVechi") &&
            r.Plain(CodGrupDest, "CodGrupDest") && r.Plain(levels, "NrNiv") &&
            r.Real(Sdesf, "Sdesf") && r.Plain(deeds, "AreActe") && r.Real(Sacte, "Sacte") &&
            r.Real(ValImpozit, "ValImpozit") && r.Plain(registered, "NrUnitInscrise") &&
            r.Quoted(FNrTopoSmasaux, "FNrTopoSmasaux") && r.Quoted(notes, "FMentiuni") &&
            r.Int(nUnits, "LstIUinfo");
  if (ok) {
    NrCfVeche = ConstrOldNo(NrCfVeche);
    NrCadVechi = ConstrOldNo(NrCadVechi);
    HasNrNiv = !levels.isEmpty();
    NrNiv = StrToIntOr0(levels);
    HasAreActe = !deeds.isEmpty();
    AreActe = deeds.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
    NrUnitInscrise = StrToIntDefRange(registered, 0, 2147483647, 0);
    FMentiuni = NormEscapedNotes(notes);
    ResetNrUnitInscrise();
  }
  for (int32_t i = 0; ok && i < nUnits; ++i) {
    TIUinfo u;
    ok = u.LoadFromCsv(r, ABuidingID, ctx.NrCrtIU, ctx);
    if (ok) {
      LstIUinfo.append(u);
      ++ctx.NrCrtIU;
    }
  }
  if (ok && ctx.DataVersion <= kCsvVersionOldIU) {
    TLstIUinfo kept;
    GetNotEmtyUI(kept);
    LstIUinfo = kept;
  }
  ok = ok && r.Int(nParts, "LstPartiComInfo");
  for (int32_t i = 0; ok && i < nParts; ++i) {
    TPartiComInfo p;
    ok = p.LoadFromCsv(r);
    if (ok) LstPartiComInfo.append(p);
  }
  if (!ok) Clear();
  return ok;
}
bool TConstrInfo::LoadFromCsvString(QString& Str, QChar ChCsv, int32_t ABuidingID, TCsvContext& ctx) {
  TCsvContext work = ctx;
  if (!ReadCsvFront(Str, ChCsv, nullptr, [&](TCsvReader& r) { return LoadFromCsv(r, ABuidingID, work); }))
    return false;
  ctx = work;
  return true;
}
bool TConstrInfo::LoadFromCsvString(QString& Str, QChar ChCsv, int32_t ABuidingID) {
  TCsvContext ctx = ProgramCsvContext();
  return LoadFromCsvString(Str, ChCsv, ABuidingID, ctx);
}

void TConstrInfo::SaveToBuildingValues(bool IsCPxml, const QString& CadGen, double Smas,
                                       TBuildingValues& v) const {
  v[btBUILDINGID] = QString::number(BuildId);
  v[btLANDID] = QString::number(LandId);
  v[btBUILDINGDESTINATION] = CodGrupDest;
  v[btMEASUREDAREA] = ConstrArea(Smas);
  v[btLEVELSNO] = HasNrNiv ? QString::number(NrNiv) : QString();
  if (Sdesf > kAreaTol) v[btTOTALAREA] = ConstrTypedArea(Sdesf);
  v[btISLEGAL] = HasAreActe ? (AreActe ? QStringLiteral("true") : QStringLiteral("false")) : QString();
  v[btLEGALAREA] = ConstrTypedArea(Sacte);
  v[btIUNO] = QString::number(LstIUinfo.size());
  if (ValImpozit > kAreaTol) v[btTAXVALUE] = RealToStrNoZeros(ValImpozit, 2);
  if (IsCPxml && NrUnitInscriseStored() > 0) v[btIUWITHLANDBOOK] = QString::number(NrUnitInscriseStored());
  if (!NrCadVechi.isEmpty()) v[btPAPERCADNO] = NrCadVechi;
  if (!NrCfVeche.isEmpty()) v[btPAPERLBNO] = NrCfVeche;
  v[btTOPONO] = FNrTopoSmasaux;
  v[btNOTES] = FMentiuni;
  if (!IsCPxml) v[btCADGENNO] = CadGen;
}

bool TConstrInfo::LoadFromBuildingValues(const TBuildingValues& v, int32_t UnitElements) {
  const int32_t building = BuildId, land = LandId;
  Clear();
  BuildId = building;
  LandId = land;
  const int32_t units = StrToIntDefRange(v[btIUNO], 0, 2147483647, 0);
  if (units > UnitElements || units < 0) return false;
  CodGrupDest = DestConstrCodeCheck(v[btBUILDINGDESTINATION]);
  HasNrNiv = !v[btLEVELSNO].isEmpty();
  NrNiv = StrToIntDefRange(v[btLEVELSNO], 0, 1000, 0);
  Sdesf = StrToRealOr0(v[btTOTALAREA]);
  HasAreActe = !v[btISLEGAL].isEmpty();
  AreActe = HasAreActe && (v[btISLEGAL].at(0) == u'T' || v[btISLEGAL].at(0) == u't');
  Sacte = StrToRealOr0(v[btLEGALAREA]);
  LstIUinfo.resize(units);
  ValImpozit = StrToRealOr0(v[btTAXVALUE]);
  NrUnitInscrise = StrToIntDefRange(v[btIUWITHLANDBOOK], 0, 2147483647, 0);
  FNrTopoSmasaux = CompactListText(v[btTOPONO]);
  SetMentiuni(CollapseSpaces(v[btNOTES]));
  ResetNrUnitInscrise();
  NrCadVechi = CompactListText(v[btPAPERCADNO]);
  NrCfVeche = CompactListText(v[btPAPERLBNO]);
  return true;
}

}  // namespace plovit::cadastre

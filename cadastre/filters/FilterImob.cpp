#include "FilterImob.h"

#include <QDate>
#include <cmath>

#include "ConvVal.h"
#include "MyIniFis.h"

namespace plovit::cadastre {

namespace {

constexpr double kFiEps = 1e-8;

QStringList FiSplitLines(const QString& text) {
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = t.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QString FiJoinLines(const QStringList& list) {
  QString t;
  for (const QString& s : list) t += s + QLatin1String("\r\n");
  return t;
}

QString FiFold(const QString& text) {
  return QString::fromLatin1(UnicodeToAscii(text.trimmed())).toUpper();
}

// FiGlob with "*" only, on folded texts.
bool FiGlob(const QString& t, const QString& p) {
  int ti = 0, pi = 0, star = -1, mark = 0;
  while (ti < t.size()) {
    if (pi < p.size() && p[pi] != QLatin1Char('*') && p[pi] == t[ti]) {
      ++ti;
      ++pi;
    } else if (pi < p.size() && p[pi] == QLatin1Char('*')) {
      star = pi++;
      mark = ti;
    } else if (star >= 0) {
      pi = star + 1;
      ti = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == QLatin1Char('*')) ++pi;
  return pi == p.size();
}

bool FiTicked(const TLstBool& l, int i) { return i < l.Count() && l.GetBool(i); }

void FiWriteList(TIniFis* ini, const QString& sec, const char* key, const QStringList& l) {
  ini->WriteStringReplaceCtrlChar(sec, QLatin1String(key), FiJoinLines(l));
}
QStringList FiReadList(const TIniFis* ini, const QString& sec, const char* key) {
  return FiSplitLines(ini->ReadStringRestoreCtrlChar(sec, QLatin1String(key), QString()));
}

}  // namespace

double FilterImobToday() { return double(QDate(1899, 12, 30).daysTo(QDate::currentDate())); }

void TFilterImob::Clear() {
  const bool a = LogConditAND, c = ClearMsgAnt, k = KeepFilter;
  *this = TFilterImob();
  LogConditAND = a;
  ClearMsgAnt = c;
  KeepFilter = k;
}

bool TFilterImob::HasSupBounds() const { return std::fabs(SupMin) >= kFiEps || std::fabs(SupMax) >= kFiEps; }
bool TFilterImob::HasSubparcBounds() const { return SubparcMin >= 0 || SubparcMax >= 0; }
int TFilterImob::CountSelGrf() const { return SelGrfType != kSelGrfNone && PolySelGrf.Count() >= 2 ? 1 : 0; }

int TFilterImob::CountLists(std::initializer_list<const QStringList*> lists) const {
  int n = 0;
  for (const QStringList* l : lists) n += LogConditAND ? (l->isEmpty() ? 0 : 1) : int(l->size());
  return n;
}

static int CountKind(bool logAnd, const TLstBool& l) {
  return logAnd ? (l.HasChecked() ? 1 : 0) : l.CountChecked();
}

int TFilterImob::CountFilterImob() const {
  return int(HasSupBounds()) + int(HasSubparcBounds()) +
         CountLists({&LstNrCadIE, &LstNrTarla, &LstNrParc, &LstNrTitlu, &LstLocStr, &LstNrPost, &LstIdTeren,
                     &LstNrPlns, &LstObsLucr}) +
         CountSelGrf() + LstBoolTipCatFol.CountChecked() + LstBoolImobGen.CountChecked();
}
int TFilterImob::CountFilterPers() const {
  return CountLists({&LstPers, &LstPersCnpCui, &LstPersLoc, &LstPersStr, &LstPersNrPost, &LstPersObs}) +
         CountKind(LogConditAND, LstBoolTipPers) + LstBoolPersGen.CountChecked();
}
int TFilterImob::CountFilterDeed() const {
  return CountLists({&LstDeedNr, &LstDeedAuth, &LstDeedObs}) + CountKind(LogConditAND, LstBoolDeedTip) +
         LstBoolDeedGen.CountChecked();
}
int TFilterImob::CountFilterReg() const {
  return CountKind(LogConditAND, LstBoolRegTip) + CountLists({&LstRegDetDr, &LstRegNota, &LstRegObs}) +
         CountKind(LogConditAND, LstBoolModDob) + LstBoolRegGen.CountChecked();
}
int TFilterImob::CountFilterDos() const {
  return CountLists({&LstNrDosDep, &LstDosNrIeCfCad}) + int(HasDateRange()) + LstBoolDosGen.CountChecked();
}
int TFilterImob::CountFilterContest() const {
  return CountLists({&LstNrCerRectif, &LstNrPVsol, &LstObsContest}) + LstBoolContestGen.CountChecked();
}

int TFilterImob::CountFilter() const {
  int n = 0;
  for (const QStringList* l :
       {&LstNrCadIE, &LstNrTarla, &LstNrParc, &LstNrTitlu, &LstLocStr, &LstNrPost, &LstIdTeren, &LstNrPlns,
        &LstObsLucr, &LstPers, &LstPersCnpCui, &LstPersLoc, &LstPersStr, &LstPersNrPost, &LstPersObs, &LstDeedNr,
        &LstDeedAuth, &LstDeedObs, &LstRegDetDr, &LstRegNota, &LstRegObs, &LstNrDosDep, &LstDosNrIeCfCad,
        &LstNrCerRectif, &LstNrPVsol, &LstObsContest})
    n += int(l->size());
  for (const TLstBool* b : {&LstBoolTipCatFol, &LstBoolImobGen, &LstBoolTipPers, &LstBoolPersGen, &LstBoolDeedTip,
                            &LstBoolDeedGen, &LstBoolRegTip, &LstBoolModDob, &LstBoolRegGen, &LstBoolDosGen,
                            &LstBoolContestGen})
    n += b->CountChecked();
  return n + int(HasSupBounds()) + int(HasSubparcBounds()) + int(HasDateRange()) + CountSelGrf();
}

bool TFilterImob::HasFilterImob() const {
  for (const QStringList* l : {&LstNrCadIE, &LstNrTarla, &LstNrParc, &LstNrTitlu, &LstLocStr, &LstNrPost,
                               &LstIdTeren, &LstNrPlns, &LstObsLucr})
    if (!l->isEmpty()) return true;
  return HasSupBounds() || HasSubparcBounds() || LstBoolTipCatFol.HasChecked() || LstBoolImobGen.HasChecked() ||
         CountSelGrf() > 0;
}
bool TFilterImob::HasFilterPers() const {
  for (const QStringList* l : {&LstPers, &LstPersCnpCui, &LstPersLoc, &LstPersStr, &LstPersNrPost, &LstPersObs})
    if (!l->isEmpty()) return true;
  return LstBoolTipPers.HasChecked() || LstBoolPersGen.HasChecked();
}
bool TFilterImob::HasFilterDeed() const {
  return !LstDeedNr.isEmpty() || !LstDeedAuth.isEmpty() || !LstDeedObs.isEmpty() || LstBoolDeedTip.HasChecked() ||
         LstBoolDeedGen.HasChecked();
}
bool TFilterImob::HasFilterReg() const {
  return !LstRegDetDr.isEmpty() || !LstRegNota.isEmpty() || !LstRegObs.isEmpty() || LstBoolRegTip.HasChecked() ||
         LstBoolModDob.HasChecked() || LstBoolRegGen.HasChecked();
}
bool TFilterImob::HasFilterDos() const {
  return !LstNrDosDep.isEmpty() || !LstDosNrIeCfCad.isEmpty() || LstBoolDosGen.HasChecked() ||
         std::fabs(DataDepTo - DataDepFrom) >= kFiEps;
}
bool TFilterImob::HasFilterContest() const {
  return !LstNrCerRectif.isEmpty() || !LstNrPVsol.isEmpty() || !LstObsContest.isEmpty() ||
         LstBoolContestGen.HasChecked();
}
bool TFilterImob::IsEmpty() const {
  return !HasFilterImob() && !HasFilterPers() && !HasFilterDeed() && !HasFilterReg() && !HasFilterDos() &&
         !HasFilterContest();
}

void TFilterImob::WriteToIniFile(TIniFis* ini, const QString& s) const {
  if (!ini) return;
  ini->EraseSection(s);
  ini->WriteBool(s, "KeepFilter", KeepFilter);
  if (!KeepFilter) return;
  FiWriteList(ini, s, "LstNrCadIE", LstNrCadIE);
  FiWriteList(ini, s, "LstNrTarla", LstNrTarla);
  ini->WriteBool(s, "InclDerivTarla", InclDerivTarla);
  FiWriteList(ini, s, "LstNrParc", LstNrParc);
  ini->WriteBool(s, "InclDerivParc", InclDerivParc);
  FiWriteList(ini, s, "LstNrTitlu", LstNrTitlu);
  FiWriteList(ini, s, "LstLocStr", LstLocStr);
  FiWriteList(ini, s, "LstNrPost", LstNrPost);
  ini->WriteExtended(s, "SupMin", SupMin);
  ini->WriteExtended(s, "SupMax", SupMax);
  ini->WriteInteger(s, "SubparcMin", SubparcMin);
  ini->WriteInteger(s, "SubparcMax", SubparcMax);
  ini->WriteBoolItems(s, "TipCatFol", LstBoolTipCatFol);
  ini->WriteBoolItems(s, "ImobGen", LstBoolImobGen);
  FiWriteList(ini, s, "LstIdTeren", LstIdTeren);
  FiWriteList(ini, s, "LstNrPlns", LstNrPlns);
  FiWriteList(ini, s, "LstObsLucr", LstObsLucr);
  ini->WriteInteger(s, "SelGrfType", SelGrfType);
  ini->WriteString(s, "PolySelGrf", PolySelGrf.SaveToString());
  FiWriteList(ini, s, "LstPers", LstPers);
  ini->WriteBool(s, "IgnorePrenume", IgnorePrenume);
  FiWriteList(ini, s, "LstPersCnpCui", LstPersCnpCui);
  FiWriteList(ini, s, "LstPersLoc", LstPersLoc);
  FiWriteList(ini, s, "LstPersStr", LstPersStr);
  FiWriteList(ini, s, "LstPersNrPost", LstPersNrPost);
  ini->WriteBoolItems(s, "TipPers", LstBoolTipPers);
  FiWriteList(ini, s, "LstPersObs", LstPersObs);
  ini->WriteBoolItems(s, "PersGen", LstBoolPersGen);
  FiWriteList(ini, s, "LstDeedNr", LstDeedNr);
  FiWriteList(ini, s, "LstDeedAuth", LstDeedAuth);
  ini->WriteBoolItems(s, "DeedTip", LstBoolDeedTip);
  FiWriteList(ini, s, "LstDeedObs", LstDeedObs);
  ini->WriteBoolItems(s, "DeedGen", LstBoolDeedGen);
  ini->WriteBoolItems(s, "RegTip", LstBoolRegTip);
  FiWriteList(ini, s, "LstRegDetDr", LstRegDetDr);
  ini->WriteBoolItems(s, "ModDob", LstBoolModDob);
  FiWriteList(ini, s, "LstRegNota", LstRegNota);
  FiWriteList(ini, s, "LstRegObs", LstRegObs);
  ini->WriteBoolItems(s, "RegGen", LstBoolRegGen);
  FiWriteList(ini, s, "LstNrDosDep", LstNrDosDep);
  ini->WriteDate(s, "DataDepFrom", DataDepFrom);
  ini->WriteDate(s, "DataDepTo", DataDepTo);
  FiWriteList(ini, s, "LstDosNrIeCfCad", LstDosNrIeCfCad);
  ini->WriteBoolItems(s, "DosGen", LstBoolDosGen);
  FiWriteList(ini, s, "LstNrCerRectif", LstNrCerRectif);
  FiWriteList(ini, s, "LstNrPVsol", LstNrPVsol);
  FiWriteList(ini, s, "LstObsContest", LstObsContest);
  ini->WriteBoolItems(s, "ContestGen", LstBoolContestGen);
  ini->WriteBool(s, "LogConditAND", LogConditAND);
  ini->WriteBool(s, "ClearMsgAnt", ClearMsgAnt);
}

void TFilterImob::ReadFromIniFile(const TIniFis* ini, const QString& s) {
  if (!ini) return;
  Clear();
  KeepFilter = ini->ReadBool(s, "KeepFilter", KeepFilter);
  if (!KeepFilter) return;
  LstNrCadIE = FiReadList(ini, s, "LstNrCadIE");
  LstNrTarla = FiReadList(ini, s, "LstNrTarla");
  InclDerivTarla = ini->ReadBool(s, "InclDerivTarla", false);
  LstNrParc = FiReadList(ini, s, "LstNrParc");
  InclDerivParc = ini->ReadBool(s, "InclDerivParc", false);
  LstNrTitlu = FiReadList(ini, s, "LstNrTitlu");
  LstLocStr = FiReadList(ini, s, "LstLocStr");
  LstNrPost = FiReadList(ini, s, "LstNrPost");
  SupMin = ini->ReadExtended(s, "SupMin", 0);
  SupMax = ini->ReadExtended(s, "SupMax", 0);
  SubparcMin = ini->ReadInteger(s, "SubparcMin", -1);
  SubparcMax = ini->ReadInteger(s, "SubparcMax", -1);
  ini->ReadBoolItems(s, "TipCatFol", LstBoolTipCatFol);
  ini->ReadBoolItems(s, "ImobGen", LstBoolImobGen);
  LstIdTeren = FiReadList(ini, s, "LstIdTeren");
  LstNrPlns = FiReadList(ini, s, "LstNrPlns");
  LstObsLucr = FiReadList(ini, s, "LstObsLucr");
  SelGrfType = uint8_t(ini->ReadInteger(s, "SelGrfType", kSelGrfNone) & 0xFF);
  PolySelGrf.LoadFromString(ini->ReadString(s, "PolySelGrf", QString()));
  PolySelGrf.SetClosed(PolySelGrf.Count() > 0);
  LstPers = FiReadList(ini, s, "LstPers");
  IgnorePrenume = ini->ReadBool(s, "IgnorePrenume", false);
  LstPersCnpCui = FiReadList(ini, s, "LstPersCnpCui");
  LstPersLoc = FiReadList(ini, s, "LstPersLoc");
  LstPersStr = FiReadList(ini, s, "LstPersStr");
  LstPersNrPost = FiReadList(ini, s, "LstPersNrPost");
  ini->ReadBoolItems(s, "TipPers", LstBoolTipPers);
  LstPersObs = FiReadList(ini, s, "LstPersObs");
  ini->ReadBoolItems(s, "PersGen", LstBoolPersGen);
  LstDeedNr = FiReadList(ini, s, "LstDeedNr");
  LstDeedAuth = FiReadList(ini, s, "LstDeedAuth");
  ini->ReadBoolItems(s, "DeedTip", LstBoolDeedTip);
  LstDeedObs = FiReadList(ini, s, "LstDeedObs");
  ini->ReadBoolItems(s, "DeedGen", LstBoolDeedGen);
  ini->ReadBoolItems(s, "RegTip", LstBoolRegTip);
  LstRegDetDr = FiReadList(ini, s, "LstRegDetDr");
  ini->ReadBoolItems(s, "ModDob", LstBoolModDob);
  LstRegNota = FiReadList(ini, s, "LstRegNota");
  LstRegObs = FiReadList(ini, s, "LstRegObs");
  ini->ReadBoolItems(s, "RegGen", LstBoolRegGen);
  LstNrDosDep = FiReadList(ini, s, "LstNrDosDep");
  DataDepFrom = ini->ReadDate(s, "DataDepFrom", DataDepFrom);
  DataDepTo = ini->ReadDate(s, "DataDepTo", DataDepTo);
  LstDosNrIeCfCad = FiReadList(ini, s, "LstDosNrIeCfCad");
  ini->ReadBoolItems(s, "DosGen", LstBoolDosGen);
  LstNrCerRectif = FiReadList(ini, s, "LstNrCerRectif");
  LstNrPVsol = FiReadList(ini, s, "LstNrPVsol");
  LstObsContest = FiReadList(ini, s, "LstObsContest");
  ini->ReadBoolItems(s, "ContestGen", LstBoolContestGen);
  LogConditAND = ini->ReadBool(s, "LogConditAND", LogConditAND);
  ClearMsgAnt = ini->ReadBool(s, "ClearMsgAnt", ClearMsgAnt);
}

bool FilterValueMatches(const QString& value, const QString& pattern) {
  return FiGlob(FiFold(value), FiFold(pattern));
}

bool FilterListMatches(const QStringList& patterns, const QString& value) {
  for (const QString& p : patterns)
    if (FilterValueMatches(value, p)) return true;
  return false;
}

bool FilterListMatchesAny(const QStringList& patterns, const QStringList& values) {
  for (const QString& v : values)
    if (FilterListMatches(patterns, v)) return true;
  return false;
}

namespace {

// Hits of one string list: under AND 1 when some entry matches, under OR
// the number of entries that match some value.
int FiListHits(bool logAnd, const QStringList& patterns, const QStringList& values) {
  if (patterns.isEmpty()) return 0;
  if (logAnd) return FilterListMatchesAny(patterns, values) ? 1 : 0;
  int n = 0;
  for (const QString& p : patterns)
    if (FilterListMatchesAny({p}, values)) ++n;
  return n;
}

// Every ticked item the row holds counts.
int FiFlagHits(const TLstBool& crit, const TLstBool& row) {
  int n = 0;
  for (int i = 0; i < crit.Count(); ++i)
    if (crit.GetBool(i) && FiTicked(row, i)) ++n;
  return n;
}

// A kind list: under AND one criterion (some ticked kind held).
int FiKindHits(bool logAnd, const TLstBool& crit, const TLstBool& row) {
  const int n = FiFlagHits(crit, row);
  return logAnd ? (n > 0 ? 1 : 0) : n;
}

}  // namespace

TFilterImobHits FilterImobHits(const TFilterImob& f, const TFilterImobRow& r) {
  const bool a = f.LogConditAND;
  TFilterImobHits h;
  if (f.HasSupBounds()) {
    const bool lo = std::fabs(f.SupMin) < kFiEps || r.Sup >= f.SupMin - kFiEps;
    const bool hi = std::fabs(f.SupMax) < kFiEps || r.Sup <= f.SupMax + kFiEps;
    h.Imob += lo && hi;
  }
  if (f.HasSubparcBounds())
    h.Imob += (f.SubparcMin < 0 || r.Subparc >= f.SubparcMin) && (f.SubparcMax < 0 || r.Subparc <= f.SubparcMax);
  h.Imob += FiListHits(a, f.LstNrCadIE, r.NrCadIE) + FiListHits(a, f.LstNrTarla, r.NrTarla) +
            FiListHits(a, f.LstNrParc, r.NrParc) + FiListHits(a, f.LstNrTitlu, r.NrTitlu) +
            FiListHits(a, f.LstLocStr, r.LocStr) + FiListHits(a, f.LstNrPost, r.NrPost) +
            FiListHits(a, f.LstIdTeren, r.IdTeren) + FiListHits(a, f.LstNrPlns, r.NrPlns) +
            FiListHits(a, f.LstObsLucr, r.ObsLucr) + (f.CountSelGrf() > 0 && r.InSelGrf ? 1 : 0) +
            FiFlagHits(f.LstBoolTipCatFol, r.TipCatFol) + FiFlagHits(f.LstBoolImobGen, r.ImobGen);
  h.Pers = FiListHits(a, f.LstPers, r.Pers) + FiListHits(a, f.LstPersCnpCui, r.PersCnpCui) +
           FiListHits(a, f.LstPersLoc, r.PersLoc) + FiListHits(a, f.LstPersStr, r.PersStr) +
           FiListHits(a, f.LstPersNrPost, r.PersNrPost) + FiListHits(a, f.LstPersObs, r.PersObs) +
           FiKindHits(a, f.LstBoolTipPers, r.TipPers) + FiFlagHits(f.LstBoolPersGen, r.PersGen);
  h.Deed = FiListHits(a, f.LstDeedNr, r.DeedNr) + FiListHits(a, f.LstDeedAuth, r.DeedAuth) +
           FiListHits(a, f.LstDeedObs, r.DeedObs) + FiKindHits(a, f.LstBoolDeedTip, r.DeedTip) +
           FiFlagHits(f.LstBoolDeedGen, r.DeedGen);
  h.Reg = FiKindHits(a, f.LstBoolRegTip, r.RegTip) + FiListHits(a, f.LstRegDetDr, r.RegDetDr) +
          FiKindHits(a, f.LstBoolModDob, r.ModDob) + FiListHits(a, f.LstRegNota, r.RegNota) +
          FiListHits(a, f.LstRegObs, r.RegObs) + FiFlagHits(f.LstBoolRegGen, r.RegGen);
  h.Dos = FiListHits(a, f.LstNrDosDep, r.NrDosDep) + FiListHits(a, f.LstDosNrIeCfCad, r.DosNrIeCfCad) +
          (f.HasDateRange() && r.DataDep >= f.DataDepFrom && r.DataDep < f.DataDepTo + 1 ? 1 : 0) +
          FiFlagHits(f.LstBoolDosGen, r.DosGen);
  h.Contest = FiListHits(a, f.LstNrCerRectif, r.NrCerRectif) + FiListHits(a, f.LstNrPVsol, r.NrPVsol) +
              FiListHits(a, f.LstObsContest, r.ObsContest) + FiFlagHits(f.LstBoolContestGen, r.ContestGen);
  return h;
}

bool FilterImobMatch(const TFilterImob& f, const TFilterImobRow& r) {
  const TFilterImobHits h = FilterImobHits(f, r);
  if (!f.LogConditAND) return h.Total() > 0;
  const int need = f.CountFilterImob() + f.CountFilterPers() + f.CountFilterDeed() + f.CountFilterReg() +
                   f.CountFilterDos() + f.CountFilterContest();
  return need > 0 && h.Imob == f.CountFilterImob() && h.Pers == f.CountFilterPers() &&
         h.Deed == f.CountFilterDeed() && h.Reg == f.CountFilterReg() && h.Dos == f.CountFilterDos() &&
         h.Contest == f.CountFilterContest();
}

}  // namespace plovit::cadastre

namespace plovit::cadastre {

void TFilterImobTarla::Clear() {
  LstNrTarla.clear();
  LstNrParc.clear();
  InclDerivTarla = InclDerivParc = false;
}

int TFilterImobTarla::CountFilter() const {
  if (LogConditAND) return int(!LstNrTarla.isEmpty()) + int(!LstNrParc.isEmpty());
  return int(LstNrTarla.size() + LstNrParc.size());
}

void TFilterImobTarla::CopyToFilterImob(TFilterImob& dst) const {
  dst.Clear();
  dst.LstNrTarla = LstNrTarla;
  dst.InclDerivTarla = InclDerivTarla;
  dst.LstNrParc = LstNrParc;
  dst.InclDerivParc = InclDerivParc;
  dst.LogConditAND = LogConditAND;
  dst.ClearMsgAnt = ClearMsgAnt;
}

void TFilterImobTarla::WriteToIniFile(TIniFis* ini, const QString& s) const {
  if (!ini) return;
  ini->EraseSection(s);
  ini->WriteBool(s, "KeepFilter", KeepFilter);
  if (!KeepFilter) return;
  FiWriteList(ini, s, "LstNrTarla", LstNrTarla);
  ini->WriteBool(s, "InclDerivTarla", InclDerivTarla);
  FiWriteList(ini, s, "LstNrParc", LstNrParc);
  ini->WriteBool(s, "InclDerivParc", InclDerivParc);
  ini->WriteBool(s, "LogConditAND", LogConditAND);
  ini->WriteBool(s, "ClearMsgAnt", ClearMsgAnt);
}

void TFilterImobTarla::ReadFromIniFile(const TIniFis* ini, const QString& s) {
  if (!ini) return;
  Clear();
  KeepFilter = ini->ReadBool(s, "KeepFilter", KeepFilter);
  if (!KeepFilter) return;
  LstNrTarla = FiReadList(ini, s, "LstNrTarla");
  InclDerivTarla = ini->ReadBool(s, "InclDerivTarla", InclDerivTarla);
  LstNrParc = FiReadList(ini, s, "LstNrParc");
  InclDerivParc = ini->ReadBool(s, "InclDerivParc", InclDerivParc);
  LogConditAND = ini->ReadBool(s, "LogConditAND", LogConditAND);
  ClearMsgAnt = ini->ReadBool(s, "ClearMsgAnt", ClearMsgAnt);
}

}  // namespace plovit::cadastre

#include "DdaptConst.h"

#include <QSet>

#include "ConvVal.h"

#include <array>
#include <cmath>

namespace plovit::cadastre {

namespace {

template <typename T>
bool DdaptInRange(const std::vector<T>& v, int index) {
  return index >= 0 && index < int(v.size());
}

}  // namespace

// --------------------------------------------------------------- vocabulary

const QString StrIndent = QStringLiteral("   ");
const QStringList StrDaNu = {QString(), QStringLiteral("Da"), QStringLiteral("Nu")};
const QStringList StrDestTeren = {QString(), QStringLiteral("Extravilan"), QStringLiteral("Intravilan")};
const QStringList StrModDoband = {QString(), QStringLiteral("Reconstituire"), QStringLiteral("Constituire")};
const QStringList StrTipTitlu = {QStringLiteral("Necunoscut"),     QStringLiteral("Legea 18/1991"),
                                 QStringLiteral("Legea 1/2000"),   QStringLiteral("Legea 169/1997"),
                                 QStringLiteral("Legea 1/2000 - păduri"), QStringLiteral("Legea 247/2005"),
                                 QStringLiteral("Legea 165/2013"), QStringLiteral("Legea 231/2018")};
const QStringList StrStareTitlu = {QString(),
                                   QStringLiteral("Original"),
                                   QStringLiteral("Modificat"),
                                   QStringLiteral("Corectat"),
                                   QStringLiteral("Anulat"),
                                   QStringLiteral("Printat"),
                                   QStringLiteral("Duplicat=Da"),
                                   QStringLiteral("Duplicat=Nu")};
const QStringList CodStareTitlu = {QString(),          QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                   QStringLiteral("6"), QStringLiteral("7"), QString(),           QString()};
const QStringList CaptionsInfoParc = {
    QStringLiteral("Nr.cadastral"),  QStringLiteral("Tarla"),          QStringLiteral("Parcela"),
    QStringLiteral("Număr titlu"),   QStringLiteral("Suprafaţa parcelei"), QStringLiteral("Categoria de folosinţă"),
    QStringLiteral("Localitatea"),   QStringLiteral("Destinaţia terenului"), QStringLiteral("Dată titlu"),
    QStringLiteral("Tip titlu"),     QStringLiteral("Mod dobândire"),  QStringLiteral("Stare titlu"),
    QStringLiteral("Duplicat"),      QStringLiteral("Observaţii"),     QStringLiteral("Titular defunct")};

QString GetStrDestTeren(const QString& value) {
  if (value.isEmpty()) return {};
  const int32_t v = StrToIntOr0(value);
  return v == 0 ? StrDestTeren[1] : v == 1 ? StrDestTeren[2] : QString();
}

QString GetStrTipTitlu(const QString& value) {
  if (value.isEmpty()) return {};
  const int32_t v = StrToIntOr0(value);
  return v >= 0 && v <= 7 ? StrTipTitlu[v] : StrTipTitlu[0];
}

QString GetStrModDoband(const QString& value) {
  if (value.isEmpty()) return {};
  return StrToRealOr0(value) > 1e-8 ? StrModDoband[md_Constit] : StrModDoband[md_Reconstit];
}

QString GetStrStareTitlu(const QString& value) {
  if (value.isEmpty()) return {};
  const int32_t v = StrToIntOr0(TrimBlanks(value));
  return v >= 3 && v <= 7 ? StrStareTitlu[v - 2] : QString();
}

QString GetStrDuplicat(bool value, bool isEmpty) {
  if (isEmpty) return {};
  return value ? StrDaNu[1] : StrDaNu[2];
}

QString GetStrPers(const QString& lastName, const QString& fatherIni, const QString& firstName) {
  QString s = lastName;
  if (!fatherIni.isEmpty()) s += QLatin1Char(' ') + fatherIni + (fatherIni.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
  if (!firstName.isEmpty()) s += QLatin1Char(' ') + firstName;
  return s;
}

namespace {

QString DdaptJoinNames(QStringList names, const QString& sep, bool sortOwners) {
  if (names.isEmpty()) return {};
  if (sortOwners) names.sort(Qt::CaseSensitive);
  return TrimBlanks(names.join(sep));
}

QStringList DdaptOwnerNames(const TInfoParc& p) {
  QStringList names;
  for (qsizetype i = 0; i < p.LstPersNume.size(); ++i)
    names << GetStrPers(p.LstPersNume[i], p.LstIniTata.value(i), p.LstPersPrenume.value(i));
  return names;
}

// Every value followed by the separator, the separators at the end removed.
QString DdaptJoinValues(const QStringList& values, QChar sep) {
  if (values.isEmpty()) return {};
  QString s;
  for (const QString& v : values) s += v + sep;
  while (s.endsWith(sep)) s.chop(1);
  return s;
}

}  // namespace

// ------------------------------------------------------------------ parcels

QString TInfoParc::GetStrAllPers(const QString& chsDespPers, bool sortOwners) const {
  return DdaptJoinNames(DdaptOwnerNames(*this), chsDespPers, sortOwners);
}

void TInfoParc::SetTipTitlu(int value) {
  TipTitlu = value >= 0 && value <= 7 ? TTipTitlu(value) : tt_None;
}

void TInfoParc::SetModDoband(double areaConstit) { ModDoband = areaConstit > 1e-8 ? md_Constit : md_Reconstit; }

void TInfoParc::SetStareTitlu(const QString& value) {
  const QString v = value.trimmed();
  static const char* const kCodes[5] = {"3", "4", "5", "6", "7"};
  StareTitlu = st_None;
  for (int i = 0; i < 5; ++i)
    if (v == QLatin1String(kCodes[i])) StareTitlu = TStareTitlu(st_Original + i);
}

TInfoParc TInfoParcList::GetInfoParc(int index) const {
  return DdaptInRange(FItems, index) ? FItems[size_t(index)] : TInfoParc{};
}

void TInfoParcList::SetInfoParc(int index, const TInfoParc& value) {
  if (DdaptInRange(FItems, index)) FItems[size_t(index)] = value;
}

void TInfoParcList::Add(const TInfoParc& value) {
  if (!FAcceptDblTitlu && !FItems.empty() && !value.NrTitlu.isEmpty())
    for (const TInfoParc& p : FItems)
      if (p.NrTitlu == value.NrTitlu) return;
  FItems.push_back(value);
}

void TInfoParcList::Add(TInfoParc&& value) {
  if (!FAcceptDblTitlu && !FItems.empty() && !value.NrTitlu.isEmpty())
    for (const TInfoParc& p : FItems)
      if (p.NrTitlu == value.NrTitlu) return;
  FItems.push_back(std::move(value));
}

void TInfoParcList::Add(const TInfoParc& value, int32_t idxRowGrid, int32_t idxSubParc) {
  TInfoParc v = value;
  v.IdxRowGrid = idxRowGrid, v.IdxSubParc = idxSubParc;
  Add(std::move(v));
}

int TInfoParcList::IndexOfTarlaParc(const QString& nrTarla, const QString& nrParc) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].NrTarla == nrTarla && FItems[i].NrParc == nrParc) return int(i);
  return -1;
}

int TInfoParcList::IndexOfTarla(const QString& nrTarla) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].NrTarla == nrTarla) return int(i);
  return -1;
}

int TInfoParcList::IndexOfParc(const QString& nrParc) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].NrParc == nrParc) return int(i);
  return -1;
}

void TInfoParcList::AddFrom(const TInfoParcList* other) {
  if (!other) return;
  // The list added to itself goes through a copy of its records.
  if (other == this) {
    for (const TInfoParc& p : std::vector<TInfoParc>(other->FItems)) Add(p);
    return;
  }
  for (const TInfoParc& p : other->FItems) Add(p);
}

void TInfoParcList::AddFrom(const TInfoParcList* other, int32_t idxRowGrid) {
  if (!other) return;
  if (other == this) {
    const std::vector<TInfoParc> items = other->FItems;
    for (size_t i = 0; i < items.size(); ++i) Add(items[i], idxRowGrid, int32_t(i));
    return;
  }
  for (size_t i = 0; i < other->FItems.size(); ++i) Add(other->FItems[i], idxRowGrid, int32_t(i));
}

void TInfoParcList::TakeFrom(TInfoParcList& other) {
  if (&other == this) return AddFrom(&other);
  for (TInfoParc& p : other.FItems) Add(std::move(p));
  other.FItems.clear();
}

void TInfoParcList::TakeFrom(TInfoParcList& other, int32_t idxRowGrid) {
  if (&other == this) return AddFrom(&other, idxRowGrid);
  for (size_t i = 0; i < other.FItems.size(); ++i) {
    TInfoParc& p = other.FItems[i];
    p.IdxRowGrid = idxRowGrid, p.IdxSubParc = int32_t(i);
    Add(std::move(p));
  }
  other.FItems.clear();
}

void TInfoParcList::SetSelected(int index) {
  if (DdaptInRange(FItems, index)) FItems[size_t(index)].Selected = true;
}

QString TInfoParcList::GetStrAllPers(const QString& chsDespPers, bool sortOwners) const {
  QStringList names;
  for (const TInfoParc& p : FItems)
    for (const QString& n : DdaptOwnerNames(p))
      if (!names.contains(n)) names << n;
  return DdaptJoinNames(names, chsDespPers, sortOwners);
}

QString TInfoParcList::GetAllTarlaParcSup(QChar chSep) const {
  // Written into one buffer: the areas formatted in place.
  qsizetype size = 0;
  for (const TInfoParc& p : FItems) size += p.NrTarla.size() + p.NrParc.size() + kRealFixMaxChars + 3;
  QString s;
  s.reserve(size);
  char16_t sup[kRealFixMaxChars];
  for (const TInfoParc& p : FItems) {
    s.append(p.NrTarla).append(chSep).append(p.NrParc).append(chSep);
    s.append(QStringView(sup, RealToStrFixChars(p.Sup, 0, sup))).append(chSep);
  }
  return s;
}

namespace {

// One field of every parcel joined by sep, the trailing seps dropped (as
// DdaptJoinValues does), in one buffer.
QString JoinParcField(const std::vector<TInfoParc>& items, QString TInfoParc::*field, QChar sep) {
  if (items.empty()) return {};
  qsizetype size = 0;
  for (const TInfoParc& p : items) size += (p.*field).size() + 1;
  QString s;
  s.reserve(size);
  for (const TInfoParc& p : items) s.append(p.*field).append(sep);
  while (s.endsWith(sep)) s.chop(1);
  return s;
}

}  // namespace

QString TInfoParcList::GetAllTarla(QChar chSep) const { return JoinParcField(FItems, &TInfoParc::NrTarla, chSep); }

QString TInfoParcList::GetAllParc(QChar chSep) const { return JoinParcField(FItems, &TInfoParc::NrParc, chSep); }

QString TInfoParcList::GetAllTitlu(QChar chSep) const {
  QStringList v;
  for (const TInfoParc& p : FItems) v << p.NrTitlu;
  return DdaptJoinValues(v, chSep);
}

QString TInfoParcList::GetAllNrCad(QChar chSep) const {
  QStringList v;
  for (const TInfoParc& p : FItems)
    if (!p.NrCad.isEmpty() && !v.contains(p.NrCad)) v << p.NrCad;
  return DdaptJoinValues(v, chSep);
}

bool TInfoParcList::HasSameCategFolDestTeren() const {
  for (size_t i = 1; i < FItems.size(); ++i)
    if (FItems[i].CategFol != FItems[0].CategFol || FItems[i].Intravilan != FItems[0].Intravilan) return false;
  return true;
}

void TInfoParcList::MakeOneItem() {
  if (FItems.size() < 2) return;
  // 1. Every value kept only at its first occurrence.
  auto texts = [](TInfoParc& p) {
    return std::array<QString*, 7>{&p.NrCad, &p.NrTarla, &p.NrParc, &p.NrTitlu, &p.CategFol, &p.Obs, &p.TitularDef};
  };
  for (size_t i = 0; i + 1 < FItems.size(); ++i)
    for (size_t j = i + 1; j < FItems.size(); ++j) {
      auto a = texts(FItems[i]), b = texts(FItems[j]);
      for (size_t k = 0; k < a.size(); ++k)
        if (!a[k]->isEmpty() && *a[k] == *b[k]) b[k]->clear();
    }
  // 2. The first record collects the others.
  TInfoParc one = FItems[0];
  QStringList keys;
  for (qsizetype i = 0; i < one.LstPersNume.size(); ++i)
    keys << GetStrPers(one.LstPersNume[i], one.LstIniTata.value(i), one.LstPersPrenume.value(i)) +
                one.LstPersCnpCui.value(i);
  auto append = [](QString& to, const QString& sep, const QString& v) {
    if (!v.isEmpty()) to += sep + v;
  };
  for (size_t j = 1; j < FItems.size(); ++j) {
    const TInfoParc& o = FItems[j];
    append(one.NrCad, QStringLiteral(","), o.NrCad);
    append(one.NrTarla, QStringLiteral(","), o.NrTarla);
    append(one.NrParc, QStringLiteral(","), o.NrParc);
    append(one.NrTitlu, QStringLiteral(","), o.NrTitlu);
    one.Sup += o.Sup;
    if (one.CategFol.isEmpty()) one.CategFol = o.CategFol;
    append(one.Obs, QStringLiteral(";"), o.Obs);
    append(one.TitularDef, QStringLiteral(","), o.TitularDef);
    for (qsizetype i = 0; i < o.LstPersNume.size(); ++i) {
      const QString key =
          GetStrPers(o.LstPersNume[i], o.LstIniTata.value(i), o.LstPersPrenume.value(i)) + o.LstPersCnpCui.value(i);
      if (keys.contains(key)) continue;
      keys << key;
      one.LstPersNume << o.LstPersNume[i];
      one.LstIniTata << o.LstIniTata.value(i);
      one.LstPersPrenume << o.LstPersPrenume.value(i);
      one.LstPersCnpCui << o.LstPersCnpCui.value(i);
    }
  }
  // 3. The merged record alone.
  FItems.clear();
  Add(one);
}

void TInfoParcList::SetSupTotToAll() {
  if (FItems.size() < 2) return;
  const double total = SupTot();
  for (TInfoParc& p : FItems) p.Sup = total;
}

void TInfoParcList::SetChgSupToAll(bool value) {
  if (FItems.size() < 2) return;
  for (TInfoParc& p : FItems) p.ChgSup = value;
}

void TInfoParcList::SaveToCsvInfoList(QChar chCsv, const QString& chsDespPers, bool sortOwners,
                                      QStringList* strLstParc) const {
  if (!strLstParc) return;
  strLstParc->clear();
  for (const TInfoParc& p : FItems)
    strLstParc->append(JoinCsvFields(chCsv, {p.NrCad, p.CategFol, p.NrTarla, p.NrParc, p.NrTitlu,
                                             RealToStrFix(p.Sup, 0), p.GetStrAllPers(chsDespPers, sortOwners)}));
}

double TInfoParcList::SupTot() const {
  double s = 0;
  for (const TInfoParc& p : FItems) s += p.Sup;
  return s;
}

// ------------------------------------------------------------------- titles

void TInfoTitleList::Clear() {
  FItems.clear();
  FFirst.clear();
  FFirstStale = false;
  FCountDbl = 0, FCountNoNr = 0, FSiruta = 0;
}

TInfoTitle TInfoTitleList::GetInfoTitle(int index) const {
  return DdaptInRange(FItems, index) ? FItems[size_t(index)] : TInfoTitle{};
}

void TInfoTitleList::SetInfoTitle(int index, const TInfoTitle& value) {
  if (!DdaptInRange(FItems, index)) return;
  if (FItems[size_t(index)].NrTitlu != value.NrTitlu) FFirstStale = true;
  FItems[size_t(index)] = value;
}

void TInfoTitleList::Add(const TInfoTitle& value) {
  TInfoTitle v = value;
  const int i = IndexOf(v.NrTitlu);
  if (i >= 0) {
    FItems[size_t(i)].IsDbl = true;
    ++FCountDbl;
    v.IsDbl = true;
  }
  if (v.NrTitlu.isEmpty()) ++FCountNoNr;
  if (i < 0 && !FFirstStale) FFirst.insert(v.NrTitlu, int(FItems.size()));
  FItems.push_back(std::move(v));
}

int TInfoTitleList::IndexOf(const QString& nrTitlu) const {
  if (FFirstStale) {
    // From the last title to the first: the first of each number stays.
    FFirst.clear();
    for (size_t i = FItems.size(); i-- > 0;) FFirst.insert(FItems[i].NrTitlu, int(i));
    FFirstStale = false;
  }
  return FFirst.value(nrTitlu, -1);
}

bool TInfoTitleList::GetSupTarlaParc(const QString& nrTitlu, const QString& nrTarla, const QString& nrParc,
                                     double& sup) const {
  sup = 0;
  const int i = IndexOf(nrTitlu);
  if (i < 0) return false;
  const TInfoParcList* parcs = FItems[size_t(i)].InfoParcList.get();
  if (!parcs || parcs->Count() == 0) return false;
  const int k = parcs->IndexOfTarlaParc(nrTarla, nrParc);
  if (k < 0) return false;
  sup = parcs->GetInfoParc(k).Sup;
  return true;
}

double TInfoTitleList::SupTot() const {
  double s = 0;
  for (const TInfoTitle& t : FItems) s += t.SupTot;
  return s;
}

// -------------------------------------------------------- title-parcel links

void TInfoTitleParcList::Clear() {
  FItems.clear();
  FByTitle.clear();
  FByTitleStale = false;
  FIndexed = 0;
  FCountSingular = 0;
}

void TInfoTitleParcList::Index() const {
  if (FByTitleStale) {
    // The links indexed before a link was replaced are indexed again without
    // being counted: they were counted when they were added.
    FByTitle.clear();
    for (size_t i = 0; i < FIndexed; ++i) {
      auto it = FByTitle.find(FItems[i].NrTitlu);
      if (it == FByTitle.end()) it = FByTitle.insert(FItems[i].NrTitlu, {int(i), 0.0});
      it->Sup += FItems[i].SupParc;
    }
    FByTitleStale = false;
  }
  // The links added since, each number new to the list counted.
  for (size_t i = FIndexed; i < FItems.size(); ++i) {
    auto it = FByTitle.find(FItems[i].NrTitlu);
    if (it == FByTitle.end()) {
      ++FCountSingular;
      it = FByTitle.insert(FItems[i].NrTitlu, {int(i), 0.0});
    }
    it->Sup += FItems[i].SupParc;
  }
  FIndexed = FItems.size();
}

TInfoTitleParc TInfoTitleParcList::GetInfoTitleParc(int index) const {
  return DdaptInRange(FItems, index) ? FItems[size_t(index)] : TInfoTitleParc{};
}

void TInfoTitleParcList::SetInfoTitleParc(int index, const TInfoTitleParc& value) {
  if (!DdaptInRange(FItems, index)) return;
  // The links added before are counted against the list as it was.
  Index();
  FItems[size_t(index)] = value;
  FByTitleStale = true;
}

void TInfoTitleParcList::Add(const TInfoTitleParc& value) { Add(TInfoTitleParc(value)); }

void TInfoTitleParcList::Add(TInfoTitleParc&& value) { FItems.push_back(std::move(value)); }

void TInfoTitleParcList::AddFrom(const QString& idTeren, const QString& nrTitlu, const QString& nrTarla,
                                 const QString& nrParc, int32_t idxRowGrid, int32_t idxFile, double smas) {
  Add(TInfoTitleParc{idTeren, nrTitlu, nrTarla, nrParc, smas, idxRowGrid, idxFile, {}});
}

void TInfoTitleParcList::AddFrom(const TStringsArray& sTitlu, const TStringsArray& sTarla,
                                 const TStringsArray& sParc, const QString& idTeren, int32_t idxRowGrid,
                                 int32_t idxFile, double smas, const TMinMaxRec& limImob,
                                 const TInfoTitleList* infoTitleList) {
  if (sTitlu.isEmpty()) return;
  auto link = [&](const QString& titlu, const QString& tarla, const QString& parc, double sup) {
    Add(TInfoTitleParc{idTeren, titlu, tarla, parc, sup, idxRowGrid, idxFile, limImob});
  };
  if (sTitlu.size() == 1) {
    link(sTitlu.front(), JoinCsvFields(QLatin1Char(';'), sTarla), JoinCsvFields(QLatin1Char(';'), sParc), smas);
    return;
  }
  if (!infoTitleList || infoTitleList->Count() == 0) return;
  double left = smas;
  // A title parcel takes its whole area while the area left holds it, else
  // what is left; the area left never falls below 0.
  auto share = [&](const QString& titlu, const QString& tarla, const QString& parc, double s) {
    link(titlu, tarla, parc, s <= left + 1e-6 ? s : left);
    left -= s;
    if (left < 0) left = 0;
  };
  const TStringsArray none{QString()};
  const bool hasTarla = !sTarla.isEmpty(), hasParc = !sParc.isEmpty();
  if (!hasTarla && !hasParc) {
    for (const QString& t : sTitlu) {
      const int i = infoTitleList->IndexOf(t);
      if (i >= 0) share(t, QString(), QString(), infoTitleList->GetInfoTitle(i).SupTot);
    }
    return;
  }
  for (const QString& t : sTitlu)
    for (const QString& ta : hasTarla ? sTarla : none)
      for (const QString& pa : hasParc ? sParc : none) {
        double s = 0;
        if (infoTitleList->GetSupTarlaParc(t, ta, pa, s)) share(t, ta, pa, s);
      }
}

int TInfoTitleParcList::IndexOf(const QString& nrTitlu) const {
  Index();
  const auto it = FByTitle.constFind(nrTitlu);
  return it == FByTitle.cend() ? -1 : it->First;
}

double TInfoTitleParcList::GetSupTitlu(const QString& nrTitlu) const {
  Index();
  const auto it = FByTitle.constFind(nrTitlu);
  return it == FByTitle.cend() ? 0.0 : it->Sup;
}

void TInfoTitleParcList::GetAllToList(QStringList* lstStrOut, bool avoidDouble) const {
  if (!lstStrOut) return;
  lstStrOut->clear();
  QSet<QString> seen;
  for (const TInfoTitleParc& l : FItems)
    if (!avoidDouble || !std::as_const(seen).contains(l.NrTitlu)) {
      lstStrOut->append(l.NrTitlu);
      if (avoidDouble) seen.insert(l.NrTitlu);
    }
}

double TInfoTitleParcList::SupTot() const {
  double s = 0;
  for (const TInfoTitleParc& l : FItems) s += l.SupParc;
  return s;
}

// ------------------------------------------- land uses, localities, owners

bool TCategFolList::EqualWith(const QStringList* lstStr) const {
  if (!lstStr || lstStr->size() != Count()) return false;
  for (int i = 0; i < Count(); ++i)
    if (lstStr->at(i) != FItems[size_t(i)].Desc) return false;
  return true;
}

bool TLocalitatiList::EqualWith(const QStringList* lstStr) const {
  if (!lstStr || lstStr->size() != Count()) return false;
  for (int i = 0; i < Count(); ++i)
    if (lstStr->at(i) != FItems[size_t(i)].Nume) return false;
  return true;
}

void TPersTabList::Add(double nrTitlu, const QString& lastName, const QString& firstName,
                       const QString& fatherIni) {
  TPersTab p;
  p.NrTitlu = nrTitlu;
  p.LastNameAscii = UpperNoDiacritics(lastName.trimmed());
  p.FirstNameAscii = UpperNoDiacritics(firstName.trimmed());
  p.FatherIniAscii = UpperNoDiacritics(fatherIni.trimmed());
  FItems.push_back(p);
}

namespace {

QByteArray DdaptInitial(QByteArray ini) {
  ini = ini.trimmed();
  if (ini.endsWith('.')) ini.chop(1);
  return ini;
}

}  // namespace

void TPersTabList::FindAndAddTitleToList(const QByteArray& lastNameAscii, const QByteArray& firstNameAscii,
                                         const QByteArray& fatherIniAscii, bool ignorePrenume,
                                         std::vector<double>* lstIdNrTitlu) const {
  if (!lstIdNrTitlu || FItems.empty()) return;
  QByteArray lastMask = lastNameAscii, firstMask = firstNameAscii;
  const uint8_t lastKind = ParseMaskA(lastMask);
  const uint8_t firstKind = ParseMaskA(firstMask);
  const bool lastOnly = ignorePrenume || firstNameAscii.isEmpty();
  const QByteArray ini = DdaptInitial(fatherIniAscii);
  for (const TPersTab& p : FItems) {
    if (!MatchMaskModeA(lastKind, p.LastNameAscii, lastMask)) continue;
    if (!lastOnly) {
      if (!MatchMaskModeA(firstKind, p.FirstNameAscii, firstMask)) continue;
      if (!ini.isEmpty() && DdaptInitial(p.FatherIniAscii) != ini) continue;
    }
    bool have = false;
    for (double k : *lstIdNrTitlu)
      if (std::fabs(k - p.NrTitlu) < 0.001) have = true;
    if (!have) lstIdNrTitlu->push_back(p.NrTitlu);
  }
}

}  // namespace plovit::cadastre

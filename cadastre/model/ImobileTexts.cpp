// The identification texts of a work: numbers, tarla and parcel lists, areas.
#include "Imobile.h"

#include "FctStr.h"
#include "ModelSettings.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

// The words joined with the documentation separators through the shared list.
QString ImobileTextsJoin(const QStringList& words, bool distinct) {
  ClearJoinList();
  for (const QString& w : words) AddToJoinList(w, !distinct, false);
  const QString text = GetJoinListText(cadastre::SepEnum, cadastre::SepFinEnum);
  ClearJoinList();
  return text;
}

// Each text followed by SepEnum, the last separator dropped, trimmed.
QString ImobileTextsSepList(const QStringList& items) {
  QString s;
  for (const QString& v : items) s += v + cadastre::SepEnum;
  if (!s.isEmpty()) s.chop(cadastre::SepEnum.size());
  return s.trimmed();
}

}  // namespace

QString TImobile::GetStrTotNrIE() const {
  QStringList w;
  for (const auto& im : FItems)
    if (im) w << im->FNrIE;
  return ImobileTextsJoin(w, true);
}

QString TImobile::GetStrNrTotTarla(bool AddPrefix) const {
  QStringList w;
  for (const auto& im : FItems) {
    const TParcela* t = im ? im->GetParcelaTeren() : nullptr;
    if (!t) continue;
    for (int k = 0; k < t->SubParceleList.Count(); ++k) {
      const QString nr = t->SubParceleList.GetSubParcela(k).FNrTarla;
      if (!nr.isEmpty()) w << (AddPrefix ? QStringLiteral("T") + nr : nr);
    }
  }
  return ImobileTextsJoin(w, true);
}

QString TImobile::GetStrNrTotParc(bool UsedForFileName, bool AddCategFol) const {
  const QString space = QStringLiteral(" ");
  if (!UsedForFileName) {
    QStringList w;
    for (const auto& im : FItems) {
      const TParcela* t = im ? im->GetParcelaTeren() : nullptr;
      if (!t) continue;
      for (int k = 0; k < t->SubParceleList.Count(); ++k) {
        const TSubParcela sp = t->SubParceleList.GetSubParcela(k);
        if (sp.FNrParcela.isEmpty()) continue;
        w << (AddCategFol ? sp.GetNrParcelaCuCateg(space) : sp.FNrParcela);
      }
    }
    return ImobileTextsJoin(w, true);
  }
  const bool merge = FOperType == otAMALGAMATION && GetCountVechi() > 2;
  const bool split = FOperType == otDISMEMBER && GetCountNou() > 2;
  if (merge || split) {
    const uint8_t kind = merge ? kImobVechi : kImobNou;
    const TImobil* first = FindFirst(kind);
    const TImobil* last = FindLast(kind);
    const QString a = first ? first->GetFirstNrParcela(AddCategFol, space) : QString();
    const QString b = last ? last->GetFirstNrParcela(AddCategFol, space) : QString();
    if (!a.isEmpty() && !b.isEmpty() && a != b) return a + QStringLiteral("..") + b;
  }
  QStringList w;
  for (const auto& im : FItems)
    if (im) w << im->GetFirstNrParcela(AddCategFol, space);
  return ImobileTextsJoin(w, true);
}

QString TImobile::GetNrCadAll() const {
  QStringList w;
  for (const auto& im : FItems)
    if (im && im->FImobilType == kImobVechi && !im->FNrCad.isEmpty()) w << im->FNrCad;
  return ImobileTextsSepList(w);
}

QString TImobile::GetNrCFAll() const {
  QStringList w;
  for (const auto& im : FItems)
    if (im && im->FImobilType == kImobVechi && !im->FNrCF.isEmpty()) w << im->FNrCF;
  return ImobileTextsSepList(w);
}

QString TImobile::GetNrBlocApart() const {
  const TImobil* im = GetImobil(0);
  if (!im || im->Parcele.CountConstrUI() == 0) return {};
  const TParcela* c = im->Parcele.GetFirstParcWithUI();
  if (!c) return {};
  QString s = c->Address().Block;
  const QString ap = c->ConstrInfo().LstIUinfo.isEmpty() ? QString() : c->ConstrInfo().LstIUinfo.first().NrAp;
  if (!ap.isEmpty()) s += (s.isEmpty() ? QString() : QStringLiteral("-")) + ap;
  return s;
}

QString TImobile::GetTextNrIEcadCF(const QString& AChDesp) const {
  if (FItems.empty()) return {};
  if (FOperType == otUPDATE_DATA_UI) {
    const TImobil* im = GetImobil(0);
    if (!im || im->FImobilType != kImobVechi) return {};
    const TIUinfo u = im->GetFirstIUinfo();
    return JoinThreeUnlessSame(QString(), u.NrCadVechi, u.NrCfVeche, AChDesp);
  }
  const QString dash = QStringLiteral(" - ");
  QString s;
  for (const auto& im : FItems)
    if (im && (im->FImobilType == kImobVechi || im->FImobilType == kImobCadGen))
      s += JoinThreeUnlessSame(im->FNrIE, im->FNrCad, im->FNrCF, AChDesp) + dash;
  if (s.endsWith(dash)) s.chop(dash.size());
  return s;
}

double TImobile::GetCalcSmasAll(uint8_t ImobilType) const {
  double sum = 0;
  for (const auto& im : FItems)
    if (im && im->FImobilType == ImobilType) sum += im->GetCalcSmas();
  return sum;
}

QString TImobile::GetSmasAllStr(uint8_t ImobilType) const {
  QStringList w;
  for (const auto& im : FItems)
    if (im && im->FImobilType == ImobilType) w << QString::number(im->SmasTeren(), 'f', cadastre::NrZecSup);
  return ImobileTextsSepList(w);
}

QString TImobile::GetJudet() const {
  for (const auto& im : FItems)
    if (im && im->FAddress.IsValid()) return im->FAddress.GetJud();
  return {};
}

}  // namespace plovit::cadastre

namespace plovit::cadastre {

QString TImobile::GetAdresaAll(uint8_t ImobilType, bool AddCategFol, bool AddExtrav, bool AddIntrav, bool UseShortLoc,
                               bool AddLoc, bool AddUAT, bool AddJud) const {
  const QString L = cadastre::SepEnum;
  auto distinctAdd = [](QStringList& l, const QString& v) {
    if (!v.isEmpty() && !l.contains(v)) l << v;
  };
  QStringList streets, counties, uats, locs, tarlas, parcels, descrs;
  bool intrav = false, extrav = false;
  for (const auto& im : FItems) {
    if (!im || im->FImobilType != ImobilType || !im->FAddress.IsValid()) continue;
    const TAddress& a = im->FAddress;
    if (a.IsIntravilan()) distinctAdd(streets, a.GetTextStrada());
    distinctAdd(counties, a.GetTextJud());
    distinctAdd(uats, a.GetTextUAT());
    if (a.IsIntravilan() && AddIntrav) intrav = true;
    if (!a.IsIntravilan() && AddExtrav) extrav = true;
    if (AddExtrav && AddIntrav && !cadastre::IsSystematicMode && im->HasSubParcDifDestTeren()) intrav = extrav = true;
    distinctAdd(locs, a.GetTextLocImobil(UseShortLoc));
    distinctAdd(descrs, JoinLinesWithSep(a.Description));
  }
  const QString destWord = intrav && extrav ? QStringLiteral("Intravilan / Extravilan")
                           : intrav         ? QStringLiteral("Intravilan")
                           : extrav         ? QStringLiteral("Extravilan")
                                            : QString();
  QString streetPart;
  if (streets.size() > 1) {
    for (const auto& im : FItems)
      if (im && im->FImobilType == ImobilType && im->FAddress.IsValid() && im->FAddress.IsIntravilan())
        for (const QString& v : {im->FAddress.GetTextStrada(), im->FAddress.GetTextNrPostal()})
          if (!v.isEmpty()) streetPart += v + L;
  } else if (streets.size() == 1) {
    QStringList nrs;
    for (const auto& im : FItems)
      if (im && im->FImobilType == ImobilType && im->FAddress.IsValid() && im->FAddress.IsIntravilan())
        distinctAdd(nrs, im->FAddress.PostalNumber);
    streetPart = streets.first() + L;
    if (!nrs.isEmpty()) streetPart += QStringLiteral("nr. ") + ImobileTextsJoin(nrs, true) + L;
  }
  const bool merge = FOperType == otAMALGAMATION;
  for (const auto& im : FItems) {
    const TParcela* t = im && im->FImobilType == ImobilType ? im->GetParcelaTeren() : nullptr;
    if (!t) continue;
    for (int k = 0; k < t->SubParceleList.Count(); ++k) {
      const TSubParcela sp = t->SubParceleList.GetSubParcela(k);
      distinctAdd(tarlas, sp.FNrTarla);
      const QString p = AddCategFol ? sp.GetNrParcelaCuCateg(QStringLiteral(" ")) : sp.FNrParcela;
      if (p.isEmpty()) continue;
      if (merge) parcels << p;
      else distinctAdd(parcels, p);
    }
  }
  auto part = [&](const QStringList& l, const QString& one, const QString& many) {
    if (l.isEmpty()) return QString();
    return l.size() == 1 ? one + l.first() : many + ImobileTextsJoin(l, false);
  };
  QString tarlaPart = part(tarlas, QStringLiteral("Tarla "), QStringLiteral("Tarlale: "));
  QString parcelPart = part(parcels, QStringLiteral("Parcela "), QStringLiteral("Parcelele: "));
  if (!streetPart.isEmpty() && (!tarlaPart.isEmpty() || !parcelPart.isEmpty())) {
    if (streetPart.endsWith(L)) streetPart.chop(L.size());
    const QString inner = !tarlaPart.isEmpty() && !parcelPart.isEmpty() ? tarlaPart + L + parcelPart
                                                                          : tarlaPart + parcelPart;
    streetPart += QStringLiteral(" (") + inner + QStringLiteral(")") + L;
    tarlaPart.clear();
    parcelPart.clear();
  }
  if (streetPart.endsWith(L)) streetPart.chop(L.size());
  const bool unitsForCounty = AddJud && !AddUAT && extrav && locs.isEmpty() && tarlaPart.isEmpty() &&
                              parcelPart.isEmpty() && descrs.isEmpty();
  QStringList parts;
  auto add = [&](const QString& v) {
    if (!v.isEmpty() && !parts.contains(v)) parts << v;
  };
  if (AddJud) add(counties.join(L));
  if (AddUAT || unitsForCounty) add(uats.join(L));
  if (AddExtrav || AddIntrav) add(destWord);
  if (AddLoc) add(locs.join(L));
  add(streetPart);
  add(tarlaPart);
  add(parcelPart);
  add(descrs.join(L));
  return parts.join(L);
}

TImobile::TPropIdent TImobile::GetPropIdent(const TImobilDescrOpts& Opts) const {
  TPropIdent out;
  QString &NrCad = out.NrCad, &NrCF = out.NrCF, &Smas = out.Smas, &Adresa = out.Adresa, &UAT = out.UAT;
  const bool AddCategFol = Opts.AddCategFol, AddExtrav = Opts.AddExtrav, AddIntrav = Opts.AddIntrav;
  const bool UseShortLoc = Opts.UseShortLoc, AddLoc = Opts.AddLoc, AddUAT = Opts.AddUat, AddJud = Opts.AddJud;
  const TImobil* im = nullptr;
  switch (FOperType) {
    case 0: case 1: case 3: case 5: case 7: case 8: case 9: case 12: im = FindFirst(kImobVechi); break;
    case 2: case 4: case 6: case 10: case 11: case 13: im = FindFirst(kImobNou); break;
    default: return out;
  }
  if (im) {
    NrCF = im->FNrCF;
    NrCad = im->FNrCad.isEmpty() ? im->FNrIE : im->FNrCad;
    Smas = QString::number(im->SmasTeren(), 'f', cadastre::NrZecSup);
    Adresa = im->GetTextDescr(cadastre::SepEnum, QStringLiteral(" "), Opts);
    UAT = im->FAddress.GetUAT();
  }
  if (FOperType == otAMALGAMATION) {
    NrCF = GetNrCFAll();
    NrCad = GetNrCadAll();
    Adresa = GetAdresaAll(kImobVechi, AddCategFol, AddExtrav, AddIntrav, UseShortLoc, AddLoc, AddUAT, AddJud);
  } else if (FOperType == otRECTIFY_BOUNDARIES) {
    NrCF = GetNrCFAll();
    NrCad = GetNrCadAll();
    Adresa = GetAdresaAll(kImobNou, AddCategFol, AddExtrav, AddIntrav, UseShortLoc, AddLoc, AddUAT, AddJud);
    Smas = GetSmasAllStr(kImobNou);
  }
  return out;
}

}  // namespace plovit::cadastre

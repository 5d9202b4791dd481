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
  const QString text = GetJoinListText(documents::SepEnum, documents::SepFinEnum);
  ClearJoinList();
  return text;
}

// Each text followed by SepEnum, the last separator dropped, trimmed.
QString ImobileTextsSepList(const QStringList& items) {
  QString s;
  for (const QString& v : items) s += v + documents::SepEnum;
  if (!s.isEmpty()) s.chop(documents::SepEnum.size());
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
  QString s = c->FAddress.Block;
  const QString ap = c->ConstrInfo.LstIUinfo.isEmpty() ? QString() : c->ConstrInfo.LstIUinfo.first().NrAp;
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
    if (im && im->FImobilType == ImobilType) w << QString::number(im->SmasTeren(), 'f', documents::NrZecSup);
  return ImobileTextsSepList(w);
}

QString TImobile::GetJudet() const {
  for (const auto& im : FItems)
    if (im && im->FAddress.IsValid()) return im->FAddress.GetJud();
  return {};
}

}  // namespace plovit::cadastre

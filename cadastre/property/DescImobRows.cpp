#include "DescImobRows.h"

#include <cmath>

#include "FctStr.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "Parcela.h"

namespace plovit::cadastre {

namespace {

// The sector's address: its locality and, inside the built-up area, the
// row's street, postal number and postal code.
TAddress SectorAddress(const TRowSCInput& row, int32_t siruta) {
  TAddress a;
  a.Clear();
  if (siruta > 0) a.SetAddressSiruta(siruta);
  if (a.IsValid() && a.IsIntravilan()) {
    a.SetStreet(row.Strada);
    a.SetPostalNumber(row.NrPost);
    a.FindAndSetZipCode();
  }
  return a;
}

void TakeAddress(TImobil& imob, const TAddress& a) {
  imob.FAddress = a;
  for (int i = 0; i < imob.Parcele.Count(); ++i)
    if (TParcela* p = imob.GetParcela(i); p && !p->IsTeren()) p->FAddress.CopyFromImobToConstr(a);
}

void LegalArea(const TRowSCInput& row, TImobil& imob) {
  const QString t = row.SlegText.trimmed();
  imob.FHasSlegTeren = !t.isEmpty();
  imob.FSlegTeren = t.isEmpty() ? 0 : StrToRealOr0(t);
}

TParcela* LandOf(TImobil& imob) {
  if (TParcela* t = imob.GetParcelaTeren()) return t;
  auto* t = new TParcela;
  t->SetIsTeren(true);
  imob.Parcele.Insert(0, t);
  return t;
}

void SetOutline(TParcela* land, const TRowSCInput& row) {
  land->FCadHnd = row.EntId;
  if (row.Outline.isEmpty()) return;
  land->SetLstPoint(row.Outline);
  land->SetMinMaxForAllPoints();
  land->SetCentroid(false);
}

bool TakesRemainder(const QString& categ) {
  static const QStringList kinds{"A", "F", "L", "V", "P", "PD"};
  return kinds.contains(categ.trimmed().toUpper());
}

}  // namespace

bool InitImobilFromRowSC(const TRowSCInput& row, TImobil& imob) {
  if (row.IndexImprej >= 0) imob.FImobNeimprej = uint8_t(row.IndexImprej);
  if (row.IndexZonaCoop >= 0) imob.FZonaCoop = uint8_t(row.IndexZonaCoop);
  const TAddress built = SectorAddress(row, row.Siruta);
  if (!row.Csv.isEmpty()) imob.LoadFromCsvString(row.Csv, row.Sep);
  if (built.IsValid() && !imob.FAddress.IsValid()) TakeAddress(imob, built);
  if (!imob.GetParcelaTeren()) {
    TParcela* land = LandOf(imob);
    SetOutline(land, row);
    LegalArea(row, imob);
    TSubParcela s;
    s.Nr = QStringLiteral("1");
    s.Smas = 0;
    s.DestTerenType = int8_t(imob.FAddress.DestTerenType() == 255 ? -1 : imob.FAddress.DestTerenType());
    s.CategFol = row.DefCategFol;
    s.SetMentiuni(row.DefMentiuni);
    land->SubParceleList.Add(s);
    land->SubParceleList.SetAllTitluTarlaParc(row.Titlu, row.Tarla, row.Parcela, false, false);
  }
  imob.FImobilType = kImobCadGen;
  return imob.SaveToCsvString(row.Sep) != row.Csv;
}

void SetDescImobFromRowSC(const TRowSCInput& row, TImobil& imob) {
  if (!row.Csv.isEmpty()) imob.LoadFromCsvString(row.Csv, row.Sep);
  if (row.IndexImprej >= 0) imob.FImobNeimprej = uint8_t(row.IndexImprej);
  if (row.IndexZonaCoop >= 0) imob.FZonaCoop = uint8_t(row.IndexZonaCoop);
  // A mixed sector: a property inside the built-up area of a locality keeps it.
  int32_t siruta = row.Siruta;
  if (row.DestSector == 2 && imob.FAddress.IsValid() && imob.FAddress.IsIntravilan()) siruta = imob.FAddress.Siruta();
  const TAddress built = SectorAddress(row, siruta);
  if (built.IsValid()) TakeAddress(imob, built);

  TParcela* land = LandOf(imob);
  SetOutline(land, row);
  LegalArea(row, imob);

  TSubParceleList& subs = land->SubParceleList;
  TSubParcela first;
  if (subs.Count() == 1) first = subs.GetSubParcela(0);
  if (subs.Count() > 1) {
    int at = 0;
    for (int i = 0; i < subs.Count(); ++i)
      if (TakesRemainder(subs.GetSubParcela(i).CategFol)) {
        at = i;
        break;
      }
    double others = 0;
    for (int i = 0; i < subs.Count(); ++i)
      if (i != at) others += subs.GetSubParcela(i).Smas;
    TSubParcela s = subs.GetSubParcela(at);
    s.Smas = RoundSup(std::max(0.0, RoundSup(land->GetTotSubparcArea()) - others));
    subs.SetSubParcela(at, s);
    first = subs.GetSubParcela(0);
  }
  if (first.Nr.trimmed().isEmpty()) first.Nr = QStringLiteral("1");
  first.DestTerenType = int8_t(imob.FAddress.DestTerenType() == 255 ? -1 : imob.FAddress.DestTerenType());
  if (!row.DefCategFol.isEmpty()) first.CategFol = row.DefCategFol;
  if (!row.DefMentiuni.isEmpty()) first.SetMentiuni(row.DefMentiuni);
  if (subs.Count() == 0)
    subs.Add(first);
  else
    subs.SetSubParcela(0, first);
  if (subs.Count() == 1) {
    TSubParcela s = subs.GetSubParcela(0);
    s.Smas = StrToRealOr0(SupToStr(land->Area()));
    subs.SetSubParcela(0, s);
  }
  subs.SetAllTitluTarlaParc(row.Titlu, row.Tarla, row.Parcela, false, false);
  imob.FImobilType = kImobCadGen;
}

TRowSCTexts RowTextsFromImobSC(const TImobil& imob) {
  TRowSCTexts t;
  const TParcela* land = imob.GetParcelaTeren();
  if (land) t.Smas = RealToStrGen(land->Area());
  if (imob.FHasSlegTeren) t.Sleg = SupToStr(imob.FSlegTeren);
  if (imob.FAddress.DestTerenType() != 0) {
    t.Strada = imob.FAddress.GetTextStrada();
    t.NrPost = imob.FAddress.PostalNumber;
  }
  if (land) land->SubParceleList.GetAllTitluTarlaParc(t.Titlu, t.Tarla, t.Parcela);
  return t;
}

}  // namespace plovit::cadastre

#include "DescImobRows.h"

#include <cmath>

#include "FctStr.h"
#include "Imobil.h"
#include "Imobile.h"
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
    if (TParcela* p = imob.GetParcela(i); p && !p->IsTeren()) p->EditAddress().CopyFromImobToConstr(a);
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

namespace {

// A missing land made from the row: its outline, legal area and one
// sub-parcel "1" of the defaults with the row's title, tarla and parcel texts.
void MakeLandFromRow(const TRowSCInput& row, TImobil& imob) {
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

// The land of a property rebuilt from the row's cells: outline, legal area,
// the rounding remainder, the first sub-parcel's defaults, a single
// sub-parcel's area from the outline, the title, tarla and parcel texts.
void UpdateLandFromRow(const TRowSCInput& row, TImobil& imob) {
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
}

// The sector's locality, or in a mixed sector the property's own when its
// address is a valid intravilan one.
int32_t RowSiruta(const TRowSCInput& row, const TImobil* imob) {
  if (row.DestSector == 2 && imob && imob->FAddress.IsValid() && imob->FAddress.IsIntravilan())
    return imob->FAddress.Siruta();
  return row.Siruta;
}

}  // namespace

bool InitImobilFromRowSC(const TRowSCInput& row, TImobil& imob) {
  if (row.IndexImprej >= 0) imob.FImobNeimprej = uint8_t(row.IndexImprej);
  if (row.IndexZonaCoop >= 0) imob.FZonaCoop = uint8_t(row.IndexZonaCoop);
  const TAddress built = SectorAddress(row, row.Siruta);
  if (!row.Csv.isEmpty()) imob.LoadFromCsvString(row.Csv, row.Sep);
  if (built.IsValid() && !imob.FAddress.IsValid()) TakeAddress(imob, built);
  if (!imob.GetParcelaTeren()) MakeLandFromRow(row, imob);
  imob.FImobilType = kImobCadGen;
  return imob.SaveToCsvString(row.Sep) != row.Csv;
}

void SetDescImobFromRowSC(const TRowSCInput& row, TImobil& imob) {
  if (!row.Csv.isEmpty()) imob.LoadFromCsvString(row.Csv, row.Sep);
  if (row.IndexImprej >= 0) imob.FImobNeimprej = uint8_t(row.IndexImprej);
  if (row.IndexZonaCoop >= 0) imob.FZonaCoop = uint8_t(row.IndexZonaCoop);
  const TAddress built = SectorAddress(row, RowSiruta(row, &imob));
  if (built.IsValid()) TakeAddress(imob, built);
  UpdateLandFromRow(row, imob);
  imob.FImobilType = kImobCadGen;
}

bool CompleteDescImobFromRowCM(const TRowSCInput& row, uint8_t imobType, TImobile& work) {
  TRowSCInput r = row;
  r.DestSector = 1;  // the street goes with an intravilan locality
  const TAddress built = SectorAddress(r, row.Siruta);
  work.Clear();
  work.FOperType = -1;
  if (!row.Csv.isEmpty()) work.LoadFromCsvString(row.Csv, row.Sep);
  if (work.Count() == 0) {
    auto* im = new TImobil;
    im->FImobilType = imobType;
    work.Add(im);
  }
  if (built.IsValid())
    for (int i = 0; i < work.Count(); ++i)
      if (TImobil* im = work.GetImobil(i); im && !im->FAddress.IsValid()) TakeAddress(*im, built);
  TImobil* first = work.GetImobil(0);
  if (!first->GetParcelaTeren()) MakeLandFromRow(row, *first);
  return work.SaveToCsvString(row.Sep) != row.Csv;
}

void SetDescImobFromRowCM(const TRowSCInput& row, uint8_t operType, uint8_t imobType, TImobile& work) {
  work.Clear();
  if (!row.Csv.isEmpty()) work.LoadFromCsvString(row.Csv, row.Sep);
  TRowSCInput r = row;
  if (r.DestSector == 2) r.DestSector = 1;
  const TAddress built = SectorAddress(r, RowSiruta(row, work.GetImobil(0)));
  if (operType != 255) work.FOperType = int8_t(operType);
  if (work.Count() == 0) work.Add(new TImobil);
  TImobil* first = work.GetImobil(0);
  first->FImobilType = imobType;
  if (built.IsValid())
    for (int i = 0; i < work.Count(); ++i)
      if (TImobil* im = work.GetImobil(i)) TakeAddress(*im, built);
  UpdateLandFromRow(row, *first);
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

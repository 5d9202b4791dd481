// The brief of a property read from its CSV text (PropertyBrief.h). The
// walk follows TImobil::LoadFromCsv field by field; the parcels are read by
// their own reader into one parcel kept for the thread, so that no property,
// parcel list or parcel is made and freed per text.
#include "PropertyBrief.h"

#include <algorithm>
#include <utility>

#include "CodesVUD.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "ModelStream.h"
#include "Parcela.h"
#include "Geometry.h"

namespace plovit::cadastre {

namespace {

void BriefLand(const TParcela& land, TPropertyBrief& b) {
  b.HasLand = true;
  const TSubParceleList& subs = land.SubParceleList;
  for (int i = 0; i < subs.Count(); ++i) b.LandCategs.append(subs.At(i).CategFol);
}

// What the text gives besides the brief, from its land.
struct TBriefExtras {
  TPoly2D* Poly = nullptr;
  TMinMaxRec* Lim = nullptr;
};

// The fields before the address, as TImobil::LoadFromCsv takes them.
bool BriefHead(TCsvReader& r) {
  static constexpr bool kQuoted[] = {false, true, true, true, true, true, false, false, false, true, false, false};
  for (const bool quoted : kQuoted)
    if (!r.Skip("", quoted)) return false;
  return true;
}

// The parcels, as TParcele::LoadFromCsv reads them: the first land parcel's
// part of the brief and outline kept.
bool BriefParcels(TCsvReader& r, TCsvContext& ctx, TPropertyBrief& b, const TBriefExtras& extras) {
  ctx.NrCrtIU = 1;
  if (r.Empty()) return false;
  int32_t n = 0;
  if (!r.Int(n, "Count")) return false;
  thread_local TParcela parcel;
  for (int32_t i = 0; i < n; ++i) {
    if (!parcel.LoadFromCsv(r, ctx)) return false;
    if (b.HasLand || !parcel.IsTeren()) continue;
    BriefLand(parcel, b);
    if (extras.Poly) parcel.SaveToPoly2D(extras.Poly);
    if (extras.Lim) *extras.Lim = TImobil::LandLimits(&parcel);
  }
  return true;
}

}  // namespace

TAddressBrief::TAddressBrief(const TAddress& a)
    : Empty(a.IsEmpty()),
      Siruta(a.Siruta()),
      StreetType(a.StreetType),
      DestTerenType(a.DestTerenType()),
      StreetName(a.StreetName()),
      PostalNumber(a.PostalNumber) {}

bool TPropertyBrief::HasCategFol(uint8_t categ) const {
  return !LandCategs.isEmpty() && HasCategCode(CodeText(ctCategFol, categ, 1));
}

bool TPropertyBrief::HasCategCode(const QString& code) const {
  return std::any_of(LandCategs.begin(), LandCategs.end(), [&](const QString& c) { return c == code; });
}

TPropertyBrief PropertyBriefOf(const TImobil& imob) {
  TPropertyBrief b;
  b.Address = TAddressBrief(imob.FAddress);
  if (const TParcela* land = imob.GetParcelaTeren()) BriefLand(*land, b);
  return b;
}

bool ReadPropertyBrief(const QString& text, QChar sep, TPropertyBrief& out, TPoly2D* landPoly, TMinMaxRec* lim) {
  TCsvReader r(text, sep);
  TCsvContext ctx = ProgramCsvContext();
  TPropertyBrief b;
  TPoly2D poly;
  TMinMaxRec box;
  if (r.Empty() || !BriefHead(r)) return false;
  if (!r.Empty()) {
    TAddress address;
    if (!r.ReadAt([&](QStringView t, qsizetype& pos) { return address.LoadFromCsvAt(t, pos, r.Sep()); }))
      return false;
    b.Address = TAddressBrief(address);
    if (!BriefParcels(r, ctx, b, {landPoly ? &poly : nullptr, lim ? &box : nullptr})) return false;
    if (!r.Empty() && !r.Skip("FScanFileFisaDate", true)) return false;
  }
  out = std::move(b);
  if (landPoly) *landPoly = std::move(poly);
  if (lim) *lim = box;
  return true;
}

}  // namespace plovit::cadastre

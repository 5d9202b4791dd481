// What the street and postal-number passes read of a property: its address
// and its land's use categories (and, read from a text, the property's
// extent and its land's outline). The brief is read
// from the property's CSV text without building the property: the text is
// still walked whole by the same field readers, so that a text the
// property's reader refuses (anywhere, in any parcel) is refused here too.
#pragma once

#include <QChar>
#include <QString>
#include <QVarLengthArray>

#include <cstdint>

#include "AddressVUD.h"
#include "ConstGen.h"

namespace plovit {
class TPoly2D;
}

namespace plovit::cadastre {

class TImobil;

// The parts of the property's own address the passes read (TAddress's).
struct TAddressBrief {
  bool Empty = true;          // TAddress::IsEmpty
  int32_t Siruta = 0;
  int8_t StreetType = -1;
  uint8_t DestTerenType = 255;
  QString StreetName, PostalNumber;

  TAddressBrief() = default;
  explicit TAddressBrief(const TAddress& a);
  bool IsEmpty() const { return Empty; }
  bool IsIntravilan() const { return DestTerenType == 1; }
};

struct TPropertyBrief {
  TAddressBrief Address;      // the property's own address
  bool HasLand = false;       // a parcel of the property is its land
  // The land's sub-parcels' use-category codes, in order (the first ones
  // held in place: a pass over many briefs reads them without a look
  // elsewhere).
  QVarLengthArray<QString, 2> LandCategs;

  // Whether a sub-parcel of the land has the use category of that index, or
  // of that code (the category table's column 1).
  bool HasCategFol(uint8_t categ) const;
  bool HasCategCode(const QString& code) const;
};

// The brief of a property already read.
TPropertyBrief PropertyBriefOf(const TImobil& imob);

// The brief of the property text (one property, as TImobil::LoadFromCsvString
// reads it with sep): false exactly where that reader refuses the text, out
// and the others then left as they were. When given, landPoly gets the
// land's outline as TParcela::SaveToPoly2D writes it (cleared when there is
// no land) and lim the property's extent as TImobil::GetLimImob gives it.
bool ReadPropertyBrief(const QString& text, QChar sep, TPropertyBrief& out, TPoly2D* landPoly = nullptr,
                       TMinMaxRec* lim = nullptr);

}  // namespace plovit::cadastre

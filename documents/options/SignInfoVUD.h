// Signing settings of the documentation (module SignInfoVUD): the signer of a
// person (TPersSignInfo) and where the signature goes on the pages of each of
// the six document kinds (TDocsSignInfo), with the default placements.
//
// No signing interface exists on this system: the signer holds only its kind
// of operation, its stream form is that one byte, its settings-file and XML
// forms store nothing (reading gives the defaults), and the placements are not
// stored either.
#pragma once

#include <QString>
#include <array>

class QIODevice;

namespace plovit {
class TIniFis;
}

namespace plovit::documents {

enum TTypeOperSign { tosNoSign = 0, tosTokenUSB = 1, tosFilePFX = 2 };
enum TTypeSign { tsVisible = 0, tsInvisible = 1, tsNoSign = 2 };
enum TTypePageSign { tpsFirstPage = 0, tpsLastPage = 1, tpsAllPages = 2 };
// Below a text found in the page, in one of the four corners, or aligned at
// an insertion point.
enum TTypePosSign {
  tpzSubText = 0, tpzCornerLeftTop, tpzCornerRightTop, tpzCornerLeftBottom, tpzCornerRightBottom, tpzAlignPos
};
// Which point of a box lies on the reference point.
enum TTypeAlignPos {
  tapTopLeft = 0, tapTopCentr, tapTopRight, tapMiddleLeft, tapMiddleCentr, tapMiddleRight, tapBottomLeft,
  tapBottomCentr, tapBottomRight
};
enum TTypeDocSign { tdsPAD = 0, tdsDocSporadic, tdsFisaDate, tdsOpisAlfa, tdsRegCad, tdsAlteDoc };

// The signer's settings.
struct TPersSignInfo {
  TTypeOperSign TypeOperSign = tosNoSign;
  void Init() { TypeOperSign = tosNoSign; }
  void Clear() { Init(); }
  bool IsEmpty() const { return TypeOperSign == tosNoSign; }
  bool IsEqualWith(const TPersSignInfo& o) const { return *this == o; }
  void SaveToStream(QIODevice* stream) const;
  // False for a cut stream or an unknown kind (the record as it was).
  bool LoadFromStream(QIODevice* stream, bool& outOfMemory);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  bool operator==(const TPersSignInfo&) const = default;
};

// Where a signature goes on the pages of one document kind.
struct TDatePosSignInfo {
  TTypeSign TypeSign = tsVisible;
  TTypePageSign TypePageSign = tpsFirstPage;
  TTypePosSign TypePosSign = tpzSubText;
  QString FindText1, FindText2;
  double SubText = 0;  // offset below the found text, mm
  bool ForceSetPos = false;
  double SpHoriz = 0, SpVert = 0, PosX = 0, PosY = 0;  // mm
  TTypeAlignPos TypeAlignPos = tapTopLeft;
  bool operator==(const TDatePosSignInfo&) const = default;
};

struct TDocsSignInfo {
  std::array<TDatePosSignInfo, 6> DatePosSignInfo{};
  // The placements are not stored on this system: reading keeps them.
  void ReadFromIniFile(const TIniFis&, const QString&) {}
  bool operator==(const TDocsSignInfo&) const = default;
};

// The six default placements; the fields it does not name keep their values.
void InitSignatureFieldsOptions(TDocsSignInfo& info);

}  // namespace plovit::documents

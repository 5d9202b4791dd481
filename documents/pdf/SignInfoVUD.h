// Signing settings of the documentation (module SignInfoVUD): the signer of a
// person and the look of the visible signature box (TPersSignInfo), and where
// the signature goes on the pages of each of the six document kinds
// (TDatePosSignInfo, TDocsSignInfo), with the default placements.
//
// Stored forms: a binary stream (inside the surveyor's record), and keys of a
// settings section. The placements take the keys "<field><kind 0..5>" of
// "VUD SE options"; the signer takes keys beginning with "Sign" in the
// surveyor's own section (so a favourite surveyor carries it too). No
// password is ever part of these records: a PFX password is asked for at each
// signing run and lives only for that call.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "FontProp.h"

class QIODevice;

namespace plovit {
class TIniFis;
}

namespace plovit::documents {

// How documents are signed: not at all, with a certificate on a USB device,
// with a certificate in a PFX file.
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
// Location and delimitation plan annex, sporadic cadastre documentation,
// immovable data sheet, alphabetical index, cadastral register, other.
enum TTypeDocSign { tdsPAD = 0, tdsDocSporadic, tdsFisaDate, tdsOpisAlfa, tdsRegCad, tdsAlteDoc };
inline constexpr int kCountDocSign = 6;

// The default labels of the signature box in the program's language (the
// start-up sets them from the language file; English until then).
struct TSignLabelTexts {
  QString Name = QStringLiteral("Digitally signed by:");
  QString Quality = QStringLiteral("Quality:");
  QString Location = QStringLiteral("Location:");
  QString Date = QStringLiteral("Date:");
};
TSignLabelTexts& SignLabelTexts();

// The signer's settings and the look of the visible signature box.
struct TPersSignInfo {
  TTypeOperSign TypeOperSign = tosNoSign;
  QString CertName;     // certificate on the USB device
  QString CertTextTKN;  // its descriptive text, as the signing back end gave it
  QString FilePFX;      // PFX file holding the certificate
  QString CertTextPFX;  // its descriptive text
  QString LabelName, LabelQuality, LabelLocation, LabelDate;
  QString Quality, Location;  // the signer's function and the place of signing
  bool UseCurrTime = false, AddLabels = false, AddName = false, AddQuality = false, AddLocation = false,
       AddDate = false, AddHour = false, BkgTransp = false;
  uint32_t BkgColor = 0;  // 0x00BBGGRR
  TFontProp FontText;     // its colour flag is always on
  bool AddImage = false;  // the scanned signature image
  QString ImgFile;
  int32_t ImgRes = 0;  // dpi
  uint32_t TranspColor = 0;
  TTypeAlignPos TypeAlignImg = tapTopLeft;
  bool OverlayText = false;                // the image covers the text
  double BoxWidth = 0, BoxHeight = 0;      // mm

  TPersSignInfo() { Clear(); }
  // Every field zero or empty; the font's colour flag on, colour black.
  void Clear();
  // Clear, then the defaults: no signing, the labels of the language,
  // name, function, place and date written, current time, transparent white
  // box, "Arial Narrow" 11 black, image at 300 dpi bottom right over the text.
  void Init();
  // True unless a USB signer names its certificate and its text, or a PFX
  // signer its file and its certificate text.
  bool IsEmpty() const;
  bool HasOperSign() const { return TypeOperSign != tosNoSign; }
  // Every field equal (the box within 0.00001 mm); the font's colour flag is
  // not compared.
  bool IsEqualWith(const TPersSignInfo& o) const;
  bool operator==(const TPersSignInfo& o) const { return IsEqualWith(o); }

  void SaveToStream(QIODevice* stream) const;
  // False for no stream or nothing left to read (the record as it was); a
  // stream that ends early or holds values no signer has gives false with
  // the record cleared and the fields read so far.
  bool LoadFromStream(QIODevice* stream, bool& outOfMemory);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  // Init, then the keys present (nothing without a settings object).
  void ReadFromIniFile(const TIniFis* ini, const QString& section);

 private:
  struct NoInit {};
  // Every member at its zero value, the font's colour flag on.
  explicit TPersSignInfo(NoInit) { FontText.HasColor = true; }
};

// Where a signature goes on the pages of one document kind (lengths in mm).
struct TDatePosSignInfo {
  TTypeSign TypeSign = tsVisible;
  TTypePageSign TypePageSign = tpsFirstPage;
  TTypePosSign TypePosSign = tpzSubText;
  QString FindText1, FindText2;  // text searched in the page, and the alternative
  double SubText = 0;            // distance of the box below the found text
  bool ForceSetPos = false;      // no text found: bottom-left corner
  double SpHoriz = 0, SpVert = 0;  // free space from the page edges (corners)
  double PosX = 0, PosY = 0;       // insertion point (tpzAlignPos)
  TTypeAlignPos TypeAlignPos = tapTopLeft;

  void Clear() { *this = TDatePosSignInfo(); }
  bool operator==(const TDatePosSignInfo&) const = default;
  void SaveToStream(QIODevice* stream) const;
  // As TPersSignInfo::LoadFromStream.
  bool LoadFromStream(QIODevice* stream, bool& outOfMemory);
  // Keys "<field><kind>" of the section; reading keeps the current value of
  // a missing key or of an enumeration out of range.
  void WriteToIniFile(TIniFis* ini, const QString& section, TTypeDocSign kind) const;
  void ReadFromIniFile(const TIniFis* ini, const QString& section, TTypeDocSign kind);
};

struct TDocsSignInfo {
  std::array<TDatePosSignInfo, kCountDocSign> DatePosSignInfo{};

  void Clear();
  bool operator==(const TDocsSignInfo&) const = default;
  void SaveToStream(QIODevice* stream) const;
  // The six placements in order; when one fails all six are cleared.
  bool LoadFromStream(QIODevice* stream, bool& outOfMemory);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  // The file forms: reading opens the file read-only; writing saves it
  // (false, with the reason, when it cannot be saved).
  void ReadFromIniFile(const QString& fileName, const QString& section);
  bool WriteToIniFile(const QString& fileName, const QString& section, QString* why = nullptr) const;
};

// The six default placements; the fields it does not name keep their values.
void InitSignatureFieldsOptions(TDocsSignInfo& info);

}  // namespace plovit::documents

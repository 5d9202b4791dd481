// IntAdrCtl: the state of the address dialog without widgets.
//
// The controller holds what the dialog's controls hold — the outside-Romania
// box, the county, UAT, destination and locality choices with their lists,
// the district and street types and the texts — and runs the cascades of the
// SIRUTA register, the checks with the control to focus, and the reading of
// the accepted address. The dialog is a thin layer that copies its controls
// in and out and focuses what FocusField() names.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include <functional>

#include "AddressVUD.h"
#include "FavLists.h"

namespace plovit::cadastre {

enum class TAdrField : uint8_t {
  None, OutRomania, County, Uat, Dest, Locality, DistrictType, DistrictName, StreetType, StreetName,
  PostalNumber, Section, Block, Entry, Floor, ApNo, ZipCode, Description
};

// The locality item that stands for an unidentified locality of the UAT.
inline constexpr char16_t kLocNeident[] = u"Neidentificată";

class TIntAdrCtl {
 public:
  // Prepares one use: kind, settings section of "VUD.ini", the caller's address.
  void SetAllCfgValue(TAddressType kind, const QString& iniSect, const TAddress& address);

  TAddressType Kind() const { return FKind; }
  const QString& IniSection() const { return FIniSect; }

  // ---- the controls (lists and choices; -1 none)
  bool OutRomania = false;
  QStringList Counties, Uats, Localities;
  int County = -1, Uat = -1, Dest = -1, Locality = -1, DistrictType = -1, StreetType = -1;
  QString DistrictName, StreetName, PostalNumber, Section, Block, Entry, Floor, ApNo, ZipCode, Description;

  // ---- change handling of the controls (a change of county, UAT, area or
  // locality puts the new locality's postal code in place of the old one)
  void SetOutRomania(bool on) { OutRomania = on; }
  void SetCounty(int index);
  void SetUat(int index);
  void SetDest(int index);
  void SetLocality(int index);
  void SetDistrictType(int index) { DistrictType = index; }
  void SetStreetType(int index) { StreetType = index; }
  // Leaving the postal-code edit: a text holding "999999" becomes exactly it.
  void ZipCodeLeft();

  // ---- what the controls show
  bool Enabled(TAdrField f) const;
  bool DescriptionRequired() const { return OutRomania; }
  bool OfficeShown() const;
  QString OfficeText() const;
  QString SirutaHint(TAdrField f) const;  // county, UAT, locality: "SIRUTA: <code>"
  int32_t SelSiruta() const;
  bool IsLocNeident() const;
  bool AddLocEnabled() const { return SelSiruta() != 0; }

  // ---- operations
  bool SelectBySiruta(int32_t code, bool unidentified);
  void ShowAddress(const TAddress& address);
  void ClearAddress();
  bool HasAddressData() const;
  // The checks in order; a failure shows its numbered message and names the
  // control to focus (FocusField).
  bool CheckAddress(bool localityOnly, bool checkZip);
  bool ReadAddress(TAddress& out, bool checkZip);
  // "Ok": the address read with every check; the section's "SelSiruta" and
  // "SelZipCode" written when a code was accepted.
  bool Accept();
  // The accepted (or given) address; identity fields the dialog does not edit
  // keep the caller's values.
  const TAddress& Address() const { return FAddress; }

  // "Preluaţi adresa din descrierea suplimentară": true when the description
  // gave an address; remaining is the text it did not use (then shown alone).
  bool ParseDescription(QString& remaining);
  // The favourite localities: add (checked in locality-only mode; notice is
  // the colour hint's text) and pick (count: items left afterwards).
  bool AddLocToFavorites(QString& notice);
  bool LoadLocFromFavorites(const TFavChooser& chooser, int& count);
  // The clipboard: copy (and cut) after every check; paste over the fields.
  bool CopyToClipboard(bool cut);
  bool PasteFromClipboard();
  // The postal-code search: the code written when the register gives one
  // (overwriteAsk answers whether to replace a different typed code);
  // candidates otherwise go through chooser, widened says when the search was
  // widened. False when nothing was written.
  using TZipChooser = std::function<int(const QStringList& candidates, bool widened)>;
  bool SearchZipCode(const TZipChooser& chooser, const std::function<bool(const QString& found)>& overwriteAsk);

  // "Preluaţi adresa de la ultima lucrare salvată" (question 323) and
  // "Curăţaţi câmpurile adresei" (question 324 when there is data).
  bool LoadFromLastWork();
  bool ClearAsked();

  // "Preluaţi adresa din fişier": a ".CPXML" or ".CGXML" file's addresses of
  // the dialog's kind offered through pick (item word, texts; the chosen
  // index or -1), or a ".CP" file's description shown over a cleared form.
  // A file that cannot be read shows its message and changes nothing; any
  // other extension does nothing. True when an address was shown.
  using TPickText = std::function<int(const QString& itemWord, const QStringList& items)>;
  bool ImportFromFile(const QString& fileName, const TPickText& pick);
  // "Căutaţi o localitate după codul SIRUTA": a whole number from 0 to
  // 2147483647 is looked up (message 22 with the typed text when it is not in
  // the register); any other text does nothing. True when a locality was chosen.
  bool SearchBySirutaText(const QString& text);

  TAdrField FocusField() const { return FFocus; }
  // Whether the pointer was to follow the focus (MouseToFocusedControl).
  bool PointerMoved() const { return FPointerMoved; }
  // The caption of a field's label without "&" (the length message's name).
  static QString FieldCaption(TAdrField f);

 private:
  bool Fail(TAdrField f, int number, const QString& a1 = QString(), const QString& a2 = QString());
  bool ForPersonOrApartment() const { return FKind == atPerson || FKind == atApartment; }
  QString JoinedDescription() const;

  TAddressType FKind = atPerson;
  QString FIniSect;
  TAddress FAddress;
  // The code typed before "Neidentificată" was chosen, and the locality it was for.
  QString FLastCodPost;
  int FLastCodPostLoc = -1;
  // The postal code follows the locality: the register's one code of the
  // chosen locality, none without a locality or when the register has none.
  void TakeLocalityZip();
  std::vector<int32_t> FUatCodes, FLocCodes;
  TAdrField FFocus = TAdrField::None;
  bool FPointerMoved = false;
};

}  // namespace plovit::cadastre

// The address record (module AddressVUD): the one address value of the
// cadastral model — of a property, a building, an apartment and a person. It
// holds the administrative location as one SIRUTA code (county, UAT, locality
// or Bucharest sector) plus the urban details (district, street, postal
// number, block, entry, floor, apartment, postal code), a road section and a
// free description. It derives the land destination (intravilan or not) and
// the names of county, UAT and locality from the SIRUTA register (SirutaVUD.h)
// and the postal code from the postal-code register (CodPostVUD.h), validates
// itself with the numbered messages of MsgVUD.h, compares itself field by
// field and prints itself in the Romanian forms of the documents.
//
// Forms: a binary stream (little-endian; texts as stream strings), a CSV string
// (the fields consumed from the front of a longer line), a settings section, an
// XML element, the private clipboard format "Memory Stream Address x64" and the
// sixteen values of an exchange-XML Address element (TAddrValues), with the
// seven marker predicates of the rows that carry other records there.
// Readers start from a cleared address and set the SIRUTA through
// SetAddressSiruta, so the destination always comes from the register at
// reading time. Readers that fail leave the record as it was and say why.
//
// Also TLocalitate (a favourite locality), TAddressList (distinct addresses
// with their exchange identifiers) and the free-text parser LoadFromTextLine.
// User-interface thread only, except IsEqualWith and GetElemDifWith, which
// keep no shared state.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "UtilXml.h"

class QIODevice;

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

// What an address belongs to (the validation's rules differ).
enum TAddressType : uint8_t { atPerson = 0, atBuilding, atLand, atApartment, atAll };

// The sixteen values of an exchange-XML Address element, in the order of its
// children.
enum TCPAddrType : uint8_t {
  cpaAddressId = 0, cpaSirSup, cpaSiruta, cpaIntravilan, cpaDistrictType, cpaDistrictName,
  cpaStreetType, cpaStreetName, cpaPostalNumber, cpaBlock, cpaEntry, cpaFloor, cpaApNo,
  cpaZipCode, cpaDescription, cpaSection
};
inline constexpr int kCPAddrCount = 16;
using TAddrValues = std::array<QString, kCPAddrCount>;
// "ADDRESSID", "SIRSUP", ... "SECTION".
QString CPAddrTagName(TCPAddrType t);

// The postal code of an address whose code cannot be identified.
inline constexpr char16_t kZipUnknown[] = u"999999";
// The name of the private clipboard format.
inline constexpr char16_t kClipFormatAddress[] = u"Memory Stream Address x64";

class TAddress {
 public:
  TAddress() { Clear(); }

  // ---- fields set freely
  int32_t AddrId = 0;         // identifier in an exchange file, 0 unassigned
  bool IsOutRomania = false;  // only Description is meaningful then
  bool IsForPerson = false;   // texts in the person style ("Mun. ", "Com. " ...)
  bool IsLocNeident = false;  // the locality is unidentified: SIRUTA of the UAT, intravilan
  int8_t DistrictType = -1;   // -1 none, 0 Careul, 1 Cartier, 2 Cvartal, 3 Micro
  int8_t StreetType = -1;     // -1 none, 0 Aleea ... 13 Strada ... 15 Zona
  QString PostalNumber, Block, Entry, Floor, ApNo;
  QString ZipCode;      // "999999": a code that cannot be identified
  QString Description;  // may hold several lines
  QString Section;      // road section

  // ---- fields written only through their setters
  const QString& DistrictName() const { return FDistrictName; }
  const QString& StreetName() const { return FStreetName; }
  int32_t Siruta() const { return FSiruta; }
  // The SIRSUP an exchange file gave with a locality the loaded register
  // lacks (0 otherwise): written back as read.
  int32_t SirSupAsRead() const { return FSirSupAsRead; }
  uint8_t DestTerenType() const { return FDestTerenType; }  // 0 extravilan, 1 intravilan, 255 unknown

  void Clear();
  // Sets the code and derives the destination from the SIRUTA register.
  void SetAddressSiruta(int32_t siruta);
  int32_t GetAddressSirutaUAT() const;
  // Stored in the configured letter case of names (NormAddressNameCase).
  void SetDistrictName(const QString& name);
  void SetStreetName(const QString& name);
  // Splits "Bulevardul Unirii", "bdul. Unirii" or "Unirii" (Strada) into type
  // and name; an address that is not intravilan gets no street.
  void SetStreet(const QString& typeAndName);
  void SetStreet(int8_t streetType, const QString& name);
  void SetPostalNumber(const QString& value);
  // Fills ZipCode from the postal-code register (when the option AutoCodPost
  // is on). An empty answer empties the code, except "999999", which stays.
  void FindAndSetZipCode();
  // The names through their setters again (after the name-case option changed).
  void FormatTextChanged();

  // ---- predicates and checks
  bool IsValid() const;
  bool IsEmpty() const;
  bool IsIntravilan() const { return FDestTerenType == 1; }
  bool IsNecunoscuta(int32_t sirutaLocRes) const;
  // ErrNo -1 and true when valid; else the message number (MsgVUD.h) and the
  // texts for its placeholders.
  bool IsValidAll(TAddressType addressType, bool testCodPost, int32_t& errNo, QString& strErr1,
                  QString& strErr2) const;
  bool IsValidCountry(TAddressType addressType, const QString& acceptedText) const;
  // Every field but AddrId and IsForPerson equal (texts exactly).
  bool IsEqualWith(const TAddress& other) const;
  // The differing fields named ("blocul, scara şi etajul"); empty when equal.
  QString GetElemDifWith(const TAddress& other) const;

  // ---- copies (the argument is the source)
  void CopyFrom(const TAddress& src);
  void CopyFromImobToConstr(const TAddress& src);
  void CopyFromConstrToImob(const TAddress& src);

  // ---- texts (empty when the part is absent)
  QString GetTextDistrict() const;
  QString GetTextStrada() const;
  QString GetTextNrPostal() const;
  QString GetUAT() const;
  QString GetTextUAT() const;
  QString GetTextLoc() const;
  QString GetTextLocImobil(bool useShortLoc) const;
  QString GetJud() const;
  QString GetTextJud() const;
  QString GetTextUATLocJudImobil(const QString& chDesp, bool aIsForPerson) const;
  QString GetText(bool aIsForConstr) const;
  QString GetText() const { return GetText(true); }
  QString GetTextForPerson() const;
  // County, UAT and locality of the code; false without a register or for an
  // unknown code.
  bool FindAdrNames(QString& jud, QString& uat, QString& loc, bool& isBuc, int8_t& uatKind,
                    int8_t& locKind) const;

  // ---- free text (the address dialog's "take from the description")
  // Fills the fields it recognises; RemText gets what it could not place.
  // False (RemText unchanged) for an empty text.
  bool LoadFromTextLine(const QString& textLine, QString& remText);

  // ---- stored forms
  void SaveToStream(QIODevice* stream) const;
  // False for no stream, an empty, cut or foreign stream (the record as it
  // was; why gets the reason); outOfMem when a count could not be allocated.
  bool LoadFromStream(QIODevice* stream, bool& outOfMem, QString* why = nullptr);
  QString SaveToCsvString(QChar chCsv) const;
  // The same text put at the end of out.
  void AppendCsv(QString& out, QChar chCsv) const;
  // Consumes the address's fields from the front of str. False for an empty
  // str, a broken field or (a code inside Romania) no SIRUTA register loaded:
  // the record and str as they were, why the reason.
  bool LoadFromCsvString(QString& str, QChar chCsv, QString* why = nullptr);
  // The same read from text at pos, which passes the address (left where it
  // was on failure): for a record's reader that walks its text in place.
  bool LoadFromCsvAt(QStringView text, qsizetype& pos, QChar chCsv, QString* why = nullptr);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(const QString& fileName, const QString& section) const;
  void ReadFromIniFile(const QString& fileName, const QString& section);
  void SaveToXmlNode(TXmlNode node) const;
  // Clears, then reads the children present; false (cleared) without a node.
  bool LoadFromXmlNode(const TXmlNode& node, QString* why = nullptr);
  void CopyToClipboard() const;
  bool PasteFromClipboard(TAddressType addressType, QString* why = nullptr);
  void SaveToAddrValues(bool isCPxml, TAddrValues& values) const;
  void LoadFromAddrValues(const TAddrValues& values);

  // ---- exchange-XML marker rows (SIRUTA, district type, street type)
  bool IsSuplimentarInfo() const;    // 1, Careul, Stradela
  bool IsSuplimentarInfoRT() const;  // 1, Cvartal, Fundacul
  bool IsSuplimentarInfoUI1() const; // 1, Cvartal, Piaţa
  bool IsSuplimentarInfoPV() const;  // 1, Micro, Pasajul
  bool IsSuplimentarInfoDM() const;  // 1, Micro, Splaiul
  bool IsInfoPersAut() const;        // 2, Cvartal, Zona
  bool IsDataLegalPerson() const;    // 0, Micro, Zona, Entry an integer above 0
  bool IsAnyMarker() const;

  bool operator==(const TAddress& other) const { return IsEqualWith(other); }

 private:
  QString FDistrictName;
  QString FStreetName;
  int32_t FSiruta = 0;
  int32_t FSirSupAsRead = 0;
  uint8_t FDestTerenType = 255;
};

// A favourite locality.
struct TLocalitate {
  int32_t Siruta = 0;
  int8_t DistrictType = -1;
  QString DistrictName;
  QString ZipCode;
  void Clear() { *this = TLocalitate(); }
  bool IsEmpty() const { return Siruta == 0; }
  bool IsEqualWith(const TLocalitate& o) const;
  QString GetTextLoc(bool isForPerson) const;
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
};

// Distinct addresses; an address's identifier is its 1-based position.
class TAddressList {
 public:
  int Count() const { return int(FItems.size()); }
  void Clear() { FItems.clear(); }
  int Find(const TAddress& address) const;
  // Sets address.AddrId to the position (appending a copy when absent);
  // returns the 0-based index.
  int AddNoDuplicate(TAddress& address);
  TAddress GetAddress(int index) const;
  void SetAddress(int index, const TAddress& value);

 private:
  std::vector<std::unique_ptr<TAddress>> FItems;
};

using TAddressArray = std::vector<TAddress>;
using TLocalitateArray = std::vector<TLocalitate>;
TAddress GetAddressById(int32_t id, const TAddressArray& addresses);
void GetUatJudOfAddrId(int32_t id, const TAddressArray& addresses, QString& uat, QString& jud);
void RemoveDuplicateAddresses(TAddressArray& addresses);
int IndexOfLocalitate(const TLocalitateArray& array, const TLocalitate& loc);

}  // namespace plovit::cadastre

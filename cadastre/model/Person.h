// The person record (module Person): one holder, applicant, neighbour or other
// party of a cadastral work — a natural person, a legal person, a state
// institution, an unidentified owner or the administrative unit as owner of
// unidentified property — with its address (TAddress) and, for entities, a
// legal representative (TLegalPerson).
//
// Setters normalise when called: the kind decides how names and citizenship
// are stored, so a reader sets the kind before the names. Persons are told
// apart across lists by their identity checksum (GetIdChkSum), the checksum of
// the name, code and kind text.
//
// Forms: a CSV text in two halves (name part, rest part) so that a list writes
// all names first; a binary stream (little-endian, texts as stream strings,
// no header); a settings-file section; the private clipboard format "Memory
// Stream Person x64" with the one-person CSV text beside it; and the values of
// the exchange-XML Person element and of the Address element that carries a
// legal representative. Checks report numbered messages (MsgVUD.h) and never
// raise. User-interface thread only (shared word lists, program switches).
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "AddressVUD.h"

class QIODevice;

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

// The children of an exchange-XML Person element, in their order.
enum TCPPersonType : int {
  cppPERSONID, cppADDRESSID, cppFIRSTNAME, cppISPHYSICAL, cppLASTNAME, cppDEFUNCT, cppIDENTIFIED,
  cppIDCODE, cppPREVIOUSLASTNAME, cppFATHERINITIAL, cppCITIZENSHIPCOUNTRY, cppIDCARDTYPE,
  cppIDCARDSERIALNO, cppIDCARDNUMBER, cppNOTES, cppPHONE, cppEMAIL, cppFILEID, cppREGISTRATIONID,
  cppCount
};
using TPersonValues = std::array<QString, cppCount>;
const char* PersonElementName(TCPPersonType e);

inline constexpr char16_t kClipFormatPerson[] = u"Memory Stream Person x64";
// Codes that stand for a missing and for an unknown personal code.
inline constexpr char16_t kCnpZero[] = u"0000000000000";
inline constexpr char16_t kCnpUnknown[] = u"9999999999999";

// Person kinds.
enum TPersKind : uint8_t { pkFizica = 0, pkJuridica = 1, pkInstitutie = 2, pkNeident = 3, pkUatNeident = 4 };
// "PF" ... "PN", empty for 255 or an unknown kind.
QString PersTypeCode(uint8_t kind);
// "Persoană fizică" ... ; empty for 255 or an unknown kind.
QString PersTypeLabel(uint8_t kind);
// "BI", "CI", "PASS"; empty for none.
QString IdDocCode(uint8_t kind);
// "B.I. ", "C.I. ", "Paşaport "; empty for none.
QString IdDocShortText(uint8_t kind);

class TLegalPerson {
 public:
  TLegalPerson() = default;
  uint8_t ActIdentType = 255;
  QString IdSeries, IdNumber, IdIssued;
  double IdDate = 0;
  QString CNP, Quality;

  const QString& LastName() const { return FLastName; }
  const QString& FirstName() const { return FFirstName; }
  void SetLastName(const QString& v);
  void SetFirstName(const QString& v);

  void Clear();
  bool IsEmpty() const;
  bool IsEqualWith(const TLegalPerson& o) const;
  bool IsValid() const;
  bool HasName() const { return !FLastName.isEmpty() && !FFirstName.isEmpty(); }

  QString GetTextNume() const;
  QString GetTextPersoana() const;
  QString GetTextDate() const;
  QString GetText() const;
  QString GetTextCerere() const;

  // "F," for a representative that is not valid, else "T," and nine fields.
  QString SaveToCsvString(QChar chCsv) const;
  // Consumes its fields from the front of str; false for an empty str.
  bool LoadFromCsvString(QString& str, QChar chCsv);
  void SaveToStream(QIODevice& s) const;
  bool LoadFromStream(QIODevice& s, bool& outOfMem);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void SaveToAddrValues(int32_t addrId, int32_t persId, TAddrValues& values) const;
  void LoadFromAddrValues(const TAddrValues& values);
  void LoadFromAddress(const TAddress& address);

 private:
  QString FLastName, FFirstName;
};

class TPerson {
 public:
  TPerson() { Address.IsForPerson = true; }

  int32_t PersId = 0, AddrId = 0, RegistId = 0;
  uint8_t PersType = 255;
  bool Defunct = false;
  QString PrevName;
  QString CnpCui;
  uint8_t ActIdentType = 255;
  QString IdSeries, IdNumber, IdIssued;
  double IdDate = 0;
  QString Phone, Email;
  QString ScanFile;
  TAddress Address;
  TLegalPerson LegalPerson;
  // Working values of the parcel last computed; no form carries them.
  bool SupUtl = false;
  double SupProp = 0, SupPos = 0;

  const QString& LastName() const { return FLastName; }
  const QString& FirstName() const { return FFirstName; }
  const QString& Obs() const { return FObs; }
  const QString& FatherIniStored() const { return FFatherIni; }
  void SetLastName(const QString& v);
  void SetFirstName(const QString& v);
  QString GetFatherIni() const;
  void SetFatherIni(const QString& v);
  QString GetIdCountry() const;
  void SetIdCountry(const QString& v);
  void SetObs(const QString& v);
  void SetScanFile(const QString& v) { ScanFile = v; }
  bool ObsClearJuridic(QString& textOut);

  void Clear();
  bool IsEmpty() const;
  void CopyFrom(const TPerson& p, bool copyIds);
  bool IsEqualWith(const TPerson& p) const;
  QString GetElemDifWith(const TPerson& p) const;
  bool HasSameNameWith(const TPerson& p) const;
  bool HasSameNameCnpCuiWith(const TPerson& p) const;
  bool HasName() const;
  bool HasCnpCui() const;
  uint8_t GetPersType() const;
  void FormatTextChanged();

  // ---- identity texts and checksum
  QString GetTextNume(bool addFatherIni, bool addDefunct) const;
  QString GetTextNume() const { return GetTextNume(true, true); }
  QString GetTextNumeWithCnpCuiTip(bool addFatherIni, bool addDefunct, const QString& chDesp,
                                   bool useOldPersNeident) const;
  QString GetTextNumeWithCnpCui(bool addFatherIni, bool addDefunct) const;
  QString GetTextNPC(const QString& chDesp) const;
  int32_t GetIdChkSum() const;

  // ---- masks (the name masks are 8-bit texts folded by the caller)
  bool HasPersonName(const QByteArray& lastNameAscii, const QByteArray& firstNameAscii,
                     bool ignorePrenume) const;
  bool HasPersonCnpCui(const QString& mask) const;
  bool HasPersonInLoc(const QString& loc) const;
  bool HasPersonOnStr(const QString& street) const;
  bool HasPersonOnNrPost(const QString& nrPost) const;
  bool HasPersObs(const QString& obs) const;
  bool HasPersCnp() const { return PersType == pkFizica && HasCnpCui(); }
  bool HasPersNoCnp() const { return PersType == pkFizica && !HasCnpCui(); }
  bool HasPersCui() const { return (PersType == pkJuridica || PersType == pkUatNeident) && HasCnpCui(); }
  bool HasPersNoCui() const { return (PersType == pkJuridica || PersType == pkUatNeident) && !HasCnpCui(); }

  // ---- checks
  bool IsValid() const;
  // errNo -1 and true when valid; else the message number (0: strErr1 is the
  // whole text) and the texts of its placeholders.
  bool IsValidAll(bool checkScan, int32_t& errNo, QString& strErr1, QString& strErr2) const;

  // ---- document texts
  QString GetTextCnpCui() const;
  QString GetTextDate() const;
  QString GetText() const;
  QString GetTextWithLegalPerson() const;
  QString GetTextCerere(bool isFirst) const;
  QString GetTextObs(const QString& valueObs, bool addIsDefunct, bool idToSentence) const;
  QString GetTextObs(bool addIsDefunct, bool idToSentence) const { return GetTextObs(FObs, addIsDefunct, idToSentence); }
  QString GetDataNastFromCnp(bool writeCnpCuiNec) const;
  QString GetCnpCuiAnxSC(bool writeCnpCuiNec) const;
  QString GetRtfRowTab() const;
  QString GetRtfRowTabPV() const;

  // ---- stored forms
  QString SaveToCsvStringName(QChar chCsv) const;
  QString SaveToCsvStringRest(QChar chCsv) const;
  QString SaveToCsvString(QChar chCsv) const;
  bool LoadFromCsvStringName(QString& str, QChar chCsv);
  // The same into a person just made (as a list's reader makes each of its
  // persons): nothing is cleared first.
  bool LoadFromCsvStringNameNew(QString& str, QChar chCsv);
  bool LoadFromCsvStringRest(QString& str, QChar chCsv);
  // The first person of a list string; false (the person as it was) for a
  // count below 1, false (cleared) when its parts cannot be read.
  bool LoadFromCsvString(const QString& str, QChar chCsv);
  void SaveToStream(QIODevice& s) const;
  // False for an empty or cut stream, the representative included.
  bool LoadFromStream(QIODevice& s, bool& outOfMem);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(const QString& fileName, const QString& section) const;
  void ReadFromIniFile(const QString& fileName, const QString& section);
  void CopyToClipboard() const;
  bool PasteFromClipboard();
  void SaveToPersonValues(bool isCPxml, int32_t persId, TPersonValues& values) const;
  void LoadFromPersonValues(bool isCPxml, const TPersonValues& values);
  void LoadFromPersonAndAddressValues(bool isCPxml, const TPersonValues& values, const TAddrValues& addr);

 private:
  QString FLastName, FFirstName, FFatherIni, FIdCountry, FObs;
  friend class TPersonList;
};

// The object of one grid row.
class TPersonObject {
 public:
  TPerson FPerson;
};

using TLstPerson = std::vector<TPerson>;

}  // namespace plovit::cadastre

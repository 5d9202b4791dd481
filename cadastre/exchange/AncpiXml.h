// The cadastre agency's exchange XML (module AncpiXml): a CP documentation as
// a ".CPXML" file (root "CPXML") and a systematic-cadastre property as any
// other extension, in practice ".CGXML" (root "CGXML").
//
// TAncpiXmlFile writes a whole work in one call (SetAllData numbers the
// addresses, buildings, deeds, lands, units, parcels, persons and points,
// writes the elements grouped by kind and writes the identifiers back into
// the caller's model), saves it through the safe save and, when asked, keeps
// the saved file locked. It loads a file (LoadFromFile, with a repair hint
// for the common parse errors), reads its elements into value arrays and
// rebuilds the record lists with their references, or a whole work with its
// outlines and coordinate inventory (GetAllData).
//
// The file: an XML 1.0 declaration with standalone="yes" and no encoding
// (the text is UTF-8, no byte-order mark), two blanks of indentation per
// level, LF line ends; a carriage return inside a text is written "&#13;" so
// a text's line breaks come back as written. Every data element is a direct
// child of the root and every child of a data element holds one text.
//
// Reading refuses, with message 4 and the line, before anything is taken
// from the file, a document type declaration (no DTD or entity is ever read
// or expanded), a file above AncpiXmlMaxFileSize bytes, elements nested
// deeper than kAncpiXmlMaxDepth, a text that is not UTF-8 and a character
// (or a reference to one) XML does not allow. Identifiers that link
// elements read with -1 as their default and link only when they are 1 or
// more.
//
// Writing refuses (SetAllData false, BuildError) a work whose file would
// name an element it does not hold: a person whose address cannot be
// written, and in CGXML a person in no registration of the file or a
// registration without a deed of the work.
//
// Individual units are numbered per building; a unit's IUID is its own
// number, except in CGXML where a number an earlier unit of the file holds
// gives the unit one above every unit number of the file: a
// RegistrationXEntity or ContestedxEntity names a unit by IUID alone, and
// each then names one unit. The reader keeps every IU element, keyed by its
// BUILDINGID and IDENTIFIER; in an older file where two buildings have a
// unit with the IUID a link gives, a registration's link names every such
// unit, a contestation's the first in number order. A parcel named twice by
// a record is linked and read once.
//
// User-interface thread only (the program-wide switches, the deed
// normalisers, the shared word lists).
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "AddressVUD.h"
#include "Contested.h"
#include "Deed.h"
#include "DeedValues.h"
#include "ExchangeValues.h"
#include "FisUtil.h"
#include "Person.h"
#include "ReadResult.h"
#include "Registration.h"
#include "UtilXml.h"

namespace plovit::cadastre { struct TPersAut; }

namespace plovit::cadastre {

class TContestedList;
class TDeedList;
class TImobile;
class TInfoSuplLucr;
class TPersonList;
class TRegistrationList;

// The children of the FileDescription element.
enum TCPFileDescType : int {
  fdFILENAME, fdFILEVERSION, fdOPERATIONTYPE, fdLICENSEDNAME, fdLICENSENUMBER, fdFILEID, fdCount
};
using TFileDescValues = std::array<QString, fdCount>;

// Child names of the elements the property and record modules do not name.
const char* FileDescElementName(TCPFileDescType e);
const char* RegistrationElementName(TCGRegistrationType e);
const char* RegistrationXEntityElementName(TCGRegistrationXEntity e);
const char* ContestedElementName(TCGContestedType e);
const char* ContestedXEntityElementName(TCGContestedXEntity e);

using TLstLandValues = std::vector<TLandValues>;
using TLstBuildingValues = std::vector<TBuildingValues>;
using TLstParcelValues = std::vector<TParcelValues>;
using TLstIUValues = std::vector<TIUValues>;
using TLstPointsValues = std::vector<TPointsValues>;
using TLstBuildingCommonPartsValues = std::vector<TBuildingCommonPartsValues>;

// The file versions of the two roots.
inline constexpr char kCPxmlFileVersion[] = "2.78.14.0";
inline constexpr char kCGxmlFileVersion[] = "3.0";
// The BUILDINGID of a point of the coordinate inventory.
inline constexpr int32_t kInvPointBuildingId = 1000;

// The largest exchange file that is read, in bytes (a setting; 256 MB at start).
extern int64_t AncpiXmlMaxFileSize;
inline constexpr int64_t kAncpiXmlMaxFileSizeDefault = int64_t(256) * 1024 * 1024;
// The results of LoadFromFile that are no numbered message: nothing to read
// (no file, or a document without an element; nothing is shown) and a file
// that cannot be opened (the access text).
inline constexpr int kAncpiReadNoFile = -1;
inline constexpr int kAncpiReadAccessError = -2;
// The deepest nesting of elements read (the root is level 1).
inline constexpr int kAncpiXmlMaxDepth = 64;

class TAncpiXmlFile {
 public:
  TAncpiXmlFile();
  ~TAncpiXmlFile();
  TAncpiXmlFile(const TAncpiXmlFile&) = delete;
  TAncpiXmlFile& operator=(const TAncpiXmlFile&) = delete;

  bool IsCPxml() const { return FIsCPxml; }
  const TXmlDoc& Doc() const { return *FXMLDoc; }
  TXmlNode Root() const { return FXmlNode; }

  // ---- writing
  // Builds the whole document. persons, deeds and imobile must be given;
  // registrations and contested may be null (nothing of them is written);
  // info may be null (no work information). Writes back into the caller's
  // model the identifiers the file gives (addresses, buildings, units, the
  // registrations' deeds), in CGXML the postal code "999999" of building
  // addresses outside the built-up area, and clears the electronic
  // identifier, land-book, cadastral and topographic numbers of a new
  // property whose operation type gives it none.
  //
  // False, with an empty document and BuildError saying why, when the work
  // cannot be written as a file the agency accepts (a reference to an
  // element the file would not hold); SaveToFile then refuses to save.
  bool SetAllData(const QString& fileName, const cadastre::TPersAut& persAut, const TPersonList* persons,
                  const TDeedList* deeds, TRegistrationList* registrations, const TContestedList* contested,
                  TImobile* imobile, const TInfoSuplLucr* info);
  const QString& BuildError() const { return FBuildError; }
  // The document as the bytes of the file (none for a refused work).
  QByteArray SaveToBytes() const;
  // Saves through the safe save (the old file stays when anything fails,
  // and the user is told; a refused work is told and writes nothing). With
  // keepLocked the saved file is then opened and held with an exclusive lock
  // in lock; a refused lock gives false with the file written. why (when
  // given) gets the reason of a false result.
  bool SaveToFile(const QString& fileName, bool keepLocked, TFileHandle& lock, QString* why = nullptr);
  bool SaveToFile(const QString& fileName);

  // One element under the root with every child of its kind, by its rules.
  void AddAddress(const TAddrValues& v);
  void AddBuilding(const TBuildingValues& v);
  void AddBuildingCommonParts(const TBuildingCommonPartsValues& v);
  void AddDeed(const TDeedValues& v);
  void AddFileDesc(const TFileDescValues& v);
  void AddLand(const TLandValues& v);
  void AddIU(const TIUValues& v);
  void AddParcel(const TParcelValues& v);
  void AddPerson(const TPersonValues& v);
  void AddPoint(const TPointsValues& v);
  void AddRegistration(const TRegistrationValues& v);
  void AddRegistrationXEntityValues(const TRegistrationXEntityValues& v);
  void AddContested(const TContestedValues& v);
  void AddContestedXEntityValues(const TContestedXEntityValues& v);

  // ---- reading
  // Loads and parses a file; shows nothing. The result: msgNo 0 when read;
  // kAncpiReadNoFile for an empty name, a missing file or a document without
  // an element (nothing to show);
  // message 1 for an empty file (no byte, or only a byte-order mark);
  // message 4 for a file that cannot be parsed or is refused;
  // kAncpiReadAccessError for a file that cannot be opened. reason is then
  // the whole text the user is to see (the message filled with the file's
  // name without folder, the parser's message and the hint), empty for
  // kAncpiReadNoFile; the caller shows it through the message sink
  // (ShowErrMsg, own form, beep). A failed load leaves an empty document.
  TReadResult LoadFromFile(const QString& fileName);

  TAddrValues GetAddressWithId(int32_t id) const;
  bool GetAddressList(TAddressType kind, TAddressArray& addresses) const;
  bool GetPersonList(TLstPerson& persons) const;
  bool GetPersonList(TPersonList* persons) const;
  bool GetDeedList(const QString& numeUAT, const QString& numeJud, TLstDeed& deeds) const;
  bool GetDeedList(const QString& numeUAT, const QString& numeJud, TDeedList* deeds) const;
  bool GetRegistrationList(const TLstBuildingValues& buildings, const TLstIUValues& units, TPersonList* persons,
                           TDeedList* deeds, TRegistrationList* registrations) const;
  bool GetContestedList(const TLstBuildingValues& buildings, const TLstIUValues& units,
                        TContestedList* contested) const;
  bool GetPersonListData(TPersonList* persons) const;
  bool GetDeedListData(TDeedList* deeds) const;
  bool GetRegistrationListData(TRegistrationList* registrations) const;
  bool GetContestedListData(TContestedList* contested) const;

  // The value lists of the document, in document order; the units ordered
  // by IDENTIFIER (every element kept).
  TLstLandValues GetLandValuesList() const;
  TLstBuildingValues GetBuildingValuesList() const;
  TLstBuildingCommonPartsValues GetBuildingCommonPartsValuesList() const;
  TLstParcelValues GetParcelValuesList() const;
  TLstPointsValues GetPointsValuesList() const;
  TLstIUValues GetIUValuesList() const;
  TFileDescValues GetFileDescValues() const;

  // The whole work. Every list may be null; persAut and info must be given
  // (info may be null: then no work information is read). True when any of
  // persons, deeds, registrations or properties was read.
  bool GetAllData(cadastre::TPersAut& persAut, TPersonList* persons, TDeedList* deeds,
                  TRegistrationList* registrations, TContestedList* contested, TImobile* imobile,
                  TInfoSuplLucr* info, double planScale);
  bool GetAllData(cadastre::TPersAut& persAut, TPersonList* persons, TImobile* imobile);
  bool GetAllData(TPersonList* persons, TDeedList* deeds, TRegistrationList* registrations,
                  TContestedList* contested);

 private:
  void NewRoot(const QString& rootName);
  void AddChildValue(TXmlNode element, const char* name, const QString& value);
  void AddWorkInfoAddresses(const TInfoSuplLucr* info, int8_t operType, int32_t& nextId);
  void ClearWorkInfo(TInfoSuplLucr* info) const;
  bool ReadWorkInfoAddress(const TAddress& address, TInfoSuplLucr* info, double planScale) const;
  TReadResult FailLoad(int msgNo, const QString& message);
  bool Refuse(const QString& why);
  // The steps of SetAllData, in their order (false: the work was refused).
  bool WriteRegistrationRefs(TRegistrationList* registrations, const TDeedList* deeds, TPersonList& work);
  bool WriteAddresses(const cadastre::TPersAut& persAut, TPersonList& work, TImobile* imobile,
                      const TInfoSuplLucr* info, uint8_t operType);
  void WriteBuildings(TImobile* imobile);
  void WriteCommonParts(const TImobile* imobile);
  void WriteDeeds(const TDeedList* deeds);
  void WriteFileDescription(const QString& fileName, const cadastre::TPersAut& persAut, const TImobile* imobile,
                            uint8_t operType);
  void WriteLands(TImobile* imobile, uint8_t operType);
  void WriteUnits(TImobile* imobile);
  void WriteParcels(const TImobile* imobile);
  void WritePersons(const TPersonList& work);
  void WritePoints(const TImobile* imobile, uint8_t operType);
  void WriteRegistrations(const TRegistrationList* registrations, const TImobile* imobile);
  void WriteContestations(const TContestedList* contested, const TImobile* imobile);
  void SetPersonsAddresses(TPersonList* persons, const TAddressArray& addresses) const;

  std::unique_ptr<TXmlDoc> FXMLDoc;
  TXmlNode FXmlNode;
  bool FIsCPxml = true;
  QString FBuildError;
};

// True for a name whose extension is ".CPXML" (any case).
bool AncpiIsCPxmlName(const QString& fileName);

}  // namespace plovit::cadastre

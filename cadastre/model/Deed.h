// The deed record (module Deed): the legal document (contract, court decision,
// property title, certificate ...) a land-book registration rests on — its
// type (a row of the deed-type table, DeedTypes.h), number, date, issuing
// authority, notes, stated value with its currency and scan file. A plain
// value; lists keep copies (DeedList.h); registrations refer to a deed by
// (position, identity checksum).
//
// Forms: the CSV string of grid cells (eight fields, or the four identity
// fields), a binary stream (little-endian, texts as stream strings), a
// settings-file section, and the private clipboard format "Memory Stream Deed
// x64" with the CSV text beside it. Texts follow the program switches
// (systematic mode, specific deed types) of VudGlobals.h. User-interface
// thread only.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "DeedValues.h"

class QIODevice;

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

inline constexpr char16_t kClipFormatDeed[] = u"Memory Stream Deed x64";
// The specific types with rules of their own: a law and a property title.
inline constexpr int16_t kDeedTypeLege = 400;
inline constexpr int16_t kDeedTypeTitluProp = 469;

class TDeed {
 public:
  TDeed() = default;

  int16_t FDeedType = -1;
  int32_t DeedId = 0;
  QString Number;
  double Data = 0;
  QString Authority;
  QString Notes;
  uint8_t CurrencyType = 255;
  double CurrencyAmount = 0;
  QString ScanFile;
  QString IdentErr;
  int32_t CntImob = 0;
  bool RegImpAllPers = false;

  void Clear() { *this = TDeed(); }
  bool IsEmpty(bool usedForReg) const;
  void CopyFrom(const TDeed& src, bool onlyIdent);
  int16_t GetBaseDeedType() const;
  int16_t GetUsedDeedType() const;
  int16_t GetDeedTypeExtFromAuthority() const;
  bool IsTP() const { return GetDeedTypeExtFromAuthority() == kDeedTypeTitluProp; }
  int32_t GetIdChkSum() const;
  bool HasDate() const { return qAbs(Data) > 1e-8; }

  bool IsValid(bool checkScan, bool accNoData) const;
  bool IsEqualWith(const TDeed& d) const;
  bool IsEqualWith(const QString& number, double data) const;
  bool IsEqualWith(int16_t deedType, const QString& authority) const;
  bool IsEqualWith(bool cmpAuthority, bool cmpNotes, int16_t baseType, int16_t usedType, const QString& number,
                   double data, const QString& authority, const QString& notes, bool ignoreCase,
                   bool ignoreDiacritics) const;
  QString GetElemDifWith(const TDeed& d) const;
  bool HasDeedNr(const QString& mask) const;
  bool HasDeedAuth(const QString& mask) const;
  bool HasDeedObs(const QString& mask) const;

  QString GetText(bool addAuthority, bool addValue, bool addNotes, bool addFile) const;
  QString GetTextDescExt() const;
  QString GetTextDescPresc() const;
  QString GetTextNr(bool addPts) const;
  QString GetTextData(bool addPts) const;
  QString GetTextNrDataOrg(const QString& strSep, bool addPts) const;
  QString GetTextNrDataExt(const QString& strSep, bool addPts) const;
  QString GetTextNrDataAutoritate(bool addPts) const;
  QString GetTextAutoritateNrData(bool addPts) const;

  QString SaveToCsvString(QChar sep, bool onlyIdent) const;
  // Consumes the deed's fields from the front of line; false only for an
  // empty line.
  bool LoadFromCsvString(QString& line, QChar sep, bool onlyIdent);
  void SaveToStream(QIODevice& s) const;
  // Reads over the record as it stands (fields not in the stream keep their
  // values); false for an empty or cut stream.
  bool LoadFromStream(QIODevice& s, bool& outOfMemory);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(const QString& fileName, const QString& section) const;
  void ReadFromIniFile(const QString& fileName, const QString& section);
  // The Deed element of the exchange XML (root CPXML or CGXML): the values
  // of deed number index. Loading normalises the number, type and authority
  // through the normalisers of the import scope in force (DeedValues.h);
  // outside a scope it reads nothing, returns false and says why in error.
  void SaveToDeedValues(bool isCPxml, int index, TDeedValues& values) const;
  bool LoadFromDeedValues(bool isCPxml, const QString& numeUAT, const QString& numeJud,
                          const TDeedValues& values, QString* error = nullptr);
  void SaveToClipboard(const QString& text) const;
  bool LoadFromClipboard();
  void CopyToClipboard() const;
  bool PasteFromClipboard();
};

using TLstDeed = std::vector<TDeed>;

// A deed's amount as its texts write it (up to two decimals, no trailing zeros).
QString DeedAmountText(double v);

}  // namespace plovit::cadastre

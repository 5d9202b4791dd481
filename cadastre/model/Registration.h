// The land-book registration record (module Registration): one entry of part
// II (ownership, possession) or part III (dismemberments, charges) of a
// property's land book — its kind, right, acquisition mode, quota, value,
// position and application — with its references: parcels by name ("TEREN",
// "C1", "C1-U3"), the deed and the persons by (position in the work's list,
// identity checksum). A plain value; lists keep copies (RegistrationList.h).
//
// Forms: the CSV string of grid cells, a binary stream (little-endian, texts
// as stream strings), a settings-file section (a template: no deed, no
// persons) and the private clipboard format "Memory Stream Registration x64"
// with the CSV text beside it. Codes are 1-byte values, 255 none; written as
// numbers they are signed (-1 none). User-interface thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

class QIODevice;

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

class TRecReader;
class TRecWriter;

inline constexpr char16_t kClipFormatRegistration[] = u"Memory Stream Registration x64";
inline constexpr uint8_t kRegNone = 255;
// Registration kinds.
inline constexpr uint8_t kRegIntab = 0, kRegNotare = 1, kRegPosesie = 2, kRegProvizorie = 3;

// The children of the exchange XML's Registration and RegistrationXEntity
// elements, in their order, and the arrays of their texts.
enum TCGRegistrationType : int {
  rgREGISTRATIONID, rgREGISTRATIONTYPE, rgRIGHTTYPE, rgRIGHTCOMMENT, rgNOTES, rgDEEDID, rgTITLE, rgQUOTATYPE,
  rgACTUALQUOTA, rgVALUECURRENCY, rgVALUEAMOUNT, rgCOMMENTS, rgLBPARTNO, rgPOSITION, rgAPPNO, rgAPPDATE, rgCount
};
enum TCGRegistrationXEntity : int { rxREGISTRATIONXENTITYID, rxREGISTRATIONID, rxLANDID, rxBUILDINGID, rxIUID, rxCount };
using TRegistrationValues = std::array<QString, rgCount>;
using TRegistrationXEntityValues = std::array<QString, rxCount>;

using TRegTypes = std::vector<uint8_t>;
using TRightTypeParts2 = std::vector<uint8_t>;
using TRightTypeParts3 = std::vector<uint8_t>;

class TRegistration {
 public:
  int32_t RegistId = 0;
  int32_t DeedId = 0;
  uint8_t LBPartType = kRegNone;
  uint8_t RegType = kRegNone;
  int32_t RightIndex = -1;
  QString RightComment;
  QString Notes;
  uint8_t TitleType = kRegNone;
  uint8_t QuotaType = kRegNone;
  QString Quota;
  uint8_t QuotaPartsType = kRegNone;
  uint8_t CurrencyType = kRegNone;
  double CurrencyAmount = 0;
  QString Comments;
  int32_t Position = 0;
  int32_t AppNo = 0;
  double AppDate = 0;
  QStringList LstRefParc;
  int32_t RefDeedIndex = -1;
  int32_t RefDeedChkSum = 0;
  std::vector<int32_t> LstRefPersIndex;
  std::vector<int32_t> LstRefPersChkSum;
  bool RegImpAllPers = false;

  void Clear() { *this = TRegistration(); }
  bool IsEmpty() const;
  // Every field but RegistId, DeedId and RegImpAllPers.
  void CopyFrom(const TRegistration& src);

  void AddRefParc(const QString& name) { LstRefParc.append(name); }
  bool ParcExist(const QString& name) const { return LstRefParc.contains(name); }
  bool HasRefToParc(const QString& name) const { return ParcExist(name); }
  bool HasTeren() const;
  bool HasConstr() const;
  bool HasRefToUI(const QString& refParc) const;

  void AddRefPers(int32_t index, int32_t chkSum);
  void DelRefPers(int position);
  void ClearRefPers();
  bool SetRefPers(int32_t chkSum, int32_t newIndex);
  int FindRefPers(int32_t index, int32_t chkSum) const;
  bool PersExist(int32_t index, int32_t chkSum) const { return FindRefPers(index, chkSum) >= 0; }
  int CountRefPers() const { return int(LstRefPersIndex.size()); }
  // The checksum of person reference i; 0 when the list of checksums is
  // shorter than the list of indexes (a reference known by its index only).
  int32_t RefPersChkSum(size_t i) const { return i < LstRefPersChkSum.size() ? LstRefPersChkSum[i] : 0; }

  bool HasRightsPart2(const TRegTypes& regTypes, const TRightTypeParts2& rights) const;
  bool HasRightsPart3(const TRegTypes& regTypes, const TRightTypeParts3& rights) const;
  bool IsInPossession() const;
  bool IsAtDispComLoc() const;

  // Mask searches in RightComment, Notes, Comments ("*" any, "*x*" contains,
  // "x*" begins, "*x" ends, else equal; folded to upper-case ASCII); false for
  // an empty mask or field unless withEmpty.
  bool HasDetaliiDrept(const QString& mask, bool withEmpty = false) const;
  bool HasRegNota(const QString& mask, bool withEmpty = false) const;
  bool HasRegObs(const QString& mask, bool withEmpty = false) const;
  bool HasTextRightPartInside(const QString& partRightComment, const QString& partComments) const;
  bool HasTextNotesPartInside(const QString& partNotes, const QString& partComments) const;
  // A holder's legal observation added to Comments (plural for two persons).
  void AddObsJuridic(const QString& value, int persCount);

  double GetQuotaValue() const;
  // The quota times num/den in its own notation (the text unchanged when it
  // cannot be scaled).
  QString MultipyQuota(int64_t num, int64_t den) const;
  bool CheckQuota(int& errNo) const;

  // The first failed rule: the message number and the texts of its places.
  bool IsValidAll(int& errNo, QString& strErr1, QString& strErr2) const;
  bool IsValid() const;

  bool IsEqualWith(const TRegistration& r) const;
  bool IsEgualWith(const TRegistration& r, bool onlySavedPart) const;
  QString GetElemDifWith(const TRegistration& r, const QStringList& lstRefPersReg) const;

  QString GetText() const;
  QString GetTextIdentif(const QString& textDeed) const;
  QString GetTextRefParcSh() const;
  QString GetTextHintInfo() const;
  // The names of the referred persons whose entry still carries their checksum.
  QString GetTextAllPers(const QStringList& lstRefPersReg, const std::vector<int32_t>& lstRefPersChkSum) const;
  QString GetIdEntAssoc(const QString& idTeren) const;
  int32_t GetIdChkSum() const;

  // The CSV string: every field followed by sep. The reader takes the
  // record's fields from the front of str and leaves the rest.
  QString SaveToCsvString(QChar sep) const;
  // The same text put at the end of out.
  void AppendCsv(QString& out, QChar sep) const;
  bool LoadFromCsvString(QString& str, QChar sep);
  bool LoadFromCsvStringConst(const QString& str, QChar sep);
  void SaveToStream(QIODevice& s) const;
  // Reads over the record (RegistId, DeedId, RegImpAllPers keep their values);
  // false for an empty or cut stream and for counts the bytes left cannot hold.
  bool LoadFromStream(QIODevice& s, bool& outOfMem);
  void Write(TRecWriter& w) const;
  bool Read(TRecReader& r);
  void WriteToIniFile(TIniFis* ini, const QString& section) const;
  void ReadFromIniFile(const TIniFis* ini, const QString& section);
  void WriteToIniFile(const QString& fileName, const QString& section) const;
  void ReadFromIniFile(const QString& fileName, const QString& section);
  void CopyToClipboard() const;
  bool PasteFromClipboard();

  // The texts of one Registration element (RegistrationValues.cpp).
  void SaveToRegistrationValues(bool isCPxml, int32_t registrationId, TRegistrationValues& values) const;
  void LoadFromRegistrationValues(const TRegistrationValues& values);
};

// One link between a registration and a land, building or unit.
class TRegistrationXEntity {
 public:
  int32_t Id = 0, RegistrationId = 0, LandId = 0, BuildingId = 0, IuId = 0;
  void Clear() { *this = TRegistrationXEntity(); }
  void LoadFromRegistrationXEntityValues(const TRegistrationXEntityValues& values);
  void SaveToRegistrationXEntityValues(TRegistrationXEntityValues& values) const;
};

// The label of a land-book part ("Partea a 2-a", "Partea a 3-a"); empty for
// the other values.
QString LBPartLabel(uint8_t part);

// The object of one grid row: created with a cleared record; assigning a
// record copies it with CopyFrom, so the row's own RegistId, DeedId and
// RegImpAllPers stay.
class TRegistrationObject {
 public:
  const TRegistration& Registration() const { return FRegistration; }
  TRegistration& Registration() { return FRegistration; }
  void SetRegistration(const TRegistration& value) { FRegistration.CopyFrom(value); }

 private:
  TRegistration FRegistration;
};

}  // namespace plovit::cadastre

// The registrations of one property (module RegistrationList) with what they
// refer to: the property's parcel and unit names, the work's deeds and the
// work's persons, rebuilt from the CSV strings of the same grid row. The
// reference lists are only replaced by the three setters; they never rewrite
// the registrations' references (the callers re-point them by checksum).
//
// Forms: the list CSV string (count, the records, then "T"/"F" for
// AccExcCota, each followed by the separator) and the private clipboard
// format (the records' streams, then one AccExcCota byte).
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "DeedList.h"
#include "Registration.h"

namespace plovit::cadastre {

class TImobil;
class TPersonList;

enum TTypeImob : uint8_t { tiTeren = 0, tiConstr = 1, tiUI = 2 };

class TRegistrationList {
 public:
  bool AccExcCota = false;
  bool HasNrCForIE = false;
  QStringList StrLstFileScan;
  QStringList StrLstRefParc;
  std::vector<bool> LstRefParcHasActe;
  std::vector<bool> LstRefParcHasUI;
  std::vector<TTypeImob> LstRefParcType;
  QStringList StrLstSupParc;
  std::vector<double> ValLstSupParc;
  TDeedList LstRefDeedReg;
  QStringList LstRefPersReg;
  std::vector<int32_t> LstRefPersChkSum;  // parallel to LstRefPersReg
  std::vector<uint8_t> LstRefPersTypeReg;

  int Count() const { return int(FItems.size()); }
  bool InRange(int i) const { return i >= 0 && i < Count(); }
  const std::vector<TRegistration>& Items() const { return FItems; }
  // Registrations only; AccExcCota false, reference lists kept.
  void Clear();
  void Add(const TRegistration& r) { FItems.push_back(r); }
  void Add(TRegistration&& r) { FItems.push_back(std::move(r)); }
  // Room for n registrations in all (a run that adds several to one list).
  void Reserve(int n) { FItems.reserve(size_t(std::max(n, 0))); }
  void Add() { FItems.emplace_back(); }
  void Add(const TRegistrationList& other, bool avoidExisting);
  void Insert(int index, const TRegistration& r);
  void Insert(int index) { Insert(index, TRegistration()); }
  void Delete(int index);
  void Delete(int fromIndex, int toIndex);
  TRegistration GetRegistration(int index) const;
  void SetRegistration(int index, const TRegistration& r);
  int GetCountPart2() const;
  int GetCountPart3() const;

  void SetImobStrList(const QString& strImob);
  void SetPersStrList(const QString& strPers);
  void SetDeedStrList(const QString& strDeed);
  void SetAllStrList(const QString& strImob, const QString& strPers, const QString& strDeed);
  // The same from lists already read (null: a text its reader refused,
  // which leaves the list empty).
  void SetImobList(const TImobil* imob);
  void SetPersList(const TPersonList* persons);
  void SetDeedList(const TDeedList* deeds);
  void SetAllLists(const TImobil* imob, const TPersonList* persons, const TDeedList* deeds);
  void SetRefDeed(int index, int32_t indexDeed, const QString& strDeed);
  void AddRefParc(int index, const QString& name);
  void AddRefPers(int index, int32_t indexPers, int32_t chkSum);
  int32_t GetRefPersChkSum(int index) const;
  int IndexOfPerson(int32_t persIndex, int32_t persChkSum) const;
  int IndexOfDeed(int32_t deedIndex, int32_t deedChkSum) const;
  int GetDeedsCount(int32_t deedIndex, int32_t deedChkSum) const;

  int FindRegistration(int32_t registId) const;
  int FindRegistration(const TRegistration& r) const;
  int FindRegistrationWithDeedChkSum(int32_t chkSum) const;
  int FindRegistrationWithDeedIdx(int32_t deedIndex) const;
  int FindRegIdChkSum(int32_t idChkSum) const;
  bool HasRefToUI(const QString& refParc) const;

  // The first whose field matches the mask (an empty field is tested too);
  // idChkSum gets its identity checksum. -1 for an empty mask.
  int FindRegDetaliiDrept(const QString& mask, int32_t& idChkSum) const;
  int FindRegNota(const QString& mask, int32_t& idChkSum) const;
  int FindRegObs(const QString& mask, int32_t& idChkSum) const;
  // The first registration the test holds for; idChkSum its checksum.
  bool HasRegWith(const std::function<bool(const TRegistration&)>& test, int32_t& idChkSum) const;
  // The named tests of the editors, each over HasRegWith.
  bool HasRegWithType(uint8_t regType, int32_t& idChkSum) const;
  bool HasRegWithTitleType(uint8_t titleType, int32_t& idChkSum) const;
  bool HasRegWithNrCer(int32_t& idChkSum) const;
  bool HasRegWithNoNrCer(int32_t& idChkSum) const;
  bool HasRegWithRefTeren(int32_t& idChkSum) const;
  bool HasRegWithRefConstr(int32_t& idChkSum) const;
  bool HasRegWithRefPers(int32_t& idChkSum) const;
  bool HasRegNoRefPers(int32_t& idChkSum) const;
  bool HasRegWithDetaliiDrept(int32_t& idChkSum) const;
  bool HasRegWithObs(int32_t& idChkSum) const;
  bool HasRegWithCota1(int32_t& idChkSum) const;
  bool HasRegWithNoCota1(int32_t& idChkSum) const;
  bool HasRegWithVal(int32_t& idChkSum) const;
  bool HasRegWithNoVal(int32_t& idChkSum) const;
  bool HasRegInCfPart2(int32_t& idChkSum) const;
  bool HasRegInCfPart3(int32_t& idChkSum) const;

  // Part II before part III, each by position.
  void SortByPosition();
  void SortByRefPers();
  QString GetAllTexts() const;
  QString GetElemDifWith(const TRegistrationList& other) const;
  void RenumPosition();
  int32_t GetLastPosition(uint8_t lbPartType) const;
  QString GetAllPosition() const;
  bool IsEqualWith(const TRegistrationList& other) const;

  // ---- checks, quota sums and holders' shares (RegistrationChecks.cpp). The
  // checks and sums only read the list: a checking thread may run them on a
  // list no other thread changes.
  bool IsValidAll(int& indexErr1, int& indexErr2, int& errNo, int32_t& idChkSum, QString& strErr1,
                  QString& strErr2) const;
  bool AreDoubles(int& index1, int& index2, int32_t& idChkSum) const;
  // Warning 515 for every deed no registration uses.
  bool AtentDate(int indexCol, int indexRow, const TShowAtentMsgDate& show) const;
  // The ownership quota sum of a parcel entry (part II, right 3, by exact name).
  double SumCotaRef(const QString& entry) const;
  bool SumCotaExcedUnity() const;
  QString SumTotalCoteRef() const;
  void SetSupPropPosToPersons(const QString& refParc, double sup, TPersonList& persons,
                              const TRightTypeParts2& rights, bool useFindIdxPers, bool applyQuota) const;
  QString GetAllPersWith(uint8_t lbPartType, const TRegTypes& regTypes, const TRightTypeParts2& rights2,
                         const TRightTypeParts3& rights3, bool addInPossession, bool sortNames,
                         bool skipUnidentified, bool skipDefunct) const;
  bool HasRightsPart2(const TRegTypes& regTypes, const TRightTypeParts2& rights) const;
  bool HasRightsPart3(const TRegTypes& regTypes, const TRightTypeParts3& rights) const;
  bool HasInPossession() const;
  bool IsAtDispComisLoc() const;

  QString SaveToCsvString(QChar sep) const;
  bool LoadFromCsvString(const QString& str, QChar sep);
  bool HasValuesInClipboard() const;
  void SaveToClipboard(const QString& otherText) const;
  bool LoadFromClipboard();

 private:
  std::vector<TRegistration> FItems;
};

}  // namespace plovit::cadastre

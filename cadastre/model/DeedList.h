// The deed list (module DeedList): the deeds of one work or property, each a
// copy the list owns, with the two scan files that cover several deeds (the
// land-book extract, all deeds in one file) and the work's choice to accept
// deeds without a date. Finders, duplicate tests, the whole-list check with
// numbered messages (MsgVUD.h), warnings through a callback, document texts,
// natural-order sorts and the list CSV string. User-interface thread only.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "Deed.h"
#include "FctStr.h"

namespace plovit::cadastre {

// A data warning: (warning number, grid column, grid row, first index, second
// index, identity checksum, text).
using TShowAtentMsgDate = std::function<void(int warnNo, int col, int row, int index1, int index2, int32_t chk,
                                             const QString& text)>;

class TDeedList {
 public:
  QString FScanFileExtrCF;
  bool FAccNoData = false;
  QString FScanFileActeTot;

  int Count() const { return int(FItems.size()); }
  void Clear() { FItems.clear(); }
  void Add(const TDeed& d, bool avoidExisting);
  void Add() { FItems.emplace_back(); }
  void Add(const TDeedList* list, bool avoidExisting);
  void Insert(int index, const TDeed& d);
  void Insert(int index) { Insert(index, TDeed()); }
  void Delete(int index);
  void Delete(int fromIndex, int toIndex);
  void ClearItems(int fromIndex, int toIndex);
  TDeed GetDeed(int index) const;
  void SetDeed(int index, const TDeed& d);

  int FindDeed(const TDeed& d) const;
  int FindDeedId(int32_t deedId) const;
  int FindDeedChkSum(int32_t chk) const;
  int FindDeedIdChkSum(int32_t chk) const { return FindDeedChkSum(chk); }
  int FindDeedReg(int deedIndex, int32_t deedChkSum) const;
  int FindDeedNr(const QString& number) const;      // exact
  int FindDeedNrMask(const QString& mask) const;    // filter mask
  int FindDeedNrData(const QString& number, double data) const;
  int FindDeedAuth(const QString& mask) const;
  int FindDeedObs(const QString& mask) const;

  bool HasDeedWithType(int16_t baseType) const;
  bool HasDeedWithObs() const;
  bool HasDeedWithNoObs() const;
  bool HasDeedWithVal() const;
  bool HasDeedWithNoVal() const;
  bool HasDeedWithFile() const;
  bool HasDeedWithNoFile() const;
  bool HasDeedWithExistsFile() const;
  bool HasDeedWithNoDate() const;
  bool HasIdentErr() const;

  void ClearDuplicate();
  bool AreDoubles(bool cmpAuthority, bool cmpNotes, int& index1, int& index2, int32_t& chk) const;
  bool AreDoublesScanFile(int& index1, int& index2, int32_t& chk, QString& strErr) const;
  bool FindInvalid(bool checkScan, int& index, int32_t& errNo, int& errCol, int32_t& chk, QString& strErr1,
                   QString& strErr2) const;
  bool IsValidAll(uint8_t operType, bool checkScan, int& index1, int& index2, int& errCol, int32_t& errNo,
                  int32_t& chk, QString& strErr1, QString& strErr2) const;
  bool AtentDate(bool checkScan, int imobCol, int imobRow, const TShowAtentMsgDate& show) const;

  QString GetAllTexts() const;
  QString GetAllTextsDescExt(const QString& strSep) const;
  QString GetAllTextsDescPresc(const QString& strSep) const;
  QString GetAllTextsNrData(const QString& chSepData, bool addPts) const;
  void GetLstDeedForReg(TStringsArray& out) const;
  void GetLstDeedId(TIntegerArray& out) const;
  void AddDeedsDatesToLstTP(TStringList* lstAllTP) const;
  void AddDataToDeedFromList(TStringList* list, bool addPts) const;

  bool IsEqualWith(const TDeedList& other) const;
  QString GetElemDifWith(const TDeedList& other) const;

  void SortByNumber(bool ascending);
  void SortByAuthority(bool ascending);
  void SortByCntImob(bool ascending);
  void SortByDate();

  // Empty only when the list holds no deed and none of its three own fields
  // is set.
  QString SaveToCsvString(QChar chCsv) const;
  // False (the list empty) for an empty text or a deed that cannot be read; a
  // text without the separator is one deed number, typed with its year or date.
  bool LoadFromCsvString(const QString& text, QChar chCsv);

 private:
  bool InRange(int i) const { return i >= 0 && i < Count(); }
  std::vector<TDeed> FItems;
};

}  // namespace plovit::cadastre

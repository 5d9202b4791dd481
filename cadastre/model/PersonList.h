// The person list (module PersonList): the persons of one property or record,
// each a copy the list owns (a getter hands out a copy, a setter overwrites
// the stored one; an index outside the list reads as a cleared person and a
// write to it is ignored). Sorts, finders by name, code, checksum or mask,
// double detection, the whole-list check with numbered messages, the request
// texts and difference texts, the list CSV string (all name parts, then all
// rest parts) and the clipboard (the person streams back to back under
// "Memory Stream Person x64"). User-interface thread only.
#pragma once

#include <QString>
#include <vector>

#include "FctStr.h"
#include "Person.h"

namespace plovit::cadastre {

class TPersonList {
 public:
  int Count() const { return int(FItems.size()); }
  void Clear() { FItems.clear(); }
  void Add(const TPerson& p) { FItems.push_back(p); }
  void Add() { FItems.emplace_back(); }
  void Add(const TPersonList* list, bool avoidExisting);
  void Insert(int index, const TPerson& p);
  void Insert(int index) { Insert(index, TPerson()); }
  void Delete(int index);
  void Delete(int fromIndex, int toIndex);
  void ClearItems(int fromIndex, int toIndex);
  TPerson GetPerson(int index) const;
  void SetPerson(int index, const TPerson& p);
  void SetAddress(int index, const TAddress& address);
  void SetLegalPerson(int index, const TLegalPerson& lp);
  void FormatTextChanged();
  bool CheckPersType();
  void ClearDuplicate();

  // order, when given, gets the old index of the person now at each place.
  void SortByCompletName(bool ascending, std::vector<size_t>* order = nullptr);
  void SortByCnpCui(bool ascending);
  void SortByAddrId(bool ascending);
  void SortReverseBySupProp();

  int FindWhithType(uint8_t kind) const;
  int FindPersIdChkSum(int32_t chk) const;
  int FindPersonReg(int persIndex, int32_t persChkSum) const;
  int FindPersonReg(int32_t persChkSum) const;
  int FindPerson(const TPerson& p) const;
  int FindPerson(const QString& lastName, const QString& firstName, const QString& fatherIni) const;
  int FindPerson(const QString& lastName, const QString& firstName, const QString& fatherIni,
                 const QString& andCnpCui) const;
  int FindPerson(const QString& lastName, const QString& firstName, const QString& fatherIni,
                 const QString& orCnpCui, bool priorityCnpCui) const;
  int FindPersonByCnpMask(const QString& cnpMask, int32_t& chk) const;
  int FindPersonByNameMask(const QByteArray& lastAscii, const QByteArray& firstAscii, bool ignorePrenume,
                           int32_t& chk) const;
  int FindPersonInLoc(const QString& loc, int32_t& chk) const;
  int FindPersonOnStr(const QString& street, int32_t& chk) const;
  int FindPersonOnNrPost(const QString& nrPost, int32_t& chk) const;
  int GetFirstValid() const;

  bool HasPersWithType(uint8_t kind, int32_t& chk) const;
  bool HasPersCnp(int32_t& chk) const;
  bool HasPersNoCnp(int32_t& chk) const;
  bool HasPersCui(int32_t& chk) const;
  bool HasPersNoCui(int32_t& chk) const;
  bool HasPersDefunct(int32_t& chk) const;
  bool HasPersID(int32_t& chk) const;
  bool HasPersNoID(int32_t& chk) const;
  bool HasPersAdrExtRom(int32_t& chk) const;
  bool HasPersAdrLocNeident(int32_t& chk) const;
  bool HasPersNoAdr(int32_t& chk) const;
  bool HasPersWithoutObs(int32_t& chk) const;
  bool HasPersWithFile(int32_t& chk) const;
  bool HasPersWithoutFile(int32_t& chk) const;
  bool HasPersWithExistsFile(int32_t& chk) const;
  bool HasPersWithObs(QString& allObs, int32_t& chk) const;

  bool HasMultiSup() const;
  int GetCountRegistId(int32_t registId) const;
  bool GetLastPersonWithAddress(TPerson& p) const;
  void GetLstPersForReg(TStringsArray& out) const;
  void GetLstPersChkSum(TIntegerArray& out) const;
  void GetLstRegistId(TIntegerArray& out) const;
  QString GetAllNames(const QString& chDesp) const;
  QString GetAllNamesWithInfo() const;
  QString GetTextCerere() const;
  QString GetElemDifWith(const TPersonList& other) const;
  QString GetRtfRowsTab() const;
  QString GetRtfRowsTabPV() const;
  bool IsEqualWith(const TPersonList& other) const;

  bool AreDoubles(int& index1, int& index2, int32_t& chk, bool& hasObsDif) const;
  bool AreDoublesCNP_CUI(int& index1, int& index2, int32_t& chk) const;
  bool AreDoublesScanFile(int& index1, int& index2, int32_t& chk, QString& strErr) const;
  bool IsValidAll(bool checkScan, int& indexErr1, int& indexErr2, int32_t& errNo, int32_t& chk,
                  QString& strErr1, QString& strErr2) const;

  QString SaveToCsvString(QChar chCsv) const;
  // False (the list empty) for an empty text or a person part that cannot be
  // read; a count of 0 or no number reads the older free-text owners list.
  bool LoadFromCsvString(const QString& text, QChar chCsv);
  void SaveToClipboard(const QString& otherText) const;
  // Appends the persons of the clipboard. False, with nothing appended and
  // why (when given) naming the person that does not read, when any of them
  // cannot be read.
  bool LoadFromClipboard(QString* why = nullptr);
  bool HasValuesInClipboard() const;

 private:
  bool InRange(int i) const { return i >= 0 && i < Count(); }
  template <typename Pred>
  int FindFirst(Pred&& pred) const;
  template <typename Pred>
  bool HasFirst(int32_t& chk, Pred&& pred) const;
  std::vector<TPerson> FItems;
};

}  // namespace plovit::cadastre

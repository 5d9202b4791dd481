// The street names of a large work checked for one street written in several
// ways (module ImobileStreet): TCheckStreet collects the names with their
// street types and hands each suspicious pair to the caller's callback.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace plovit::cadastre {

// (IndexImob1, IndexImob2, AtentNo, StrAtent1, StrAtent2, StrAtent3, NodeLoc):
// NodeLoc is the caller's tree node, passed through as it came.
using TShowAtentMsgStreet = std::function<void(int IndexImob1, int IndexImob2, int AtentNo, const QString& StrAtent1,
                                               const QString& StrAtent2, const QString& StrAtent3, intptr_t NodeLoc)>;

class TCheckStreet {
 public:
  explicit TCheckStreet(TShowAtentMsgStreet AShowAtentMsgStreet = {});

  int Count() const { return int(FLstStrW.size()); }
  void Clear();
  void SetCount(int ACount);
  // The street type is the street-type index of the code table (255 none).
  void AddStr(const QString& Name, uint8_t StrType);
  void SetStr(const QString& Name, uint8_t StrType, int Index);
  QString Name(int Index) const { return FLstStrW.value(Index); }

  // Each check runs over the items FromIdx..ToIdx; NrMsg is the warning
  // number handed on; with MsgWithStrName the texts are the names, else the
  // item indexes. CountMsg grows by one for each finding reported.
  void CheckDblWithDiacritice(int FromIdx, int ToIdx, int NrMsg, intptr_t NodeLoc, bool MsgWithStrName,
                              int& CountMsg) const;
  void CheckDblWithDiacritice(int FromIdx, int ToIdx, int NrMsg, bool MsgWithStrName) const;
  void CheckDifOneChar(int FromIdx, int ToIdx, int NrMsg, intptr_t NodeLoc, bool MsgWithStrName, int& CountMsg) const;
  void CheckDifOneChar(int FromIdx, int ToIdx, int NrMsg, bool MsgWithStrName) const;
  void CheckInversWord(int FromIdx, int ToIdx, int NrMsg, intptr_t NodeLoc, bool MsgWithStrName, int& CountMsg) const;
  void CheckInversWord(int FromIdx, int ToIdx, int NrMsg, bool MsgWithStrName) const;
  void CheckDblStrType(int FromIdx, int ToIdx, int NrMsg) const;
  void CheckMultipleStrType(int FromIdx, int ToIdx, int NrMsg, intptr_t NodeLoc, int& CountMsg) const;

 private:
  QStringList FLstStrW;            // as entered
  QStringList FLstStrA;            // without diacritics, in capitals
  std::vector<uint8_t> FStrTypes;  // street type of each item
  TShowAtentMsgStreet FShowAtentMsgStreet;

  // Every pair i < j of the range with equal comparison forms, i not yet
  // dealt with; j counts as dealt with after Fn.
  void ForEqualPairs(int FromIdx, int ToIdx, const std::function<void(int, int)>& Fn) const;
  void Report(int i, int j, int NrMsg, bool MsgWithStrName, const QString& third, intptr_t NodeLoc,
              int* CountMsg) const;
};

}  // namespace plovit::cadastre

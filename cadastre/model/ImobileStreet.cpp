#include "ImobileStreet.h"

#include "CodesVUD.h"
#include "ConvVal.h"
#include "FctStr.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

QString StreetCompareForm(const QString& name) { return QString::fromLatin1(UnicodeToAscii(name)).toUpper(); }

bool StreetRangeOk(int FromIdx, int ToIdx, int count) { return FromIdx < ToIdx && FromIdx >= 0 && ToIdx < count; }

}  // namespace

TCheckStreet::TCheckStreet(TShowAtentMsgStreet AShowAtentMsgStreet)
    : FShowAtentMsgStreet(std::move(AShowAtentMsgStreet)) {}

void TCheckStreet::Clear() {
  FLstStrW.clear();
  FLstStrA.clear();
  FStrTypes.clear();
}

void TCheckStreet::SetCount(int ACount) {
  const int n = std::max(0, ACount);
  FLstStrW.resize(n);
  FLstStrA.resize(n);
  FStrTypes.resize(n, kCodeNone);
}

void TCheckStreet::AddStr(const QString& Name, uint8_t StrType) {
  FLstStrW << Name;
  FLstStrA << StreetCompareForm(Name);
  FStrTypes.push_back(StrType);
}

void TCheckStreet::SetStr(const QString& Name, uint8_t StrType, int Index) {
  if (Index < 0 || Index >= Count()) return;
  FLstStrW[Index] = Name;
  FLstStrA[Index] = StreetCompareForm(Name);
  FStrTypes[Index] = StrType;
}

void TCheckStreet::Report(int i, int j, int NrMsg, bool MsgWithStrName, const QString& third, intptr_t NodeLoc,
                          int* CountMsg) const {
  if (!FShowAtentMsgStreet) return;
  if (MsgWithStrName)
    FShowAtentMsgStreet(i, j, NrMsg, FLstStrW[i], FLstStrW[j], third, NodeLoc);
  else
    FShowAtentMsgStreet(i, j, NrMsg, QString::number(i), QString::number(j), third, NodeLoc);
  if (CountMsg) ++*CountMsg;
}

void TCheckStreet::ForEqualPairs(int FromIdx, int ToIdx, const std::function<void(int, int)>& Fn) const {
  if (!StreetRangeOk(FromIdx, ToIdx, Count())) return;
  QStringList copy = FLstStrA;
  for (int i = FromIdx; i < ToIdx; ++i) {
    if (copy[i].isEmpty()) continue;
    for (int j = i + 1; j <= ToIdx; ++j) {
      if (FLstStrA[j] != FLstStrA[i]) continue;
      Fn(i, j);
      copy[j].clear();
    }
  }
}

void TCheckStreet::CheckDblWithDiacritice(int FromIdx, int ToIdx, int NrMsg, intptr_t NodeLoc, bool MsgWithStrName,
                                          int& CountMsg) const {
  ForEqualPairs(FromIdx, ToIdx, [&](int i, int j) {
    if (FLstStrW[i] != FLstStrW[j]) Report(i, j, NrMsg, MsgWithStrName, QString(), NodeLoc, &CountMsg);
  });
}

void TCheckStreet::CheckDblWithDiacritice(int FromIdx, int ToIdx, int NrMsg, bool MsgWithStrName) const {
  int n = 0;
  CheckDblWithDiacritice(FromIdx, ToIdx, NrMsg, 0, MsgWithStrName, n);
}

void TCheckStreet::CheckDifOneChar(int FromIdx, int ToIdx, int NrMsg, intptr_t NodeLoc, bool MsgWithStrName,
                                   int& CountMsg) const {
  if (!StreetRangeOk(FromIdx, ToIdx, Count())) return;
  QStringList copy = FLstStrA;
  for (int i = FromIdx; i < ToIdx; ++i) {
    if (copy[i].isEmpty()) continue;
    for (int j = i + 1; j <= ToIdx; ++j) {
      QString a = DelRomanWords(FLstStrW[i], true);
      QString b = DelRomanWords(FLstStrW[j], true);
      if (a == b || b.isEmpty() || std::abs(a.size() - b.size()) > 1) continue;
      while (!a.isEmpty() && !b.isEmpty() && a.front() == b.front()) a.remove(0, 1), b.remove(0, 1);
      while (!a.isEmpty() && !b.isEmpty() && a.back() == b.back()) a.chop(1), b.chop(1);
      if (a.size() > 1 || b.size() > 1) continue;
      const QString third = b.isEmpty() ? a : a.isEmpty() ? b : a + u'/' + b;
      Report(i, j, NrMsg, MsgWithStrName, third, NodeLoc, &CountMsg);
      copy[j].clear();
    }
  }
}

void TCheckStreet::CheckDifOneChar(int FromIdx, int ToIdx, int NrMsg, bool MsgWithStrName) const {
  int n = 0;
  CheckDifOneChar(FromIdx, ToIdx, NrMsg, 0, MsgWithStrName, n);
}

void TCheckStreet::CheckInversWord(int FromIdx, int ToIdx, int NrMsg, intptr_t NodeLoc, bool MsgWithStrName,
                                   int& CountMsg) const {
  if (!StreetRangeOk(FromIdx, ToIdx, Count())) return;
  QStringList copy = FLstStrA;
  bool any = false;
  for (int i = FromIdx; i <= ToIdx; ++i) {
    if (copy[i].indexOf(u' ', 1) < 0) copy[i].clear();
    any = any || !copy[i].isEmpty();
  }
  if (!any) return;
  std::vector<TStringsArray> words(Count());
  for (int i = FromIdx; i <= ToIdx; ++i)
    if (!copy[i].isEmpty()) SplitCsvLine(copy[i], u' ', words[i]);
  for (int i = FromIdx; i < ToIdx; ++i) {
    if (copy[i].isEmpty()) continue;
    for (int j = i + 1; j <= ToIdx; ++j) {
      if (copy[j].isEmpty() || FLstStrA[i] == FLstStrA[j]) continue;
      const TStringsArray& wi = words[i];
      const TStringsArray& wj = words[j];
      if (wi.size() != wj.size() || wi.size() < 2) continue;
      bool all = true, moved = false;
      for (int k = 0; k < wi.size() && all; ++k) {
        const int at = int(wj.indexOf(wi[k]));
        if (at < 0) all = false;
        else if (at != k) moved = true;
      }
      if (all && moved) Report(i, j, NrMsg, MsgWithStrName, QString(), NodeLoc, &CountMsg);
    }
  }
}

void TCheckStreet::CheckInversWord(int FromIdx, int ToIdx, int NrMsg, bool MsgWithStrName) const {
  int n = 0;
  CheckInversWord(FromIdx, ToIdx, NrMsg, 0, MsgWithStrName, n);
}

void TCheckStreet::CheckDblStrType(int FromIdx, int ToIdx, int NrMsg) const {
  ForEqualPairs(FromIdx, ToIdx, [&](int i, int j) {
    if (FStrTypes[i] != FStrTypes[j] && FShowAtentMsgStreet)
      FShowAtentMsgStreet(i, j, NrMsg, QString::number(i), CodeText(ctStreetType, FStrTypes[i], 3), QString::number(j),
                          0);
  });
}

void TCheckStreet::CheckMultipleStrType(int FromIdx, int ToIdx, int NrMsg, intptr_t NodeLoc, int& CountMsg) const {
  if (!StreetRangeOk(FromIdx, ToIdx, Count())) return;
  QStringList copy = FLstStrA;
  auto typeText = [&](int k) {
    return QStringLiteral("„") + CodeText(ctStreetType, FStrTypes[k], 0) + QStringLiteral("”");
  };
  for (int i = FromIdx; i <= ToIdx; ++i) {
    if (copy[i].isEmpty()) continue;
    QStringList types{typeText(i)};
    int last = -1;
    for (int j = i + 1; j <= ToIdx; ++j) {
      if (FLstStrA[j] != FLstStrA[i]) continue;
      if (FStrTypes[j] != FStrTypes[i]) {
        types << typeText(j);
        last = j;
      }
      copy[j].clear();
    }
    if (types.size() > 1 && FShowAtentMsgStreet) {
      ClearJoinList();
      for (const QString& t : types) AddToJoinList(t, true, false);
      const QString joined = GetJoinListText(cadastre::SepEnum, cadastre::SepFinEnum);
      ClearJoinList();
      FShowAtentMsgStreet(i, last, NrMsg, FLstStrW[i], joined, QString(), NodeLoc);
      ++CountMsg;
    }
  }
}

}  // namespace plovit::cadastre

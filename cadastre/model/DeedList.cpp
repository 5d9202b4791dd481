#include "DeedList.h"

#include <QFileInfo>
#include <algorithm>
#include <new>

#include "ConvVal.h"
#include "FctMat.h"
#include "RecordOps.h"
#include "RecordTexts.h"
#include "StrList.h"
#include "TextNormVUD.h"
#include "UtilLstStr.h"
#include "VudGlobals.h"
#include "WinFct.h"
#include "WorkPathsVUD.h"

namespace plovit::cadastre {

namespace {

bool DeedListFileMissing(const QString& name) { return !QFileInfo::exists(ExpandModelFileName(name)); }

bool DeedListDuplicate(const TDeed& a, const TDeed& b, bool cmpAuthority, bool cmpNotes) {
  return a.IsEqualWith(cmpAuthority, cmpNotes, b.GetBaseDeedType(), b.GetUsedDeedType(), b.Number, b.Data,
                       b.Authority, b.Notes, true, true);
}

}  // namespace

void TDeedList::Add(const TDeed& d, bool avoidExisting) {
  if (!avoidExisting || FindDeed(d) < 0) FItems.push_back(d);
}

void TDeedList::Add(const TDeedList* list, bool avoidExisting) {
  if (!list) return;
  for (const TDeed& d : list->FItems) Add(d, avoidExisting);
}

void TDeedList::Insert(int index, const TDeed& d) { recordops::Insert(FItems, index, d); }
void TDeedList::Delete(int index) { recordops::Delete(FItems, index); }
void TDeedList::Delete(int fromIndex, int toIndex) { recordops::DeleteRange(FItems, fromIndex, toIndex); }
void TDeedList::ClearItems(int fromIndex, int toIndex) { recordops::ClearRange(FItems, fromIndex, toIndex); }
TDeed TDeedList::GetDeed(int index) const { return recordops::Get(FItems, index); }
void TDeedList::SetDeed(int index, const TDeed& d) { recordops::Set(FItems, index, d); }

// ---------------------------------------------------------------- finders
namespace {

template <typename Pred>
int DeedListFind(const std::vector<TDeed>& items, Pred&& pred) {
  for (size_t i = 0; i < items.size(); ++i)
    if (pred(items[i])) return int(i);
  return -1;
}

}  // namespace

int TDeedList::FindDeed(const TDeed& d) const {
  return DeedListFind(FItems, [&d](const TDeed& x) { return x.IsEqualWith(d); });
}
int TDeedList::FindDeedId(int32_t deedId) const {
  if (deedId <= 0) return -1;
  return DeedListFind(FItems, [deedId](const TDeed& x) { return x.DeedId == deedId; });
}
int TDeedList::FindDeedChkSum(int32_t chk) const {
  if (chk == 0) return -1;
  return DeedListFind(FItems, [chk](const TDeed& x) { return x.GetIdChkSum() == chk; });
}
int TDeedList::FindDeedReg(int deedIndex, int32_t deedChkSum) const {
  return InRange(deedIndex) && FItems[size_t(deedIndex)].GetIdChkSum() == deedChkSum ? deedIndex : -1;
}
int TDeedList::FindDeedNr(const QString& number) const {
  if (number.isEmpty()) return -1;
  return DeedListFind(FItems, [&number](const TDeed& x) { return x.Number == number; });
}
int TDeedList::FindDeedNrMask(const QString& mask) const {
  if (mask.isEmpty()) return -1;
  QString m = mask;
  const uint8_t k = ParseMask(m);
  return DeedListFind(FItems, [&](const TDeed& x) { return MatchMaskMode(k, x.Number, m); });
}
int TDeedList::FindDeedNrData(const QString& number, double data) const {
  if (number.isEmpty()) return -1;
  return DeedListFind(FItems, [&](const TDeed& x) { return x.IsEqualWith(number, data); });
}
int TDeedList::FindDeedAuth(const QString& mask) const {
  if (mask.isEmpty()) return -1;
  return DeedListFind(FItems, [&mask](const TDeed& x) { return x.HasDeedAuth(mask); });
}
int TDeedList::FindDeedObs(const QString& mask) const {
  if (mask.isEmpty()) return -1;
  return DeedListFind(FItems, [&mask](const TDeed& x) { return x.HasDeedObs(mask); });
}

bool TDeedList::HasDeedWithType(int16_t baseType) const {
  return DeedListFind(FItems, [baseType](const TDeed& x) { return x.GetBaseDeedType() == baseType; }) >= 0;
}
bool TDeedList::HasDeedWithObs() const { return DeedListFind(FItems, [](const TDeed& x) { return !x.Notes.isEmpty(); }) >= 0; }
bool TDeedList::HasDeedWithNoObs() const { return DeedListFind(FItems, [](const TDeed& x) { return x.Notes.isEmpty(); }) >= 0; }
bool TDeedList::HasDeedWithVal() const {
  return DeedListFind(FItems, [](const TDeed& x) { return qAbs(x.CurrencyAmount) >= 0.0001; }) >= 0;
}
bool TDeedList::HasDeedWithNoVal() const {
  return DeedListFind(FItems, [](const TDeed& x) { return qAbs(x.CurrencyAmount) < 0.0001; }) >= 0;
}
bool TDeedList::HasDeedWithFile() const { return DeedListFind(FItems, [](const TDeed& x) { return !x.ScanFile.isEmpty(); }) >= 0; }
bool TDeedList::HasDeedWithNoFile() const { return DeedListFind(FItems, [](const TDeed& x) { return x.ScanFile.isEmpty(); }) >= 0; }
bool TDeedList::HasDeedWithExistsFile() const {
  return DeedListFind(FItems, [](const TDeed& x) { return !x.ScanFile.isEmpty() && !DeedListFileMissing(x.ScanFile); }) >= 0;
}
bool TDeedList::HasDeedWithNoDate() const { return DeedListFind(FItems, [](const TDeed& x) { return !x.HasDate(); }) >= 0; }
bool TDeedList::HasIdentErr() const { return DeedListFind(FItems, [](const TDeed& x) { return !x.IdentErr.isEmpty(); }) >= 0; }

// --------------------------------------------------- duplicates and checks
void TDeedList::ClearDuplicate() {
  for (int i = 0; i < Count() - 1; ++i)
    for (int j = i + 1; j < Count();) {
      if (DeedListDuplicate(FItems[size_t(i)], FItems[size_t(j)], true, true)) FItems.erase(FItems.begin() + j);
      else ++j;
    }
}

bool TDeedList::AreDoubles(bool cmpAuthority, bool cmpNotes, int& index1, int& index2, int32_t& chk) const {
  chk = 0;
  const auto valid = [this](const TDeed& d) { return d.IsValid(false, FAccNoData); };
  const auto same = [&](const TDeed& a, const TDeed& b) {
    // Without the authority compared, the pairs found differ at least in its text.
    return DeedListDuplicate(a, b, cmpAuthority, cmpNotes) && (cmpAuthority || a.Authority != b.Authority);
  };
  if (!recordops::FindFirstPair(FItems, valid, same, index1, index2)) return false;
  chk = FItems[size_t(index1)].GetIdChkSum();
  return true;
}

bool TDeedList::AreDoublesScanFile(int& index1, int& index2, int32_t& chk, QString& strErr) const {
  chk = 0, strErr.clear();
  const auto valid = [this](const TDeed& d) { return d.IsValid(false, FAccNoData) && !d.ScanFile.isEmpty(); };
  const auto same = [](const TDeed& a, const TDeed& b) { return UpperStr(a.ScanFile) == UpperStr(b.ScanFile); };
  if (!recordops::FindFirstPair(FItems, valid, same, index1, index2)) return false;
  chk = FItems[size_t(index1)].GetIdChkSum();
  strErr = FItems[size_t(index1)].ScanFile;
  return true;
}

bool TDeedList::FindInvalid(bool checkScan, int& index, int32_t& errNo, int& errCol, int32_t& chk, QString& strErr1,
                            QString& strErr2) const {
  index = -1, errNo = -1, errCol = 0, chk = 0;
  strErr1.clear(), strErr2.clear();
  const bool sect = cadastre::IsSystematicMode;
  for (int i = 0; i < Count(); ++i) {
    const TDeed& d = FItems[size_t(i)];
    auto fail = [&](int32_t no, int col, const QString& s1, const QString& s2) {
      index = i, errNo = no, errCol = col, chk = d.GetIdChkSum(), strErr1 = s1, strErr2 = s2;
      return true;
    };
    if (!d.IsValid(checkScan, FAccNoData)) {
      if (!d.HasDate() && !FAccNoData)
        return fail(16, 2,
                    QString::fromUtf16(u"data sau bifa\u0163i c\u00E2mpul \"Accept\u0103 actele f\u0103r\u0103 dat\u0103\" "
                                       u"din fereastra cu lista de acte"),
                    QString());
      if (d.GetBaseDeedType() == -1) return fail(16, 3, QStringLiteral("tipul actului"), QString());
      if (d.Authority.isEmpty()) return fail(16, 4, QString::fromUtf16(u"autoritatea emitent\u0103"), QString());
      if (sect && d.CurrencyAmount > 0.0001 && d.CurrencyType == 255) return fail(206, 5, QString(), QString());
      if (sect && d.CurrencyAmount < 0.0001 && d.CurrencyType != 255) return fail(207, 6, QString(), QString());
      if (checkScan && !d.ScanFile.isEmpty() && DeedListFileMissing(d.ScanFile))
        return fail(126, 8, ExpandModelFileName(d.ScanFile), QString());
    }
    if (d.Number.size() > 50) return fail(261, 1, QString::fromUtf16(u"Num\u0103r act"), QStringLiteral("50"));
    if (d.Authority.size() > 50)
      return fail(261, 4, QString::fromUtf16(u"Autoritatea emitent\u0103 a actului"), QStringLiteral("50"));
    if (d.Notes.size() > 4000)
      return fail(261, 7, QString::fromUtf16(u"Observa\u0163ii (Acte adi\u0163ionale)"), QStringLiteral("4000"));
  }
  return false;
}

bool TDeedList::IsValidAll(uint8_t operType, bool checkScan, int& index1, int& index2, int& errCol, int32_t& errNo,
                           int32_t& chk, QString& strErr1, QString& strErr2) const {
  index1 = index2 = -1, errCol = 0, errNo = -1, chk = 0;
  strErr1.clear(), strErr2.clear();
  if (FItems.empty()) {
    if (operType == 2 || operType == 5) return true;
    return errNo = 15, false;
  }
  if (FindInvalid(checkScan, index1, errNo, errCol, chk, strErr1, strErr2)) return false;
  if (AreDoubles(true, false, index1, index2, chk)) return errNo = 17, false;
  if (checkScan && AreDoublesScanFile(index1, index2, chk, strErr1)) return errNo = 128, false;
  if (checkScan && !FScanFileExtrCF.isEmpty() && DeedListFileMissing(FScanFileExtrCF))
    return errNo = 126, strErr1 = ExpandModelFileName(FScanFileExtrCF), false;
  if (checkScan && !FScanFileActeTot.isEmpty() && DeedListFileMissing(FScanFileActeTot))
    return errNo = 126, strErr1 = ExpandModelFileName(FScanFileActeTot), false;
  return true;
}

bool TDeedList::AtentDate(bool checkScan, int imobCol, int imobRow, const TShowAtentMsgDate& show) const {
  bool found = false;
  auto warn = [&](int no, int i1, int i2, int32_t chk, const QString& text) {
    if (show) show(no, imobCol, imobRow, i1, i2, chk, text);
  };
  if (FAccNoData)
    for (int i = 0; i < Count(); ++i) {
      const TDeed& d = FItems[size_t(i)];
      if (d.HasDate()) continue;
      warn(559, i, -1, d.GetIdChkSum(), d.GetText(true, false, false, false));
      found = true;
    }
  int i1 = -1, i2 = -1;
  int32_t chk = 0;
  if (AreDoubles(false, false, i1, i2, chk)) warn(560, i1, i2, chk, QString());
  if (checkScan && FScanFileActeTot.isEmpty())
    for (int i = 0; i < Count(); ++i) {
      const TDeed& d = FItems[size_t(i)];
      const int16_t base = d.GetBaseDeedType();
      if (!d.ScanFile.isEmpty() || base == 1 || base == 7 || base == 8 || base == 9) continue;
      warn(562, i, -1, d.GetIdChkSum(), d.GetText(true, false, false, false));
      found = true;
    }
  return found;
}

// ------------------------------------------------------------------- texts
QString TDeedList::GetAllTexts() const {
  QString r;
  for (const TDeed& d : FItems) r += d.GetText(true, false, true, false) + QStringLiteral("\r\n");
  if (r.endsWith(QLatin1String("\r\n"))) r.chop(2);
  return r.trimmed();
}

namespace {

template <typename Fn>
QString DeedListJoinDesc(const std::vector<TDeed>& items, const QString& sep, Fn&& text) {
  QString r;
  for (const TDeed& d : items) r += text(d) + sep;
  return DelSuffix(r, sep, false).trimmed();
}

}  // namespace

QString TDeedList::GetAllTextsDescExt(const QString& sep) const {
  return DeedListJoinDesc(FItems, sep, [](const TDeed& d) { return d.GetTextDescExt(); });
}
QString TDeedList::GetAllTextsDescPresc(const QString& sep) const {
  return DeedListJoinDesc(FItems, sep, [](const TDeed& d) { return d.GetTextDescPresc(); });
}

QString TDeedList::GetAllTextsNrData(const QString& chSepData, bool addPts) const {
  ClearJoinList();
  for (const TDeed& d : FItems) AddToJoinList(d.GetTextNrDataOrg(chSepData, addPts), true, false);
  const QString r = GetJoinListText(cadastre::SepEnum, cadastre::SepFinEnum);
  ClearJoinList();
  return r;
}

void TDeedList::GetLstDeedForReg(TStringsArray& out) const {
  out.clear();
  for (const TDeed& d : FItems) out.append(d.GetText(true, false, false, false));
}

void TDeedList::GetLstDeedId(TIntegerArray& out) const {
  out.clear();
  for (const TDeed& d : FItems) out.append(d.DeedId);
}

void TDeedList::AddDeedsDatesToLstTP(TStringList* lst) const {
  if (!lst) return;
  for (int i = 0; i < lst->Count(); ++i) {
    const QString item = lst->Strings(i);
    const qsizetype eq = item.indexOf(u'=');
    const QString name = eq < 0 ? item : item.left(eq);
    const int k = FindDeedNr(name);
    if (k < 0) continue;
    const TDeed& d = FItems[size_t(k)];
    if (d.GetBaseDeedType() == 0 && d.HasDate()) lst->SetString(i, name + u'=' + d.GetTextData(false));
  }
}

void TDeedList::AddDataToDeedFromList(TStringList* list, bool addPts) const {
  if (!list || list->Count() == 0 || FItems.empty()) return;
  for (const TDeed& d : FItems)
    for (int i = 0; i < list->Count(); ++i)
      if (list->Strings(i) == d.Number) list->SetString(i, d.GetTextNrDataOrg(QStringLiteral("/"), addPts));
}

bool TDeedList::IsEqualWith(const TDeedList& other) const {
  if (Count() != other.Count()) return false;
  for (const TDeed& d : FItems)
    if (other.FindDeed(d) < 0) return false;
  return true;
}

QString TDeedList::GetElemDifWith(const TDeedList& other) const {
  QStringList items;
  if (Count() != other.Count()) items.append(QString::fromUtf16(u"num\u0103rul de acte"));
  for (const TDeed& d : FItems) {
    if (other.FindDeed(d) >= 0) continue;
    const QString t = d.GetTextNrDataOrg(QStringLiteral("/"), false);
    const int j = other.FindDeedNrMask(d.Number);
    if (j >= 0)
      items.append(QString::fromUtf16(u"actul \u201E") + t +
                   QString::fromUtf16(u"\u201D a fost omis deoarece exist\u0103 diferen\u0163e pentru: ") +
                   d.GetElemDifWith(other.FItems[size_t(j)]));
    else
      items.append(QString::fromUtf16(u"actul \u201E") + t + QString::fromUtf16(u"\u201D nu a fost identificat"));
  }
  ClearJoinList();
  for (const QString& s : items) AddToJoinList(s, true, false);
  const QString r = GetJoinListText(cadastre::SepEnum, cadastre::SepFinEnum);
  ClearJoinList();
  return r;
}

// ------------------------------------------------------------------- sorts
void TDeedList::SortByNumber(bool ascending) {
  if (Count() < 2) return;
  std::stable_sort(FItems.begin(), FItems.end(), [ascending](const TDeed& a, const TDeed& b) {
    const int c = CompareLogical(a.Number, b.Number);
    return ascending ? c < 0 : c > 0;
  });
}

void TDeedList::SortByAuthority(bool ascending) {
  if (Count() < 2) return;
  std::stable_sort(FItems.begin(), FItems.end(), [ascending](const TDeed& a, const TDeed& b) {
    const int c = CompareLogical(a.Authority, b.Authority);
    return ascending ? c < 0 : c > 0;
  });
}

void TDeedList::SortByCntImob(bool ascending) {
  if (Count() < 2) return;
  std::stable_sort(FItems.begin(), FItems.end(), [ascending](const TDeed& a, const TDeed& b) {
    return ascending ? a.CntImob < b.CntImob : a.CntImob > b.CntImob;
  });
}

void TDeedList::SortByDate() {
  if (Count() < 2) return;
  std::stable_sort(FItems.begin(), FItems.end(), [](const TDeed& a, const TDeed& b) { return a.Data < b.Data; });
}

// ------------------------------------------------------------- CSV string
QString TDeedList::SaveToCsvString(QChar chCsv) const {
  // An empty list that accepts deeds without a date keeps that choice in its
  // text (the reader takes it back), rather than losing it.
  if (FItems.empty() && FScanFileExtrCF.isEmpty() && FScanFileActeTot.isEmpty() && !FAccNoData) return QString();
  QString r = IntStr(Count()) + chCsv;
  for (const TDeed& d : FItems) r += d.SaveToCsvString(chCsv, false);
  r += QuoteCsvField(FScanFileExtrCF, chCsv) + chCsv;
  r += BoolToFT(FAccNoData) + chCsv;
  r += QuoteCsvField(FScanFileActeTot, chCsv) + chCsv;
  return r;
}

bool TDeedList::LoadFromCsvString(const QString& text, QChar chCsv) {
  Clear();
  if (text.isEmpty()) return false;
  try {
    if (!text.contains(chCsv)) {
      TDeed d;
      d.Number = text.trimmed();
      QString nr;
      double date = 0;
      bool found = false;
      SplitNrAndDate(d.Number, nr, date, found);
      if (found) d.Number = nr, d.Data = date;
      FItems.push_back(d);
      return true;
    }
    QString str = text;
    const int32_t count = TakeIntFieldOr0(str, chCsv);
    std::vector<TDeed> items;
    for (int32_t i = 0; i < count; ++i) {
      TDeed d;
      if (!d.LoadFromCsvString(str, chCsv, false)) return false;
      items.push_back(d);
    }
    FItems = std::move(items);
    FScanFileExtrCF = TakeCsvTextField(str, chCsv);
    FAccNoData = StrToBoolTF(TakeFieldChar(str, chCsv, false, false), false);
    FScanFileActeTot = TakeCsvTextField(str, chCsv);
  } catch (const std::bad_alloc&) {
    Clear();
    return false;
  }
  return true;
}

}  // namespace plovit::cadastre

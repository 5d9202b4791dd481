#include "PersonList.h"

#include <QBuffer>
#include <QFileInfo>
#include <algorithm>
#include <new>

#include "ConvVal.h"
#include "FctMat.h"
#include "RecordOps.h"
#include "PersIdVUD.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"

namespace plovit::cadastre {

namespace {

QString PersListNameKey(const TPerson& p) { return p.LastName() + p.GetFatherIni() + p.FirstName(); }

QByteArray PersListFold(const QString& s) { return UpperNoDiacritics(s); }

bool PersListMaskMatch(const QString& arg, const QString& value) {
  QByteArray mask = PersListFold(arg);
  const uint8_t k = ParseMaskA(mask);
  return MatchMaskModeA(k, PersListFold(value), mask);
}

TClipFormat PersListClipFormat() { return RegisterClipboardFormat(QString::fromUtf16(kClipFormatPerson)); }

}  // namespace

template <typename Pred>
int TPersonList::FindFirst(Pred&& pred) const {
  for (int i = 0; i < Count(); ++i)
    if (pred(FItems[size_t(i)])) return i;
  return -1;
}

template <typename Pred>
bool TPersonList::HasFirst(int32_t& chk, Pred&& pred) const {
  const int i = FindFirst(pred);
  if (i < 0) return false;
  chk = FItems[size_t(i)].GetIdChkSum();
  return true;
}

void TPersonList::Add(const TPersonList* list, bool avoidExisting) {
  if (!list) return;
  for (const TPerson& p : list->FItems)
    if (!avoidExisting || FindPerson(p) < 0) Add(p);
}

void TPersonList::Insert(int index, const TPerson& p) { recordops::Insert(FItems, index, p); }
void TPersonList::Delete(int index) { recordops::Delete(FItems, index); }
void TPersonList::Delete(int fromIndex, int toIndex) { recordops::DeleteRange(FItems, fromIndex, toIndex); }
void TPersonList::ClearItems(int fromIndex, int toIndex) { recordops::ClearRange(FItems, fromIndex, toIndex); }
TPerson TPersonList::GetPerson(int index) const { return recordops::Get(FItems, index); }
void TPersonList::SetPerson(int index, const TPerson& p) { recordops::Set(FItems, index, p); }

void TPersonList::SetAddress(int index, const TAddress& address) {
  if (!InRange(index)) return;
  TPerson& p = FItems[size_t(index)];
  p.Address.CopyFrom(address);
  p.AddrId = address.AddrId;
  p.Address.IsForPerson = true;
  if (cadastre::GPersCodPostNec && p.Address.ZipCode.isEmpty()) p.Address.ZipCode = QString::fromUtf16(kZipUnknown);
}

void TPersonList::SetLegalPerson(int index, const TLegalPerson& lp) {
  if (!InRange(index)) return;
  TPerson& p = FItems[size_t(index)];
  if (p.PersType == pkJuridica || p.PersType == pkInstitutie || p.PersType == pkUatNeident) p.LegalPerson = lp;
}

void TPersonList::FormatTextChanged() {
  for (TPerson& p : FItems) p.FormatTextChanged();
}

bool TPersonList::CheckPersType() {
  bool changed = false;
  for (TPerson& p : FItems) {
    const uint8_t k = p.GetPersType();
    if (k == p.PersType) continue;
    if (p.PersType == pkNeident) p.FLastName.clear(), p.FFirstName.clear();
    p.PersType = k;
    changed = true;
  }
  return changed;
}

void TPersonList::ClearDuplicate() {
  auto key = [](const TPerson& p) {
    return UpperStr(p.GetTextNumeWithCnpCuiTip(true, true, QStringLiteral(";"), false) + p.Obs());
  };
  for (int i = 0; i < Count() - 1; ++i) {
    const QString k = key(FItems[size_t(i)]);
    for (int j = Count() - 1; j > i; --j)
      if (key(FItems[size_t(j)]) == k) FItems.erase(FItems.begin() + j);
  }
}

// ------------------------------------------------------------------ sorts
void TPersonList::SortByCompletName(bool ascending, std::vector<size_t>* orderOut) {
  std::vector<size_t> order(FItems.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (Count() >= 2) {
    // Each name made once; the records moved once, in the order a stable
    // sort of the names gives.
    std::vector<QString> keys;
    keys.reserve(FItems.size());
    for (const TPerson& p : FItems) keys.push_back(PersListNameKey(p));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      const int c = QString::compare(keys[a], keys[b], Qt::CaseSensitive);
      return ascending ? c < 0 : c > 0;
    });
    bool same = true;
    for (size_t i = 0; i < order.size() && same; ++i) same = order[i] == i;
    if (!same) {
      std::vector<TPerson> sorted;
      sorted.reserve(FItems.size());
      for (const size_t i : order) sorted.push_back(std::move(FItems[i]));
      FItems = std::move(sorted);
    }
  }
  if (orderOut) *orderOut = std::move(order);
}

void TPersonList::SortByCnpCui(bool ascending) {
  if (Count() < 2) return;
  std::stable_sort(FItems.begin(), FItems.end(), [ascending](const TPerson& a, const TPerson& b) {
    const int64_t x = StrToInt64Or0(a.CnpCui), y = StrToInt64Or0(b.CnpCui);
    return ascending ? x < y : x > y;
  });
}

void TPersonList::SortByAddrId(bool ascending) {
  if (Count() < 2) return;
  std::stable_sort(FItems.begin(), FItems.end(), [ascending](const TPerson& a, const TPerson& b) {
    return ascending ? a.AddrId < b.AddrId : a.AddrId > b.AddrId;
  });
}

void TPersonList::SortReverseBySupProp() {
  if (Count() < 2 || !HasMultiSup()) return;
  std::stable_sort(FItems.begin(), FItems.end(), [](const TPerson& a, const TPerson& b) {
    if (!SameReal(a.SupProp, b.SupProp, 1e-8)) return a.SupProp > b.SupProp;
    if (!SameReal(a.SupPos, b.SupPos, 1e-8)) return a.SupPos > b.SupPos;
    return QString::compare(PersListNameKey(a), PersListNameKey(b), Qt::CaseSensitive) < 0;
  });
}

// ---------------------------------------------------------------- finders
int TPersonList::FindWhithType(uint8_t kind) const {
  return FindFirst([kind](const TPerson& p) { return p.PersType == kind; });
}
int TPersonList::FindPersIdChkSum(int32_t chk) const {
  if (chk == 0) return -1;
  return FindFirst([chk](const TPerson& p) { return p.GetIdChkSum() == chk; });
}
int TPersonList::FindPersonReg(int persIndex, int32_t persChkSum) const {
  return InRange(persIndex) && FItems[size_t(persIndex)].GetIdChkSum() == persChkSum ? persIndex : -1;
}
int TPersonList::FindPersonReg(int32_t persChkSum) const {
  return FindFirst([persChkSum](const TPerson& p) { return p.GetIdChkSum() == persChkSum; });
}
int TPersonList::FindPerson(const TPerson& q) const {
  return FindFirst([&q](const TPerson& p) { return p.IsEqualWith(q); });
}
int TPersonList::FindPerson(const QString& ln, const QString& fn, const QString& fi) const {
  return FindFirst([&](const TPerson& p) { return p.LastName() == ln && p.FirstName() == fn && p.GetFatherIni() == fi; });
}
int TPersonList::FindPerson(const QString& ln, const QString& fn, const QString& fi, const QString& andCnp) const {
  return FindFirst([&](const TPerson& p) {
    return p.LastName() == ln && p.FirstName() == fn && p.GetFatherIni() == fi && p.CnpCui == andCnp;
  });
}
int TPersonList::FindPerson(const QString& ln, const QString& fn, const QString& fi, const QString& orCnp,
                            bool priorityCnpCui) const {
  const bool byCode = priorityCnpCui && IsCnpCuiFilled(orCnp);
  return FindFirst([&](const TPerson& p) {
    if (byCode && p.CnpCui == orCnp) return true;
    return p.LastName() == ln && p.FirstName() == fn && p.GetFatherIni() == fi;
  });
}
int TPersonList::FindPersonByCnpMask(const QString& cnpMask, int32_t& chk) const {
  if (cnpMask.isEmpty()) return -1;
  QString m = cnpMask;
  const uint8_t k = ParseMask(m);
  const int i = FindFirst([&](const TPerson& p) { return MatchMaskMode(k, p.CnpCui, m); });
  if (i >= 0) chk = FItems[size_t(i)].GetIdChkSum();
  return i;
}
int TPersonList::FindPersonByNameMask(const QByteArray& la, const QByteArray& fa, bool ignorePrenume,
                                      int32_t& chk) const {
  const int i = FindFirst([&](const TPerson& p) { return p.HasPersonName(la, fa, ignorePrenume); });
  if (i >= 0) chk = FItems[size_t(i)].GetIdChkSum();
  return i;
}

namespace {

template <typename Get>
int PersListFindFolded(const std::vector<TPerson>& items, const QString& arg, int32_t& chk, Get&& get) {
  if (arg.isEmpty()) return -1;
  for (size_t i = 0; i < items.size(); ++i)
    if (PersListMaskMatch(arg, get(items[i]))) {
      chk = items[i].GetIdChkSum();
      return int(i);
    }
  return -1;
}

}  // namespace

int TPersonList::FindPersonInLoc(const QString& loc, int32_t& chk) const {
  return PersListFindFolded(FItems, loc, chk, [](const TPerson& p) { return p.Address.GetTextLoc(); });
}
int TPersonList::FindPersonOnStr(const QString& street, int32_t& chk) const {
  return PersListFindFolded(FItems, street, chk, [](const TPerson& p) { return p.Address.StreetName(); });
}
int TPersonList::FindPersonOnNrPost(const QString& nrPost, int32_t& chk) const {
  return PersListFindFolded(FItems, nrPost, chk, [](const TPerson& p) { return p.Address.PostalNumber; });
}
int TPersonList::GetFirstValid() const {
  return FindFirst([](const TPerson& p) { return p.Address.IsValid(); });
}

// ---------------------------------------------------------------- queries
bool TPersonList::HasPersWithType(uint8_t kind, int32_t& chk) const {
  return HasFirst(chk, [kind](const TPerson& p) { return p.PersType == kind; });
}
bool TPersonList::HasPersCnp(int32_t& chk) const { return HasFirst(chk, [](const TPerson& p) { return p.HasPersCnp(); }); }
bool TPersonList::HasPersNoCnp(int32_t& chk) const { return HasFirst(chk, [](const TPerson& p) { return p.HasPersNoCnp(); }); }
bool TPersonList::HasPersCui(int32_t& chk) const { return HasFirst(chk, [](const TPerson& p) { return p.HasPersCui(); }); }
bool TPersonList::HasPersNoCui(int32_t& chk) const { return HasFirst(chk, [](const TPerson& p) { return p.HasPersNoCui(); }); }
bool TPersonList::HasPersDefunct(int32_t& chk) const { return HasFirst(chk, [](const TPerson& p) { return p.Defunct; }); }
bool TPersonList::HasPersID(int32_t& chk) const {
  return HasFirst(chk, [](const TPerson& p) { return p.ActIdentType != 255 && !p.IdNumber.isEmpty(); });
}
bool TPersonList::HasPersNoID(int32_t& chk) const {
  return HasFirst(chk, [](const TPerson& p) { return p.ActIdentType == 255 || p.IdNumber.isEmpty(); });
}
bool TPersonList::HasPersAdrExtRom(int32_t& chk) const {
  return HasFirst(chk, [](const TPerson& p) { return p.Address.IsOutRomania; });
}
bool TPersonList::HasPersAdrLocNeident(int32_t& chk) const {
  return HasFirst(chk, [](const TPerson& p) { return p.Address.IsLocNeident; });
}
bool TPersonList::HasPersNoAdr(int32_t& chk) const { return HasFirst(chk, [](const TPerson& p) { return p.Address.IsEmpty(); }); }
bool TPersonList::HasPersWithoutObs(int32_t& chk) const { return HasFirst(chk, [](const TPerson& p) { return p.Obs().isEmpty(); }); }
bool TPersonList::HasPersWithFile(int32_t& chk) const { return HasFirst(chk, [](const TPerson& p) { return !p.ScanFile.isEmpty(); }); }
bool TPersonList::HasPersWithoutFile(int32_t& chk) const { return HasFirst(chk, [](const TPerson& p) { return p.ScanFile.isEmpty(); }); }
bool TPersonList::HasPersWithExistsFile(int32_t& chk) const {
  return HasFirst(chk, [](const TPerson& p) {
    const QString f = ExpandModelFileName(p.ScanFile);
    return !f.isEmpty() && QFileInfo::exists(f);
  });
}
bool TPersonList::HasPersWithObs(QString& allObs, int32_t& chk) const {
  allObs.clear();
  bool any = false;
  for (const TPerson& p : FItems)
    if (!p.Obs().isEmpty()) {
      allObs += QString::fromUtf16(u"\u201E") + p.Obs() + QString::fromUtf16(u"\u201D") + cadastre::SepEnum;
      chk = p.GetIdChkSum();
      any = true;
    }
  allObs = DelSuffix(allObs, cadastre::SepEnum, false).trimmed();
  return any;
}

bool TPersonList::HasMultiSup() const {
  for (size_t i = 1; i < FItems.size(); ++i)
    if (qAbs(FItems[i].SupProp - FItems[0].SupProp) >= 1e-8) return true;
  return false;
}

int TPersonList::GetCountRegistId(int32_t registId) const {
  return int(std::count_if(FItems.begin(), FItems.end(), [registId](const TPerson& p) { return p.RegistId == registId; }));
}

bool TPersonList::GetLastPersonWithAddress(TPerson& p) const {
  for (int i = Count() - 1; i >= 0; --i)
    if (FItems[size_t(i)].Address.IsValid()) return p = FItems[size_t(i)], true;
  return false;
}

void TPersonList::GetLstPersForReg(TStringsArray& out) const {
  out.clear();
  for (const TPerson& p : FItems) out.append(p.GetTextNumeWithCnpCuiTip(true, true, QStringLiteral(";"), false));
}
void TPersonList::GetLstPersChkSum(TIntegerArray& out) const {
  out.clear();
  for (const TPerson& p : FItems) out.append(p.GetIdChkSum());
}
void TPersonList::GetLstRegistId(TIntegerArray& out) const {
  out.clear();
  for (const TPerson& p : FItems) out.append(p.RegistId);
}

QString TPersonList::GetAllNames(const QString& chDesp) const {
  ClearJoinList();
  for (const TPerson& p : FItems) AddToJoinList(p.GetTextNume(), false, false);
  const QString r = GetJoinListText(chDesp, chDesp);
  ClearJoinList();
  return r;
}

QString TPersonList::GetAllNamesWithInfo() const {
  ClearJoinList();
  for (const TPerson& p : FItems) AddToJoinList(p.GetTextNumeWithCnpCuiTip(true, true, QStringLiteral(","), false), false, false);
  const QString r = GetJoinListText(QStringLiteral("\r\n"), QStringLiteral("\r\n"));
  ClearJoinList();
  return r;
}

QString TPersonList::GetTextCerere() const {
  if (FItems.empty()) return QString();
  ClearJoinList();
  bool any = false;
  for (const TPerson& p : FItems)
    if (p.IsValid() && !p.Defunct) {
      AddToJoinList(p.GetTextCerere(!any), false, false);
      any = true;
    }
  QString r;
  if (!any) {
    TPerson blank;
    blank.PersType = pkFizica;
    r = blank.GetTextCerere(true);
  } else {
    r = GetJoinListText(cadastre::SepEnum, cadastre::SepFinEnum);
  }
  ClearJoinList();
  return r;
}

QString TPersonList::GetElemDifWith(const TPersonList& other) const {
  ClearJoinList();
  if (Count() != other.Count()) AddToJoinList(QString::fromUtf16(u"num\u0103rul de persoane"), true, false);
  for (const TPerson& p : FItems) {
    const int j = other.FindPerson(p.LastName(), p.FirstName(), p.GetFatherIni(), p.CnpCui, true);
    if (j < 0) {
      AddToJoinList(QString::fromUtf16(u"persoana \u201E") + p.GetTextNume() +
                        QString::fromUtf16(u"\u201D nu a fost identificat\u0103"), true, false);
    } else if (!p.IsEqualWith(other.FItems[size_t(j)])) {
      AddToJoinList(p.GetTextNume() + QStringLiteral(" (") + p.GetElemDifWith(other.FItems[size_t(j)]) + u')', true, false);
    }
  }
  const QString r = GetJoinListText(cadastre::SepEnum, cadastre::SepFinEnum);
  ClearJoinList();
  return r;
}

QString TPersonList::GetRtfRowsTab() const {
  QString r;
  for (const TPerson& p : FItems) r += p.GetRtfRowTab() + QStringLiteral("\r\n");
  return r;
}
QString TPersonList::GetRtfRowsTabPV() const {
  QString r;
  for (const TPerson& p : FItems) r += p.GetRtfRowTabPV() + QStringLiteral("\r\n");
  return r;
}

bool TPersonList::IsEqualWith(const TPersonList& other) const {
  if (Count() != other.Count()) return false;
  for (const TPerson& p : FItems)
    if (other.FindPerson(p) < 0) return false;
  return true;
}

// ------------------------------------------------------- doubles and checks
bool TPersonList::AreDoubles(int& index1, int& index2, int32_t& chk, bool& hasObsDif) const {
  chk = 0, hasObsDif = false;
  const auto valid = [](const TPerson& p) { return p.IsValid() && p.PersType != pkNeident; };
  const auto same = [](const TPerson& a, const TPerson& b) {
    return UpperStr(a.GetTextNume()) == UpperStr(b.GetTextNume()) && a.CnpCui == b.CnpCui &&
           a.GetFatherIni() == b.GetFatherIni();
  };
  if (!recordops::FindFirstPair(FItems, valid, same, index1, index2)) return false;
  chk = FItems[size_t(index1)].GetIdChkSum();
  hasObsDif = FItems[size_t(index1)].Obs() != FItems[size_t(index2)].Obs();
  return true;
}

bool TPersonList::AreDoublesCNP_CUI(int& index1, int& index2, int32_t& chk) const {
  chk = 0;
  const QString unknown = QString::fromUtf16(kCnpUnknown);
  const auto valid = [](const TPerson& p) { return p.IsValid() && p.PersType != pkNeident; };
  const auto same = [&unknown](const TPerson& a, const TPerson& b) { return a.CnpCui != unknown && a.CnpCui == b.CnpCui; };
  if (!recordops::FindFirstPair(FItems, valid, same, index1, index2)) return false;
  chk = FItems[size_t(index1)].GetIdChkSum();
  return true;
}

bool TPersonList::AreDoublesScanFile(int& index1, int& index2, int32_t& chk, QString& strErr) const {
  chk = 0, strErr.clear();
  const auto valid = [](const TPerson& p) { return p.IsValid() && !p.ScanFile.isEmpty(); };
  const auto same = [](const TPerson& a, const TPerson& b) { return UpperStr(a.ScanFile) == UpperStr(b.ScanFile); };
  if (!recordops::FindFirstPair(FItems, valid, same, index1, index2)) return false;
  chk = FItems[size_t(index1)].GetIdChkSum();
  strErr = FItems[size_t(index1)].ScanFile;
  return true;
}

bool TPersonList::IsValidAll(bool checkScan, int& indexErr1, int& indexErr2, int32_t& errNo, int32_t& chk,
                             QString& strErr1, QString& strErr2) const {
  indexErr1 = indexErr2 = -1, errNo = -1, chk = 0;
  strErr1.clear(), strErr2.clear();
  if (FItems.empty()) return errNo = 12, false;
  for (int i = 0; i < Count(); ++i) {
    const TPerson& p = FItems[size_t(i)];
    if (!p.IsValidAll(checkScan, errNo, strErr1, strErr2)) {
      indexErr1 = i, chk = p.GetIdChkSum();
      return false;
    }
  }
  errNo = -1;
  const int k = FindWhithType(cadastre::IsSystematicMode ? pkInstitutie : pkNeident);
  if (k >= 0) {
    indexErr1 = k, chk = FItems[size_t(k)].GetIdChkSum();
    errNo = cadastre::IsSystematicMode ? 98 : 99;
    if (cadastre::IsSystematicMode) strErr1 = FItems[size_t(k)].GetTextNume();
    return false;
  }
  bool obsDif = false;
  if (AreDoubles(indexErr1, indexErr2, chk, obsDif)) return errNo = obsDif ? 1310 : 13, false;
  if (AreDoublesCNP_CUI(indexErr1, indexErr2, chk)) return errNo = 26, false;
  if (checkScan && AreDoublesScanFile(indexErr1, indexErr2, chk, strErr1)) return errNo = 127, false;
  return true;
}

// ------------------------------------------------------------ stored forms
QString TPersonList::SaveToCsvString(QChar chCsv) const {
  if (FItems.empty()) return QString();
  // Built in a buffer this thread keeps, then copied out at its length: the
  // text is stored without room to spare.
  thread_local QString buf;
  buf.resize(0);
  QString& r = buf;
  r += IntStr(Count());
  r += chCsv;
  for (const TPerson& p : FItems) r += p.SaveToCsvStringName(chCsv);
  for (const TPerson& p : FItems) r += p.SaveToCsvStringRest(chCsv);
  QString out(r.constData(), r.size());
  if (r.capacity() > (qsizetype(1) << 16)) r = QString();  // a very large one is not kept
  return out;
}

namespace {

// The older free-text list of owners' names ("PROP. POPESCU I. ION, ...").
void PersListLoadFreeText(const QString& text, std::vector<TPerson>& out) {
  QString t = text;
  t.replace(u';', u',');
  if (UpperStr(t).startsWith(QLatin1String("PROP."))) t = t.mid(5).trimmed();
  TStringsArray items;
  SplitCsvLine(t, u',', items);
  for (QString item : items) {
    item = CollapseSpaces(item);
    if (item.size() <= 3) continue;
    TPerson p;
    p.CnpCui = QString::fromUtf16(kCnpUnknown);
    if (IsLegalEntityName(item)) {
      p.PersType = pkJuridica;
      p.SetLastName(item);
      out.push_back(p);
      continue;
    }
    item = CollapseSpaces(DelDigits(item));
    if (item.size() <= 5) continue;
    const int dot = int(item.indexOf(u'.', 1));
    if (dot > 0) {
      const QString before = item.left(dot);
      QString ini = before.mid(before.lastIndexOf(u' ') + 1);
      if (ini.size() == 1) {
        item = CollapseSpaces(ReplaceFirst(item, ini + u'.', QString()));
        p.SetFatherIni(ini);
      }
    }
    p.PersType = pkFizica;
    p.SetLastName(StrBeforeChar(item, u' '));
    p.SetFirstName(StrAfterChar(item, u' '));
    if (!p.LastName().isEmpty()) out.push_back(p);
  }
}

}  // namespace

bool TPersonList::LoadFromCsvString(const QString& text, QChar chCsv) {
  Clear();
  if (text.isEmpty()) return false;
  try {
    QString str = text;
    const int32_t count = TakeIntFieldOr0(str, chCsv);
    if (count <= 0) {
      PersListLoadFreeText(text, FItems);
      return true;
    }
    // Persons are added only as their parts are read, never sized by the count.
    std::vector<TPerson> items;
    items.reserve(size_t(std::min(count, 16)));
    // Each read in its place in the list (none made aside and moved in).
    for (int32_t i = 0; i < count; ++i)
      if (!items.emplace_back().LoadFromCsvStringNameNew(str, chCsv)) return false;
    for (TPerson& p : items)
      if (!p.LoadFromCsvStringRest(str, chCsv)) return false;
    FItems = std::move(items);
  } catch (const std::bad_alloc&) {
    Clear();
    return false;
  }
  return true;
}

void TPersonList::SaveToClipboard(const QString& otherText) const {
  if (FItems.empty()) return;
  QBuffer buf;
  buf.open(QIODevice::ReadWrite);
  for (const TPerson& p : FItems) p.SaveToStream(buf);
  ClipboardSetData(&buf, PersListClipFormat(), otherText);
}

bool TPersonList::LoadFromClipboard(QString* why) {
  const TClipFormat fmt = PersListClipFormat();
  if (!ClipboardHasFormat(fmt)) return false;
  QBuffer buf;
  if (!ClipboardGetData(&buf, fmt)) return false;
  // Every person is read before any is added: a paste is whole or nothing.
  std::vector<TPerson> read;
  while (!buf.atEnd()) {
    TPerson p;
    bool oom = false;
    if (!p.LoadFromStream(buf, oom)) {
      if (why)
        *why = QStringLiteral("The person %1 of the clipboard cannot be read%2; nothing was pasted.")
                   .arg(read.size() + 1)
                   .arg(oom ? QStringLiteral(" (not enough memory)") : QString());
      return false;
    }
    read.push_back(std::move(p));
  }
  for (const TPerson& p : read) Add(p);
  return !read.empty();
}

bool TPersonList::HasValuesInClipboard() const { return ClipboardHasFormat(PersListClipFormat()); }

}  // namespace plovit::cadastre

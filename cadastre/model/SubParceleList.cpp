#include "SubParceleList.h"

#include "CodesVUD.h"
#include "FctStr.h"
#include "StrList.h"
#include "TextNormVUD.h"
#include "UtilLstStr.h"
#include "VudGlobals.h"

#include <stdexcept>

namespace plovit::cadastre {


namespace {
constexpr int kSubParcMinBytes = 4 + 8 + 1 + 4 + 8 + 5 * 4;

// The items of a field that holds several numbers: ";" read as ",", split
// at "," (quote-aware), each trimmed.
QStringList SubParcFieldItems(const QString& field) {
  TStringsArray items;
  SplitCsvLine(ReplaceChar(field, u';', u','), u',', items);
  QStringList out;
  for (const QString& s : items) out.append(TrimBlanks(s));
  return out;
}
QString SubParcValueOf(const TStringList* list, const QString& name) {
  if (!list) return QString();
  const Qt::CaseSensitivity cs = list->CaseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (int i = 0; i < list->Count(); ++i) {
    const QString& s = list->Strings(i);
    const qsizetype eq = s.indexOf(u'=');
    if (eq >= 0 && s.left(eq).compare(name, cs) == 0) return s.mid(eq + 1);
  }
  return QString();
}
bool SubParcHasName(const TStringList* list, const QString& name) {
  if (!list) return false;
  const Qt::CaseSensitivity cs = list->CaseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (int i = 0; i < list->Count(); ++i)
    if (StrBefore(list->Strings(i), QStringLiteral("=")).compare(name, cs) == 0) return true;
  return false;
}
}  // namespace

void TSubParceleList::SetCount(int ACount) {
  if (ACount < 0) ACount = 0;
  while (Count() < ACount) Add();
  if (Count() > ACount) FItems.resize(size_t(ACount));
}
void TSubParceleList::Add(const TSubParcela& rec) { FItems.push_back(std::make_unique<TSubParcela>(rec)); }
void TSubParceleList::Add() { Add(TSubParcela()); }
void TSubParceleList::Insert(int Index, const TSubParcela& rec) {
  if (Index < 0 || Index > Count()) return;
  FItems.insert(FItems.begin() + Index, std::make_unique<TSubParcela>(rec));
}
void TSubParceleList::Insert(int Index) { Insert(Index, TSubParcela()); }
void TSubParceleList::Delete(int Index) {
  if (InRange(Index)) FItems.erase(FItems.begin() + Index);
}
bool TSubParceleList::ClampRange(int& from, int& to) const {
  if (FItems.empty()) return false;
  if (to < from) std::swap(from, to);
  from = std::clamp(from, 0, Count() - 1);
  to = std::clamp(to, 0, Count() - 1);
  return true;
}
void TSubParceleList::Delete(int FromIndex, int ToIndex) {
  if (!ClampRange(FromIndex, ToIndex)) return;
  FItems.erase(FItems.begin() + FromIndex, FItems.begin() + ToIndex + 1);
}
void TSubParceleList::ClearItems(int FromIndex, int ToIndex) {
  if (!ClampRange(FromIndex, ToIndex)) return;
  for (int i = FromIndex; i <= ToIndex; ++i) FItems[size_t(i)]->Clear();
}
TSubParcela TSubParceleList::GetSubParcela(int Index) const {
  return InRange(Index) ? *FItems[size_t(Index)] : TSubParcela();
}
void TSubParceleList::SetSubParcela(int Index, const TSubParcela& rec) {
  if (InRange(Index)) *FItems[size_t(Index)] = rec;
}
void TSubParceleList::Swap(int Index1, int Index2) {
  if (!InRange(Index1) || !InRange(Index2)) throw std::out_of_range("TSubParceleList::Swap");
  std::swap(FItems[size_t(Index1)], FItems[size_t(Index2)]);
}
void TSubParceleList::CopyFrom(const TSubParceleList& o) {
  if (&o == this) return;
  Clear();
  for (const auto& p : o.FItems) Add(*p);
}

QString TSubParceleList::JoinField(QString TSubParcela::*field) const {
  // One sub-parcel: its own text (shared, not copied) unless it ends in ';'.
  if (FItems.size() == 1 && !((*FItems[0]).*field).endsWith(u';')) return (*FItems[0]).*field;
  qsizetype size = 0;
  for (const auto& p : FItems) size += ((*p).*field).size() + 1;
  QString r;
  r.reserve(size);
  for (const auto& p : FItems) {
    r += (*p).*field;
    r += u';';
  }
  while (r.endsWith(u';')) r.chop(1);
  return r;
}
QStringView TSubParceleList::JoinFieldView(QString TSubParcela::*field, QString& joined) const {
  if (FItems.size() == 1 && !((*FItems[0]).*field).endsWith(u';')) return (*FItems[0]).*field;
  joined = JoinField(field);
  return joined;
}
void TSubParceleList::ViewAllTitluTarlaParc(QStringView& titlu, QStringView& tarla, QStringView& parc,
                                            QString (&joined)[3]) const {
  titlu = JoinFieldView(&TSubParcela::FTitluProp, joined[0]);
  tarla = JoinFieldView(&TSubParcela::FNrTarla, joined[1]);
  parc = JoinFieldView(&TSubParcela::FNrParcela, joined[2]);
}
QString TSubParceleList::AllTitluProp() const { return JoinField(&TSubParcela::FTitluProp); }
QString TSubParceleList::AllNrTarla() const { return JoinField(&TSubParcela::FNrTarla); }
QString TSubParceleList::AllNrParcela() const { return JoinField(&TSubParcela::FNrParcela); }
void TSubParceleList::GetAllTitluTarlaParc(QString& TitluPropAll, QString& NrTarlaAll,
                                           QString& NrParcelaAll) const {
  TitluPropAll = AllTitluProp();
  NrTarlaAll = AllNrTarla();
  NrParcelaAll = AllNrParcela();
}

void TSubParceleList::SetFieldItems(const QString& v, void (TSubParcela::*setter)(const QString&)) {
  if (v.isEmpty()) return;
  TStringsArray items;
  SplitCsvLine(v, u';', items);
  for (int i = 0; i < Count(); ++i) ((*FItems[size_t(i)]).*setter)(i < items.size() ? items.at(i) : QString());
}
void TSubParceleList::SetAllTitluProp(const QString& v) { SetFieldItems(v, &TSubParcela::SetTitluProp); }
void TSubParceleList::SetAllNrTarla(const QString& v) { SetFieldItems(v, &TSubParcela::SetNrTarla); }
void TSubParceleList::SetAllNrParcela(const QString& v) { SetFieldItems(v, &TSubParcela::SetNrParcela); }

void TSubParceleList::SetAllTitluTarlaParc(const QString& TitluPropAll, const QString& NrTarlaAll,
                                           const QString& NrParcelaAll, bool SetAllTarla, bool SetAllTP) {
  TStringsArray titles, tarlas, parcels;
  SplitCsvLine(TitluPropAll, u';', titles);
  SplitCsvLine(NrTarlaAll, u';', tarlas);
  SplitCsvLine(NrParcelaAll, u';', parcels);
  auto item = [](const TStringsArray& a, int i) { return i < a.size() ? a.at(i) : QString(); };
  for (int i = 0; i < Count(); ++i) {
    TSubParcela& s = *FItems[size_t(i)];
    s.SetTitluProp(SetAllTP ? TitluPropAll : item(titles, i));
    s.SetNrTarla(SetAllTarla ? NrTarlaAll : item(tarlas, i));
    s.SetNrParcela(item(parcels, i));
  }
}

QString TSubParceleList::AllCategFol() const {
  QStringList codes;
  for (const auto& p : FItems)
    if (!p->CategFol.isEmpty() && !codes.contains(p->CategFol)) codes.append(p->CategFol);
  return codes.join(SepEnum);
}
QString TSubParceleList::FirstMentiuni() const {
  for (const auto& p : FItems)
    if (!p->FMentiuni.isEmpty()) return p->FMentiuni;
  return QString();
}
double TSubParceleList::SmasTotal() const {
  double s = 0;
  for (const auto& p : FItems) s += p->Smas;
  return s;
}
int TSubParceleList::CountIntravilan() const {
  int n = 0;
  for (const auto& p : FItems) n += p->DestTerenType == 1;
  return n;
}
int TSubParceleList::CountExtravilan() const {
  int n = 0;
  for (const auto& p : FItems) n += p->DestTerenType == 0;
  return n;
}
int TSubParceleList::GetCountMentParc() const {
  int n = 0;
  for (const auto& p : FItems) n += !p->FMentiuni.isEmpty();
  return n;
}
void TSubParceleList::SaveAllTitluPropToList(TStringList* StrList, bool AcceptDuplicate,
                                             bool AcceptEmpty) const {
  if (!StrList) return;
  for (const auto& p : FItems) ListAddStr(p->FTitluProp, StrList, AcceptDuplicate, AcceptEmpty);
}

bool TSubParceleList::HasInField(const QString& Value, bool IncludeDeriv, QString TSubParcela::*field) const {
  if (FItems.empty()) return false;
  QString mask = UpperStr(Value);
  const uint8_t mode = IncludeDeriv ? 0 : ParseMask(mask);
  for (const auto& p : FItems) {
    TStringsArray items;
    SplitListToArray(UpperStr((*p).*field), items);
    for (const QString& item : items) {
      if (IncludeDeriv ? item.startsWith(mask) : MatchMaskMode(mode, item, mask)) return true;
    }
  }
  return false;
}
bool TSubParceleList::HasTarla(const QString& Value, bool IncludeDeriv) const {
  return HasInField(Value, IncludeDeriv, &TSubParcela::FNrTarla);
}
bool TSubParceleList::HasParcela(const QString& Value, bool IncludeDeriv) const {
  return HasInField(Value, IncludeDeriv, &TSubParcela::FNrParcela);
}
bool TSubParceleList::HasTitlu(const QString& Value) const {
  return HasInField(Value, false, &TSubParcela::FTitluProp);
}

bool TSubParceleList::HasNrTopo(const QString& Value, QString& NrTopoErr) const {
  NrTopoErr = Value;
  if (FItems.empty() || Value.isEmpty()) return false;
  for (const auto& p : FItems)
    if (p->NrTopo == Value) return true;
  TStringsArray items;
  SplitCsvLine(ReplaceChar(Value, u',', u';'), u';', items);
  if (items.isEmpty()) return false;
  for (const QString& raw : items) {
    const QString item = TrimBlanks(raw);
    if (item.isEmpty()) continue;
    bool found = false;
    for (const auto& p : FItems) {
      TStringsArray own;
      SplitCsvLine(ReplaceChar(p->NrTopo, u',', u';'), u';', own);
      for (const QString& o : own)
        if (TrimBlanks(o) == item) found = true;
      if (found) break;
    }
    if (!found) {
      NrTopoErr = item;
      return false;
    }
  }
  return true;
}

bool TSubParceleList::HasCategFol(uint8_t categ) const {
  const QString code = CodeText(ctCategFol, categ, 1);
  for (const auto& p : FItems)
    if (p->CategFol == code) return true;
  return false;
}
bool TSubParceleList::HasDestTeren(int8_t dest) const {
  for (const auto& p : FItems)
    if (p->DestTerenType == dest) return true;
  return false;
}
int TSubParceleList::FindFirstWithCategFol(const QList<uint8_t>& CategFolTypes) const {
  for (uint8_t c : CategFolTypes) {
    const QString code = CodeText(ctCategFol, c, 1);
    for (int i = 0; i < Count(); ++i)
      if (FItems[size_t(i)]->CategFol == code) return i;
  }
  return -1;
}
int TSubParceleList::FindSubParcIdChkSum(int32_t IdChkSum) const {
  if (IdChkSum <= 0) return -1;
  for (int i = 0; i < Count(); ++i)
    if (FItems[size_t(i)]->GetIdChkSum() == IdChkSum) return i;
  return -1;
}

bool TSubParceleList::CollectNoDuplicates(TStringList* out, bool ClearList, QString TSubParcela::*field,
                                          bool AddCategFol, const QString& Space) const {
  if (!out || FItems.empty()) return false;
  if (ClearList) out->Clear();
  bool any = false;
  for (const auto& p : FItems) {
    const QString& f = (*p).*field;
    if (f.isEmpty()) continue;
    any = true;
    for (const QString& item : SubParcFieldItems(f)) {
      if (item.isEmpty()) continue;
      ListAddStr(AddCategFol ? p->CategFol + Space + item : item, out, false, false);
    }
  }
  return any;
}
bool TSubParceleList::GetAllNrTarlaNoDuplicates(TStringList* LstTarlaOut, bool ClearList) const {
  return CollectNoDuplicates(LstTarlaOut, ClearList, &TSubParcela::FNrTarla, false, QString());
}
bool TSubParceleList::GetAllNrParcelaNoDuplicates(TStringList* LstParcelaOut, bool ClearList,
                                                  bool AddCategFol, const QString& Space) const {
  return CollectNoDuplicates(LstParcelaOut, ClearList, &TSubParcela::FNrParcela, AddCategFol, Space);
}
bool TSubParceleList::GetAllTitluNoDuplicates(TStringList* LstTitluOut, bool ClearList) const {
  return CollectNoDuplicates(LstTitluOut, ClearList, &TSubParcela::FTitluProp, false, QString());
}
QString TSubParceleList::GetAllNrTarlaNoDuplicates(int& CountTarla) const {
  TStringList words;
  words.SetCaseSensitive(true);
  GetAllNrTarlaNoDuplicates(&words, true);
  CountTarla = words.Count();
  return words.ToStringList().join(SepEnum);
}
QString TSubParceleList::GetAllNrParcelaNoDuplicates(bool AddCategFol, const QString& Space,
                                                     int& CountParcela) const {
  TStringList words;
  words.SetCaseSensitive(true);
  GetAllNrParcelaNoDuplicates(&words, true, AddCategFol, Space);
  CountParcela = words.Count();
  return words.ToStringList().join(SepEnum);
}
QString TSubParceleList::GetAllTitluNoDuplicates(int& CountTitlu) const {
  TStringList words;
  words.SetCaseSensitive(true);
  GetAllTitluNoDuplicates(&words, true);
  CountTitlu = words.Count();
  return words.ToStringList().join(SepEnum);
}
bool TSubParceleList::GetAllTitluNoDuplicates(const TStringList* LstAllTP, TStringList* LstTitluOut,
                                              TStringList* LstDateOut, bool ClearList) const {
  if (!LstTitluOut || !LstDateOut) return false;
  if (ClearList) {
    LstTitluOut->Clear();
    LstDateOut->Clear();
  }
  const bool any = GetAllTitluNoDuplicates(LstTitluOut, false);
  if (LstAllTP)
    for (int i = 0; i < LstTitluOut->Count(); ++i) {
      const QString t = LstTitluOut->Strings(i);
      const QString date = SubParcHasName(LstAllTP, t) ? SubParcValueOf(LstAllTP, t) : QStringLiteral("-");
      ListAddStr(date, LstDateOut, false, false);
    }
  return any;
}

void TSubParceleList::GetAllTitluTarlaParcNoDuplicates(const TStringList* LstAllTP, QString& TitluPropAll,
                                                       QString& DataTitluAll, QString& NrTarlaAll,
                                                       QString& NrParcelaAll, QString& DestTerenAll,
                                                       QString& CatedFolAll, QString& SupParcAll) const {
  TitluPropAll.clear(), DataTitluAll.clear(), NrTarlaAll.clear(), NrParcelaAll.clear();
  DestTerenAll.clear(), CatedFolAll.clear(), SupParcAll.clear();
  if (FItems.empty()) return;
  TStringList titles, dates;
  if (GetAllTitluNoDuplicates(LstAllTP, &titles, &dates, false)) {
    TitluPropAll = titles.ToStringList().join(u';');
    DataTitluAll = dates.ToStringList().join(u';');
  }
  int n = 0;
  NrTarlaAll = GetAllNrTarlaNoDuplicates(n);
  NrParcelaAll = GetAllNrParcelaNoDuplicates(false, QString(), n);
  for (const auto& p : FItems) {
    DestTerenAll += DestTerenName(p->DestTerenType) + u';';
    CatedFolAll += p->CategFol + u';';
    SupParcAll += SupToStr(p->Smas) + u';';
  }
  for (QString* s : {&TitluPropAll, &DataTitluAll, &NrTarlaAll, &NrParcelaAll, &DestTerenAll,
                     &CatedFolAll, &SupParcAll})
    while (s->endsWith(u';')) s->chop(1);
}

QString TSubParceleList::GetTextCompunereParc(bool UseMarcList) const {
  if (FItems.empty()) return QString();
  const int m = GetCountMentParc();
  const bool addMent = m > 1 || Count() == 1;
  const QString soleNote =
      m == 1 && Count() > 1 ? FirstLetterCaseNoDots(FirstMentiuni(), false) : QString();
  const QString tab = QStringLiteral("\\t"), nl = QStringLiteral("\\n");
  const QString mark = QString(ChMarkSpace) + tab + cadastre::SepMarc + ChMarkSpace;
  QString result;
  QStringList items;
  for (int i = 0; i < Count(); ++i) {
    const QString t = FItems[size_t(i)]->GetText(addMent);
    if (i == 0) {
      const QString phrase = Count() == 1 ? QStringLiteral("dintr-o singur\u0103 parcel\u0103: ")
                                          : QStringLiteral("din urm\u0103toarele parcele: ");
      if (UseMarcList) {
        result = phrase;
        items.append(mark + t);
      } else {
        items.append(phrase + t);
      }
    } else {
      items.append(UseMarcList ? mark + t : t);
    }
  }
  if (!UseMarcList)
    result = JoinModelWords(items, QStringLiteral("; "), cadastre::SepFinEnum);
  else
    result += nl + items.join(QStringLiteral(";") + nl);
  if (!addMent && !soleNote.isEmpty())
    result += UseMarcList ? QStringLiteral(".") + nl + ChMarkSpace + tab + soleNote
                          : QStringLiteral(". ") + soleNote;
  return result;
}

void TSubParceleList::SaveToStream(TRecWriter& w) const {
  w.I32(Count());
  for (const auto& p : FItems) p->SaveToStream(w);
}
void TSubParceleList::SaveToStream(QIODevice& stream) const {
  TRecWriter w(stream);
  SaveToStream(w);
}
bool TSubParceleList::LoadFromStream(TRecReader& r) {
  Clear();
  TRecScope scope(r, "TSubParceleList");
  int32_t n = 0;
  if (!r.Count(n, kSubParcMinBytes, "Count", true)) return false;
  for (int32_t i = 0; i < n; ++i) {
    TSubParcela s;
    if (!s.LoadFromStream(r)) {
      Clear();
      return false;
    }
    Add(s);
  }
  return true;
}
bool TSubParceleList::LoadFromStream(QIODevice* stream, bool& OutOfMem) {
  return LoadRecordFromDevice(*this, stream, OutOfMem);
}

QString TSubParceleList::SaveToCsvString(QChar c) const {
  QString r;
  AppendCsv(r, c);
  return r;
}
void TSubParceleList::AppendCsv(QString& out, QChar c) const {
  out += QString::number(Count());
  out += c;
  for (const auto& p : FItems) p->AppendCsv(out, c);
}
bool TSubParceleList::LoadFromCsv(TCsvReader& r) {
  Clear();
  TCsvScope scope(r, "TSubParceleList");
  if (r.Empty()) return r.Ended("Count");
  int32_t n = 0;
  if (!r.Int(n, "Count")) return false;
  for (int32_t i = 0; i < n; ++i) {
    // Read where it is kept: no copy made of it.
    auto s = std::make_unique<TSubParcela>();
    if (!s->LoadFromCsv(r)) {
      Clear();
      return false;
    }
    FItems.push_back(std::move(s));
  }
  return true;
}
bool TSubParceleList::LoadFromCsvString(QString& Str, QChar ChCsv) {
  return ReadCsvFront(Str, ChCsv, nullptr, [&](TCsvReader& r) { return LoadFromCsv(r); });
}

}  // namespace plovit::cadastre

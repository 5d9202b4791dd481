#include "Parcele.h"

#include "FctConv.h"
#include "FctMat.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "StrList.h"
#include "UtilLstStr.h"
#include "UtilStream.h"
#include "VudGlobals.h"

#include <QFile>
#include <QRegularExpression>

namespace plovit::cadastre {

void TParcele::Clear() {
  FItems.clear();
  FXmin = FYmin = FXmax = FYmax = 0;
}
void TParcele::ClearPoints() {
  for (auto& p : FItems) p->ClearPoints();
}
void TParcele::SetCount(int Value) {
  if (Value < 0 || Value == Count()) return;
  while (Count() < Value) FItems.push_back(std::make_unique<TParcela>());
  if (Count() > Value) FItems.resize(size_t(Value));
}
TParcela* TParcele::GetParcela(int Index) const {
  return Index >= 0 && Index < Count() ? FItems[size_t(Index)].get() : nullptr;
}
TParcela* TParcele::SetParcela(int Index, TParcela* Value) {
  if (Index < 0 || !Value) return nullptr;
  while (Count() <= Index) FItems.push_back(std::make_unique<TParcela>());
  TParcela* old = FItems[size_t(Index)].release();
  FItems[size_t(Index)].reset(Value);
  return old == Value ? nullptr : old;
}
void TParcele::Add(TParcela* Value) {
  if (Value) FItems.emplace_back(Value);
}
void TParcele::Insert(int Index, TParcela* Value) {
  if (!Value) return;
  if (Index == Count())
    Add(Value);
  else if (Index >= 0 && Index < Count())
    FItems.insert(FItems.begin() + Index, std::unique_ptr<TParcela>(Value));
}
void TParcele::Delete(int Index) {
  if (Index >= 0 && Index < Count()) FItems.erase(FItems.begin() + Index);
}
void TParcele::Delete(TParcela* Value) { Delete(Find(Value)); }
void TParcele::Swap(int Index1, int Index2) {
  if (Index1 < 0 || Index1 >= Count() || Index2 < 0 || Index2 >= Count() || Index1 == Index2) return;
  std::swap(FItems[size_t(Index1)], FItems[size_t(Index2)]);
}
void TParcele::CopyFrom(const TParcele* Parcele) {
  Clear();
  if (!Parcele || Parcele == this) return;
  for (const auto& p : Parcele->FItems) {
    auto copy = std::make_unique<TParcela>();
    copy->CopyFrom(p.get());
    FItems.push_back(std::move(copy));
  }
}

TParcela* TParcele::Find(int32_t Numar) const {
  for (const auto& p : FItems)
    if (p->FNumar == Numar) return p.get();
  return nullptr;
}
int TParcele::Find(const TParcela* Value) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[size_t(i)].get() == Value) return i;
  return -1;
}
int TParcele::FindConstrCadHnd(const QString& CadHnd) const {
  int ord = 0;
  for (const auto& p : FItems) {
    if (p->IsTeren()) continue;
    if (p->FCadHnd == CadHnd) return ord;
    ++ord;
  }
  return -1;
}
int TParcele::FindParcIdChkSum(int32_t IdChkSum) const {
  if (IdChkSum <= 0) return -1;
  for (int i = 0; i < Count(); ++i)
    if (FItems[size_t(i)]->IdChkSum() == IdChkSum) return i;
  return -1;
}
TParcela* TParcele::GetParcelaTeren() const {
  for (const auto& p : FItems)
    if (p->IsTeren()) return p.get();
  return nullptr;
}
bool TParcele::IsTeren(int Index) const {
  const TParcela* p = GetParcela(Index);
  return p && p->IsTeren();
}
TParcela* TParcele::GetParcelaConstr(int Index) const {
  if (Index < 0) return nullptr;
  int ord = 0;
  for (const auto& p : FItems) {
    if (p->IsTeren()) continue;
    if (ord == Index) return p.get();
    ++ord;
  }
  return nullptr;
}
int TParcele::GetOrdConstr(int Index) const {
  if (Index < 0 || Index >= Count()) return 0;
  int n = 0;
  for (int i = 0; i <= Index; ++i) n += !FItems[size_t(i)]->IsTeren();
  return n;
}
TParcela* TParcele::GetFirstParcWithUI() const {
  for (const auto& p : FItems)
    if (!p->IsTeren() && p->ConstrInfo().GetCountIU() > 0) return p.get();
  return nullptr;
}
TIUinfo TParcele::GetFirstIUinfo() const {
  const TParcela* p = GetFirstParcWithUI();
  return p ? p->ConstrInfo().LstIUinfo.first() : TIUinfo();
}
bool TParcele::HasPoints() const {
  for (const auto& p : FItems)
    if (p->CountPoint() > 0) return true;
  return false;
}
bool TParcele::HasConstrActe(int32_t& AIdChkSum) const {
  for (const auto& p : FItems)
    if (!p->IsTeren() && p->ConstrInfo().AreActe) {
      AIdChkSum = p->IdChkSum();
      return true;
    }
  return false;
}
bool TParcele::HasConstrNoActe(int32_t& AIdChkSum) const {
  for (const auto& p : FItems)
    if (!p->IsTeren() && !p->ConstrInfo().AreActe) {
      AIdChkSum = p->IdChkSum();
      return true;
    }
  return false;
}

int TParcele::CountConstr() const {
  int n = 0;
  for (const auto& p : FItems) n += !p->IsTeren();
  return n;
}
int TParcele::CountConstrUI() const {
  int n = 0;
  for (const auto& p : FItems) n += !p->IsTeren() && p->ConstrInfo().GetCountIU() > 0;
  return n;
}
int TParcele::CountConstrTotalUI() const {
  int n = 0;
  for (const auto& p : FItems)
    if (!p->IsTeren()) n += p->ConstrInfo().GetCountIU();
  return n;
}
int TParcele::GetCountConstrValid(uint8_t OperType) const {
  int n = 0;
  for (const auto& p : FItems)
    if (!p->IsTeren()) {
      TConstrInfo copy = p->ConstrInfo();
      n += copy.IsValid(OperType);
    }
  return n;
}
bool TParcele::IsConsecutivNr() const {
  int32_t expected = 1;
  for (const auto& p : FItems) {
    if (p->IsTeren()) continue;
    if (p->FNumar != expected) return false;
    ++expected;
  }
  return true;
}
int32_t TParcele::MaxNumar() const {
  int32_t m = 0;
  for (const auto& p : FItems) m = std::max(m, p->FNumar);
  return m;
}
int32_t TParcele::GetNumar(int Index) const {
  const TParcela* p = GetParcela(Index);
  return p ? p->FNumar : -1;
}
void TParcele::SetNumar(int Index, int32_t Numar) {
  if (TParcela* p = GetParcela(Index)) p->FNumar = Numar;
}

double TParcele::GetArea(int Index) const {
  const TParcela* p = GetParcela(Index);
  return p ? p->Area() : 0;
}
double TParcele::GetAreaTeren() const {
  const TParcela* p = GetParcelaTeren();
  return p ? p->Area() : 0;
}
double TParcele::GetTotalAreaConstr(bool IsOperCadUI) const {
  double s = 0;
  for (const auto& p : FItems)
    if (!p->IsTeren())
      s += IsOperCadUI && p->CountPoint() == 0 ? p->ConstrInfo().GetSmasAux() : p->Area();
  return s;
}
double TParcele::GetTotalAreaLegConstr() const {
  double s = 0;
  for (const auto& p : FItems)
    if (!p->IsTeren() && p->ConstrInfo().AreActe) s += p->ConstrInfo().Sacte;
  return s;
}
bool TParcele::AllHasDestTeren(int8_t Dest) const {
  if (FItems.empty()) return false;
  for (const auto& p : FItems)
    for (int i = 0; i < p->SubParceleList.Count(); ++i)
      if (p->SubParceleList.GetSubParcela(i).DestTerenType != Dest) return false;
  return true;
}
bool TParcele::IsMixtDestTeren() const {
  for (const auto& p : FItems) {
    const TSubParceleList& l = p->SubParceleList;
    if (l.Count() < 2) continue;
    const int8_t first = l.GetSubParcela(0).DestTerenType;
    for (int i = 1; i < l.Count(); ++i)
      if (l.GetSubParcela(i).DestTerenType != first) return true;
  }
  return false;
}

void TParcele::SetLstCadHndTeren(const QString& CadHnd) {
  if (TParcela* p = GetParcelaTeren()) p->FCadHnd = CadHnd;
}
void TParcele::SetLstCadHndConstr(const TStringList* LstCadHnd) {
  if (!LstCadHnd || LstCadHnd->Count() == 0) return;
  int k = 0;
  for (auto& p : FItems) {
    if (p->IsTeren()) continue;
    if (k >= LstCadHnd->Count()) break;
    p->FCadHnd = LstCadHnd->Strings(k++);
  }
}
bool TParcele::GetLstCadHnd(TStringList* LstCadHnd) const {
  if (FItems.empty() || !LstCadHnd) return false;
  bool any = false;
  for (const auto& p : FItems)
    if (!p->FCadHnd.isEmpty() && LstCadHnd->IndexOf(p->FCadHnd) < 0) {
      LstCadHnd->Add(p->FCadHnd);
      any = true;
    }
  return any;
}
bool TParcele::ClearAllCadHnd() {
  bool any = false;
  for (auto& p : FItems)
    if (!p->FCadHnd.isEmpty()) {
      p->FCadHnd.clear();
      any = true;
    }
  return any;
}

void TParcele::SetMinMaxForAll() {
  FXmin = FYmin = kMaxValReal;
  FXmax = FYmax = -kMaxValReal;
  for (auto& p : FItems) {
    if (p->CountPoint() == 0) continue;
    p->SetMinMaxForAllPoints();
    FXmin = std::min(FXmin, p->FXmin);
    FYmin = std::min(FYmin, p->FYmin);
    FXmax = std::max(FXmax, p->FXmax);
    FYmax = std::max(FYmax, p->FYmax);
  }
}

void TParcele::SaveToStream(TRecWriter& w) const {
  w.I32(Count());
  for (const auto& p : FItems) p->SaveToStream(w);
}
void TParcele::SaveToStream(QIODevice* Stream) const {
  if (!Stream) return;
  TRecWriter w(*Stream);
  SaveToStream(w);
}
bool TParcele::LoadFromStream(TRecReader& r) {
  Clear();
  TRecScope scope(r, "TParcele");
  int32_t n = 0;
  // The smallest parcel: 4 x 3 + 4 + 4 + 8 x 4 + 1 + an address, 4 + 4 x 4 + 1 + ...: at least 60 bytes.
  if (!r.Count(n, 60, "Count", true)) return false;
  for (int32_t i = 0; i < n; ++i) {
    auto p = std::make_unique<TParcela>();
    if (!p->LoadFromStream(r)) {
      Clear();
      return false;
    }
    FItems.push_back(std::move(p));
  }
  return true;
}
bool TParcele::LoadFromStream(QIODevice* Stream, bool& OutOfMem, QString* Why) {
  return LoadRecordFromDevice(*this, Stream, OutOfMem, Why);
}

QString TParcele::SaveToCsvString(QChar c, const TCsvContext& ctx) const {
  QString r;
  AppendCsv(r, c, ctx);
  return r;
}
qsizetype TParcele::CsvRoom() const {
  qsizetype room = 4;
  for (const auto& p : FItems)
    room += 192 + 64 * qsizetype(p->SubParceleList.Count()) + 32 * qsizetype(p->CountPoint());
  return room;
}
void TParcele::AppendCsv(QString& out, QChar c, const TCsvContext& ctx) const {
  if (const qsizetype room = CsvRoom(); out.capacity() - out.size() < room) out.reserve(2 * out.size() + room);
  out += QString::number(Count());
  out += c;
  for (const auto& p : FItems) p->AppendCsv(out, c, ctx);
}
bool TParcele::LoadFromCsv(TCsvReader& r, TCsvContext& ctx) {
  Clear();
  ctx.NrCrtIU = 1;
  TCsvScope scope(r, "TParcele");
  if (r.Empty()) return r.Ended("Count");
  int32_t n = 0;
  if (!r.Int(n, "Count")) return false;
  for (int32_t i = 0; i < n; ++i) {
    auto p = std::make_unique<TParcela>();
    if (!p->LoadFromCsv(r, ctx)) {
      Clear();
      return false;
    }
    FItems.push_back(std::move(p));
  }
  return true;
}
bool TParcele::LoadFromCsvString(QString& Str, QChar ChCsv, TCsvContext& ctx, QString* Why) {
  TCsvContext work = ctx;
  if (!ReadCsvFront(Str, ChCsv, Why, [&](TCsvReader& r) { return LoadFromCsv(r, work); })) return false;
  ctx = work;
  return true;
}
bool TParcele::LoadFromCsvString(QString& Str, QChar ChCsv, QString* Why) {
  TCsvContext ctx = ProgramCsvContext();
  return LoadFromCsvString(Str, ChCsv, ctx, Why);
}

bool TParcele::IsValidAllConstrUI(uint8_t OperType, int& Row, int& MsgNo, int32_t& IdChkSum) const {
  Row = -1;
  MsgNo = 0;
  const bool onUnits = OperType == 1 || OperType == 3 || OperType == 4 || OperType == 7 || OperType == 8;
  if (onUnits && CountConstr() == 0) {
    MsgNo = 250;
    return false;
  }
  const int total = CountConstrTotalUI();
  auto fail = [&](int msg) {
    MsgNo = msg;
    Row = GetOrdConstr(0);
    return false;
  };
  if (OperType == 4 || OperType == 8) {
    if (CountConstr() > 1)
      for (int i = 0; i < Count(); ++i) {
        const TParcela* p = FItems[size_t(i)].get();
        if (p->IsTeren() || p->ConstrInfo().GetCountIU() > 0) continue;
        if (!ContainsStrEx(QStringLiteral("INDIVIZIUNE"), p->ConstrInfo().FMentiuni, true, true)) {
          Row = i;
          MsgNo = 251;
          IdChkSum = p->IdChkSum();
          return false;
        }
      }
    if (total == 0) return fail(252);
    if (total == 1) return fail(253);
    if (CountConstrUI() > 1) return fail(254);
    return true;
  }
  if (OperType == 1 || OperType == 7) return total == 1 ? true : fail(255);
  return true;
}

// ------------------------------------------------------------ outline record

bool LoadParcelaFromPolyFile(const QString& FileName, bool ForceOrientCW, QString& EntityHandle,
                             TParcela*& Parcela, QString* Why) {
  auto fail = [Why](const QString& why) {
    if (Why) *Why = why;
    return false;
  };
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly))
    return fail(QStringLiteral("%1: %2").arg(FileName, f.errorString()));
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError)
    return fail(QStringLiteral("%1: %2").arg(FileName, f.errorString()));
  f.close();
  TEncodingType enc = etUnicode;
  QString text = DecodeFileBytes(bytes, enc);
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
  QStringList lines = text.split(lineBreak);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  // The answer is taken once: the file is emptied as soon as it was read,
  // so a record that is not an outline is not read again by the next request.
  CreateEmptyFile(FileName);
  if (lines.size() < 3 || lines.first() != QLatin1String("ENT_POLY"))
    return fail(QStringLiteral("%1: not an outline record (\"ENT_POLY\")").arg(FileName));
  EntityHandle = lines.at(1);
  if (!Parcela) {
    Parcela = new TParcela();
    Parcela->FNumar = 0;
    Parcela->SetIsTeren(true);
    Parcela->SetDefaultColor(true);
  } else {
    Parcela->ClearPoints();
  }
  for (int i = 2; i < lines.size() - 1; ++i) {
    QString name, code;
    double x = 0, y = 0, z = 0;
    if (!ParseFreePointLineOut(TrimBlanks(lines.at(i)), name, x, y, z, code, false)) continue;
    if (cadastre::RoundCoo) {
      x = RoundDec(x, NrZecCoo);
      y = RoundDec(y, NrZecCoo);
    }
    TParcPoint p;
    p.FNoPt = name;
    p.X = x;
    p.Y = y;
    Parcela->AddPoint(p);
  }
  Parcela->ClearStartEndComune();
  Parcela->SetCentroid(ForceOrientCW);
  if (Parcela->CountPoint() == 0) return fail(QStringLiteral("%1: no point line could be read").arg(FileName));
  return true;
}

}  // namespace plovit::cadastre

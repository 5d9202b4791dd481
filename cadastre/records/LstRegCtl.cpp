#include "LstRegCtl.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "AncpiXml.h"
#include "CodesVUD.h"
#include "DeedValues.h"
#include "FctMat.h"
#include "FctStr.h"
#include "MsgVUD.h"
#include "QuotaVUD.h"
#include "WinFct.h"
#include "WorkRecord.h"

namespace plovit::cadastre {

QStringList LstRegCaptions() {
  return {QString(),
          QString::fromUtf8("Poziţia"),
          QStringLiteral("Cererea"),
          QString::fromUtf8("Actul înscris"),
          QString::fromUtf8("Referinţă"),
          QString::fromUtf8("Tip înscriere"),
          QStringLiteral("Tip drept"),
          QStringLiteral("Cota"),
          QStringLiteral("Titulari")};
}

TLstRegCtl::TLstRegCtl() { Normalize(); }

void TLstRegCtl::Normalize() {
  if (Rows2.empty()) Rows2.emplace_back();
  if (Rows3.empty()) Rows3.emplace_back();
}

int TLstRegCtl::Count() const {
  int n = 0;
  for (const auto* rows : {&Rows2, &Rows3})
    for (const TLstRegRow& r : *rows) n += r.Has ? 1 : 0;
  return n;
}

void TLstRegCtl::SetAllStrList(const QString& imob, const QString& pers, const QString& deeds) {
  List.SetAllStrList(imob, pers, deeds);
}

bool TLstRegCtl::SetStrReg(const QString& text) {
  // Read by the row record's reader of the part (an empty text: none).
  TWorkRecord rec;
  rec.HasRegistrations = true;
  rec.ReadPart(TWorkRecord::rpRegistrations, text);
  const bool ok = !rec.Unread[TWorkRecord::rpRegistrations];
  const TRegistrationList& src = *rec.Registrations;
  AccExcCota = src.AccExcCota;
  Load(src, false);
  return ok;
}

void TLstRegCtl::Load(const TRegistrationList& src, bool append) {
  if (!append) {
    Rows2.clear(), Rows3.clear(), Other.clear();
    Normalize();
  }
  for (const TRegistration& r : src.Items()) {
    if (r.LBPartType != 2 && r.LBPartType != 3) {
      if (!r.IsEmpty()) Other.push_back(r);
      continue;
    }
    std::vector<TLstRegRow>& rows = Rows(r.LBPartType);
    const int at = FreeRow(r.LBPartType);
    rows[size_t(at)].Has = true;
    rows[size_t(at)].Reg = r;
  }
  BuildList();
}

void TLstRegCtl::BuildList() {
  List.Clear();
  for (const auto* rows : {&Rows2, &Rows3})
    for (const TLstRegRow& r : *rows)
      if (r.Has && !r.Reg.IsEmpty()) List.Add(r.Reg);
  for (const TRegistration& r : Other) List.Add(r);
  List.AccExcCota = AccExcCota && ExcessEnabled();
}

QString TLstRegCtl::SaveText() {
  BuildList();
  return List.SaveToCsvString(u',');
}

QString TLstRegCtl::DeedText(const TRegistration& r) const {
  const int k = List.IndexOfDeed(r.RefDeedIndex, r.RefDeedChkSum);
  return k >= 0 ? List.LstRefDeedReg.GetDeed(k).GetText(true, true, true, true) : QString();
}

QStringList TLstRegCtl::Cells(const TRegistration& r) const {
  QStringList c;
  c << QString::number(r.Position);
  c << (r.AppNo > 0 && r.AppDate > 1e-8 ? QString::number(r.AppNo) + u'/' + DateToStrOrEmpty(r.AppDate, FormatSettings()) : QString());
  const int k = List.IndexOfDeed(r.RefDeedIndex, r.RefDeedChkSum);
  c << (k >= 0 ? List.LstRefDeedReg.GetDeed(k).GetTextNrDataOrg(QStringLiteral("/"), false) : QString());
  c << r.GetTextRefParcSh();
  c << (r.RegType < CodeTableSize(ctRegType) ? CodeText(ctRegType, r.RegType, 0) : QString());
  if (r.LBPartType == 2 && r.RegType == kRegNotare && r.IsInPossession()) c << QStringLiteral("Posesie");
  else if (r.RightIndex >= 0)
    c << CodeText(r.LBPartType == 3 ? ctRightType3 : ctRightType2, r.RightIndex, 0);
  else c << QString();
  c << (r.QuotaType <= kQuotaArea ? ConvertQuotaStr(r.Quota, r.QuotaType, r.QuotaType, 0) : r.Quota);
  c << r.GetTextAllPers(List.LstRefPersReg, List.LstRefPersChkSum);
  return c;
}

QString TLstRegCtl::TotalsText() const {
  TRegistrationList l = List;
  return l.SumTotalCoteRef();
}

QString TLstRegCtl::TotalsHint() const {
  QString h = QStringLiteral("Total cote pentru înscrierile cu drept de proprietate");
  const QString t = TotalsText();
  if (!t.isEmpty()) h += QStringLiteral(":\n") + QString(t).replace(QStringLiteral("; "), QStringLiteral(";\n"));
  return h;
}

bool TLstRegCtl::ExcessEnabled() const { return List.SumCotaExcedUnity(); }

int TLstRegCtl::LastDataRow(uint8_t part) const {
  const std::vector<TLstRegRow>& rows = Rows(part);
  for (int i = int(rows.size()) - 1; i >= 0; --i)
    if (rows[size_t(i)].Has) return i;
  return -1;
}

int TLstRegCtl::FreeRow(uint8_t part) {
  std::vector<TLstRegRow>& rows = Rows(part);
  const int at = LastDataRow(part) + 1;
  if (at >= int(rows.size())) rows.resize(size_t(at) + 1);
  return at;
}

int TLstRegCtl::DefaultPos(uint8_t gridPart, int row, uint8_t part) const {
  if (gridPart == part) return row + 1;
  return LastDataRow(part) + 2;
}

bool TLstRegCtl::RegIndexToRow(int index, uint8_t& part, int& row) const {
  int k = 0;
  for (uint8_t p : {uint8_t(2), uint8_t(3)}) {
    const std::vector<TLstRegRow>& rows = Rows(p);
    for (int i = 0; i < int(rows.size()); ++i) {
      if (!rows[size_t(i)].Has || rows[size_t(i)].Reg.IsEmpty()) continue;
      if (k++ == index) {
        part = p, row = i;
        return true;
      }
    }
  }
  return false;
}

bool TLstRegCtl::FindIdChkSum(int32_t chk, uint8_t& part, int& row) const {
  if (chk == 0) return false;
  for (uint8_t p : {uint8_t(2), uint8_t(3)}) {
    const std::vector<TLstRegRow>& rows = Rows(p);
    for (int i = 0; i < int(rows.size()); ++i)
      if (rows[size_t(i)].Has && rows[size_t(i)].Reg.GetIdChkSum() == chk) {
        part = p, row = i;
        return true;
      }
  }
  return false;
}

void TLstRegCtl::PutEdited(uint8_t& part, int& row, const TRegistration& r) {
  std::vector<TLstRegRow>& rows = Rows(part);
  if (row < 0 || row >= int(rows.size())) return;
  const TLstRegRow old = rows[size_t(row)];
  const uint8_t target = r.LBPartType == 3 ? 3 : (r.LBPartType == 2 ? 2 : part);
  if (!old.Has || !old.Reg.IsEgualWith(r, false)) Modified = true;
  if (target == part) {
    rows[size_t(row)].Has = true;
    rows[size_t(row)].Reg = r;
  } else {
    DeleteRows(part, row, row);
    part = target;
    row = FreeRow(target);
    Rows(target)[size_t(row)].Has = true;
    Rows(target)[size_t(row)].Reg = r;
  }
  BuildList();
}

void TLstRegCtl::InsertRow(uint8_t part, int after) {
  std::vector<TLstRegRow>& rows = Rows(part);
  if (rows.size() == 1 && !rows[0].Has) return;  // the only row is empty: it is used
  const int at = std::clamp(after + 1, 0, int(rows.size()));
  rows.insert(rows.begin() + at, TLstRegRow());
  Modified = true;
}

void TLstRegCtl::DeleteRows(uint8_t part, int from, int to) {
  std::vector<TLstRegRow>& rows = Rows(part);
  from = std::max(from, 0);
  to = std::min(to, int(rows.size()) - 1);
  if (from > to) return;
  rows.erase(rows.begin() + from, rows.begin() + to + 1);
  Normalize();
  Modified = true;
  BuildList();
}

bool TLstRegCtl::SwapRows(uint8_t part, int a, int b) {
  std::vector<TLstRegRow>& rows = Rows(part);
  if (a < 0 || b < 0 || a >= int(rows.size()) || b >= int(rows.size()) || a == b) return false;
  std::swap(rows[size_t(a)], rows[size_t(b)]);
  Modified = true;
  BuildList();
  return true;
}

void TLstRegCtl::Simplify(int& changed, int& fractions) {
  changed = fractions = 0;
  for (uint8_t p : {uint8_t(2), uint8_t(3)})
    for (TLstRegRow& row : Rows(p)) {
      if (!row.Has || row.Reg.QuotaType != kQuotaFraction) continue;
      ++fractions;
      int64_t a = 0, b = 1;
      if (!ParseFractionInt(row.Reg.Quota, a, b) || a < 0 || b <= 0) continue;
      int64_t n = 0, d = 1;
      ReduceFractionNoFlag(a, b, n, d);
      const QString q = FractionToStr(n, d);
      if (q != row.Reg.Quota) ++changed;
      row.Reg.Quota = q;
    }
  if (changed > 0) Modified = true;
  BuildList();
}

void TLstRegCtl::Renumber() {
  bool any = false;
  for (uint8_t p : {uint8_t(2), uint8_t(3)}) {
    int pos = 0;
    for (TLstRegRow& row : Rows(p)) {
      if (!row.Has) continue;
      if (row.Reg.Position != ++pos) any = true;
      row.Reg.Position = pos;
    }
  }
  if (any) Modified = true;
  BuildList();
}

bool TLstRegCtl::SortByPosition() {
  BuildList();
  if (Count() <= 1) return false;
  TRegistrationList l = List;
  l.SortByPosition();
  Load(l, false);
  Modified = true;
  return true;
}

bool TLstRegCtl::SortByHolders() {
  BuildList();
  if (Count() <= 1) return false;
  TRegistrationList l = List;
  l.SortByRefPers();
  Load(l, false);
  Modified = true;
  return true;
}

int TLstRegCtl::Paste(uint8_t part, int row, const std::vector<TRegistration>& regs) {
  std::vector<TLstRegRow>& rows = Rows(part);
  row = std::max(row, 0);
  int taken = 0;
  for (const TRegistration& r : regs) {
    if (row >= int(rows.size())) rows.resize(size_t(row) + 1);
    if (r.LBPartType == part) {
      rows[size_t(row)].Has = true;
      rows[size_t(row)].Reg = r;
    }
    ++row, ++taken;
  }
  if (taken > 0) Modified = true;
  BuildList();
  return taken;
}

bool TLstRegCtl::PutFavorite(const TRegistration& r, uint8_t& part, int& row) {
  if (r.LBPartType != 2 && r.LBPartType != 3) return false;
  part = r.LBPartType;
  row = FreeRow(part);
  Rows(part)[size_t(row)].Has = true;
  Rows(part)[size_t(row)].Reg = r;
  Modified = true;
  BuildList();
  return true;
}

bool TLstRegCtl::AppendFromFile(const QString& fileName) {
  if (QFileInfo(fileName).suffix().compare(QStringLiteral("CGXML"), Qt::CaseInsensitive) != 0) return false;
  TAncpiXmlFile xml;
  if (!xml.LoadFromFile(fileName)) {
    ShowMsgVUD(1, QFileInfo(fileName).fileName());
    return false;
  }
  TRegistrationList regs;
  {
    TDeedImportScope scope;
    xml.GetRegistrationListData(&regs);
  }
  if (regs.Count() == 0) {
    ShowMsgVUD(14);
    return false;
  }
  Load(regs, true);
  Modified = true;
  return true;
}

}  // namespace plovit::cadastre

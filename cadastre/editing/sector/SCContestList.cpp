#include "SCContestList.h"

#include <QFileInfo>
#include <algorithm>

#include "AncpiXml.h"
#include "WorkCellText.h"

namespace plovit::cadastre::editing {

bool TSCContestRows::Load(const QString& contests) {
  TContestedList l;
  if (!contests.isEmpty() && !ReadContestedText(contests, l)) return false;
  FRows.clear();
  for (int i = 0; i < l.Count(); ++i) FRows.emplace_back(l.GetContested(i));
  if (FRows.empty()) FRows.resize(1);
  return true;
}

bool TSCContestRows::Set(int i, const TContested& c) {
  if (!InRange(i)) return false;
  const bool changed = !FRows[size_t(i)] || !FRows[size_t(i)]->IsEqualWith(c);
  FRows[size_t(i)] = c;
  return changed;
}

int TSCContestRows::Add(int current) {
  if (IsEmpty()) return 0;
  const int at = std::clamp(current + 1, 0, Count());
  FRows.insert(FRows.begin() + at, std::nullopt);
  return at;
}

void TSCContestRows::Delete(QList<int> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (int k = int(rows.size()) - 1; k >= 0; --k)
    if (InRange(rows[k])) FRows.erase(FRows.begin() + rows[k]);
  if (FRows.empty()) FRows.resize(1);
}

bool TSCContestRows::Move(int i, int dir) {
  const int j = i + dir;
  if (!InRange(i) || !InRange(j) || dir == 0) return false;
  std::swap(FRows[size_t(i)], FRows[size_t(j)]);
  return true;
}

TContestedList TSCContestRows::Copy(int first, int last) const {
  TContestedList l;
  for (int i = std::max(0, first); i <= last && i < Count(); ++i) l.Add(FRows[size_t(i)].value_or(TContested()), false);
  return l;
}

void TSCContestRows::Paste(int at, const TContestedList& l) {
  at = std::clamp(at, 0, Count());
  for (int k = 0; k < l.Count(); ++k, ++at) {
    TContested c = l.GetContested(k);
    c.CheckRefPers(FList.PersonList);
    if (at >= Count()) FRows.emplace_back();
    FRows[size_t(at)] = c;
  }
}

void TSCContestRows::Append(const TContestedList& l) {
  if (l.Count() == 0) return;
  int last = Count() - 1;
  while (last >= 0 && !FRows[size_t(last)]) --last;
  FRows.resize(size_t(last + 1));
  for (int k = 0; k < l.Count(); ++k) FRows.emplace_back(l.GetContested(k));
}

TContestedList TSCContestRows::Build() const {
  TContestedList l;
  if (IsEmpty()) return l;
  // Every row, the empty ones as empty contests: the check names them.
  for (const auto& r : FRows) l.Add(r.value_or(TContested()), false);
  return l;
}

QString TSCContestRows::Text() const {
  TContestedList l = Build();
  l.StrLstRefParc = FList.StrLstRefParc;
  return l.Count() ? l.SaveToCsvString(u',') : QString();
}

QStringList TSCContestRows::RowTexts(int i) const {
  const TContested* c = At(i);
  if (!c) return {QString(), QString(), QString(), QString()};
  return {c->GetTextRefParcSh(), c->GetTextContest(), c->GetTextSolution(), c->GetTextContestant(FList.PersonList)};
}

int TSCContestRows::FindChk(int32_t chk) const {
  if (chk == 0) return -1;
  for (int i = 0; i < Count(); ++i)
    if (FRows[size_t(i)] && FRows[size_t(i)]->GetIdChkSum() == chk) return i;
  return -1;
}

TSCContestRows::TCheck TSCContestRows::Check(bool checkScan) const {
  TCheck out;
  TContestedList l = Build();
  l.StrLstRefParc = FList.StrLstRefParc;
  l.PersonList = FList.PersonList;
  int32_t chk = 0;
  out.Ok = l.IsValidAll(checkScan, out.Row1, out.Row2, out.ErrNo, chk, out.Text1, out.Text2);
  return out;
}

int LoadContestsFromCgxmlSC(const QString& fileName, TContestedList& l) {
  l.Clear();
  TAncpiXmlFile x;
  if (!x.LoadFromFile(fileName)) return 1;
  if (!x.GetContestedListData(&l)) l.Clear();
  return 0;
}

bool SCContestScanMayOpen(const QString& fileName) {
  static const QStringList kinds{QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                 QStringLiteral("png"), QStringLiteral("tif"), QStringLiteral("tiff"),
                                 QStringLiteral("bmp"), QStringLiteral("gif")};
  return kinds.contains(QFileInfo(fileName).suffix().toLower());
}

}  // namespace plovit::cadastre::editing

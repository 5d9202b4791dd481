#include "InfoSuplPVEdit.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "FctStr.h"
#include "Parcela.h"

namespace plovit::cadastre {

void TPVPointList::Build(const TParcela* parc) {
  labels.clear();
  dist.clear();
  if (parc && parc->CountPoint() > 2) {
    const int n = parc->CountPoint();
    for (int i = 0; i < n; ++i) {
      const TParcPoint a = parc->GetPoint(i), b = parc->GetPoint((i + 1) % n);
      labels << a.GetStrNoPt();
      dist.push_back(std::hypot(b.X - a.X, b.Y - a.Y));
    }
    return;
  }
  for (int i = 1; i <= 1000; ++i) labels << QString::number(i);
  dist.assign(1000, 0.0);
}

QString GetSideLength(int a, int b, const TPVPointList& pts, int nrZec) {
  const int n = int(pts.labels.size());
  if (a < 0 || b < 0 || a >= n || b >= n || int(pts.dist.size()) < n) return {};
  double sum = 0;
  if (a < b) {
    for (int i = a; i < b; ++i) sum += pts.dist[i];
  } else if (b < a) {
    for (int i = a; i < n; ++i) sum += pts.dist[i];
    for (int i = 0; i < b; ++i) sum += pts.dist[i];
  }
  return RealToStrFix(sum, nrZec);
}

QString NormalizeNumeVec(const QString& text) {
  QString t = text;
  for (QChar c : {u'/', u'\\', u'_', u',', u';'}) t.replace(c, u' ');
  static const QRegularExpression blanks(QStringLiteral(" {2,}"));
  t.replace(blanks, QStringLiteral(" "));
  return t.trimmed();
}

QString NormalizePrenume(const QString& text, const QString& chPrenume) {
  QString t = NormalizeNumeVec(text);
  if (chPrenume.isEmpty()) return t;
  t.replace(u' ', chPrenume);
  const QString twice = chPrenume + chPrenume;
  while (t.contains(twice)) t.replace(twice, chPrenume);
  t = t.trimmed();
  if (t.size() > 1 && t.mid(1, chPrenume.size()) == chPrenume) t.replace(1, chPrenume.size(), QStringLiteral(" "));
  return t;
}

QString GetVecDisplayName(const QString& nume, const QString& prenume, const QString& chPrenume) {
  const QString n = nume.trimmed();
  if (prenume.trimmed().isEmpty()) return n;
  return n + u' ' + NormalizePrenume(prenume, chPrenume);
}

int32_t ReadNrPag(const QString& text) {
  bool ok = false;
  const qlonglong v = text.trimmed().toLongLong(&ok);
  return ok && v >= 1 && v <= 2147483647LL ? int32_t(v) : 2;
}

bool TPVEdit::Side::IsEmpty() const {
  return from < 0 && to < 0 && felMat.isEmpty() && identVec.isEmpty() && obs.isEmpty() && refs.empty();
}

void TPVEdit::Load(const TInfoSuplPV& pv) {
  pers = pv.LstVecPers();
  persIds.clear();
  FNextId = 1;
  for (size_t i = 0; i < pers.size(); ++i) persIds.push_back(FNextId++);
  sides.clear();
  for (const TVecLat& l : pv.LstVecLat()) {
    Side s;
    s.from = l.IndexFrom;
    s.to = l.IndexTo;
    s.felMat = l.FelMat;
    s.identVec = l.IdentVec;
    s.obs = l.Obs;
    for (int32_t ip : l.IndexPers) {
      if (ip < 0 || ip >= int(pers.size())) continue;
      bool seen = false;
      for (const Ref& r : s.refs) seen = seen || r.persId == persIds[ip];
      if (!seen) s.refs.push_back({persIds[ip], DisplayName(ip)});
    }
    sides.push_back(s);
  }
  nrPag = pv.GetNrPag();
}

TInfoSuplPV TPVEdit::Read() const {
  TInfoSuplPV pv;
  pv.Clear();
  const bool noPers = pers.empty() || (pers.size() == 1 && pers[0].IsEmpty());
  if (!noPers)
    for (const TVecPers& p : pers) pv.AddVecPers(p);
  const bool noSides = sides.empty() || (sides.size() == 1 && sides[0].IsEmpty());
  if (!noSides)
    for (const Side& s : sides) {
      TVecLat l;
      l.IndexFrom = s.from;
      l.IndexTo = s.to;
      l.FelMat = s.felMat;
      l.IdentVec = s.identVec;
      l.Obs = s.obs;
      if (!noPers)
        for (const Ref& r : s.refs) {
          const int row = RowOfId(r.persId);
          if (row >= 0 && !l.IndexPers.contains(row)) l.IndexPers.push_back(row);
        }
      pv.AddVecLat(l);
    }
  pv.SetNrPag(nrPag);
  return pv;
}

int TPVEdit::AddPers(int at) {
  at = std::clamp(at, 0, int(pers.size()));
  pers.insert(pers.begin() + at, TVecPers());
  const int id = FNextId++;
  persIds.insert(persIds.begin() + at, id);
  return id;
}

void TPVEdit::DeletePers(int row) {
  if (row < 0 || row >= int(pers.size())) return;
  const int id = persIds[row];
  const QString name = DisplayName(row);
  for (Side& s : sides)
    for (Ref& r : s.refs)
      if (r.persId == id) {
        r.persId = -1;
        r.name = name;
      }
  pers.erase(pers.begin() + row);
  persIds.erase(persIds.begin() + row);
}

void TPVEdit::MovePers(int from, int to) {
  const int n = int(pers.size());
  if (from < 0 || to < 0 || from >= n || to >= n) return;
  std::swap(pers[from], pers[to]);
  std::swap(persIds[from], persIds[to]);
}

QString TPVEdit::DisplayName(int row) const {
  if (row < 0 || row >= int(pers.size())) return {};
  return GetVecDisplayName(pers[row].Nume, pers[row].Prenume, chPrenume);
}

int TPVEdit::RowOfId(int persId) const {
  if (persId < 0) return -1;
  for (size_t i = 0; i < persIds.size(); ++i)
    if (persIds[i] == persId) return int(i);
  return -1;
}

QString TPVEdit::SideNames(int side) const {
  if (side < 0 || side >= int(sides.size())) return {};
  QStringList out;
  for (const Ref& r : sides[side].refs) {
    const int row = RowOfId(r.persId);
    out << (row >= 0 ? DisplayName(row) : QString::fromUtf16(kUnresolvedMark) + r.name);
  }
  return out.join(QStringLiteral(", "));
}

TPVEdit::Pick TPVEdit::PickFor(int side) const {
  Pick p;
  for (size_t i = 0; i < pers.size(); ++i) {
    const QString name = DisplayName(int(i));
    if (name.isEmpty()) continue;
    p.names << name;
    p.persIds.push_back(persIds[i]);
    bool t = false;
    if (side >= 0 && side < int(sides.size()))
      for (const Ref& r : sides[side].refs) t = t || r.persId == persIds[i];
    p.ticked.push_back(t);
  }
  return p;
}

void TPVEdit::SetSideNeighbours(int side, const std::vector<int>& tickedIds) {
  if (side < 0 || side >= int(sides.size())) return;
  std::vector<Ref> refs;
  for (int id : tickedIds) {
    bool seen = false;
    for (const Ref& r : refs) seen = seen || r.persId == id;
    const int row = RowOfId(id);
    if (!seen && row >= 0) refs.push_back({id, DisplayName(row)});
  }
  sides[side].refs = refs;
}

QStringList TPVEdit::Unresolved() const {
  QStringList out;
  for (size_t i = 0; i < sides.size(); ++i)
    for (const Ref& r : sides[i].refs)
      if (RowOfId(r.persId) < 0) out << QStringLiteral("%1: %2").arg(i + 1).arg(r.name);
  return out;
}

}  // namespace plovit::cadastre

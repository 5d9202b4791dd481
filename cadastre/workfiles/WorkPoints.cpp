#include "WorkPoints.h"

#include "FctStr.h"
#include "FisCoo.h"
#include "ModelSettings.h"
#include "Geometry.h"
#include "Parcela.h"
#include "ProcessFlag.h"

namespace plovit::cadastre {

std::function<bool()> WorkStopWatch() {
  if (!ProcessRunning.load()) return {};
  return [] { return ProcessRunning.load(); };
}

void WorkCooToPoints(TCoo& coo, bool workWithPts, std::vector<TParcPoint>& out) {
  out.clear();
  coo.ElimPcteComune(GetNrZecCooRound() + 1, true, QString(), {});
  if (workWithPts) coo.ReordoneazaPcte();
  out.reserve(size_t(coo.Size()));
  for (int i = 0; i < coo.Size(); ++i) {
    const TRecCoo e = coo.GetE(i);
    TParcPoint p;
    p.SetNoPt(e.dp);
    p.X = e.y;  // the list keeps the axes swapped
    p.Y = e.x;
    out.push_back(p);
  }
}

TRenumCounter::TRenumCounter(const QString& startNr) {
  QString number;
  SplitNameNumber(startNr.trimmed(), Prefix, number, Suffix);
  bool ok = false;
  const qlonglong n = number.toLongLong(&ok);
  Next = ok ? n : 1;
}

bool RenumParcelPoints(TParcela& outline, TParcela& registry, TRenumCounter& counter, bool takeCoords) {
  const int n = outline.CountPoint();
  for (int i = 0; i < n; ++i) {
    TParcPoint p = outline.GetPoint(i);
    const int found = registry.FindPoint(p);
    if (found >= 0) {
      const TParcPoint known = registry.GetPoint(found);
      p.SetNoPt(known.FNoPt);
      if (takeCoords) p.X = known.X, p.Y = known.Y;
    } else {
      p.SetNoPt(counter.Take());
      registry.AddPoint(p);
    }
    outline.SetPoint(i, p);
  }
  return n > 0;
}

TOverlapLat::TOverlapLat() : FLstPolyCount{0} {}

void TOverlapLat::AddPolyCount(int polyCount) { FLstPolyCount.push_back(FLstPolyCount.back() + std::max(polyCount, 0)); }

void TOverlapLat::SetCountFromPolyCount() { SetCount(FLstPolyCount.back()); }

void TOverlapLat::SetCount(int value) {
  value = std::max(value, 0);
  FVectPoly.resize(size_t(value), -1);
  FVectLat.resize(size_t(value), -1);
  FCount = value;
}

int TOverlapLat::GetLatIndex(int idxPL, int idxVX) const {
  if (idxPL < 0 || idxPL >= PolyCount()) return -1;
  const int slot = FLstPolyCount[size_t(idxPL)] + idxVX;
  return slot >= 0 && slot < FCount ? slot : -1;
}

int TOverlapLat::GetPolyLatCount(int idxPL) const {
  if (idxPL < 0 || idxPL >= PolyCount()) return 0;
  return FLstPolyCount[size_t(idxPL) + 1] - FLstPolyCount[size_t(idxPL)];
}

void TOverlapLat::SetLatIndex(int idxPL1, int idxVX1, int idxPL2, int idxVX2) {
  const int s1 = GetLatIndex(idxPL1, idxVX1), s2 = GetLatIndex(idxPL2, idxVX2);
  if (s1 < 0 || s2 < 0) return;
  FVectPoly[size_t(s1)] = idxPL2, FVectLat[size_t(s1)] = idxVX2;
  FVectPoly[size_t(s2)] = idxPL1, FVectLat[size_t(s2)] = idxVX1;
}

bool TOverlapLat::IsLatOverlap(int idxPL, int idxVX) const {
  const int s = GetLatIndex(idxPL, idxVX);
  return s >= 0 && FVectPoly[size_t(s)] >= 0 && FVectLat[size_t(s)] >= 0;
}

bool TOverlapLat::IsPolyOverlap(int idxPL1, int idxPL2) const {
  const int n = GetPolyLatCount(idxPL1);
  for (int i = 0; i < n; ++i) {
    const int s = GetLatIndex(idxPL1, i);
    if (s >= 0 && FVectPoly[size_t(s)] == idxPL2) return true;
  }
  return false;
}

bool TOverlapLat::HasNoOverlapPoly(int idxPL) const {
  if (FCount == 0) return false;
  const int n = GetPolyLatCount(idxPL);
  for (int i = 0; i < n; ++i)
    if (!IsLatOverlap(idxPL, i)) return true;
  return false;
}

bool TOverlapLat::GetNoOverlapPoly(int idxPL, const TPoly2D* fromPoly, TPoly2D* outPoly) const {
  if (!outPoly || !fromPoly || fromPoly->Count() == 0 || FCount == 0) return false;
  outPoly->Clear();
  outPoly->SetClosed(false);
  const int sides = GetPolyLatCount(idxPL);
  const int pts = fromPoly->Count();
  int start = -1;
  for (int i = 0; i < sides && start < 0; ++i)
    if (!IsLatOverlap(idxPL, i)) start = i;
  if (start < 0) return false;
  // The run goes on past the last side with side 0, up to the first shared
  // side (never round more than once).
  for (int k = 0; k < sides; ++k) {
    const int i = (start + k) % sides;
    if (IsLatOverlap(idxPL, i)) break;
    const TPt2DRec a = fromPoly->GetPoint(i % pts), b = fromPoly->GetPoint((i + 1) % pts);
    if (outPoly->Count() == 0) outPoly->AddPoint(a.X, a.Y);
    outPoly->AddPoint(b.X, b.Y);
  }
  return outPoly->Count() > 1;
}

}  // namespace plovit::cadastre

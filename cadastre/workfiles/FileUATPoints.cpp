// The points, renumbering, outer contour and land check of a UAT work.
#include "FileUAT.h"

#include "FisCoo.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "ProcessFlag.h"
#include "WorkPoints.h"

#include <memory>
#include <utility>
#include <vector>

namespace plovit::cadastre {

void TFileUAT::GetAllPoints(bool workWithPts, std::vector<TParcPoint>& lstPoint) {
  lstPoint.clear();
  if (FSectors->IsEmpty()) return;
  if (FProgress) FProgress->Start(0);
  TCoo coo(QString(), u' ', kTipBlank, 1, GetNrZecCooRound(), GetNrZecCooRound(), 3, 3, puMeter, false, false);
  auto addTable = [&](const TWorkRowStore& t) {
    for (int r = t.FixedRows(); r < t.RowCount(); ++r)
      if (const TParcela* p = t.Outline(r); p && !t.RowIsEmpty(r)) p->AddPointsToCoo(&coo);
  };
  addTable(*FSectors);
  if (FLimits) addTable(*FLimits);
  WorkCooToPoints(coo, workWithPts, lstPoint);

  if (FProgress) FProgress->Finish();
}

bool TFileUAT::HasPoints() const {
  for (int r = FSectors->FixedRows(); r < FSectors->RowCount(); ++r)
    if (const TParcela* p = FSectors->Outline(r); p && p->CountPoint() > 0 && !FSectors->RowIsEmpty(r)) return true;
  return false;
}

namespace {

// The same names at the same places, in the same order.
bool SamePoints(const TParcela& a, const TParcela& b) {
  if (a.CountPoint() != b.CountPoint()) return false;
  for (int i = 0; i < a.CountPoint(); ++i) {
    const TParcPoint &p = a.GetPoint(i), &q = b.GetPoint(i);
    if (p.FNoPt != q.FNoPt || p.X != q.X || p.Y != q.Y) return false;
  }
  return true;
}

}  // namespace

bool TFileUAT::RenumPoints(const QString& startNr) {
  if (FSectors->IsEmpty()) return false;
  TRenumCounter counter(startNr);
  TParcela registry;
  bool any = false;
  const int n = FSectors->RowCount() - 1 + (FLimits ? FLimits->RowCount() - 1 : 0);
  if (FProgress) FProgress->Start(n);
  // Each table's outlines renumbered in copies that replace them as one step
  // of its history, so that undo gives the old names back: the sectors' in
  // the work's, the limits' (numbered after the sectors) in the limits'.
  auto renumTable = [&](TWorkRowStore& t) {
    std::vector<std::pair<int, std::unique_ptr<TParcela>>> renumbered;
    for (int r = t.FixedRows(); r < t.RowCount(); ++r) {
      if (FProgress) FProgress->Step();
      const TParcela* old = t.Outline(r);
      if (!old || t.RowIsEmpty(r)) continue;
      auto copy = std::make_unique<TParcela>();
      copy->CopyFrom(old);
      if (RenumParcelPoints(*copy, registry, counter, true) && !SamePoints(*old, *copy))
        renumbered.emplace_back(r, std::move(copy));
    }
    if (renumbered.empty()) return;
    any = true;
    t.BeginUpdate();
    t.BeginUndoStep();
    for (auto& [r, p] : renumbered) t.SetOutlineRecorded(r, std::move(p));
    t.EndUndoStep();
    t.EndUpdate();
  };
  renumTable(*FSectors);
  if (FLimits) renumTable(*FLimits);
  if (FProgress) FProgress->Finish();
  return any;
}

void TFileUAT::GetBigConturUAT(TPoly2D& polyContur, int& nrErr, int& rowErr) {
  if (FSectors->IsEmpty()) return;
  std::vector<std::unique_ptr<TPoly2D>> owned;
  TLstPoly2D polys(size_t(FSectors->RowCount()), nullptr);
  for (int r = FSectors->FixedRows(); r < FSectors->RowCount(); ++r)
    if (const TParcela* p = FSectors->Outline(r); p && p->CountPoint() > 0) {
      owned.push_back(std::make_unique<TPoly2D>());
      p->SaveToPoly2D(owned.back().get());
      owned.back()->SetClosed(true);
      polys[size_t(r)] = owned.back().get();
    }
  MakeOutlinePoly(polys, &polyContur, false, FInfo.AcceptGoluri, nrErr, rowErr,
                  WorkStopWatch());
}

void TFileUAT::GetBigConturUAT(TPoly2D& polyContur) {
  int e = 0, r = 0;
  GetBigConturUAT(polyContur, e, r);
}

bool TFileUAT::CheckTeren(int& errRow, int& countPoints, bool& hasTeren) const {
  hasTeren = false;
  countPoints = 0;
  errRow = -1;
  for (int r = FSectors->FixedRows(); r < FSectors->RowCount(); ++r) {
    if (FSectors->RowIsEmpty(r)) continue;
    const TParcela* p = FSectors->Outline(r);
    hasTeren = p != nullptr;
    countPoints = p ? p->CountPoint() : 0;
    if (!p || countPoints < 3) {
      errRow = r;
      return false;
    }
  }
  return true;
}

}  // namespace plovit::cadastre

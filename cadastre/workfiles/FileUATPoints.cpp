// The points, renumbering, outer contour and land check of a UAT work.
#include "FileUAT.h"

#include "FisCoo.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "ProcessFlag.h"
#include "WorkPoints.h"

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

bool TFileUAT::RenumPoints(const QString& startNr) {
  if (FSectors->IsEmpty()) return false;
  TRenumCounter counter(startNr);
  TParcela registry;
  bool any = false;
  FSectors->BeginUpdate();
  const int n = FSectors->RowCount() - 1 + (FLimits ? FLimits->RowCount() - 1 : 0);
  if (FProgress) FProgress->Start(n);
  auto renumTable = [&](TWorkRowStore& t) {
    for (int r = t.FixedRows(); r < t.RowCount(); ++r) {
      if (FProgress) FProgress->Step();
      if (!t.Outline(r) || t.RowIsEmpty(r)) continue;
      if (RenumParcelPoints(*t.OutlineToChange(r), registry, counter, true)) {
        any = true;
        t.SetModified(true);
      }
    }
  };
  renumTable(*FSectors);
  if (FLimits) renumTable(*FLimits);
  FSectors->EndUpdate();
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

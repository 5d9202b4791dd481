// The points, renumbering, outer contour and land checks of a sector or
// multiple-cadastre work.
#include "FileDocCad.h"

#include "FisCoo.h"
#include "Imobil.h"
#include "Imobile.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "ProcessFlag.h"
#include "WorkPoints.h"

namespace plovit::cadastre {

namespace {

// The property of column 10 of a sector row, or the first property of a
// multiple-cadastre row.
struct TPointsRowProps {
  TImobil Imob;
  TImobile Imobile;
  bool Loaded = false;
  TPointsRowProps(const QString& csv, bool isSectCad) {
    if (csv.isEmpty()) return;
    Loaded = isSectCad ? Imob.LoadFromCsvString(csv, ChCsvGrid) : Imobile.LoadFromCsvString(csv, ChCsvGrid);
  }
  TImobil* First(bool isSectCad) {
    if (!Loaded) return nullptr;
    if (isSectCad) return &Imob;
    return Imobile.Count() > 0 ? Imobile.GetImobil(0) : nullptr;
  }
};

}  // namespace

void TFileDocCad::GetBigConturSC(TPoly2D& polyContur, int& nrErr, int& rowErr) {
  nrErr = 0;
  rowErr = 0;
  std::vector<std::unique_ptr<TPoly2D>> owned;
  TLstPoly2D polys;
  for (int r = GetFirstRow(); r <= GetLastRow(); ++r) {
    if (const TParcela* p = FRows->Outline(r); p && p->CountPoint() > 0) {
      owned.push_back(std::make_unique<TPoly2D>());
      p->SaveToPoly2D(owned.back().get());
      owned.back()->SetClosed(true);
      polys.push_back(owned.back().get());
    } else {
      polys.push_back(nullptr);
    }
  }
  GetBigConturOf(polys, polyContur, nrErr, rowErr);
}

void TFileDocCad::GetBigConturOf(const TLstPoly2D& polys, TPoly2D& polyContur, int& nrErr, int& rowErr) const {
  nrErr = 0;
  rowErr = 0;
  MakeOutlinePoly(polys, &polyContur, false, FInfo.AcceptGoluri, nrErr, rowErr, WorkStopWatch());
  if (nrErr > 0) rowErr += 1;
}

void TFileDocCad::GetAllPoints(bool workWithPts, std::vector<TParcPoint>& lstPoint) {
  lstPoint.clear();
  if (FRows->IsEmpty()) return;
  ProgressStart(0);
  TCoo coo(QString(), u' ', kTipBlank, 1, GetNrZecCooRound(), GetNrZecCooRound(), 3, 3, puMeter, false, false);
  for (int r = GetFirstRow(); r <= GetLastRow(); ++r) {
    if (FRows->RowIsEmpty(r)) continue;
    const TParcela* outline = FRows->Outline(r);
    if (outline) outline->AddPointsToCoo(&coo);
    TPointsRowProps props(GetCell(wcImobil, r), FIsSectCad);
    if (!props.Loaded) continue;
    auto addImob = [&](const TImobil* imob, bool skipLand) {
      for (int i = 0; i < imob->Parcele.Count(); ++i) {
        const TParcela* p = imob->GetParcela(i);
        if (p && !(skipLand && p->IsTeren())) p->AddPointsToCoo(&coo);
      }
    };
    if (FIsSectCad) {
      addImob(&props.Imob, outline != nullptr);
    } else {
      for (int k = 0; k < props.Imobile.Count(); ++k)
        if (const TImobil* imob = props.Imobile.GetImobil(k)) addImob(imob, k == 0 && outline != nullptr);
    }
  }
  WorkCooToPoints(coo, workWithPts, lstPoint);

  ProgressFinish();
}

bool TFileDocCad::HasPoints() const {
  for (int r = GetFirstRow(); r <= GetLastRow(); ++r) {
    if (FRows->RowIsEmpty(r)) continue;
    if (const TParcela* p = FRows->Outline(r); p && p->CountPoint() > 0) return true;
    TPointsRowProps props(GetCell(wcImobil, r), FIsSectCad);
    if (TImobil* imob = props.First(FIsSectCad); imob && imob->HasTeren() && imob->GetParcelaTeren()->CountPoint() > 0)
      return true;
  }
  return false;
}

bool TFileDocCad::RenumPoints(const QString& startNr) {
  if (FRows->IsEmpty()) return false;
  TRenumCounter counter(startNr);
  TParcela registry;
  bool any = false;
  FRows->BeginUpdate();
  FRows->BeginUndoStep();
  ProgressStart(GetLastRow() - GetFirstRow() + 1);
  for (int r = GetFirstRow(); r <= GetLastRow(); ++r) {
    ProgressStep();
    if (FRows->RowIsEmpty(r)) continue;
    // The outline renumbered in a copy that replaces it as a command of the
    // step, so that undo gives its old names back with the property's.
    std::unique_ptr<TParcela> renumbered;
    if (const TParcela* old = FRows->Outline(r)) {
      renumbered = std::make_unique<TParcela>();
      renumbered->CopyFrom(old);
      if (RenumParcelPoints(*renumbered, registry, counter, false)) any = true;
      else renumbered.reset();
    }
    const TParcela* outline = renumbered ? renumbered.get() : FRows->Outline(r);
    const auto putOutline = [&] {
      if (renumbered) FRows->SetOutlineRecorded(r, std::move(renumbered));
    };
    const QString csv = GetCell(wcImobil, r);
    if (csv.isEmpty()) {
      putOutline();
      continue;
    }
    TPointsRowProps props(csv, FIsSectCad);
    if (!props.Loaded) {
      putOutline();
      continue;
    }
    bool changed = outline && outline->CountPoint() > 0;
    auto renumImob = [&](TImobil* imob, bool landFromOutline) {
      for (int i = 0; i < imob->Parcele.Count(); ++i) {
        TParcela* p = imob->GetParcela(i);
        if (!p) continue;
        if (p->IsTeren() && landFromOutline) {
          p->ClearPoints();
          p->AddPoints(outline->LstPoint());
          changed = true;
        } else if (p->CountPoint() > 0) {
          RenumParcelPoints(*p, registry, counter, false);
          changed = true;
        }
      }
    };
    const bool hasOutline = outline && outline->CountPoint() > 0;
    if (FIsSectCad) {
      renumImob(&props.Imob, hasOutline);
    } else {
      for (int k = 0; k < props.Imobile.Count(); ++k) {
        TImobil* imob = props.Imobile.GetImobil(k);
        if (!imob) continue;
        if (hasOutline && k > 0) {
          // The land of the row is that of the first property; the later
          // properties keep their land as it is.
          for (int i = 0; i < imob->Parcele.Count(); ++i)
            if (TParcela* p = imob->GetParcela(i); p && !p->IsTeren() && p->CountPoint() > 0) {
              RenumParcelPoints(*p, registry, counter, false);
              changed = true;
            }
          continue;
        }
        renumImob(imob, hasOutline && k == 0);
      }
    }
    if (changed) {
      const QString text = FIsSectCad ? props.Imob.SaveToCsvString(ChCsvGrid) : props.Imobile.SaveToCsvString(ChCsvGrid);
      if (text != csv) FRows->SetCellRecorded(wcImobil, r, text);
      any = true;
    }
    putOutline();
  }
  FRows->EndUndoStep();
  FRows->EndUpdate();
  ProgressFinish();
  // The renumbering is one step of the history: it marks the work itself.
  return any;
}

bool TFileDocCad::CheckTerenImob(int row, bool isSectCad, int& countPoints, bool& hasTeren) const {
  countPoints = 0;
  hasTeren = false;
  if (FRows->RowIsEmpty(row)) return true;
  if (const TParcela* p = FRows->Outline(row)) {
    hasTeren = true;
    countPoints = p->CountPoint();
  }
  if (countPoints == 0) {
    TPointsRowProps props(GetCell(wcImobil, row), isSectCad);
    if (TImobil* imob = props.First(isSectCad); imob && imob->HasTeren()) {
      hasTeren = true;
      countPoints = imob->GetParcelaTeren()->CountPoint();
    }
  }
  // A land outline needs three points at least.
  return hasTeren && countPoints > 2;
}

bool TFileDocCad::CheckTerenAll(bool isSectCad, int& errRow, int& countPoints, bool& hasTeren) {
  errRow = -1;
  countPoints = 0;
  hasTeren = false;
  TWorkProgressRun run(FProgress, GetLastRow() - GetFirstRow() + 1);
  for (int r = GetFirstRow(); r <= GetLastRow(); ++r) {
    ProgressStep();
    if (!CheckTerenImob(r, isSectCad, countPoints, hasTeren)) {
      errRow = r;
      return false;
    }
  }
  return true;
}

bool TFileDocCad::CheckTerenImobSC(int row, int& countPoints, bool& hasTeren) const {
  return CheckTerenImob(row, true, countPoints, hasTeren);
}

bool TFileDocCad::CheckTerenImobCM(int row, int& countPoints, bool& hasTeren) const {
  return CheckTerenImob(row, false, countPoints, hasTeren);
}

bool TFileDocCad::CheckTerenSC(int& errRow, int& countPoints, bool& hasTeren) {
  return CheckTerenAll(true, errRow, countPoints, hasTeren);
}

bool TFileDocCad::CheckTerenCM(int& errRow, int& countPoints, bool& hasTeren) {
  return CheckTerenAll(false, errRow, countPoints, hasTeren);
}

}  // namespace plovit::cadastre

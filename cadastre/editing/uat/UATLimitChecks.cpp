#include "UATLimitChecks.h"

#include <algorithm>

#include "FctStr.h"
#include "Imobil.h"
#include "Imobile.h"
#include "Parcela.h"
#include "UATLimits.h"
#include "WorkRowStore.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {

namespace {

TLimVerdictUAT Refusal(int no, int col, int row, const QString& a1 = QString(), const QString& a2 = QString()) {
  return {no, a1, a2, col, row};
}

// A row of a kind must have points before an action takes it.
TLimVerdictUAT PointsVerdict(const TWorkRowStore& rows, int row) {
  if (GetTipLimUAT(rows, row) != -1 && !HasLimitPoints(rows, row))
    return Refusal(3021, kLimColHandle, row, QString::number(row));
  return {};
}

}  // namespace

TLimVerdictUAT LimRowActionVerdictUAT(const TWorkRowStore& rows, const TLimSelUAT& sel, bool needRow) {
  if (needRow && !sel.OneWholeRow()) return Refusal(3003, 0, 0);
  if (rows.Cell(kLimColKind, sel.Row).trimmed().isEmpty()) return Refusal(3006, kLimColKind, sel.Row);
  return {};
}

TLimVerdictUAT LimLocalityVerdictUAT(const TWorkRowStore& rows, int row, int32_t sirutaUAT,
                                     const TLocalityOfUAT& localityOf) {
  const QString loc = rows.Cell(kLimColVec, row).trimmed();
  if (loc.isEmpty()) return Refusal(3022, kLimColVec, row, QString::number(row));
  if (sirutaUAT > 0 && localityOf && localityOf(sirutaUAT, loc) == 0)
    return Refusal(3023, kLimColVec, row, loc, QString::number(row));
  return {};
}

TLimNotationPlanUAT LimNotationPlanUAT(const TWorkRowStore& rows, int row, int32_t sirutaUAT,
                                       const TLocalityOfUAT& localityOf) {
  TLimNotationPlanUAT p;
  p.Kind = GetTipLimUAT(rows, row);
  p.Locality = rows.Cell(kLimColVec, row).trimmed();
  p.Verdict = PointsVerdict(rows, row);
  if (p.Verdict.Ok() && p.Kind == tluIntravilan) p.Verdict = LimLocalityVerdictUAT(rows, row, sirutaUAT, localityOf);
  if (!p.Verdict.Ok()) return p;
  if (p.Kind == tluUAT) {
    p.Vec = ReadVecLimCellUAT(rows.Cell(kLimColVec, row));
    if (p.Vec.IsEmpty()) {
      p.Verdict = Refusal(3007, kLimColVec, row);
      return p;
    }
  }
  const bool kindTakes = p.Kind == tluUAT || p.Kind == tluIntravilan || p.Kind == tluCoridor;
  p.Takes = kindTakes && HasLimitPoints(rows, row);
  if (p.Takes) p.Outline = rows.Outline(row);
  return p;
}

TLimIntravPlanUAT LimIntravPlanUAT(const TWorkRowStore& rows, int row, TLimCheckIntravType type, int32_t sirutaUAT,
                                   const TLocalityOfUAT& localityOf) {
  TLimIntravPlanUAT p;
  std::vector<int> intrav;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    if (rows.RowIsEmpty(r) || GetTipLimUAT(rows, r) != tluIntravilan) continue;
    p.Verdict = PointsVerdict(rows, r);
    if (p.Verdict.Ok()) p.Verdict = LimLocalityVerdictUAT(rows, r, sirutaUAT, localityOf);
    if (!p.Verdict.Ok()) return p;
    intrav.push_back(r);
  }
  if (type == lciChkOutIntrav) {
    for (int r : intrav) p.Limits.push_back(rows.Outline(r));
  } else {
    p.Limits = LimOutlinesUAT(rows, row, row);
  }
  p.Locality = rows.Cell(kLimColVec, row).trimmed();
  p.IntravRow = GetTipLimUAT(rows, row) == tluIntravilan;
  return p;
}

std::vector<const TParcela*> LimOutlinesUAT(const TWorkRowStore& rows, int first, int last) {
  std::vector<const TParcela*> out;
  for (int r = first; r <= last; ++r)
    if (HasLimitPoints(rows, r)) out.push_back(rows.Outline(r));
  return out;
}

QString LimAreaTextUAT(const TParcela* outline) {
  return outline && outline->CountPoint() > 0 ? RealToStrGen(outline->Area()) : QString();
}

void RefreshLimAreasUAT(TWorkRowStore& rows) {
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    const QString area = LimAreaTextUAT(rows.Outline(r));
    if (rows.Cell(kLimColArea, r) != area) rows.SetCell(kLimColArea, r, area);
  }
}

bool SetLimOutlineUAT(TWorkRowStore& rows, int row, std::unique_ptr<TParcela> outline, const QString* handle) {
  if (!outline || row < rows.FixedRows() || row >= rows.RowCount()) return false;
  const QString area = LimAreaTextUAT(outline.get());
  rows.BeginUndoStep();
  if (handle) rows.SetCellRecorded(kLimColHandle, row, *handle);
  rows.SetOutlineRecorded(row, std::move(outline));
  rows.SetCellRecorded(kLimColArea, row, area);
  rows.EndUndoStep();
  return true;
}

void ClearLimBlockUAT(TWorkRowStore& rows, int left, int top, int right, int bottom) {
  rows.BeginUndoStep();
  for (int r = std::max(top, rows.FixedRows()); r <= bottom && r < rows.RowCount(); ++r)
    for (int c = std::max(left, kLimColHandle); c <= right && c < rows.ColCount(); ++c) {
      rows.SetCellRecorded(c, r, QString());
      if (c == kLimColHandle && rows.Outline(r)) rows.SetOutlineRecorded(r, nullptr);
    }
  rows.EndUndoStep();
}

bool ApplyDeletedLimitsUAT(const QStringList& lines, TWorkRowStore& rows, int top, int bottom) {
  if (lines.size() < 2 || lines[0].trimmed() != u"DEL_ENTS") return false;
  rows.BeginUndoStep();
  for (int i = 1; i < lines.size(); ++i) {
    const QString h = lines[i].trimmed();
    if (h.isEmpty()) continue;
    for (int r = std::max(top, rows.FixedRows()); r <= bottom && r < rows.RowCount(); ++r) {
      if (rows.Cell(kLimColHandle, r).trimmed().compare(h, Qt::CaseInsensitive) != 0) continue;
      if (rows.Outline(r)) rows.SetOutlineRecorded(r, nullptr);
      rows.SetCellRecorded(kLimColHandle, r, QString());
      rows.SetCellRecorded(kLimColArea, r, QString());
      break;
    }
  }
  rows.EndUndoStep();
  return true;
}

std::vector<TParcelLabelUAT> TakeParcelLabelsUAT(TImobile& found) {
  std::vector<TParcelLabelUAT> out;
  for (int i = 0; i < found.Count(); ++i) {
    TImobil* im = found[i];
    if (!im) continue;
    if (TParcela* p = im->GetParcela(0)) {
      p->SetCentroid(false);
      const bool own = p->FHasXYeti;
      out.push_back({own ? p->FXeti : p->FXcen, own ? p->FYeti : p->FYcen, own ? p->FOeti : p->FOcen, im->FIdTeren});
    }
    im->FIdxTab = i;
    im->FIdTeren.clear();
    im->FHtxteti = 0;
  }
  return out;
}

}  // namespace plovit::cadastre::editing

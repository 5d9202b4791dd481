#include "UATDeliveryRows.h"

#include <algorithm>

#include "FileUAT.h"
#include "GenUATRules.h"
#include "Parcela.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

TPoly2D UATOutlineOf(const TParcela* outline) {
  TPoly2D poly;
  if (!outline) return poly;
  for (int k = 0; k < outline->CountPoint(); ++k)
    poly.AddPoint(outline->GetPoint(k).X, outline->GetPoint(k).Y, 0);
  return poly;
}

bool UATDeliveryRange(int fixedRows, int rowCount, int selTop, int selBottom, bool rectif, int& top, int& bottom) {
  top = fixedRows;
  bottom = rowCount - 1;
  if (rectif || selBottom <= selTop || (selTop <= top && selBottom >= bottom)) return false;
  top = std::max(top, selTop);
  bottom = std::min(bottom, selBottom);
  return true;
}

void UATDeliverySectors(TDeliveryUATWork& w, const TWorkRowStore& rows, int top, int bottom,
                        const std::function<QString(int row)>& fileOf,
                        const std::map<int, std::vector<int>>* rectifRows) {
  for (int row = top; row <= bottom; ++row) {
    if (rows.RowIsEmpty(row) || rows.Cell(kUATColFile, row).trimmed().isEmpty()) continue;
    TDeliveryUATSector s;
    s.Row = row;
    s.SectNr = rows.Cell(kUATColSectNr, row).trimmed();
    s.File = fileOf(row);
    s.ImobCount = rows.Cell(kUATColImobCount, row).toInt();
    s.Outline = UATOutlineOf(rows.Outline(row));
    if (rectifRows) {
      const auto it = rectifRows->find(row);
      if (it == rectifRows->end()) continue;
      s.RectifRows = it->second;
    }
    w.Sectors.push_back(std::move(s));
  }
}

void UATDeliveryLimits(TDeliveryUATWork& w, const TWorkRowStore& limits) {
  for (int row = limits.FixedRows(); row < limits.RowCount(); ++row) {
    TDeliveryUATLimit l;
    l.Kind = limits.Cell(kUATLimitColKind, row).toInt();
    if (l.Kind != 1 && l.Kind != 2) continue;
    l.Descr = limits.Cell(2, row);
    l.Tarla = limits.Cell(kUATLimitColVec, row);
    l.Outline = UATOutlineOf(limits.Outline(row));
    w.Limits.push_back(std::move(l));
  }
}

}  // namespace plovit::cadastre::editing

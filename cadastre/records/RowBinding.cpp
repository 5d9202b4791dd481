#include "RowBinding.h"

#include "MsgVUD.h"

namespace plovit::cadastre {

TRowBinding::TRowBinding(TRowHost host, int col, int row) : FHost(std::move(host)), FCol(col), FRow(row) {
  if (FHost.Cell && FHost.RowCount && row > 0 && row < FHost.RowCount()) FIdTeren = FHost.Cell(kRowIdCol, row);
}

bool TRowBinding::StillBound() const {
  if (!FHost.Cell || !FHost.RowCount || FRow <= 0 || FRow >= FHost.RowCount()) return false;
  return FHost.Cell(kRowIdCol, FRow) == FIdTeren;
}

bool TRowBinding::Write(const QString& text) const {
  if (!CanWrite()) return true;
  if (!StillBound()) {
    ShowMsgVUD(3024);
    return false;
  }
  FHost.WriteCell(FCol, FRow, text);
  return true;
}

void TRowBinding::Activate() const {
  if (FHost.SetCurrentCell && FHost.RowCount && FRow > 0 && FRow < FHost.RowCount()) FHost.SetCurrentCell(FCol, FRow);
}

}  // namespace plovit::cadastre

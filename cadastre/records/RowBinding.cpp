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
    ShowMsgVUD(FRefusalMsg);
    return false;
  }
  FHost.WriteCell(FCol, FRow, text);
  return true;
}

bool TRowBinding::WriteCells(const QList<QPair<int, QString>>& cells, const std::function<void()>& beforeWrite) const {
  if (!CanWrite()) return true;
  if (!StillBound()) {
    ShowMsgVUD(FRefusalMsg);
    return false;
  }
  if (FHost.Group) FHost.Group(true);
  if (beforeWrite) beforeWrite();
  for (const auto& [col, text] : cells) FHost.WriteCell(col, FRow, text);
  if (FHost.Group) FHost.Group(false);
  return true;
}

void TRowBinding::Activate() const {
  if (FHost.SetCurrentCell && FHost.RowCount && FRow > 0 && FRow < FHost.RowCount()) FHost.SetCurrentCell(FCol, FRow);
}

}  // namespace plovit::cadastre

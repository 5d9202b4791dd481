// An editor's grid showing the rows of a work (module WorkGridView): the grid
// keeps no cell of the work; every text and integer it paints, and every
// change it makes, is the rows' (the document's, WorkDocument.h). The outline
// of a row is the object of its column 1, the row mark and the UAT file time
// stamp the integers of their cells; the header rows' objects (the sort
// marks) are the view's own. A change made to the rows by anyone else (a
// command of the work's stack, a load) is shown at once; the grid's Modified
// follows the work's stack. The grid's own undo recording stays off for the
// rows (their history is the work's); a load clears it.
#pragma once

#include "WorkRowStore.h"
#include "XStringGrid.h"

#include <map>
#include <memory>
#include <vector>

namespace plovit::cadastre::gui {

class TWorkGridView final : public TGridCellData, public TWorkRowView {
 public:
  // The grid's column count and header texts as they are become the
  // rows' header (rows takes the grid's column count when it has none);
  // the grid then shows rows, which outlive the view.
  TWorkGridView(TXStringGrid* grid, TMemRowStore& rows);
  ~TWorkGridView() override;
  TWorkGridView(const TWorkGridView&) = delete;
  TWorkGridView& operator=(const TWorkGridView&) = delete;

  TXStringGrid* Grid() const { return FGrid; }
  TMemRowStore& Rows() const { return FRows; }

  // ---- TGridCellData: the grid's reads and writes
  int ColCount() const override { return FRows.ColCount(); }
  int RowCount() const override { return FRows.RowCount(); }
  QString Text(int col, int row) const override { return FRows.Cell(col, row); }
  void SetText(int col, int row, const QString& text) override;
  TCellObject Object(int col, int row) const override;
  void SetObject(int col, int row, TCellObject obj) override;
  void SetSize(int cols, int rows) override;
  void InsertRow(int row) override;
  void RemoveRow(int row) override;
  void MoveRow(int from, int to) override;
  void SwapRows(int a, int b) override;
  void SwapCols(int a, int b) override;
  void MoveCol(int from, int to) override;
  void PermuteRows(int first, int fromCol, const std::vector<int>& order) override;

  // ---- TWorkRowView: the rows changed by others
  void RowsChanged() override;
  void RowsReplaced() override;
  void CellsChanged() override;
  void UpdateBegun() override;
  void UpdateEnded() override;
  void ColEditableChanged(int col, bool editable) override;
  int ColEditableInView(int col) const override;
  void CellSelected(int col, int row) override;

 private:
  // The grid's own change: the rows' notices are not sent back to it.
  class TBusy;
  bool FixedRow(int row) const { return row < FGrid->FixedRows(); }
  // An outline the grid let go of, kept alive until the view goes (a
  // pointer to it may still be held by a caller of the grid).
  void Bury(std::unique_ptr<TParcela> p);
  void PutTag(int col, int row, TCellObject obj);
  TXStringGrid* FGrid;
  TMemRowStore& FRows;
  int FBusy = 0;
  int FObserver = 0;
  int FUpdateDepth = 0;
  std::map<std::pair<int, int>, TCellObject> FHeaderObjs;  // (row, col)
  std::vector<std::unique_ptr<TParcela>> FBuried;
};

}  // namespace plovit::cadastre::gui

// The rows of a work shown in an editor's grid (module WorkGridStore): the
// row store of the work objects (cadastre/workfiles, WorkRowStore.h) over a
// TXStringGrid. The outline of a row is the object of its column 1 and is
// owned by the adapter, so it follows its row when the grid sorts or moves
// rows; the row mark and the UAT file time stamp are the integer objects of
// their cells. A user's edit (renumbering) goes through the grid's recorded
// setter, grouped into one step of the grid's undo manager; a load replaces
// the rows without recording and starts a new history. Also the progress
// bar of the editors as the work objects' progress.
#pragma once

#include "WorkRowStore.h"

#include <memory>
#include <unordered_map>

namespace plovit {
class TXStringGrid;
}
namespace plovit::ui {
class TProgressBarProc;
}

namespace plovit::cadastre {

class TWorkGridStore : public TWorkRowStore {
 public:
  explicit TWorkGridStore(TXStringGrid* grid);
  ~TWorkGridStore() override;
  TWorkGridStore(const TWorkGridStore&) = delete;
  TWorkGridStore& operator=(const TWorkGridStore&) = delete;

  TXStringGrid* Grid() const { return FGrid; }
  int ColCount() const override;
  int RowCount() const override;
  int FixedCols() const override;
  int FixedRows() const override;
  QString Cell(int col, int row) const override;
  void SetCell(int col, int row, const QString& text) override;
  void SetCellRecorded(int col, int row, const QString& text) override;
  TParcela* Outline(int row) const override;
  void SetOutline(int row, std::unique_ptr<TParcela> outline) override;
  int64_t CellTag(int col, int row) const override;
  void SetCellTag(int col, int row, int64_t value) override;
  bool Modified() const override;
  void SetModified(bool value) override;
  void BeginUndoStep() override;
  void EndUndoStep() override;
  void BeginUpdate() override;
  void EndUpdate() override;
  void SetColEditable(int col, bool editable) override;
  bool ColEditable(int col) const override;
  void TakeRows(TMemRowStore& rows) override;

 private:
  TXStringGrid* FGrid;
  // Every outline the adapter handed to the grid, by address.
  std::unordered_map<const TParcela*, std::unique_ptr<TParcela>> FOutlines;
  int FUpdateDepth = 0;
};

class TWorkProgressBar : public TWorkProgress {
 public:
  explicit TWorkProgressBar(ui::TProgressBarProc* bar) : FBar(bar) {}
  void Start(int count) override;
  void Step() override;
  void Finish() override;

 private:
  ui::TProgressBarProc* FBar;
};

}  // namespace plovit::cadastre

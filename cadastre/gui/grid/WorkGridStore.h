// The rows of a work shown in an editor's grid (module WorkGridStore): the
// row store of the work objects (cadastre/workfiles, WorkRowStore.h) over a
// TXStringGrid. The outline of a row is the object of its column 1 and is
// owned by the adapter, so it follows its row when the grid sorts or moves
// rows; the row mark and the UAT file time stamp are the integer objects of
// their cells. The undo history is the work's (WorkUndo.h): a user's edit
// (renumbering, a bulk replace, a record written back) is a command on the
// work's stack, which every other view of the work shares; the adapter
// changes the grid for it without the grid's own undo recording (that stays
// for the grids that edit no work). A load replaces the rows and starts a
// new history, clean. The grid's Modified follows the stack. Also the
// progress bar of the editors as the work objects' progress.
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

namespace plovit::cadastre::gui {

class TWorkGridStore : public TWorkRowStore {
 public:
  // stack: the work's history the grid shares with the work's other views.
  TWorkGridStore(TXStringGrid* grid, TWorkUndoStack& stack);
  // A grid that is the work's only view: the adapter keeps the history.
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
  void SetOutline(int row, std::unique_ptr<TParcela> outline) override;
  std::unique_ptr<TParcela> TakeOutline(int row) override;
  void InsertRow(int row) override;
  TWorkRow TakeRow(int row) override;
  void PutRow(int row, TWorkRow r) override;
  void MoveRow(int from, int to) override;
  int64_t CellTag(int col, int row) const override;
  void SetCellTag(int col, int row, int64_t value) override;
  TWorkUndoStack* UndoStack() const override { return FStack; }
  void SetModified(bool value) override;
  void BeginUpdate() override;
  void EndUpdate() override;
  void SetColEditable(int col, bool editable) override;
  bool ColEditable(int col) const override;
  void SelectCell(int col, int row) override;
  void TakeRows(TMemRowStore& rows) override;

 protected:
  TParcela* OutlineOf(int row) const override;

 private:
  // The grid's own undo recording held off while the adapter changes it.
  class TPause;
  void Observe();
  TXStringGrid* FGrid;
  std::unique_ptr<TWorkUndoStack> FOwnStack;
  TWorkUndoStack* FStack;
  int FObserver = 0;
  // Every outline the adapter handed to the grid, by address.
  std::unordered_map<const TParcela*, std::unique_ptr<TParcela>> FOutlines;
  int FUpdateDepth = 0;
};

class TWorkProgressBar : public TWorkProgress {
 public:
  explicit TWorkProgressBar(ui::TProgressBarProc* bar) : FBar(bar) {}
  void Start(int count) override;
  void StartFrom(int count, int done) override;
  void Step() override;
  void Finish() override;

 private:
  ui::TProgressBarProc* FBar;
};

}  // namespace plovit::cadastre::gui

// The rows of a work, as the work-file objects see them (module WorkRowStore).
//
// A sector or multiple-cadastre work is one table: row 0 is the header row,
// column 0 the fixed numbering column; each data row holds short texts and
// CSV strings in its cells, an outline (a TParcela owned by the store, the
// object of column 1) and small integers kept beside some cells (the row
// mark of column 0, 1 = marked; the sector file's time stamp of column 4 of a
// UAT sector table). TFileDocCad and TFileUAT read and write their tables
// only through this interface: TMemRowStore keeps the rows in memory (the
// table of a short-lived work object and of every loader, which fills a new
// store and hands it over only when the whole file was read); the editors
// show the rows through the adapter over their grid (cadastre/dialogs,
// WorkGridStore), which records edits for undo.
//
// The long loops report through TWorkProgress and stop when ProcessRunning
// is cleared (common/ProcessFlag.h).
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace plovit::cadastre {

class TParcela;

class TWorkRowStore;

// What a long work-file loop needs of a progress bar.
class TWorkProgress {
 public:
  virtual ~TWorkProgress();
  // Shows the bar for count steps (0: running without an end).
  virtual void Start(int count) = 0;
  virtual void Step() = 0;
  // Takes the bar to its end and hides it.
  virtual void Finish() = 0;
};

// Shows the bar (when there is one) for the life of a long operation and
// takes it to its end and hides it on every way out.
class TWorkProgressRun {
 public:
  TWorkProgressRun(TWorkProgress* p, int count) : FP(p) {
    if (FP) FP->Start(count);
  }
  ~TWorkProgressRun() {
    if (FP) FP->Finish();
  }
  TWorkProgressRun(const TWorkProgressRun&) = delete;
  TWorkProgressRun& operator=(const TWorkProgressRun&) = delete;

 private:
  TWorkProgress* FP;
};

// The data rows of a store, moved from one store into another as a whole.
class TMemRowStore;

class TWorkRowStore {
 public:
  virtual ~TWorkRowStore();

  virtual int ColCount() const = 0;
  // Header row included.
  virtual int RowCount() const = 0;
  virtual int FixedCols() const { return 1; }
  virtual int FixedRows() const { return 1; }

  virtual QString Cell(int col, int row) const = 0;
  // A direct change (a load, a migration): not an undo step.
  virtual void SetCell(int col, int row, const QString& text) = 0;
  // A user's edit: recorded for undo where the store keeps undo.
  virtual void SetCellRecorded(int col, int row, const QString& text) { SetCell(col, row, text); }

  // The row's outline, owned by the store; null when the row has none.
  virtual TParcela* Outline(int row) const = 0;
  // Replaces the row's outline (the old one is freed); null removes it.
  virtual void SetOutline(int row, std::unique_ptr<TParcela> outline) = 0;

  // The integer kept with a cell (0 when none).
  virtual int64_t CellTag(int col, int row) const = 0;
  virtual void SetCellTag(int col, int row, int64_t value) = 0;

  virtual bool Modified() const = 0;
  virtual void SetModified(bool value) = 0;

  // One undo step around several recorded edits.
  virtual void BeginUndoStep() {}
  virtual void EndUndoStep() {}
  // Painting suspended while a long change runs.
  virtual void BeginUpdate() {}
  virtual void EndUpdate() {}
  // Whether the user may edit the column (the editors' street columns).
  virtual void SetColEditable(int col, bool editable) { (void)col, (void)editable; }
  virtual bool ColEditable(int col) const { return (void)col, true; }

  // Every data row is replaced by those of rows, which keeps none of them;
  // the header row stays. Not an undo step; the store is left unmodified.
  virtual void TakeRows(TMemRowStore& rows) = 0;

  // ---- helpers over the interface
  int RowMark(int row) const { return int(CellTag(0, row)); }
  // No text in a data cell and no outline.
  bool RowIsEmpty(int row) const;
  // No data row, or every data row empty.
  bool IsEmpty() const;
  int LastRow() const { return RowCount() - 1; }
};

class TMemRowStore : public TWorkRowStore {
 public:
  TMemRowStore() = default;
  TMemRowStore(int colCount, int rowCount);
  ~TMemRowStore() override;
  TMemRowStore(const TMemRowStore&) = delete;
  TMemRowStore& operator=(const TMemRowStore&) = delete;

  int ColCount() const override { return FColCount; }
  int RowCount() const override { return int(FRows.size()); }
  void SetColCount(int n);
  // Rows beyond the new count are dropped with their outlines; new rows are empty.
  void SetRowCount(int n);

  QString Cell(int col, int row) const override;
  void SetCell(int col, int row, const QString& text) override;
  TParcela* Outline(int row) const override;
  void SetOutline(int row, std::unique_ptr<TParcela> outline) override;
  int64_t CellTag(int col, int row) const override;
  void SetCellTag(int col, int row, int64_t value) override;
  bool Modified() const override { return FModified; }
  void SetModified(bool value) override { FModified = value; }
  void SetColEditable(int col, bool editable) override;
  bool ColEditable(int col) const override;
  void TakeRows(TMemRowStore& rows) override;

  // Moves the data rows out (for an adapter): rows 1.. of this store.
  struct TRow {
    std::vector<QString> Cells;
    std::vector<int64_t> Tags;  // sized on first use
    std::unique_ptr<TParcela> Outline;
  };
  std::vector<TRow>& Rows() { return FRows; }

 private:
  bool Valid(int col, int row) const;
  int FColCount = 0;
  std::vector<TRow> FRows;
  std::vector<bool> FReadOnlyCols;
  bool FModified = false;
};

}  // namespace plovit::cadastre

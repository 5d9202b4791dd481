// The rows of a work, as the work-file objects see them (module WorkRowStore).
//
// A sector or multiple-cadastre work is one table: row 0 is the header row,
// column 0 the fixed numbering column; each data row holds short texts and
// CSV strings in its cells, an outline (a TParcela owned by the store, the
// object of column 1; a loaded one may be kept as the texts read until it
// is first asked for) and small integers kept beside some cells (the row
// mark of column 0, 1 = marked; the sector file's time stamp of column 4 of a
// UAT sector table). TFileDocCad and TFileUAT read and write their tables
// only through this interface: TMemRowStore keeps the rows in memory (the
// table of a short-lived work object and of every loader, which fills a new
// store and hands it over only when the whole file was read); the editors
// show the rows through the adapter over their grid (cadastre/gui/grid,
// WorkGridStore).
//
// Two kinds of change: a direct one (SetCell, SetOutline, OutlineToChange,
// the row primitives: a load, a migration), which is no undo step, and a
// user's edit (the …Recorded calls), which is one command on the work's undo
// stack (WorkUndo.h) when the store has one. BeginUndoStep / EndUndoStep make
// the edits between them one step. Modified() is true exactly when the stack
// is not at its clean index; a direct change made since the last save and
// then marked (SetModified(true)) leaves the stack no clean index, whatever
// steps came between the change and the mark.
//
// A row of a sector or multiple-cadastre work is also seen as one typed
// record (WorkRecord.h): Record(row) reads its property, holders, deeds and
// registrations once and keeps them until a command changes the row's cells;
// SetRecordRecorded writes a changed record back as one command. The cells
// stay the stored form.
//
// The long loops report through TWorkProgress and stop when ProcessRunning
// is cleared (common/ProcessFlag.h).
#pragma once

#include "UtilXml.h"
#include "WorkUndo.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace plovit::cadastre {

class TImobil;
class TImobile;
class TContestedList;
class TInfoSuplLucr;
class TInfoDosar;
class TPersonList;
class TDeedList;
class TRegistrationList;
struct TCsvFault;
class TParcela;
struct TOutlineRead;

class TWorkRowStore;

// What a long work-file loop needs of a progress bar.
class TWorkProgress {
 public:
  virtual ~TWorkProgress();
  // Shows the bar for count steps (0: running without an end).
  virtual void Start(int count) = 0;
  // Shown again for count steps, done of them already made (a run whose
  // later phase is the longer part of its work).
  virtual void StartFrom(int count, int done);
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
struct TWorkRecord;

// A window that shows the rows of a store (the table of an editor) is told
// of the changes others make to them: the store keeps the cells, the window
// only shows them.
class TWorkRowView {
 public:
  virtual ~TWorkRowView();
  // Rows added, removed or moved.
  virtual void RowsChanged() = 0;
  // Every data row replaced (a load).
  virtual void RowsReplaced() { RowsChanged(); }
  // Texts, integers or outlines of cells changed.
  virtual void CellsChanged() = 0;
  // A long change begins or ends (painting suspended meanwhile).
  virtual void UpdateBegun() {}
  virtual void UpdateEnded() {}
  virtual void ColEditableChanged(int col, bool editable) { (void)col, (void)editable; }
  // Whether the user may edit the column as the window sees it (its own
  // locks included): 1 or 0; -1 leaves it to the store.
  virtual int ColEditableInView(int col) const { return (void)col, -1; }
  // The window makes the cell its current one (a refused text the user is
  // told to change there).
  virtual void CellSelected(int col, int row) { (void)col, (void)row; }
};

// One row taken out of a store (a deleted row kept for its undo).
struct TWorkRow {
  std::vector<QString> Cells;
  std::vector<int64_t> Tags;  // sized on first use
  std::unique_ptr<TParcela> Outline;
  // The outline's texts as the file held them (WorkFileFormat.h), while the
  // outline is the one read; with no Outline, the outline is still to be
  // made of them.
  std::shared_ptr<const TOutlineRead> OutlineRead;
};

class TWorkRowStore {
 public:
  TWorkRowStore();
  virtual ~TWorkRowStore();
  TWorkRowStore(const TWorkRowStore&) = delete;
  TWorkRowStore& operator=(const TWorkRowStore&) = delete;

  virtual int ColCount() const = 0;
  // Header row included.
  virtual int RowCount() const = 0;
  virtual int FixedCols() const { return 1; }
  virtual int FixedRows() const { return 1; }

  virtual QString Cell(int col, int row) const = 0;
  // The row's ColCount() texts where the store keeps them, valid until the
  // next change of the store; null when it keeps none of its own (an
  // adapter over a grid) or the row is outside the table.
  virtual const QString* RowTexts(int row) const { return (void)row, nullptr; }
  // A direct change (a load, a migration): not an undo step.
  virtual void SetCell(int col, int row, const QString& text) = 0;
  // A text the row's own data give (the area measured on its outline)
  // written directly: it changes nothing of the work, so a later mark does
  // not count it as a change no step keeps.
  void SetDerivedCell(int col, int row, const QString& text);

  // The row's outline, owned by the store; null when the row has none.
  const TParcela* Outline(int row) const { return OutlineOf(row); }
  // The same outline, to be changed in place (its points renumbered, its
  // label position dropped): a direct change, as SetOutline is.
  TParcela* OutlineToChange(int row);
  // Replaces the row's outline (the old one is freed); null removes it.
  virtual void SetOutline(int row, std::unique_ptr<TParcela> outline) = 0;
  // Takes the row's outline out (the row is left without one).
  virtual std::unique_ptr<TParcela> TakeOutline(int row) = 0;
  // Whether the store keeps the texts of the outlines read (the outline made
  // of them when it is first asked for, and a save writes an outline left as
  // read from them).
  virtual bool KeepsOutlinesRead() const { return false; }
  // The texts the row's outline was read from; null when none are kept. Any
  // change of the outline through the store lets them go.
  virtual const TOutlineRead* OutlineRead(int row) const { return (void)row, nullptr; }
  // The row's outline is the one the texts give (a load); a store that keeps
  // them makes the outline when it is first asked for (every road to it,
  // Outline, OutlineToChange, TakeOutline, TakeRow, passes through OutlineOf),
  // any other makes it now. Null: the row has no outline.
  virtual void SetOutlineRead(int row, std::shared_ptr<const TOutlineRead> read);
  // Whether the row's outline is still to be made of its texts read (it has
  // at least one point then).
  virtual bool OutlinePending(int row) const { return (void)row, false; }
  // The area of the row's outline (TParcela::Area), measured on the texts
  // read while the outline is still to be made of them (it is not made);
  // false when the row has no outline. A store that makes its outlines when
  // asked lets several threads measure them at once, as it lets them ask.
  virtual bool OutlineArea(int row, double& area) const;

  // ---- direct row changes (not undo steps); rows from FixedRows() on
  // An empty row before row (RowCount(): at the end).
  virtual void InsertRow(int row) = 0;
  // The row removed with its cells, tags and outline.
  virtual TWorkRow TakeRow(int row) = 0;
  // A row put back before row.
  virtual void PutRow(int row, TWorkRow r) = 0;
  // The row at from taken out and put back so that it stands at to.
  virtual void MoveRow(int from, int to) = 0;

  // ---- a user's edits: each one command on the work's undo stack (made
  // directly, and the store marked modified, when it keeps no undo)
  virtual void SetCellRecorded(int col, int row, const QString& text);
  void InsertRowRecorded(int row);
  void DeleteRowRecorded(int row);
  void MoveRowRecorded(int from, int to);
  void SetOutlineRecorded(int row, std::unique_ptr<TParcela> outline);

  // The work's undo history; null when the store keeps none.
  virtual TWorkUndoStack* UndoStack() const { return nullptr; }

  // ---- typed rows of a sector or multiple-cadastre table (WorkRecord.h)
  // The row read into its record once; kept until a command changes the
  // row (or its cells are found changed otherwise). Valid until the next
  // change of the store.
  const TWorkRecord& Record(int row) const;
  // The row's property alone, read into the row's record (the rest of the
  // record is read when it is asked for): the one property of column 10,
  // or with list the first of the property list; null when the cell is
  // empty or its text refused. Kept while the cell and the program's CSV
  // values stay the same (so for the whole record); the pointer keeps the
  // reading alive after the store has let it go.
  std::shared_ptr<const TImobil> RecordProperty(int row, bool list) const;
  // The record kept for row fromRow of from, taken as this row's own when
  // both rows hold the same texts in the cells it was read from (a row
  // copied from one store into another); nothing otherwise.
  void ShareRecord(int row, const TWorkRowStore& from, int fromRow) const;
  // A copy of the record for an editor to change.
  std::unique_ptr<TWorkRecord> RecordCopy(int row) const;
  // The parts of the row read into rec, a fresh record, by the parts' own
  // readers as Record reads them; nothing is kept, so that several threads
  // may read a store that no one changes meanwhile (a check's snapshot).
  void ReadRecordParts(int row, std::initializer_list<int> parts, TWorkRecord& rec) const;
  // Fresh readings of the row's column 10 for a caller that changes what it
  // reads (the kept record is neither used nor touched): as the property
  // list, or as the one property. False when the cell is empty or its text
  // refused (why, when given, saying why; out then as far as it was read).
  // Fault, when given, gets the field the reader stopped at and its text.
  bool ReadPropertyList(int row, TImobile& out, QString* why = nullptr, TCsvFault* fault = nullptr) const;
  bool ReadProperty(int row, TImobil& out, QString* why = nullptr, TCsvFault* fault = nullptr) const;
  // The same for a sector row's contestations (column 14), which are no
  // part of the record: false when the cell is empty or its text refused.
  bool ReadContested(int row, TContestedList& out) const;
  // Whether the row surely names no attached file (its property's data
  // sheet, its holders' and deeds' scans, its contestations' files), told
  // from its cells' texts without reading them (AttachedNamesCsv.h): false
  // when a name is there or the texts do not tell (a row with contestations
  // among them); then the readers tell.
  bool RowNamesNoAttachedFile(int row) const;
  // The same for a multiple-cadastre row's extra work information (column
  // 13), read without the work's number and date.
  bool ReadInfoSupl(int row, TInfoSuplLucr& out) const;
  // The record written back as one command: the cells of the parts that
  // differ from what the row holds are set through the parts' CSV writers;
  // the other cells stay as they are, byte for byte.
  void SetRecordRecorded(int row, const TWorkRecord& rec);
  // One changed part of the row written back as one command, the column
  // given by the part's kind, its text by the record's writer
  // (TWorkRecord::Text): the property (column 10 of a sector row) or the
  // property list (column 10 of a multiple-cadastre row), the holders, the
  // deeds, the registrations; the contestations (column 14 of a sector row),
  // the extra work information (13) and the case file (14) of a
  // multiple-cadastre row. A part that writes as the cell holds it leaves the
  // cell as it is, byte for byte, and is no command. SetPart: the same as a
  // direct change (a load, a row being filled), no undo step. True when the
  // cell was written.
  bool SetPartRecorded(int row, const TImobil& v);
  bool SetPartRecorded(int row, const TImobile& v);
  bool SetPartRecorded(int row, const TPersonList& v);
  bool SetPartRecorded(int row, const TDeedList& v);
  bool SetPartRecorded(int row, const TRegistrationList& v);
  bool SetPartRecorded(int row, const TContestedList& v);
  bool SetPartRecorded(int row, const TInfoSuplLucr& v);
  bool SetPartRecorded(int row, const TInfoDosar& v);
  bool SetPart(int row, const TImobil& v);
  bool SetPart(int row, const TImobile& v);
  bool SetPart(int row, const TPersonList& v);
  bool SetPart(int row, const TDeedList& v);
  bool SetPart(int row, const TRegistrationList& v);
  bool SetPart(int row, const TContestedList& v);
  bool SetPart(int row, const TInfoSuplLucr& v);
  bool SetPart(int row, const TInfoDosar& v);

  // The integer kept with a cell (0 when none).
  virtual int64_t CellTag(int col, int row) const = 0;
  virtual void SetCellTag(int col, int row, int64_t value) = 0;
  // The integer set as one command (nothing when it is already the value):
  // a tag the work file keeps goes back with the step it belongs to.
  void SetCellTagRecorded(int col, int row, int64_t value);

  // With an undo stack: not at its clean index. SetModified(false) makes
  // the present index clean (a save). SetModified(true) tells a change no
  // step keeps (the rows changed directly): no index is clean until the
  // next save, so that undoing back to the saved step still leaves the work
  // modified, whether the work was modified before the mark or not. The
  // document tells apart a mark that only follows steps (TWorkDocument::
  // MarkModified) through ChangedOutsideHistory.
  virtual bool Modified() const;
  virtual void SetModified(bool value);
  // The rows changed directly since the last save (a change no step of the
  // history keeps, made before or after the steps since), or since the
  // history last moved.
  bool ChangedOutsideHistory() const;

  // One undo step around several recorded edits (nests).
  virtual void BeginUndoStep();
  virtual void EndUndoStep();
  // Painting suspended while a long change runs.
  virtual void BeginUpdate() {}
  virtual void EndUpdate() {}
  // Whether the user may edit the column (the editors' street columns).
  virtual void SetColEditable(int col, bool editable) { (void)col, (void)editable; }
  virtual bool ColEditable(int col) const { return (void)col, true; }
  // The cell becomes the current one of the windows that show the rows.
  virtual void SelectCell(int col, int row) { (void)col, (void)row; }

  // Every data row is replaced by those of rows, which keeps none of them;
  // the header row stays, the rows' kept records come along. Not an undo
  // step; the store is left unmodified.
  virtual void TakeRows(TMemRowStore& rows) = 0;

  // ---- helpers over the interface
  int RowMark(int row) const { return int(CellTag(0, row)); }
  // No text in a data cell and no outline.
  bool RowIsEmpty(int row) const;
  // No data row, or every data row empty.
  bool IsEmpty() const;
  int LastRow() const { return RowCount() - 1; }

  // Runs a command through the undo stack, or directly (the store then
  // marked modified).
  void Apply(std::unique_ptr<TWorkCommand> cmd);
  // Drops the kept records (the commands' part): of one row, or of every row
  // when rows moved.
  void ForgetRecord(int row) const;
  void ForgetRecords() const;

  // The windows showing the rows (not owned; each removes itself).
  void AddView(TWorkRowView* view);
  void RemoveView(TWorkRowView* view);

  // A number no other store of the process ever had, renewed with every
  // change the store tells its views of: a reader that kept what it derived
  // from the rows with the stamp may trust it while the stamp stays. 0 for a
  // store whose rows can change without its telling (the default).
  virtual uint64_t RowsStamp() const { return 0; }

 protected:
  // The records kept by from (which keeps none), for rows taken from it.
  void TakeRecords(const TWorkRowStore& from);
  void TellRowsChanged() const;
  void TellRowsReplaced() const;
  void TellCellsChanged() const;
  // The same for a cell whose direct change NoteCellChange kept (true).
  void TellCellsChangedAs(bool cellNoted) const;
  // A cell about to change from old to now: true when the change is a
  // direct one (no command runs it, no derived text), which the store then
  // keeps in mind until the cell holds its old text again or the next save.
  bool NoteCellChange(int col, int row, const QString& old, const QString& now) const;
  const std::vector<TWorkRowView*>& Views() const { return FViews; }
  // The stamp of a store that tells every change of its rows.
  uint64_t TellingStamp() const { return FStamp; }
  void RenewStamp() const;
  // Called by a store that tells its changes after every move of its
  // history: the rows as the history now leaves them.
  void NoteHistoryMoved() const;
  // The row's outline (Outline and OutlineToChange read it); a store that
  // keeps the texts read makes the outline of them here.
  virtual TParcela* OutlineOf(int row) const = 0;
  // The row's outline is to be changed in place: the texts it was read from
  // no longer hold.
  virtual void ForgetOutlineRead(int row) { (void)row; }
  // The rows changed, by a command of the stack or directly: a direct change
  // is kept in mind until the next save.
  void NoteChange() const;

 private:
  std::vector<TWorkRowView*> FViews;
  mutable uint64_t FStamp;
  struct TRecordCache;
  // The row's kept entry with the given readings made (a mask of
  // TWorkRecord::TReading; those its kind of row lacks are left out).
  struct TRecordEntry;
  TRecordEntry& RecordEntry(int row, uint32_t readings) const;
  mutable std::unique_ptr<TRecordCache> FRecords;
  // A part's text written into its column, as a command or directly.
  bool WritePartText(int row, int col, QString text, bool recorded);
  bool FModified = false;
  // A direct change of the rows since the last save or load.
  mutable bool FDirectChange = false;
  // The cells changed directly since the last save, by row and column, with
  // the text each held before.
  mutable std::map<std::pair<int, int>, QString> FDirectCells;
  bool FDerivedCell = false;
  // RowsStamp() as the last move of the history (or the last save) left it.
  mutable uint64_t FHistoryStamp = 0;
};

class TMemRowStore : public TWorkRowStore {
 public:
  TMemRowStore();
  TMemRowStore(int colCount, int rowCount);
  ~TMemRowStore() override;
  TMemRowStore(const TMemRowStore&) = delete;
  TMemRowStore& operator=(const TMemRowStore&) = delete;

  int ColCount() const override { return FColCount; }
  int RowCount() const override { return int(FRows.size()); }
  void SetColCount(int n);
  // Rows beyond the new count are dropped with their outlines; new rows are empty.
  void SetRowCount(int n);
  // Room for n rows, so that rows added one by one up to n are not moved.
  void ReserveRows(int n);

  QString Cell(int col, int row) const override;
  const QString* RowTexts(int row) const override;
  void SetCell(int col, int row, const QString& text) override;
  void SetOutline(int row, std::unique_ptr<TParcela> outline) override;
  std::unique_ptr<TParcela> TakeOutline(int row) override;
  bool KeepsOutlinesRead() const override { return true; }
  const TOutlineRead* OutlineRead(int row) const override;
  void SetOutlineRead(int row, std::shared_ptr<const TOutlineRead> read) override;
  bool OutlinePending(int row) const override;
  bool OutlineArea(int row, double& area) const override;
  void InsertRow(int row) override;
  TWorkRow TakeRow(int row) override;
  void PutRow(int row, TWorkRow r) override;
  void MoveRow(int from, int to) override;
  int64_t CellTag(int col, int row) const override;
  void SetCellTag(int col, int row, int64_t value) override;
  TWorkUndoStack* UndoStack() const override { return &FUndo; }
  void BeginUpdate() override;
  void EndUpdate() override;
  void SetColEditable(int col, bool editable) override;
  bool ColEditable(int col) const override;
  void SelectCell(int col, int row) override;
  // Also starts a new history, clean.
  void TakeRows(TMemRowStore& rows) override;

  // Every change of the rows is told to the views (and renews the stamp).
  uint64_t RowsStamp() const override { return TellingStamp(); }

  // The texts of every cell of src (header row included), shared; no
  // outline, tag or history: a snapshot of a work's table for the readers
  // of a run on other threads. Renews the stamp.
  void CopyCellsFrom(const TWorkRowStore& src);
  // Moves the data rows out (for an adapter): rows 1.. of this store. The
  // stamp is renewed; the caller ends with a change that is told (the
  // adapter empties the store).
  // Every outline is made first.
  using TRow = TWorkRow;
  std::vector<TRow>& Rows();

 protected:
  TParcela* OutlineOf(int row) const override;
  void ForgetOutlineRead(int row) override;

 private:
  bool Valid(int col, int row) const;
  void FitRow(TRow& r) const;
  static bool Pending(const TRow& r) { return !r.Outline && r.OutlineRead; }
  // The row with its outline made when it was still to be made: every road
  // to a row's outline passes here. The making is guarded, so that readers on
  // several threads may ask for outlines of a store no one changes.
  const TRow& MadeRow(size_t row) const;
  int FColCount = 0;
  std::vector<TRow> FRows;
  // The rows whose outline is still to be made, and the guard of the making.
  mutable std::atomic<size_t> FPending{0};
  mutable std::mutex FMakeMutex;
  std::vector<bool> FReadOnlyCols;
  mutable TWorkUndoStack FUndo;
};

// ---- the texts a work file holds
// The first cell of rows (the marked rows only, with onlyMarked) holding a
// character a work file cannot hold (XmlFindBadChar); Row -1 when none.
struct TWorkBadCell {
  int Row = -1, Col = -1;
  TXmlBadChar Char;
  bool Found() const { return Row >= 0; }
};
TWorkBadCell WorkFindBadCell(const TWorkRowStore& rows, bool onlyMarked);
// The refusal of a save stopped by such a cell, with its row, column and
// character; nothing was written.
QString WorkBadCellRefusal(const TWorkBadCell& bad, const QString& fileName);

}  // namespace plovit::cadastre

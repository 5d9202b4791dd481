// The grid of taken-over parcels of the parcel search window: a TXStringGrid
// with its undo manager and the commands that change it, each one undo step
// — adding one result or all of them, inserting, deleting, moving and
// reversing rows, deleting everything, renumbering the current numbers,
// loading and saving the CSV file. Columns are found by their design
// position (the column item set up there), so a column the user dragged elsewhere keeps its
// meaning, and the file is written and read in the design order.
#pragma once

#include "SavedParc.h"
#include "SavedParcXlsx.h"

#include <QRect>
#include <QString>

#include <functional>
#include <memory>

namespace plovit {
class TXStringGrid;
class TXStringColumnItem;
class TSGUndoRedoManager;
}  // namespace plovit

namespace plovit::cadastre {
class TDdaptFoundRows;
}

namespace plovit::cadastre::gui {

class TSavedParcGrid {
 public:
  // Sets the grid up: ten columns (the numbering and the nine design
  // positions) with their captions, widths, alignments and sort kinds, one
  // empty data row, the undo manager bound (memory limit in megabytes).
  TSavedParcGrid(TXStringGrid* grid, uint64_t undoLimitMB = 2048);
  ~TSavedParcGrid();

  TXStringGrid* Grid() const { return FGrid; }
  TSGUndoRedoManager* Undo() const { return FUndo.get(); }
  // The grid column of a design position (0 when none).
  int SavedColIndex(int position) const;
  // The data rows in design order.
  TSavedParcRows Rows() const;
  int DataRows() const;
  bool IsEmpty() const;

  // "Evită adăugarea titlurilor anulate", "Evită adăugarea parcelelor cu
  // date similare".
  bool NoAddAnulate = true, NoAddSameData = true;
  // The window's flag of changed taken-over parcels.
  bool Modificat = false;
  // Questions by their numbers (380, 302, 3020, 3030): true for Yes.
  std::function<bool(int number)> Ask;
  // A colour hint or a refusal shown to the user.
  std::function<void(const QString& text)> Hint;

  enum TAddResult { arNoTitle, arCancelled, arAdded, arUpdated, arDeclined };
  // Adds one result (single: the question 380 before a rewrite, the written
  // row current; else the rewrite in place with a hint).
  TAddResult AddParcel(const TSavedParcSource& s, const QString& holders, bool single);
  // One result added as one undo step ("Adăugaţi parc…").
  TAddResult AddOne(const TSavedParcSource& s, const QString& holders);
  // Every result, one undo step: events are let through after the 1st,
  // 11th, 21st ... result and the run stops there when stop is set. Returns
  // the number of results processed.
  int AddAll(const TDdaptFoundRows& rows, const std::function<QString(const TSavedParcSource&)>& holders,
             const std::function<void()>& processEvents, const bool* stop);
  bool Running() const { return FRunningAdd; }

  // The row commands.
  void InsertRowBelow();
  bool DeleteSelectedRows();
  bool MoveRow(bool down);
  bool DeleteAll();
  bool ReverseRows();
  // The current numbers of the selected rows from start ("prefix number
  // suffix"); false when no cell of that column is selected (message 185).
  bool Renumber(const QString& start);
  void DoUndo();
  void DoRedo();

  // The CSV file. A failed save leaves the rows marked changed and the old
  // file; a refused or unreadable file adds nothing (reason in *why).
  TSaveResult SaveCsv(const QString& file, QChar sep);
  bool LoadCsv(const QString& file, QChar sep, QString* why);

  // The design position shown in each grid column (0 .. 9), and the columns
  // put into such an order again (an order that is not one of the ten
  // positions is left aside).
  QList<int> ColumnOrder() const;
  void SetColumnOrder(const QList<int>& order);

  // The grid's columns in their display order and the data rows as shown,
  // for the spreadsheet export.
  std::vector<TSavedXlColumn> XlColumns() const;
  std::vector<QStringList> XlRows() const;
  QString ExportToExcel();

  // The header sort button of a grid column: sorts by its kind (numbers for
  // the current number, cadastral number and area; text and numbers with
  // "/" for tarla, parcel and title, the tarla with the parcel and the
  // reverse; text for the others), ascending when the column carries no
  // mark, as one undo step; asks 532/533 first while ShowMsgSort is on (its
  // check box silences it, written as "ShowMsg"/"ShowMsgSort" into
  // OptionsFile); false when nothing was sorted.
  bool SortByColumn(int col);
  bool SortMark(int col) const;
  // The sort button of a header cell: image height + 6 high at the cell's
  // bottom, image width + 4 wide at its right edge (the whole column when it
  // is narrower); empty for the numbering column.
  QRect SortButtonRect(int col) const;
  QString SortImageName(int col) const;
  // The column's caption on one line.
  QString SavedColTitle(int col) const;
  QString OptionsFile;
  // The sort question (532, 533) with the column's title: the answer and the
  // state of its "do not ask again" box.
  std::function<int(int number, const QString& title, bool& silence)> SortAsk;

  // Sort marks of the header: cleared for every column (-1) or all but one.
  void ClearSortMarks(int keepCol = -1);

 private:
  void WriteRow(int row, const TSavedParcRow& cells);
  TSavedParcRow RowCells(int row) const;

  TXStringGrid* FGrid;
  std::unique_ptr<TSGUndoRedoManager> FUndo;
  std::vector<const TXStringColumnItem*> FDesign;  // the column item of each design position
  bool FRunningAdd = false;
};

}  // namespace plovit::cadastre::gui

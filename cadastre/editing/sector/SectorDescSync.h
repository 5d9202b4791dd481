// The sector table's descriptions kept in step with the visible cells over a
// rectangle of cells, the persons texts formed again after the text options
// changed, and the count of the distinct attached files of the table. Each
// routine does nothing while the editor's FStopUpdate is set; every change is
// a recorded edit inside one undo step.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace plovit::cadastre {
class TWorkProgress;
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

class TSCEditor;

// The descriptions of the non-empty rows top .. bottom rebuilt from their
// cells when the rectangle's columns left .. right touch column 1 or one of
// the columns 4 .. 9; one undo step. The rows whose cells changed.
int UpdateDescImobInRect(TSCEditor& editor, int left, int top, int right, int bottom);

// Every non-empty row's description rebuilt from its cells, in one undo
// step, one progress step a row; a run stops between rows when the process
// flag is cleared (the flag is set for the run when it was not). The rows
// changed; stopped tells whether the run ended early.
int UpdateDescImobAllRows(TSCEditor& editor, TWorkProgress* progress, bool* stopped = nullptr);

// Column 17 of the rows top .. bottom keeps only the warnings a sector row
// may accept (500 .. 562): ranges expanded, repeats and other entries
// dropped, the first order kept, joined with ","; one undo step. The cells
// changed.
int NormalizeMsgAcceptInRect(TSCEditor& editor, int left, int top, int right, int bottom);

// Column 11 of every row whose persons read: each person's kind computed
// from its data and its texts formed by the text options; one undo step. A
// text that does not read stays as it is. The rows changed.
int RefreshPersFormatAllRows(TSCEditor& editor);

// The distinct files the rows name (the data sheet, the persons' scans, the
// deeds' scans, the land-book extract, the file of all deeds, the contests'
// scans and their solutions' scans): relative names resolved against base1,
// else base2 where the file exists there; files told apart by their
// canonical path (names are case-sensitive).
int CountAttachedFiles(const TWorkRowStore& rows, const QString& base1, const QString& base2);


// ---- the table's edit commands over the row store: each one undo step with
// the descriptions it touches, so that one Undo restores cells and
// descriptions together.

// A cell an edit command changed.
struct TSCCell {
  int Col = 0, Row = 0;
};

// Whether the table's edit commands may change the cells of column col: a
// text, handle or area column that is enabled (the record cells, the
// accepted messages and the locked description columns are kept).
bool SCColWritable(const TWorkRowStore& rows, int col);

// After a find-and-replace: the rows of the changed cells whose column is 1
// or one of 4 .. 9, each once in the order met, get their description
// rebuilt from their cells (recorded edits; the caller holds the undo step).
// The rows whose description changed.
int UpdateDescAfterReplace(TSCEditor& editor, const std::vector<TSCCell>& cells);

struct TSCReplaceResult {
  int Count = 0;               // the occurrences replaced
  std::vector<TSCCell> Cells;  // the cells changed, row by row
};

// The text replaced in the writable cells of the rectangle, row by row:
// in a cell's stored text when it holds the text, else in its shown text
// (shown: the cell as the table shows it; empty function: the stored text).
// all: every occurrence, else only the first (one cell's Replace). When a
// cell changed, endReplace gets the changed cells inside the same undo step
// (without one: the descriptions follow by UpdateDescAfterReplace and the
// work is marked modified); one undo step.
TSCReplaceResult ReplaceTextInRectSC(TSCEditor& editor, const QString& text, const QString& with,
                                     bool caseSensitive, bool all, int left, int top, int right, int bottom,
                                     const std::function<QString(int col, int row)>& shown = {},
                                     const std::function<void(const std::vector<TSCCell>&)>& endReplace = {});

// Delete: the writable cells of the rectangle emptied, the outlines of its
// column-1 cells dropped, the descriptions of its rows rebuilt
// (UpdateDescImobInRect); one undo step. The cells changed.
int ClearRectSC(TSCEditor& editor, int left, int top, int right, int bottom);

struct TSCCutResult {
  int RowsRemoved = 0;   // whole rows cut
  int CellsCleared = 0;  // cells emptied otherwise
};

// Cut (the caller has copied the rectangle): a rectangle over whole rows
// removes them with their records and outlines (one empty row stays when
// every row goes), else the cells are cleared as by ClearRectSC; the address
// cells normalised and the descriptions of the rectangle's rows rebuilt; one
// undo step.
TSCCutResult CutRectSC(TSCEditor& editor, int left, int top, int right, int bottom);


// The sector's values a rebuilt description takes (the options panel).
struct TSCBulkValues {
  int IndexImprej = -1, IndexZonaCoop = -1;  // -1 none
  QString DefCategFol, DefMentiuni;          // the default land-use code and land note
  int32_t Siruta = 0;                        // the sector's locality
  uint8_t DestSector = 0;                    // 0 extravilan, 1 intravilan, 2 mixed
};

struct TSCBulkHooks {
  // The row asked about shown to the user: its cells left .. right of row
  // selected, the first made current.
  std::function<void(int left, int right, int row)> ShowCells;
  // The sector message window emptied.
  std::function<void()> ClearMsgs;
};

struct TSCBulkResult {
  int Count = 0;           // the rows written
  bool Cancelled = false;  // Cancel at a question, or the run stopped
};

// "Actualizaţi descrierea imobilului" over the selected whole rows top ..
// bottom: each row's description made again from its cells and the sector's
// values. A row that has a description is written over only after notice
// 908 (Yes, No, Cancel, "Apply for all"); rows without one are made without
// a question. One undo step; the count in the hint. Message 154 when the
// selection is not whole rows.
TSCBulkResult UpdateDescImobSel(TSCEditor& editor, const TSCBulkValues& values, bool rowsSelected, int top,
                                int bottom, const TSCBulkHooks& hooks);

// "Actualizaţi căsuţele despre imobil" over the selected cells of column 10:
// columns 3 (only without an outline) to 9 written from the description,
// after notice 909 where they are not all empty. One undo step; the count in
// the hint when the run went to its end. Message 155 when column 10 is empty
// in every row, 156 when the selection is not column 10 alone; descriptions
// that do not read are passed over.
TSCBulkResult UpdateFromDescImobSel(TSCEditor& editor, int left, int top, int right, int bottom,
                                    const TSCBulkHooks& hooks);

}  // namespace plovit::cadastre::editing

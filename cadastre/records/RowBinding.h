// RowBinding: what binds a per-row window of an editor to one row of the
// editor's table, without widgets.
//
// The window is opened on a row whose column 2 holds the land identifier;
// it may write its text back into its cell only while the row still exists
// and column 2 still holds that identifier (the table may have been sorted
// or the identifier edited meanwhile; message 3024 otherwise). The write
// goes through the caller's cell-writing handler, which makes it one step of
// the editor's undo history; a window that edits a part of the row (a typed
// list: the contests, the holders, ...) hands the part itself, which the
// caller writes through the row's record (TWorkRowStore::SetPartRecorded).
#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <functional>
#include <variant>

namespace plovit::cadastre {

class TWorkRowStore;
class TContestedList;
class TDeedList;
class TImobil;
class TImobile;
class TPersonList;
class TInfoDosar;
class TInfoSuplLucr;
class TRegistrationList;
struct TWorkRecord;

inline constexpr int kRowIdCol = 2;  // the land identifier of a table row

// A part of a row as a window hands it back to be written: the property (or
// a multiple-cadastre row's property list), the holders, the deeds, the
// registrations, the contestations of a sector row, the extra work
// information or the case file of a multiple-cadastre row. Its column is
// given by its kind, its cell text by the record's writer (TWorkRecord::Text).
using TRowPart = std::variant<const TImobil*, const TImobile*, const TPersonList*, const TDeedList*,
                              const TRegistrationList*, const TContestedList*, const TInfoSuplLucr*,
                              const TInfoDosar*>;
int RowPartColumn(const TRowPart& part);
QString RowPartText(const TRowPart& part);
// The part written into its row of rows as one command, through the store's
// part writer (nothing, and false, when it writes as the cell holds it).
bool WriteRowPartRecorded(TWorkRowStore& rows, int row, const TRowPart& part);

// The caller's table as a per-row window sees it.
struct TRowHost {
  // Rows of the table, the fixed header row included.
  std::function<int()> RowCount;
  std::function<QString(int col, int row)> Cell;
  // Writes the text into the cell as one undo step of the editor.
  std::function<void(int col, int row, const QString& text)> WriteCell;
  // Writes a part of the row through the row's record as one undo step of
  // the editor (nothing when it writes as the cell holds it). May be empty:
  // the part's text then goes through WriteCell into the part's column.
  std::function<void(int row, const TRowPart& part)> WritePart;
  // Makes the cell the table's current cell (may be empty).
  std::function<void(int col, int row)> SetCurrentCell;
  // The identity checksum of the item a check window names (0: none).
  std::function<int32_t()> Tag;
  // Opens (true) and closes (false) one undo step around several writes
  // (may be empty: each write its own step).
  std::function<void(bool open)> Group;
  // A table that is a work's rows (empty for a plain grid, whose cells'
  // texts are read instead): the parts of a row (a mask of bits
  // 1 << TWorkRecord::TPart) read into rec, a fresh record, by the
  // work-file layer's readers as the row's record reads them
  // (TWorkRowStore::ReadRecordParts). False when there is no such row.
  std::function<bool(int row, uint32_t parts, TWorkRecord& rec)> ReadParts;
};

// The host over the rows of an editor's work row store, which rows() gives
// (nullptr once the editor is gone: every call then reads nothing and writes
// nothing). A write that changes its cell is a recorded step (or part of the
// group around it), then written() is told; a part is written through the
// store's part writer; Group opens one undo step for the
// outermost of nested groups and closes it with that one. hiddenCol (when not
// negative) reads empty and is never written. The rows' parts are read by
// the store's readers (ReadParts; a part of hiddenCol reads empty).
TRowHost WorkRowsHost(std::function<TWorkRowStore*()> rows, std::function<void(int col, int row)> setCurrent,
                      std::function<void()> written = {}, int hiddenCol = -1);

class TRowBinding {
 public:
  TRowBinding() = default;
  TRowBinding(TRowHost host, int col, int row);
  const TRowHost& Host() const { return FHost; }
  int Col() const { return FCol; }
  int Row() const { return FRow; }
  // The land identifier column 2 held at opening.
  const QString& IdTeren() const { return FIdTeren; }
  // Still the same row: a data row of the table whose column 2 holds the identifier.
  bool StillBound() const;
  // Without a handler or a row above 0 there is nothing to write (true, the
  // window just closes); a row no longer bound shows 3024 (false); else the
  // text is written as one step (true).
  bool Write(const QString& text) const;
  // Several cells of the row written as one undo step. The row is checked
  // first: a row no longer bound shows the refusal message and nothing runs
  // or is written; else beforeWrite (what the row owns and the window
  // changes, an outline) runs inside the same step, then the cells.
  bool WriteCells(const QList<QPair<int, QString>>& cells, const std::function<void()>& beforeWrite = {}) const;
  // A part of the row written as one undo step, checked as WriteCells is:
  // through the host's part writer, else its text through the cell writer.
  bool WritePart(const TRowPart& part) const;
  // The caller's part writer in place of the host's.
  void SetPartWriter(std::function<void(int row, const TRowPart& part)> writer) { FHost.WritePart = std::move(writer); }
  // The message of a refused write: 3024 (a land identifier in column 2, the
  // default) or 3025 (a work number in column 2).
  void SetRefusalMsg(int msg) { FRefusalMsg = msg; }
  bool CanWrite() const { return FHost.WriteCell && FRow > 0; }
  void Activate() const;
  int32_t Tag() const { return FHost.Tag ? FHost.Tag() : 0; }

 private:
  TRowHost FHost;
  int FCol = 0, FRow = 0;
  QString FIdTeren;
  int FRefusalMsg = 3024;
};

// A per-row window's list read from the text of its row's cell that the
// editor handed it, by the reader the row's record reads that part with
// (WorkRecord.h); out is replaced by what was read (as far as it was read
// when refused). What the reader answered: false for an empty text too.
bool ReadRowCellText(const QString& text, TDeedList& out);
bool ReadRowCellText(const QString& text, TPersonList& out);
bool ReadRowCellText(const QString& text, TInfoDosar& out);
// The registrations read into a list the window keeps, in place: its
// reference lists stay.
bool ReadRowCellText(const QString& text, TRegistrationList& out);

}  // namespace plovit::cadastre

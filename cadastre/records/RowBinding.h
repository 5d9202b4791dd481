// RowBinding: what binds a per-row window of an editor to one row of the
// editor's table, without widgets.
//
// The window is opened on a row whose column 2 holds the land identifier;
// it may write its text back into its cell only while the row still exists
// and column 2 still holds that identifier (the table may have been sorted
// or the identifier edited meanwhile; message 3024 otherwise). The write
// goes through the caller's cell-writing handler, which makes it one step of
// the editor's undo history.
#pragma once

#include <QString>

#include <functional>

namespace plovit::cadastre {

inline constexpr int kRowIdCol = 2;  // the land identifier of a table row

// The caller's table as a per-row window sees it.
struct TRowHost {
  // Rows of the table, the fixed header row included.
  std::function<int()> RowCount;
  std::function<QString(int col, int row)> Cell;
  // Writes the text into the cell as one undo step of the editor.
  std::function<void(int col, int row, const QString& text)> WriteCell;
  // Makes the cell the table's current cell (may be empty).
  std::function<void(int col, int row)> SetCurrentCell;
  // The identity checksum of the item a check window names (0: none).
  std::function<int32_t()> Tag;
};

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
  bool CanWrite() const { return FHost.WriteCell && FRow > 0; }
  void Activate() const;
  int32_t Tag() const { return FHost.Tag ? FHost.Tag() : 0; }

 private:
  TRowHost FHost;
  int FCol = 0, FRow = 0;
  QString FIdTeren;
};

}  // namespace plovit::cadastre

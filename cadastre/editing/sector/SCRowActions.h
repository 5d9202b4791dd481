// The sector table's actions over a selection of cells: renumbering the
// selected cells of one column from a start text, filling them with one
// text, the description lock's columns, and the words of the CAD side's
// entity deletion. Each action that writes is one undo step; a blank start
// changes nothing and records no step.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

class TSCEditor;

// The first and last column the description lock freezes.
inline constexpr int kSCDescColFirst = 2;
inline constexpr int kSCDescColLast = 10;
inline bool SCDescLockCol(int col) { return col >= kSCDescColFirst && col <= kSCDescColLast; }

// The texts of count cells numbered from start: the start trimmed and split
// into prefix, number and suffix by its last run of digits; the number read
// as a 64-bit integer (leading zeros lost), 1 when there is none; prefix +
// number + suffix with the number growing by one. Empty for a blank start.
QStringList SCRenumCellTexts(const QString& start, int count);

// Whether a column is locked for changes (the lock and the grid's own).
using TSCColLocked = std::function<bool(int col)>;

// The cells of col in rows top..bottom renumbered from start, every row
// empty or not, in one undo step with the descriptions of the rows and the
// total area kept in step. A locked column or a blank start changes
// nothing. The number of cells changed.
int RenumSelCellsSC(TSCEditor& editor, int col, int top, int bottom, const QString& start,
                    const TSCColLocked& locked = {});

// Every cell of the rectangle whose column is not locked gets text (an
// empty text empties them), the cells' objects kept, in one undo step with
// the descriptions and the total area. The number of cells changed.
int FillSelCellsSC(TSCEditor& editor, int left, int top, int right, int bottom, const QString& text,
                   const TSCColLocked& locked = {});

// The CAD side's entity deletion: the editor's window handle twice, then for
// each row top..bottom its column-1 entity id when there is one and the
// handles of the buildings of its description.
QStringList SCDelEntWords(const TWorkRowStore& rows, int top, int bottom, qint64 windowHandle);

// The title of the sector's coordinate view: "Sector cadastral " and the
// sector number, trimmed; with a UAT, the enumeration separator (chEnum and
// a blank, a blank alone staying one), "UAT " and its name, the separator,
// a blank, "Jud. " and the county.
QString SCViewCooTitle(const QString& nrSect, const QString& uat, const QString& jud, const QString& chEnum);

// The drawing menu's items by the table's content: the postal-number items
// while column 6 holds text in some data row, the others while any data
// cell holds text.
struct TSCDrawMenuStates {
  bool NrPost = false;
  bool Any = false;
};
TSCDrawMenuStates SCDrawMenuStates(const TWorkRowStore& rows);

}  // namespace plovit::cadastre::editing

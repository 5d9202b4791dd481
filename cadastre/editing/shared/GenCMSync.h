// The routines that keep a row of the multiple-cadastre table in step with
// itself: the property description of column 10 rebuilt from the plain
// cells (legal area, street, postal number, tarla, parcel, title) and from
// the row's outline, and the accepted-messages column cleaned after a paste.
// Changes go through the recorded edits of the table (the caller brackets
// them into one undo step); the editor calls none of these while its update
// lock is set.
#pragma once

#include "EditingNames.h"

#include <functional>

#include <QList>
#include <QStringList>

namespace plovit::cadastre {
class TImobil;
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

// Column 10 of the data row rewritten from its cells: the first property's
// legal area (column 4), street and postal number (5, 6; the zip code found
// when it has none); its land parcel takes the outline's points, handle
// (column 1) and label position, its bounding box the points' box, and the
// title, tarla and parcel texts (9, 7, 8) for its sub-parcels; with
// setAllTarla / setAllTP the joined tarla / title numbers go back to column 7 /
// 9. The later properties' buildings take their property's address when they
// share it. The optional lists give the entity handles of the first
// property's buildings, of the later properties' land parcels (one each) and
// of their buildings. Nothing for an empty description cell; a cell that
// cannot be read is left as it is and its row named (a warning, also on
// stderr). True when a cell changed.
// The facts of a row's cells put into the property its description starts
// with: legal area, street and postal number (the zip code found when it has
// none); its land parcel takes the row's outline (points, handle, label
// position, the box of the points) and the title, tarla and parcel texts for
// its sub-parcels, and with setAllTarla / setAllTP the joined numbers go back
// to the row's cells as recorded edits. True when a cell changed.
bool SetFirstDescFromCells(TWorkRowStore& rows, int row, TImobil& p, bool setAllTarla, bool setAllTP);
bool UpdateDescFromRowCM(TWorkRowStore& rows, int row, bool setAllTarla = false, bool setAllTP = false,
                         const QStringList* cadHndConstr = nullptr, const QStringList* cadHndTeren = nullptr,
                         const QStringList* cadHndConstrOther = nullptr);
// The same for the non-empty rows of a selection that touches the
// description facts (its left or right column in 4..9, or its left column 1).
// The number of rows whose cells changed; the rows whose description cannot
// be read are named once.
int UpdateDescInRectCM(TWorkRowStore& rows, int left, int top, int right, int bottom);
// Every row; the rows of passOver are left alone (a question of their own
// comes after). sayUnreadable off: the rows whose description cannot be read
// are left as they are without a word (a work being opened).
int UpdateDescAllRowsCM(TWorkRowStore& rows, const QList<int>& passOver = {}, bool sayUnreadable = true);
// Column 16 of rows top..bottom keeps only the warning numbers 500 to 562.
int CleanMsgAcceptCM(TWorkRowStore& rows, int top, int bottom);
// The text written into every cell of the rectangle (an empty text empties
// them), then the descriptions of the rows rebuilt from their cells. The
// number of cells changed.
int FillSelCellsCM(TWorkRowStore& rows, int left, int top, int right, int bottom, const QString& text);

}  // namespace plovit::cadastre::editing

namespace plovit::cadastre {
class TPerson;
}

namespace plovit::cadastre::editing {

// Column 11 of every row re-normalised (each person's kind recomputed, the
// text form re-applied). The number of cells changed. keepUnread: a cell
// whose text the reader refuses keeps it (else it takes what was read of it).
int NormalizePersColCM(TWorkRowStore& rows, bool keepUnread = false);

// The edited person of row offered to every other row holding the same
// person with other data (same name, first names and father's initial:
// question 318; else the same CNP/CUI: question 319). Yes replaces it there;
// the box of the question stops the questions (ticked with No: No to all,
// else Yes to all); Cancel ends the run. One undo step. replacedRows gets
// the rows written. The number of persons replaced. carry, when given, is
// told of each person offered (goRow, before its question) and of each row
// written (rowWritten), and counts the persons offered and replaced.
struct TCMPersCarry {
  std::function<void(int row)> goRow;
  std::function<void(int row)> rowWritten;
  int Offered = 0, Replaced = 0;
};
int UpdatePersInOtherRowsCM(TWorkRowStore& rows, const TPerson& person, int row, QList<int>* replacedRows = nullptr,
                            TCMPersCarry* carry = nullptr);

}  // namespace plovit::cadastre::editing

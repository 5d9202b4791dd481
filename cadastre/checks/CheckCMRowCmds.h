// The commands the multiple-cadastre message window runs on the table rows
// its messages name: accepting warnings into column 16, marking the named
// rows (the tag of column 0, 1 = named), clearing them and moving them to the
// top. Each change is one undo step of the table's history. A message finds
// its row by the row's identity (work number and outline identifier), so a
// table sorted since the check still gets the change on the right work.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "CheckGridCM.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::cm {

// The row a message names now (-1: the row is gone).
int MsgRow(const TWorkRowStore& table, const TMsgItem& item);
// A warning numbered 500 to 562 on a data row.
bool IsAcceptableWarning(const TMsgItem& item, const TWorkRowStore& table);
// Column 16's text with number added: ranges ("510-512") expanded, duplicates
// dropped, the order kept, the new number last; unchanged when it is there.
QString AddAcceptedNumber(const QString& cell, int number);

// Accepts each acceptable warning in its row's column 16, all in one undo
// step. The number of warnings accepted.
int AcceptWarnings(TWorkRowStore& table, const std::vector<const TMsgItem*>& items);

// Clears every mark, then marks the rows the messages name. The number of
// marked data rows.
int MarkMsgRows(TWorkRowStore& table, const std::vector<const TMsgItem*>& items);
void ClearMarks(TWorkRowStore& table);
int CountDataRows(const TWorkRowStore& table);

// Clears the cells (a column locked for changes keeps its text) and the
// outline of every marked row, in one undo step; the rows stay. With words,
// the outline identifiers (column 1) and the CAD handles of the rows'
// properties (column 10) are appended for the drawing's side. The marks are
// cleared. The number of cleared rows; lastRow the last one (or -1).
int DeleteMarkedRows(TWorkRowStore& table, QStringList* words, int* lastRow);

// Moves the marked rows, in table order, before the unmarked ones, in one
// undo step, and clears the marks. Nothing when every data row is marked.
// The number of moved rows.
int MoveMarkedRowsToTop(TWorkRowStore& table);

}  // namespace plovit::cadastre::cm

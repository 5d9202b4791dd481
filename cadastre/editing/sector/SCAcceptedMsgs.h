#pragma once

#include "EditingNames.h"
// The accepted warnings of a row (column 17) as the items of the edit dialog
// and back: the dialog only removes or reorders, so each item keeps its
// number's position in the list it was made from.

#include <QList>
#include <QString>

#include "StrList.h"

namespace plovit::cadastre::editing {

// The warning numbers of the cell: entries separated by ",", "a-b" expanded
// to its range, repeats dropped, anything else skipped.
QList<int32_t> SCMsgAcceptNumbers(const QString& cell);
// One item per number: the warning's text (its placeholders shown as "..."),
// its object the number's position.
TStringList SCMsgAcceptItems(const QString& cell);
// The cell after the dialog: the numbers of the remaining items in their
// order, separated by ","; empty when none is left.
QString SCMsgAcceptFromItems(const QString& cell, const TStringList& items);

}  // namespace plovit::cadastre::editing

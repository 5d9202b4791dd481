// The typed cells of the multiple-cadastre table in their normal form: the
// text of each column normalised as the cadastral vocabulary writes it, and
// the street types a street text may begin with. The end of an in-place
// edit in the multiple-cadastre editor (the work marked modified, the row's
// description rebuilt, a single tarla or title typed into an empty cell
// given to every sub-parcel, the measured area of a row with an outline
// kept as the outline's, a street without a street type warned about) is in
// GenCMEditorSteps.
#pragma once

#include "EditingNames.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "StrList.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

// The street types a street text may begin with.
const QStringList& CMStreetTypes();

// One cell of a row written (as an undo record or directly) when its text differs.
using TCMCellSet = std::function<void(int col, int row, const QString& text)>;

// The typed cells of every data row of a work table written in their normal
// form: the street and postal number (with adr), the tarla, parcel and title
// numbers; more (when given) normalises further cells of each row through
// the same setter. With record the changes are one undo step. True when a
// cell changed.
bool NormalizeTypedColsCM(TWorkRowStore& rows, bool adr, bool record,
                          const std::function<void(int row, const TCMCellSet& set)>& more = {});

// The address cells of one row (street, postal number, tarla, parcel) in
// their clean form, written directly, outside the history: done before the
// row's description window opens over them.
void CleanAddressCellsOfRow(TWorkRowStore& rows, int row);

// The accepted warnings of a row ("Mesaje acceptate") as the items of the
// list dialog and back: entries separated by ",", "a-b" expanded to its
// range, repeats dropped; one item per number (the warning's text with its
// placeholders shown as "...", its object the number's position); after the
// dialog, the numbers of the remaining items in their order, empty when none
// is left.
QList<int32_t> AcceptedMsgNumbers(const QString& cell);
TStringList AcceptedMsgItems(const QString& cell);
QString AcceptedMsgsFromItems(const QString& cell, const TStringList& items);

}  // namespace plovit::cadastre::editing

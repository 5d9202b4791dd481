// The ends of the in-place edits of the multiple-cadastre table: the text of
// each column normalised as the cadastral vocabulary writes it, the work
// marked modified, and the row's description (column 10) rebuilt from the
// cells. A single tarla or title typed into an empty cell goes to every
// sub-parcel of the land; the measured area of a row with an outline is the
// outline's area; a street without a street type is warned about.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::gui {

class TCMEditor;

// The street types a street text may begin with.
const QStringList& CMStreetTypes();

struct TCMCellExit {
  QString Text;          // what the cell holds now
  bool Beep = false;     // a typed measured area was replaced by the outline's
};

// The exit of the edit of cell (col, row): changed is whether the typed text
// differs from the text at the start of the edit, iniCellEmpty whether the
// cell was empty then (columns 7 and 9). The cell is written and the
// description rebuilt in one undo step. showNotIdStrada: the setting of the
// street-type warning, cleared when the user stops it.
TCMCellExit CellExitEditCM(TCMEditor& editor, int col, int row, bool changed, const QString& text, bool iniCellEmpty,
                           bool& showNotIdStrada);

// One cell of a row written (as an undo record or directly) when its text differs.
using TCMCellSet = std::function<void(int col, int row, const QString& text)>;

// The typed cells of every data row of a work table written in their normal
// form: the street and postal number (with adr), the tarla, parcel and title
// numbers; more (when given) normalises further cells of each row through
// the same setter. With record the changes are one undo step. True when a
// cell changed.
bool NormalizeTypedColsCM(TWorkRowStore& rows, bool adr, bool record,
                          const std::function<void(int row, const TCMCellSet& set)>& more = {});

}  // namespace plovit::cadastre::gui

// A model-list item in a row of a string grid (module ItemFileModelGrid), as
// the documentation options show the lists: column 0 the upper-cased
// extension of the model (".RTF"), 1 the model file, 2 the sub-folder, 3 the
// name format, 4 "Da" or "Nu".
#pragma once

#include "DocModels.h"

namespace plovit {
class TXStringGrid;
}

namespace plovit::cadastre::gui {

// Row aRow into the item: the file and folder trimmed, format and save as
// they stand.
void ItemFileModelLoadFromGrid(TItemFileModel& item, int aRow, const TXStringGrid& grid);
// The item into row aRow, its extension first.
void ItemFileModelSaveToGrid(const TItemFileModel& item, int aRow, TXStringGrid& grid);

}  // namespace plovit::cadastre::gui

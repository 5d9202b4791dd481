// WorkCellText: a sector row's contestations (column 14, no part of the
// row's record) read from the text of their cell that a window was handed,
// by the reader TWorkRowStore::ReadContested reads the row's cell with.
#pragma once

#include <QString>

namespace plovit::cadastre {

class TContestedList;

// False when the text is empty or its reader refused it (out then as far as
// it was read).
bool ReadContestedText(const QString& text, TContestedList& out);

}  // namespace plovit::cadastre

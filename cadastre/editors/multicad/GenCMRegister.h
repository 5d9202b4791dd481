// Work numbers of the multiple-cadastre table taken from the works register.
#pragma once

#include <QString>
#include <QStringList>

#include "RegLucrRowVUD.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::gui {

// count numbers from first, each the one before with its numeric part
// increased by 1 and its zero padding kept (as the register numbers the rows
// it appends); a number without digits repeats.
QStringList CMNextWorkNumbers(const QString& first, int count);

// Asks the register for one number per row of top..bottom (one request; the
// register appends the rows) and writes them into the work-number column,
// top to bottom, in one undo step. False, the table unchanged, when nothing
// was allocated (the register's report shown).
bool AllocRegNumbersCM(TWorkRowStore& rows, int top, int bottom, const QString& regFile, const TRegLucrCols& cols,
                       const QString& table, QChar sep);

}  // namespace plovit::cadastre::gui

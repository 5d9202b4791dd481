// TabNrCadAtrib: the table of the cadastral numbers assigned in a sector,
// drawn in the CAD: a script that erases the table an earlier run drew,
// draws the two-column table at the centre of the current view as one
// anonymous block tagged with the extended-data code 16 and lets the user
// drag it into place; then, when a window waits for it, tells that window
// "FILE_SAVED".
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace plovit::cadastre {
class TFileDocCad;
}

namespace plovit::cadastre {

struct TCfgTabNCA;

// The extended-data code of the table's block.
inline constexpr int32_t kTabNrCadXdata = 16;

// lstStrTab: one line per row, cells separated by "•" (U+2022). False, and
// no file written, when the work holds no data or there is no row, or when
// the script could not be saved (said by the script writer).
bool SaveTabNrCadAtrib(const cadastre::TFileDocCad& work, uint64_t senderHandle, const QString& fileName,
                       const QStringList& lstStrTab, const TCfgTabNCA& cfgTabNCA, double hchenMM, double scPlan);

}  // namespace plovit::cadastre

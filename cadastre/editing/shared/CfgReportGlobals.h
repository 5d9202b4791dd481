// The program configuration copied into the settings the reports and the
// property model share, before an editor's save, drawing or document command.
#pragma once

#include "EditingNames.h"

namespace plovit::frame {
class TPlovCfgFile;
}

namespace plovit::cadastre::editing {

// The table record to the report writer; into the property model: the fixed
// decimals and the thousands separator of reports, the swapped axes of the
// tables whose kind lists N before E, the coordinate decimals, the CSV
// separator of the file group, the two axis names and the length unit.
void ApplyCfgToReportGlobals(const frame::TPlovCfgFile& cfg);

}  // namespace plovit::cadastre::editing

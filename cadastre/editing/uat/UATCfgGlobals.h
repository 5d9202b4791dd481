// The program configuration's table and unit settings copied into the
// program-wide settings the UAT editor's reports and readers use.
#pragma once

#include "EditingNames.h"

namespace plovit::frame {
class TPlovCfgFile;
}

namespace plovit::cadastre::editing {

// The table record to the report writer; into the property model: the
// fixed decimals and the thousands separator of reports, the swapped axes of
// the tables whose kind lists N before E, the coordinate decimals, the CSV
// separator of the file group, the two axis names and the length unit; and
// the systematic-cadastre mode raised.
void UATApplyCfgToGlobals(const frame::TPlovCfgFile& cfg);

}  // namespace plovit::cadastre::editing

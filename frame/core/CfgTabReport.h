// The configuration's table record handed to the program-wide report
// settings, without widgets: the editors' cores apply it before they write a
// report.
#pragma once

namespace plovit::frame {

class TPlovCfgFile;

// The table record's export settings into the report settings
// (SetRapSettings): alignment, left offset, scale, the seven table flags,
// the table and footer fonts and the report page.
void ApplyCfgTabToReport(const TPlovCfgFile& cfg);

}  // namespace plovit::frame

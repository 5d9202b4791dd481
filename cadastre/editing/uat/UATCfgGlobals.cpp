#include "UATCfgGlobals.h"

#include "ModelSettings.h"
#include "PlovCfgFile.h"
#include "CfgReportGlobals.h"
#include "VudGlobals.h"

namespace plovit::cadastre::editing {

void UATApplyCfgToGlobals(const frame::TPlovCfgFile& cfg) {
  ApplyCfgToReportGlobals(cfg);
  IsSystematicMode = true;
}

}  // namespace plovit::cadastre::editing

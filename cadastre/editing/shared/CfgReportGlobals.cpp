#include "CfgReportGlobals.h"

#include <QChar>
#include <QString>

#include "ModelSettings.h"
#include "PlovCfgFile.h"
#include "CfgTabReport.h"
#include "VudGlobals.h"

namespace plovit::cadastre::editing {

void ApplyCfgToReportGlobals(const frame::TPlovCfgFile& cfg) {
  frame::ApplyCfgTabToReport(cfg);
  FixDecCoo = cfg.Bool("CfgTab", "FixDecCooMSO");
  UseThousSep = cfg.Bool("CfgTab", "UseThousSepMSO");
  // Kinds 0..3 list N before E.
  InvCoo = cfg.Int("CfgTab", "tiptab") < 4;
  NrZecCoo = cfg.Int("CfgUnits", "nrzeccoo");
  const int ch = cfg.Int("CfgFile", "BChCsv");
  ChCsvRap = ch > 0 && ch < 256 ? QChar(ch) : QLatin1Char(';');
  DenAxaX = cfg.Text("CfgTab", "DenAxaN");
  DenAxaY = cfg.Text("CfgTab", "DenAxaE");
  UMLung = cfg.Text("CfgUnits", "UMdist");
}

}  // namespace plovit::cadastre::editing

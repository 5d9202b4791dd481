// The program configuration copied into the settings the UAT editor's
// reports and readers use.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ModelSettings.h"
#include "PlovCfgFile.h"
#include "UATCfgGlobals.h"
#include "VudGlobals.h"

namespace plovit::cadastre::editing {
namespace {

TEST(UATCfgGlobals, ConfigurationReachesTheProgramSettings) {
  QTemporaryDir d;
  frame::TPlovCfgFile cfg(d.path() + "/");
  cfg.SetInt("CfgTab", "tiptab", 5);  // E before N
  cfg.SetBool("CfgTab", "UseThousSepMSO", true);
  cfg.SetBool("CfgTab", "FixDecCooMSO", false);
  cfg.SetInt("CfgUnits", "nrzeccoo", 2);
  cfg.SetInt("CfgFile", "BChCsv", ',');
  cfg.SetText("CfgTab", "DenAxaN", "N");
  cfg.SetText("CfgTab", "DenAxaE", "E");
  cfg.SetText("CfgUnits", "UMdist", "ft");
  IsSystematicMode = false;
  UATApplyCfgToGlobals(cfg);
  EXPECT_FALSE(InvCoo);
  EXPECT_TRUE(UseThousSep);
  EXPECT_FALSE(FixDecCoo);
  EXPECT_EQ(NrZecCoo, 2);
  EXPECT_EQ(ChCsvRap, QChar(','));
  EXPECT_EQ(DenAxaX, "N");
  EXPECT_EQ(DenAxaY, "E");
  EXPECT_EQ(UMLung, "ft");
  EXPECT_TRUE(IsSystematicMode);
  cfg.SetInt("CfgTab", "tiptab", 1);  // N before E
  UATApplyCfgToGlobals(cfg);
  EXPECT_TRUE(InvCoo);
  ResetModelSettings();
  ResetVudGlobals();
}

}  // namespace
}  // namespace plovit::cadastre::editing

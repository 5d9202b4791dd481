// The drawing values a work's script takes from the configuration: what the
// file holds reaches the script, fonts split into their catalogue name and
// file, the point font's kind, and the drawing-units factor of the unit kind.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "LspCfgParams.h"
#include "PlovCfgFile.h"

namespace plovit::cadastre::editing {
namespace {

TEST(LspCfgParams, TheConfigurationsValuesReachTheScript) {
  QTemporaryDir dir;
  const QString prog = dir.path() + u'/', file = dir.filePath("Plovit.cfg");
  {
    frame::TPlovCfgFile cfg(prog);
    ASSERT_TRUE(cfg.SetText("CfgSupr", "Font", QStringLiteral(" DejaVu Sans.ttf ; DejaVuSans.ttf ")));
    ASSERT_TRUE(cfg.SetText("CfgPuncte", "Font", QStringLiteral("ROMAND.SHX")));
    ASSERT_TRUE(cfg.SetText("CfgPuncte", "DenBloc", QStringLiteral("Cruce.dwg")));
    cfg.SetReal("CfgSupr", "Htxt", 3.25);
    cfg.SetReal("CfgSupr", "Wtxt", 0.8);
    cfg.SetReal("CfgSupr", "Deti", 1.5);
    cfg.SetReal("CfgPuncte", "Htxt", 1.75);
    cfg.SetReal("CfgPuncte", "Dpct", 0.25);
    cfg.SetReal("CfgPlan", "scpl", 2000);
    cfg.SetInt("CfgPlan", "tipplan", 2);
    cfg.SetInt("CfgUnits", "nrzeccota", 3);
    ASSERT_TRUE(cfg.WriteCfgToFile(file));
  }
  frame::TPlovCfgFile cfg(prog);
  cfg.ReadCfgFromFile(file);
  // The unit kind alone (a file in imperial units holds its sizes in inches).
  cfg.SetInt("CfgUnits", "TipSysUnits", 1);
  TWorkLspParams p;
  FillLspParamsFromCfg(cfg, prog, {QStringLiteral("Arial Narrow;ARIALN.TTF"), 2.0, 0.85}, p);
  EXPECT_EQ(p.FontNameTtfEti, QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(p.FontFileTtfEti, QStringLiteral("DejaVuSans.ttf"));
  EXPECT_EQ(p.FontNameTtfEtiHbDr, QStringLiteral("Arial Narrow"));
  EXPECT_EQ(p.FontFileTtfEtiHbDr, QStringLiteral("ARIALN.TTF"));
  EXPECT_EQ(p.FontNameTtfPct, QStringLiteral("ROMAND"));
  EXPECT_TRUE(p.FontFileTtfPct.isEmpty());
  EXPECT_EQ(p.TipFontPct, 2) << "a ROMAND point font";
  EXPECT_EQ(p.DenBloc, QStringLiteral("Cruce.dwg"));
  EXPECT_DOUBLE_EQ(p.HtxtEti, 3.25);
  EXPECT_DOUBLE_EQ(p.WtxtEti, 0.8);
  EXPECT_DOUBLE_EQ(p.Deti, 1.5);
  EXPECT_DOUBLE_EQ(p.HtxtPct, 1.75);
  EXPECT_DOUBLE_EQ(p.Dpct, 0.25);
  EXPECT_DOUBLE_EQ(p.ScPlan, 2000);
  EXPECT_DOUBLE_EQ(p.HtxtHbDr, 2.0);
  EXPECT_DOUBLE_EQ(p.WtxtHbDr, 0.85);
  EXPECT_EQ(p.tipplanPct, 2);
  EXPECT_EQ(p.nrzeccotaPct, 3);
  EXPECT_DOUBLE_EQ(p.FactRedLaScPl, 12) << "imperial units";

  // Metric again; a building-label size of 0 keeps the script's own.
  cfg.SetInt("CfgUnits", "TipSysUnits", 0);
  TWorkLspParams q;
  FillLspParamsFromCfg(cfg, prog, {QString(), 0, 0}, q);
  EXPECT_DOUBLE_EQ(q.FactRedLaScPl, 1000);
  EXPECT_TRUE(q.FontNameTtfEtiHbDr.isEmpty());
  EXPECT_DOUBLE_EQ(q.HtxtHbDr, TWorkLspParams().HtxtHbDr);
}

}  // namespace
}  // namespace plovit::cadastre::editing

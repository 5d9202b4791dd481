#include "CfgTabReport.h"

#include "PlovCfgFile.h"
#include "VarMSO.h"

namespace plovit::frame {

namespace {

TFontProp CfgFont(const TPlovCfgFile& cfg, const char* which) {
  const auto field = [which](const char* name) { return QByteArray(name) + " of " + which; };
  TFontProp f;
  f.Name = cfg.Text("CfgTab", field("Name"));
  f.Size = cfg.Int("CfgTab", field("Size"));
  f.IsBold = cfg.Bool("CfgTab", field("IsBold"));
  f.IsItalic = cfg.Bool("CfgTab", field("IsItalic"));
  return f;
}

}  // namespace

void ApplyCfgTabToReport(const TPlovCfgFile& cfg) {
  documents::SetRapSettings(cfg.Int("CfgTab", "AlignTabMSO"), cfg.Real("CfgTab", "MgAlignLeftMSO"),
                         cfg.Real("CfgTab", "ScWtabMSO"), cfg.Bool("CfgTab", "WriteHeaderTabMSO"),
                         cfg.Bool("CfgTab", "FillHeaderTabMSO"), cfg.Bool("CfgTab", "DrawBrdLinesMSO"),
                         cfg.Bool("CfgTab", "DrawExtDblLinesMSO"), cfg.Bool("CfgTab", "FixDecCooMSO"),
                         cfg.Bool("CfgTab", "UseThousSepMSO"), cfg.Bool("CfgTab", "WriteFootNoteMSO"),
                         cfg.Bool("CfgTab", "WritePagesMSO"), CfgFont(cfg, "FontTabWriteMSO"),
                         CfgFont(cfg, "FontFooterWriteMSO"), cfg.Paper("PrnPaperMSO"));
}

}  // namespace plovit::frame

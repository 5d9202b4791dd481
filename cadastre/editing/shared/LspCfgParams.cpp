#include "LspCfgParams.h"

#include <QDir>

#include "FctStr.h"
#include "FisLay.h"
#include "FontLst.h"
#include "PlovCfgFile.h"

namespace plovit::cadastre::editing {

void SplitCfgFont(const QString& text, QString& name, QString& file) {
  const qsizetype at = text.indexOf(u';');
  name = TFontLst::GetFontNameFromNameAndFile(text);
  file = at < 0 ? QString() : text.mid(at + 1).trimmed();
}

double LspUnitsFactor(const frame::TPlovCfgFile& cfg) {
  // The factor of the last known unit kind, for the process.
  static double factor = 1000.0;
  const int units = cfg.Int("CfgUnits", "TipSysUnits");
  if (units == 0) factor = 1000.0;
  else if (units == 1) factor = 12.0;
  return factor;
}

void FillLspParamsFromCfg(const frame::TPlovCfgFile& cfg, const QString& progDir, const TLspHbDrFont& hbDr,
                          TWorkLspParams& p) {
  p.FactRedLaScPl = LspUnitsFactor(cfg);
  SplitCfgFont(cfg.Text("CfgSupr", "Font"), p.FontNameTtfEti, p.FontFileTtfEti);
  SplitCfgFont(hbDr.FontNameAndFile, p.FontNameTtfEtiHbDr, p.FontFileTtfEtiHbDr);
  SplitCfgFont(cfg.Text("CfgPuncte", "Font"), p.FontNameTtfPct, p.FontFileTtfPct);
  p.TipFontPct = CadFontKind(p.FontNameTtfPct);
  p.DenBloc = cfg.Text("CfgPuncte", "DenBloc");
  // The configuration holds every value (its defaults where the file has none).
  p.HtxtEti = cfg.Real("CfgSupr", "Htxt");
  p.WtxtEti = cfg.Real("CfgSupr", "Wtxt");
  p.Deti = cfg.Real("CfgSupr", "Deti");
  p.Geti = cfg.Real("CfgSupr", "Geti");
  p.HtxtPct = cfg.Real("CfgPuncte", "Htxt");
  p.WtxtPct = cfg.Real("CfgPuncte", "Wtxt");
  p.UtxtPct = cfg.Real("CfgPuncte", "Utxt");
  p.Dpct = cfg.Real("CfgPuncte", "Dpct");
  p.ScPlan = cfg.Real("CfgPlan", "scpl");
  if (hbDr.Htxt > 0) p.HtxtHbDr = hbDr.Htxt;
  if (hbDr.Wtxt > 0) p.WtxtHbDr = hbDr.Wtxt;
  p.tipplanPct = cfg.Int("CfgPlan", "tipplan");
  p.PDmode = cfg.Int("CfgPuncte", "PDmode");
  p.nrzeccotaPct = cfg.Int("CfgUnits", "nrzeccota");
  const QString lay = cfg.dfLay.trimmed();
  if (!lay.isEmpty()) LoadLayFile(QDir::isAbsolutePath(lay) ? lay : QDir(progDir).filePath(lay));
}

}  // namespace plovit::cadastre::editing

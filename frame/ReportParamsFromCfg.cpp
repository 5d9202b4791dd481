#include "ReportParamsFromCfg.h"

#include <QCoreApplication>

#include "CommonTexts.h"
#include "FctStr.h"
#include "PlovCfgFile.h"
#include "VarMSO.h"
#include "WinFctSys.h"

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

void SetReportParamFromCfg(const QString& sheetName, const QString& wordCaption, const QString& title,
                           const QString& subtitle, const QString& wordFootNote, const QString& excelFootNote,
                           const TPlovCfgFile& cfg) {
  ApplyCfgTabToReport(cfg);
  const frame::TCommonTexts& ct = frame::CommonTexts();
  const QString heading =
      FillMsg(ct.Line(218), QCoreApplication::applicationName() + QStringLiteral(" V") + GetAppVersion());
  documents::SetRapTexts(sheetName, wordCaption, title, subtitle, QString(), QString(), heading, ct.Line(219),
                      wordFootNote, excelFootNote);
  const TPrnPaper& p = documents::ReportSettings().PrnPaperMSO;
  documents::SetRapMargins(p.PaperName, p.Orientation, p.FPageUM == puMM, p.WpagInch, p.HpagInch, p.MgChenStg,
                        p.MgChenDre, p.MgChenSus, p.MgChenJos);
  documents::SetRapPaper(documents::ReportSettings().PrnPaperMSO);
}

void SetReportLangTexts() { documents::ReportSettings().RapTooManyRowsMsg = frame::CommonTexts().TooManyRows; }

}  // namespace plovit::frame

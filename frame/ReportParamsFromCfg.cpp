#include "ReportParamsFromCfg.h"

#include <QCoreApplication>

#include "CfgTabReport.h"
#include "CommonTexts.h"
#include "FctStr.h"
#include "PlovCfgFile.h"
#include "VarMSO.h"
#include "WinFctSys.h"

namespace plovit::frame {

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

// Report parameters from the configuration: the table options, fonts and
// page of the configuration's table record handed to the program-wide report
// settings (VarMSO), with the texts of the report that is about to be
// written.
#pragma once

#include <QString>

#include "CfgTabReport.h"

namespace plovit::frame {

class TPlovCfgFile;

// Prepares the report writers from the configuration: the table record's
// settings, the texts (sheet name, word-processor caption, title, subtitle,
// the author heading "<application> V<major.minor>" in the language's
// words, the page-number text of the language, the two footnotes), the
// spreadsheet page from the report paper and the paper itself.
void SetReportParamFromCfg(const QString& sheetName, const QString& wordCaption, const QString& title,
                           const QString& subtitle, const QString& wordFootNote, const QString& excelFootNote,
                           const TPlovCfgFile& cfg);

// The language's too-many-rows message into the report settings. Run once
// after the shared texts were read from the language file.
void SetReportLangTexts();

}  // namespace plovit::frame

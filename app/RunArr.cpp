#include "RunArr.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "CommandTable.h"
#include "FisRtf.h"
#include "PlovCfgFile.h"
#include "PlovitStart.h"
#include "ReportParamsFromCfg.h"

namespace plovit::app {

int RunArr(RunValues& v) {
  const ProgramPaths paths = DerivePaths(QCoreApplication::applicationFilePath());
  if (v.workFile.trimmed().isEmpty()) return 0;
  {
    // The configuration's table settings shape the report.
    TPlovCfgFile cfg(paths.caleProg);
    cfg.ReadCfgFromFile(paths.cfgFileName, true);
    SetReportParamFromCfg({}, {}, {}, {}, {}, {}, cfg);
  }
  const QString rtf = QFileInfo(v.workFile).absolutePath() + QStringLiteral("/arr.rtf");
  WriteTableRtfFromText(paths.exchFileName, rtf, true);
  return 0;
}

}  // namespace plovit::app

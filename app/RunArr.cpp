#include "RunArr.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <cstdio>

#include "CommandTable.h"
#include "FisRtf.h"
#include "PlovCfgFile.h"
#include "ProgramCfg.h"
#include "PlovitStart.h"
#include "ReportParamsFromCfg.h"
#include "StartUsage.h"

namespace plovit::app {

int RunArr(frame::RunValues& v) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  if (v.workFile.trimmed().isEmpty()) {
    ReportStartProblem(QStringLiteral("ARR"), QStringLiteral("no table file given; run \"Plovit --help\" for the arguments"));
    return kExitMissingFile;
  }
  // The configuration's table settings shape the report.
  frame::SetReportParamFromCfg({}, {}, {}, {}, {}, {}, frame::ReadProgramCfg(paths));
  const QString rtf = QFileInfo(v.workFile).absolutePath() + QStringLiteral("/arr.rtf");
  // The report of an earlier run may be there already (new tables are added
  // to it): only a report written by this run counts.
  const QFileInfo exch(paths.exchFileName), before(rtf);
  const bool hadTables = exch.isFile() && exch.size() > 0;
  const QDateTime wasTime = before.exists() ? before.lastModified() : QDateTime();
  const qint64 wasSize = before.exists() ? before.size() : -1;
  documents::WriteTableRtfFromText(paths.exchFileName, rtf, true);
  const QFileInfo after(rtf);
  const bool written = after.isFile() && (!before.exists() || after.lastModified() != wasTime || after.size() != wasSize);
  if (!hadTables || !written) {
    ReportStartProblem(QStringLiteral("ARR"), QStringLiteral("no report was written to \"%1\" (no table read from \"%2\")")
                                                  .arg(rtf, paths.exchFileName));
    return 1;
  }
  std::printf("Plovit ARR: report written to %s\n", qPrintable(after.absoluteFilePath()));
  std::fflush(stdout);
  return 0;
}

}  // namespace plovit::app

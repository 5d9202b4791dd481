// The UPI action (see RunUpi.h): the exchange file read and emptied, the
// SIRUTA register of the program folder loaded, "Entities.lsp" written; the
// closing call "(SetPlovCfg)" goes to the CAD when the program ends.
#include "RunUpi.h"

#include "CommandTable.h"
#include "ProgramPaths.h"
#include "StartUsage.h"
#include "SirutaVUD.h"
#include "WorkLspUpi.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace plovit::app {

int RunUpi(frame::RunValues& v) {
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  // The CAD names how many outlines it listed; the list itself must be there.
  if (v.entityCount > 0 && !QFileInfo(paths.exchFileName).isFile()) {
    ReportStartProblem(QStringLiteral("UPI"),
                       QStringLiteral("the entity list \"%1\" does not exist").arg(paths.exchFileName));
    return 1;
  }
  cadastre::TUpiResult r;
  const bool ok = cadastre::UpdateDrawingDataFromEntities(
      paths.exchFileName, paths.entitiesLspFileName, QStringLiteral("PLOVIT"), v.entityCount,
      paths.caleProg + QString::fromUtf16(cadastre::kSirutaFileName), r);
  if (!r.closeCall.isEmpty()) v.pendingCadCall = r.closeCall;
  if (!ok) {
    ReportStartProblem(QStringLiteral("UPI"),
                       QStringLiteral("the script \"%1\" could not be written").arg(paths.entitiesLspFileName));
    return 1;
  }
  if (r.scriptWritten)
    std::printf("Plovit UPI: drawing data script written to %s\n", qPrintable(paths.entitiesLspFileName));
  else
    std::printf("Plovit UPI: no drawing data to update\n");
  std::fflush(stdout);
  return 0;
}

}  // namespace plovit::app

// The DGE action: the entities of the exchange file are transformed to
// latitude and longitude and drawn in the desktop's KML viewer, or saved.
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

#include "CommandTable.h"
#include "CoordixLib.h"
#include "CoordixRunners.h"
#include "FisUtil.h"
#include "FisWebAdr.h"
#include "PlovitStart.h"
#include "PrivateDir.h"
#include "StartUsage.h"
#include "UtilStream.h"
#include "WinFctSys.h"

namespace plovit::app {

int RunDge(frame::RunValues& v) {
  frame::SelectLibraryMsgFile();
  // The exchange file is named after the program file, in the program folder.
  const QString exe = QCoreApplication::applicationDirPath() == frame::CoordixProgramFolder()
                          ? QCoreApplication::applicationFilePath()
                          : frame::CoordixProgramFolder() + QStringLiteral("/Plovit");
  const frame::ProgramPaths paths = frame::DerivePaths(exe);
  const QString exch = paths.exchFileName;
  const QString dge = QStringLiteral("DGE");
  if (IsFileInUse(exch, faReadWriteExcl, true)) {
    ReportStartProblem(dge, QStringLiteral("the exchange file \"%1\" is in use").arg(exch));
    return 1;
  }
  int rc = 1;
  {
    const QString folder = frame::CoordixProgramFolder() + QStringLiteral("/Transformations/");
    frame::TTransformEntitiesGE ge(frame::GetTransformationsFilePath(v.modelFileName), v.modelNumber, 1,
                            v.modelReverse, folder + QStringLiteral("Grids"));
    if (!ge.ModelIsLoaded()) {
      ReportStartProblem(dge, QStringLiteral("model %1 of \"%2\" could not be loaded")
                                  .arg(v.modelNumber).arg(frame::GetTransformationsFilePath(v.modelFileName)));
    } else {
      if (!v.cmdListSep.isEmpty()) ge.ChCsv = char16_t(v.cmdListSep.at(0).unicode());
      ge.SetPlaceName(v.placeName);
      ge.ProgName = QStringLiteral("Plovit");
      ge.ProgVer = GetAppVersion();
      ge.WebPage = GetWebAdr(9);
      // An epoch left out stays today's date, as the library sets it.
      if (v.epochT0 != 0) ge.SetEpochT0(v.epochT0);
      if (v.epochT != 0) ge.SetEpochT(v.epochT);
      if (!ge.LoadEntitiesFromFile(exch)) {
        ReportStartProblem(dge, QStringLiteral("no entities could be read from \"%1\"").arg(exch));
      } else if (!ge.TransformPointsOfAllEntities(nullptr)) {
        ReportStartProblem(dge, QStringLiteral("the entities of \"%1\" could not be transformed").arg(exch));
      } else if (v.saveEntitiesToFile) {
        if (ge.SaveEntitiesToFile(v.cmdFile2, etUnicode)) {
          std::printf("Plovit DGE: entities written to %s\n", qPrintable(QFileInfo(v.cmdFile2).absoluteFilePath()));
          rc = 0;
        } else {
          ReportStartProblem(dge, QStringLiteral("the entities could not be written to \"%1\"").arg(v.cmdFile2));
        }
      } else if (ge.DrawEntitiesToGoogleEarth(QString())) {
        std::printf("Plovit DGE: KML file written to %s and handed to the desktop's KML viewer\n",
                    qPrintable(PrivateSubDir(QStringLiteral("Coordix"))));
        rc = 0;
      } else {
        ReportStartProblem(dge, QStringLiteral("the KML file could not be written or shown"));
      }
      std::fflush(stdout);
    }
  }
  CreateEmptyFile(exch);
  return rc;
}

}  // namespace plovit::app

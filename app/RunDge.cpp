// The DGE action: the entities of the exchange file are transformed to
// latitude and longitude and drawn in the desktop's KML viewer, or saved.
#include <QCoreApplication>

#include "CommandTable.h"
#include "CoordixLib.h"
#include "CoordixRunners.h"
#include "FisUtil.h"
#include "FisWebAdr.h"
#include "PlovitStart.h"
#include "UtilStream.h"
#include "WinFctSys.h"

namespace plovit::app {

int RunDge(RunValues& v) {
  SelectLibraryMsgFile();
  // The exchange file is named after the program file, in the program folder.
  const QString exe = QCoreApplication::applicationDirPath() == CoordixProgramFolder()
                          ? QCoreApplication::applicationFilePath()
                          : CoordixProgramFolder() + QStringLiteral("/Plovit");
  const ProgramPaths paths = DerivePaths(exe);
  const QString exch = paths.exchFileName;
  if (IsFileInUse(exch, faReadWriteExcl, true)) return 0;
  {
    const QString folder = CoordixProgramFolder() + QStringLiteral("/Transformations/");
    TTransformEntitiesGE ge(GetTransformationsFilePath(v.modelFileName), v.modelNumber, 1,
                            v.modelReverse, folder + QStringLiteral("Grids"));
    if (ge.ModelIsLoaded()) {
      if (!v.cmdListSep.isEmpty()) ge.ChCsv = char16_t(v.cmdListSep.at(0).unicode());
      ge.SetPlaceName(v.placeName);
      ge.ProgName = QStringLiteral("Plovit");
      ge.ProgVer = GetAppVersion();
      ge.WebPage = GetWebAdr(9);
      // An epoch left out stays today's date, as the library sets it.
      if (v.epochT0 != 0) ge.SetEpochT0(v.epochT0);
      if (v.epochT != 0) ge.SetEpochT(v.epochT);
      if (ge.LoadEntitiesFromFile(exch) && ge.TransformPointsOfAllEntities(nullptr)) {
        if (v.saveEntitiesToFile)
          ge.SaveEntitiesToFile(v.cmdFile2, etUnicode);
        else
          ge.DrawEntitiesToGoogleEarth(QString());
      }
    }
  }
  CreateEmptyFile(exch);
  return 0;
}

}  // namespace plovit::app

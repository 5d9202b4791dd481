// The terrain requests of the exchange file (the reader the terrain job runs
// first), for the mode the header names and for the build mode. A request
// whose header names the build already took the build mode's path in the
// first reading, so it is read once.
#include "ExecutaCalculeModel.h"
#include "FuzzKit.h"
#include "TerrainRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit::terrain;
  plovit::fuzz::FuzzSetUp();
  static const QString errFile = plovit::fuzz::FuzzFolder() + QStringLiteral("/Plovit.err");
  static const QString lspFile = plovit::fuzz::FuzzFolder() + QStringLiteral("/Entities.lsp");
  for (int mode : {0, int(tmBuild)}) {
    const QString path = plovit::fuzz::FuzzFile(data, size, QStringLiteral("Plovit.$$$"));
    ResetTerrainRun();
    TerrainRun().Files = {path, errFile, lspFile};
    TerrainRun().TerrainMode = mode;
    TExecutaCalculeModel job(CfgM3DRec{}, nullptr);
    job.PreluareModel();
    const bool readAsBuild = job.Request()->Mode == tmBuild;
    job.CloseThread();
    if (readAsBuild) break;
  }
  return 0;
}

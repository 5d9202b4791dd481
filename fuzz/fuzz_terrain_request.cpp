// The terrain requests of the exchange file (the reader the terrain job runs
// first), for the mode the header names and for the build mode.
#include "ExecutaCalculeModel.h"
#include "FuzzKit.h"
#include "TerrainRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit::terrain;
  plovit::fuzz::FuzzSetUp();
  for (int mode : {0, int(tmBuild)}) {
    const QString path = plovit::fuzz::FuzzFile(data, size, QStringLiteral("Plovit.$$$"));
    ResetTerrainRun();
    TerrainRun().Files = {path, plovit::fuzz::FuzzFolder() + QStringLiteral("/Plovit.err"),
                          plovit::fuzz::FuzzFolder() + QStringLiteral("/Entities.lsp")};
    TerrainRun().TerrainMode = mode;
    TExecutaCalculeModel job(CfgM3DRec{}, nullptr);
    job.PreluareModel();
    job.CloseThread();
  }
  return 0;
}

// The configuration file of the program.
#include "FuzzKit.h"
#include "PlovCfgFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  const QString path = plovit::fuzz::FuzzFile(data, size, QStringLiteral("Plovit.cfg"));
  plovit::frame::TPlovCfgFile cfg(plovit::fuzz::FuzzFolder() + u'/');
  cfg.ReadCfgFromFile(path);
  return 0;
}

// Layer files of the CAD drawing (built again for every input).
#include "FisLay.h"
#include "FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  const QString path = plovit::fuzz::FuzzFile(data, size, QStringLiteral("Plovit.lay"));
  plovit::LayTableLoaded() = false;
  plovit::LoadLayFile(path);
  return 0;
}

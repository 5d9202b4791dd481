// Point-code files.
#include "FisCod.h"
#include "FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  plovit::LoadCodFile(plovit::fuzz::FuzzFile(data, size, QStringLiteral("c.cod")));
  return 0;
}

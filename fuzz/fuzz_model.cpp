// Transformation model files, ini and XML, read as a model and its
// coordinate operations.
#include "CalcModel.h"
#include "FuzzKit.h"

using namespace coordix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  const size_t k = plovit::fuzz::FuzzPick(data, size, 2);
  const QString path = plovit::fuzz::FuzzFile(data, size, k ? QStringLiteral("m.xml") : QStringLiteral("m.ini"));
  for (int idx = 1; idx <= 2; ++idx) {
    TCalcModel cm(puMeter, false, false, false, 0, 0, QString(), QString());
    int version = 0;
    bool exists = false, versionError = false;
    if (cm.AddModelAndCooOpsFromFile(path, idx, version, exists, versionError)) cm.ModelIsValid();
  }
  return 0;
}

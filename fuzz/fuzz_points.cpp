// Point files of the coordinate library: the point-list XML, CSV, TXT and
// blank-separated text, plane and geographic.
#include "FuzzKit.h"
#include "PntList.h"

using namespace coordix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  static const char* const kNames[] = {"p.xml", "p.csv", "p.txt", "p.dat"};
  const size_t k = plovit::fuzz::FuzzPick(data, size, 4);
  const QString path = plovit::fuzz::FuzzFile(data, size, QString::fromLatin1(kNames[k]));
  for (TCoordType t : {ctNEH, ctGeo, ctXYZ}) {
    TPntList list;
    bool outOfMem = false;
    list.LoadFromCooFile(path, t, puMeter, u',', true, t == ctGeo, outOfMem);
  }
  return 0;
}

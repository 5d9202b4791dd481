// Coordinate files of the geometry library: plane files in their text, CSV,
// tab and XML forms and geographic files (free and delimited).
#include "FisCoo.h"
#include "FisGeoCoo.h"
#include "FuzzKit.h"

using namespace plovit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  const size_t k = plovit::fuzz::FuzzPick(data, size, 6);
  static const char* const kNames[] = {"c.txt", "c.csv", "c.tab", "c.xml", "g.csv", "g.txt"};
  const QString path = plovit::fuzz::FuzzFile(data, size, QString::fromLatin1(kNames[k]));
  if (k < 4) {
    const int tips[] = {kTipBlank, kTipCsv, kTipTab, kTipXml};
    TCoo c(path, u',', tips[k], 0, 3, 3, 3, 3, puMeter, false, false);
    c.SetRecordInfoLine(true);
    if (c.LoadFromFile() == kCooOk)
      for (int i = 0; i < c.Size(); ++i) (void)c.GetE(i);
  } else {
    TGeoCoo g(path, false, u';', k == 4, false, true);
    g.SetRecordInfoLine(true);
    if (g.LoadFromFile() == kCooOk)
      for (int i = 0; i < g.Size(); ++i) (void)g.GetLinGeoCoo(i);
  }
  return 0;
}

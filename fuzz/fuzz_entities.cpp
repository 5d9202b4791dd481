// Google Earth entity lists (CSV and XML) and zipped text archives.
#include "CxUtil.h"
#include "FisKmlGE.h"
#include "FuzzKit.h"

using namespace coordix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  const size_t k = plovit::fuzz::FuzzPick(data, size, 3);
  static const char* const kNames[] = {"e.csv", "e.xml", "t.zip"};
  const QString path = plovit::fuzz::FuzzFile(data, size, QString::fromLatin1(kNames[k]));
  if (k < 2) {
    TGEEntityList list;
    QString place;
    bool added = false, outOfMem = false;
    LoadEntityListFromFile(path, u';', false, true, true, true, QStringLiteral("ff0000ff"), list,
                           place, added, outOfMem);
  } else {
    TLstZipFiles files;
    ZipReadTextEntries(path, true, plovit::etANSI, files, QStringLiteral("*"));
  }
  return 0;
}

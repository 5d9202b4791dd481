// Work files of sectors, multiple cadastres and UATs, plain and zipped, as a
// user opens one received from a colleague: the whole load of the work, and
// for a sector the partial readers that gather columns, limits and the
// outlines as polygons. The first byte picks the extension, the rest is the
// file.
#include "FileDocCad.h"
#include "FileUAT.h"
#include "FuzzKit.h"
#include "FuzzSink.h"
#include "WorkRowStore.h"
#include "ConstGen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit::cadastre;
  plovit::fuzz::FuzzSetUp();
  plovit::fuzz::FuzzQuietSink();
  static const char* const kNames[] = {"w.SCxml", "w.SCxmz", "w.CMxml", "w.CMxmz", "w.UATxml", "w.UATxmz"};
  const size_t k = plovit::fuzz::FuzzPick(data, size, std::size(kNames));
  const QString path = plovit::fuzz::FuzzFile(data, size, QString::fromLatin1(kNames[k]));
  int32_t ver = 0;
  if (k >= 4) {
    TMemRowStore limits(kUATLimitColCount, 1);
    TFileUAT uat(nullptr, &limits);
    uat.LoadFromXmlFile(path, ver);
    return 0;
  }
  const bool sector = k < 2;
  {
    TFileDocCad w(sector);
    w.LoadFromXmlFile(path, ver);
  }
  if (sector) {
    TFileDocCad w(true);
    QStringList idTer, nrIE, nrCF, nrCad, tp, tarla, parc, pers;
    std::vector<plovit::TMinMaxRec> limits;
    std::vector<double> areas;
    int32_t count = 0;
    w.LoadColFromSCxmlFile(path, idTer, nrIE, nrCF, nrCad, limits, count);
    w.LoadFindDataFromSCxmlFile(path, idTer, tp, tarla, parc, pers, areas, limits, count, ver);
    w.LoadFromSCxmlFileToStrArray(path, false, ver);
  }
  return 0;
}

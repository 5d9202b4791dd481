// Geoid and shift grids in every format the grid front detects by name:
// the first byte picks the file name, the rest is the file.
#include "FuzzKit.h"
#include "GeoGridFile.h"

using namespace coordix::geogrid;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  static const char* const kNames[] = {
      "g.gsb", "g.gtx", "g.grd", "g.ggf", "g.bin", "g.byn", "g.asc", "g.txt", "g.mnt", "g.gri",
      "g.las", "g.los", "g.gsf", "g.gvb", "g.isg", "g.json", "g.lla", "g.sid", "g.csv", "g.dat",
      "g.94", "g.b", "g.zip", "RAF09.mnt", "gr3df97a.txt", "g.tin", "g.dsla", "g.dslo", "g.dsv",
      "g"};
  constexpr size_t kCount = sizeof kNames / sizeof kNames[0];
  const size_t k = plovit::fuzz::FuzzPick(data, size, kCount);
  const TGridStructure structures[] = {gsH, gsNE, gsPL, gsNEH};
  const QString path = plovit::fuzz::FuzzFile(data, size, QString::fromLatin1(kNames[k]));
  for (TGridStructure s : structures) {
    TGeoGridFile g(s, k % 2 ? imBilinear : imBicubicSpline);
    g.InitGridFile(path);
    if (g.Code() != 0) continue;
    double x = 0, y = 0, h = 0;
    g.doInterpolation(46.0, 25.0, 100.0, 0, 1, 1, x, y, h);
    g.doInterpolation(500000, 400000, 100.0, 0, 1, -1, x, y, h);
    g.GetNodePos(0, 0);
  }
  return 0;
}

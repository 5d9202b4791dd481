// The selection records the CAD side writes into the exchange file (a line,
// a polygon with its handle, an area), read as the editors read them; the
// first byte picks the record reader, the rest is the file.
#include "FisSel.h"
#include "FuzzKit.h"
#include "Geometry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit;
  fuzz::FuzzSetUp();
  const size_t k = fuzz::FuzzPick(data, size, 3);
  const QString path = fuzz::FuzzFile(data, size, QStringLiteral("sel.txt"));
  if (k == 0) {
    double x1, y1, x2, y2;
    (void)LoadEntLineFromFile(path, true, 3, x1, y1, x2, y2);
  } else if (k == 1) {
    QString id;
    TPoly2D poly;
    (void)LoadEntPolyFromFile(path, true, 3, id, poly);
  } else {
    double area = 0;
    (void)LoadAreaPolyFromFile(path, area);
  }
  return 0;
}

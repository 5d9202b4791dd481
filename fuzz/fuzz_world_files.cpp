// Positioning files beside images: the six values and the clip lines read,
// and a boundary taken into the pixels of the placement they give.
#include "FuzzKit.h"
#include "ImgGeoRef.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit;
  using namespace plovit::imagery;
  fuzz::FuzzSetUp();
  static QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("input.tfw"));
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char*>(data), qint64(size));
  }
  double v[6];
  TPoly2D clip;
  bool hasClip = false;
  if (!ReadWorldFile(path, v, clip, hasClip)) return 0;
  TElemImg e;
  e.a1 = v[0];
  e.b1 = v[1];
  e.a2 = v[2];
  e.b2 = v[3];
  e.a0 = v[4];
  e.b0 = v[5];
  TPoly2D px;
  if (BoundaryToPixels(e, clip, px)) (void)ImgBlockLines(e, &px);
  return 0;
}

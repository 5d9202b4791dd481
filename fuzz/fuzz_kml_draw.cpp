// The KML/KMZ reader of the KML drawing: a KML text, or a KMZ archive when
// the input starts like a ZIP file, read, transformed and written as the
// drawing script (in memory).
#include "FuzzKit.h"
#include "KmlDraw.h"
#include "LspContainer.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit;
  using namespace plovit::imagery;
  fuzz::FuzzSetUp();
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  TXmlDoc doc;
  if (bytes.startsWith("PK")) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.kmz"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) return 0;
    f.close();
    QString error;
    if (!LoadKmlDocument(path, doc, error)) return 0;
  } else if (!XmlLoadBytes(doc, bytes)) {
    return 0;
  }
  TKmlReader r;
  if (!r.ReadDocument(doc)) return 0;
  Point2DRec pmin, pmax;
  const auto grid = [](std::vector<Point3DRec>& v) {
    for (auto& p : v) p = {p.Y * 1000, p.X * 1000, p.Z};
    return true;
  };
  if (!TransformKmlEntities(r, grid, pmin, pmax)) return 0;
  documents::TLspContainer w;
  WriteKmlEntities(w, r.polys, pmin, pmax, {});
  return 0;
}

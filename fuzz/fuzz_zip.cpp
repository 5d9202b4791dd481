// ZIP packages: the entry list and every entry read whole.
#include "FuzzKit.h"
#include "ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  const QString path = plovit::fuzz::FuzzFile(data, size, QStringLiteral("p.zip"));
  const plovit::TZipReader r(path);
  const int n = std::min(r.Count(), 64);
  for (int i = 0; i < n; ++i) {
    (void)r.Name(i);
    QByteArray out;
    r.Read(i, out, 64 << 20);
  }
  return 0;
}

// The property model's readers of stored parcels: the stream form (work files
// and the private clipboard format, which any program can fill), the CSV text
// of grids and the plain-text clipboard, and the CAD's outline record.
#include "FuzzKit.h"
#include "Parcele.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  using namespace plovit::cadastre;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  {
    QByteArray copy = bytes;
    QBuffer dev(&copy);
    dev.open(QIODevice::ReadOnly);
    TParcele list;
    bool oom = false;
    if (list.LoadFromStream(&dev, oom)) (void)list.SaveToCsvString(',');
  }
  {
    QByteArray copy = bytes;
    QBuffer dev(&copy);
    dev.open(QIODevice::ReadOnly);
    TParcela p;
    bool oom = false;
    (void)p.LoadFromStream(&dev, oom);
  }
  {
    QString text = QString::fromUtf8(bytes);
    TParcele list;
    if (list.LoadFromCsvString(text, ',')) (void)list.SaveToCsvString(',');
  }
  {
    const QString path = plovit::fuzz::FuzzFile(data, size, QStringLiteral("Plovit.$$$"));
    QString handle;
    TParcela* p = nullptr;
    (void)LoadParcelaFromPolyFile(path, true, handle, p);
    delete p;
  }
  return 0;
}

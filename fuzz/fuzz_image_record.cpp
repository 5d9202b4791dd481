// Image records as the CAD side writes them: the text is cut into records at
// every "OBJ_IMAGE" line and each one read into the job record.
#include "FuzzKit.h"
#include "ImgRecords.h"

#include <QString>
#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit::imagery;
  plovit::fuzz::FuzzSetUp();
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  QList<QStringList> records;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    QString l = line;
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    if (l == QLatin1String("OBJ_IMAGE") || records.isEmpty()) records.append(QStringList());
    records.last().append(l);
  }
  ImgRecords = records;
  for (qsizetype i = 0; i <= records.size(); ++i) {
    ReadImgTranRec(int(i));
    (void)ImgTranRec.CountPctClip();
  }
  ImgRecords.clear();
  return 0;
}

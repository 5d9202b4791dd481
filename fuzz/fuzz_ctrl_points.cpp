// Control-point files the surveyor loads into an image: every line read with
// each separator, and the points written into an image record.
#include "FuzzKit.h"
#include "ImgCtrlPoints.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit::imagery;
  plovit::fuzz::FuzzSetUp();
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  QStringList record{QStringLiteral("OBJ_IMAGE"), QStringLiteral("/a.tif"), QStringLiteral("a.tif"),
                     QStringLiteral("T"), QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("4"),
                     QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
                     QStringLiteral("0"), QStringLiteral("0 0 0 4 0"), QStringLiteral("0 0 4 4 4"),
                     QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("0"),
                     QStringLiteral("0")};
  for (const QChar sep : {QLatin1Char(' '), QLatin1Char(';'), QLatin1Char(','), QLatin1Char('\t')}) {
    const auto points = ParseCtrlPointText(text, sep);
    record = RecordWithCtrlPoints(record, points, sep == QLatin1Char(' '));
  }
  return 0;
}

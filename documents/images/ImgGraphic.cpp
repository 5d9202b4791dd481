#include "ImgGraphic.h"

#include "SafeSave.h"

#include <QBuffer>

namespace plovit::documents {

bool ImgSaveFile(const QString& fileName, const std::function<bool(QIODevice&)>& write, const QString& format,
                 QString* reason) {
  QBuffer buf;
  buf.open(QIODevice::WriteOnly);
  if (!write(buf)) {
    if (reason) *reason = QStringLiteral("The picture cannot be written as %1: %2").arg(format, fileName);
    return false;
  }
  const TSaveResult r = SaveFileSafely(fileName, buf.data());
  if (reason) *reason = r.Reason;
  return r.Ok();
}

}  // namespace plovit::documents

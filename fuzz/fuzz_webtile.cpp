// A web map server's answer to a tile request: the body under the media type
// the server named (the first byte picks it). An image decodes to a picture
// or is refused; a text or HTML answer gives its plain text for the message,
// never a picture; the text decoders take any bytes.
#include "FuzzKit.h"
#include "WebMosaic.h"
#include "WebText.h"

#include <QImage>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  using namespace plovit::imagery;
  if (size < 1) return 0;
  static const char* const kTypes[] = {"image/png", "image/jpeg", "image/gif", "text/html; charset=utf-8",
                                       "text/plain", "application/json", "TEXT/HTML", "application/octet-stream"};
  const QString type = QString::fromLatin1(kTypes[data[0] % (sizeof(kTypes) / sizeof(kTypes[0]))]);
  const QByteArray body(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  QImage image;
  QString text;
  const bool ok = TileBodyToImage(body, type, image, text);
  if (ok && image.isNull()) std::abort();                                   // a picture came
  if (ok && !type.startsWith(QLatin1String("image/"))) std::abort();        // only an image type gives one
  (void)HtmlToPlainText(DecodeHttpText(body, type));
  return 0;
}

#include "WebMosaic.h"

#include <QPainter>

#include "WebText.h"

namespace plovit::imagery {

bool TileBodyToImage(const QByteArray& body, const QString& mediaType, QImage& image, QString& text) {
  text.clear();
  const QString t = mediaType.toLower();
  const QString bare = t.section(u';', 0, 0).trimmed();
  const char* fmt = bare == QStringLiteral("image/jpeg") ? "JPEG"
                    : bare == QStringLiteral("image/png") ? "PNG"
                    : bare == QStringLiteral("image/gif") ? "GIF"
                                                          : nullptr;
  if (fmt) return image.loadFromData(body, fmt);
  if (t.contains(QStringLiteral("text/html"))) {
    text = HtmlToPlainText(DecodeHttpText(body, mediaType));
  } else if (t.contains(QStringLiteral("text/")) || t.contains(QStringLiteral("application/json"))) {
    text = DecodeHttpText(body, mediaType);
  }
  return false;
}

bool LoadMosaicFromUrl(TWebGet& get, const QString& url, const TTileRect& rect, int level, const QColor& bkg,
                       QImage& mosaic, int& NrErr, QString& StrErr, const TMosaicProgress& progress) {
  NrErr = 0;
  StrErr.clear();
  std::int32_t w = 0, h = 0;
  MosaicSize(rect, w, h);
  if (GetUrlType(url) == utNone || w <= 0 || h <= 0) {
    NrErr = kMosaicTileFailed;
    StrErr = QStringLiteral("The address holds neither {x}, {y}, {z} nor {q}: ") + url;
    return false;
  }
  mosaic = QImage(w, h, QImage::Format_RGB32);
  mosaic.fill(bkg);
  const int total = (rect.Right - rect.Left + 1) * (rect.Bottom - rect.Top + 1);
  int done = 0;
  for (std::int32_t y = rect.Top; y <= rect.Bottom; ++y) {
    for (std::int32_t x = rect.Left; x <= rect.Right; ++x) {
      if (get.Stopped()) return true;
      QByteArray body;
      QString type, err;
      const QString tileUrl = TileUrl(url, x, y, level);
      const bool got = get.HttpGetToStream(tileUrl, body, type, err);
      if (get.Stopped()) return true;
      QImage tile;
      QString text;
      if (!got || !TileBodyToImage(body, type, tile, text)) {
        NrErr = kMosaicTileFailed;
        StrErr = !got ? err
                 : !text.isEmpty()
                     ? text
                     : QStringLiteral("The server did not send an image (%1): %2")
                           .arg(type.isEmpty() ? QStringLiteral("no media type") : type, tileUrl);
        return false;
      }
      if (tile.width() > 0 && tile.height() > 0) {
        QPainter p(&mosaic);
        p.drawImage(QPoint((x - rect.Left) * 256, (y - rect.Top) * 256), tile);
        p.end();
        ++done;
        if (progress) progress(done, total, mosaic);
      }
    }
  }
  return true;
}

}  // namespace plovit::imagery

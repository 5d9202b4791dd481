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
  if (mosaic.isNull()) {
    NrErr = kMosaicSizeFailed;
    StrErr = QStringLiteral("%1 x %2 = %3").arg(w).arg(h).arg(qint64(w) * h);
    return false;
  }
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

void TWebMapImage::Clear() {
  FServName.clear();
  FSaveFile.clear();
  FURL.clear();
  FUrlType = utNone;
  FlevelOfDetail = 0;
  FGeoRect = {};
  FTilesRect = {};
  FWholeBitmap = QImage();
}

void TWebMapImage::SetPropValues(const QString& servName, const QString& saveFile, const QString& url,
                                 int levelOfDetail, double latTop, double longLeft, double latBottom,
                                 double longRight, int tileOffset) {
  FServName = servName;
  FSaveFile = saveFile;
  FURL = url;
  FUrlType = GetUrlType(url);
  FlevelOfDetail = levelOfDetail;
  FGeoRect = {ClipValue(latTop, MinLatitude, MaxLatitude), ClipValue(longLeft, MinLongitude, MaxLongitude),
              ClipValue(latBottom, MinLatitude, MaxLatitude), ClipValue(longRight, MinLongitude, MaxLongitude)};
  FGeoRect.CheckValues();
  FTilesRect = TilesOfRect(latTop, longLeft, latBottom, longRight, levelOfDetail, tileOffset);
}

void TWebMapImage::GetImageSize(std::int32_t& w, std::int32_t& h) const {
  w = h = 0;
  if (FUrlType != utNone) MosaicSize(FTilesRect, w, h);
}

TGeoPoint TWebMapImage::GetPixelCoord(std::int32_t x, std::int32_t y) const {
  return MosaicPixelToGeo(FTilesRect, FlevelOfDetail, x, y);
}

double TWebMapImage::GroundResolution() const { return GroundResolutionAt(FGeoRect.GetCenter().lat, FlevelOfDetail); }

bool TWebMapImage::LoadImagesFromURL(const QColor& bkgColor, int& NrErr, QString& StrErr,
                                     const TMosaicProgress& progress) {
  NrErr = 0;
  StrErr.clear();
  FGet.ClearStop();
  FWholeBitmap = QImage();
  if (FUrlType == utNone) return false;
  std::int32_t w = 0, h = 0;
  GetImageSize(w, h);
  if (w <= 0 || h <= 0) return true;
  return LoadMosaicFromUrl(FGet, FURL, FTilesRect, FlevelOfDetail, bkgColor, FWholeBitmap, NrErr, StrErr, progress);
}

}  // namespace plovit::imagery

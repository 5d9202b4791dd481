#include "WebMosaic.h"

#include <QPainter>
#include <QRect>

#include <new>
#include <utility>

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

QImage ImageOverBitmap(const std::shared_ptr<TBitmap>& bmp) {
  if (!bmp || bmp->PixelFormat() != pf32bit || bmp->Width() == 0 || bmp->Height() == 0) return {};
  auto* keep = new std::shared_ptr<TBitmap>(bmp);
  return QImage(bmp->ScanLine(0), bmp->Width(), bmp->Height(), bmp->Stride(), QImage::Format_RGB32,
                [](void* info) { delete static_cast<std::shared_ptr<TBitmap>*>(info); }, keep);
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
  if (mosaic.size() != QSize(w, h) || mosaic.format() != QImage::Format_RGB32)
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
  FMosaicBmp.reset();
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

QImage MosaicPreviewCanvas(const QImage& mosaic, const QSize& area, const QColor& panelColor) {
  if (area.isEmpty() || mosaic.isNull()) return {};
  QImage canvas(area, QImage::Format_RGB32);
  canvas.fill(panelColor);
  const QSize shown = mosaic.size().scaled(area, Qt::KeepAspectRatio);
  if (shown.isEmpty()) return canvas;
  const QRect p(QPoint((area.width() - shown.width()) / 2, (area.height() - shown.height()) / 2), shown);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(p, mosaic);
  return canvas;
}

bool TWebMapImage::LoadImagesFromURL(const QColor& bkgColor, const QColor& panelColor, int& NrErr, QString& StrErr,
                                     const TMosaicProgress& progress, const TMosaicPreview& preview) {
  NrErr = 0;
  StrErr.clear();
  FGet.ClearStop();
  FWholeBitmap = QImage();
  FMosaicBmp.reset();
  if (FUrlType == utNone) return false;
  std::int32_t w = 0, h = 0;
  GetImageSize(w, h);
  if (w <= 0 || h <= 0) return true;
  // The tiles are drawn straight into the bitmap that a job takes as its input.
  try {
    FMosaicBmp = std::make_shared<TBitmap>(w, h, pf32bit);
  } catch (const std::bad_alloc&) {
    FMosaicBmp.reset();
    NrErr = kMosaicSizeFailed;
    StrErr = QStringLiteral("%1 x %2 = %3").arg(w).arg(h).arg(qint64(w) * h);
    return false;
  }
  FWholeBitmap = ImageOverBitmap(FMosaicBmp);
  const bool previewed = preview.Show && !preview.Area.isEmpty();
  if (previewed) {
    // The preview's room in the panel colour, the mosaic's place in the
    // background colour, before the first tile comes.
    FWholeBitmap.fill(bkgColor);
    preview.Show(MosaicPreviewCanvas(FWholeBitmap, preview.Area, panelColor));
  }
  const TMosaicProgress each = [&](int done, int total, const QImage& mosaic) {
    if (previewed) preview.Show(MosaicPreviewCanvas(mosaic, preview.Area, panelColor));
    if (progress) progress(done, total, mosaic);
  };
  const bool ok =
      LoadMosaicFromUrl(FGet, FURL, FTilesRect, FlevelOfDetail, bkgColor, FWholeBitmap, NrErr, StrErr, each);
  // Had anything kept a copy of the image while a tile was drawn, the
  // drawing went into a detached copy: the bitmap takes it back.
  if (FMosaicBmp && !FWholeBitmap.isNull() && FWholeBitmap.constBits() != FMosaicBmp->ScanLine(0)) {
    auto taken = std::make_shared<TBitmap>();
    taken->FromImage(FWholeBitmap);
    FMosaicBmp = std::move(taken);
    FWholeBitmap = ImageOverBitmap(FMosaicBmp);
  }
  return ok;
}

}  // namespace plovit::imagery

// The mosaic of the web map tiles covering a tile range: fetched row by row,
// west to east and north to south, one request at a time, each tile drawn at
// its place on a background; the first failed tile ends the download with its
// reason, a stop leaves the tiles not yet fetched as background.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "BmpUtils.h"
#include "FctWebImg.h"
#include "WebHttp.h"

namespace plovit::imagery {

// NrErr of a mosaic too large for memory, and of a failed tile.
inline constexpr int kMosaicSizeFailed = 1;
inline constexpr int kMosaicTileFailed = 2;

// Called after each drawn tile with the count drawn and the total.
using TMosaicProgress = std::function<void(int done, int total, const QImage& mosaic)>;

// Decodes a tile body by its media type: image/jpeg, image/png or image/gif
// into image; a text or JSON answer gives its text (an HTML page reduced to
// plain text) and false; any other type false with an empty text.
bool TileBodyToImage(const QByteArray& body, const QString& mediaType, QImage& image, QString& text);

// A 32-bit image over the pixels of a 32-bit bitmap, without a copy: every
// copy of the image keeps the bitmap alive. Whatever changes the bitmap's
// size or format leaves the image pointing at freed memory: drop the images
// first.
QImage ImageOverBitmap(const std::shared_ptr<TBitmap>& bmp);

// Builds the mosaic of rect at level from the template url; an image of the
// mosaic's size in the 32-bit RGB format is drawn into where it stands. False with NrErr
// and StrErr when the image cannot be made (kMosaicSizeFailed, "W x H = W·H")
// or a tile fails (the tiles drawn so far stay); true when all were fetched
// or the getter was stopped.
bool LoadMosaicFromUrl(TWebGet& get, const QString& url, const TTileRect& rect, int level, const QColor& bkg,
                       QImage& mosaic, int& NrErr, QString& StrErr, const TMosaicProgress& progress = {});

// The live preview of a download: the room the preview has (a picture of
// that size is shown) and where it is shown.
struct TMosaicPreview {
  QSize Area;
  std::function<void(const QImage& canvas)> Show;
};
// A preview's picture for the room `area`: all in the panel colour, with the
// mosaic scaled proportionally into the centred rectangle that it takes;
// empty for an empty room or mosaic.
QImage MosaicPreviewCanvas(const QImage& mosaic, const QSize& area, const QColor& panelColor);

// The mosaic of one tile server over a latitude/longitude rectangle at one
// level: announced by its size, downloaded with a live preview through the
// progress call, then read back pixel by pixel as latitude and longitude.
// StopDownload ends a running download after the tile in flight; the next
// LoadImagesFromURL starts again.
class TWebMapImage {
 public:
  TWebMapImage() { Clear(); }

  void Clear();
  // The request: the corners are the north-west and the south-east one;
  // tileOffset widens the tile range on every side (not clipped to the map).
  void SetPropValues(const QString& servName, const QString& saveFile, const QString& url, int levelOfDetail,
                     double latTop, double longLeft, double latBottom, double longRight, int tileOffset = 0);
  static TUrlType GetUrlType(const QString& url) { return plovit::imagery::GetUrlType(url); }
  // (0, 0) for an unusable template.
  void GetImageSize(std::int32_t& w, std::int32_t& h) const;
  // X and Y count from the mosaic's upper-left corner; the width and height
  // give its outer edges. Depends only on the tile range and the level.
  TGeoPoint GetPixelCoord(std::int32_t x, std::int32_t y) const;
  // Metres per pixel at the centre of the requested area.
  double GroundResolution() const;

  // Replaces the mosaic. True when complete, stopped, or of size 0; false
  // with NrErr 0 for an unusable template, kMosaicSizeFailed when the image
  // cannot be made, kMosaicTileFailed with the server's text or the error
  // when a tile fails (the tiles drawn so far stay). A preview is shown the
  // mosaic in the background colour on the panel colour before the first
  // tile, and again after every tile.
  bool LoadImagesFromURL(const QColor& bkgColor, const QColor& panelColor, int& NrErr, QString& StrErr,
                         const TMosaicProgress& progress = {}, const TMosaicPreview& preview = {});
  void StopDownload() { FGet.Stop(); }
  bool Stopped() const { return FGet.Stopped(); }

  const QImage& WholeBitmap() const { return FWholeBitmap; }
  // The same pixels as a 32-bit bitmap (the memory WholeBitmap shows).
  const std::shared_ptr<TBitmap>& MosaicBitmap() const { return FMosaicBmp; }
  // Lets the mosaic go (whoever took it keeps it); the request stays.
  void ReleaseMosaic() {
    FWholeBitmap = QImage();
    FMosaicBmp.reset();
  }
  const QString& ServName() const { return FServName; }
  const QString& SaveFile() const { return FSaveFile; }
  const QString& Url() const { return FURL; }
  TUrlType UrlType() const { return FUrlType; }
  int LevelOfDetail() const { return FlevelOfDetail; }
  const TGeoRect& GeoRect() const { return FGeoRect; }
  const TTileRect& TilesRect() const { return FTilesRect; }
  // The HTTP getter (its time-out and user agent; the connection probe).
  TWebGet& Getter() { return FGet; }

 private:
  QString FServName, FSaveFile, FURL;
  TUrlType FUrlType = utNone;
  int FlevelOfDetail = 0;
  TGeoRect FGeoRect;
  TTileRect FTilesRect;
  // The mosaic is held once: the image is a view of the bitmap.
  std::shared_ptr<TBitmap> FMosaicBmp;
  QImage FWholeBitmap;
  TWebGet FGet;
};

}  // namespace plovit::imagery

// The mosaic of the web map tiles covering a tile range: fetched row by row,
// west to east and north to south, one request at a time, each tile drawn at
// its place on a background; the first failed tile ends the download with its
// reason, a stop leaves the tiles not yet fetched as background.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>

#include "FctWebImg.h"
#include "WebHttp.h"

namespace plovit::imagery {

// NrErr of a failed tile.
inline constexpr int kMosaicTileFailed = 2;

// Called after each drawn tile with the count drawn and the total.
using TMosaicProgress = std::function<void(int done, int total, const QImage& mosaic)>;

// Decodes a tile body by its media type: image/jpeg, image/png or image/gif
// into image; a text or JSON answer gives its text (an HTML page reduced to
// plain text) and false; any other type false with an empty text.
bool TileBodyToImage(const QByteArray& body, const QString& mediaType, QImage& image, QString& text);

// Builds the mosaic of rect at level from the template url. False with NrErr
// and StrErr when a tile fails (the tiles drawn so far stay); true when all
// were fetched or the getter was stopped.
bool LoadMosaicFromUrl(TWebGet& get, const QString& url, const TTileRect& rect, int level, const QColor& bkg,
                       QImage& mosaic, int& NrErr, QString& StrErr, const TMosaicProgress& progress = {});

}  // namespace plovit::imagery

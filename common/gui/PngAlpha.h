// PngAlpha: pictures as PNG-ready images with an alpha channel: a 32-bit
// picture with its own alpha, or an RGB picture whose transparent colour
// becomes clear. Used by the image file gateway (the authorised person's
// signature with a transparent colour) and by the widget kit's image lists.
#pragma once

#include "BmpUtils.h"

#include <QColor>
#include <QImage>

namespace plovit {

// A 32-bit picture as an image with alpha: premultiplied colours are divided
// by their alpha (rounded, halves to even); other pictures get alpha 0 where
// they show their transparent colour (when given) and 255 elsewhere.
QImage BitmapToPng(const QImage& bitmap, const QColor& transparent = QColor());
// An RGB picture as an image with alpha: 0 where it shows its transparent
// colour (when given), 255 elsewhere. Null for an empty picture.
QImage PngToAlphaPng(const QImage& image, const QColor& transparent);
// A bitmap as an RGBA image: a 32-bit bitmap gives its colours and alpha;
// any other is taken at 24 bits, with alpha 0 where the bitmap is
// transparent and shows its transparent colour, else 255. Null for an empty
// bitmap.
QImage BitmapToAlphaPng(const TBitmap& bitmap);

}  // namespace plovit

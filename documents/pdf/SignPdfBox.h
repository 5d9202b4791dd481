// The visible signature box: its text, where it goes in a page (below a found
// text, in a corner, at a point) and its look (texts in the chosen font,
// background, the scanned signature with its transparent colour).
#pragma once

#include "SignInfoVUD.h"
#include "SignPdfRecords.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>

#include <vector>

class QPDFObjectHandle;
class QPDFPageObjectHelper;

namespace plovit::documents {

// The lines the box shows: labels (when asked) before the name, function,
// place and date (with the time of day when asked).
QString SignBoxText(const TPersSign& pers, const QString& signerName, const QDateTime& when);

// The image's rectangle inside the box: scaled to fit, keeping its shape,
// placed by the alignment.
QRect SignBoxImageRect(TTypeAlignPos align, const QRect& box, const QSize& image);

// The box size in points: the set width and height, or what the text needs.
QSizeF SignBoxSize(const TPersSign& pers, const QString& signerName, const QDateTime& when);

struct TSignBoxPlace {
  bool ok = false;
  QRectF rect;  // PDF user space, points
};
// Where the box goes on a page (index `page` of the document `fileName`,
// whose media box is `pageBox`).
TSignBoxPlace SignBoxPlace(const QString& fileName, int page, const QRectF& pageBox, const TDatePosSign& pos,
                           const QSizeF& box);

// The box as a one-page PDF of its size: background, the lines as text in
// the chosen font (found and copied by a reader) and the scanned signature
// as a picture with its transparent colour clear. Empty when it cannot be
// made.
QByteArray SignBoxPdf(const TPersSign& pers, const QImage& image, const QString& signerName, const QSizeF& sizePt,
                      const QDateTime& when);

}  // namespace plovit::documents

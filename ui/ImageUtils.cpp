#include "ImageUtils.h"
#include "FormPlace.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPainter>
#include <QSaveFile>
#include <QStyle>
#include <cmath>

namespace plovit::ui {

void GetImageListSourceSize(const TImageList* list, int& w, int& h) {
  if (!list || list->Images.isEmpty() || list->SourceSize.isEmpty()) return;
  w = list->SourceSize.width();
  h = list->SourceSize.height();
}

void SetImageListSize(TImageList* list, int w, int h) {
  if (list) list->ImageSize = QSize(w, h);
}

void ScaleImageListSize(TImageList* list, bool fromSource, int m, int d) {
  if (!list) return;
  int w = list->ImageSize.width(), h = list->ImageSize.height();
  if (fromSource) GetImageListSourceSize(list, w, h);
  list->ImageSize = QSize(MulDiv(w, m, d), MulDiv(h, m, d));
}

namespace {
// Every pixel of a straight-alpha 32-bit picture through f.
template <class F>
QImage MapPixels(QImage img, F f) {
  img = img.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) line[x] = f(line[x]);
  }
  return img;
}

// The image drawn at (x, y) into a clear picture of the list's image size.
QImage DrawListImage(const QIcon& icon, QSize size, QSize target, int x, int y) {
  QImage img(target, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  icon.paint(&p, QRect(QPoint(x, y), size));
  p.end();
  return img.convertToFormat(QImage::Format_ARGB32);
}

QIcon IconOf(const QImage& img) { return QIcon(QPixmap::fromImage(img)); }
}  // namespace

QImage GetImageListBitmap32(const TImageList* list, int index) {
  if (!list || index < 0 || index >= list->Images.size() || list->ImageSize.isEmpty()) return {};
  return DrawListImage(list->Images[index], list->ImageSize, list->ImageSize, 0, 0);
}

void AssignVirtualImageList(const TImageList* source, TImageList* target) {
  if (!source || !target) return;
  target->ImageSize = source->ImageSize;
  *target = *source;
}

void MakeDisabledImageList(const TImageList* source, TImageList* target, bool grayscale, int opacity) {
  if (!source || !target) return;
  opacity = qBound(0, opacity, 255);
  target->Images.clear();
  target->ImageSize = source->ImageSize;
  target->SourceSize = source->SourceSize;
  for (int i = 0; i < source->Images.size(); ++i) {
    const QImage img = MapPixels(GetImageListBitmap32(source, i), [&](QRgb c) {
      int r = qRed(c), g = qGreen(c), b = qBlue(c);
      if (grayscale) r = g = b = qGray(r, g, b);
      return qRgba(r, g, b, (qAlpha(c) * opacity + 127) / 255);
    });
    target->Images << IconOf(img);
  }
}

void CopyVirtualImagesToImageList(const TImageList* source, TImageList* target, int x, int y, int fromIndex,
                                  int index) {
  if (!source || !target || target->ImageSize.width() <= 0 || target->ImageSize.height() <= 0) return;
  for (int i = 0; i < source->Images.size(); ++i) {
    if (fromIndex != -1 && (i < fromIndex || i > index)) continue;
    const QIcon icon = IconOf(DrawListImage(source->Images[i], source->ImageSize, target->ImageSize, x, y));
    if (index >= 0 && index < target->Images.size()) target->Images[index] = icon;
    else target->Images << icon;
  }
}

void CopyImageListInverted(const TImageList* source, TImageList* target) {
  if (!source || !target || target->ImageSize.width() <= 0 || target->ImageSize.height() <= 0) return;
  target->Images.clear();
  for (int i = 0; i < source->Images.size(); ++i) {
    const QImage img = MapPixels(DrawListImage(source->Images[i], source->ImageSize, target->ImageSize, 0, 0),
                                 [](QRgb c) { return qAlpha(c) == 0 ? c : (c ^ 0x00FFFFFFu); });
    target->Images << IconOf(img);
  }
}

void DrawImageListIconToImage(const TImageList* list, int index, QLabel* image) {
  if (!list || !image) return;
  image->resize(list->ImageSize);
  const QImage img = GetImageListBitmap32(list, index);
  image->setPixmap(img.isNull() ? QPixmap() : QPixmap::fromImage(img));
}

int PngBitsPerPixel(int colorType, int bitDepth) {
  switch (colorType) {
    case 0:
    case 3: return bitDepth;
    case 2: return 3 * bitDepth;
    case 4: return 2 * bitDepth;
    case 6: return 4 * bitDepth;
    default: return 0;
  }
}

bool MakePngTransparent(const QString& fileName, const QColor& colour) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(26);
  f.close();
  // Signature, then the IHDR chunk: bit depth at byte 24, colour type at 25.
  if (head.size() < 26 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR") return false;
  const int depth = quint8(head[24]), type = quint8(head[25]);
  if (PngBitsPerPixel(type, depth) == 32) return true;  // already 8-bit with alpha
  QImageReader reader(fileName, "png");
  QImage img = reader.read();
  if (img.isNull()) return false;
  const QRgb key = colour.rgb() & 0xFFFFFF;
  if (depth == 16) {
    img = img.convertToFormat(QImage::Format_RGBA64);
    for (int y = 0; y < img.height(); ++y) {
      QRgba64* line = reinterpret_cast<QRgba64*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x)
        if ((line[x].toArgb32() & 0xFFFFFF) == key) line[x].setAlpha(0);
    }
  } else {
    img = MapPixels(img, [key](QRgb c) { return (c & 0xFFFFFF) == key ? (c & 0xFFFFFF) : c; });
  }
  // Written beside the file and moved over it only when complete.
  QSaveFile out(fileName);
  if (!out.open(QIODevice::WriteOnly)) return false;
  QImageWriter writer(&out, "png");
  if (!writer.write(img)) {
    out.cancelWriting();
    return false;
  }
  return out.commit();
}

TIconFileAssoc::TIconFileAssoc(int formPPI) {
  const int s = 16 * formPPI / 96;
  FImages.ImageSize = QSize(s, s);
}

void TIconFileAssoc::Clear() {
  FExtensions.clear();
  FImages.Images.clear();
}

int TIconFileAssoc::AddFile(const QString& fileName) {
  QString ext = QFileInfo(fileName).suffix();
  if (fileName.startsWith(QLatin1Char('.')) && !fileName.mid(1).contains(QLatin1Char('.'))) ext = fileName.mid(1);
  const QString up = ext.isEmpty() ? QString() : QLatin1Char('.') + ext.toUpper();
  const int known = int(FExtensions.indexOf(up));
  if (known >= 0) return known;
  ++FLookUps;
  QFileInfo fi(fileName);
  QMimeDatabase db;
  const QMimeType mt = db.mimeTypeForFile(fileName, fi.exists() ? QMimeDatabase::MatchDefault : QMimeDatabase::MatchExtension);
  FTypeNames << (fi.exists() ? mt.comment() : QStringLiteral("File"));
  QIcon icon = QIcon::fromTheme(mt.iconName());
  if (icon.isNull()) icon = QIcon::fromTheme(mt.genericIconName());
  if (icon.isNull()) icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
  if (icon.isNull()) return -1;
  FImages.Images << icon;
  FExtensions << up;
  return int(FExtensions.size()) - 1;
}

bool TIconFileAssoc::GetIcon(const QString& extension, QIcon& icon) const {
  const int i = int(FExtensions.indexOf(extension.toUpper()));
  if (i < 0 || i >= FImages.Images.size()) return false;
  icon = FImages.Images[i];
  return true;
}

bool LoadFileIconToImageList(const QString& fileName, const QString& ext, bool clearFirst, int formPPI,
                             TImageList* list) {
  if (!list) return false;
  TIconFileAssoc assoc(formPPI);
  int i = -1;
  if (!fileName.isEmpty()) i = assoc.AddFile(fileName);
  else if (!ext.isEmpty()) i = assoc.AddExtension(ext);
  if (i < 0 || i >= assoc.Images().Images.size()) return false;
  if (clearFirst || list->ImageSize != assoc.Images().ImageSize) list->Images.clear();
  list->ImageSize = assoc.Images().ImageSize;
  list->Images << assoc.Images().Images[i];
  return true;
}

void SetEditFileIcon(const QString& fileName, QLineEdit* edit, QAction* rightButton, TImageList* images) {
  if (!edit || !rightButton || !images) return;
  const bool shown = !fileName.isEmpty() && QFileInfo(fileName).isFile() &&
                     LoadFileIconToImageList(fileName, QString(), true, FormDpi(edit), images);
  rightButton->setIcon(shown ? images->Images.last() : QIcon());
  rightButton->setVisible(shown);
}

void SetSpeedButtonFileIcon(const QString& fileName, QAbstractButton* button, TImageList* images, int ppi) {
  if (!button || !images) return;
  const bool shown = !fileName.isEmpty() && QFileInfo(fileName).isFile() &&
                     LoadFileIconToImageList(fileName, QString(), true, ppi, images);
  button->setIcon(shown ? images->Images.last() : QIcon());
  if (shown) button->setIconSize(images->ImageSize);
}

}  // namespace plovit::ui

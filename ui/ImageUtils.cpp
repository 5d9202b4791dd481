#include "ImageUtils.h"
#include "FormPlace.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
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

QImage BitmapToPng(const QImage& bitmap, const QColor& transparent) {
  if (bitmap.isNull() || bitmap.width() == 0 || bitmap.height() == 0) return {};
  QImage out(bitmap.size(), QImage::Format_ARGB32);
  const bool premultiplied = bitmap.format() == QImage::Format_ARGB32_Premultiplied;
  if (bitmap.hasAlphaChannel()) {
    const QImage src = premultiplied ? bitmap : bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y) {
      const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
      QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (int x = 0; x < src.width(); ++x) {
        const int a = qAlpha(in[x]);
        int r = qRed(in[x]), g = qGreen(in[x]), b = qBlue(in[x]);
        if (premultiplied && a != 0) {
          auto un = [a](int c) { return qMin(255, int(std::nearbyint(c * 255.0 / a))); };
          r = un(r);
          g = un(g);
          b = un(b);
        }
        o[x] = qRgba(r, g, b, a);
      }
    }
  } else {
    const QImage src = bitmap.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
      const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
      QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (int x = 0; x < src.width(); ++x) {
        const bool clear = transparent.isValid() && (in[x] & 0xFFFFFF) == (transparent.rgb() & 0xFFFFFF);
        o[x] = qRgba(qRed(in[x]), qGreen(in[x]), qBlue(in[x]), clear ? 0 : 255);
      }
    }
  }
  return out;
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

}  // namespace plovit::ui

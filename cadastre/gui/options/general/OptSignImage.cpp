#include "OptSignImage.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <png.h>

#include <cmath>
#include <csetjmp>
#include <vector>

#include "BmpUtils.h"
#include "ImageIO.h"

namespace plovit::cadastre::gui {

namespace {

QString UpperSuffix(const QString& fileName) { return QFileInfo(fileName).suffix().toUpper(); }

void PngWriteToBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<QByteArray*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

void PngFlushNothing(png_structp) {}

// The PNG bytes of the image; false when libpng refused it.
bool EncodePng(const QImage& image, const QColor& key, int dpi, QByteArray& bytes) {
  const bool alpha = image.hasAlphaChannel();
  const QImage rows = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<png_bytep> lines(size_t(rows.height()));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &bytes, PngWriteToBytes, PngFlushNothing);
  png_set_IHDR(png, info, png_uint_32(rows.width()), png_uint_32(rows.height()), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!alpha) {
    png_color_16 c{};
    c.red = png_uint_16(key.red());
    c.green = png_uint_16(key.green());
    c.blue = png_uint_16(key.blue());
    png_set_tRNS(png, info, nullptr, 0, &c);
  }
  if (dpi > 0) {
    const auto ppm = png_uint_32(std::lround(dpi / 0.0254));
    png_set_pHYs(png, info, ppm, ppm, PNG_RESOLUTION_METER);
  }
  for (int y = 0; y < rows.height(); ++y) lines[size_t(y)] = const_cast<png_bytep>(rows.constScanLine(y));
  png_set_rows(png, info, lines.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

TSignImageInfo ReadSignImageInfo(const QString& fileName, int defaultRes) {
  TSignImageInfo r;
  if (fileName.trimmed().isEmpty() || !QFileInfo(fileName).isFile()) return r;
  r.Exists = true;
  int w = 0, h = 0, res = defaultRes;
  documents::TImageIO io(fileName);
  if (!io.LoadImgFromFile(defaultRes, w, h, res) || w <= 0 || h <= 0) return r;
  r.Readable = true;
  r.Width = w;
  r.Height = h;
  const QString ext = UpperSuffix(fileName);
  r.Res = (ext == QLatin1String("BMP") || ext == QLatin1String("PNG")) ? 300 : res;
  return r;
}

QString SignImageSizeText(int width, int height, int dpi) {
  if (width <= 0 || height <= 0 || dpi <= 0) return {};
  auto mm = [dpi](int px) { return QString::number(px / double(dpi) * 25.4, 'f', 1); };
  return mm(width) + QStringLiteral(" x ") + mm(height) + QStringLiteral(" mm");
}

bool ParseGrayThreshold(const QString& text, int* value) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (!ok || v < 0 || v > 255) return false;
  *value = v;
  return true;
}

QString SignImageBackupName(const QString& fileName) {
  const QFileInfo fi(fileName);
  const QString suffix = fi.suffix().isEmpty() ? QString() : QStringLiteral(".") + fi.suffix();
  const QString stem = fi.path() + u'/' + fi.completeBaseName();
  for (int n = 1;; ++n) {
    const QString name = stem + QStringLiteral(" - Original (%1)").arg(n) + suffix;
    if (!QFileInfo::exists(name)) return name;
  }
}

bool WritePngWithColorKey(const QImage& image, const QColor& key, int dpi, const QString& fileName,
                          QString* why) {
  QByteArray bytes;
  if (image.isNull() || !EncodePng(image, key, dpi, bytes)) {
    if (why) *why = QStringLiteral("the image could not be encoded as PNG");
    return false;
  }
  QSaveFile f(fileName);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
    if (why) *why = f.errorString();
    return false;
  }
  return true;
}

TCleanSignResult CleanSignImageBackground(const QString& fileName, int threshold, const QColor& transparent,
                                          int dpi) {
  TCleanSignResult r;
  if (!QFileInfo(fileName).isFile()) {
    r.Why = QStringLiteral("the file does not exist");
    return r;
  }
  TBitmap bmp;
  documents::TImageIO in(fileName);
  if (!in.LoadImgFromFile(bmp) || bmp.Width() <= 0 || bmp.Height() <= 0) {
    r.Why = QStringLiteral("the image could not be read");
    return r;
  }
  const QString ext = UpperSuffix(fileName);
  const bool jpeg = ext == QLatin1String("JPG") || ext == QLatin1String("JPEG");
  r.FileName = jpeg ? QFileInfo(fileName).path() + u'/' + QFileInfo(fileName).completeBaseName() +
                          QStringLiteral(".png")
                    : fileName;
  // The folder must take the new file; an existing target must be writable.
  const QFileInfo target(r.FileName);
  if (!QFileInfo(target.path()).isWritable() || (target.exists() && !target.isWritable())) {
    r.Why = QStringLiteral("the file cannot be written");
    r.FileName.clear();
    return r;
  }
  // The original is copied to its backup name, not moved there: moved, a
  // save that fails would leave no image under the name the options name,
  // and for a JPEG (cleaned into a PNG beside it) the options already saved,
  // or a dialog cancelled afterwards, would still name a file that is gone.
  r.Backup = SignImageBackupName(fileName);
  if (!QFile::copy(fileName, r.Backup)) {
    r.Why = QStringLiteral("the original could not be copied to ") + r.Backup;
    r.Backup.clear();
    r.FileName.clear();
    return r;
  }

  QImage img = bmp.ToImage();
  const bool alpha = img.hasAlphaChannel();
  img = img.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  const QRgb key = transparent.rgb() & 0xFFFFFF;
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = line[x];
      if (qRed(p) >= threshold && qGreen(p) >= threshold && qBlue(p) >= threshold)
        line[x] = (p & 0xFF000000u) | key;
    }
  }
  const int dpm = int(std::lround(dpi / 0.0254));
  img.setDotsPerMeterX(dpm);
  img.setDotsPerMeterY(dpm);

  bool saved = false;
  if (UpperSuffix(r.FileName) == QLatin1String("PNG")) {
    saved = WritePngWithColorKey(img, transparent, dpi, r.FileName, &r.Why);
  } else {
    TBitmap out;
    out.FromImage(img.convertToFormat(QImage::Format_RGB32));
    documents::TImageIO io(r.FileName);
    io.SetDpiX(dpi);
    io.SetDpiY(dpi);
    saved = io.SaveBmpToImgFile(&out, false);
    if (!saved) r.Why = io.LastError();
  }
  if (!saved) {
    // Nothing was replaced: the copy of the original goes again.
    QFile::remove(r.Backup);
    r.Backup.clear();
    r.FileName.clear();
    return r;
  }
  r.Ok = true;
  return r;
}

}  // namespace plovit::cadastre::gui

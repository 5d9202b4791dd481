#include "ImageIO.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <tiffio.h>

#include <cmath>
#include <vector>

namespace plovit::documents {

namespace {

int ImageIORoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

int ImageIODpi(float res, int unit) {
  if (res <= 0) return 0;
  if (unit == RESUNIT_CENTIMETER) return ImageIORoundEven(res * 2.54);
  return ImageIORoundEven(res);
}

}  // namespace

bool GetImgSizeResGdip(const QString& fileName, int& width, int& height, int& dpiX, int& dpiY) {
  if (!QFileInfo(fileName).isFile()) return false;
  QImageReader reader(fileName);
  const QSize size = reader.size();
  if (!size.isValid()) return false;
  width = size.width();
  height = size.height();
  dpiX = dpiY = 0;
  // The resolution is part of the decoded image's metadata; the readers of
  // Qt keep it in dots per metre.
  QImageReader meta(fileName);
  const QImage img = meta.read();
  if (!img.isNull()) {
    dpiX = ImageIORoundEven(img.dotsPerMeterX() * 0.0254);
    dpiY = ImageIORoundEven(img.dotsPerMeterY() * 0.0254);
  }
  return true;
}

TTiffImage::TTiffImage(const QString& fileName) {
  TIFFSetWarningHandler(nullptr);
  TIFF* t = TIFFOpen(QFile::encodeName(fileName).constData(), "r");
  if (!t) return;
  FTif = t;
  FFrameCount = TIFFNumberOfDirectories(t);
}

TTiffImage::~TTiffImage() {
  if (FTif) TIFFClose(static_cast<TIFF*>(FTif));
}

bool TTiffImage::Select(int index) {
  if (!FTif || index < 0 || index >= FFrameCount) return false;
  return TIFFSetDirectory(static_cast<TIFF*>(FTif), static_cast<tdir_t>(index)) == 1;
}

bool TTiffImage::GetFrameSize(int index, int& width, int& height, int& dpiX, int& dpiY) {
  if (!Select(index)) return false;
  TIFF* t = static_cast<TIFF*>(FTif);
  uint32_t w = 0, h = 0;
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
  float rx = 0, ry = 0;
  uint16_t unit = RESUNIT_INCH;
  TIFFGetFieldDefaulted(t, TIFFTAG_RESOLUTIONUNIT, &unit);
  if (!TIFFGetField(t, TIFFTAG_XRESOLUTION, &rx)) rx = 0;
  if (!TIFFGetField(t, TIFFTAG_YRESOLUTION, &ry)) ry = 0;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  dpiX = ImageIODpi(rx, unit);
  dpiY = ImageIODpi(ry, unit);
  return true;
}

bool TTiffImage::ReadFrame(int index, TTiffFrame& frame) {
  if (!Select(index)) return false;
  TIFF* t = static_cast<TIFF*>(FTif);
  uint32_t w = 0, h = 0;
  uint16_t bps = 1, spp = 1;
  TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h);
  TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bps);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &spp);
  if (w == 0 || h == 0 || static_cast<uint64_t>(w) * h > (1ull << 28)) return false;
  std::vector<uint32_t> rgba(static_cast<size_t>(w) * h);
  // A page that does not decode to its end is refused, not given in part.
  if (!TIFFReadRGBAImageOriented(t, w, h, rgba.data(), ORIENTATION_TOPLEFT, 1)) return false;
  frame.Width = static_cast<int>(w);
  frame.Height = static_cast<int>(h);
  if (bps == 1 && spp == 1) {
    // Bilevel pages stay one bit a pixel (scanned deeds are mostly so).
    const int rowBytes = (frame.Width + 7) / 8;
    frame.Components = 1;
    frame.BitsPerComponent = 1;
    frame.Samples = QByteArray(rowBytes * frame.Height, '\0');
    auto* out = reinterpret_cast<uchar*>(frame.Samples.data());
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x)
        if (TIFFGetR(rgba[y * w + x]) >= 128) out[y * rowBytes + x / 8] |= uchar(0x80 >> (x % 8));
    return true;
  }
  frame.Components = 3;
  frame.BitsPerComponent = 8;
  frame.Samples.resize(static_cast<qsizetype>(w) * h * 3);
  auto* out = reinterpret_cast<uchar*>(frame.Samples.data());
  for (size_t i = 0; i < rgba.size(); ++i) {
    out[i * 3] = uchar(TIFFGetR(rgba[i]));
    out[i * 3 + 1] = uchar(TIFFGetG(rgba[i]));
    out[i * 3 + 2] = uchar(TIFFGetB(rgba[i]));
  }
  return true;
}

}  // namespace plovit::documents

// Small fixture files for the PDF tests: PDF pages with a text each, JPEG and
// PNG pictures, multi-page TIFF files (group 4 and colour).
#pragma once

#include "PlovitTest.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <tiffio.h>

namespace pdftest {

// A PDF of A4 pages, page i showing texts[i].
inline void MakePdf(const QString& file, const QStringList& texts) {
  QPdfWriter w(file);
  w.setPageSize(QPageSize(QPageSize::A4));
  w.setResolution(72);
  QPainter p(&w);
  p.setFont(QFont(QStringLiteral("Liberation Sans"), 24));
  for (int i = 0; i < texts.size(); ++i) {
    if (i > 0) w.newPage();
    p.drawText(72, 144, texts[i]);
  }
}

inline void MakeImage(const QString& file, int w, int h, int dpi, const char* format) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(40, 120, 200));
  img.setDotsPerMeterX(qRound(dpi / 0.0254));
  img.setDotsPerMeterY(qRound(dpi / 0.0254));
  img.save(file, format);
}

// A TIFF of pages (w, h) at dpi: bilevel group 4, or 8-bit RGB.
inline void MakeTiff(const QString& file, const std::vector<std::pair<int, int>>& pages, int dpi, bool group4) {
  TIFF* t = TIFFOpen(QFile::encodeName(file).constData(), "w");
  ASSERT_NE(t, nullptr);
  for (auto [w, h] : pages) {
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, float(dpi));
    TIFFSetField(t, TIFFTAG_YRESOLUTION, float(dpi));
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, h);
    if (group4) {
      TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1);
      TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1);
      TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
      TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
      std::vector<unsigned char> row((w + 7) / 8, 0);
      for (int y = 0; y < h; ++y) {
        std::fill(row.begin(), row.end(), (y / 8) % 2 ? 0xF0 : 0x00);
        TIFFWriteScanline(t, row.data(), y, 0);
      }
    } else {
      TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
      TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
      TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
      TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
      std::vector<unsigned char> row(w * 3);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          row[x * 3] = x % 256;
          row[x * 3 + 1] = y % 256;
          row[x * 3 + 2] = 128;
        }
        TIFFWriteScanline(t, row.data(), y, 0);
      }
    }
    TIFFWriteDirectory(t);
  }
  TIFFClose(t);
}

inline QByteArray ReadAll(const QString& f) {
  QFile in(f);
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

inline QString Tool(const QString& program, const QStringList& args) {
  const plovit::test::ProcResult r = plovit::test::Run(program, args);
  return QString::fromUtf8(r.out);
}

// Page sizes in points from pdfinfo, "w x h" per page, rounded.
inline QStringList PageSizes(const QString& pdf) {
  const QString out = Tool(QStringLiteral("pdfinfo"), {"-f", "1", "-l", "999", pdf});
  QStringList sizes;
  static const QRegularExpression re(QStringLiteral(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+))"));
  for (auto it = re.globalMatch(out); it.hasNext();) {
    auto m = it.next();
    sizes << QStringLiteral("%1x%2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()));
  }
  return sizes;
}

}  // namespace pdftest

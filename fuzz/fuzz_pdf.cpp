// PDF files and pictures as the PDF batches meet them: the page count and
// the rewrite of the information texts of a PDF file, and the merger with
// the input as the base file, as an added PDF or as an added picture of
// each kind. The first byte chooses, the rest is the file.
#include "FisPdf.h"
#include "FuzzKit.h"

#include <QFile>
#include <QImage>

namespace {

// A small base PDF of one picture page, made once by the merger itself.
const QByteArray& FuzzPdfBase() {
  static const QByteArray base = [] {
    const QString png = plovit::fuzz::FuzzFolder() + QStringLiteral("/seed.png");
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(40, 120, 200));
    img.save(png, "PNG");
    const QString pdf = plovit::fuzz::FuzzFolder() + QStringLiteral("/seed.pdf");
    QFile::remove(pdf);
    plovit::documents::TPdfMerger m(pdf, false);
    m.AddFile(png);
    m.AddMultiFiles(210, 297, 5);
    QFile f(pdf);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  return base;
}

QString FuzzPdfBaseFile() {
  const QString path = plovit::fuzz::FuzzFolder() + QStringLiteral("/base.pdf");
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(FuzzPdfBase());
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  FuzzPdfBase();
  static const char* const kAdded[] = {"a.pdf", "a.jpg", "a.png", "a.gif", "a.bmp", "a.tif"};
  const size_t kind = plovit::fuzz::FuzzPick(data, size, 3 + std::size(kAdded));
  if (kind < 2) {
    const QString path = plovit::fuzz::FuzzFile(data, size, QStringLiteral("f.pdf"));
    int error = 0;
    plovit::documents::PdfPageCount(path, error);
    plovit::documents::SetPdfFileInfo(path, QStringLiteral("Fişa imobilului"), QStringLiteral("Sector 7"),
                           QStringLiteral("Ştefan Ţăranu"), QStringLiteral("Plovit"), kind == 1);
    return 0;
  }
  if (kind == 2) {  // the input as the base file
    const QString base = plovit::fuzz::FuzzFile(data, size, QStringLiteral("b.pdf"));
    plovit::documents::TPdfMerger m(base, true);
    m.AddFile(plovit::fuzz::FuzzFolder() + QStringLiteral("/seed.png"));
    m.AddMultiFiles(210, 297, 5);
    int added = 0;
    plovit::documents::TPdfMerger(base, true).AddSinglePdfFile(FuzzPdfBaseFile(), added);
    return 0;
  }
  const QString added = plovit::fuzz::FuzzFile(data, size, QString::fromLatin1(kAdded[kind - 3]));
  const QString base = FuzzPdfBaseFile();
  plovit::documents::TPdfMerger m(base, true);
  m.AddFile(added);
  m.AddMultiFiles(210, 297, 5);
  int pages = 0;
  if (kind == 3) plovit::documents::TPdfMerger(base, true).AddSinglePdfFile(added, pages);
  else plovit::documents::TPdfMerger(base, true).AddSingleImageFile(added, 297, 210, 5, pages);
  return 0;
}

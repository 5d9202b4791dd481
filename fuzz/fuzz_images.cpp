// Image files: the gateway's loads (BMP, JPEG, PNG, TIFF, GIF and the
// program's PCX and TGA classes), thumbnails and the header readers. The
// first byte chooses the file's kind, the rest is its content.
#include "FuzzKit.h"
#include "ImageIO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  static const char* const kNames[] = {"f.pcx", "f.tga", "f.bmp", "f.png", "f.tif", "f.gif",
                                       "f.jpg", "f.jp2", "f.j2k", "f.ecw", "f.sid"};
  const size_t kind = plovit::fuzz::FuzzPick(data, size, std::size(kNames));
  const QString path = plovit::fuzz::FuzzFile(data, size, QString::fromLatin1(kNames[kind]));
  int w = 0, h = 0;
  plovit::documents::GetImgSizeFromHeader(path, w, h);
  if (plovit::documents::IsImgExtSupported(path)) {
    plovit::TBitmap bmp;
    plovit::documents::TImageIO(path).LoadImgFromFile(bmp);
    plovit::TBitmap thumb;
    plovit::documents::TImageIO(path).GetTumbnailsFromFile(thumb, 5);
  }
  return 0;
}

// Image files: the pixel size and resolution of a picture without decoding it
// (GetImgSizeResGdip) and the pages of a multi-page TIFF file (TTiffImage).
// Resolutions are dots per inch rounded halves to even; 0 when the file
// names none.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace plovit {

// False when the file is missing or no reader knows it.
bool GetImgSizeResGdip(const QString& fileName, int& width, int& height, int& dpiX, int& dpiY);

// One decoded TIFF page: 8-bit samples, row after row, no padding.
struct TTiffFrame {
  int Width = 0, Height = 0;
  int Components = 0;      // 1 grey or 3 RGB
  int BitsPerComponent = 8;  // 1 for bilevel pages (rows padded to whole bytes, 1 = white)
  QByteArray Samples;
};

class TTiffImage {
 public:
  explicit TTiffImage(const QString& fileName);
  ~TTiffImage();
  TTiffImage(const TTiffImage&) = delete;
  TTiffImage& operator=(const TTiffImage&) = delete;

  bool IsOpen() const { return FTif != nullptr; }
  int FrameCount() const { return FFrameCount; }
  // For 0 <= index < FrameCount: pixel size and resolutions; else nothing written.
  bool GetFrameSize(int index, int& width, int& height, int& dpiX, int& dpiY);
  // Decodes a page; false when it cannot be read.
  bool ReadFrame(int index, TTiffFrame& frame);

 private:
  bool Select(int index);
  void* FTif = nullptr;
  int FFrameCount = 0;
};

}  // namespace plovit

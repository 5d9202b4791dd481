// PcxImg: the program's PCX picture class (ZSoft PCX, version 5 written).
//
// TPcxImage reads and writes black-and-white (1 bit, 1 plane), 16-colour
// (1 bit, 4 planes, palette in the header), 256-colour (8 bits, 1 plane,
// palette in the 769-byte trailer that begins with 0C) and true-colour
// (8 bits, 3 planes: red, green, blue) images through a TBitmap it owns. The
// image data is one run-length coded stream (TPcxRleEncDec) whose runs go
// across scan lines. A load reports its outcome as a status; malformed files
// never make a row reach past its scan line or the decoded data.
#pragma once

#include "BmpUtils.h"
#include "ImgGraphic.h"

#include <QIODevice>
#include <QString>

#include <memory>

class QPainter;

namespace plovit::documents {

enum TPcxStatus { PcxOk = 0, PcxUnknownFormat = 1, PcxPaletteProblem = 2, PcxInvalid = 3, PcxErrorBitmap = 4 };

class TPcxImage {
 public:
  TPcxImage();
  TPcxImage(const TPcxImage&) = delete;
  TPcxImage& operator=(const TPcxImage&) = delete;

  TImgProgressEvent OnProgress;

  uint16_t HorizDpi() const { return FpcxHDpi; }
  uint16_t VertDpi() const { return FpcxVDpi; }
  void SetHorizDpi(uint16_t v) { FpcxHDpi = v; }
  void SetVertDpi(uint16_t v) { FpcxVDpi = v; }

  // False only when the stream itself fails (a short read is not a failure:
  // it is a status). The status says how the image came out.
  bool LoadFromStream(QIODevice& stream);
  // False when a write fails.
  bool SaveToStream(QIODevice& stream);
  bool LoadFromFile(const QString& fileName);
  // Written beside the file and renamed over it (the one safe save).
  bool SaveToFile(const QString& fileName, QString* reason = nullptr);
  // The size from the 128-byte header; the stream advances by the bytes read.
  static bool ReadImageProperties(QIODevice& stream, uint32_t& width, uint32_t& height);

  TPcxStatus GetPcxStatus() const { return lastResult; }
  TBitmap* GetBitmap() { return FBitmap.get(); }
  const TBitmap* GetBitmap() const { return FBitmap.get(); }
  bool HasBitmap() const { return FBitmap != nullptr; }
  bool GetEmpty() const { return !FBitmap; }
  int GetWidth() const { return FBitmap ? FBitmap->Width() : -1; }
  int GetHeight() const { return FBitmap ? FBitmap->Height() : -1; }
  TPixelFormat GetPixelFormat() const { return FBitmap ? FBitmap->PixelFormat() : pfCustom; }
  bool GetTransparent() const { return FBitmap && FBitmap->Transparent; }
  void SetWidth(int w);
  void SetHeight(int h);
  void Draw(QPainter& canvas, const QRect& rect) const;

  // Nothing: the image becomes empty. Another PCX image: saved and loaded back.
  void Assign(const TPcxImage* source);
  // A bitmap: copied.
  void Assign(const TBitmap* source);
  void AssignTo(TBitmap& dest) const;
  bool Equals(const TPcxImage* other) const;

 private:
  void Progress(TImgProgressStage stage, int percent);
  TPcxStatus lastResult = PcxOk;
  std::unique_ptr<TBitmap> FBitmap;
  uint16_t FpcxHDpi = 96, FpcxVDpi = 96;
};

}  // namespace plovit::documents

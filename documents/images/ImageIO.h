// ImageIO: the one gateway through which the program reads and writes
// raster image files (the image tools, the documents' pictures, the 3D
// viewer's textures).
//
// TImageIO serves one file name; the extension fixes its kind for the
// object's life: BMP (our own writer, in the bitmap's own depth), JPEG
// (quality 100), PCX and TGA (the program's TPcxImage and TTgaImage), PNG
// (with alpha), TIFF (libtiff: none, LZW or CCITT group 4) and GIF (giflib;
// more than 256 colours are reduced to 256). Loads fill a TBitmap (or an
// RGBA image for pictures with a transparent colour) and report the colour
// depth and resolution; saves write beside the file and rename over it, so a
// failed save leaves the old file and returns false with LastError().
//
// LastImgProps: the colour depth and resolution of the last finished load
// (or DpiX/DpiY write) anywhere in the process, behind a lock; a save made
// through a fresh object takes them over, so converting a file is a load
// through one object and a save through another. A record no load and no
// DpiX/DpiY write has filled is not taken over.
//
// GetImgSizeFromHeader: the pixel size from a file's header alone (also
// JPEG 2000, ECW and MrSID, which are never decoded); every read is bounded.
// GetImgSizeResGdip: size and resolution through Qt's readers;
// TTiffImage: the pages of a multi-page TIFF file through libtiff.
// Resolutions are dots per inch rounded halves to even.
#pragma once

#include "BmpUtils.h"
#include "ImgGraphic.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

namespace plovit::documents {

class TPcxImage;
class TTgaImage;

// Kinds of image files (TImageIO::TipImg).
enum TImgKind : int {
  ikNone = -1, ikBmp = 0, ikJpeg = 1, ikPcx = 2, ikTga = 3, ikPng = 4, ikTiff = 5, ikGif = 6
};

// The kind of a file by its extension (from the last "." on, a-z upper-cased).
int GetImgKind(const QString& fileName);
bool IsImgExtSupported(const QString& fileName);
// The pixel format a file of that kind is given when `wanted` is asked for.
TPixelFormat PixelFormatForImageKind(const QString& fileName, TPixelFormat wanted);
// Width and height from the header alone; false for a missing file, an
// extension without a reader, a foreign signature or a size of 0. A file
// that ends inside a structure it announces is reported to the user.
bool GetImgSizeFromHeader(const QString& fileName, int& width, int& height);

// The picture formats the program's file dialogs offer through its own
// classes: extension (lower case) and description ("PCX Image", "Tga Image").
struct TPictureFormat {
  QString Ext, Description;
};
QList<TPictureFormat> ProgramPictureFormats();

// The remembered image properties (LastImgProps).
struct TImgProps {
  TPixelFormat PixelFormat = pfDevice;
  float HorizRes = 0, VertRes = 0;
  bool Monochrome = false, GrayScale = false;
  TColor TransparentColor = 0;
  bool Filled = false;  // a load or a DpiX/DpiY write has set it
};
TImgProps LastImgProps();
// Back to the record of a new process (all zero, not filled).
void ResetLastImgProps();
// The depth, grey and monochrome flags the next save takes over (a rewritten
// image is saved in its own depth, whatever the load before it remembered).
void SetLastImgPropsForSave(TPixelFormat pf, bool grayScale, bool monochrome);

class TImageIO {
 public:
  explicit TImageIO(const QString& fileName);
  ~TImageIO();
  TImageIO(const TImageIO&) = delete;
  TImageIO& operator=(const TImageIO&) = delete;

  // Progress of TGA loads and saves.
  TImgProgressEvent OnProgress;

  const QString& FileName() const { return FFileName; }
  int TipImg() const { return FTipImg; }
  int DpiX() const;
  int DpiY() const;
  // A value above 0 is stored here and in LastImgProps; others are ignored.
  void SetDpiX(int v);
  void SetDpiY(int v);
  TPixelFormat PixelFormat() const { return FPixelFormat; }
  float HorizRes() const { return FHorizRes; }
  float VertRes() const { return FVertRes; }
  bool Monochrome() const { return FMonochrome; }
  bool GrayScale() const { return FGrayScale; }
  TColor TransparentColor() const { return FTransparentColor; }

  // The file into the bitmap; its depth, resolution, monochrome flag and
  // the colour of its bottom-left pixel become the object's properties.
  bool LoadImgFromFile(TBitmap& bmpOut);
  // The file as an RGBA image, with `transpColor` clear when asked.
  bool LoadImgFromFile(bool setTransparent, TColor transpColor, QImage& pngOut);
  // Pixel size and the mean resolution (defaultResVH where the file has none).
  bool LoadImgFromFile(int defaultResVH, int& imgWidth, int& imgHeight, int& imgResVH);
  // A copy about aproxWidth pixels wide (never enlarged); 1-bit images keep
  // their black pixels (white ones when the transparent colour is not white).
  bool GetTumbnailsFromFile(TBitmap& bmpOut, int aproxWidth);
  // Writes the bitmap in the object's kind with the remembered properties;
  // a BMP save sets the bitmap's transparent colour (and, for a remembered
  // monochrome image, makes it black and white).
  bool SaveBmpToImgFile(TBitmap* bmpIn, bool compressTiff);
  // Why the last save failed; empty after a successful one.
  const QString& LastError() const { return FLastError; }

 private:
  bool LoadBitmap(TBitmap& out);
  void StoreImgProps();
  void RestoreImgProps();
  bool Encode(TBitmap& bmp, bool compressTiff, QByteArray& bytes);

  QString FFileName;
  int FTipImg = ikNone;
  TPixelFormat FPixelFormat = pf24bit;
  float FHorizRes = 96, FVertRes = 96;
  bool FMonochrome = false, FGrayScale = false;
  TColor FTransparentColor = 0xFFFFFF;
  std::unique_ptr<TPcxImage> FPcx;
  std::unique_ptr<TTgaImage> FTga;
  bool codErrStatus = false;
  QString FLastError;
};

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
  // For 0 <= index < FrameCount: the page as a bitmap in its own depth
  // (1-bit pages stay 1-bit, palettes kept) and its size in pixels; else
  // nothing happens and the result is false.
  bool GetFrameBitmap(int index, TBitmap& frameBitmap, float& pageWidth, float& pageHeight);

 private:
  bool Select(int index);
  void* FTif = nullptr;
  int FFrameCount = 0;
};

}  // namespace plovit::documents

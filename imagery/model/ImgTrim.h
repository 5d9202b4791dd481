// Trimming one image to a boundary (the jobs of TRI) and the thumbnails that
// the trimming and joining windows show: the boundary is the image's clip
// (pixel positions) or a polygon of the drawing mapped into the image's pixel
// frame; the result is the boundary's box in whole source pixels, copied one
// to one with the background colour outside the boundary. The source stays
// as "<name>.bk<n>" and a failed or stopped save puts it back under its name.
#pragma once
#include "ImgJoin.h"

namespace plovit::imagery {

// The preview the thumbnail jobs make, its depth, and the size of the
// trimmed (or joined) image in source pixels.
extern TBitmap PrevBmp;
extern TPixelFormat OutPixelFormat;
extern int32_t MosaicWidth, MosaicHeight;

// The trim's boundary in the pixel frame of ImgTranRec's image (origin at its
// bottom-left corner, y up, one unit per pixel) and its whole-pixel box,
// clipped to the image.
struct TTrimExtent {
  std::vector<TRealPoint2D> Boundary;
  TRealPoint2D Min, Max;
  int32_t Width = 0, Height = 0;
};
// False when the drawing polygon cannot be mapped (the image's corners give
// no affine fit).
bool CalcTrimExtent(TTrimExtent& t);
// The image's four corners and the boundary in a destination bitmap of
// height hb at scale s (rows from the top).
TPointFArray TrimCorners(const TTrimExtent& t, double s, int hb);
TPointFArray TrimBoundary(const TTrimExtent& t, double s, int hb);
// The drawing position of the trimmed image's bottom-left corner: the
// insertion point moved by whole pixels along the image's own axes.
TRealPoint2D TrimInsertionPoint(const TTrimExtent& t);
// ImgList := one entry from ImgRecords[0] (read into ImgTranRec), the
// reference, in the colour of the trimming polygon (or of the image entity
// without one); false without records.
bool BuildTrimImageList(bool drawClip);
// The record a window writes at closing for ImgTranRec's image when no job
// rewrote it; deleteIt ("T" in line 8) asks the CAD side to delete the
// image's entity (an image joined into another).
QStringList TrimClosingRecord(bool deleteIt = false);
// ImgList := one entry per image record, in record order, the first the
// reference: taking part as its record says, with its clip (used and drawn)
// when it has one, white as its transparent colour, in its entity's colour.
void BuildJoinImageList();
// The size texts of the result's bit depth ("1bit" … "32bit", " Grayscale").
QString BitDepthText(TPixelFormat pf, bool grey);
// The colour as a bitmap of that depth and palette stores it (the colour
// itself without a bitmap).
TColor NearestPaletteColor(TColor c, const TBitmap* bmp);

// The affine fit of the corners failed.
inline constexpr int32_t errTrimFit = 138;
// The trim's drawing could not be made.
inline constexpr int32_t errTrimDraw = 136;

// The thumbnails of ImgList's entries, at most widthThumb pixels wide, for
// the job (which shows its stop caption already): an entry whose file is
// missing, unreadable or not used stops taking part; beside a colour
// reference a black-and-white image shows in its entity's colour.
void LoadImgListThumbnails(TProcesareSeparata& job, int widthThumb);

class TProcesareThumbs : public TProcesareBitmap {
  Q_OBJECT
 public:
  using TProcesareBitmap::TProcesareBitmap;

 protected:
  void DoLoadThumbnails() override;
};

// The joining window's jobs: the thumbnails, the preview joined from them
// (PrevBmp, at most about 1800 by 1200 pixels) and the full join.
class TProcesareJoinImg : public TProcesareJoin {
  Q_OBJECT
 public:
  using TProcesareJoin::TProcesareJoin;

 protected:
  void DoLoadThumbnails() override;
  void DoJoinThumbnails() override;
};
// The preview's scale: the thumbnails' over the reference's pixels, brought
// down to 1800 wide when it would pass 1900, then to 1200 high.
double PreviewScale(double thumbScale, int width, int height);

class TProcesareTrim : public TProcesareThumbs {
  Q_OBJECT
 public:
  using TProcesareThumbs::TProcesareThumbs;

 protected:
  void DoTrimThumbnail() override;
  void DoTrimImage() override;

 private:
  // Depth of the result from the wanted one and the file's kind.
  static TPixelFormat ResultFormat(TPixelFormat pf, const QString& file);
};

}  // namespace plovit::imagery

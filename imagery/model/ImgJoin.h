// The drawing of source images into one destination bitmap through three
// corners each (TImgJoin): our own resampler — the inverse of the affine map
// of the parallelogram per destination row, nearest, bilinear and bicubic
// kernels, mirrored sampling at the source's edges, a clip polygon reaching
// one pixel further right and down (so that images meeting along a shared
// clip boundary leave no gap), one colour key, the clip outline and the
// image outlines; the drawing abort switch is read once per row. Indexed
// and 1- or 4-bit destinations are drawn in ARGB and mapped back to their
// palette by the nearest colour, without dithering. The resizing, trimming
// and joining jobs share it, with the placement helpers of the joined image.
#pragma once

#include "BmpUtils.h"
#include "ImgJob.h"
#include "TranPct.h"

#include <QImage>
#include <QPointF>

#include <functional>
#include <vector>

namespace plovit::imagery {

struct TLine {
  QPoint P1, P2;
  int32_t Wpen = 1;
};

// Four corners give, in this order, the destination of the source's
// bottom-left, bottom-right, top-left and top-right corners.
using TPointFArray = std::vector<QPointF>;

class TImgJoin {
 public:
  TImgJoin();  // sets GdiPlusContinue to 1

  // Takes the destination (not owned; it must outlive the drawing), fills it
  // with bkColor, and the kernel: 0 nearest, 1 bilinear, 2 bicubic (a 1-bit
  // destination always takes the nearest). False for no destination.
  bool SetDestBmp(TBitmap* bmp, TColor bkColor, int calitInterp);
  void AddBmp(const TBitmap& src, const TPointFArray& destP, const TPointFArray& clipP, bool useTransp,
              TColor transpColor, bool drawClip, TColor colorMgClip, int penWidth);
  // The whole source into the whole destination.
  void ResizeBmp(const TBitmap& src);
  // The outline of one image: each side as two lines from its corners to
  // its middle.
  void AddLimContur(const TPointFArray& destP, int wpen);
  const std::vector<TLine>& Lines() const { return FLines; }
  // The preview cut to the box of the collected outlines (two pixels wider
  // and higher), scaled to fit wmax by hmax on bkColor, and the outlines
  // drawn over it dashed and half transparent (red, or cyan on a red
  // background). Nothing without outlines or for an area of a pixel.
  void DrawLimContur(TBitmap& bmp, TColor bkColor, int wmax, int hmax) const;
  // Writes what was drawn into the destination in its own pixel format.
  void EndDraw();

  bool ErrStatus() const { return FErrStatus; }
  bool StopStatus() const { return FStopStatus; }
  const QImage& Canvas() const { return FCanvas; }

  // Called after every destination row drawn (tests stop a drawing there).
  std::function<void(int row)> OnRow;

 private:
  bool Sample(const QImage& src, double u, double v, bool useTransp, QRgb key, double out[4]) const;
  void Draw(const QImage& src, const QPointF& tl, const QPointF& tr, const QPointF& bl, const TPointFArray* clip,
            bool useTransp, QRgb key);

  TBitmap* FDest = nullptr;
  QImage FCanvas;
  TColor FBkColor = 0xFFFFFF;
  int FInterp = 0;
  std::vector<TLine> FLines;
  bool FErrStatus = false, FStopStatus = false;
};

// The colour (0x00BBGGRR) as ARGB with the given alpha.
QRgb ColorToARGB(TColor c, int alpha);
// Each of red, green and blue replaced by 255 minus itself.
TColor InvertColor(TColor c);
// An indexed bitmap whose palette lacks the background colour gets it as a
// new entry while the palette has room (a GIF keeps only the colours it
// uses, so the trimmed-away part would take the nearest of those).
void AddBackgroundToPalette(TBitmap& bmp, TColor background);
// The vector P − O turned by −r and multiplied by s, and back.
TRealPoint2D DrawingToRefPixel(double r, double s, const TRealPoint2D& o, const TRealPoint2D& p);
TRealPoint2D RefPixelToDrawing(double r, double s, const TRealPoint2D& o, const TRealPoint2D& p);
// Widens the box [mn, mx] to the whole pixels around p, ignoring overhangs
// of up to 0.001 pixel.
void ExtendBounds(const TRealPoint2D& p, TRealPoint2D& mn, TRealPoint2D& mx);

// The pixel frame of a joined image: the reference image's rows and pixel
// size, its origin at the reference's insertion point (or at the bottom-left
// corner of its clip boundary's pixel box), and the whole-pixel box of all
// images taking part (or of their clip boundaries).
struct TMosaic {
  TRealPoint2D Origin;
  double Rot = 0, Scale = 1;
  TRealPoint2D Min;
  int Width = 0, Height = 0;
};

// The first entry of ImgList that is the reference; -1 when none.
int ReferenceIndex();
// Over ImgList and ImgRecords; false (m unchanged) with fewer than two
// entries or no reference.
bool CalcMosaicExtent(TMosaic& m);
// The corners of image i in the joined image's bitmap (rows from the top,
// `height` the bitmap's), scaled by k. Not rounded to whole pixels: an image
// off the reference's grid is drawn where its corners are.
TPointFArray GetMosaicCorners(const TMosaic& m, int i, double k, int height);
// The clip boundary of image i in the bitmap: each clip pixel's index,
// rows from the top; empty without clip points.
TPointFArray GetMosaicClip(const TMosaic& m, int i, double k, int height);

// The full join of the images of ImgList into the reference image's file
// (its original kept as the backup) with the result record.
class TProcesareJoin : public TProcesareBitmap {
  Q_OBJECT
 public:
  using TProcesareBitmap::TProcesareBitmap;

 protected:
  void DoJoinImages() override;
};

// The join's own failure: the drawing could not be made.
inline constexpr int32_t errJoin = 158;

}  // namespace plovit::imagery

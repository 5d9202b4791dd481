// The job that georeferences an image from its control points: a global fit
// (affine, projective, second order) or a piecewise affine over a
// triangulation of the points, or both in two passes; the image re-sampled so
// that every control point lands on its target, saved with a backup of the
// original, and its result record (size, pixel size, rotation, insertion
// point, clip in pixels) appended to the result file.
#pragma once

#include "ImgJob.h"
#include "Mesh.h"

#include <memory>

namespace plovit::imagery {

// The error numbers of the transformation job.
enum : int32_t {
  errWarp = 133,
  errOutputBitmap = 135,
  errCrop = 136,
  errPointOutside = 137,
  errFit = 138,
  errNoTriangle = 139,
  errMeshInsert = 142,  // the mesh codes less 858: 142, 144, 145
  errNoPlacement = 149,  // a record whose image has no size in the drawing
};

// Point operations on ImgTranRec.
void RotateAboutOrigin(double angle, const TRealPoint2D& in, TRealPoint2D& out);
void RotateImgTranRec();
void SelectUsedPct();
bool PctInsideImg(int index);
bool PreparePctForTransf(int tipTransf);

class TProcesareTransf : public TProcesareBitmap {
  Q_OBJECT
 public:
  TProcesareTransf(TJobView* view, const TJobOptions& options, TBitmap* extBmp = nullptr);
  // The input shared with the window, transformed in place.
  TProcesareTransf(TJobView* view, const TJobOptions& options, std::shared_ptr<TBitmap> sharedBmp);

  // What the last pass left, for the tests and the web-imagery dialog.
  int WidthOut() const { return FWidthOut; }
  int HeightOut() const { return FHeightOut; }

 protected:
  void DoTransform() override;

 private:
  bool Pass(bool secondOfOption1, double mpix1);
  bool PiecewisePass(bool secondOfOption1, double mpix1);
  bool GlobalPass(bool firstOfOption1);
  bool PrepareOutputBitmap();
  bool WarpInverse();
  bool WarpForward();
  bool WarpTriangle(const TRealPoint2D& p0, const TRealPoint2D& p1, const TRealPoint2D& p2);
  bool CropOutput(int left, int top, int right, int bottom);
  bool MakeClipOutline();
  // Copies source pixel (sx, sy) to output pixel (dx, dy) unless it holds
  // the background value.
  void CopyPixel(int sx, int sy, int dx, int dy);
  bool IsBackground(const uint8_t* row, int x) const;

  int FTipTransf = 0;
  int FWidthOut = 0, FHeightOut = 0;
  double FDximg = 0, FDyimg = 0;
  int32_t FgrosX = 1, FgrosY = 1;
  std::unique_ptr<TCalcCoefTransf> FFit;
  int FBpp = 0;
  uint32_t FBack = 0;  // the raw background value of the output
  int FMinC = 0, FMinR = 0, FMaxC = 0, FMaxR = 0, FMargin = 0;
  double FMpix = 1;
  TRealPointList FClip;  // the clip outline, turned drawing frame
  bool FMakeImageClip = false;
  double FDistToCut = -1;
  // The second pass of option 1 samples the original image through both
  // fits: the first pass's input, fit and output frame (its centre, where
  // the second pass's coordinates start) are kept for it.
  bool FComposed = false;
  TBitmap FFirstIn;
  std::unique_ptr<TCalcCoefTransf> FFirstFit;
  TRealPoint2D FFirstOrigin{};
};

}  // namespace plovit::imagery

// Resizing one image of the drawing: the linked size fields of the resize
// window (per cent and pixels, with or without keeping the aspect), and the
// job that resamples the image through TImgJoin, saves it under its own
// name with the original kept as its backup, and appends the 13-line
// result record; with "keep position" the pixel sizes change so that the
// image keeps its extent in the drawing.
#pragma once

#include "ImgJob.h"

namespace plovit::imagery {

// The resampling failed (the message's text stands in the image windows'
// language lines: its number's own line is taken).
inline constexpr int32_t errResample = 159;

// The four size fields of the resize window.
struct TRszFields {
  int32_t W = 0, H = 0;  // the image's size
  bool KeepRatio = true;
  double Wprc = 100, Hprc = 100, Wpix = 0, Hpix = 0;

  void Reset(int32_t w, int32_t h);
  void EditWprc(double p);
  void EditWpix(double w);
  void EditHprc(double p);
  void EditHpix(double h);
  // The new size: Round of the pixel fields.
  int NewW() const;
  int NewH() const;
};

// The pixel sizes after a resize: kept, or (keep position) scaled so that
// the extent stays, U by the width and V by the height.
void ResizedPixelSizes(bool keepPosition, int32_t wpix, int32_t hpix, int newW, int newH, double& dpixU,
                       double& dpixV);

class TProcesareResize : public TProcesareBitmap {
  Q_OBJECT
 public:
  using TProcesareBitmap::TProcesareBitmap;

 protected:
  void DoResizeImage() override;
};

}  // namespace plovit::imagery

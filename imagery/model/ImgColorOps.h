// The colour operations the image jobs share: invert, mirror, black and
// white, 256 colours or greys through a JPEG round trip, 16-bit 5-6-5 and the
// colour-depth reduction. Each one checks the job's stop flag once per row
// (a stop returns true early, the job looks at the flag after it) and counts
// its rows on the job's progress; false means an unusable bitmap or a failure.
#pragma once

#include "BmpUtils.h"

#include <QString>

namespace plovit::imagery {

// What an operation sees of the job running it: the stop flag and the
// progress bar. The default does nothing and is never stopped.
class TJobControl {
 public:
  virtual ~TJobControl() = default;
  virtual bool Stopped() const { return false; }
  // A counted step of `count` units; a step without a count; one unit;
  // a coder's percentage; the end of the step.
  virtual void ProgressInit(int count) { (void)count; }
  virtual void ProgressMarquee() {}
  virtual void ProgressStep() {}
  virtual void ProgressPercent(int percent) { (void)percent; }
  virtual void ProgressFinish() {}
};

// "Black and White", "16 Colors", … for the depths a job can ask for.
QString ColorDepthName(TPixelFormat pf);

// Colour channels are inverted and alpha kept; palette images get their
// palette colours inverted (the indices stay).
bool InvertColors(TBitmap& bmp, TJobControl* ctl, bool withProgress);
// 1 top to bottom, 2 left to right; any other kind changes nothing.
bool MirrorImage(int kind, TBitmap& bmp, TJobControl* ctl, bool withProgress);
// 1-bit black (index 0) and white (index 1) by the mean of the three
// channels: white from 128 up.
bool ConvertToBlackWhite(TBitmap& bmp, TJobControl* ctl, bool withProgress);
// 256 colours (8-bit with palette) or, with grey, 256 greys through a JPEG
// compression at quality 100 and a quantising decompression; a 4-bit bitmap
// made grey stays 4-bit; a 1-bit bitmap is left as it is.
bool QuantizeByJpeg(bool grey, TBitmap& bmp, TJobControl* ctl, bool withProgress);
bool ConvertToGray(TBitmap& bmp, TJobControl* ctl, bool withProgress);
// 16-bit words (red shr 3) shl 11 or (green shr 2) shl 5 or (blue shr 3).
bool ConvertTo16Bit(TBitmap& bmp, TJobControl* ctl, bool withProgress);
// To the target depth, then to the final one; nothing for a bitmap already at
// or below the target, 1-bit, or of the custom format. 16 colours are the
// standard ones, or 16 greys for an image of greys.
bool ReduceColorDepth(TPixelFormat target, TPixelFormat final_, TBitmap& bmp, TJobControl* ctl,
                      bool withProgress);

}  // namespace plovit::imagery

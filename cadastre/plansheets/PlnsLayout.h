// The layout of plan sheets: frames of one size laid over a zone as a grid,
// as bricks or as offset rows, frames in cut zones removed, kept frames
// numbered. Pure functions over plain data; the stop test is a callback so
// the same routines run on a worker thread and in tests.
#pragma once

#include "FctRect.h"
#include "Geometry.h"

#include <QString>

#include <functional>

namespace plovit::cadastre {

// The arrangement mode, the index of the dialog's arrangement choice.
enum TModAranjChen : unsigned char { macGrila = 0, macCaramizi = 1, macRandDec = 2 };

struct TFitRange {
  double Start = 0, End = 0;
  int Count = 0;
};

// Cells of size step over [lo, hi]: aligned on the origin or half a cell off
// it, whichever needs fewer cells (the aligned one on equal counts). Always
// Start <= lo and End >= hi for finite input and step > 0; a non-positive or
// non-finite step gives an empty range at the origin.
TFitRange FitRangeToStep(double origin, double lo, double hi, double step);

// Whether a frame meets an outline: a corner strictly inside, a vertex inside
// the frame or on its border, or a side crossing or touching the outline.
bool RectIntersectPoly(const TRectReal& frame, const TPoly2D& outline);

// What the dialog computes before a layout starts.
struct TPlnsPrepared {
  double Xorg = 0, Yorg = 0;
  TRectReal Rtot;
  int nX = 0, nY = 0;
};
// False when the zone has fewer than three vertices or a frame side is
// below 1e-8. An origin at or above the zone's largest coordinate is moved to
// the rounded centre of the zone on that axis.
bool PreparePlnsLayout(const TPoly2D& zone, double Xorg, double Yorg, double W, double H,
                       TPlnsPrepared& out);

struct TPlnsLayoutInput {
  const TPoly2D* Zona = nullptr;
  std::vector<const TPoly2D*> Cut;  // null entries are skipped
  TModAranjChen Mode = macGrila;
  double W = 0, H = 0;
  int nX = 0, nY = 0;
  TRectReal Rtot;
  QString NrStart;
  bool MakeNrPlns = true;
  bool UseKeepNr = false;
  int ValKeepNr = 0;
};

// Polled before every row, alignment pair and frame; false stops the layout
// at once with what was appended.
using TPlnsContinue = std::function<bool()>;

// Modes 0 and 1.
void CalcPlnsGrid(const TPlnsLayoutInput& in, QString& nr, TRectRealList& out,
                  const TPlnsContinue& cont);
// Mode 2. The alignment passes are bounded by the number of rows (each pass
// settles at least the next row from the bottom), so the layout always ends.
void CalcPlnsOffsetRows(const TPlnsLayoutInput& in, QString& nr, TRectRealList& out,
                        const TPlnsContinue& cont);
// The routine of the mode; another mode lays nothing.
void CalcPlnsLayout(const TPlnsLayoutInput& in, TRectRealList& out, const TPlnsContinue& cont);

// The origin of a layout from the centre of the zone's bounding box: with a
// grid spacing c > 0, the centre of the grid cell that holds it (cells are
// taken downward, floor, also for negative coordinates); otherwise the centre
// rounded (halves to even).
QPointF PlnsOriginOf(double cx, double cy, double gridSpacing, bool onGridCell);

// Rounds to the nearest integer, halves to the even neighbour.
double RoundHalfEven(double v);

}  // namespace plovit::cadastre

// The sheet pictures of the configuration dialog without widgets: the page
// view of the Planes page (page, printer's print area, frame, title-block
// mark, orientation picture), the title-block position picture, the page
// zoom, the legend's heights and its collapse rule, and the colour strip of
// the 3D model. Pixel sizes are given at
// 96 DPI and scaled by dpiScale (the form's resolution over 96).
#pragma once

#include <QByteArray>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

#include "ConstGen.h"

namespace plovit::config {

struct TSheetView {
  bool Shown = false;        // false: no page size yet, nothing shown
  QRect Background, Page, PrintArea, Frame, Mark;
  bool FrameVisible = false;
  int FramePen = 1;
  bool Landscape = false, Portrait = false;  // which orientation picture shows
};

// unitSystem 0 metric (page unit mm), 1 imperial (inch); scPag the zoom
// (1: whole page); panel the view panel's size; mark the size of the
// insertion mark's picture; pos the title-block position 0..7.
TSheetView ComputeSheetView(const TPrnPaper& paper, int unitSystem, double scPag, QSize panel, QSize mark, int pos,
                            double dpiScale);

struct TPositionPicture {
  QRect Frame;
  bool HasMark = false;
  QPoint Centre;
  QRect MarkSquare;
  int Pen = 1;
  QLine Diag1, Diag2;
};
TPositionPicture ComputePositionPicture(QSize image, int pos, double dpiScale);

// "Mareste pagina": 1 when clear; else the factor that shows the page at 4
// pixels per millimetre in the square viewer.
double SheetZoomFactor(const TPrnPaper& paper, int unitSystem, bool checked, QSize viewer, double dpiScale);

// The legend over the page view: collapsed to its title bar at first; the
// expanded height depends on whether the fifth entry is shown.
class TLegendState {
 public:
  bool Expanded() const { return FExpanded; }
  void Toggle() { FExpanded = !FExpanded; }
  // Leaving the page or a click on its empty area.
  void ForceMinimize() { FExpanded = false; }
  void SetVisibleInfo5(bool v) { FInfo5 = v; }
  int Height(double dpiScale) const;

 private:
  bool FExpanded = false;
  bool FInfo5 = true;
};

// The colours (RGB) of the 3D model's strip, one per level; empty: the grey
// cross of no levels.
std::vector<unsigned> ColorLevelsStrip(const QByteArray& levels);


}  // namespace plovit::config

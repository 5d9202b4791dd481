// The point preview of the Plan and Points pages without widgets: from the
// values being edited, the outline and anchor polygons of one surveyed point
// drawn with its symbol, its name, a moved text, its elevation, its code and
// the leader line, turned by the writing angle and scaled into the picture;
// the drawing font, the symbol's box and the signature that tells whether the
// picture must be drawn again. The outline metrics of the drawing font come
// from the caller (measured on a font 72 pixels high).
#pragma once

#include <QPointF>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace plovit::config {

// The six standard point layers in the order of the point-layer grid.
enum TPtLayer { plCodes, plElevations, plNames, plLeader, plSymbols, plMoved };

struct TPtPreviewInput {
  double WidthFactor = 1;      // w
  double TextHeight = 2;       // h, in the dialog's unit
  double AngleGrads = 0;       // u
  double PointDiameter = 1;    // d, in the dialog's unit
  double MmPerUnit = 1;        // 1 metric, 25.4 imperial
  double MinTextHeight = 0.5, MaxTextHeight = 50, MaxPointDiameter = 10;  // in the dialog's unit
  int Shape = 0;               // 0..19
  int Decimals = 3;
  int PlanKind = 0;            // 0 names, 1 elevations, 2 both
  QString Font;                // drawing name of the font
  QString Code;                // "PntCode" when empty
  bool BlackBackground = false;
  bool DrawTexts = true;
  std::array<bool, 6> On{};
  std::array<int, 6> Color{7, 7, 7, 7, 7, 7};
};

// Metrics on the reference font (72 pixels high): outline ascent A and the
// gap G (text ascent less outline ascent); Ink(t) the width of t less the A
// width of its first and the C width of its last character; FirstA(t) the A
// width of its first character.
struct TPtPreviewMetrics {
  double A = 54, G = 18;
  std::function<double(const QString&)> Ink;
  std::function<double(const QString&)> FirstA;
  double AvgCharWidth = 0;  // the reference font's average character width
};

struct TPtPreviewGeom {
  bool Valid = false;
  double Theta = 0;            // radians
  double Scale = 0;            // pixels per mm
  // Device positions (y down) of the outline, the anchors (the right text's
  // with its turned corner, then the bottom text's; the point when neither).
  std::vector<QPointF> Outline, Anchors;
  QPointF Point, LeaderStart, Corner, LeaderEnd, RightOrigin, BottomOrigin;
  bool HasRight = false, HasBottom = false;
  int FontHeight = 0;          // negative: character height
  int FontAvgWidth = 0;
  int Escapement = 0;          // tenths of a degree
  int SymbolBox = 0;           // e
  int SymbolImageSize = 15;    // 15, 23, 30 or 45
  QString Elevation;           // the elevation text
  QString FontFace;            // the font name without its extension
};

// The font name as the preview takes it: without an extension of more than
// one character after the dot.
QString PreviewFontFace(const QString& drawingName);
// The drawing colour of a CAD colour: its RGB, or the foreground colour when it
// equals the background.
unsigned PreviewTextColor(int cadColor, bool blackBackground);
bool PreviewInputValid(const TPtPreviewInput& in);
// dpiScale: the form's resolution over 96.
TPtPreviewGeom ComputePointPreview(const TPtPreviewInput& in, const TPtPreviewMetrics& m, int imageWidth,
                                   int imageHeight, double dpiScale);
QString PreviewSignature(const TPtPreviewInput& in);

// The point preview's memory of its last picture: redraw only when the
// signature, the validity or the background flag changed.
struct TPtPreviewState {
  QString Signature;
  bool LastValid = false;
  bool BackgroundChanged = false;
  // True when the picture must be drawn; the new state taken.
  bool NeedsDrawing(const TPtPreviewInput& in);
};

}  // namespace plovit::config

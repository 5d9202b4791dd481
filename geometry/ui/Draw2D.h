// Draw2D: the program's 2D preview. TDraw2D shows plane geometry in world
// coordinates (X right, Y up) at one scale for both axes: fit to a box with a
// margin, click zoom by two, window zoom, wheel zoom about the cursor, two-click
// and drag pan, cursor feedback and a rectangle that follows the cursor. It
// draws its two display lists (Container2D in the entities' own colours,
// TmpContainer2D as a faint grey dotted background) and whatever its owner
// draws from OnPaint with the world-coordinate operations below, each clipped
// to the visible part of the world.
//
// The picture is rendered into a kept image (display lists and OnPaint); the
// cursor shapes and the move rectangle are drawn over that image with a
// self-inverting raster operation, so a mouse move never redraws the lists.
// Colours are 0x00BBGGRR values; a colour equal to the background is drawn in
// its complement. Client positions are 64-bit and saturate.
#pragma once

#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QWidget>

#include <functional>

#include "Container2D.h"

class QPainter;

namespace plovit {

enum TViewMode { vmReady, vmZoomIn, vmZoomOut, vmWindowIn_1, vmWindowIn_2, vmPan_1, vmPan_2, vmPanRealTime };
enum TCursorStyle { csOldCad, csModern };

// The preview's own cursors, registered under these numbers.
inline constexpr int crDrawNorm = 16781;
inline constexpr int crZoomOut = 16782;
inline constexpr int crZoomIn = 16783;
inline constexpr int crDrawPan = 16784;
// The registered cursor of that number (the default arrow for another one).
QCursor Draw2DCursor(int number);
// The picture of that cursor at 32 or 64 pixels (null image for another one).
QImage Draw2DCursorImage(int number, int size);

// What the CAD-like text of a TextRec becomes in client pixels: the box, the
// fitted font and where every character is written. Valid is false when the
// text draws nothing (empty, too small, or its box misses the client area).
struct CadTextPlan {
  bool Valid = false;
  int Angle10 = 0;         // a: tenths of a degree, 0 .. 3599
  double Theta = 0;        // a in radians
  int H = 0, L = 0;        // box height and length in pixels
  double Bx = 0, By = 0;   // baseline start of the box
  double TLx = 0, TLy = 0; // top-left corner of the box
  QRect Bounds;            // rounded bounding rectangle of the box
  int C = 0;               // character height of the font after the ascent fit
  int Ascent = 0;          // the font's outline ascent at C
  double Stretch = 1;      // r: ink length wanted over ink length measured
  double WidthScale = 1;   // horizontal scale of the glyphs (stretched width over natural)
  QFont Font;              // the fitted font (pixel size C), unstretched
  int CellAscent = 0;      // tmAscent: from the cell top to the baseline
  std::vector<QPointF> CharPos;  // cell top-left of every character
  std::vector<double> CharAdv;   // the advance from each character to the next
  int CellHeight = 0;            // tmAscent + tmDescent
};

class TDraw2D : public QWidget {
 public:
  explicit TDraw2D(QWidget* parent = nullptr);
  ~TDraw2D() override;

  // --- display lists and canvas -------------------------------------------
  TContainer2D& Container2D() { return *FContainer2D; }
  TContainer2D& TmpContainer2D() { return *FTmpContainer2D; }
  // The painter of the paint in progress: valid inside OnPaint only (null
  // elsewhere). MoveTo/LineTo draw with its pen.
  QPainter* Canvas() const { return FCanvas; }
  // The kept picture (display lists, OnPaint and the cursor shapes on it).
  const QImage& Picture() const { return FImage; }

  // --- properties -----------------------------------------------------------
  TColor Color() const { return FColor; }
  void SetColor(TColor color);  // also recomputes BkgInversColor
  TColor BkgInversColor() const { return FBkgInversColor; }
  bool DrawContainerFirst() const { return FDrawContainerFirst; }
  void SetDrawContainerFirst(bool v) { FDrawContainerFirst = v; }
  int ProcZoomExtraMg() const { return FProcZoomExtraMg; }
  void SetProcZoomExtraMg(int v);  // clamped to 0 .. 100
  TViewMode ViewMode() const { return FViewMode; }
  TCursorStyle CursorStyle() const { return FCursorStyle; }
  void SetCursorStyle(TCursorStyle s) { FCursorStyle = s; }
  bool UseMoveRect() const { return FUseMoveRect; }
  void SetUseMoveRect(bool v) { FUseMoveRect = v; }
  bool StopPaint() const { return FStopPaint; }
  void SetStopPaint(bool v) { FStopPaint = v; }
  int MinPixHtxt() const { return FMinPixHtxt; }
  void SetMinPixHtxt(int v) { FMinPixHtxt = v; }

  // --- events -----------------------------------------------------------------
  std::function<void(TDraw2D*)> OnPaint, OnClick, OnViewReady;
  std::function<void(TDraw2D*, Qt::KeyboardModifiers, int X, int Y)> OnMouseMove;
  std::function<void(TDraw2D*, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)> OnMouseDown;
  std::function<void(TDraw2D*, Qt::KeyboardModifiers, QPoint MousePos, bool& Handled)> OnMouseWheelDown,
      OnMouseWheelUp;

  // --- view -----------------------------------------------------------------
  double WorldXMin() const { return FWorldXMin; }
  double WorldXMax() const { return FWorldXMax; }
  double WorldYMin() const { return FWorldYMin; }
  double WorldYMax() const { return FWorldYMax; }
  double ClipXMin() const { return FClipXMin; }
  double ClipXMax() const { return FClipXMax; }
  double ClipYMin() const { return FClipYMin; }
  double ClipYMax() const { return FClipYMax; }
  double ScaleFactor() const { return FScaleFactor; }
  int64_t ClientOffsetX() const { return FClientOffsetX; }
  int64_t ClientOffsetY() const { return FClientOffsetY; }
  double CurrentX() const { return FCurrentX; }
  double CurrentY() const { return FCurrentY; }

  // Sets the view extent (corners in any order) and fits it; ignored when
  // x0 = x1 or y0 = y1.
  void SetWorldExtent(double x0, double y0, double x1, double y1);
  void FitToClient();
  void SetClipMinMax();
  double Client2WorldX(int64_t x) const;
  double Client2WorldY(int64_t y) const;
  int64_t World2ClientX(double x) const;
  int64_t World2ClientY(double y) const;

  void DoZoomAll(double Xmin, double Ymin, double Xmax, double Ymax);
  void DoFitAll();
  void ZoomWin(double X1, double Y1, double X2, double Y2, int AProcZoomExtraMg);
  void ZoomCenter(double X, double Y, double WidthX);
  void ZoomScalePos(int X, int Y, double Scale);
  // X, Y on the screen.
  void ZoomAtMouseWheel(int X, int Y, double Scale);
  void DoZoomIn();
  void DoZoomOut();
  void DoZoomWin();
  void DoPanNormal();
  void DoPanRealTime();
  void DoZoomPrev();  // resumes the wheel zoom only
  void DoMoveRect();
  void SetDimRectToMove(double DX, double DY);
  // Renders the display lists and OnPaint into the picture now and shows it
  // (nothing while StopPaint).
  void Repaint();

  // --- cursor feedback --------------------------------------------------------
  void DrawViewCursor(int x, int y, TViewMode mode);
  void UpdateViewCursor(int x, int y);
  void DrawMoveRect(int x, int y);

  // --- drawing operations (world coordinates; inside OnPaint) ----------------
  void DrawPoint(double X, double Y, TColor Cul);
  void DrawPointMarker(double X, double Y, TColor Cul, bool IsDrawFull);
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void InitPropLines(double Wlin, TColor Cul, TPenStyle LStyle);
  void LineSimple(double x1, double y1, double x2, double y2);
  void DonePropLines();
  void Line(double x1, double y1, double x2, double y2, double Wlin, TColor Cul, TPenStyle LStyle);
  void ChenRect(double x1, double y1, double x2, double y2, double Wlin, TBrushStyle BStyle, TColor CulLin,
                TColor CulHas, TPenStyle LStyle);
  void Circle(double x, double y, double Rz, TColor Cul, TPenStyle LStyle);
  void Arc(double x, double y, double Rz, double Ustart, double Uend, TColor Cul, TPenStyle LStyle, bool Full);
  QRect GetTextRect(double X, double Y, const QString& Txt);
  void DrawTextMidCentr(double X, double Y, const QString& Txt, TColor TxtColor, bool ClearBkg, QRect& TextRect);
  void DrawTextMidCentr(double X, double Y, const QString& Txt, TColor TxtColor, bool ClearBkg);
  void DrawTextMidCentr(double X, double Y, double Angle, const QString& Txt, TColor TxtColor);
  void DrawText(double X, double Y, const QString& Txt, TColor TxtColor, bool ClearBkg);
  void DrawText(double X, double Y, double Angle, const QString& Txt, TColor TxtColor, bool ClearBkg);
  // The CAD-like text of a TextRec: Htxt high, its ink exactly Ltxt long
  // along Utxt (radians), the Align point of its box on (X, Y).
  void DrawText(double X, double Y, double Htxt, double Ltxt, double Utxt, double otmDescent, TTextAlign Align,
                const QString& FontName, const QString& Txt, TColor TxtColor, bool Italic);
  CadTextPlan PlanCadText(double X, double Y, double Htxt, double Ltxt, double Utxt, double otmDescent,
                          TTextAlign Align, const QString& FontName, const QString& Txt, bool Italic) const;

  // Segment clipping against the visible box; false when nothing is left.
  bool ClipLine(double& x1, double& y1, double& x2, double& y2) const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void leaveEvent(QEvent*) override;

 private:
  void RenderScene();
  void DrawContainer(const TContainer2D& c, bool faint);
  QColor Q(TColor c) const;  // with the background substitution
  int LineWidthPix(double Wlin, TPenStyle LStyle, bool testPositive) const;
  void SetPen(TColor c, TPenStyle s, int width);
  void ToggleMoveRect(int x, int y);
  void ToggleMoveRectOff();
  void PanTo(int X, int Y);
  void WindowTo(int X, int Y);
  void EnterMode(TViewMode mode);
  void UpdatePix();
  void LeaveMode();
  void DrawXorLine(QPainter& p, int x1, int y1, int x2, int y2);
  int FPropWidth = 1;

  std::unique_ptr<TContainer2D> FContainer2D, FTmpContainer2D;
  QPainter* FCanvas = nullptr;
  QImage FImage;
  bool FImageValid = false;
  double FWorldXMin = 0, FWorldXMax = 1, FWorldYMin = 0, FWorldYMax = 1;
  double FClipXMin = 0, FClipXMax = 1, FClipYMin = 0, FClipYMax = 1;
  double FScaleFactor = 1;
  int64_t FClientOffsetX = 0, FClientOffsetY = 0;
  double FCurrentX = 0, FCurrentY = 0;
  TViewMode FViewMode = vmReady, FPrevMode = vmReady;
  int FPrevCursorX = 0, FPrevCursorY = 0;
  int FCursAnchorX = 0, FCursAnchorY = 0;
  int FPrevMoveX = -32768, FPrevMoveY = -32768;
  bool FMoveShown = false;
  int FMinPixHtxt = 0;
  TCursorStyle FCursorStyle = csModern;
  bool FPrevUseMove = false, FUseMoveRect = false;
  int64_t FMoveW = 0, FMoveH = 0;
  double FMoveDX = 0, FMoveDY = 0;
  int FNrWheel = 0;
  bool FWheelStoped = false;
  int Fpix1 = 1, Fpix2 = 2, Fpix3 = 3;
  bool FStopPaint = false;
  TColor FColor = 0xFFFFFF, FBkgInversColor = 0;
  int FProcZoomExtraMg = 5;
  bool FDrawContainerFirst = true;
};

}  // namespace plovit

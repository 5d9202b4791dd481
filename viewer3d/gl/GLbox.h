// TGLbox: the OpenGL view of the 3D viewer. It keeps the camera (view
// volume, viewing distance, pan, zoom scale, trackball matrix, lights),
// turns mouse input into turning, panning and zooming, picks objects by the
// selection buffer, draws a centred caption over the scene, animates a turn
// and zoom onto a zone, and renders into an image. It draws no model: every
// frame it sets up the matrices, clears and calls the render handler.
// Fixed-function OpenGL 2.1 (compatibility profile) through GL/gl.h and GLU.
#pragma once
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QOpenGLWidget>
#include <QTimer>
#include <array>
#include <functional>

namespace plovit::viewer3d {

struct TVect3D {
  float X = 0, Y = 0, Z = 0;
};
using TMatrixTransformSng = std::array<float, 16>;
enum TManipulMode { mmSelect, mmRotating, mmPanning, mmZooming };
enum TProjectionMode { pmPerspective, pmOrtho };

// The camera arithmetic, free of OpenGL.
namespace glcam {
float ZoomScaleFor(TProjectionMode mode, float distance, float nearFactor, float fovy);
TVect3D TrackballVector(double x, double y, int width, int height);
// Steps of the turn towards a point: count and degrees per step.
struct TTurnSteps {
  int CountH = 0, CountV = 0;
  double StepH = 0, StepV = 0;
};
TTurnSteps TurnSteps(const TVect3D& med);
// The caption's colour over a background (both 0xRRGGBB as QColor).
QColor CaptionColor(const QColor& background);
// The initial view rotation and the one RotateToZone starts from.
TMatrixTransformSng InitialMatrix();
// The zoom scale at which every corner of the box [mn, mx] lies inside the
// view with a margin (a share of each half side), seen through the rotation
// mv at the viewing distance, the pan offsets at zero; 0 when no corner is
// in front of the near plane.
float FitZoomScale(const TMatrixTransformSng& mv, TProjectionMode mode, float distance, float nearFactor,
                   double aspect, const TVect3D& mn, const TVect3D& mx, double margin);
TMatrixTransformSng ZoneMatrix();
}  // namespace glcam

// The view's cursor of each manipulation mode, drawn by the program.
QCursor ManipulCursor(TManipulMode m);

class TGLbox : public QOpenGLWidget {
  Q_OBJECT
 public:
  explicit TGLbox(QWidget* parent = nullptr);
  ~TGLbox() override;

  // The 2.1 compatibility-profile format every view asks for.
  static QSurfaceFormat DefaultFormat();

  std::function<void(TGLbox*)> OnRender;
  std::function<void(TGLbox*)> OnResize;
  // Raised first by the view's own mouse handling (a double click, then a
  // press that follows it, starts no drag).
  std::function<void(TGLbox*, QMouseEvent*)> OnDblClick, OnMouseDown, OnMouseMove, OnMouseUp;
  void SetOnRender(std::function<void(TGLbox*)> handler);

  bool IsOpen() const { return FIsOpen; }
  bool Initialized() const { return FInitialized; }
  void SetInitialized(bool v) { FInitialized = v; }
  bool UseQuickText() const { return FUseQuickText; }
  void SetUseQuickText(bool v) { FUseQuickText = v; }

  float ViewingDistance() const { return FViewingDistance; }
  void SetViewingDistance(float v);
  float Fovy() const { return FFovy; }
  void SetFovy(float v);
  float ZoomScale() const { return FfZoomScale; }
  float PanOffsetX() const { return FfPanOffsetX; }
  float PanOffsetY() const { return FfPanOffsetY; }
  TProjectionMode ProjectionMode() const { return FProjectionMode; }
  void SetProjectionMode(TProjectionMode m);
  TManipulMode ManipulMode() const { return FManipulMode; }
  void SetManipulMode(TManipulMode m);
  bool Smoth() const { return FSmoth; }
  void SetSmoth(bool v);
  double LightIntensity() const { return FLightIntensity; }
  void SetLightIntensity(double v);
  // Whether light 1 (the light at the viewing distance) is in use.
  bool SecondLightOn() const { return FSecondLight; }
  QColor BgrColor() const { return FBgrColor; }
  void SetBgrColor(const QColor& c);
  QColor CaptionFontColor() const { return FCaptionColor; }
  bool ViewText() const { return FViewText; }
  void SetViewText(bool v);
  bool DrawBorderText() const { return FDrawBorderText; }
  void SetDrawBorderText(bool v);
  QString Caption() const { return FCaption; }
  // The caption; with UseQuickText set it is painted at once.
  void SetCaption(const QString& text);

  TMatrixTransformSng MxTransformMV;
  void SetIniMxTransform() { MxTransformMV = glcam::InitialMatrix(); }

  void Zoom(double scaleFactor);
  void Pan(double x1, double y1, double x2, double y2);
  // Zoom about a point of the control (client pixels); false outside it.
  bool MouseWheelAt(int wheelDelta, int x, int y);
  // The picked name under (x, y), the nearest of the hits; -1 for none.
  int GetSelectedObj(int x, int y);
  // Model point to client pixels (top-down) and back.
  bool Pt3DVecToEcr(const TVect3D& v, int& x, int& y);
  bool PtEcrTo3DVec(int x, int y, TVect3D& v);
  void RotateToZone(const TVect3D& med, const TVect3D& mn, const TVect3D& mx);
  // The box [mn, mx] fitted into the view as it is turned now: centred, with
  // a margin of 5 % of each half side.
  void FitBox(const TVect3D& mn, const TVect3D& mx);
  // One tick of the running animation timer (what each 33 ms tick does).
  void AnimationTick();
  void StopAnimation();
  bool AnimationRunning() const;
  int CountStepsH() const { return FCountStepsH; }
  int CountStepsV() const { return FCountStepsV; }
  int CountStepsS() const { return FCountStepsS; }
  double RotStepAngleH() const { return FRotStepAngleH; }
  double RotStepAngleV() const { return FRotStepAngleV; }
  const std::array<TVect3D, 8>& ZoneCorners() const { return FpColt; }
  // Zoom steps the scale phase has made since RotateToZone.
  int ZoomSteps() const { return FZoomSteps; }
  // Repaints now, and what the view shows as an image.
  void RenderScene() { repaint(); }
  QImage RenderToBitmap();
  // The viewport's pixel size.
  int ViewportWidth() const { return FViewport[2]; }
  int ViewportHeight() const { return FViewport[3]; }

 protected:
  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void SetProjection();
  void SetModelView();
  void ApplyLights();
  void RecalcZoom();
  void DrawCaption();
  void Tick(int which);

  bool FIsOpen = false, FInitialized = false, FUseQuickText = false;
  bool FbIsTracking = false, FbIsDblClick = false;
  double FptPrevX = 0, FptPrevY = 0;
  TVect3D FvPrevVec, FvCurVec, FvAxis;
  float FfTrackingAngle = 0;
  float FViewingDistance = 20, FFovy = 30, FfNearFactor = 0.1f, FfFarFactor = 10;
  float FfZoomScale, FfPanOffsetX = 0, FfPanOffsetY = 0;
  std::array<int, 4> FViewport{0, 0, 0, 0};
  QColor FBgrColor = Qt::black, FCaptionColor;
  TManipulMode FManipulMode = mmRotating;
  TProjectionMode FProjectionMode = pmPerspective;
  bool FSmoth = true, FSecondLight = false;
  double FLightIntensity = 0.1;
  bool FViewText = false, FDrawBorderText = false;
  QString FCaption;
  QFont FFont;
  QTimer FTimerRotH, FTimerRotV, FTimerScale;
  double FRotStepAngleH = 0, FRotStepAngleV = 0;
  int FCountStepsH = 0, FCountStepsV = 0, FCountStepsS = 0, FZoomSteps = 0;
  TVect3D FpMed;
  std::array<TVect3D, 8> FpColt{};
  int FChenWidth = 0;
  std::array<unsigned, 64> FHitBuffer{};
};

}  // namespace plovit::viewer3d

#include "GLbox.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <functional>
#include <tuple>
#include <cmath>

namespace plovit::viewer3d {

namespace {
constexpr double kBoxPi = 3.14159265358979323846;
}

// ------------------------------------------------------------ camera maths
namespace glcam {
float ZoomScaleFor(TProjectionMode mode, float distance, float nearFactor, float fovy) {
  const double t = std::tan(fovy / 2.0 * kBoxPi / 180);
  return float(mode == pmPerspective ? distance * nearFactor * t : distance * t);
}

TVect3D TrackballVector(double x, double y, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  TVect3D v;
  v.X = float((2 * x - width) / width);
  v.Y = float((height - 2 * y) / height);
  const double d = std::min(1.0, std::sqrt(double(v.X) * v.X + double(v.Y) * v.Y));
  v.Z = float(std::cos(d * kBoxPi / 2));
  const double l = std::sqrt(double(v.X) * v.X + double(v.Y) * v.Y + double(v.Z) * v.Z);
  if (l > 0) v = {float(v.X / l), float(v.Y / l), float(v.Z / l)};
  return v;
}

TTurnSteps TurnSteps(const TVect3D& med) {
  TTurnSteps s;
  double a = std::atan2(med.Y, med.X) * 180 / kBoxPi;
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  double b = std::atan2(med.Z, std::sqrt(double(med.X) * med.X + double(med.Y) * med.Y)) * 180 / kBoxPi;
  if (b < -90) b = -180 - b;
  if (b > 90) b = 180 - b;
  auto steps = [](double angle, int& count, double& step) {
    count = std::min(45, int(std::nearbyint(std::fabs(angle) / 2)));  // halves to even
    if (count == 0) {
      count = 1;
      step = angle;
    } else {
      step = angle / count;
    }
  };
  steps(a, s.CountH, s.StepH);
  steps(b, s.CountV, s.StepV);
  return s;
}

QColor CaptionColor(const QColor& bg) {
  const QColor green(0, 128, 0), lime(0, 255, 0);
  const QColor c = bg.toRgb();
  if (c.rgb() == lime.rgb() || c.rgb() == green.rgb()) return Qt::black;
  return c.red() >= 128 || c.green() >= 128 || c.blue() >= 128 ? green : lime;
}

TMatrixTransformSng InitialMatrix() {
  return {0.544677019f, -0.362248987f, 0.756375015f, 0, 0.838644028f, 0.233634993f, -0.492026001f, 0,
          0.00152000005f, 0.902324021f, 0.431053996f, 0, 0, 0, 0, 1};
}
TMatrixTransformSng ZoneMatrix() { return {0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1}; }
}  // namespace glcam

// ---------------------------------------------------------------- control
QSurfaceFormat TGLbox::DefaultFormat() {
  QSurfaceFormat f;
  f.setRenderableType(QSurfaceFormat::OpenGL);
  f.setVersion(2, 1);
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  f.setDepthBufferSize(24);
  f.setRedBufferSize(8), f.setGreenBufferSize(8), f.setBlueBufferSize(8);
  return f;
}

TGLbox::TGLbox(QWidget* parent) : QOpenGLWidget(parent) {
  setFormat(DefaultFormat());
  FfZoomScale = glcam::ZoomScaleFor(pmPerspective, FViewingDistance, FfNearFactor, FFovy);
  SetIniMxTransform();
  FFont.setBold(true);
  FCaptionColor = glcam::CaptionColor(FBgrColor);
  resize(200, 100);
  for (QTimer* t : {&FTimerRotH, &FTimerRotV, &FTimerScale}) t->setInterval(33);
  connect(&FTimerRotH, &QTimer::timeout, this, [this] { Tick(0); });
  connect(&FTimerRotV, &QTimer::timeout, this, [this] { Tick(1); });
  connect(&FTimerScale, &QTimer::timeout, this, [this] { Tick(2); });
  SetManipulMode(mmRotating);
}

TGLbox::~TGLbox() {
  StopAnimation();
  FIsOpen = false;
}

// The floating-point exceptions are masked on this platform already: a
// render handler needs no change of the control word.
void TGLbox::SetOnRender(std::function<void(TGLbox*)> handler) { OnRender = std::move(handler); }

void TGLbox::initializeGL() {
  FIsOpen = true;
  glViewport(0, 0, width(), height());
  glClearColor(FBgrColor.redF(), FBgrColor.greenF(), FBgrColor.blueF(), 0);
  glClearDepth(1);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  ApplyLights();
  glPointSize(4.0f * float(logicalDpiX()) / 96.0f);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_COLOR_MATERIAL);
  glFrontFace(GL_CCW);
  glShadeModel(FSmoth ? GL_SMOOTH : GL_FLAT);
}

void TGLbox::resizeGL(int w, int h) {
  const qreal r = devicePixelRatioF();
  FViewport = {0, 0, int(w * r), int(h * r)};
  glViewport(0, 0, FViewport[2], FViewport[3]);
  if (OnResize) OnResize(this);
}

void TGLbox::ApplyLights() {
  if (!FIsOpen) return;
  glDisable(GL_LIGHT0);
  glDisable(GL_LIGHTING);
  const GLfloat grey[4] = {0.75f, 0.75f, 0.75f, 1};
  glLightfv(GL_LIGHT0, GL_DIFFUSE, grey);
  glLightfv(GL_LIGHT0, GL_SPECULAR, grey);
  GLint lights = 0;
  glGetIntegerv(GL_MAX_LIGHTS, &lights);
  FSecondLight = lights > 1;
  if (FSecondLight) {
    glDisable(GL_LIGHT1);
    const GLfloat i = GLfloat(FLightIntensity);
    const GLfloat c[4] = {i, i, i, 1};
    glLightfv(GL_LIGHT1, GL_AMBIENT, c);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, c);
    glLightfv(GL_LIGHT1, GL_SPECULAR, c);
    // A positional light (w = 1) at the viewing distance.
    const GLfloat pos[4] = {0, 0, FViewingDistance, 1};
    glLightfv(GL_LIGHT1, GL_POSITION, pos);
    glEnable(GL_LIGHT1);
  }
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHTING);
}

void TGLbox::SetLightIntensity(double v) {
  if (!FIsOpen) return;
  FLightIntensity = std::clamp(v, -1.0, 1.0);
  makeCurrent();
  ApplyLights();
  doneCurrent();
}

float glcam::FitZoomScale(const TMatrixTransformSng& mv, TProjectionMode mode, float distance, float nearFactor,
                          double aspect, const TVect3D& mn, const TVect3D& mx, double margin) {
  if (aspect <= 0) return 0;
  const double n = double(nearFactor) * distance, keep = 1 - margin;
  double zoom = 0;
  bool any = false;
  for (int i = 0; i < 8; ++i) {
    const double c[3] = {i & 1 ? mx.X : mn.X, i & 2 ? mx.Y : mn.Y, i & 4 ? mx.Z : mn.Z};
    double e[3];
    for (int r = 0; r < 3; ++r) e[r] = mv[size_t(12 + r)] + mv[size_t(r)] * c[0] + mv[size_t(4 + r)] * c[1] + mv[size_t(8 + r)] * c[2];
    const double depth = distance - e[2];  // in front of the eye
    double f = 1;
    if (mode == pmPerspective) {
      if (depth <= n) continue;
      f = n / depth;
    }
    any = true;
    zoom = std::max({zoom, std::abs(e[0]) * f / aspect / keep, std::abs(e[1]) * f / keep});
  }
  return any ? float(zoom) : 0.0f;
}

void TGLbox::FitBox(const TVect3D& mn, const TVect3D& mx) {
  // The control's own size: the viewport follows it at the next frame.
  if (width() < 1 || height() < 1) return;
  const double aspect = double(width()) / height();
  const float z = glcam::FitZoomScale(MxTransformMV, FProjectionMode, FViewingDistance, FfNearFactor, aspect, mn, mx, 0.05);
  if (!(z > 1e-9f)) return;
  FfZoomScale = z;
  FfPanOffsetX = FfPanOffsetY = 0;
}

void TGLbox::RecalcZoom() { FfZoomScale = glcam::ZoomScaleFor(FProjectionMode, FViewingDistance, FfNearFactor, FFovy); }

void TGLbox::SetProjectionMode(TProjectionMode m) {
  FProjectionMode = m;
  RecalcZoom();
  FfPanOffsetX = FfPanOffsetY = 0;
}
void TGLbox::SetViewingDistance(float v) {
  if (!FIsOpen) return;
  FViewingDistance = std::max(1.0f, v);
  RecalcZoom();
  SetLightIntensity(FLightIntensity);
}
void TGLbox::SetFovy(float v) {
  if (!FIsOpen) return;
  FFovy = v;
  RecalcZoom();
}
void TGLbox::SetSmoth(bool v) {
  if (!FIsOpen) return;
  FSmoth = v;
  makeCurrent();
  glShadeModel(v ? GL_SMOOTH : GL_FLAT);
  doneCurrent();
}
QCursor ManipulCursor(TManipulMode m) {
  // Drawn once per mode: a dark outline over a white stroke so that the
  // cursor shows on light and dark views alike.
  static QCursor cache[4];
  const int i = m == mmRotating ? 0 : m == mmPanning ? 1 : m == mmZooming ? 2 : 3;
  if (cache[i].shape() == Qt::BitmapCursor) return cache[i];
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  auto stroke = [&](const std::function<void()>& draw) {
    for (const auto& [c, w] : {std::pair{QColor(Qt::white), 4.0}, std::pair{QColor(Qt::black), 1.6}}) {
      p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      draw();
    }
  };
  QPoint hot(16, 16);
  switch (i) {
    case 0:  // a circle of arrows
      stroke([&] {
        p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 300 * 16);
        p.drawLine(QPointF(24.7, 11), QPointF(25.8, 5.5));
        p.drawLine(QPointF(24.7, 11), QPointF(19.5, 9.5));
      });
      break;
    case 1:  // four arrows
      stroke([&] {
        p.drawLine(16, 3, 16, 29);
        p.drawLine(3, 16, 29, 16);
        for (const auto& [a, b, c] : {std::tuple{QPointF(12, 7), QPointF(16, 3), QPointF(20, 7)},
                                      std::tuple{QPointF(12, 25), QPointF(16, 29), QPointF(20, 25)},
                                      std::tuple{QPointF(7, 12), QPointF(3, 16), QPointF(7, 20)},
                                      std::tuple{QPointF(25, 12), QPointF(29, 16), QPointF(25, 20)}}) {
          p.drawLine(a, b);
          p.drawLine(b, c);
        }
      });
      break;
    case 2:  // a magnifier with up and down marks
      stroke([&] {
        p.drawEllipse(QRectF(3, 3, 16, 16));
        p.drawLine(QPointF(17, 17), QPointF(28, 28));
        p.drawLine(QPointF(11, 7), QPointF(11, 15));
        p.drawLine(QPointF(7, 11), QPointF(15, 11));
      });
      hot = QPoint(11, 11);
      break;
    default:  // a cross with a small box
      stroke([&] {
        p.drawLine(16, 2, 16, 12);
        p.drawLine(16, 20, 16, 30);
        p.drawLine(2, 16, 12, 16);
        p.drawLine(20, 16, 30, 16);
        p.drawRect(QRectF(13, 13, 6, 6));
      });
      break;
  }
  p.end();
  cache[i] = QCursor(pm, hot.x(), hot.y());
  return cache[i];
}

void TGLbox::SetManipulMode(TManipulMode m) {
  FManipulMode = m;
  setCursor(ManipulCursor(m));
}
void TGLbox::SetBgrColor(const QColor& c) {
  FBgrColor = c;
  FCaptionColor = glcam::CaptionColor(c);
  if (FIsOpen) {
    makeCurrent();
    glClearColor(c.redF(), c.greenF(), c.blueF(), 0);
    doneCurrent();
  }
  update();
}
void TGLbox::SetViewText(bool v) {
  FViewText = v;
  update();
}
void TGLbox::SetDrawBorderText(bool v) {
  FDrawBorderText = v;
  update();
}
void TGLbox::SetCaption(const QString& text) {
  FCaption = text;
  // Invalidation paints at once, so progress texts show during long work.
  repaint();
  FUseQuickText = false;
}

void TGLbox::SetProjection() {
  const double vw = std::max(1, FViewport[2]), vh = std::max(1, FViewport[3]);
  const double a = FfZoomScale * vw / vh;
  const double l = FfPanOffsetX - a, r = FfPanOffsetX + a, b = FfPanOffsetY - FfZoomScale, t = FfPanOffsetY + FfZoomScale;
  const double n = FfNearFactor * FViewingDistance, f = FfFarFactor * FViewingDistance;
  if (FProjectionMode == pmPerspective)
    glFrustum(l, r, b, t, n, f);
  else
    glOrtho(l, r, b, t, n, f);
}

void TGLbox::SetModelView() {
  glTranslatef(0, 0, -FViewingDistance);
  if (FManipulMode == mmRotating && FbIsTracking) {
    glPushMatrix();
    glLoadIdentity();
    glRotatef(FfTrackingAngle, FvAxis.X, FvAxis.Y, FvAxis.Z);
    glMultMatrixf(MxTransformMV.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, MxTransformMV.data());
    glPopMatrix();
  }
  glMultMatrixf(MxTransformMV.data());
}

void TGLbox::paintGL() {
  if (FInitialized) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    SetProjection();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    SetModelView();
    glClearColor(FBgrColor.redF(), FBgrColor.greenF(), FBgrColor.blueF(), 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (OnRender) OnRender(this);
    glFlush();
  } else {
    glClearColor(FBgrColor.redF(), FBgrColor.greenF(), FBgrColor.blueF(), 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (FViewText) DrawCaption();
}

void TGLbox::DrawCaption() {
  if (FCaption.isEmpty()) return;
  QPainter p(this);
  p.setFont(FFont);
  const QFontMetrics fm(FFont);
  const int w = fm.horizontalAdvance(FCaption), h = fm.height();
  const int left = (width() - w) / 2, top = (height() - h) / 2;
  if (FDrawBorderText) {
    p.setPen(QPen(FCaptionColor, 3));
    p.setBrush(FBgrColor);
    p.drawRect(left - 12, top - 6, w + 24, h + 12);
  }
  p.setPen(FCaptionColor);
  p.drawText(left, top + fm.ascent(), FCaption);
}

QImage TGLbox::RenderToBitmap() {
  return grabFramebuffer().convertToFormat(QImage::Format_RGB888);
}

void TGLbox::Zoom(double f) { FfZoomScale = float(FfZoomScale * f); }

void TGLbox::Pan(double x1, double y1, double x2, double y2) {
  const double vh = std::max(1, FViewport[3]);
  FfPanOffsetX = float(FfPanOffsetX + (x1 - x2) * FfZoomScale / vh * 2);
  FfPanOffsetY = float(FfPanOffsetY - (y1 - y2) * FfZoomScale / vh * 2);
}

bool TGLbox::MouseWheelAt(int delta, int x, int y) {
  StopAnimation();
  if (x < 0 || y < 0 || x >= width() || y >= height()) return false;
  const qreal r = devicePixelRatioF();
  const double px = x * r, py = y * r, cx = FViewport[2] / 2, cy = FViewport[3] / 2;
  Pan(px, py, cx, cy);
  Zoom(delta > 0 ? 0.8 : 1.25);
  Pan(cx, cy, px, py);
  return true;
}

void TGLbox::mousePressEvent(QMouseEvent* e) {
  if (OnMouseDown) OnMouseDown(this, e);
  const Qt::MouseButtons b = e->buttons();
  if (b & (Qt::LeftButton | Qt::MiddleButton)) {
    const qreal r = devicePixelRatioF();
    FptPrevX = e->position().x() * r;
    FptPrevY = e->position().y() * r;
    FvPrevVec = glcam::TrackballVector(FptPrevX, FptPrevY, FViewport[2], FViewport[3]);
    if (!FbIsDblClick) FbIsTracking = true;
  }
  FbIsDblClick = false;
  StopAnimation();
  QOpenGLWidget::mousePressEvent(e);
}

void TGLbox::mouseMoveEvent(QMouseEvent* e) {
  if (OnMouseMove) OnMouseMove(this, e);
  if (!(e->buttons() & (Qt::LeftButton | Qt::MiddleButton)) || !FbIsTracking) {
    FbIsTracking = false;
    return;
  }
  const qreal r = devicePixelRatioF();
  const double x = e->position().x() * r, y = e->position().y() * r;
  switch (FManipulMode) {
    case mmRotating: {
      FvCurVec = glcam::TrackballVector(x, y, FViewport[2], FViewport[3]);
      const double dx = FvCurVec.X - FvPrevVec.X, dy = FvCurVec.Y - FvPrevVec.Y, dz = FvCurVec.Z - FvPrevVec.Z;
      FfTrackingAngle = float(45 * std::sqrt(dx * dx + dy * dy + dz * dz));
      FvAxis = {FvPrevVec.Y * FvCurVec.Z - FvPrevVec.Z * FvCurVec.Y, FvPrevVec.Z * FvCurVec.X - FvPrevVec.X * FvCurVec.Z,
                FvPrevVec.X * FvCurVec.Y - FvPrevVec.Y * FvCurVec.X};
      FvPrevVec = FvCurVec;
      break;
    }
    case mmPanning:
      Pan(FptPrevX, FptPrevY, x, y);
      FptPrevX = x, FptPrevY = y;
      break;
    case mmZooming:
      Zoom((FptPrevX - x) / std::max(1, FViewport[2]) + 1);
      FptPrevX = x, FptPrevY = y;
      break;
    default: break;
  }
  update();
}

void TGLbox::mouseReleaseEvent(QMouseEvent* e) {
  if (OnMouseUp) OnMouseUp(this, e);
  FbIsTracking = false;
  QOpenGLWidget::mouseReleaseEvent(e);
}

void TGLbox::mouseDoubleClickEvent(QMouseEvent* e) {
  if (OnDblClick) OnDblClick(this, e);
  FbIsTracking = false;
  FbIsDblClick = true;
  QOpenGLWidget::mouseDoubleClickEvent(e);
}

int TGLbox::GetSelectedObj(int x, int y) {
  if (!FIsOpen) return -1;
  makeCurrent();
  const qreal r = devicePixelRatioF();
  glSelectBuffer(GLsizei(FHitBuffer.size()), FHitBuffer.data());
  glRenderMode(GL_SELECT);
  glInitNames();
  glPushName(0);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  GLint vp[4] = {FViewport[0], FViewport[1], FViewport[2], FViewport[3]};
  gluPickMatrix(x * r, FViewport[3] - y * r, 10, 10, vp);
  SetProjection();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const bool tracking = FbIsTracking;
  FbIsTracking = false;  // picking never turns the view
  SetModelView();
  FbIsTracking = tracking;
  if (OnRender) OnRender(this);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  const GLint hits = glRenderMode(GL_RENDER);
  doneCurrent();
  if (hits == 0) return -1;
  // The nearest hit: the record with the smallest depth. An overflow (-1)
  // reads the records that fit.
  const size_t n = FHitBuffer.size();
  size_t pos = 0;
  int best = -1;
  unsigned bestDepth = 0;
  for (GLint k = 0; (hits < 0 || k < hits) && pos + 3 <= n; ++k) {
    const unsigned names = FHitBuffer[pos];
    if (names == 0 || pos + 3 + names > n) break;
    const unsigned zmin = FHitBuffer[pos + 1];
    if (best < 0 || zmin < bestDepth) {
      best = int(FHitBuffer[pos + 2 + names]);
      bestDepth = zmin;
    }
    pos += 3 + names;
  }
  return best;
}

bool TGLbox::Pt3DVecToEcr(const TVect3D& v, int& x, int& y) {
  if (!FIsOpen) return false;
  makeCurrent();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  SetProjection();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const bool tracking = FbIsTracking;
  FbIsTracking = false;
  SetModelView();
  FbIsTracking = tracking;
  GLdouble mv[16], pr[16], wx, wy, wz;
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  doneCurrent();
  GLint vp[4] = {FViewport[0], FViewport[1], FViewport[2], FViewport[3]};
  if (gluProject(v.X, v.Y, v.Z, mv, pr, vp, &wx, &wy, &wz) != GL_TRUE) return false;
  // Client pixels, as the mouse gives them.
  const qreal r = devicePixelRatioF();
  x = int(std::lround(wx / r));
  y = int(std::lround((wz < 1 ? FViewport[3] - wy : wy) / r));
  return true;
}

bool TGLbox::PtEcrTo3DVec(int x, int y, TVect3D& v) {
  if (!FIsOpen) return false;
  makeCurrent();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  SetProjection();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  SetModelView();
  GLdouble mv[16], pr[16], ox, oy, oz;
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  doneCurrent();
  GLint vp[4] = {FViewport[0], FViewport[1], FViewport[2], FViewport[3]};
  const qreal r = devicePixelRatioF();
  if (gluUnProject(x * r, y * r, FViewingDistance, mv, pr, vp, &ox, &oy, &oz) != GL_TRUE) return false;
  v = {float(ox), float(oy), float(oz)};
  return true;
}

void TGLbox::RotateToZone(const TVect3D& med, const TVect3D& mnIn, const TVect3D& mxIn) {
  MxTransformMV = glcam::ZoneMatrix();
  TVect3D mn = mnIn, mx = mxIn;
  auto widen = [](float& a, float& b) {
    if (std::fabs(b - a) <= 1e-10) a -= 0.005f, b += 0.005f;
  };
  widen(mn.X, mx.X), widen(mn.Y, mx.Y), widen(mn.Z, mx.Z);
  FpMed = med;
  const float ys[2] = {mn.Y, mx.Y};
  for (int k = 0; k < 2; ++k) {
    FpColt[size_t(4 * k + 0)] = {mn.X, ys[k], mn.Z};
    FpColt[size_t(4 * k + 1)] = {mx.X, ys[k], mn.Z};
    FpColt[size_t(4 * k + 2)] = {mx.X, ys[k], mx.Z};
    FpColt[size_t(4 * k + 3)] = {mn.X, ys[k], mx.Z};
  }
  const glcam::TTurnSteps s = glcam::TurnSteps(med);
  FCountStepsH = s.CountH, FRotStepAngleH = s.StepH;
  FCountStepsV = s.CountV, FRotStepAngleV = s.StepV;
  FCountStepsS = 90;
  FZoomSteps = 0;
  FChenWidth = width() / 20;
  FTimerRotV.stop(), FTimerScale.stop();
  FTimerRotH.start();
}

void TGLbox::StopAnimation() {
  FTimerRotH.stop(), FTimerRotV.stop(), FTimerScale.stop();
  FCountStepsH = FCountStepsV = FCountStepsS = 0;
}

bool TGLbox::AnimationRunning() const {
  return FTimerRotH.isActive() || FTimerRotV.isActive() || FTimerScale.isActive();
}

void TGLbox::AnimationTick() {
  if (FTimerRotH.isActive())
    Tick(0);
  else if (FTimerRotV.isActive())
    Tick(1);
  else if (FTimerScale.isActive())
    Tick(2);
}

void TGLbox::Tick(int which) {
  auto premul = [this](double deg, float ax, float ay, float az) {
    // R x M, computed without a context: a rotation about a unit axis.
    const double a = deg * kBoxPi / 180, c = std::cos(a), s = std::sin(a), t = 1 - c;
    const double R[3][3] = {{t * ax * ax + c, t * ax * ay - s * az, t * ax * az + s * ay},
                            {t * ax * ay + s * az, t * ay * ay + c, t * ay * az - s * ax},
                            {t * ax * az - s * ay, t * ay * az + s * ax, t * az * az + c}};
    TMatrixTransformSng out = MxTransformMV;
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 3; ++row) {
        double v = 0;
        for (int k = 0; k < 3; ++k) v += R[row][k] * MxTransformMV[size_t(col * 4 + k)];
        out[size_t(col * 4 + row)] = float(v);
      }
    MxTransformMV = out;
  };
  if (which == 0) {
    if (FCountStepsH > 0) {
      premul(-FRotStepAngleH, 0, 1, 0);
      --FCountStepsH;
    }
    if (FCountStepsH == 0) {
      FRotStepAngleH = 0;
      FTimerRotH.stop();
      FTimerRotV.start();
    }
  } else if (which == 1) {
    if (FCountStepsV > 0) {
      premul(FRotStepAngleV, 1, 0, 0);
      --FCountStepsV;
    }
    if (FCountStepsV == 0) {
      FRotStepAngleV = 0;
      FTimerRotV.stop();
      FTimerScale.start();
    }
  } else {
    --FCountStepsS;
    if (FCountStepsS <= 0) {
      FCountStepsS = 0;
      FTimerScale.stop();
      return;
    }
    const int c = FChenWidth, w = width(), h = height();
    for (int k = 7; k >= 0; --k) {
      int x = 0, y = 0;
      if (!Pt3DVecToEcr(FpColt[size_t(k)], x, y) || x < c || x >= w - c || y < c || y >= h - c) {
        FTimerScale.stop();
        return;
      }
    }
    Zoom(0.9);
    ++FZoomSteps;
  }
}

}  // namespace plovit::viewer3d

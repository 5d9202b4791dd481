// The view control on a real X display (Xvfb with Mesa): a model drawn and
// read back by pixels, picking, and the camera's numbers. Run by the
// fixture of CMakeLists.txt with QT_QPA_PLATFORM=xcb.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QProgressBar>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>

#include <QPainterPath>
#include <QTemporaryDir>

#include "Fonts.h"
#include "GLbox.h"
#include "GLmodel.h"
#include "PlovitTest.h"
#include "Textures.h"

using namespace plovit::viewer3d;

namespace {
// Draws the faces of the model unlit in their colours, one name per object.
void DrawFaces(const T3DModel& m) {
  glDisable(GL_LIGHTING);
  for (int i = 0; i < m.ObjectCount(); ++i) {
    const T3DObject& o = *m.Object(i);
    glLoadName(GLuint(i + 1));
    glBegin(GL_TRIANGLES);
    for (int f = 0; f < o.FaceCount; ++f) {
      const TFace3& t = o.Faces3[size_t(f)];
      glColor3ub(t.Color.Red, t.Color.Green, t.Color.Blue);
      for (int k : t.VertIndex) glVertex3f(o.Verts[size_t(k)].X, o.Verts[size_t(k)].Y, o.Verts[size_t(k)].Z);
    }
    glEnd();
  }
}

// A square of two 3D faces at height z, in colour c.
QStringList Square(double x0, double y0, double x1, double y1, double z, int c) {
  QStringList l = {"3DF", QString::number(c), "0", "0", "1"};
  const double p[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (auto& v : p) l << QString::number(v[0]) << QString::number(v[1]) << QString::number(z);
  return l;
}

struct TShownBox {
  TGLbox box;
  T3DModel model;
  TShownBox() {
    box.resize(320, 240);
    box.SetOnRender([this](TGLbox*) { DrawFaces(model); });
    box.show();
    QElapsedTimer t;
    t.start();
    while (!(box.windowHandle() && box.windowHandle()->isExposed()) && t.elapsed() < 5000) {
      QApplication::processEvents();
      QThread::msleep(10);
    }
    EXPECT_TRUE(box.windowHandle() && box.windowHandle()->isExposed());
    box.SetInitialized(true);
    // Looking straight down the model's Z axis.
    box.MxTransformMV = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  }
  void Load(const QStringList& records) {
    bool atach = false;
    ASSERT_TRUE(model.LoadFromM3DLines(QStringList{"VIEWFILE"} + records, nullptr, false, atach));
    box.RenderScene();
  }
};

bool Near(QRgb a, QColor b, int tol = 24) {
  return std::abs(qRed(a) - b.red()) <= tol && std::abs(qGreen(a) - b.green()) <= tol && std::abs(qBlue(a) - b.blue()) <= tol;
}
}  // namespace

TEST(GLboxShown, ModelDrawnWhereItLiesAndBackgroundElsewhere) {
  TShownBox s;
  ASSERT_TRUE(s.box.IsOpen());
  s.box.SetBgrColor(QColor(0, 0, 64));
  // A red square on the left half, a blue one on the right (9 units wide together).
  s.Load(Square(0, 0, 10, 10, 0, 1) + Square(10, 0, 20, 10, 0, 5));
  const QImage img = s.box.RenderToBitmap();
  ASSERT_EQ(img.size(), QSize(320, 240) * s.box.devicePixelRatioF());
  const QString out = QDir::currentPath() + QStringLiteral("/viewer3d_glbox.png");
  img.save(out);
  const int w = img.width(), h = img.height();
  EXPECT_TRUE(Near(img.pixel(w / 2 - w / 10, h / 2), Qt::red)) << qPrintable(out);
  EXPECT_TRUE(Near(img.pixel(w / 2 + w / 10, h / 2), Qt::blue));
  for (QPoint p : {QPoint(3, 3), QPoint(w - 4, h - 4), QPoint(w / 2, 3)}) EXPECT_TRUE(Near(img.pixel(p), QColor(0, 0, 64)));
}

TEST(GLboxShown, PickingAnswersTheNearestHit) {
  TShownBox s;
  // Object 1 low, object 2 above it and smaller: both under the centre.
  s.Load(Square(0, 0, 10, 10, 0, 1) + QStringList{"PNT", "1", "0", "0", "1", "0", "0", "0"});
  s.model.Object(0)->ObjectName = QStringLiteral("low");
  T3DModel high;
  bool atach = false;
  ASSERT_TRUE(high.LoadFromM3DLines(QStringList{"VIEWFILE"} + Square(0, 0, 10, 10, 0, 3), nullptr, false, atach));
  // Lift the second square towards the eye, after the model transform.
  for (TVector3D& v : high.Object(0)->Verts) v.Z += 2;
  s.model.Objects.insert(s.model.Objects.begin(), std::move(high.Objects[0]));
  const int w = s.box.width(), h = s.box.height();
  EXPECT_EQ(s.box.GetSelectedObj(3, 3), -1);
  // Drawn first (name 1) is the high square, the low one is name 2: the
  // nearest wins whatever the order.
  EXPECT_EQ(s.box.GetSelectedObj(w / 2, h / 2), 1);
  std::swap(s.model.Objects[0], s.model.Objects[1]);
  EXPECT_EQ(s.box.GetSelectedObj(w / 2, h / 2), 2);
  // A hit on what is drawn under the initial name answers 0.
  s.box.SetOnRender([](TGLbox*) {
    glBegin(GL_TRIANGLES);
    glVertex3f(-5, -5, 0), glVertex3f(5, -5, 0), glVertex3f(0, 5, 0);
    glEnd();
  });
  EXPECT_EQ(s.box.GetSelectedObj(w / 2, h / 2), 0);
}

TEST(GLboxShown, CameraNumbers) {
  TGLbox closed;
  closed.SetViewingDistance(0.5f);
  EXPECT_FLOAT_EQ(closed.ViewingDistance(), 20);
  EXPECT_NEAR(closed.ZoomScale(), 20 * 0.1 * std::tan(15 * M_PI / 180), 1e-6);
  TShownBox s;
  s.box.SetViewingDistance(0.5f);
  EXPECT_FLOAT_EQ(s.box.ViewingDistance(), 1);
  s.box.SetViewingDistance(20);
  s.box.SetLightIntensity(3);
  EXPECT_DOUBLE_EQ(s.box.LightIntensity(), 1);
  EXPECT_TRUE(s.box.SecondLightOn());  // Mesa offers eight lights
  s.box.SetLightIntensity(-3);
  EXPECT_DOUBLE_EQ(s.box.LightIntensity(), -1);
  s.box.SetProjectionMode(pmOrtho);
  EXPECT_NEAR(s.box.ZoomScale(), 20 * std::tan(15 * M_PI / 180), 1e-5);
  s.box.SetProjectionMode(pmPerspective);

  // The wheel zooms about the pointer: the origin stays under it.
  s.box.Pan(0, 0, 50, 30);
  int ox = 0, oy = 0, nx = 0, ny = 0;
  ASSERT_TRUE(s.box.Pt3DVecToEcr({0, 0, 0}, ox, oy));
  const float z0 = s.box.ZoomScale();
  ASSERT_TRUE(s.box.MouseWheelAt(120, ox, oy));
  EXPECT_FLOAT_EQ(s.box.ZoomScale(), z0 * 0.8f);
  ASSERT_TRUE(s.box.Pt3DVecToEcr({0, 0, 0}, nx, ny));
  EXPECT_NEAR(nx, ox, 1);
  EXPECT_NEAR(ny, oy, 1);
  EXPECT_FALSE(s.box.MouseWheelAt(120, -1, 10));
  EXPECT_FLOAT_EQ(s.box.ZoomScale(), z0 * 0.8f);

  // A zoom drag of half a viewport width: left 1.5, right 0.5.
  s.box.SetManipulMode(mmZooming);
  const int w = s.box.width();
  for (auto [dx, factor] : {std::pair{-w / 2, 1.5}, std::pair{w / 2, 0.5}}) {
    const float before = s.box.ZoomScale();
    const QPointF a(w / 2.0, 100), b(w / 2.0 + dx, 100);
    QMouseEvent press(QEvent::MouseButtonPress, a, s.box.mapToGlobal(a), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent move(QEvent::MouseMove, b, s.box.mapToGlobal(b), Qt::NoButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, b, s.box.mapToGlobal(b), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(&s.box, &press);
    QApplication::sendEvent(&s.box, &move);
    QApplication::sendEvent(&s.box, &release);
    EXPECT_NEAR(s.box.ZoomScale(), before * factor, 1e-6);
  }
}

TEST(GLboxShown, TurnAndZoomAnimationSteps) {
  TShownBox s;
  // A box flat in Z is widened by 0.005 on both sides.
  s.box.RotateToZone({1, 0, 0}, {-1, -1, 2}, {1, 1, 2});
  EXPECT_FLOAT_EQ(s.box.ZoneCorners()[0].Z, 1.995f);
  EXPECT_FLOAT_EQ(s.box.ZoneCorners()[2].Z, 2.005f);
  EXPECT_EQ(s.box.CountStepsH(), 1);  // on the X axis: one step of 0 degrees
  EXPECT_DOUBLE_EQ(s.box.RotStepAngleH(), 0);
  const double a = 170 * M_PI / 180;
  s.box.RotateToZone({float(std::cos(a)), float(std::sin(a)), 0}, {-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f});
  EXPECT_EQ(s.box.CountStepsH(), 45);
  EXPECT_NEAR(s.box.RotStepAngleH(), 170.0 / 45, 1e-5);
  // Drive the timers by hand: 45 turns, one vertical step of 0, then zooms
  // while the small box stays inside: at most 89 of them.
  int ticks = 0;
  while (s.box.AnimationRunning() && ticks < 1000) {
    s.box.AnimationTick();
    ++ticks;
  }
  EXPECT_FALSE(s.box.AnimationRunning());
  EXPECT_GT(s.box.ZoomSteps(), 0);
  EXPECT_LE(s.box.ZoomSteps(), 89);
  // A button press stops a running animation.
  s.box.RotateToZone({0, 1, 0}, {-1, -1, -1}, {1, 1, 1});
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), s.box.mapToGlobal(QPointF(10, 10)), Qt::RightButton,
                    Qt::RightButton, {});
  QApplication::sendEvent(&s.box, &press);
  EXPECT_FALSE(s.box.AnimationRunning());
}

TEST(GLboxShown, CaptionColoursAndTheCaptionOverTheScene) {
  struct Case {
    QColor bg, caption;
  } cases[] = {{Qt::black, QColor(0, 255, 0)}, {Qt::white, QColor(0, 128, 0)}, {QColor(0, 255, 0), Qt::black},
               {QColor(0, 128, 0), Qt::black}, {QColor(100, 100, 127), QColor(0, 255, 0)}};
  for (const Case& c : cases) EXPECT_EQ(glcam::CaptionColor(c.bg), c.caption) << qPrintable(c.bg.name());
  TShownBox s;
  s.box.SetViewText(true);
  s.box.SetCaption(QStringLiteral("WWWWWWWW"));
  const QImage img = s.box.RenderToBitmap();
  int lime = 0;
  for (int x = 0; x < img.width(); ++x)
    if (Near(img.pixel(x, img.height() / 2), QColor(0, 255, 0), 60)) ++lime;
  EXPECT_GT(lime, 5);  // drawn over the black scene in lime
}

TEST(GLboxShown, TexturesPreparedOncePerFileWithTheLimitGiven) {
  TShownBox s;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Brick.png"));
  QImage img(257, 130, QImage::Format_RGB32);
  img.fill(Qt::darkRed);
  ASSERT_TRUE(img.save(file));
  s.box.makeCurrent();
  TTextures tex;
  tex.MaxTextureSize = 1024;
  // The progress bar runs as a marquee while the image is prepared, then is finished and hidden.
  struct TSeenBar : QProgressBar {
    bool SawMarquee = false;
    void setVisible(bool v) override {
      if (v) SawMarquee = minimum() == 0 && maximum() == 0 && QApplication::overrideCursor() &&
                          QApplication::overrideCursor()->shape() == Qt::WaitCursor;
      QProgressBar::setVisible(v);
    }
  } bar;
  tex.ProgBar = &bar;
  QString name = file;
  ASSERT_TRUE(tex.AddTexureFile(name));
  EXPECT_TRUE(bar.SawMarquee);
  EXPECT_TRUE(bar.isHidden());
  EXPECT_EQ(bar.value(), 100);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  uint32_t gen = 0;
  int w = 0, h = 0;
  ASSERT_TRUE(tex.GetTexture(file, gen, w, h));
  EXPECT_GT(gen, 0u);
  EXPECT_EQ(w, 260);
  EXPECT_EQ(h, 132);
  GLint tw = 0, th = 0;
  glBindTexture(GL_TEXTURE_2D, gen);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &tw);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &th);
  EXPECT_EQ(tw, 512);
  EXPECT_EQ(th, 256);
  // The same file in other letter cases keeps one texture; a file found in a
  // texture folder by its name alone.
  QString upper = file.toUpper();
  tex.TextureDir[3] = dir.path();
  QString bare = QStringLiteral("Brick.png");
  EXPECT_TRUE(tex.AddTexureFile(bare));
  EXPECT_EQ(bare, file);
  EXPECT_EQ(tex.CountFiles(), 1);
  EXPECT_TRUE(tex.FileIsLoaded(upper));
  // A file found nowhere asks the user, starting at the last name tried.
  QString asked;
  tex.AskFile = [&](const QString& start) {
    asked = start;
    return QString();
  };
  QString missing = QStringLiteral("nothing.png");
  tex.TextureDir[9] = QStringLiteral("/no/such/folder");
  EXPECT_FALSE(tex.AddTexureFile(missing));
  EXPECT_EQ(asked, QStringLiteral("/no/such/folder/nothing.png"));
  // A file that is no picture: false, the bar hidden and the cursor back.
  const QString junk = dir.filePath(QStringLiteral("junk.png"));
  plovit::test::Touch(junk);
  QString junkName = junk;
  bar.SawMarquee = false;
  EXPECT_FALSE(tex.AddTexureFile(junkName));
  EXPECT_TRUE(bar.SawMarquee);
  EXPECT_TRUE(bar.isHidden());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  tex.ClearAll();
  s.box.doneCurrent();
  EXPECT_TRUE(TextureFileFilter().startsWith(
      QStringLiteral("All (*.jpg *.bmp *.tga *.pcx *.png *.tif *.gif);;JPEG image file (*.jpg);;Bitmaps (*.bmp)")));
  EXPECT_TRUE(TextureFileFilter().endsWith(QStringLiteral(";;GIF (*.gif)")));
}

TEST(GLboxShown, OutlineFontOfAnInstalledFileMeasuredAndDrawn) {
  TShownBox s;
  s.box.makeCurrent();
  TFonts fonts;
  QString name = QStringLiteral("ARIAL");
  ASSERT_TRUE(fonts.AddFontFileInit(name, QStringLiteral("C:\\Fonts\\DejaVuSans.ttf")));
  EXPECT_EQ(name, QStringLiteral("DejaVu Sans"));
  QString shx = QStringLiteral("DejaVuSansMono");
  EXPECT_EQ(TFonts::FamilyOfFontFile(QStringLiteral("romans.shx"), shx).left(6), QStringLiteral("DejaVu"));
  fonts.AddUsedText(name, QStringLiteral("AB\u0103"));
  ASSERT_TRUE(fonts.CreateFonts());
  uint32_t base = 0;
  ASSERT_TRUE(fonts.GetBaseFont(QStringLiteral("dejavu sans"), base));
  double w = 0, h = 0, dx = 0, dy = 0;
  ASSERT_TRUE(fonts.GetTextSize(name, QStringLiteral("AB"), w, h, dx, dy));
  // From the left edge of A's ink to the right edge of B's, in ems: the same
  // as the laid-out outline of the text.
  QFont qf(name);
  qf.setPixelSize(1000);
  QPainterPath ref;
  ref.addText(0, 0, qf, QStringLiteral("AB"));
  EXPECT_NEAR(w, ref.boundingRect().width() / 1000, 0.01);
  EXPECT_NEAR(h, ref.boundingRect().height() / 1000, 0.01);
  EXPECT_NEAR(dy, 0, 0.01);  // no descender in "AB"
  s.box.doneCurrent();
  // Drawn large and white over the black scene.
  s.box.SetOnRender([&](TGLbox*) {
    glDisable(GL_LIGHTING);
    glColor3f(1, 1, 1);
    glPushMatrix();
    glScalef(4, 4, 0.1f);
    glTranslated(-w / 2 + dx, -h / 2, 0);
    glListBase(base);
    const GLushort text[2] = {u'A', u'B'};
    glCallLists(2, GL_UNSIGNED_SHORT, text);
    glPopMatrix();
  });
  s.box.RenderScene();
  const QImage img = s.box.RenderToBitmap();
  img.save(QDir::currentPath() + QStringLiteral("/viewer3d_text.png"));
  int white = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) white += Near(img.pixel(x, y), Qt::white, 40);
  EXPECT_GT(white, img.width() * img.height() / 50);
  EXPECT_TRUE(Near(img.pixel(2, 2), Qt::black));
  s.box.makeCurrent();
  fonts.ClearAll();
  s.box.doneCurrent();
}

TEST(GLboxShown, EachManipulationModeHasItsOwnDrawnCursor) {
  TShownBox s;
  QList<QImage> seen;
  for (TManipulMode m : {mmRotating, mmPanning, mmZooming, mmSelect}) {
    SCOPED_TRACE(int(m));
    s.box.SetManipulMode(m);
    const QCursor c = s.box.cursor();
    ASSERT_EQ(c.shape(), Qt::BitmapCursor);
    const QImage img = c.pixmap().toImage();
    ASSERT_EQ(img.size(), QSize(32, 32));
    // Dark strokes inside a white edge: visible on any background.
    int dark = 0, light = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const QRgb p = img.pixel(x, y);
        if (qAlpha(p) < 200) continue;
        dark += qGray(p) < 60;
        light += qGray(p) > 200;
      }
    EXPECT_GT(dark, 20);
    EXPECT_GT(light, 20);
    EXPECT_TRUE(QRect(0, 0, 32, 32).contains(c.hotSpot()));
    for (const QImage& other : seen) EXPECT_NE(img, other);
    seen << img;
  }
}

TEST(GLboxShown, MouseEventsRaisedAndADoubleClickStartsNoDrag) {
  TShownBox s;
  s.Load(Square(0, 0, 10, 10, 0, 1));
  QStringList seen;
  auto note = [&](const char* name) {
    return [&seen, name](TGLbox*, QMouseEvent* e) {
      seen << QStringLiteral("%1@%2").arg(QLatin1String(name)).arg(int(e->position().x()));
    };
  };
  s.box.OnMouseDown = note("down");
  s.box.OnMouseMove = note("move");
  s.box.OnMouseUp = note("up");
  s.box.OnDblClick = note("dbl");
  s.box.SetManipulMode(mmPanning);
  auto send = [&](QEvent::Type t, int x, Qt::MouseButtons bs) {
    QMouseEvent e(t, QPointF(x, 100), s.box.mapToGlobal(QPointF(x, 100)), Qt::LeftButton, bs, {});
    QApplication::sendEvent(&s.box, &e);
  };
  const float pan0 = s.box.PanOffsetX();
  send(QEvent::MouseButtonPress, 100, Qt::LeftButton);
  send(QEvent::MouseMove, 140, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, 140, {});
  const float pan1 = s.box.PanOffsetX();
  EXPECT_NE(pan1, pan0) << "a drag pans the view";
  // The second press of a double click comes as the double click alone; it
  // is also a press, and dragging from it moves nothing.
  send(QEvent::MouseButtonDblClick, 140, Qt::LeftButton);
  send(QEvent::MouseMove, 190, Qt::LeftButton);
  EXPECT_EQ(s.box.PanOffsetX(), pan1) << "the double click started a drag";
  EXPECT_EQ(seen, (QStringList{"down@100", "move@140", "up@140", "dbl@140", "down@140", "move@190"}));
}

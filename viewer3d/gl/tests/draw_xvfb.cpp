// The model drawing on a real X display (Xvfb with Mesa): colours against the
// background, the lists compiled once, the Z scale and the grid.
#include <GL/gl.h>
#include <cmath>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>

#include "GLbox.h"
#include "GLdraw.h"
#include "GLmodel.h"

using namespace plovit::viewer3d;

namespace {
QStringList Square(double x0, double y0, double x1, double y1, double z, int c) {
  QStringList l = {"3DF", QString::number(c), "0", "0", "1"};
  const double p[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (auto& v : p) l << QString::number(v[0]) << QString::number(v[1]) << QString::number(z);
  return l;
}
struct TDrawn {
  TGLbox box;
  T3DModel model;
  TModelDrawer drawer;
  explicit TDrawn(QColor bg) {
    box.resize(320, 240);
    box.SetBgrColor(bg);
    box.SetOnRender([this](TGLbox*) {
      CaptureBackgroundColor(true);
      drawer.DrawAll(model);
    });
    box.show();
    QElapsedTimer t;
    t.start();
    while (!(box.windowHandle() && box.windowHandle()->isExposed()) && t.elapsed() < 5000) {
      QApplication::processEvents();
      QThread::msleep(10);
    }
    box.SetInitialized(true);
    box.MxTransformMV = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  }
  void Load(const QStringList& records) {
    bool atach = false;
    ASSERT_TRUE(model.LoadFromM3DLines(QStringList{"VIEWFILE"} + records, nullptr, false, atach));
  }
  QImage Shot(const char* name) {
    box.RenderScene();
    QImage img = box.RenderToBitmap();
    img.save(QDir::currentPath() + "/viewer3d_draw_" + name + ".png");
    return img;
  }
};
int Gray(QRgb p) { return (qRed(p) + qGreen(p) + qBlue(p)) / 3; }
}  // namespace

TEST(ModelDrawing, ContrastRules) {
  SetDrawBackground({0, 0, 0});
  EXPECT_EQ(ContrastColor({0, 0, 0}), (TByteColor{255, 255, 255}));
  EXPECT_EQ(ContrastColor({1, 0, 0}), (TByteColor{1, 0, 0}));
  TMaterial m;
  m.HasFaceColor = true;
  EXPECT_EQ(FaceColor(m, {0, 0, 0}, {9, 9, 9}), (TByteColor{0, 0, 0}));  // no contrast asked
  m.TestBgrInvCol = true;
  EXPECT_EQ(FaceColor(m, {0, 0, 0}, {9, 9, 9}), (TByteColor{255, 255, 255}));
  m.HasFaceColor = false;
  EXPECT_EQ(FaceColor(m, {0, 0, 0}, {9, 9, 9}), (TByteColor{9, 9, 9}));
  SetDrawBackground({0, 255, 0});
  EXPECT_EQ(SelectionBoxColor(), (TByteColor{0, 128, 0}));
  SetDrawBackground({255, 255, 255});
  EXPECT_EQ(ContrastColor({0, 0, 0}), (TByteColor{0, 0, 0}));
  EXPECT_EQ(SelectionBoxColor(), (TByteColor{0, 255, 0}));
}

TEST(ModelDrawing, FacesShownInTheirColourAndCompiledOnce) {
  TDrawn d(QColor(0, 0, 64));
  ASSERT_TRUE(d.box.IsOpen());
  d.Load(Square(0, 0, 10, 10, 0, 1));
  const QImage img = d.Shot("faces");
  const int w = img.width(), h = img.height();
  const QRgb mid = img.pixel(w / 2, h / 2);
  EXPECT_GT(qRed(mid), 100) << "model colour where the model is";
  EXPECT_LT(qGreen(mid), 60);
  EXPECT_EQ(QColor(img.pixel(2, 2)), QColor(0, 0, 64));
  // A still model is compiled once, whatever the frames; a render mode change compiles again.
  const int first = d.drawer.Compilations();
  EXPECT_GE(first, 1);
  for (int i = 0; i < 5; ++i) d.box.RenderToBitmap();
  EXPECT_EQ(d.drawer.Compilations(), first);
  d.model.Object(0)->RenderMode = rmFacesAndLines;
  d.box.RenderToBitmap();
  EXPECT_EQ(d.drawer.Compilations(), first + 2);  // faces and their outline
  d.box.RenderToBitmap();
  EXPECT_EQ(d.drawer.Compilations(), first + 2);
  d.box.makeCurrent();
  d.drawer.Invalidate(true);
  d.box.doneCurrent();
}

TEST(ModelDrawing, GridWithoutObjectsAndZScaleOfAnUprightFace) {
  TDrawn d(QColor(0, 0, 0));
  d.model.DrawGrid = true;
  d.model.GridSpace = 0.5;
  d.box.RenderToBitmap();
  EXPECT_DOUBLE_EQ(d.model.ZGrid, -0.0075);
  const QImage grid = d.Shot("grid");
  int grey = 0;
  for (int y = 0; y < grid.height(); ++y)
    for (int x = 0; x < grid.width(); ++x) grey += std::abs(Gray(grid.pixel(x, y)) - 153) < 30;
  EXPECT_GT(grey, 200);
  // A wall seen from the front: its drawn height grows with the Z scale.
  d.model.DrawGrid = false;
  QStringList wall = {"3DF", "3", "0", "0", "1"};
  const double pts[4][3] = {{0, 0, 0}, {4, 0, 0}, {4, 0, 1}, {0, 0, 1}};
  for (auto& p : pts) wall << QString::number(p[0]) << QString::number(p[1]) << QString::number(p[2]);
  d.Load(wall);
  d.model.Object(0)->RenderSide = rfFrontAndBack;
  // Looking along +Y: model Z up on the screen.
  d.box.MxTransformMV = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
  auto rows = [&](const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y) n += Gray(img.pixel(img.width() / 2, y)) > 40;
    return n;
  };
  const int one = rows(d.Shot("z1"));
  d.model.SetZScale(2);
  const int two = rows(d.Shot("z2"));
  EXPECT_GT(one, 5);
  EXPECT_NEAR(double(two) / one, 2.0, 0.25);
}

// A surface lying on the grid's plane hides the grid wherever it covers it:
// seen slanting, nearer, at the default distance and farther, with the grid at
// the model's own height 0 and just below the lowest object. Beside the
// surface the grid is still drawn.
TEST(ModelDrawing, SurfaceOnTheGridHidesIt) {
  TDrawn d(QColor(0, 0, 0));
  // A blue square larger than the grid (21 lines 0.5 apart), at Z = 0.
  d.Load(Square(-4, -4, 4, 4, 0, 5));
  d.model.DrawGrid = true;
  d.model.GridSpace = 0.5;
  const float c = std::cos(1.1f), s = std::sin(1.1f);
  // Tilted back about X, then turned a little about Z: no grid line runs
  // along a pixel row.
  const float cz = std::cos(0.3f), sz = std::sin(0.3f);
  d.box.MxTransformMV = {cz, c * sz, s * sz, 0, -sz, c * cz, s * cz, 0, 0, -s, c, 0, 0, 0, 0, 1};
  const struct {
    bool inZero;
    float distance;
    const char* name;
  } cases[] = {{true, 20, "grid_in_zero"}, {false, 20, "grid_below"}, {true, 40, "grid_in_zero_far"},
               {false, 40, "grid_below_far"}, {true, 8, "grid_in_zero_near"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    d.model.ZGridInZero = k.inZero;
    d.model.ZGrid = 0;
    d.box.SetViewingDistance(k.distance);
    const QImage img = d.Shot(k.name);
    // Grey grid pixels where the surface lies (the middle of the picture,
    // all blue) against the pixels of the surface there.
    int grey = 0, blue = 0;
    const QRect mid(img.width() * 7 / 16, img.height() * 7 / 16, img.width() / 8, img.height() / 8);
    for (int y = mid.top(); y <= mid.bottom(); ++y)
      for (int x = mid.left(); x <= mid.right(); ++x) {
        const QRgb p = img.pixel(x, y);
        grey += qRed(p) > 60;
        blue += qBlue(p) > 40 && qRed(p) < 30;
      }
    EXPECT_GT(blue, mid.width() * mid.height() * 9 / 10);
    EXPECT_EQ(grey, 0) << "grid pixels through the surface";
  }
  // Without the surface the grid shows in the same place.
  d.model.Object(0)->Visible = false;
  d.box.SetViewingDistance(20);
  const QImage bare = d.Shot("grid_bare");
  int grey = 0;
  for (int y = bare.height() * 2 / 5; y < bare.height() * 3 / 5; ++y)
    for (int x = bare.width() * 2 / 5; x < bare.width() * 3 / 5; ++x) grey += qRed(bare.pixel(x, y)) > 60;
  EXPECT_GT(grey, 20);
}

// A polyline of three vertices is drawn as two joined segments: the second
// one (up the right side) shows as well as the first (along the bottom).
TEST(ModelDrawing, ALineObjectJoinsAllItsVertices) {
  TDrawn d(QColor(0, 0, 0));
  ASSERT_TRUE(d.box.IsOpen());
  QStringList ply = {"PLY", "1", "0", "0", "0", "0", "1"};
  const double pts[3][2] = {{0, 0}, {10, 0}, {10, 10}};
  for (auto& p : pts) ply << QString::number(p[0]) << QString::number(p[1]) << "0" << "0" << "0" << "0";
  ply << "END";
  d.Load(ply);
  ASSERT_EQ(d.model.ObjectCount(), 1);
  ASSERT_EQ(d.model.Object(0)->ShapeMode, smLines);
  ASSERT_EQ(d.model.Object(0)->VertexCount, 3);
  const QImage img = d.Shot("polyline");
  int lower = 0, upper = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      if (qRed(p) > 100 && qGreen(p) < 60) (y < img.height() / 2 ? upper : lower) += 1;
    }
  EXPECT_GT(lower, 10) << "the first segment is missing";
  EXPECT_GT(upper, 10) << "the second segment is missing";
}

// A wide polyline's zero-width segment is a line in the object's colour made
// visible against the background like every other line: red on red turns
// cyan.
TEST(ModelDrawing, AWidePolylinesLineStandsOutFromTheBackground) {
  TDrawn d(QColor(255, 0, 0));
  ASSERT_TRUE(d.box.IsOpen());
  QStringList ply = {"PLY", "1", "0", "0", "0", "0", "1"};
  const double pts[3][3] = {{0, 0, 1}, {10, 0, 0}, {10, 10, 0}};
  for (auto& p : pts)
    ply << QString::number(p[0]) << QString::number(p[1]) << "0" << QString::number(p[2]) << QString::number(p[2])
        << "0";
  ply << "END";
  d.Load(ply);
  ASSERT_EQ(d.model.ObjectCount(), 1);
  ASSERT_EQ(d.model.Object(0)->ShapeMode, smQuads);
  ASSERT_GT(d.model.Object(0)->LineCount, 0);
  const QImage img = d.Shot("wide_polyline");
  int dark = 0;
  for (int y = 0; y < img.height() / 2; ++y)
    for (int x = 0; x < img.width(); ++x) dark += qRed(img.pixel(x, y)) < 128;
  EXPECT_GT(dark, 10) << "the zero-width segment is not seen";
}

// The viewer's frame on a terrain model of about 1,000,000 triangles (Mesa
// llvmpipe on Xvfb), 100 frames while the trackball turns, against a small
// reference renderer of ours that draws the same triangles from one vertex
// buffer in the same view. Both pictures are compared by pixels before the
// ratio is printed; three rounds of 100 frames a side, taking turns, the
// medians compared with their range. Without a display the program runs itself again on an X
// server of its own (Xvfb, a free display it picks itself).
#include <GL/gl.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QProcess>
#include <QThread>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "BenchTable.h"
#include "GLbox.h"
#include "GLdraw.h"
#include "GLmodel.h"
#include "XServer.h"

using namespace plovit::viewer3d;

namespace {
struct TBenchBox : TGLbox {
  using TGLbox::paintGL;
};

// A wavy terrain of n x n vertices, two triangles per cell, coloured by height.
void MakeTerrain(T3DObject& o, int n) {
  o.ShapeMode = smTriangles;
  o.Material.HasFaceColor = o.Material.UseModelColor = true;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const float x = -4.5f + 9.f * i / (n - 1), y = -4.5f + 9.f * j / (n - 1);
      o.AddVertex(x, y, 0.6f * std::sin(x * 1.3f) * std::cos(y * 0.9f));
    }
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      const int a = j * n + i, b = a + 1, c = a + n, d = c + 1;
      const uint8_t h = uint8_t(80 + 170 * (i + j) / (2 * n));
      o.AddFace3(a, b, d, TByteColor{h, uint8_t(255 - h), 90});
      o.AddFace3(a, d, c, TByteColor{uint8_t(h / 2), h, 160});
    }
  o.FixLengthVerts();
  o.FixLengthFaces3();
  o.SetMinMaxVerts();
}

// The reference: the same triangles as one interleaved buffer (position,
// colour), one draw call, the same material state as the viewer's faces.
struct TReference {
  QOpenGLBuffer Buffer{QOpenGLBuffer::VertexBuffer};
  int Count = 0;
  void Make(const T3DObject& o) {
    struct V {
      float x, y, z;
      uint8_t r, g, b, a;
    };
    std::vector<V> v;
    v.reserve(size_t(o.FaceCount) * 3);
    for (int f = 0; f < o.FaceCount; ++f) {
      const TFace3& t = o.Faces3[size_t(f)];
      for (int k : t.VertIndex) {
        const TVector3D& p = o.Verts[size_t(k)];
        v.push_back({p.X, p.Y, p.Z, t.Color.Red, t.Color.Green, t.Color.Blue, 255});
      }
    }
    Buffer.create();
    Buffer.bind();
    Buffer.allocate(v.data(), int(v.size() * sizeof(V)));
    Buffer.release();
    Count = int(v.size());
  }
  void Draw(const T3DObject& o) {
    glPushMatrix();
    glPushName(1);
    glPolygonMode(GL_FRONT, GL_FILL);
    glPolygonMode(GL_BACK, GL_LINE);
    glFrontFace(GL_CCW);
    ApplyMaterial(o.Material, o.MinVector.X, o.MinVector.Y, o.MaxVector.X, o.MaxVector.Y);
    Buffer.bind();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 16, nullptr);
    glColorPointer(4, GL_UNSIGNED_BYTE, 16, reinterpret_cast<void*>(12));
    glDrawArrays(GL_TRIANGLES, 0, Count);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    Buffer.release();
    ReleaseMaterial();
    glPopName();
    glPopMatrix();
  }
};

// 100 frames while the view turns, each finished before the next.
double Frames(TBenchBox& box) {
  const auto start = box.MxTransformMV;
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < 100; ++i) {
    const float a = float(i) * 0.02f, c = std::cos(a), s = std::sin(a);
    box.MxTransformMV = start;
    for (int col = 0; col < 4; ++col) {
      const float x = start[size_t(col * 4)], y = start[size_t(col * 4 + 1)];
      box.MxTransformMV[size_t(col * 4)] = c * x - s * y;
      box.MxTransformMV[size_t(col * 4 + 1)] = s * x + c * y;
    }
    box.makeCurrent();
    box.paintGL();
    glFinish();
  }
  box.MxTransformMV = start;
  return t.nsecsElapsed() / 1e9 / 100;
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsSet("PLOVIT_BENCH_XVFB")) {
    QCoreApplication core(argc, argv);
    plovit::test::TXServer x(QStringLiteral("-screen 0 1280x1024x24"));
    if (!x.Ok()) {
      std::fprintf(stderr, "bench_viewer: no display, and no X server of its own: %s\n", qPrintable(x.Error()));
      return 1;
    }
    QProcess self;
    QStringList env = QProcess::systemEnvironment();
    env << x.Env() << QStringLiteral("PLOVIT_BENCH_XVFB=1") << QStringLiteral("QT_QPA_PLATFORM=xcb")
        << QStringLiteral("LIBGL_ALWAYS_SOFTWARE=1");
    self.setEnvironment(env);
    self.setProcessChannelMode(QProcess::ForwardedChannels);
    self.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    if (!self.waitForStarted(10000) || !self.waitForFinished(-1)) {
      std::fprintf(stderr, "bench_viewer: the run on the X server %s failed: %s\n", qPrintable(x.Display()),
                   qPrintable(self.errorString()));
      return 1;
    }
    return self.exitStatus() == QProcess::NormalExit ? self.exitCode() : 1;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  TBenchBox box;
  box.resize(800, 600);
  box.show();
  QElapsedTimer wait;
  wait.start();
  while (!(box.windowHandle() && box.windowHandle()->isExposed()) && wait.elapsed() < 10000) {
    QApplication::processEvents();
    QThread::msleep(10);
  }
  (void)box.grabFramebuffer();
  if (!box.IsOpen()) {
    std::fprintf(stderr, "bench_viewer: no OpenGL context\n");
    return 1;
  }
  box.SetInitialized(true);
  T3DModel model;
  MakeTerrain(*model.AddObject(), 708);
  T3DObject& o = *model.Object(0);
  std::printf("terrain: %d triangles\n", o.FaceCount);
  TModelDrawer drawer;
  TReference ref;
  box.makeCurrent();
  ref.Make(o);
  const auto drawOurs = [&](TGLbox*) { drawer.DrawAll(model); };
  const auto drawRef = [&](TGLbox*) { ref.Draw(o); };
  box.SetOnRender(drawOurs);
  const QImage ours = box.grabFramebuffer();
  box.SetOnRender(drawRef);
  const QImage peer = box.grabFramebuffer();
  // Three rounds of 100 frames a side, the sides taking turns.
  plovit::bench::TRounds oursT, peerT;
  for (int round = 0; round < 3; ++round) {
    box.SetOnRender(drawOurs);
    oursT.Add(Frames(box));
    box.SetOnRender(drawRef);
    peerT.Add(Frames(box));
  }
  int differ = 0;
  for (int y = 0; y < ours.height(); ++y)
    for (int x = 0; x < ours.width(); ++x) {
      const QRgb a = ours.pixel(x, y), b = peer.pixel(x, y);
      differ += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 24;
    }
  const double share = double(differ) / (ours.width() * ours.height());
  std::printf("frame: ours %s, reference %s; pixels differing %.3f %%; compiled %d times\n", oursT.Text().c_str(),
              peerT.Text().c_str(),
              share * 100, drawer.Compilations());
  if (share > 0.01) {
    plovit::bench::TableDisagree("viewer frame, 1M triangles", "the pictures differ");
    return 1;
  }
  plovit::bench::TableRow("viewer frame, 1M triangles (goal: ratio 0.67 or more)", oursT,
                          "one interleaved vertex buffer, one draw call", peerT);
  box.makeCurrent();
  drawer.Invalidate(true);
  ref.Buffer.destroy();
  return 0;
}

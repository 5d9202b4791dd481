// Constrained segments: random breaklines crossing each other, collinear
// runs through vertices and segments ending on vertices, checked with exact
// rationals (every unconstrained edge locally Delaunay, every segment a
// union of constrained edges); the heights of crossing vertices by rule.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <random>

#include "Mesh.h"
#include "PlovitTest.h"
#include "TestDataDir.h"

namespace plovit::terrain {
namespace {

QString Hex(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", v);
  return QString::fromLatin1(buf);
}

TEST(ConstrainedOracle, RandomBreaklinesAreEdgesAndTheRestIsDelaunay) {
  QTemporaryDir dir;
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> u(0, 200);
  TMesh mesh;
  const double x0 = 500000, y0 = 300000;
  mesh.Initialize(x0 - 1000, y0 - 1000, x0 + 1200, y0 + 1200);
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 1500; ++i) {
    const double x = std::round((x0 + u(rng)) * 1000) / 1000, y = std::round((y0 + u(rng)) * 1000) / 1000;
    ASSERT_NE(mesh.InsertSite(x, y, 100 + (x - x0) / 100), nullptr);
    pts.push_back({x, y});
  }
  // A row of a grid: a collinear run through vertices.
  for (int i = 0; i <= 20; ++i) ASSERT_NE(mesh.InsertSite(x0 + 10 + i * 5, y0 + 100, 50), nullptr);
  std::vector<std::array<double, 4>> segs;
  segs.push_back({x0 + 10, y0 + 100, x0 + 110, y0 + 100});
  for (int k = 0; k < 40; ++k) segs.push_back({x0 + u(rng), y0 + u(rng), x0 + u(rng), y0 + u(rng)});
  // Ending on existing vertices.
  for (int k = 0; k < 10; ++k) {
    const auto& p = pts[size_t(k) * 7], & q = pts[size_t(k) * 11 + 3];
    segs.push_back({p.first, p.second, q.first, q.second});
  }
  for (const auto& s : segs) {
    mesh.InsertEdge(s[0], s[1], 0, s[2], s[3], 0, itLeftRightAB);
    ASSERT_EQ(mesh.MsgErr, 0) << mesh.GetTextMsgErr().toStdString();
  }
  EXPECT_TRUE(mesh.codPctNoiDinIntersectii);
  // Inserting a segment again marks the same edges and makes nothing new.
  const int32_t before = mesh.GetPTSize();
  const auto constrainedBefore = mesh.ConstrainedEdgeIds().size();
  mesh.InsertEdge(segs[0][0], segs[0][1], 0, segs[0][2], segs[0][3], 0, itLeftRightAB);
  EXPECT_EQ(mesh.GetPTSize(), before);
  EXPECT_EQ(mesh.ConstrainedEdgeIds().size(), constrainedBefore);

  QFile pf(dir.filePath("p")), tf(dir.filePath("t")), cf(dir.filePath("c")), sf(dir.filePath("s"));
  ASSERT_TRUE(pf.open(QIODevice::WriteOnly) && tf.open(QIODevice::WriteOnly) && cf.open(QIODevice::WriteOnly) &&
              sf.open(QIODevice::WriteOnly));
  QTextStream ps(&pf), ts(&tf), cs(&cf), ss(&sf);
  for (int i = 0; i < mesh.GetPTSize(); ++i) ps << Hex(mesh.GetPT(i).X) << ' ' << Hex(mesh.GetPT(i).Y) << '\n';
  for (const auto& t : mesh.TriangleIds(true)) ts << t[0] << ' ' << t[1] << ' ' << t[2] << '\n';
  for (const auto& c : mesh.ConstrainedEdgeIds()) cs << c[0] << ' ' << c[1] << '\n';
  for (const auto& s : segs) ss << Hex(s[0]) << ' ' << Hex(s[1]) << ' ' << Hex(s[2]) << ' ' << Hex(s[3]) << '\n';
  ps.flush(), ts.flush(), cs.flush(), ss.flush();
  pf.close(), tf.close(), cf.close(), sf.close();
  const QString py = QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
  const auto r = test::Run(py, {test::TestDataDir() + "/check_mesh.py", "constrained", pf.fileName(), tf.fileName(),
                                cf.fileName(), sf.fileName()}, {}, 280000);
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
}

TEST(Constrained, CrossingVertexHeightsAndFailures) {
  struct Case {
    TInterpType type;
    double z;
  } cases[] = {{itLeftRightAB, 5}, {itForcedAlongAB, 30}, {itClosestTwoSides, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    TMesh mesh;
    mesh.Initialize(-100, -100, 100, 100);
    mesh.InsertEdge(0, 0, 0, 10, 10, 10, c.type);
    EXPECT_FALSE(mesh.codPctNoiDinIntersectii);
    mesh.InsertEdge(0, 10, 20, 10, 0, 40, c.type);
    EXPECT_EQ(mesh.MsgErr, 0);
    EXPECT_TRUE(mesh.codPctNoiDinIntersectii);
    EXPECT_NEAR(mesh.Pt1Err.X, 5, 1e-9);
    EXPECT_NEAR(mesh.Pt1Err.Y, 5, 1e-9);
    ASSERT_EQ(mesh.GetPTSize(), 9);
    EXPECT_NEAR(mesh.GetPT(8).Z, c.z, 1e-9);
    // Four constrained halves meet at the crossing.
    EXPECT_EQ(mesh.ConstrainedEdgeIds().size(), 4u);
  }
  TMesh mesh;
  mesh.Initialize(0, 0, 10, 10);
  mesh.InsertEdge(1, 1, 0, 1 + 5e-9, 1, 0, itLeftRightAB);  // one vertex: only the point
  EXPECT_EQ(mesh.MsgErr, 0);
  EXPECT_EQ(mesh.GetPTSize(), 5);
  mesh.InsertEdge(1, 1, 0, 20, 1, 0, itLeftRightAB);  // B outside: 1001, B first
  EXPECT_EQ(mesh.MsgErr, kMeshErrEdge);
  EXPECT_EQ(mesh.GetTextMsgErr(), "(20.00000 , 1.00000) - (1.00000 , 1.00000)");
}

}  // namespace
}  // namespace plovit::terrain

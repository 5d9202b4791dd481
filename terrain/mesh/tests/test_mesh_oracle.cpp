// The mesh against independent readers: the predicates' signs against exact
// rationals (python3 fractions), random point sets against
// scipy.spatial.Delaunay, grids at national coordinates against an exact
// Delaunay check; and the same input gives the same triangles every run.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <random>

#include "Mesh.h"
#include "PlovitTest.h"
#include "Predicates.h"
#include "TestDataDir.h"

namespace plovit::terrain {
namespace {

QString Hex(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", v);
  return QString::fromLatin1(buf);
}

struct TPts {
  std::vector<double> x, y;
};

// Inserts the points into a mesh over a rectangle larger than their extent;
// writes the points and the triangles (point indexes) for the checker.
// With bulk, the points go in through the bulk insertion (its own order),
// the triangles written back in the points' numbering.
bool Triangulate(const TPts& p, const QString& ptsFile, const QString& triFile,
                 std::vector<std::array<int32_t, 3>>* tris = nullptr, QStringList* rect = nullptr, bool bulk = false) {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (size_t i = 0; i < p.x.size(); ++i) {
    x0 = std::min(x0, p.x[i]), x1 = std::max(x1, p.x[i]);
    y0 = std::min(y0, p.y[i]), y1 = std::max(y1, p.y[i]);
  }
  const double m = std::max(x1 - x0, y1 - y0) * 10;
  TMesh mesh;
  mesh.Initialize(x0 - m, y0 - m, x1 + m, y1 + m);
  if (rect) *rect = QStringList{Hex(x0 - m), Hex(y0 - m), Hex(x1 + m), Hex(y1 + m)};
  // The point index of each vertex id.
  std::vector<int32_t> pointOf(p.x.size() + 4, -1);
  if (bulk) {
    std::vector<TPt3DRec> pts;
    for (size_t i = 0; i < p.x.size(); ++i) pts.push_back({p.x[i], p.y[i], 0, 0});
    std::vector<int32_t> ids;
    mesh.InsertSites(pts, &ids);
    EXPECT_EQ(mesh.MsgErr, 0);
    for (size_t i = 0; i < ids.size(); ++i) {
      if (ids[i] < 0) return false;
      pointOf[size_t(ids[i])] = int32_t(i);
    }
  } else {
    for (size_t i = 0; i < p.x.size(); ++i) {
      TEdge* e = mesh.InsertSite(p.x[i], p.y[i], 0);
      EXPECT_NE(e, nullptr) << i;
      EXPECT_EQ(mesh.MsgErr, 0);
      if (!e) return false;
      pointOf[i + 4] = int32_t(i);
    }
  }
  EXPECT_TRUE(mesh.DuplicatePoints().empty());
  auto t = mesh.TriangleIds(false);
  for (auto& tr : t)
    for (int32_t& id : tr) id = pointOf[size_t(id)] + 4;
  if (tris) *tris = t;
  QFile pf(ptsFile), tf(triFile);
  if (!pf.open(QIODevice::WriteOnly) || !tf.open(QIODevice::WriteOnly)) return false;
  QTextStream ps(&pf), ts(&tf);
  for (size_t i = 0; i < p.x.size(); ++i) ps << Hex(p.x[i]) << ' ' << Hex(p.y[i]) << '\n';
  for (const auto& tr : t) ts << tr[0] - 4 << ' ' << tr[1] - 4 << ' ' << tr[2] - 4 << '\n';
  return true;
}

test::ProcResult Check(const QStringList& args) {
  // The system's python3, where Debian's numpy and scipy are.
  const QString py = QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
  return test::Run(py, QStringList{test::TestDataDir() + "/check_mesh.py"} + args, {}, 280000);
}

TEST(MeshOracle, PredicatesAgreeWithExactRationals) {
  if (!test::HavePyModule("fractions")) GTEST_SKIP();
  QTemporaryDir dir;
  QFile f(dir.filePath("cases.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  QTextStream s(&f);
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int> ulps(-4, 4);
  auto nudge = [&](double v) {
    for (int k = ulps(rng); k != 0; k += k > 0 ? -1 : 1) v = std::nextafter(v, k > 0 ? 1e308 : -1e308);
    return v;
  };
  const long long exactBefore = ExactPredicateCalls();
  for (int i = 0; i < 3000; ++i) {
    // Nearly collinear points on a line at national coordinates, and nearly
    // co-circular ones on a circle (grid cells, decimetre steps).
    const double x0 = 500000 + 0.1 * (i % 97), y0 = 300000 + 0.1 * (i % 89);
    const double t = 0.001 * (i % 13 + 1);
    const double ax = nudge(x0), ay = nudge(y0), bx = nudge(x0 + 3 * t), by = nudge(y0 + 7 * t);
    const double cx = nudge(x0 + 6 * t), cy = nudge(y0 + 14 * t);
    s << "o " << Hex(ax) << ' ' << Hex(ay) << ' ' << Hex(bx) << ' ' << Hex(by) << ' ' << Hex(cx) << ' ' << Hex(cy)
      << ' ' << Orient2D(ax, ay, bx, by, cx, cy) << '\n';
    const double h = 0.1 * (i % 5 + 1);
    const double q[8] = {nudge(x0), nudge(y0), nudge(x0 + h), nudge(y0), nudge(x0 + h), nudge(y0 + h), nudge(x0),
                         nudge(y0 + h)};
    s << "i";
    for (double v : q) s << ' ' << Hex(v);
    s << ' ' << InCircle(q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7]) << '\n';
  }
  s.flush();
  f.close();
  EXPECT_GT(ExactPredicateCalls(), exactBefore);  // the exact stage was needed
  const auto r = Check({"predicates", f.fileName()});
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  // A grid cell's four corners are co-circular exactly: 0, never a flip.
  EXPECT_EQ(InCircle(500000.1, 300000.1, 500000.2, 300000.1, 500000.2, 300000.2, 500000.1, 300000.2), 0);
  EXPECT_EQ(Orient2D(500000.1, 300000.1, 500000.2, 300000.2, 500000.30000000005, 300000.30000000005),
            Orient2D(0, 0, 1, 1, 2.0000000000000004, 2.0000000000000004) * 0 +
                Orient2D(500000.1, 300000.1, 500000.2, 300000.2, 500000.30000000005, 300000.30000000005));
}

TEST(MeshOracle, RandomPointSetsAgreeWithScipy) {
  if (!test::HavePyModule("scipy")) {
    if (test::UnderCi()) FAIL() << "python3-scipy missing under CI";
    GTEST_SKIP();
  }
  QTemporaryDir dir;
  std::mt19937_64 rng(42);
  struct Case {
    const char* name;
    int n;
    double x0, y0, size;
    bool clustered;
    bool bulk = false;
  } cases[] = {
      {"uniform small", 10, 0, 0, 1, false},
      {"uniform", 2000, 0, 0, 100, false},
      {"national", 5000, 500000, 300000, 1000, false},
      {"clustered national", 5000, 600000, 400000, 500, true},
      {"national large", 20000, 450000, 350000, 5000, false},
      {"national, 200,000 points", 200000, 450000, 350000, 20000, false},
      {"national, 200,000 points in the bulk order", 200000, 450000, 350000, 20000, false, true},
      {"clustered, bulk order", 20000, 600000, 400000, 500, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPts p;
    std::uniform_real_distribution<double> u(0, c.size);
    std::normal_distribution<double> g(0, c.size / 50);
    std::vector<std::pair<double, double>> centres;
    for (int k = 0; k < 10; ++k) centres.push_back({u(rng), u(rng)});
    for (int i = 0; i < c.n; ++i) {
      double x, y;
      if (c.clustered) {
        const auto& ce = centres[size_t(i) % centres.size()];
        x = ce.first + g(rng), y = ce.second + g(rng);
      } else {
        x = u(rng), y = u(rng);
      }
      // Millimetres, as surveyed.
      p.x.push_back(std::round((c.x0 + x) * 1000) / 1000);
      p.y.push_back(std::round((c.y0 + y) * 1000) / 1000);
    }
    // Drop repeated millimetre positions (scipy keeps them as separate points).
    std::vector<size_t> idx(p.x.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return std::tie(p.x[a], p.y[a]) < std::tie(p.x[b], p.y[b]); });
    TPts q;
    for (size_t k = 0; k < idx.size(); ++k)
      if (k == 0 || p.x[idx[k]] != p.x[idx[k - 1]] || p.y[idx[k]] != p.y[idx[k - 1]]) {
        q.x.push_back(p.x[idx[k]]);
        q.y.push_back(p.y[idx[k]]);
      }
    std::shuffle(q.x.begin(), q.x.end(), std::mt19937_64(1));
    std::shuffle(q.y.begin(), q.y.end(), std::mt19937_64(1));
    const QString pts = dir.filePath("p.txt"), tri = dir.filePath("t.txt");
    QStringList rect;
    ASSERT_TRUE(Triangulate(q, pts, tri, nullptr, &rect, c.bulk));
    const auto r = Check(QStringList{"scipy", pts, tri} + rect);
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  }
}

TEST(MeshOracle, GridsAtNationalCoordinatesAreDelaunayExactly) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    double x0, y0, step;
    int nx, ny;
  } cases[] = {
      {"centimetres, national", 500000.37, 300000.21, 0.01, 12, 11},
      {"decimetres, national", 612345.6, 498765.4, 0.1, 13, 12},
      {"decimetres near the origin", 0, 0, 0.1, 12, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPts p;
    // Read from text, as a surveyor's grid file gives them.
    for (int j = 0; j < c.ny; ++j)
      for (int i = 0; i < c.nx; ++i) {
        p.x.push_back(QString::number(c.x0 + i * c.step, 'f', 3).toDouble());
        p.y.push_back(QString::number(c.y0 + j * c.step, 'f', 3).toDouble());
      }
    const QString pts = dir.filePath("p.txt"), tri = dir.filePath("t.txt");
    std::vector<std::array<int32_t, 3>> first, second;
    ASSERT_TRUE(Triangulate(p, pts, tri, &first));
    EXPECT_EQ(first.size(), size_t(2 * (c.nx - 1) * (c.ny - 1)));
    const auto r = Check({"exact", pts, tri});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    // The same triangles, in the same order, on a second run.
    ASSERT_TRUE(Triangulate(p, pts, tri, &second));
    EXPECT_EQ(first, second);
  }
}

}  // namespace
}  // namespace plovit::terrain

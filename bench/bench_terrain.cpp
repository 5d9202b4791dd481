// Level lines of a large triangle network: the plug-in's terrain model traces
// and chains the lines of 20 levels, beside matplotlib's tricontour on the
// same network and levels (python3-matplotlib); the row is printed once both
// give the same number of lines at every level.
#include "BenchTable.h"
#include "TerrainModel.h"

#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

using plovit::plugin::TerrainModel;

namespace {

constexpr int kBenchGrid = 160;  // vertices per side
constexpr int kBenchLevels = 20;

// Rolling hills on a jittered grid, two triangles per cell.
void BenchTerrainBuild(TerrainModel& t) {
  t.Reset();
  for (int i = 0; i < kBenchGrid; ++i)
    for (int j = 0; j < kBenchGrid; ++j) {
      const double x = j * 5.0 + 0.7 * std::sin(i * 1.3 + j), y = i * 5.0 + 0.7 * std::cos(j * 1.7 + i);
      t.AddVertex(x, y, 100 + 8 * std::sin(x / 90) * std::cos(y / 70) + 3 * std::sin((x + y) / 37));
    }
  for (int i = 0; i + 1 < kBenchGrid; ++i)
    for (int j = 0; j + 1 < kBenchGrid; ++j) {
      const int a = i * kBenchGrid + j, b = a + 1, c = a + kBenchGrid + 1, d = a + kBenchGrid;
      t.AddFace(a, b, c, c);
      t.AddFace(a, c, d, d);
    }
}

const char* kBenchPeer = R"(
import sys, time
import numpy as np
import matplotlib
matplotlib.use("Agg")
import matplotlib.tri as mtri
from matplotlib import _tri
v = np.loadtxt(sys.argv[1]); f = np.loadtxt(sys.argv[2], dtype=int); levels = np.loadtxt(sys.argv[3])
tri = mtri.Triangulation(v[:, 0], v[:, 1], f)
best = 1e300
for r in range(3):
    t0 = time.perf_counter()
    gen = _tri.TriContourGenerator(tri.get_cpp_triangulation(), v[:, 2])
    counts = [len(gen.create_contour(l)[0]) for l in levels]
    best = min(best, time.perf_counter() - t0)
print(best)
print(" ".join(map(str, counts)))
)";

}  // namespace

int main() {
  TerrainModel t;
  BenchTerrainBuild(t);
  std::vector<double> levels;
  for (int k = 0; k < kBenchLevels; ++k)
    levels.push_back(t.minLevel + (t.maxLevel - t.minLevel) * (k + 0.5) / kBenchLevels);
  std::vector<size_t> ours(levels.size());
  size_t vertices = 0;
  const double oursTime = plovit::bench::BestOf(3, [&] {
    vertices = 0;
    for (size_t k = 0; k < levels.size(); ++k) {
      t.TraceLevel(levels[k]);
      ours[k] = t.traced.size();
      for (const auto& l : t.traced) vertices += static_cast<size_t>(l.Count());
    }
  });
  std::printf("terrain: %d vertices, %d faces, %d levels, %zu lines' vertices, %.4f s\n", t.VertexCount(),
              t.FaceCount(), kBenchLevels, vertices, oursTime);
  QTemporaryDir dir;
  const std::string base = dir.path().toStdString();
  {
    std::ofstream v(base + "/v.txt"), f(base + "/f.txt"), l(base + "/l.txt");
    v.precision(17);
    l.precision(17);
    for (const auto& p : t.vertices) v << p.x << ' ' << p.y << ' ' << p.z << '\n';
    for (const auto& face : t.faces) f << face.a << ' ' << face.b << ' ' << face.c << '\n';
    for (double x : levels) l << x << '\n';
  }
  QProcess py;
  py.start(QStringLiteral("/usr/bin/python3"),
           {QStringLiteral("-c"), QString::fromUtf8(kBenchPeer), dir.path() + "/v.txt", dir.path() + "/f.txt",
            dir.path() + "/l.txt"});
  if (!py.waitForFinished(600000) || py.exitCode() != 0) {
    std::fprintf(stderr, "bench_terrain: the matplotlib peer did not run: %s\n", py.readAllStandardError().constData());
    return 1;
  }
  const QStringList out = QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  const QStringList counts = out.value(1).split(u' ', Qt::SkipEmptyParts);
  for (size_t k = 0; k < levels.size(); ++k)
    if (counts.value(static_cast<int>(k)).toULongLong() != ours[k]) {
      std::fprintf(stderr, "bench_terrain: level %.6f: %zu lines, tricontour %s\n", levels[k], ours[k],
                   counts.value(static_cast<int>(k)).toUtf8().constData());
      return 1;
    }
  plovit::bench::TableRow("terrain: level lines of a 50,562-triangle network, 20 levels", oursTime,
                          "matplotlib tricontour", out.value(0).toDouble());
  return 0;
}

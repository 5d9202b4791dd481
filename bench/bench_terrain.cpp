// Level lines of a large triangle network: the plug-in's terrain model traces
// and chains the lines of 20 levels, beside matplotlib's tricontour on the
// same network and levels (python3-matplotlib); the row is printed once both
// give the same lines at every level (each of ours one of tricontour's,
// vertex by vertex within 1e-9).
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
times = []
for r in range(7):
    t0 = time.perf_counter()
    gen = _tri.TriContourGenerator(tri.get_cpp_triangulation(), v[:, 2])
    lines = [gen.create_contour(l)[0] for l in levels]
    times.append(time.perf_counter() - t0)
print(" ".join("%.6f" % t for t in times))
print(" ".join(str(len(ls)) for ls in lines))
# every line of every level: its vertices as x y pairs
for ls in lines:
    for line in ls:
        print(" ".join(repr(float(c)) for c in np.asarray(line).ravel()))
)";

using Line = std::vector<std::pair<double, double>>;

// A line without the repeat of its first vertex at its end (closed).
Line Open(Line l) {
  if (l.size() > 1 && std::fabs(l.front().first - l.back().first) <= 1e-9 &&
      std::fabs(l.front().second - l.back().second) <= 1e-9)
    l.pop_back();
  return l;
}

// The same vertices within tol, in order either way round, a closed line
// (closed: both had their first vertex repeated) from any vertex.
bool SameLine(const Line& a, const Line& b, bool closed, double tol) {
  if (a.size() != b.size() || a.empty()) return false;
  const size_t n = a.size();
  auto near = [&](size_t i, size_t j) {
    return std::fabs(a[i].first - b[j].first) <= tol && std::fabs(a[i].second - b[j].second) <= tol;
  };
  for (size_t shift = 0; shift < (closed ? n : 1); ++shift)
    for (int dir : {1, -1}) {
      bool all = true;
      for (size_t i = 0; i < n && all; ++i) {
        const size_t j = dir > 0 ? (shift + i) % n : (shift + n - i) % n;
        all = near(i, closed ? j : dir > 0 ? i : n - 1 - i);
      }
      if (all) return true;
    }
  return false;
}

}  // namespace

int main() {
  TerrainModel t;
  BenchTerrainBuild(t);
  std::vector<double> levels;
  for (int k = 0; k < kBenchLevels; ++k)
    levels.push_back(t.minLevel + (t.maxLevel - t.minLevel) * (k + 0.5) / kBenchLevels);
  std::vector<size_t> ours(levels.size());
  std::vector<std::vector<Line>> oursLines(levels.size());
  size_t vertices = 0;
  const plovit::bench::TRounds oursTime = plovit::bench::TimeRounds(7, [&] {
    vertices = 0;
    for (size_t k = 0; k < levels.size(); ++k) {
      t.TraceLevel(levels[k]);
      ours[k] = t.traced.size();
      for (const auto& l : t.traced) vertices += static_cast<size_t>(l.Count());
    }
  });
  for (size_t k = 0; k < levels.size(); ++k) {
    t.TraceLevel(levels[k]);
    for (const auto& l : t.traced) {
      Line line;
      for (int i = 0; i < l.Count(); ++i) line.emplace_back(l.Pt(i).x, l.Pt(i).y);
      oursLines[k].push_back(std::move(line));
    }
  }
  std::printf("terrain: %d vertices, %d faces, %d levels, %zu lines' vertices, %s\n", t.VertexCount(),
              t.FaceCount(), kBenchLevels, vertices, oursTime.Text().c_str());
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
  py.start(QString::fromLatin1(plovit::bench::PeerPython()),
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
  // The lines themselves: each of ours is one of tricontour's at its level,
  // vertex by vertex within 1e-9.
  int row = 2;
  size_t differ = 0;
  for (size_t k = 0; k < levels.size(); ++k) {
    std::vector<Line> peer;
    for (size_t i = 0; i < ours[k]; ++i) {
      const QStringList c = out.value(row++).split(u' ', Qt::SkipEmptyParts);
      Line line;
      for (int j = 0; j + 1 < c.size(); j += 2) line.emplace_back(c[j].toDouble(), c[j + 1].toDouble());
      peer.push_back(std::move(line));
    }
    std::vector<char> used(peer.size(), 0);
    for (const Line& l : oursLines[k]) {
      const Line a = Open(l);
      const bool closedA = a.size() != l.size();
      bool found = false;
      for (size_t i = 0; i < peer.size() && !found; ++i) {
        if (used[i]) continue;
        const Line b = Open(peer[i]);
        if (closedA != (b.size() != peer[i].size())) continue;
        if (SameLine(a, b, closedA, 1e-9)) found = true, used[i] = 1;
      }
      if (!found) ++differ;
    }
  }
  if (differ) {
    std::fprintf(stderr, "bench_terrain: %zu lines differ from tricontour's by more than 1e-9\n", differ);
    plovit::bench::TableDisagree("terrain: level lines of a 50,562-triangle network, 20 levels",
                                 "lines differ from tricontour's");
    return 1;
  }
  std::printf("terrain: every line is one of tricontour's, vertex by vertex within 1e-9\n");
  plovit::bench::TableRow("terrain: level lines of a 50,562-triangle network, 20 levels", oursTime,
                          "matplotlib's contour generator, its triangulation kept",
                          plovit::bench::ParseRounds(out.value(0).toStdString()));
  return 0;
}

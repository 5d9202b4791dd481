// The colour bands of a built terrain model: the band lines of a
// 1,000,000-triangle model at 20 levels traced into its triangles (the
// model's final triangle list made, as the build writes it), beside
// matplotlib's tricontour on the same triangulation and levels
// (python3-matplotlib). Both sides start from a built triangulation as an
// index mesh: the peer keeps its triangulation from round to round, as a user
// who draws several band sets of one model would (matplotlib then keeps the
// neighbours its first tracing makes); ours starts each round from the mesh
// the triangulation hands out once built (its triangle list with the
// neighbours across each side, as the build makes it before the bands).
// Three rounds a side, the medians compared. The row is printed once both
// give the same total line length at every level (1e-6 relative).
#include "BenchTable.h"
#include "MakeModel.h"
#include "TerrainRequest.h"

#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

using namespace plovit::terrain;
using plovit::TPt3DRec;

namespace {

constexpr int kSide = 708;  // 708 x 708 points: about 1,000,000 triangles
constexpr int kLevels = 20;

const char* kPeer = R"(
import sys, time
import numpy as np
import matplotlib
matplotlib.use("Agg")
import matplotlib.tri as mtri
from matplotlib import _tri
v = np.loadtxt(sys.argv[1]); f = np.loadtxt(sys.argv[2], dtype=int); levels = np.loadtxt(sys.argv[3])
tri = mtri.Triangulation(v[:, 0], v[:, 1], f)
cpp = tri.get_cpp_triangulation()
times = []
for r in range(3):
    t0 = time.perf_counter()
    gen = _tri.TriContourGenerator(cpp, v[:, 2])
    lines = [gen.create_contour(l)[0] for l in levels]
    times.append(time.perf_counter() - t0)
print(" ".join(map(str, times)))
out = []
for ls in lines:
    total = 0.0
    for line in ls:
        a = np.asarray(line)
        total += float(np.sum(np.hypot(np.diff(a[:, 0]), np.diff(a[:, 1]))))
    out.append(repr(total))
print(" ".join(out))
)";

void Fill(TTerrainRequest& r) {
  r.FXmin = r.FYmin = r.FZmin = 1e300;
  r.FXmax = r.FYmax = r.FZmax = -1e300;
  for (int i = 0; i < kSide; ++i)
    for (int j = 0; j < kSide; ++j) {
      const double x = 400000 + j * 2.0 + 0.37 * std::sin(i * 1.3 + j), y = 500000 + i * 2.0 + 0.41 * std::cos(j * 1.7 + i);
      const double z = 100 + 8 * std::sin((x - 400000) / 90) * std::cos((y - 500000) / 70) + 3 * std::sin((x + y) / 37);
      r.FPtLst.AddPoint(x, y, z);
      r.UpdateExtentXYZ(x, y, z);
    }
}

void Triangulate(TModelBuild& b, const TTerrainRequest& r) {
  b.InitializeWidened(b.FMesh3);
  std::vector<TPt3DRec> pts;
  pts.reserve(size_t(r.FPtLst.Count()));
  for (int i = 0; i < r.FPtLst.Count(); ++i) pts.push_back(r.FPtLst.GetPoint(i));
  b.FMesh3.InsertSites(pts);
  b.FMesh3.LoadTriangles(false, b.Cfg.tipM3D == 0);
}

// A digest of what the bands leave (the triangle list in its order, the
// neighbour records, the points, the line length of each level): a change
// meant only to speed the tracing must leave it as it was.
uint64_t Digest(const TModelBuild& b) {
  uint64_t h = 1469598103934665603ull;
  auto eat = [&](const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  auto eatList = [&](const plovit::terrain::TLstTriIDP& l) {
    const int n = l.Count();
    eat(&n, sizeof n);
    for (int i = 0; i < n; ++i) {
      const plovit::terrain::TriIdRec r = l.GetTri(i);
      const int32_t v[5] = {int32_t(r.U), r.A, r.B, r.C, r.Cul};
      eat(v, sizeof v);
    }
  };
  eatList(b.FMesh3.LstTri());
  eatList(b.FMesh3.LstExt());
  for (int i = 0; i < b.FMesh3.GetPTSize(); ++i) {
    const TPt3DRec p = b.FMesh3.GetPT(i);
    const double v[3] = {p.X, p.Y, p.Z};
    eat(v, sizeof v);
  }
  for (const double x : b.LevelLengths) eat(&x, sizeof x);
  return h;
}

}  // namespace

int main() {
  const std::string name = "terrain model: colour-band lines of a 1,000,000-triangle model, 20 levels";
  TTerrainRequest req;
  Fill(req);
  CfgM3DRec cfg;
  cfg.codNivCul = true;
  for (int k = 0; k < kLevels; ++k) cfg.palNivCul.append(char(k + 1));
  plovit::bench::TRounds rounds;
  std::vector<double> ours;
  std::vector<double> levels;
  QTemporaryDir dir;
  const std::string base = dir.path().toStdString();
  for (int run = 0; run < 3; ++run) {
    TModelBuild b(req, cfg, {});
    Triangulate(b, req);
    if (run == 0) {
      std::ofstream v(base + "/v.txt"), f(base + "/f.txt");
      v.precision(17);
      for (int i = 4; i < b.FMesh3.GetPTSize(); ++i) {
        const TPt3DRec p = b.FMesh3.GetPT(i);
        v << p.X << ' ' << p.Y << ' ' << p.Z << '\n';
      }
      size_t n = 0;
      for (const auto& t : b.FMesh3.TriangleIds(false)) {
        f << t[0] - 4 << ' ' << t[1] - 4 << ' ' << t[2] - 4 << '\n';
        ++n;
      }
      std::printf("%s: %d points, %zu triangles\n", name.c_str(), b.FMesh3.GetPTSize() - 4, n);
    }
    rusage u0{}, u1{};
    getrusage(RUSAGE_SELF, &u0);
    const auto t0 = std::chrono::steady_clock::now();
    if (!b.ColourLevels()) {
      plovit::bench::TableDisagree(name, "the band lines were not traced");
      return 1;
    }
    rounds.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    getrusage(RUSAGE_SELF, &u1);
    std::printf("%s: round %d, %ld page faults\n", name.c_str(), run + 1, u1.ru_minflt - u0.ru_minflt);
    ours = b.LevelLengths;
    if (run == 0) std::printf("%s: output digest %016llx\n", name.c_str(), (unsigned long long)Digest(b));
    levels.clear();
    for (int k = 1; k < b.Levels.nrInterv; ++k) levels.push_back(b.Levels.zmin + k * b.Levels.deltaZ);
  }
  {
    std::ofstream l(base + "/l.txt");
    l.precision(17);
    for (double x : levels) l << x << '\n';
  }
  QProcess py;
  py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kPeer), dir.path() + "/v.txt",
                                                  dir.path() + "/f.txt", dir.path() + "/l.txt"});
  if (!py.waitForFinished(1800000) || py.exitCode() != 0) {
    std::fprintf(stderr, "bench_model_levels: the matplotlib peer did not run: %s\n",
                 py.readAllStandardError().constData());
    plovit::bench::TableDisagree(name, "matplotlib failed");
    return 1;
  }
  const QStringList out = QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  const QStringList peer = out.value(1).split(u' ', Qt::SkipEmptyParts);
  if (peer.size() != int(ours.size())) {
    plovit::bench::TableDisagree(name, "level counts differ");
    return 1;
  }
  for (size_t k = 0; k < ours.size(); ++k) {
    const double p = peer[int(k)].toDouble();
    if (std::fabs(p - ours[k]) > 1e-6 * std::max(1.0, p)) {
      std::fprintf(stderr, "bench_model_levels: level %.6f: length %.9f, tricontour %.9f\n", levels[k], ours[k], p);
      plovit::bench::TableDisagree(name, "line lengths differ from tricontour's");
      return 1;
    }
  }
  std::printf("%s: every level's line length equals tricontour's within 1e-6\n", name.c_str());
  plovit::bench::TableRow(name, rounds, "matplotlib tricontour, its triangulation kept (ours: the built index mesh)",
                          plovit::bench::ParseRounds(out.value(0).toStdString()));
  return 0;
}

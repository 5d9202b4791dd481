// The colour bands of a built terrain model: a 1,000,000-triangle model cut
// at 20 levels into its bands (the band lines traced into its triangles, the
// model's final triangle list made, each triangle then lying in one band, as
// the build writes it), beside matplotlib's tricontourf on the same
// triangulation and levels (python3-matplotlib). What the user gets from the
// bands is the band regions, each face coloured by its band, so the peer is
// the one that makes the band regions: tricontourf's filled polygons of the
// 21 bands (its lowest band's floor lowered by 1 to take in the lowest
// heights, as tricontourf does), called as tricontourf calls it
// (create_filled_contour band by band on one contour generator) without
// drawing them. Both sides start from a built triangulation as an index
// mesh: the peer keeps its triangulation from round to round, as a user who
// draws several band sets of one model would (matplotlib then keeps the
// neighbours and outline its first round makes); ours starts each round from
// the mesh the triangulation hands out once built (its triangle list with
// the neighbours across each side, as the build makes it before the bands).
// Three rounds a side, the medians compared. The row is printed once both
// give the same band regions: every band's area equal within 1e-6 relative
// (ours summed over the cut triangles within the outline the triangulation
// handed out, each checked to lie within its band; the peer's from its
// polygons) and the same total line length at every level (the peer's from
// tricontour, after its clock).
#include "BenchTable.h"
#include "MakeModel.h"
#include "TerrainRequest.h"

#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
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
z = v[:, 2]
bounds = np.concatenate(([z.min() - 1], levels, [z.max()]))
times = []
for r in range(3):
    t0 = time.perf_counter()
    gen = _tri.TriContourGenerator(cpp, z)
    bands = [gen.create_filled_contour(lo, hi) for lo, hi in zip(bounds[:-1], bounds[1:])]
    times.append(time.perf_counter() - t0)
print(" ".join(map(str, times)))
out = []
for l in levels:
    total = 0.0
    for line in gen.create_contour(l)[0]:
        a = np.asarray(line)
        total += float(np.sum(np.hypot(np.diff(a[:, 0]), np.diff(a[:, 1]))))
    out.append(repr(total))
print(" ".join(out))
ox, oy = v[0, 0], v[0, 1]
out = []
for polys, codes in bands:
    total = 0.0
    for p, c in zip(polys, codes):
        if len(p) == 0:
            continue
        x = p[:, 0] - ox; y = p[:, 1] - oy
        starts = np.flatnonzero(c == 1)
        nxt = np.arange(1, len(p) + 1)
        nxt[np.append(starts[1:], len(p)) - 1] = starts
        total += 0.5 * float(np.sum(x * y[nxt] - x[nxt] * y))
    out.append(repr(abs(total)))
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

// The model as the triangulation handed it out, for telling where a face of
// the bands lies: its valid triangles (plan corners, counter-clockwise) in a
// grid of cells, each listed in the cells its box touches.
class TOutlineIndex {
 public:
  explicit TOutlineIndex(const TMesh& m) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int i = 0; i < m.GetFTSize(); ++i) {
      if (!m.ValidFT(i)) continue;
      const plovit::terrain::TriIdRec r = m.LstTri().GetTri(i);
      std::array<double, 6> t{};
      const int ids[3] = {r.A, r.B, r.C};
      for (int k = 0; k < 3; ++k) {
        const TPt3DRec p = m.GetPT(ids[k]);
        t[size_t(2 * k)] = p.X, t[size_t(2 * k + 1)] = p.Y;
        x0 = std::min(x0, p.X), y0 = std::min(y0, p.Y), x1 = std::max(x1, p.X), y1 = std::max(y1, p.Y);
      }
      tris_.push_back(t);
    }
    x0_ = x0, y0_ = y0;
    cell_ = std::sqrt((x1 - x0) * (y1 - y0) / double(std::max<size_t>(tris_.size(), 1))) * 1.5;
    nx_ = int((x1 - x0) / cell_) + 1, ny_ = int((y1 - y0) / cell_) + 1;
    start_.assign(size_t(nx_) * size_t(ny_) + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<size_t> at(start_.begin(), start_.end() - 1);
      if (pass == 1) items_.resize(start_.back());
      for (size_t n = 0; n < tris_.size(); ++n) {
        const auto& t = tris_[n];
        const int cx0 = CellX(std::min({t[0], t[2], t[4]})), cx1 = CellX(std::max({t[0], t[2], t[4]}));
        const int cy0 = CellY(std::min({t[1], t[3], t[5]})), cy1 = CellY(std::max({t[1], t[3], t[5]}));
        for (int cy = cy0; cy <= cy1; ++cy)
          for (int cx = cx0; cx <= cx1; ++cx) {
            const size_t c = size_t(cy) * size_t(nx_) + size_t(cx);
            if (pass == 0) ++start_[c + 1];
            else items_[at[c]++] = uint32_t(n);
          }
      }
      if (pass == 0)
        for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    }
  }
  // Whether the point lies in one of the triangles (its sides included).
  bool Inside(double x, double y) const {
    if (x < x0_ || y < y0_) return false;
    const int cx = CellX(x), cy = CellY(y);
    if (cx >= nx_ || cy >= ny_) return false;
    const size_t c = size_t(cy) * size_t(nx_) + size_t(cx);
    for (size_t k = start_[c]; k < start_[c + 1]; ++k) {
      const auto& t = tris_[items_[k]];
      auto side = [&](int a, int b) {
        return (t[size_t(2 * b)] - t[size_t(2 * a)]) * (y - t[size_t(2 * a + 1)]) -
               (t[size_t(2 * b + 1)] - t[size_t(2 * a + 1)]) * (x - t[size_t(2 * a)]);
      };
      if (side(0, 1) >= 0 && side(1, 2) >= 0 && side(2, 0) >= 0) return true;
    }
    return false;
  }

 private:
  int CellX(double x) const { return int((x - x0_) / cell_); }
  int CellY(double y) const { return int((y - y0_) / cell_); }
  std::vector<std::array<double, 6>> tris_;
  double x0_ = 0, y0_ = 0, cell_ = 1;
  int nx_ = 1, ny_ = 1;
  std::vector<size_t> start_;
  std::vector<uint32_t> items_;
};

// What the bands leave, band by band (below the first level, between each
// two, above the last): the area of the faces within the model as the
// triangulation handed it out, each face in the band of its mean height.
// Points cut into the mesh on its outline can make new faces beyond it, in
// the place of the mesh's frame triangles there (the build writes them as
// they come): those lie beyond what the peer is given and are counted apart,
// as faces within the model that reach past their band's levels are.
struct TBandAreas {
  std::vector<double> areas;
  size_t crossing = 0, beyond = 0;
  double beyondArea = 0;
};

TBandAreas BandAreas(const TMesh& m, const TOutlineIndex& model, const std::vector<double>& levels) {
  TBandAreas out;
  out.areas.assign(levels.size() + 1, 0.0);
  const TPt3DRec o = m.GetPT(4);
  for (int i = 0; i < m.GetFTSize(); ++i) {
    if (!m.ValidFT(i)) continue;
    const plovit::terrain::TriIdRec r = m.LstTri().GetTri(i);
    const TPt3DRec a = m.GetPT(r.A), b = m.GetPT(r.B), c = m.GetPT(r.C);
    const double ax = a.X - o.X, ay = a.Y - o.Y;
    const double area = 0.5 * std::fabs((b.X - o.X - ax) * (c.Y - o.Y - ay) - (c.X - o.X - ax) * (b.Y - o.Y - ay));
    if (!model.Inside((a.X + b.X + c.X) / 3, (a.Y + b.Y + c.Y) / 3)) {
      ++out.beyond;
      out.beyondArea += area;
      continue;
    }
    const double zmed = (a.Z + b.Z + c.Z) / 3;
    const size_t band = size_t(std::lower_bound(levels.begin(), levels.end(), zmed) - levels.begin());
    const double lo = std::min({a.Z, b.Z, c.Z}), hi = std::max({a.Z, b.Z, c.Z});
    if ((band > 0 && lo < levels[band - 1]) || (band < levels.size() && hi > levels[band])) ++out.crossing;
    out.areas[band] += area;
  }
  return out;
}

}  // namespace

int main() {
  const std::string name = "terrain model: colour bands of a 1,000,000-triangle model, 20 levels";
  TTerrainRequest req;
  Fill(req);
  CfgM3DRec cfg;
  cfg.codNivCul = true;
  for (int k = 0; k < kLevels; ++k) cfg.palNivCul.append(char(k + 1));
  plovit::bench::TRounds rounds;
  std::vector<double> ours;
  std::vector<double> levels;
  TBandAreas bands;
  std::unique_ptr<TOutlineIndex> model;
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
      model = std::make_unique<TOutlineIndex>(b.FMesh3);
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
    if (run == 0) bands = BandAreas(b.FMesh3, *model, levels);
  }
  std::printf("%s: %zu faces (%.6f m2) beyond the outline the triangulation handed out, counted apart\n",
              name.c_str(), bands.beyond, bands.beyondArea);
  if (bands.crossing > 0) {
    std::fprintf(stderr, "bench_model_levels: %zu faces cross a band line\n", bands.crossing);
    plovit::bench::TableDisagree(name, "a triangle of the bands crosses a band line");
    return 1;
  }
  {
    std::ofstream l(base + "/l.txt");
    l.precision(17);
    for (double x : levels) l << x << '\n';
  }
  QProcess py;
  py.start(QString::fromLatin1(plovit::bench::PeerPython()), {QStringLiteral("-c"), QString::fromUtf8(kPeer), dir.path() + "/v.txt",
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
  const std::vector<double>& areas = bands.areas;
  const QStringList peerAreas = out.value(2).split(u' ', Qt::SkipEmptyParts);
  if (peerAreas.size() != int(areas.size())) {
    plovit::bench::TableDisagree(name, "band counts differ");
    return 1;
  }
  for (size_t k = 0; k < areas.size(); ++k) {
    const double p = peerAreas[int(k)].toDouble();
    if (std::fabs(p - areas[k]) > 1e-6 * std::max(1.0, p)) {
      std::fprintf(stderr, "bench_model_levels: band %zu: area %.9f, tricontourf %.9f\n", k, areas[k], p);
      plovit::bench::TableDisagree(name, "band areas differ from tricontourf's");
      return 1;
    }
  }
  std::printf("%s: every band's area equals tricontourf's and every level's line length tricontour's, within 1e-6\n",
              name.c_str());
  plovit::bench::TableRow(name, rounds,
                          "matplotlib tricontourf's band polygons (create_filled_contour band by band), its "
                          "triangulation kept (ours: the built index mesh)",
                          plovit::bench::ParseRounds(out.value(0).toStdString()));
  return 0;
}

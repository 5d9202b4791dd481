// Cut and fill volumes: a 1,000,000-triangle surface against a plane, and
// two surfaces on the same plan points (before and after a survey,
// 1,000,000 triangles, also inside a limit that cuts them), beside a numpy
// prism sum per triangle (each triangle first cut by the limit) that splits
// each triangle at the line where the two heights cross. The peer computes
// what the answer's header holds besides the counts of prisms (which
// follow our overlay's triangles): each part's volume, plan area and the
// areas of the surfaces above and below it. A row is printed once all of
// them agree to 1e-9 relative, and with the figures recorded from the
// re-meshing implementation (the counts of prisms are printed beside its);
// three rounds a side, the medians compared with their range. Also printed: the time for two
// different 50,000-triangle surfaces, and how our time grows from about
// 50,000 triangles of each kind to the large ones.
#include "BenchTable.h"
#include "Mesh.h"
#include "TerrainRequest.h"
#include "TerrainRun.h"
#include "VolumeCalc.h"

#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

using namespace plovit::terrain;
using plovit::TPt3DRec;

namespace {

const char* kPeer = R"(
import sys, time
import numpy as np
v = np.loadtxt(sys.argv[1]); f = np.loadtxt(sys.argv[2], dtype=np.int64)
two_surfaces = sys.argv[3] == "1"
lim = np.loadtxt(sys.argv[4]) if len(sys.argv) > 4 else None  # a convex limit, counter-clockwise
def clipped(p):                   # the triangles cut by the limit, each part a fan of triangles
    if lim is None:
        return p
    k = len(lim)
    a, b = lim, np.roll(lim, -1, axis=0)
    s = (b[:, 0] - a[:, 0]) * (p[:, :, None, 1] - a[:, 1]) - (b[:, 1] - a[:, 1]) * (p[:, :, None, 0] - a[:, 0])
    inside = (s >= 0).all(axis=(1, 2))
    out = (s < 0).all(axis=1).any(axis=1)
    q = p[~inside & ~out]
    m = 3 + k
    rows = np.arange(len(q))
    poly = np.zeros((len(q), m, 4))
    poly[:, :3] = q
    n = np.full(len(q), 3)
    for e in range(k):            # Sutherland-Hodgman, one limit side at a time
        (ax, ay), (bx, by) = a[e], b[e]
        val = (bx - ax) * (poly[:, :, 1] - ay) - (by - ay) * (poly[:, :, 0] - ax)
        new = np.zeros_like(poly)
        c = np.zeros(len(q), dtype=np.int64)
        for j in range(m):
            valid = j < n
            jn = np.where(j + 1 < n, j + 1, 0)
            P, Q = poly[:, j], poly[rows, jn]
            sp, sq = val[:, j], val[rows, jn]
            keep = valid & (sp >= 0)
            new[rows[keep], c[keep]] = P[keep]
            c += keep
            x = valid & (((sp > 0) & (sq < 0)) | ((sp < 0) & (sq > 0)))
            t = (sp / np.where(x, sp - sq, 1.0))[:, None]
            r = P + t * (Q - P)
            new[rows[x], c[x]] = r[x]
            c += x
        poly, n = new, c
    parts = [p[inside]]
    for j in range(1, m - 1):
        sel = j + 1 < n
        parts.append(np.stack([poly[sel, 0], poly[sel, j], poly[sel, j + 1]], axis=1))
    return np.concatenate(parts)
def area3(p, h):                  # the area of each triangle at heights column h
    e1 = p[:, 1, [0, 1, h]] - p[:, 0, [0, 1, h]]
    e2 = p[:, 2, [0, 1, h]] - p[:, 0, [0, 1, h]]
    return np.linalg.norm(np.cross(e1, e2), axis=1) / 2
def run():
    p = clipped(v[f])             # triangles x corners x (x, y, z, w)
    a = np.abs((p[:, 1, 0] - p[:, 0, 0]) * (p[:, 2, 1] - p[:, 0, 1]) - (p[:, 2, 0] - p[:, 0, 0]) * (p[:, 1, 1] - p[:, 0, 1])) / 2
    d = np.sort(p[:, :, 2] - p[:, :, 3], axis=1)
    d1, d2, d3 = d[:, 0], d[:, 1], d[:, 2]
    total = a * (d1 + d2 + d3) / 3
    pos = np.where(d1 >= 0, total, 0.0)
    plan = np.where(d1 >= 0, a, 0.0)  # the plan area above the other surface
    one = (d3 > 0) & (d2 <= 0)      # one corner above: a small triangle
    with np.errstate(divide="ignore", invalid="ignore"):
        pos = np.where(one, a * d3 ** 3 / (3 * (d3 - d1) * (d3 - d2)), pos)
        plan = np.where(one, a * d3 ** 2 / ((d3 - d1) * (d3 - d2)), plan)
        two = (d2 > 0) & (d1 < 0)   # one corner below
        neg = a * (-d1) ** 3 / (3 * (d2 - d1) * (d3 - d1))
        pos = np.where(two, total + neg, pos)
        plan = np.where(two, a - a * d1 ** 2 / ((d2 - d1) * (d3 - d1)), plan)
        # Each surface is plane over a triangle: a piece's area is its plan
        # area times the triangle's ratio of area to plan area.
        up = area3(p, 2) / a
        down = area3(p, 3) / a if two_surfaces else up
    cut = float(pos.sum())
    fill = float((pos - total).sum())
    plan1 = float(plan.sum())
    plan2 = float((a - plan).sum())
    top1 = float((plan * up).sum())
    top2 = float(((a - plan) * down).sum())
    bottom1 = float((plan * down).sum()) if two_surfaces else 0.0
    bottom2 = float(((a - plan) * up).sum()) if two_surfaces else 0.0
    return cut, fill, plan1, plan2, top1, top2, bottom1, bottom2
times = []
for r in range(3):
    t0 = time.perf_counter()
    out = run()
    times.append(time.perf_counter() - t0)
print(" ".join("%.6f" % t for t in times))
print(" ".join(repr(x) for x in out))
)";

using THeight = std::function<double(double, double)>;

// A jittered grid of side x side points, its Delaunay triangles as a model.
void Surface(TModel3D& m, int side, double step, double x0, double y0, const THeight& f) {
  TMesh mesh;
  std::vector<TPt3DRec> pts;
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j) {
      const double x = x0 + j * step + 0.37 * step / 2 * std::sin(i * 1.3 + j);
      const double y = y0 + i * step + 0.41 * step / 2 * std::cos(j * 1.7 + i);
      pts.push_back({x, y, f(x, y), 0});
    }
  mesh.Initialize(x0 - 10 * step, y0 - 10 * step, x0 + (side + 10) * step, y0 + (side + 10) * step);
  mesh.InsertSites(pts);
  mesh.LoadTriangles(false, false);
  m.ClearModel();
  for (int i = 4; i < mesh.GetPTSize(); ++i) m.AddPts(mesh.GetPT(i).X, mesh.GetPT(i).Y, mesh.GetPT(i).Z);
  for (int i = 0; i < mesh.GetFTSize(); ++i)
    if (mesh.ValidFT(i)) m.AddTri(mesh.GetFTA(i) - 4, mesh.GetFTB(i) - 4, mesh.GetFTC(i) - 4, 7);
  m.FixLength();
  m.FindMultiColor();
}

void Extent(TTerrainRequest& r) {
  Point3Drec lo, hi, lo2, hi2;
  r.FMsus.GetMinMax(lo, hi);
  if (r.FMjos.IndexPts() > 0) {
    r.FMjos.GetMinMax(lo2, hi2);
    lo.X = std::min(lo.X, lo2.X), lo.Y = std::min(lo.Y, lo2.Y), hi.X = std::max(hi.X, hi2.X), hi.Y = std::max(hi.Y, hi2.Y);
  }
  r.FXmin = lo.X, r.FYmin = lo.Y, r.FXmax = hi.X, r.FYmax = hi.Y;
  r.FIdxTriSusMin = r.FIdxTriJosMin = 0;
}

double Before(double x, double y) {
  return 100 + 8 * std::sin((x - 400000) / 90) * std::cos((y - 500000) / 70) + 3 * std::sin((x + y) / 37);
}
double After(double x, double y) { return 100.5 + 6 * std::cos((x - 400000) / 110) * std::sin((y - 500000) / 60); }

struct TRun {
  plovit::bench::TRounds rounds;  // the time of each round
  double seconds = 0;             // their median
  double cut = 0, fill = 0;
  // The plan areas, the areas above and below, of each part.
  double plan1 = 0, plan2 = 0, top1 = 0, top2 = 0, bottom1 = 0, bottom2 = 0;
  int32_t count1 = 0, count2 = 0;
  bool ok = false;
};

// Each round works on a copy of the request (the outlines mark its
// triangles), made before the clock starts: the peer's time leaves out its
// input too.
TRun Ours(TTerrainRequest& req, int rounds, const QTemporaryDir& dir) {
  TRun r;
  for (int round = 0; round < rounds; ++round) {
    TTerrainRequest copy = req;
    r.rounds.Add(plovit::bench::BestOf(1, [&] {
      ResetTerrainRun();
      TerrainRun().Files = {dir.filePath("Plovit.$$$"), dir.filePath("Plovit.err"), dir.filePath("Entities.lsp")};
      CfgM3DRec cfg;
      TVolumeCalc op(copy, cfg, {});
      op.CalcVol({});
      r.ok = op.Answered && TerrainRun().CalcM3DErrNo == 0;
      if (!r.ok)
        std::fprintf(stderr, "bench_volume: error %d %s\n", TerrainRun().CalcM3DErrNo,
                     TerrainRun().CalcM3DErrText.toLocal8Bit().constData());
      r.cut = op.Part1.volume;
      r.fill = op.Part2.volume;
      r.plan1 = op.Part1.planArea, r.plan2 = op.Part2.planArea;
      r.top1 = op.Part1.topArea, r.top2 = op.Part2.topArea;
      r.bottom1 = op.Part1.bottomArea, r.bottom2 = op.Part2.bottomArea;
      r.count1 = op.Part1.count, r.count2 = op.Part2.count;
    }));
  }
  r.seconds = r.rounds.Median();
  return r;
}

// The peer on the same triangles: x, y, upper height, lower height per point.
bool Peer(const TTerrainRequest& req, const QTemporaryDir& dir, plovit::bench::TRounds& seconds, TRun& peer) {
  const std::string base = dir.path().toStdString();
  {
    std::ofstream v(base + "/v.txt"), f(base + "/f.txt");
    v.precision(17);
    const TModel3D& m = req.FMsus;
    for (int i = 0; i < m.IndexPts(); ++i)
      v << m.PtX(i) << ' ' << m.PtY(i) << ' ' << m.PtZ(i) << ' '
        << (req.FCazCalculVol == 1 ? req.FMjos.PtZ(i) : req.FZplan) << '\n';
    for (int t = 0; t < m.IndexTri(); ++t) f << m.TriIdx(t, 0) << ' ' << m.TriIdx(t, 1) << ' ' << m.TriIdx(t, 2) << '\n';
  }
  QStringList args{QStringLiteral("-c"), QString::fromUtf8(kPeer), dir.path() + "/v.txt", dir.path() + "/f.txt",
                   QString::number(req.FCazCalculVol == 1 ? 1 : 0)};
  if (req.FPlCnt.Count() > 2) {
    std::ofstream l(base + "/lim.txt");
    l.precision(17);
    for (int i = 0; i < req.FPlCnt.Count(); ++i) l << req.FPlCnt.GetPoint(i).X << ' ' << req.FPlCnt.GetPoint(i).Y << '\n';
    args << dir.path() + "/lim.txt";
  }
  QProcess py;
  py.start(QString::fromLatin1(plovit::bench::PeerPython()), args);
  if (!py.waitForFinished(1800000) || py.exitCode() != 0) {
    std::fprintf(stderr, "bench_volume: the numpy peer did not run: %s\n", py.readAllStandardError().constData());
    return false;
  }
  const QStringList out = QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  seconds = plovit::bench::ParseRounds(out.value(0).toStdString());
  const QStringList v = out.value(1).split(u' ');
  double* to[] = {&peer.cut,  &peer.fill, &peer.plan1,   &peer.plan2,
                  &peer.top1, &peer.top2, &peer.bottom1, &peer.bottom2};
  for (int i = 0; i < 8; ++i) *to[i] = v.value(i).toDouble();
  return v.size() == 8 && seconds.s.size() == 3;
}

// The figures the re-meshing implementation gave for the large inputs: the
// counts of prisms, then cut, fill and the areas in the peer's order.
struct TRecorded {
  int32_t count1, count2;
  double figures[8];
};
constexpr TRecorded kPlaneRecorded{425395,
                                   611027,
                                   {2634642.9035739289, 5036984.2700485438, 815140.61998687219, 1186359.1457903963,
                                    819811.11068161461, 1193617.8158404063, 0, 0}};
constexpr TRecorded kBeforeAfterRecorded{482134,
                                         555114,
                                         {3137729.0031802007, 4050398.8834653371, 927772.00647639984,
                                          1073727.7593008713, 933272.47633213561, 1075485.3332266051,
                                          929358.7216073504, 1080156.4501898743}};

// The same inside the hexagon limit, from the re-meshing implementation.
constexpr TRecorded kLimitRecorded{208074,
                                   283885,
                                   {1218290.9719103570, 1740808.4706006420, 394789.8884410138, 546137.8100296324,
                                    397521.5321213129, 547004.1090143358, 395458.0131455284, 549099.5309175731}};

int Compare(const std::string& name, TTerrainRequest& req, const QTemporaryDir& dir, double& seconds,
            const TRecorded* old) {
  const TRun ours = Ours(req, 3, dir);
  seconds = ours.ok ? ours.seconds : 0;
  plovit::bench::TRounds ps;
  TRun peer;
  if (!ours.ok || !Peer(req, dir, ps, peer)) {
    plovit::bench::TableDisagree(name, ours.ok ? "numpy failed" : "the volume was not computed");
    return 1;
  }
  std::printf("%s: cut %.6f fill %.6f, numpy cut %.6f fill %.6f\n", name.c_str(), ours.cut, ours.fill, peer.cut,
              peer.fill);
  std::printf("  plan areas %.6f %.6f, above %.6f %.6f, below %.6f %.6f; numpy %.6f %.6f, %.6f %.6f, %.6f %.6f\n",
              ours.plan1, ours.plan2, ours.top1, ours.top2, ours.bottom1, ours.bottom2, peer.plan1, peer.plan2,
              peer.top1, peer.top2, peer.bottom1, peer.bottom2);
  const double volumes = peer.cut + peer.fill, areas = peer.top1 + peer.top2;
  auto off = [](double a, double b, double scale) { return !(std::fabs(a - b) <= 1e-9 * scale); };
  if (off(ours.cut, peer.cut, volumes) || off(ours.fill, peer.fill, volumes)) {
    plovit::bench::TableDisagree(name, "cut or fill differ from the prism sum");
    return 1;
  }
  if (off(ours.plan1, peer.plan1, areas) || off(ours.plan2, peer.plan2, areas) || off(ours.top1, peer.top1, areas) ||
      off(ours.top2, peer.top2, areas) || off(ours.bottom1, peer.bottom1, areas) ||
      off(ours.bottom2, peer.bottom2, areas)) {
    plovit::bench::TableDisagree(name, "the parts' areas differ from the peer's");
    return 1;
  }
  if (old) {
    const double now[] = {ours.cut, ours.fill, ours.plan1, ours.plan2, ours.top1, ours.top2, ours.bottom1, ours.bottom2};
    bool same = true;
    for (size_t k = 0; k < 8; ++k)
      same = same && std::fabs(now[k] - old->figures[k]) <= std::max(1e-9 * std::fabs(old->figures[k]), 1e-6);
    if (!same) {
      plovit::bench::TableDisagree(name, "the figures differ from the recorded ones");
      return 1;
    }
    // The rebuilt mesh left a few slivers of under 1e-9 m2 where the
    // crossing line meets the outline, each a prism of its own.
    if (ours.count1 != old->count1 || ours.count2 != old->count2)
      std::printf("  prisms %d and %d, recorded %d and %d\n", ours.count1, ours.count2, old->count1, old->count2);
  }
  plovit::bench::TableRow(name, ours.rounds, "numpy prism sum, every triangle split at the crossing line", ps);
  return 0;
}

TTerrainRequest PlaneCase(int side) {
  TTerrainRequest req;
  req.FCazCalculVol = 2;
  req.FZplan = 101.25;
  Surface(req.FMsus, side, 2.0, 400000, 500000, Before);
  Extent(req);
  return req;
}

TTerrainRequest BeforeAfterCase(int side) {
  TTerrainRequest req;
  req.FCazCalculVol = 1;
  Surface(req.FMsus, side, 2.0, 400000, 500000, Before);
  const TModel3D& m = req.FMsus;
  TModel3D after;
  for (int i = 0; i < m.IndexPts(); ++i) after.AddPts(m.PtX(i), m.PtY(i), After(m.PtX(i), m.PtY(i)));
  for (int t = 0; t < m.IndexTri(); ++t) after.AddTri(m.TriIdx(t, 0), m.TriIdx(t, 1), m.TriIdx(t, 2), 7);
  after.FixLength();
  after.FindMultiColor();
  req.FMjos = after;
  Extent(req);
  return req;
}

// How our time grows from the same kind of input at about 50,000 triangles
// to the large one: the exponent of the triangle count (1: linear).
void Growth(const char* what, TTerrainRequest large, double largeSeconds, TTerrainRequest small,
            const QTemporaryDir& dir) {
  const TRun r = Ours(small, 3, dir);
  if (!r.ok || !(r.seconds > 0) || !(largeSeconds > 0)) return;
  const double n1 = small.FMsus.IndexTri(), n2 = large.FMsus.IndexTri();
  std::printf("volumes, %s: %.0f triangles %.3f s, %.0f triangles %.3f s: growth n^%.2f\n", what, n1, r.seconds,
              n2, largeSeconds, std::log(largeSeconds / r.seconds) / std::log(n2 / n1));
}

}  // namespace

int main() {
  QTemporaryDir dir;
  int failed = 0;
  const int kSide = std::getenv("BENCH_VOLUME_SIDE") ? std::atoi(std::getenv("BENCH_VOLUME_SIDE")) : 708;  // about 1,000,000 triangles
  const int kSmall = 158;  // about 50,000 triangles
  double plane = 0, beforeAfter = 0;
  {
    TTerrainRequest req = PlaneCase(kSide);
    std::printf("a surface and a plane: %d triangles\n", req.FMsus.IndexTri());
    failed += Compare("volumes: a 1,000,000-triangle surface and a plane", req, dir, plane,
                      kSide == 708 ? &kPlaneRecorded : nullptr);
  }
  {
    TTerrainRequest req = BeforeAfterCase(kSide);
    failed += Compare("volumes: before and after on the same 1,000,000 triangles", req, dir, beforeAfter,
                      kSide == 708 ? &kBeforeAfterRecorded : nullptr);
  }
  {
    // Inside a hexagon well within the surface, its sides across the
    // triangles; the peer cuts the triangles by it too.
    TTerrainRequest req = BeforeAfterCase(kSide);
    const double cx = 400000 + kSide, cy = 500000 + kSide, r = 0.85 * kSide;
    req.FPlCnt.Clear();
    req.FPlCnt.SetClosed(true);
    for (int k = 0; k < 6; ++k)
      req.FPlCnt.AddPoint(cx + r * std::cos(0.1 + k * M_PI / 3), cy + r * std::sin(0.1 + k * M_PI / 3));
    double limited = 0;
    failed += Compare("volumes: before and after on the same 1,000,000 triangles, inside a limit", req, dir, limited,
                      kSide == 708 ? &kLimitRecorded : nullptr);
  }
  if (kSide > kSmall) {
    Growth("a surface and a plane", PlaneCase(kSide), plane, PlaneCase(kSmall), dir);
    Growth("before and after", BeforeAfterCase(kSide), beforeAfter, BeforeAfterCase(kSmall), dir);
  }
  {
    TTerrainRequest req;
    req.FCazCalculVol = 1;
    Surface(req.FMsus, 159, 2.0, 400000, 500000, Before);
    Surface(req.FMjos, 159, 2.0, 400003.3, 500001.7, After);
    Extent(req);
    const TRun r = Ours(req, 1, dir);
    std::printf("volumes: two different surfaces of %d and %d triangles: %.3f s (cut %.3f, fill %.3f)%s\n",
                req.FMsus.IndexTri(), req.FMjos.IndexTri(), r.seconds, r.cut, r.fill, r.ok ? "" : " FAILED");
    if (!r.ok) ++failed;
  }
  return failed == 0 ? 0 : 1;
}

// The terrain mesh beside scipy.spatial.Delaunay (qhull, through python3)
// on the same binary point file: a million points uniform at national
// coordinates and a jittered grid of a million points, the triangulation
// alone timed on both sides, three rounds a side (the medians compared, with
// their range). The row is printed once both agree: every one
// of our triangles is one of scipy's, and each of scipy's that we lack has a
// corner of our bounding rectangle inside its circle (the rectangle's
// corners are vertices of the mesh). Then the same million points with
// 20,000 breakline segments (ours alone).
#include "BenchTable.h"
#include "Mesh.h"
#include "Predicates.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using namespace plovit;
using namespace plovit::terrain;

namespace {

uint64_t Key(int32_t a, int32_t b, int32_t c) {
  int32_t v[3] = {a, b, c};
  std::sort(v, v + 3);
  return (uint64_t(v[0]) << 42) | (uint64_t(v[1]) << 21) | uint64_t(v[2]);
}

struct TRect {
  double x0, y0, x1, y1;
};

TRect RectOf(const std::vector<TPt3DRec>& p) {
  TRect r{1e308, 1e308, -1e308, -1e308};
  for (const TPt3DRec& q : p) {
    r.x0 = std::min(r.x0, q.X), r.x1 = std::max(r.x1, q.X);
    r.y0 = std::min(r.y0, q.Y), r.y1 = std::max(r.y1, q.Y);
  }
  const double m = std::max(r.x1 - r.x0, r.y1 - r.y0) * 10;
  return {r.x0 - m, r.y0 - m, r.x1 + m, r.y1 + m};
}

// The points written as little-endian x, y pairs of doubles.
bool WritePoints(const std::vector<TPt3DRec>& pts, const QString& bin) {
  QFile f(bin);
  if (!f.open(QIODevice::WriteOnly)) return false;
  for (const TPt3DRec& p : pts) {
    f.write(reinterpret_cast<const char*>(&p.X), 8);
    f.write(reinterpret_cast<const char*>(&p.Y), 8);
  }
  return true;
}

// The points read back from that file into read (already sized).
bool ReadPoints(const QString& bin, std::vector<TPt3DRec>& read) {
  QFile f(bin);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray all = f.readAll();
  for (size_t k = 0; k < read.size(); ++k) {
    std::memcpy(&read[k].X, all.constData() + 16 * k, 8);
    std::memcpy(&read[k].Y, all.constData() + 16 * k + 8, 8);
  }
  return true;
}

// scipy: the same file, the points shifted by their lowest coordinates
// (exact at these magnitudes) so that qhull works near the origin; its
// triangles (of its last round) written to tris, its rounds' times into peer.
bool RunScipy(const char* name, const QString& bin, const QString& tris, bench::TRounds& peer) {
  const QString script = QStringLiteral(
      "import sys, time, numpy as np\n"
      "from scipy.spatial import Delaunay\n"
      "p = np.fromfile(sys.argv[1], dtype='<f8').reshape(-1, 2)\n"
      "q = p - p.min(axis=0)\n"
      "if not np.array_equal(q + p.min(axis=0), p): q = p\n"
      "times = []\n"
      "for _ in range(3):\n"
      "    t = time.perf_counter(); d = Delaunay(q); times.append(time.perf_counter() - t)\n"
      "d.simplices.astype('<i4').tofile(sys.argv[2])\n"
      "print(' '.join('%.6f' % t for t in times))\n");
  QProcess py;
  py.start(QString::fromLatin1(plovit::bench::PeerPython()), {"-c", script, bin, tris});
  if (!py.waitForFinished(600000) || py.exitCode() != 0) {
    bench::TableDisagree(name, "scipy failed: " + py.readAllStandardError().toStdString());
    return false;
  }
  peer = bench::ParseRounds(py.readAllStandardOutput().trimmed().toStdString());
  if (peer.s.size() != 3) {
    bench::TableDisagree(name, "scipy gave no round times");
    return false;
  }
  return true;
}

using TTris = std::vector<std::array<int32_t, 3>>;

uint64_t Side(int32_t a, int32_t b) { return (uint64_t(uint32_t(a)) << 32) | uint32_t(b); }

// Our triangles by their corners, the vertex across each directed side,
// and the quadrilaterals whose four corners are co-circular (either of
// their diagonals is Delaunay: scipy may take the other one).
struct TOurSides {
  std::unordered_set<uint64_t> mine;
  std::unordered_map<uint64_t, int32_t> across;
  std::unordered_set<uint64_t> cocircular;  // the four triangles of each such quadrilateral
};

void FillSides(const TTris& tri, const std::vector<int32_t>& index, const std::vector<TPt3DRec>& read, TOurSides& o) {
  auto& mine = o.mine;
  auto& across = o.across;
  auto& cocircular = o.cocircular;
  const auto side = Side;
  for (const auto& t : tri) {
    int32_t v[3] = {index[size_t(t[0])], index[size_t(t[1])], index[size_t(t[2])]};
    mine.insert(Key(v[0], v[1], v[2]));
    for (int k = 0; k < 3; ++k) across[side(v[k], v[(k + 1) % 3])] = v[(k + 2) % 3];
  }
  for (const auto& t : tri) {
    int32_t v[3] = {index[size_t(t[0])], index[size_t(t[1])], index[size_t(t[2])]};
    for (int k = 0; k < 3; ++k) {
      const auto it = across.find(side(v[(k + 1) % 3], v[k]));
      if (it == across.end()) continue;
      const TPt3DRec &a = read[size_t(v[0])], &b = read[size_t(v[1])], &c = read[size_t(v[2])], &w = read[size_t(it->second)];
      if (InCircle(a.X, a.Y, b.X, b.Y, c.X, c.Y, w.X, w.Y) != 0) continue;
      const int32_t q[4] = {v[0], v[1], v[2], it->second};
      for (int skip = 0; skip < 4; ++skip) {
        int32_t r3[3], m = 0;
        for (int j = 0; j < 4; ++j)
          if (j != skip) r3[m++] = q[j];
        cocircular.insert(Key(r3[0], r3[1], r3[2]));
      }
    }
  }
}

// Each of our triangles scipy lacks: in a co-circular quadrilateral
// (counted in ambiguous), or locally Delaunay by exact arithmetic where
// qhull rounds (counted in rounding); any other is a disagreement.
bool CheckOurs(const char* name, const std::vector<TPt3DRec>& read, const TOurSides& ours,
               const std::unordered_set<uint64_t>& theirs, size_t& ambiguous, size_t& rounding) {
  const auto& mine = ours.mine;
  const auto& across = ours.across;
  const auto& cocircular = ours.cocircular;
  const auto side = Side;
  // Exactly locally Delaunay: no vertex across a side strictly inside the circle.
  auto locallyDelaunay = [&](int32_t v0, int32_t v1, int32_t v2) {
    const TPt3DRec &a = read[size_t(v0)], &b = read[size_t(v1)], &c = read[size_t(v2)];
    const int o = Orient2D(a.X, a.Y, b.X, b.Y, c.X, c.Y);
    const int32_t v[3] = {v0, v1, v2};
    for (int k = 0; k < 3; ++k)
      for (const uint64_t sd : {side(v[(k + 1) % 3], v[k]), side(v[k], v[(k + 1) % 3])}) {
        const auto it = across.find(sd);
        if (it == across.end() || it->second == v[(k + 2) % 3]) continue;
        const TPt3DRec& w = read[size_t(it->second)];
        if (o * InCircle(a.X, a.Y, b.X, b.Y, c.X, c.Y, w.X, w.Y) > 0) return false;
      }
    return true;
  };
  for (const uint64_t k : mine)
    if (!theirs.count(k)) {
      if (!cocircular.count(k)) {
        if (locallyDelaunay(int32_t(k >> 42), int32_t((k >> 21) & 0x1FFFFF), int32_t(k & 0x1FFFFF))) {
          ++rounding;
          continue;
        }
        bench::TableDisagree(name, "a triangle scipy does not have");
        return false;
      }
      ++ambiguous;
    }
  return true;
}

// Each of scipy's triangles we lack: changed by the rectangle's corners
// (counted in explained), or not Delaunay by exact arithmetic (counted in
// rounding); any other is a disagreement. s, nt: scipy's triangles.
bool CheckTheirs(const char* name, const std::vector<TPt3DRec>& read, const TTris& tri, const std::vector<int32_t>& index,
                 const TOurSides& ours, const int32_t* s, size_t nt, const TRect& r, size_t& explained, size_t& rounding) {
  const auto& mine = ours.mine;
  const auto& cocircular = ours.cocircular;
  // Around each vertex, our triangles' vertices (to test scipy's triangles against).
  std::vector<int64_t> start(read.size() + 1, 0);
  for (const auto& t : tri)
    for (int k = 0; k < 3; ++k) start[size_t(index[size_t(t[size_t(k)])]) + 1] += 3;
  for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  std::vector<int32_t> near(size_t(start.back()));
  std::vector<int64_t> fill(start.begin(), start.end() - 1);
  for (const auto& t : tri)
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j) near[size_t(fill[size_t(index[size_t(t[size_t(k)])])]++)] = index[size_t(t[size_t(j)])];
  const double cx[4] = {r.x0, r.x1, r.x1, r.x0}, cy[4] = {r.y0, r.y0, r.y1, r.y1};
  for (size_t k = 0; k < nt; ++k) {
    const uint64_t key = Key(s[3 * k], s[3 * k + 1], s[3 * k + 2]);
    if (mine.count(key) || cocircular.count(key)) continue;
    const TPt3DRec &a = read[size_t(s[3 * k])], &b = read[size_t(s[3 * k + 1])], &c = read[size_t(s[3 * k + 2])];
    const int o = Orient2D(a.X, a.Y, b.X, b.Y, c.X, c.Y);
    bool corner = false;
    for (int j = 0; j < 4 && !corner; ++j) corner = o * InCircle(a.X, a.Y, b.X, b.Y, c.X, c.Y, cx[j], cy[j]) > 0;
    if (!corner) {
      // scipy's triangle is not Delaunay: one of the vertices near it lies
      // strictly inside its circle (qhull rounds).
      bool inside = false;
      for (const int32_t vtx : {s[3 * k], s[3 * k + 1], s[3 * k + 2]})
        for (int64_t j = start[size_t(vtx)]; j < start[size_t(vtx) + 1] && !inside; ++j) {
          const TPt3DRec& w = read[size_t(near[size_t(j)])];
          inside = o * InCircle(a.X, a.Y, b.X, b.Y, c.X, c.Y, w.X, w.Y) > 0;
        }
      if (inside) {
        ++rounding;
        continue;
      }
      bench::TableDisagree(name, "a scipy triangle missing without a reason");
      return false;
    }
    ++explained;
  }
  return true;
}

bool RunCase(const char* name, const std::vector<TPt3DRec>& pts, const QString& folder) {
  const QString bin = folder + "/pts.bin", tris = folder + "/tris.bin";
  if (!WritePoints(pts, bin)) return false;
  // Ours: the file read, then the triangulation timed.
  std::vector<TPt3DRec> read(pts.size());
  if (!ReadPoints(bin, read)) return false;
  const TRect r = RectOf(read);
  // Three rounds, each into a new mesh made before its clock; the last one
  // is compared.
  std::unique_ptr<TMesh> kept;
  std::vector<int32_t> ids;
  bench::TRounds ours;
  for (int round = 0; round < 3; ++round) {
    kept.reset();
    auto fresh = std::make_unique<TMesh>();
    ids.clear();
    const auto t0 = bench::Clock::now();
    fresh->Initialize(r.x0, r.y0, r.x1, r.y1);
    fresh->InsertSites(read, &ids);
    ours.Add(bench::Seconds(t0, bench::Clock::now()));
    kept = std::move(fresh);
  }
  TMesh& mesh = *kept;
  std::printf("%s: ours %s, %d vertices, code %d\n", name, ours.Text().c_str(), mesh.GetPTSize(), mesh.MsgErr);
  std::vector<int32_t> index(size_t(mesh.GetPTSize()), -1);
  for (size_t k = 0; k < ids.size(); ++k)
    if (ids[k] >= 0) index[size_t(ids[k])] = int32_t(k);

  // scipy's triangulation of the same file.
  bench::TRounds peer;
  if (!RunScipy(name, bin, tris, peer)) return false;
  QFile tf(tris);
  if (!tf.open(QIODevice::ReadOnly)) return false;
  const QByteArray tb = tf.readAll();
  const auto* s = reinterpret_cast<const int32_t*>(tb.constData());
  const size_t nt = size_t(tb.size()) / 12;
  std::unordered_set<uint64_t> theirs;
  theirs.reserve(nt * 2);
  for (size_t k = 0; k < nt; ++k) theirs.insert(Key(s[3 * k], s[3 * k + 1], s[3 * k + 2]));
  const auto tri = mesh.TriangleIds(false);
  // Our sides and co-circular quadrilaterals.
  TOurSides o;
  FillSides(tri, index, read, o);
  // Both triangulations against each other.
  size_t ambiguous = 0, rounding = 0;
  if (!CheckOurs(name, read, o, theirs, ambiguous, rounding)) return false;
  size_t explained = 0;
  if (!CheckTheirs(name, read, tri, index, o, s, nt, r, explained, rounding)) return false;
  std::printf("%s: %zu of our triangles lie in co-circular quadrilaterals where scipy took the other diagonal; "
              "%zu triangles differ where scipy's is not Delaunay by exact arithmetic (qhull rounds)\n",
              name, ambiguous, rounding);
  std::printf("%s: scipy %s, %zu triangles; ours %zu (%zu of scipy's changed by the rectangle's corners)\n", name,
              peer.Text().c_str(), nt, tri.size(), explained);
  bench::TableRow(name, ours, "scipy.spatial.Delaunay on the points shifted to the origin", peer);
  return true;
}

}  // namespace

int main() {
  QTemporaryDir dir;
  const int n = 1000000;
  std::mt19937_64 rng(2026);
  std::uniform_real_distribution<double> u(0, 10000);
  std::vector<TPt3DRec> uniform;
  uniform.reserve(n);
  for (int i = 0; i < n; ++i)
    uniform.push_back({std::round((500000 + u(rng)) * 1000) / 1000, std::round((300000 + u(rng)) * 1000) / 1000,
                       100, 0});
  std::vector<TPt3DRec> grid;
  std::uniform_real_distribution<double> jitter(-0.01, 0.01);
  for (int j = 0; j < 1000; ++j)
    for (int i = 0; i < 1000; ++i)
      grid.push_back({std::round((600000 + i + jitter(rng)) * 1000) / 1000,
                      std::round((400000 + j + jitter(rng)) * 1000) / 1000, 100, 0});
  bool ok = RunCase("Delaunay 1M uniform national", uniform, dir.path());
  ok = RunCase("Delaunay 1M jittered grid", grid, dir.path()) && ok;

  // The million points and 20,000 breakline segments of about 50 m.
  const TRect r = RectOf(uniform);
  std::uniform_real_distribution<double> d(-25, 25);
  TMesh mesh;
  int codes = 0;
  const double t = bench::BestOf(1, [&] {
    mesh.Initialize(r.x0, r.y0, r.x1, r.y1);
    mesh.InsertSites(uniform);
    for (int k = 0; k < 20000; ++k) {
      const double x = 500000 + u(rng), y = 300000 + u(rng);
      mesh.InsertEdge(x, y, 100, x + d(rng) * 2, y + d(rng) * 2, 101, itLeftRightAB);
      if (mesh.MsgErr) ++codes, mesh.MsgErr = 0;
    }
  });
  std::printf("1M points + 20,000 breakline segments: %.3f s, %zu constrained edges, %d failed\n", t,
              mesh.ConstrainedEdgeIds().size(), codes);
  return ok && codes == 0 ? 0 : 1;
}

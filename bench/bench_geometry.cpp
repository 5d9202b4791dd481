// Geometry speed beside GEOS (constrained Delaunay triangulation, unary union,
// in process) and earcut (its python3 bindings, timed inside python) on the
// same input in the same run:
//  - triangulation of three ring families (smooth star, jagged star, double
//    spiral band) at 100 000 and 1 000 000 vertices;
//  - the outline of 10 000, 100 000 and 1 000 000 adjacent parcels, and how
//    our time grows with them: the exponent k of t ~ n^k from five pairs of
//    rounds, the smallest set timed just before the largest (the median of
//    the pairs' exponents; GEOS's from the medians of its rows).
// Every side's result is checked (triangle count and areas, outline area)
// before a ratio is printed; exits with 1 when one is wrong. Our side is
// timed three rounds before and three after each peer, so that a change in
// the machine's load touches both sides alike; each peer takes three rounds
// unless its first one is so long that two more would pass kPeerMoreBudget
// (the row says so). Rows compare the medians of the rounds, with their
// spread; the load average is printed beside the figures.
//   bench_geometry [quick|outlines [GRID...]]   quick: 10 000 vertices and 400
//     parcels; outlines: the outlines alone (of GRID x GRID parcels each)
#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "BenchTable.h"
#include "Geometry.h"
#include "PolyTriangulation.h"
#include "TriangRings.h"

using namespace plovit;
using namespace plovit::bench;
using namespace plovit::triangrings;

namespace {

void GeosMessage(const char*, void*) {}

// The load average over the last minute ("unknown" where there is none).
std::string LoadAverage() {
  std::string one = "unknown";
  std::ifstream("/proc/loadavg") >> one;
  return one;
}

GEOSGeometry* GeosPolygon(GEOSContextHandle_t h, const std::vector<std::pair<double, double>>& pts) {
  GEOSCoordSequence* cs = GEOSCoordSeq_create_r(h, pts.size() + 1, 2);
  for (size_t i = 0; i <= pts.size(); ++i) {
    const auto& p = pts[i % pts.size()];
    GEOSCoordSeq_setXY_r(h, cs, i, p.first, p.second);
  }
  return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, cs), nullptr, 0);
}

// A peer's rounds beyond its first are run only when they fit in this many
// seconds (judged from the first round).
constexpr double kPeerMoreBudget = 120;

struct PeerRun {
  TRounds secs;
  long triangles = 0;
  double area = 0;
  bool Ran() const { return !secs.Empty(); }
};

// Earcut through python3: its rounds' times, triangle count and area sum.
PeerRun Earcut(const TTriangPolygon& ring) {
  const std::string dir = plovit::bench::NewTempDir("plovit_bench_ring");
  if (dir.empty()) return {};
  const std::string data = dir + "/ring.bin";
  {
    std::ofstream f(data, std::ios::binary);
    f.write(reinterpret_cast<const char*>(ring.data()),
            std::streamsize(ring.size() * sizeof(TTriangPoint)));
  }
  const std::string cmd =
      std::string(plovit::bench::PeerPython()) + " -c \"import sys,time,numpy,mapbox_earcut as e;"
      "v=numpy.fromfile(sys.argv[1],dtype=numpy.float64).reshape(-1,2);"
      "r=numpy.array([len(v)],dtype=numpy.uint32);ts=[]\n"
      "for i in range(3):\n"
      " t=time.perf_counter();tri=e.triangulate_float64(v,r);ts.append(time.perf_counter()-t)\n"
      " if 2*ts[0]>" + std::to_string(kPeerMoreBudget) + ": break\n"
      "p=v-v[0];t=tri.reshape(-1,3);a=p[t[:,0]];b=p[t[:,1]];c=p[t[:,2]]\n"
      "s=numpy.abs((b[:,0]-a[:,0])*(c[:,1]-a[:,1])-(b[:,1]-a[:,1])*(c[:,0]-a[:,0])).sum()/2\n"
      "print(len(tri)//3,repr(float(s)))\n"
      "print(' '.join('%.6f'%x for x in ts))\" " + data + " 2>/dev/null";
  PeerRun out;
  FILE* p = popen(cmd.c_str(), "r");
  if (p) {
    char line[4096];
    if (std::fscanf(p, "%ld %lf\n", &out.triangles, &out.area) == 2 && std::fgets(line, sizeof line, p))
      out.secs = ParseRounds(line);
    pclose(p);
  }
  std::remove(data.c_str());
  rmdir(dir.c_str());
  return out;
}

PeerRun GeosTriangulate(GEOSContextHandle_t h, const TTriangPolygon& ring) {
  std::vector<std::pair<double, double>> pts;
  pts.reserve(ring.size());
  for (const auto& p : ring) pts.emplace_back(p.x - ring[0].x, p.y - ring[0].y);
  GEOSGeometry* poly = GeosPolygon(h, pts);
  PeerRun out;
  for (int r = 0; r < 3 && (r == 0 || 2 * out.secs.s[0] <= kPeerMoreBudget); ++r)
    out.secs.Add(BestOf(1, [&] {
      GEOSGeometry* t = GEOSConstrainedDelaunayTriangulation_r(h, poly);
      if (t) {
        out.triangles = GEOSGetNumGeometries_r(h, t);
        GEOSArea_r(h, t, &out.area);
        GEOSGeom_destroy_r(h, t);
      }
    }));
  GEOSGeom_destroy_r(h, poly);
  return out;
}

// Triangulation of one ring; false when a side's result is wrong.
// What a peer took on the last, smaller ring of a family: a peer whose time
// grows as badly as the square of the size from there past kPeerCap seconds
// is not run (the line says so and how long it would have taken).
struct PeerHistory {
  int n = 0;
  double secs = 0;
  double Expected(int m) const { return n > 0 ? secs * double(m) / n * double(m) / n : 0; }
};
constexpr double kPeerCap = 150;

bool BenchRing(GEOSContextHandle_t h, TRingFamily fam, int n, PeerHistory& ecHist, PeerHistory& geHist) {
  const TTriangPolygon ring = MakeRing(fam, n);
  const double area = std::fabs(RingArea2(ring)) / 2;
  TTriangTriangles tris;
  bool ok = true;
  // The first run, as a user meets it (memory not yet used by the process),
  // then the warm rounds.
  double first = 0;
  {
    TTriangTriangles cold;
    first = BestOf(1, [&] { ok = TriangulatePolygon(ring, cold) && ok; });
  }
  TRounds ours;
  double slowest = first;
  auto runOurs = [&] {
    for (int r = 0; r < 3; ++r) {
      const double t = BestOf(1, [&] { ok = TriangulatePolygon(ring, tris) && ok; });
      ours.Add(t);
      slowest = std::max(slowest, t);
    }
  };
  runOurs();
  bool ccw = false;
  const double sum = TrianglesArea(ring, tris, &ccw);
  const bool oursOk = ok && ccw && tris.size() == ring.size() - 2 && std::fabs(sum - area) < 1e-9 * area;
  const std::string what = std::string("triangulation, ") + FamilyName(fam) + ", " +
                           std::to_string(n) + " vertices";
  std::printf("%s (load average %s)\n  plovit   %s  %zu triangles, areas %s (first run %.3f s)\n",
              what.c_str(), LoadAverage().c_str(), ours.Text().c_str(), tris.size(),
              oursOk ? "add up" : "DO NOT add up", first);
  if (!oursOk) TableDisagree(what, "our triangles do not cover the ring");
  auto peer = [&](const char* name, const char* form, PeerHistory& hist, auto&& run) {
    const double expected = hist.Expected(n);
    if (expected > kPeerCap) {
      std::printf("  %-8s not run: about %.0f s expected (%.3f s at %d vertices)\n", name,
                  expected, hist.secs, hist.n);
      TableSkipped(what, name, expected);
      return;
    }
    const PeerRun r = run();
    runOurs();
    const bool agree = r.Ran() && r.triangles == long(n) - 2 && std::fabs(r.area - area) < 1e-9 * area;
    std::printf("  %-8s %s  %ld triangles, area %s; plovit %s (load average %s)\n", name,
                r.Ran() ? r.secs.Text().c_str() : "failed", r.triangles, agree ? "agrees" : "DIFFERS",
                ours.Text().c_str(), LoadAverage().c_str());
    if (r.Ran()) hist = {n, r.secs.Median()};
    // A peer's own failure is shown; it does not fail the benchmark.
    if (!oursOk) return;
    std::string named = std::string(name) + ", " + form;
    if (r.secs.s.size() < 3) {
      char why[160];
      std::snprintf(why, sizeof why, ", %zu round only: its first took %.1f s, two more would pass %.0f s",
                    r.secs.s.size(), r.secs.s.empty() ? 0.0 : r.secs.s[0], kPeerMoreBudget);
      named += why;
    }
    if (agree) TableRow(what, ours, named, r.secs);
    else TableDisagree(what + " (" + name + ")", std::string(name) + "'s triangles do not cover the ring");
  };
  peer("earcut", "python3 bindings, the ring as a numpy array read before its clock", ecHist,
       [&] { return Earcut(ring); });
  peer("GEOS CDT", "in process, the polygon built before its clock", geHist,
       [&] { return GeosTriangulate(h, ring); });
  if (!oursOk) return false;
  // The aim: under 2 s for a million vertices of any family, on every run
  // (the first one included); shown, not a failure.
  if (n >= 1000000) {
    std::printf("  aim of 2 s for a million vertices: %s (slowest run %.3f s)\n",
                slowest < 2 ? "met" : "NOT met", slowest);
    TableRow(what + ", slowest run", slowest, "aim", 2.0);
  }
  return true;
}

// grid x grid adjacent parcels: a grid whose inner nodes are moved a
// little, so that no two parcels are alike.
std::vector<TPoly2D> GridParcels(int grid) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(-3, 3);
  std::vector<std::vector<std::pair<double, double>>> node(
      grid + 1, std::vector<std::pair<double, double>>(grid + 1));
  for (int i = 0; i <= grid; ++i)
    for (int j = 0; j <= grid; ++j) {
      const bool inner = i > 0 && j > 0 && i < grid && j < grid;
      node[i][j] = {std::round((585000 + 25 * i + (inner ? u(rng) : 0)) * 1000) / 1000,
                    std::round((412000 + 25 * j + (inner ? u(rng) : 0)) * 1000) / 1000};
    }
  std::vector<TPoly2D> parcels;
  parcels.reserve(std::size_t(grid) * grid);
  for (int i = 0; i < grid; ++i)
    for (int j = 0; j < grid; ++j) {
      TPoly2D p;
      for (auto [a, b] : {std::pair{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}})
        p.AddPoint(node[a][b].first, node[a][b].second);
      p.SetClosed(true);
      parcels.push_back(std::move(p));
    }
  return parcels;
}

// The outline of grid x grid parcels against GEOS's union; their times in
// ours and geos (0 when the sides did not agree).
bool BenchOutline(GEOSContextHandle_t h, int grid, double& oursTime, double& geosTime) {
  oursTime = geosTime = 0;
  std::vector<TPoly2D> parcels = GridParcels(grid);
  TLstPoly2D set;
  for (auto& p : parcels) set.push_back(&p);
  std::vector<GEOSGeometry*> gp;
  for (const auto& p : parcels) {
    std::vector<std::pair<double, double>> v;
    for (int k = 0; k < p.Count(); ++k) v.emplace_back(p.GetPoint(k).X, p.GetPoint(k).Y);
    gp.push_back(GeosPolygon(h, v));
  }
  GEOSGeometry* coll = GEOSGeom_createCollection_r(h, GEOS_MULTIPOLYGON, gp.data(), unsigned(gp.size()));
  // Three rounds, the sides taking turns; each side's inputs built before.
  TPoly2D out;
  int code = 0, index = 0;
  double unionArea = 0;
  int unionParts = 0;
  TRounds ours, geos;
  for (int round = 0; round < 3; ++round) {
    ours.Add(BestOf(1, [&] {
      out = TPoly2D();
      MakeOutlinePoly(set, &out, false, false, code, index);
    }));
    geos.Add(BestOf(1, [&] {
      GEOSGeometry* un = GEOSUnaryUnion_r(h, coll);
      GEOSArea_r(h, un, &unionArea);
      unionParts = GEOSGetNumGeometries_r(h, un);
      GEOSGeom_destroy_r(h, un);
    }));
  }
  GEOSGeom_destroy_r(h, coll);
  const double want = 25.0 * grid * 25.0 * grid;
  const bool outOk = code == 0 && std::fabs(out.Area() - want) < 1e-6 * want;
  const std::string what = "outline of " + std::to_string(grid * grid) + " adjacent parcels";
  std::printf("%s\n  plovit      %s  area %.3f (want %.3f), code %d, %d vertices\n", what.c_str(),
              ours.Text().c_str(), out.Area(), want, code, out.Count());
  std::printf("  GEOS union  %s  area %.3f, %d part(s)\n", geos.Text().c_str(), unionArea, unionParts);
  if (!outOk || std::fabs(unionArea - out.Area()) > 1e-6 * want || unionParts != 1) {
    TableDisagree(what, "the outline and GEOS's union differ");
    return false;
  }
  TableRow(what, ours, "GEOS unary union in process, the multipolygon built before its clock", geos);
  oursTime = ours.Median(), geosTime = geos.Median();
  return true;
}

// The time of one outline of the set, in seconds, and whether it is the
// whole grid's.
double TimeOutline(const TLstPoly2D& set, int grid, bool& ok) {
  TPoly2D out;
  int code = 0, index = 0;
  const auto t0 = Clock::now();
  MakeOutlinePoly(set, &out, false, false, code, index);
  const double t = Seconds(t0, Clock::now());
  const double want = 25.0 * grid * 25.0 * grid;
  ok = ok && code == 0 && std::fabs(out.Area() - want) < 1e-6 * want;
  return t;
}

// How our outline's time grows with the parcels: the exponent k of t ~ n^k
// between the smallest and the largest set. The sets are timed in pairs, the
// smallest (the median of five runs in a row) just before the largest, so
// that both times of a pair meet the same load; five pairs, the median of
// their exponents. GEOS's exponent comes from the medians of its rows above.
bool OutlineExponent(const std::vector<int>& grids, double geosSmall, double geosLarge) {
  const int g0 = grids.front(), g1 = grids.back();
  const double n0 = double(g0) * g0, n1 = double(g1) * g1;
  std::vector<TPoly2D> small = GridParcels(g0), large = GridParcels(g1);
  TLstPoly2D smallSet, largeSet;
  for (auto& p : small) smallSet.push_back(&p);
  for (auto& p : large) largeSet.push_back(&p);
  bool ok = true;
  TRounds k;
  for (int round = 0; round < 5; ++round) {
    TRounds t0;
    for (int run = 0; run < 5; ++run) t0.Add(TimeOutline(smallSet, g0, ok));
    const double t1 = TimeOutline(largeSet, g1, ok);
    k.Add(std::log(t1 / t0.Median()) / std::log(n1 / n0));
    std::printf("  pair %d: %.4f s and %.4f s, exponent %.3f\n", round + 1, t0.Median(), t1, k.s.back());
  }
  const std::string what = "outline growth exponent, " + std::to_string(int(n0)) + " to " +
                           std::to_string(int(n1)) + " parcels";
  if (!ok) {
    TableDisagree(what, "an outline of the paired rounds is not the whole grid's");
    return false;
  }
  const double kg = std::log(geosLarge / geosSmall) / std::log(n1 / n0);
  char range[80];
  std::snprintf(range, sizeof range, " (%.3f-%.3f, %zu pairs)", k.Lo(), k.Hi(), k.s.size());
  std::printf("%s: plovit %.3f%s, GEOS union %.3f (aim: at most 1.1)\n", what.c_str(), k.Median(), range,
              kg);
  std::printf("ROW\t%s\t%.3f%s\tGEOS union %.3f\t%s\n", what.c_str(), k.Median(), range, kg,
              k.Median() <= 1.1 ? "met" : "NOT met");
  std::fflush(stdout);
  return true;
}

// Outlines at 10 000, 100 000 and 1 000 000 parcels, then how our time
// grows with the parcels (OutlineExponent).
bool BenchOutlines(GEOSContextHandle_t h, const std::vector<int>& grids) {
  std::vector<double> ours(grids.size()), geos(grids.size());
  bool ok = true;
  for (std::size_t i = 0; i < grids.size(); ++i) ok = BenchOutline(h, grids[i], ours[i], geos[i]) && ok;
  if (!ok || grids.size() < 2) return ok;
  return OutlineExponent(grids, geos.front(), geos.back());
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc > 1 && std::strcmp(argv[1], "quick") == 0;
  GEOSContextHandle_t h = GEOS_init_r();
  GEOSContext_setErrorMessageHandler_r(h, GeosMessage, nullptr);
  bool ok = true;
  // 10 000 vertices first: what the peers take there tells which larger
  // rings they can finish in reasonable time.
  const std::vector<int> sizes =
      quick ? std::vector<int>{10000} : std::vector<int>{10000, 100000, 1000000};
  const bool outlinesOnly = argc > 1 && std::strcmp(argv[1], "outlines") == 0;
  for (TRingFamily f : {TRingFamily::SmoothStar, TRingFamily::JaggedStar, TRingFamily::DoubleSpiral}) {
    if (outlinesOnly) break;
    PeerHistory ec, ge;
    for (int n : sizes) ok = BenchRing(h, f, n, ec, ge) && ok;
  }
  std::vector<int> grids = quick ? std::vector<int>{20, 60} : std::vector<int>{100, 316, 1000};
  if (outlinesOnly && argc > 2) {
    grids.clear();
    for (int a = 2; a < argc; ++a) grids.push_back(std::max(2, std::atoi(argv[a])));
  }
  ok = BenchOutlines(h, grids) && ok;
  GEOS_finish_r(h);
  std::printf("\n%s\n", ok ? "bench_geometry: results agree" : "bench_geometry: FAILED");
  return ok ? 0 : 1;
}

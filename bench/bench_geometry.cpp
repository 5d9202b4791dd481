// Geometry speed: the triangulation of a 100 000-vertex simple outline at
// national-grid coordinates (radius 20 km) and the outline of 10 000
// adjacent parcels, beside GEOS (constrained Delaunay triangulation, unary
// union) in process and earcut (through its python3 bindings, timed inside
// python) on the same input in the same run. Prints seconds and ratios;
// exits with 1 when a result is wrong (triangle count or areas).
#include <geos_c.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Geometry.h"
#include "PolyTriangulation.h"

using namespace plovit;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kVertices = 100000;
constexpr int kFullGrid = 100;  // 100 x 100 parcels
constexpr int kRounds = 3;

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

template <class F>
double Best(F&& f) {
  double best = 1e300;
  for (int r = 0; r < kRounds; ++r) {
    const auto t0 = Clock::now();
    f();
    best = std::min(best, Seconds(t0, Clock::now()));
  }
  return best;
}

TTriangPolygon Outline() {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(-0.5, 0.5);
  TTriangPolygon ring(kVertices);
  for (int i = 0; i < kVertices; ++i) {
    const double a = 2 * M_PI * (i + 0.4 * u(rng)) / kVertices;
    const double r = 20000 * (1 + 0.15 * std::sin(17 * a) + 0.05 * std::sin(331 * a)) + 20 * u(rng);
    ring[i] = {std::round((585000 + r * std::cos(a)) * 1000) / 1000,
               std::round((412000 + r * std::sin(a)) * 1000) / 1000};
  }
  return ring;
}

double RingArea(const TTriangPolygon& r) {
  double s = 0;
  for (size_t i = 0; i < r.size(); ++i) {
    const auto& a = r[i];
    const auto& b = r[(i + 1) % r.size()];
    s += (a.x - r[0].x) * (b.y - r[0].y) - (b.x - r[0].x) * (a.y - r[0].y);
  }
  return std::fabs(s) / 2;
}

void GeosMessage(const char*, void*) {}

GEOSGeometry* GeosPolygon(GEOSContextHandle_t h, const std::vector<std::pair<double, double>>& pts) {
  GEOSCoordSequence* cs = GEOSCoordSeq_create_r(h, pts.size() + 1, 2);
  for (size_t i = 0; i <= pts.size(); ++i) {
    const auto& p = pts[i % pts.size()];
    GEOSCoordSeq_setXY_r(h, cs, i, p.first, p.second);
  }
  return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, cs), nullptr, 0);
}

// Runs earcut on the ring through python3 and returns its best time, or -1.
double Earcut(const TTriangPolygon& ring) {
  const char* dir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
  const std::string data = std::string(dir) + "/plovit_bench_ring.bin";
  {
    std::ofstream f(data, std::ios::binary);
    f.write(reinterpret_cast<const char*>(ring.data()), ring.size() * sizeof(TTriangPoint));
  }
  const std::string cmd =
      "/usr/bin/python3 -c \"import sys,time,numpy,mapbox_earcut as e;"
      "v=numpy.fromfile(sys.argv[1],dtype=numpy.float64).reshape(-1,2);"
      "r=numpy.array([len(v)],dtype=numpy.uint32);best=1e300\n"
      "for _ in range(3):\n t=time.perf_counter();tri=e.triangulate_float64(v,r);"
      "best=min(best,time.perf_counter()-t)\n"
      "print(best,len(tri)//3)\" " + data + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  double secs = -1;
  long tris = 0;
  if (std::fscanf(p, "%lf %ld", &secs, &tris) != 2) secs = -1;
  pclose(p);
  std::remove(data.c_str());
  if (secs >= 0 && tris != static_cast<long>(ring.size()) - 2) {
    std::printf("earcut gave %ld triangles\n", tris);
  }
  return secs;
}

}  // namespace

int main(int argc, char** argv) {
  // An optional argument makes the parcel grid smaller (a quick look).
  const int kGrid = argc > 1 ? std::max(2, std::atoi(argv[1])) : kFullGrid;
  int failures = 0;
  GEOSContextHandle_t h = GEOS_init_r();
  GEOSContext_setErrorMessageHandler_r(h, GeosMessage, nullptr);

  // ---- triangulation
  const TTriangPolygon ring = Outline();
  TTriangTriangles tris;
  const double ours = Best([&] { TriangulatePolygon(ring, tris); });
  double sum = 0;
  for (const auto& t : tris) {
    const auto &a = ring[t[0]], &b = ring[t[1]], &c = ring[t[2]];
    sum += ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  const double area = RingArea(ring);
  const bool triOk = tris.size() == ring.size() - 2 && std::fabs(sum - area) < 1e-9 * area;
  if (!triOk) ++failures;
  std::printf("triangulation of %d vertices (radius 20 km, national grid)\n", kVertices);
  std::printf("  plovit      %8.3f s  %zu triangles, areas %s\n", ours, tris.size(),
              triOk ? "add up" : "DO NOT add up");

  std::vector<std::pair<double, double>> pts;
  for (const auto& p : ring) pts.emplace_back(p.x, p.y);
  GEOSGeometry* poly = GeosPolygon(h, pts);
  const double geos = Best([&] {
    GEOSGeometry* t = GEOSConstrainedDelaunayTriangulation_r(h, poly);
    GEOSGeom_destroy_r(h, t);
  });
  std::printf("  GEOS CDT    %8.3f s  ratio %.2f\n", geos, geos / ours);
  const double ec = Earcut(ring);
  if (ec >= 0)
    std::printf("  earcut      %8.3f s  ratio %.2f (python3-mapbox-earcut, timed in python)\n", ec,
                ec / ours);
  else
    std::printf("  earcut      not available\n");
  GEOSGeom_destroy_r(h, poly);

  // ---- outline of adjacent parcels: a grid whose inner nodes are moved a
  // little, so that no two parcels are alike.
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(-3, 3);
  std::vector<std::vector<std::pair<double, double>>> node(kGrid + 1,
                                                            std::vector<std::pair<double, double>>(kGrid + 1));
  for (int i = 0; i <= kGrid; ++i)
    for (int j = 0; j <= kGrid; ++j) {
      const bool inner = i > 0 && j > 0 && i < kGrid && j < kGrid;
      node[i][j] = {std::round((585000 + 25 * i + (inner ? u(rng) : 0)) * 1000) / 1000,
                    std::round((412000 + 25 * j + (inner ? u(rng) : 0)) * 1000) / 1000};
    }
  std::vector<TPoly2D> parcels;
  parcels.reserve(kGrid * kGrid);
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j) {
      TPoly2D p;
      for (auto [a, b] : {std::pair{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}})
        p.AddPoint(node[a][b].first, node[a][b].second);
      p.SetClosed(true);
      parcels.push_back(std::move(p));
    }
  TLstPoly2D set;
  for (auto& p : parcels) set.push_back(&p);
  TPoly2D out;
  int code = 0, index = 0;
  const auto t0 = Clock::now();
  MakeOutlinePoly(set, &out, false, false, code, index);
  const double ourOutline = Seconds(t0, Clock::now());
  const double want = 25.0 * kGrid * 25.0 * kGrid;
  const bool outOk = code == 0 && std::fabs(out.Area() - want) < 1e-6 * want;
  if (!outOk) ++failures;
  std::printf("outline of %d adjacent parcels\n", kGrid * kGrid);
  std::printf("  plovit      %8.3f s  area %.3f (want %.3f), code %d, %d vertices\n", ourOutline,
              out.Area(), want, code, out.Count());
  std::vector<GEOSGeometry*> gp;
  for (const auto& p : parcels) {
    std::vector<std::pair<double, double>> v;
    for (int k = 0; k < p.Count(); ++k) v.emplace_back(p.GetPoint(k).X, p.GetPoint(k).Y);
    gp.push_back(GeosPolygon(h, v));
  }
  GEOSGeometry* coll = GEOSGeom_createCollection_r(h, GEOS_MULTIPOLYGON, gp.data(), gp.size());
  double unionArea = 0;
  const double geosUnion = Best([&] {
    GEOSGeometry* un = GEOSUnaryUnion_r(h, coll);
    GEOSArea_r(h, un, &unionArea);
    GEOSGeom_destroy_r(h, un);
  });
  std::printf("  GEOS union  %8.3f s  ratio %.2f, area %.3f\n", geosUnion, geosUnion / ourOutline,
              unionArea);
  GEOSGeom_destroy_r(h, coll);
  GEOS_finish_r(h);
  return failures ? 1 : 0;
}

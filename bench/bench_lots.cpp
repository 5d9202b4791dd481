// The geometric check of a split's lots (do the lots tile the whole property,
// without overlaps or gaps?) on a few hundred lots at national coordinates,
// beside GEOS deciding the same from the union of the lots: the lot areas add
// up to the union's area and the union covers the same ground as the whole.
// A row is printed only when both say the lots tile the property.
#include "BenchTable.h"
#include "Imobile.h"

#include <QRandomGenerator>
#include <cmath>
#include <cstdio>
#include <geos_c.h>
#include <utility>
#include <vector>

using namespace plovit::cadastre;
using LotPts = std::vector<std::pair<double, double>>;

namespace {

TImobil* LotProperty(uint8_t kind, const LotPts& pts) {
  auto* im = new TImobil;
  im->FImobilType = kind;
  auto* t = new TParcela;
  t->SetIsTeren(true);
  int k = 0;
  for (auto [x, y] : pts) {
    TParcPoint p;
    p.FNoPt = QString::number(++k);
    p.X = x;
    p.Y = y;
    t->AddPoint(p);
  }
  t->SetMinMaxForAllPoints();
  im->Parcele.Add(t);
  return im;
}

GEOSGeometry* LotGeos(GEOSContextHandle_t h, const LotPts& pts) {
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, unsigned(pts.size() + 1), 2);
  for (size_t i = 0; i <= pts.size(); ++i) {
    const auto& p = pts[i % pts.size()];
    GEOSCoordSeq_setXY_r(h, seq, unsigned(i), p.first, p.second);
  }
  return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, seq), nullptr, 0);
}

}  // namespace

int main() {
  // A 20 × 15 grid of lots, 25 m × 20 m, inner corners jittered; the whole
  // property holds every vertex on its sides.
  const int nx = 20, ny = 15;
  const double w = 25, hh = 20, x0 = 512345.25, y0 = 398765.5;
  QRandomGenerator gen(208);
  auto cm = [](double v) { return std::round(v * 100) / 100; };
  std::vector<std::vector<std::pair<double, double>>> g(nx + 1, std::vector<std::pair<double, double>>(ny + 1));
  for (int i = 0; i <= nx; ++i)
    for (int j = 0; j <= ny; ++j) {
      const double dx = (i == 0 || i == nx) ? 0 : (gen.bounded(0.6) - 0.3) * w;
      const double dy = (j == 0 || j == ny) ? 0 : (gen.bounded(0.6) - 0.3) * hh;
      g[size_t(i)][size_t(j)] = {cm(x0 + i * w + dx), cm(y0 + j * hh + dy)};
    }
  std::vector<LotPts> lots;
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j)
      lots.push_back({g[size_t(i)][size_t(j)], g[size_t(i)][size_t(j + 1)], g[size_t(i + 1)][size_t(j + 1)],
                      g[size_t(i + 1)][size_t(j)]});
  LotPts whole;
  for (int j = 0; j <= ny; ++j) whole.push_back(g[0][size_t(j)]);
  for (int i = 1; i <= nx; ++i) whole.push_back(g[size_t(i)][ny]);
  for (int j = ny - 1; j >= 0; --j) whole.push_back(g[nx][size_t(j)]);
  for (int i = nx - 1; i >= 1; --i) whole.push_back(g[size_t(i)][0]);

  TImobile work;
  work.FOperType = int8_t(otDISMEMBER);
  work.Add(LotProperty(kImobVechi, whole));
  for (const LotPts& l : lots) work.Add(LotProperty(kImobNou, l));

  bool oursFound = true;
  const plovit::bench::TRounds ours = plovit::bench::TimeRounds(3, [&] {
    TImobileErr e;
    oursFound = work.VerifGeomParc(e);
  });

  GEOSContextHandle_t h = GEOS_init_r();
  double off = 1;
  const plovit::bench::TRounds peer = plovit::bench::TimeRounds(3, [&] {
    std::vector<GEOSGeometry*> gl;
    double sum = 0;
    for (const LotPts& l : lots) {
      gl.push_back(LotGeos(h, l));
      double a = 0;
      GEOSArea_r(h, gl.back(), &a);
      sum += a;
    }
    GEOSGeometry* coll = GEOSGeom_createCollection_r(h, GEOS_GEOMETRYCOLLECTION, gl.data(), unsigned(gl.size()));
    GEOSGeometry* uni = GEOSUnaryUnion_r(h, coll);
    GEOSGeometry* wg = LotGeos(h, whole);
    GEOSGeometry* diff = GEOSSymDifference_r(h, uni, wg);
    double ua = 0, da = 0;
    GEOSArea_r(h, uni, &ua);
    GEOSArea_r(h, diff, &da);
    off = std::max(std::fabs(sum - ua), da);
    for (GEOSGeometry* x : {diff, wg, uni, coll}) GEOSGeom_destroy_r(h, x);
  });
  GEOS_finish_r(h);

  std::printf("lot check of %zu lots: ours %s (problem found: %s), GEOS union %s (off by %.3g m2)\n",
              lots.size(), ours.Text().c_str(), oursFound ? "yes" : "no", peer.Text().c_str(), off);
  if (oursFound || off > 1e-6) {
    std::fprintf(stderr, "the two answers differ: no row\n");
    return 1;
  }
  plovit::bench::TableRow("lot check, split of " + std::to_string(lots.size()) + " lots", ours,
                          "GEOS unary union of the lots, areas summed, symmetric difference with the whole", peer);
  return 0;
}

// The geometry group of the sector checker over a 10,000-parcel sector at
// national coordinates (a grid of 10 m parcels, every 97th with a corner
// pushed into its neighbours), beside GEOS finding the pairs of parcels whose
// interiors overlap (an STR tree for the candidates, then the relate test).
// The row is printed only when both find the same pairs.
#include "BenchTable.h"
#include "CheckGridSC.h"
#include "FileDocCad.h"
#include "Parcela.h"
#include "WorkRowStore.h"

#include <QCoreApplication>
#include <cstdio>
#include <geos_c.h>
#include <set>
#include <utility>
#include <vector>

using namespace plovit::cadastre;
using Pts = std::vector<std::pair<double, double>>;

namespace {

std::unique_ptr<TParcela> Outline(const Pts& pts) {
  auto p = std::make_unique<TParcela>();
  p->SetIsTeren(true);
  int k = 0;
  for (auto [x, y] : pts) {
    TParcPoint pt;
    pt.SetNoPt(QString::number(++k));
    pt.X = x;
    pt.Y = y;
    p->AddPoint(pt);
  }
  p->SetMinMaxForAllPoints();
  return p;
}

GEOSGeometry* Polygon(GEOSContextHandle_t h, const Pts& pts) {
  GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, unsigned(pts.size() + 1), 2);
  for (size_t i = 0; i <= pts.size(); ++i) {
    const auto& p = pts[i % pts.size()];
    GEOSCoordSeq_setXY_r(h, seq, unsigned(i), p.first, p.second);
  }
  return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, seq), nullptr, 0);
}

struct TQuery {
  GEOSContextHandle_t H;
  const std::vector<GEOSGeometry*>* Geoms;
  int I;
  std::set<std::pair<int, int>>* Pairs;
};

void OnCandidate(void* item, void* data) {
  auto* q = static_cast<TQuery*>(data);
  const int j = int(reinterpret_cast<intptr_t>(item));
  if (j <= q->I) return;
  // Interiors meet (a 2-dimensional intersection).
  if (GEOSRelatePattern_r(q->H, (*q->Geoms)[size_t(q->I)], (*q->Geoms)[size_t(j)], "2********") == 1)
    q->Pairs->insert({q->I + 1, j + 1});
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int nx = 100, ny = 100;
  std::vector<Pts> cells;
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) {
      const double x = 585000 + 10.0 * i, y = 412000 + 10.0 * j;
      Pts c{{x, y}, {x, y + 10}, {x + 10, y + 10}, {x + 10, y}};
      if ((i * ny + j) % 97 == 5 && i + 1 < nx && j + 1 < ny) c[2] = {x + 11, y + 10.5};
      cells.push_back(c);
    }
  TMemRowStore rows(kSectorColCount, int(cells.size()) + 1);
  for (size_t i = 0; i < cells.size(); ++i) {
    rows.SetCell(1, int(i) + 1, QStringLiteral("E%1").arg(i + 1));
    rows.SetOutline(int(i) + 1, Outline(cells[i]));
  }

  std::set<std::pair<int, int>> ours;
  const plovit::bench::TRounds oursTime = plovit::bench::TimeRounds(3, [&] {
    sc::TCheckGridSC c(tmSC);
    bool done = false;
    c.StartCheckAll(static_cast<const TWorkRowStore&>(rows), 1, rows.RowCount() - 1, 5, false, false, true, false,
                    true, false, [&](TCheckEngine*) { done = true; });
    c.WaitForWorkers();
    for (int k = 0; k < 100 && !done; ++k) QCoreApplication::processEvents();
    ours.clear();
    for (const auto& e : c.ListItems()) {
      if (!e.Item) continue;
      const auto* m = static_cast<const sc::TMsgItem*>(e.Item.get());
      const int n = m->MsgNumber;
      if (n == 172 || n == 173 || n == 248 || n == 179)
        ours.insert({std::min(m->Row, m->RowNext), std::max(m->Row, m->RowNext)});
    }
  });

  GEOSContextHandle_t h = GEOS_init_r();
  std::set<std::pair<int, int>> peer;
  const plovit::bench::TRounds peerTime = plovit::bench::TimeRounds(3, [&] {
    peer.clear();
    std::vector<GEOSGeometry*> geoms;
    GEOSSTRtree* tree = GEOSSTRtree_create_r(h, 10);
    for (size_t i = 0; i < cells.size(); ++i) {
      geoms.push_back(Polygon(h, cells[i]));
      GEOSSTRtree_insert_r(h, tree, geoms.back(), reinterpret_cast<void*>(intptr_t(i)));
    }
    for (size_t i = 0; i < geoms.size(); ++i) {
      TQuery q{h, &geoms, int(i), &peer};
      GEOSSTRtree_query_r(h, tree, geoms[i], OnCandidate, &q);
    }
    GEOSSTRtree_destroy_r(h, tree);
    for (GEOSGeometry* g : geoms) GEOSGeom_destroy_r(h, g);
  });
  GEOS_finish_r(h);

  std::printf("sector geometry of %zu parcels: ours %s (%zu overlapping pairs), GEOS %s (%zu pairs)\n",
              cells.size(), oursTime.Text().c_str(), ours.size(), peerTime.Text().c_str(), peer.size());
  if (ours != peer || ours.empty()) {
    std::fprintf(stderr, "the two answers differ: no row\n");
    return 1;
  }
  plovit::bench::TableRow("sector geometry check, " + std::to_string(cells.size()) + " parcels", oursTime,
                          "GEOS STR tree + relate", peerTime);
  return 0;
}

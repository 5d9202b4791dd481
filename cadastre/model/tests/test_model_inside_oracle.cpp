// The point-in-outline test of a parcel against GEOS on random outlines at
// national coordinates, for points farther from the boundary than the
// tolerance bands (1e-5 m on sloping sides, 1e-8 m at vertices), where the
// two must agree; the band cases themselves are tabled in test_model_parcel.
#include "Parcela.h"
#include "VudGlobals.h"

#include "PlovitTest.h"

#include <QRandomGenerator>
#include <geos_c.h>
#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

TEST(ModelInsideOracle, PointInOutlineAgreesWithGeosOffTheBands) {
  cadastre::ResetVudGlobals();
  GEOSContextHandle_t h = GEOS_init_r();
  QRandomGenerator gen(38);
  int compared = 0;
  for (int k = 0; k < 60; ++k) {
    TParcela p;
    const int n = 3 + int(gen.bounded(30));
    const double cx = 500000 + gen.bounded(1000.0), cy = 400000 + gen.bounded(1000.0);
    for (int i = 0; i < n; ++i) {
      const double ang = 2 * M_PI * i / n, r = 10 + gen.bounded(200.0);
      // Some vertices share their Y with the next one: horizontal sides.
      const double y = (i % 5 == 1) ? p.GetPoint(i - 1).Y : RoundDec(cy + r * std::sin(ang), 2);
      p.AddPoint(RoundDec(cx + r * std::cos(ang), 2), y);
    }
    GEOSCoordSequence* cs = GEOSCoordSeq_create_r(h, unsigned(p.CountPoint() + 1), 2);
    for (int i = 0; i <= p.CountPoint(); ++i) {
      const TParcPoint v = p.GetPoint(i % p.CountPoint());
      GEOSCoordSeq_setXY_r(h, cs, unsigned(i), v.X, v.Y);
    }
    GEOSGeometry* poly = GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, cs), nullptr, 0);
    GEOSGeometry* ring = GEOSBoundary_r(h, poly);
    if (!GEOSisValid_r(h, poly)) {  // a self-crossing star: no single answer to compare
      GEOSGeom_destroy_r(h, ring);
      GEOSGeom_destroy_r(h, poly);
      continue;
    }
    for (int t = 0; t < 200; ++t) {
      double x = cx - 220 + gen.bounded(440.0), y = cy - 220 + gen.bounded(440.0);
      if (t % 10 == 0) y = p.GetPoint(int(gen.bounded(p.CountPoint()))).Y;  // rays through vertices
      GEOSGeometry* pt = GEOSGeom_createPointFromXY_r(h, x, y);
      double dist = 0;
      GEOSDistance_r(h, pt, ring, &dist);
      if (dist > 1e-4) {
        const bool inside = GEOSContains_r(h, poly, pt) == 1;
        EXPECT_EQ(p.PointIsInsideLim(x, y), inside ? 1 : -1) << k << " " << x << " " << y;
        ++compared;
      }
      GEOSGeom_destroy_r(h, pt);
    }
    GEOSGeom_destroy_r(h, ring);
    GEOSGeom_destroy_r(h, poly);
  }
  GEOS_finish_r(h);
  EXPECT_GT(compared, 5000);
}

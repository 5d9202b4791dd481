// The projection dispatcher: kinds outside the list, a family for every kind,
// the third coordinate, the inverse's finiteness test, the reference point of
// the map size and the kinds that take local mode.
#include <gtest/gtest.h>

#include <cmath>

#include "ProjAll.h"

using namespace coordix;

TEST(ProjAll, KindOutsideTheList) {
  TElemProj ep;
  ep.Tproj = TProjections(200);
  TProjAll p(6378137, 298.257223563, ep);
  EXPECT_FALSE(p.HasError());  // nothing was built, nothing was checked
  double n, e, z, lat, lon, h;
  p.CalcPLtoNE(45, 25, 7, n, e, z);
  EXPECT_TRUE(p.HasError());
  EXPECT_TRUE(std::isinf(n) && n > 0);
  EXPECT_TRUE(std::isinf(e));
  EXPECT_EQ(z, 7);
  p.CalcNEtoPL(1, 2, 3, lat, lon, h);
  EXPECT_TRUE(p.HasError());
  EXPECT_TRUE(std::isinf(lat) && std::isinf(lon));
  double emin, nmin, emax, nmax, l1, l2, lm;
  p.GetMapSize(emin, nmin, emax, nmax, l1, l2, lm);
  EXPECT_EQ(emin, 1.6e306);
  EXPECT_EQ(nmin, 1.6e306);
  EXPECT_EQ(l1, 1.6e306);
  EXPECT_EQ(l2, 1.6e306);
  EXPECT_EQ(emax, -1.6e306);
  EXPECT_EQ(nmax, -1.6e306);
  EXPECT_EQ(lm, 0);
}

TEST(ProjAll, EveryKindOfTheListHasAFamily) {
  for (int k = 0; k < kProjCount; ++k)
    EXPECT_NE(ProjFamilies().Get(TProjections(k)), nullptr) << ProjKey(TProjections(k)).toStdString();
}

TEST(ProjAll, TheThirdCoordinatePassesThrough) {
  TElemProj ep;
  ep.Tproj = PJsterea;
  ep.Porigin = 46;
  ep.Lorigin = 25;
  ep.KoFact = 0.99975;
  ep.EFals = ep.NFals = 500000;
  TProjAll s(6378245, 298.3, ep);
  double n, e, z, lat, lon, h;
  s.CalcPLtoNE(45, 26, 123.5, n, e, z);
  EXPECT_EQ(z, 123.5);
  s.CalcNEtoPL(n, e, 77.25, lat, lon, h);
  EXPECT_EQ(h, 77.25);
  // The topocentric kind computes it.
  ep.Tproj = PJtopoc;
  ep.ElipHo = 100;
  TProjAll t(6378245, 298.3, ep);
  t.CalcPLtoNE(46, 25, 123.5, n, e, z);
  EXPECT_NEAR(z, 23.5, 1e-8);
  t.CalcNEtoPL(0, 0, 0, lat, lon, h);
  EXPECT_NEAR(h, 100, 1e-6);
}

TEST(ProjAll, InverseResultsMustBeFinite) {
  // The polar family sets no error of its own in the inverse; the
  // dispatcher's finiteness test reports the point.
  TElemProj ep;
  ep.Tproj = PJups;
  ep.Porigin = 90;
  ep.KoFact = 0.994;
  TProjAll p(6378137, 298.257223563, ep);
  ASSERT_FALSE(p.HasError());
  double lat, lon, h;
  p.CalcNEtoPL(std::nan(""), 0, 0, lat, lon, h);
  EXPECT_TRUE(p.HasError());
  p.CalcNEtoPL(1000, 0, 0, lat, lon, h);  // the next point starts clean
  EXPECT_FALSE(p.HasError());
}

TEST(ProjAll, MapSizeReferencePoint) {
  // For the polar variant B the degree of meridian is measured from the
  // standard parallel, not from the origin latitude (0 here).
  TElemProj ep;
  ep.Tproj = PJpsb;
  ep.P1spOrAzim = -71;
  ep.Lorigin = 70;
  TProjAll p(6378137, 298.257223563, ep);
  double emin, nmin, emax, nmax, l1, l2, lm;
  p.GetMapSize(emin, nmin, emax, nmax, l1, l2, lm);
  EXPECT_FALSE(p.HasError());
  EXPECT_NEAR(lm, 111500, 300);  // scale 1 on the standard parallel
  // A reference point that cannot be projected: 0 and the error flag.
  ep.Tproj = PJpsc;
  ep.P1spOrAzim = 0;
  TProjAll q(6378137, 298.257223563, ep);
  q.GetMapSize(emin, nmin, emax, nmax, l1, l2, lm);
  EXPECT_EQ(lm, 0);
  EXPECT_TRUE(q.HasError());
}

TEST(ProjAll, LocalModeGoesOnlyToTheKindsThatTakeIt) {
  TElemProj ep;
  ep.Porigin = 0;
  ep.Lorigin = 0;
  ep.KoFact = 1;
  ep.P1spOrAzim = 180;  // zone width of the zoned grid
  ep.Tproj = PJtmerc;
  // On a sphere, where the transverse Mercator has no narrower domain.
  TProjAll tm(6378137, 0, ep);
  tm.SetOnlyLocal(true);
  double n, e, z;
  tm.CalcPLtoNE(10, 80, 0, n, e, z);
  EXPECT_TRUE(tm.HasError());
  ep.Tproj = Pjtmerczg;
  TProjAll zg(6378137, 0, ep);
  zg.SetOnlyLocal(true);
  zg.CalcPLtoNE(10, 170, 0, n, e, z);  // 80 degrees from its zone's meridian
  EXPECT_FALSE(zg.HasError());
}

TEST(ProjAll, MapSizeReferencePointOfOtherFamilies) {
  // imw_p measures from the mean of its parallels on its central meridian
  // (held in Porigin); merc2sp from its standard parallel.
  struct Case {
    TProjections kind;
    double p0, l0, p1, p2, refLat, refLon;
  } cases[] = {{PJimw_p, 20, 0, 40, 44, 42, 20}, {PJmerc2sp, 0, 25, 30, 0, 30, 25}};
  for (const auto& c : cases) {
    if (!ProjFamilies().Get(c.kind)) continue;
    TElemProj ep;
    ep.Tproj = c.kind;
    ep.Porigin = c.p0;
    ep.Lorigin = c.l0;
    ep.P1spOrAzim = c.p1;
    ep.P2spOrAngSkw = c.p2;
    ep.KoFact = 1;
    TProjAll p(6378137, 298.257223563, ep);
    if (p.HasError()) continue;
    double n1, e1, n2, e2, z;
    p.CalcPLtoNE(c.refLat, c.refLon, 0, n1, e1, z);
    p.CalcPLtoNE(c.refLat + 1, c.refLon, 0, n2, e2, z);
    double emin, nmin, emax, nmax, l1, l2, lm;
    p.GetMapSize(emin, nmin, emax, nmax, l1, l2, lm);
    EXPECT_NEAR(lm, std::hypot(n2 - n1, e2 - e1), 1e-6) << int(c.kind);
    EXPECT_GT(lm, 100000) << int(c.kind);
  }
}

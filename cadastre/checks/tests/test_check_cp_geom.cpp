// The geometry workers of the CP checker on crafted outlines: each worker's
// message, the contour of lots sharing a side compared with GEOS's union, a
// one-point touch, a hole of a split, and a whole lot that the lots do not
// cover.
#include <geos_c.h>

#include <cmath>
#include <set>

#include "CheckTestKit.h"
#include "PlovitTest.h"

namespace plovit::cadastre {
namespace {

using namespace checktest;

std::multiset<int> GeomNumbers(const TCheckGridCP& c) {
  std::multiset<int> out;
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->PrincNodeType == pntVerifGeom) out.insert(e.Item->MsgNumber);
  return out;
}

void Work(TCheckGridCP& c, int oper, const std::vector<std::pair<uint8_t, TPts>>& props) {
  TImobile im;
  im.FOperType = int8_t(oper);
  for (const auto& [kind, pts] : props) im.Add(LandProperty(kind, pts));
  c.SetImobile(im);
}

const TPts kSq{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
const TPts kSqRight{{10, 0}, {10, 10}, {20, 10}, {20, 0}};

TEST(CheckCPGeom, EachWorkerFindsItsFault) {
  struct Case {
    const char* Name;
    int Oper;
    std::vector<std::pair<uint8_t, TPts>> Props;
    std::multiset<int> Expected;
  } cases[] = {
      {"self-crossing", 0, {{kImobVechi, {{0, 0}, {10, 10}, {10, 0}, {0, 5}}}}, {1701}},
      {"fold", 0, {{kImobVechi, {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {15, 0}, {10, 0}}}}, {1881}},
      {"same space", 0, {{kImobVechi, kSq}, {kImobVechi, {{0, 10}, {10, 10}, {10, 0}, {0, 0}}}}, {1791}},
      {"vertex on a side", 0,
       {{kImobVechi, kSq}, {kImobVechi, {{10, 0}, {10, 5}, {10, 10}, {20, 10}, {20, 0}}}}, {1711}},
      {"apart", 0, {{kImobVechi, kSq}, {kImobVechi, {{30, 0}, {30, 10}, {40, 10}, {40, 0}}}}, {}},
      {"sharing a side", 0, {{kImobVechi, kSq}, {kImobVechi, kSqRight}}, {}},
  };
  for (const Case& k : cases) {
    TCheckGridCP c;
    Work(c, k.Oper, k.Props);
    RunAndWait(c);
    std::string got;
    for (const auto& e : c.ListItems())
      if (e.Item && e.Item->PrincNodeType == pntVerifGeom) got += e.Text.toStdString() + "\n";
    EXPECT_EQ(GeomNumbers(c), k.Expected) << k.Name << "\n" << got;
    EXPECT_EQ(c.HasGeometryErr(), !k.Expected.empty()) << k.Name;
  }
}

TEST(CheckCPGeom, OverlapsGiveInsideAndCrossingMessages) {
  TCheckGridCP c;
  Work(c, 0, {{kImobVechi, kSq}, {kImobVechi, {{8, 8}, {8, 12}, {12, 12}, {12, 8}}}});
  RunAndWait(c);
  const auto n = GeomNumbers(c);
  EXPECT_EQ(n.count(1721), 2u);  // a corner of each inside the other
  EXPECT_GE(n.count(1731), 1u);
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->MsgNumber == 1721) {
      const auto* it = static_cast<const TMsgItem*>(e.Item.get());
      EXPECT_TRUE(it->UseMark);
      EXPECT_TRUE((it->PX1 == 8 && it->PY1 == 8) || (it->PX1 == 10 && it->PY1 == 10));
      EXPECT_TRUE(e.Text.contains(QStringLiteral("8.000,8.000")) || e.Text.contains(QStringLiteral("10.000,10.000")))
          << e.Text.toStdString();
    }
}

// The area of the symmetric difference of two rings (GEOS).
double SymDiffArea(const TPoly2D& a, const TPoly2D& b) {
  GEOSContextHandle_t h = GEOS_init_r();
  const auto ring = [&](const TPoly2D& p) {
    GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, p.Count() + 1, 2);
    for (int i = 0; i <= p.Count(); ++i) {
      const TPt2DRec q = p.GetPoint(i % p.Count());
      GEOSCoordSeq_setXY_r(h, s, i, q.X, q.Y);
    }
    return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, s), nullptr, 0);
  };
  GEOSGeometry *ga = ring(a), *gb = ring(b);
  GEOSGeometry* d = GEOSSymDifference_r(h, ga, gb);
  double area = -1;
  GEOSArea_r(h, d, &area);
  GEOSGeom_destroy_r(h, d);
  GEOSGeom_destroy_r(h, ga);
  GEOSGeom_destroy_r(h, gb);
  GEOS_finish_r(h);
  return area;
}

TEST(CheckCPGeom, LotsSharingASideGiveTheirUnion) {
  TCheckGridCP c;
  Work(c, 11, {{kImobNou, kSq}, {kImobNou, kSqRight}, {kImobNou, {{0, 10}, {0, 20}, {20, 20}, {20, 10}, {10, 10}}}});
  RunAndWait(c);
  EXPECT_TRUE(GeomNumbers(c).empty());
  EXPECT_TRUE(c.IntegralPolyCnt());
  TPoly2D whole;
  for (auto [x, y] : TPts{{0, 0}, {0, 20}, {20, 20}, {20, 0}}) whole.AddPoint(x, y);
  ASSERT_GT(c.PolyContur().Count(), 3);
  EXPECT_NEAR(c.PolyContur().Area(), 400, 1e-9);
  EXPECT_LT(SymDiffArea(c.PolyContur(), whole), 1e-9);
  EXPECT_FALSE(c.PolyContur().NeedReversedOrientCW());
}

TEST(CheckCPGeom, OnePointTouchGives1741AndNoContour) {
  TCheckGridCP c;
  Work(c, 11, {{kImobNou, kSq}, {kImobNou, {{10, 10}, {10, 20}, {20, 20}, {20, 10}}}});
  RunAndWait(c);
  EXPECT_EQ(GeomNumbers(c), (std::multiset<int>{1741, 1741}));
  EXPECT_EQ(c.PolyContur().Count(), 0);
  EXPECT_FALSE(c.IntegralPolyCnt());
}

TEST(CheckCPGeom, SplitWithAHoleAndAWholeLotNotCovered) {
  // The whole lot 30 x 30 first; eight lots around an empty middle square.
  std::vector<std::pair<uint8_t, TPts>> props = {{kImobVechi, {{0, 0}, {0, 30}, {30, 30}, {30, 0}}}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      if (i == 1 && j == 1) continue;
      const double x = i * 10, y = j * 10;
      TPts sq{{x, y}, {x, y + 10}, {x + 10, y + 10}, {x + 10, y}};
      // The lots around the hole carry the vertices of their neighbours' sides.
      props.push_back({kImobNou, sq});
    }
  TCheckGridCP c;
  Work(c, 5, props);
  RunAndWait(c);
  const auto n = GeomNumbers(c);
  std::string got;
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->PrincNodeType == pntVerifGeom) got += e.Text.toStdString() + "\n";
  EXPECT_GE(n.count(1891), 1u) << got;
  bool hole = false;
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->MsgNumber == 1891 && e.Text.contains(QStringLiteral("100.0000"))) hole = true;
  EXPECT_TRUE(hole) << got;
  EXPECT_FALSE(c.LstPolyErr().empty());
  EXPECT_FALSE(c.IntegralPolyCnt());
}

TEST(CheckCPGeom, TechnicalReceptionLeavesOutTheOverlapWorkers) {
  TCheckGridCP c;
  Work(c, 9, {{kImobVechi, kSq}, {kImobVechi, {{8, 8}, {8, 12}, {12, 12}, {12, 8}}}});
  RunAndWait(c);
  EXPECT_TRUE(GeomNumbers(c).empty());
}

}  // namespace
}  // namespace plovit::cadastre

namespace plovit::cadastre {
namespace {

using namespace checktest;

TEST(CheckCPGeom, MergerComparesTheContourWithTheMergedLot) {
  // The merged lot (last) reaches 1 m further north than the two old lots and
  // holds their corners.
  TCheckGridCP c;
  TImobile im;
  im.FOperType = 2;
  im.FLotIniAlip = true;
  im.Add(LandProperty(kImobVechi, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
  im.Add(LandProperty(kImobVechi, {{10, 0}, {10, 10}, {20, 10}, {20, 0}}));
  im.Add(LandProperty(kImobNou, {{0, 0}, {0, 10}, {0, 11}, {20, 11}, {20, 10}, {20, 0}, {10, 0}}));
  c.SetImobile(im);
  RunAndWait(c);
  const auto n = GeomNumbers(c);
  std::string got;
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->PrincNodeType == pntVerifGeom) got += e.Text.toStdString() + "\n";
  // The merged lot takes part in no pair test: only the whole-lot messages.
  EXPECT_EQ(n.count(1793) + n.count(1792), 1u) << got;
  EXPECT_EQ(n.count(1891), 1u) << got;
  EXPECT_EQ(n.count(1711) + n.count(1721) + n.count(1731) + n.count(2481), 0u) << got;
  bool zone = false;
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->MsgNumber == 1891 && e.Text.contains(QStringLiteral("20.0000"))) zone = true;
  EXPECT_TRUE(zone) << got;
  EXPECT_FALSE(c.IntegralPolyCnt());
  EXPECT_EQ(c.LstPolyErr().size(), 1u);

  // Without the initial lots, overlapping old lots are not compared.
  TCheckGridCP d;
  TImobile m2;
  m2.FOperType = 2;
  m2.FLotIniAlip = false;
  m2.Add(LandProperty(kImobVechi, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
  m2.Add(LandProperty(kImobVechi, {{8, 8}, {8, 12}, {12, 12}, {12, 8}}));
  m2.Add(LandProperty(kImobNou, {{0, 0}, {0, 12}, {12, 12}, {12, 0}}));
  d.SetImobile(m2);
  RunAndWait(d);
  EXPECT_TRUE(GeomNumbers(d).empty());
}

}  // namespace
}  // namespace plovit::cadastre

namespace plovit::cadastre {
namespace {

using namespace checktest;

TEST(CheckCPGeom, OutOfMemoryInTheContourGives299) {
  TCheckGridCP c;
  TImobile im;
  im.FOperType = 11;
  im.Add(LandProperty(kImobNou, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
  im.Add(LandProperty(kImobNou, {{10, 0}, {10, 10}, {20, 10}, {20, 0}}));
  c.SetImobile(im);
  c.PollHook = [](int, int worker) {
    if (worker == 13) throw std::bad_alloc();
  };
  TShownErrors shown;
  RunAndWait(c);
  EXPECT_EQ(GeomNumbers(c), (std::multiset<int>{299}));
  // Not a failure of the run: it ends normally.
  EXPECT_EQ(c.ExceptionIdx(), 0);
  EXPECT_TRUE(shown.Errors.isEmpty());
  EXPECT_TRUE(c.AllDone());
  EXPECT_EQ(c.PolyContur().Count(), 0);
}

}  // namespace
}  // namespace plovit::cadastre

namespace plovit::cadastre {
namespace {

using namespace checktest;

// The contour's area against the lots' sum: equal below 0.0001 m², a
// difference from 0.0001 on.
TEST(CheckCPGeom, ContourAreaToleranceByTable) {
  struct {
    double Contour, Sum;
    bool Integral;
  } cases[] = {{200, 200, true},           {200, 200.00009, true},   {200.00009, 200, true},
               {200, 200.0001, false},     {200, 200.00011, false},  {1e6, 1e6 + 0.0001, false},
               {1e6, 1e6 + 0.00009, true}};
  for (const auto& k : cases)
    EXPECT_EQ(IsIntegralContourArea(k.Contour, k.Sum), k.Integral) << k.Contour << " " << k.Sum;
}

// A thin lot (0.00012 m², above the smallest lot the checker keeps, 0.0001
// m²) inside its neighbour, on their shared side: the lots' sum is not the
// contour's area, 176 with both areas.
TEST(CheckCPGeom, AThinLotInsideItsNeighbourGives176) {
  const double h = 2 * 0.00012 / 10;
  TCheckGridCP c;
  TImobile im;
  im.FOperType = 2;
  im.Add(LandProperty(kImobVechi, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
  im.Add(LandProperty(kImobVechi, {{10, 0}, {10, 10}, {10 - h, 5}}));
  im.Add(LandProperty(kImobNou, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
  c.SetImobile(im);
  RunAndWait(c, true);
  QString line;
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->MsgNumber == 176) line = e.Text;
  EXPECT_TRUE(line.contains(U("Total suprafeţe parcele = 100.0001 mp"))) << line.toStdString();
}

}  // namespace
}  // namespace plovit::cadastre

namespace plovit::cadastre {
namespace {

using namespace checktest;

// Four lots in a pinwheel around a small square hole, merged into the whole
// square: the only uncovered zone is the hole, not the whole lot's outline
// whose sides the contour splits at the lots' corners.
TEST(CheckCPGeom, MergerWithAHoleNamesOnlyTheHole) {
  const double a = 5, b = 5 + std::sqrt(0.0002);
  TCheckGridCP c;
  TImobile im;
  im.FOperType = 2;
  im.Add(LandProperty(kImobVechi, {{0, 0}, {b, 0}, {b, a}, {a, a}, {0, a}}));
  im.Add(LandProperty(kImobVechi, {{b, 0}, {10, 0}, {10, b}, {b, b}, {b, a}}));
  im.Add(LandProperty(kImobVechi, {{a, b}, {b, b}, {10, b}, {10, 10}, {a, 10}}));
  im.Add(LandProperty(kImobVechi, {{0, a}, {a, a}, {a, b}, {a, 10}, {0, 10}}));
  im.Add(LandProperty(kImobNou, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  c.SetImobile(im);
  RunAndWait(c, true);
  QStringList zones;
  for (const auto& e : c.ListItems())
    if (e.Item && (e.Item->MsgNumber == 1891 || e.Item->MsgNumber == 1892)) zones << e.Text;
  ASSERT_EQ(zones.size(), 1) << zones.join('\n').toStdString();
  EXPECT_TRUE(zones[0].contains(U("0.0002 mp"))) << zones[0].toStdString();
  EXPECT_EQ(c.LstPolyErr().size(), 1u);
}

}  // namespace
}  // namespace plovit::cadastre

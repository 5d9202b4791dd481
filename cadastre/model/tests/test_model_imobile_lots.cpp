// The geometric check of the lots of a merge or split: one fixture per
// message number, lots that tile the whole property, running out of memory,
// and the areas and the tiling answer compared with GEOS.
#include "Imobile.h"

#include "FctStr.h"

#include "ImobilTestKit.h"
#include "ModelTestKit.h"
#include "PlovitTest.h"

#include <QRandomGenerator>
#include <cstdlib>
#include <geos_c.h>
#include <gtest/gtest.h>
#include <new>

// Allocation failures on demand: once armed, the allocation after the given
// count fails, as when memory runs out: a throwing allocation throws, one that
// asked for no exception gets nothing (and the caller may go on another way).
namespace {
thread_local long gLotsAllocCountdown = -1;  // -1: not armed
thread_local bool gLotsAllocThrown = false;
bool LotsAllocFails() {
  if (gLotsAllocCountdown == 0) {
    gLotsAllocCountdown = -1;
    return true;
  }
  if (gLotsAllocCountdown > 0) --gLotsAllocCountdown;
  return false;
}
}  // namespace

void* operator new(std::size_t n) {
  if (LotsAllocFails()) {
    gLotsAllocThrown = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return LotsAllocFails() ? nullptr : std::malloc(n ? n : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace plovit::cadastre {
namespace {

using modeltest::Pt;
using ImobileLotsTest = imobtest::ImobilFixture;
using LotsPts = std::vector<std::pair<double, double>>;

TImobil* LotsProperty(uint8_t kind, const LotsPts& pts) {
  auto* im = new TImobil;
  im->FImobilType = kind;
  auto* t = new TParcela;
  t->SetIsTeren(true);
  int k = 0;
  for (auto [x, y] : pts) t->AddPoint(Pt(QString::number(++k), x, y));
  t->SetMinMaxForAllPoints();
  im->Parcele.Add(t);
  return im;
}

// The whole property holds every vertex of its lots on its sides.
const LotsPts kWhole{{0, 0}, {0, 10}, {10, 10}, {20, 10}, {20, 0}, {10, 0}};
const LotsPts kLeft{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
const LotsPts kRight{{10, 0}, {10, 10}, {20, 10}, {20, 0}};
// Two lots apart from the two above.
const LotsPts kFar1{{0, 50}, {0, 60}, {10, 60}, {10, 50}};
const LotsPts kFar2{{10, 50}, {10, 60}, {20, 60}, {20, 50}};

// A work of the properties given: the whole property first for a split and
// last for a merge, the lots new in a split and old in a merge.
void LotsFill(TImobile& l, int oper, const std::vector<LotsPts>& props) {
  l.FOperType = int8_t(oper);
  for (size_t i = 0; i < props.size(); ++i) {
    const bool wholeHere = oper == otAMALGAMATION ? i + 1 == props.size() : i == 0;
    l.Add(LotsProperty((oper == otAMALGAMATION) == wholeHere ? kImobNou : kImobVechi, props[i]));
  }
}

struct LotsCase {
  const char* name;
  int oper;
  std::vector<LotsPts> lots;  // the whole property first (split) or last (merge)
  int errNo;                  // 0: no problem
  int imob1;
  int imob2 = -1;
  const char* str3 = nullptr;  // the point named, when checked
  int point1 = -1, point2 = -1;
};

// A vertex drifted a few micrometres off its neighbour's corner: the side to it
// crosses the neighbour's top side beside that corner.
constexpr double kLotsDrift = 4e-6;

TEST_F(ImobileLotsTest, EveryMessageNumber) {
  const LotsCase cases[] = {
      {"tiling split", otDISMEMBER, {kWhole, kLeft, kRight}, 0, -1},
      {"tiling merge", otAMALGAMATION, {kLeft, kRight, kWhole}, 0, -1},
      {"not a merge or split", otUPDATE_DATA_LAND, {kWhole, kLeft, kLeft}, 0, -1},
      {"same outline reversed", otDISMEMBER, {kWhole, kLeft, {{10, 0}, {10, 10}, {0, 10}, {0, 0}}}, 1791, 1, 2},
      {"overlap", otDISMEMBER, {kWhole, kLeft, {{5, 0}, {5, 10}, {20, 10}, {20, 0}}}, 2481, 1, 2, "10,5"},
      {"vertex on a side", otDISMEMBER,
       {kWhole, kLeft, {{10, 0}, {10, 5}, {10, 10}, {20, 10}, {20, 0}}}, 1711, 2, 1, "10,5"},
      {"corner only", otDISMEMBER, {kWhole, kLeft, {{10, 10}, {10, 20}, {20, 20}, {20, 10}}}, 1741, 1},
      {"whole differs", otDISMEMBER, {{{0, 0}, {0, 10}, {25, 10}, {25, 0}}, kLeft, kRight}, 1792, 0},
      {"vertex poking into the neighbour", otDISMEMBER,
       {kWhole, {{0, 0}, {0, 10}, {10, 10}, {10, 5}, {10, 0}}, {{9, 5}, {30, 10}, {30, 0}}}, 1721, 1, 2, "10,5"},
      {"crossing strips", otDISMEMBER,
       {kWhole, {{2, 0}, {2, 10}, {3, 10}, {3, 0}}, {{0, 8}, {0, 9}, {20, 9}, {20, 8}}}, 1731, 1, 2, "2,8"},
      {"crossing beside a common corner", otDISMEMBER,
       {kWhole, {{10, 0}, {10 - kLotsDrift, 10 + kLotsDrift}, {20, 10}, {20, 0}}, kLeft}, 1801, 1, 2},
      {"figure eight", otDISMEMBER, {kWhole, kLeft, {{10, 0}, {10, 10}, {20, 0}, {20, 6}}}, 1751, 2},
      {"two pairs apart", otAMALGAMATION,
       {kLeft, kRight, kFar1, kFar2, kWhole}, 176, -1},
      {"whole vertex slid along its side", otDISMEMBER,
       {{{0, 0}, {0, 10}, {12, 10}, {20, 10}, {20, 0}, {10, 0}}, kLeft, kRight}, 1793, 0, -1, nullptr, 1, 2},
  };
  for (const LotsCase& c : cases) {
    SCOPED_TRACE(c.name);
    TImobile l;
    LotsFill(l, c.oper, c.lots);
    TImobileErr e;
    EXPECT_EQ(l.VerifGeomParc(e), c.errNo != 0);
    EXPECT_EQ(e.ErrNo, c.errNo);
    EXPECT_EQ(e.IndexImob1, c.imob1);
    EXPECT_EQ(e.IndexImob2, c.imob2);
    if (c.str3) { EXPECT_EQ(e.StrErr3, QString::fromLatin1(c.str3)); }
    EXPECT_EQ(e.IndexPoint1, c.point1);
    EXPECT_EQ(e.IndexPoint2, c.point2);
  }
}

// Among many lots the finding named is the first in the order of the lots:
// a row of eight lots where the third reaches into both its neighbours and
// the sixth into the seventh names the second lot, whose side's middle lies
// inside the third.
TEST_F(ImobileLotsTest, ManyLotsNameTheFirstFindingInLotOrder) {
  std::vector<LotsPts> props{{{0, 0}, {0, 10}, {80, 10}, {80, 0}}};
  for (int k = 0; k < 8; ++k) {
    double x0 = 10 * k, x1 = 10 * k + 10;
    if (k == 2) x0 = 15, x1 = 35;
    if (k == 5) x1 = 65;
    props.push_back({{x0, 0}, {x0, 10}, {x1, 10}, {x1, 0}});
  }
  TImobile l;
  LotsFill(l, otDISMEMBER, props);
  TImobileErr e;
  EXPECT_TRUE(l.VerifGeomParc(e));
  EXPECT_EQ(e.ErrNo, 2481);
  EXPECT_EQ(e.IndexImob1, 2);
  EXPECT_EQ(e.IndexImob2, 3);
  EXPECT_EQ(e.StrErr3, QStringLiteral("20,5"));
}

TEST_F(ImobileLotsTest, HoleInsideTheLotsOfASplit) {
  TImobile l;
  l.FOperType = otDISMEMBER;
  l.Add(LotsProperty(kImobVechi, {{0, 0}, {0, 10}, {0, 20}, {0, 30}, {30, 30}, {30, 20}, {30, 10}, {30, 0}}));
  l.Add(LotsProperty(kImobNou, {{0, 0}, {0, 10}, {10, 10}, {20, 10}, {30, 10}, {30, 0}}));
  l.Add(LotsProperty(kImobNou, {{0, 10}, {0, 20}, {10, 20}, {10, 10}}));
  l.Add(LotsProperty(kImobNou, {{20, 10}, {20, 20}, {30, 20}, {30, 10}}));
  l.Add(LotsProperty(kImobNou, {{0, 20}, {0, 30}, {30, 30}, {30, 20}, {20, 20}, {10, 20}}));
  TImobileErr e;
  ASSERT_TRUE(l.VerifGeomParc(e));
  EXPECT_EQ(e.ErrNo, 1891);
  EXPECT_EQ(e.StrErr1, QStringLiteral("100.0000"));
  const QStringList xy = e.StrErr2.split(u',');
  ASSERT_EQ(xy.size(), 2);
  EXPECT_GT(xy[0].toDouble(), 10);
  EXPECT_LT(xy[0].toDouble(), 20);
  EXPECT_GT(xy[1].toDouble(), 10);
  EXPECT_LT(xy[1].toDouble(), 20);
  EXPECT_EQ(e.IndexImob1, -1);
}

TEST_F(ImobileLotsTest, MergeOfLotsNotAdjacentRunsTheIdentityTestOnly) {
  TImobile l;
  l.FOperType = otAMALGAMATION;
  l.Add(LotsProperty(kImobVechi, kLeft));
  l.Add(LotsProperty(kImobVechi, {{5, 0}, {5, 10}, {20, 10}, {20, 0}}));  // overlaps the first
  l.Add(LotsProperty(kImobNou, kWhole));
  l.FLotIniAlip = false;
  TImobileErr e;
  EXPECT_FALSE(l.VerifGeomParc(e));
  l.FLotIniAlip = true;
  EXPECT_TRUE(l.VerifGeomParc(e));
  EXPECT_EQ(e.ErrNo, 2481);
  EXPECT_FALSE(e.StrErr3.isEmpty());
  // A land of two vertices takes no part and is never reported.
  TImobile m;
  m.FOperType = otDISMEMBER;
  m.Add(LotsProperty(kImobVechi, kWhole));
  m.Add(LotsProperty(kImobNou, kLeft));
  m.Add(LotsProperty(kImobNou, kRight));
  m.Add(LotsProperty(kImobNou, {{50, 50}, {60, 60}}));
  EXPECT_FALSE(m.VerifGeomParc(e)) << e.ErrNo;
}

// Running out of memory while the lots are joined gives 299 with every other
// output at its "not set" value; earlier, the failure reaches the caller; it is
// never swallowed into another answer. An allocation that asked for no
// exception may fail quietly (a sort falls back to a slower way): the answer
// stays as it was. Both ways of joining: the triangles alone, and the outline
// rebuilt from the lots.
TEST_F(ImobileLotsTest, OutOfMemoryDuringTheUnionGives299) {
  const struct {
    int oper;
    std::vector<LotsPts> props;
  } works[] = {{otDISMEMBER, {kWhole, kLeft, kRight}}, {otAMALGAMATION, {kLeft, kRight, kFar1, kFar2, kWhole}}};
  for (const auto& w : works) {
    SCOPED_TRACE(w.oper);
    TImobile l;
    LotsFill(l, w.oper, w.props);
    TImobileErr normal;
    const bool normalRes = l.VerifGeomParc(normal);
    int seen299 = 0, escaped = 0;
    bool finished = false;
    for (long k = 0; k < 1000000 && !finished; ++k) {
      SCOPED_TRACE(k);
      TImobileErr e;
      bool res = false;
      gLotsAllocCountdown = k;
      gLotsAllocThrown = false;
      try {
        res = l.VerifGeomParc(e);
      } catch (const std::bad_alloc&) {
        ++escaped;
        continue;
      }
      finished = gLotsAllocCountdown > 0;  // the check ended before the failure came
      gLotsAllocCountdown = -1;
      if (res && e.ErrNo == 299) {
        EXPECT_EQ(e.IndexImob1, -1);
        EXPECT_EQ(e.IndexParc1, -1);
        EXPECT_EQ(e.IdChkSum, 0);
        EXPECT_TRUE(e.StrErr1.isEmpty());
        ++seen299;
      } else {
        ASSERT_FALSE(gLotsAllocThrown) << "a failed allocation was swallowed, message " << e.ErrNo;
        ASSERT_EQ(res, normalRes);
        ASSERT_EQ(e.ErrNo, normal.ErrNo);
      }
    }
    gLotsAllocCountdown = -1;
    EXPECT_TRUE(finished);
    EXPECT_GT(seen299, 0);
    EXPECT_GT(escaped, 0);  // the outlines are copied before the guarded steps
    TImobileErr e;
    EXPECT_EQ(l.VerifGeomParc(e), normalRes);  // the list is as it was
    EXPECT_EQ(e.ErrNo, normal.ErrNo);
  }
}

// ---------------------------------------------------------------- GEOS

GEOSGeometry* LotsGeos(GEOSContextHandle_t h, const LotsPts& pts) {
  GEOSCoordSequence* cs = GEOSCoordSeq_create_r(h, unsigned(pts.size() + 1), 2);
  for (size_t i = 0; i <= pts.size(); ++i)
    GEOSCoordSeq_setXY_r(h, cs, unsigned(i), pts[i % pts.size()].first, pts[i % pts.size()].second);
  return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, cs), nullptr, 0);
}

// The areas and the point the messages name agree with GEOS: the gap of a split
// (the whole property less the lots' union, the point inside it), and for lots
// in two groups apart the sum of the lots and the union of the group that holds
// the first lot.
TEST_F(ImobileLotsTest, GapAndUnionAreasAgreeWithGeos) {
  GEOSContextHandle_t h = GEOS_init_r();
  auto area = [&](GEOSGeometry* g) {
    double a = 0;
    GEOSArea_r(h, g, &a);
    return a;
  };
  auto unionOf = [&](const std::vector<LotsPts>& lots) {
    std::vector<GEOSGeometry*> gl;
    for (const LotsPts& p : lots) gl.push_back(LotsGeos(h, p));
    GEOSGeometry* coll = GEOSGeom_createCollection_r(h, GEOS_GEOMETRYCOLLECTION, gl.data(), unsigned(gl.size()));
    GEOSGeometry* u = GEOSUnaryUnion_r(h, coll);
    GEOSGeom_destroy_r(h, coll);
    return u;
  };
  const double x0 = 512345.67, y0 = 398765.43;  // national coordinates
  auto at = [&](LotsPts p) {
    for (auto& [x, y] : p) x += x0, y += y0;
    return p;
  };
  {
    const LotsPts whole = at({{0, 0}, {0, 10}, {0, 20}, {0, 30}, {30, 30}, {30, 20}, {30, 10}, {30, 0}});
    const std::vector<LotsPts> lots{at({{0, 0}, {0, 10}, {12, 10}, {20, 10}, {30, 10}, {30, 0}}),
                                    at({{0, 10}, {0, 20}, {10, 20}, {12, 10}}),
                                    at({{20, 10}, {18, 20}, {30, 20}, {30, 10}}),
                                    at({{0, 20}, {0, 30}, {30, 30}, {30, 20}, {18, 20}, {10, 20}})};
    TImobile l;
    l.FOperType = otDISMEMBER;
    l.Add(LotsProperty(kImobVechi, whole));
    for (const LotsPts& p : lots) l.Add(LotsProperty(kImobNou, p));
    TImobileErr e;
    ASSERT_TRUE(l.VerifGeomParc(e));
    ASSERT_EQ(e.ErrNo, 1891);
    GEOSGeometry* u = unionOf(lots);
    GEOSGeometry* w = LotsGeos(h, whole);
    GEOSGeometry* gap = GEOSDifference_r(h, w, u);
    EXPECT_EQ(e.StrErr1, RealToStrFix(area(gap), 4));
    const QStringList xy = e.StrErr2.split(u',');
    ASSERT_EQ(xy.size(), 2);
    GEOSGeometry* pt = GEOSGeom_createPointFromXY_r(h, xy[0].toDouble(), xy[1].toDouble());
    EXPECT_EQ(GEOSContains_r(h, gap, pt), 1) << e.StrErr2.toStdString();
    for (GEOSGeometry* g : {pt, gap, w, u}) GEOSGeom_destroy_r(h, g);
  }
  {
    const std::vector<LotsPts> group1{at(kLeft), at({{10, 0}, {10, 10}, {25, 10}, {25, 0}})};
    const std::vector<LotsPts> group2{at(kFar1), at(kFar2)};
    TImobile l;
    l.FOperType = otAMALGAMATION;
    for (const auto* g : {&group1, &group2})
      for (const LotsPts& p : *g) l.Add(LotsProperty(kImobVechi, p));
    l.Add(LotsProperty(kImobNou, at(kWhole)));
    TImobileErr e;
    ASSERT_TRUE(l.VerifGeomParc(e));
    ASSERT_EQ(e.ErrNo, 176);
    std::vector<LotsPts> all = group1;
    all.insert(all.end(), group2.begin(), group2.end());
    double sum = 0;
    for (const LotsPts& p : all) {
      GEOSGeometry* g = LotsGeos(h, p);
      sum += area(g);
      GEOSGeom_destroy_r(h, g);
    }
    GEOSGeometry* u1 = unionOf(group1);
    EXPECT_EQ(e.StrErr1, RealToStrFix(area(u1), 4));
    EXPECT_EQ(e.StrErr2, RealToStrFix(sum, 4));
    GEOSGeom_destroy_r(h, u1);
  }
  GEOS_finish_r(h);
}

// Random splits and merges of jittered grids at national coordinates: the
// lots tile the whole property exactly, or one lot's inner corner is moved,
// or a lot is left out, or a vertex of the whole property is moved off. The
// check's "the lots tile the property" answer equals GEOS's (no overlap: the
// lots' areas add up to their union's; no difference: the union and the whole
// property cover the same ground) wherever GEOS's answer lies clearly off the
// tolerance bands.
TEST_F(ImobileLotsTest, TilingAnswerAgreesWithGeos) {
  GEOSContextHandle_t h = GEOS_init_r();
  QRandomGenerator gen(208);
  auto cm = [](double v) { return std::round(v * 100) / 100; };
  int compared[2] = {0, 0};
  for (int trial = 0; trial < 48; ++trial) {
    SCOPED_TRACE(trial);
    const int nx = 2 + int(gen.bounded(3)), ny = 2 + int(gen.bounded(3));
    const double w = 15 + gen.bounded(45.0), hh = 15 + gen.bounded(45.0);
    const double x0 = cm(300000 + gen.bounded(500000.0)), y0 = cm(200000 + gen.bounded(500000.0));
    std::vector<std::vector<std::pair<double, double>>> g(nx + 1, std::vector<std::pair<double, double>>(ny + 1));
    for (int i = 0; i <= nx; ++i)
      for (int j = 0; j <= ny; ++j) {
        const bool edgeX = i == 0 || i == nx, edgeY = j == 0 || j == ny;
        const double dx = edgeX ? 0 : (gen.bounded(0.6) - 0.3) * w;  // sides of the whole stay straight
        const double dy = edgeY ? 0 : (gen.bounded(0.6) - 0.3) * hh;
        g[i][j] = {cm(x0 + i * w + dx), cm(y0 + j * hh + dy)};
      }
    std::vector<LotsPts> lots;
    for (int i = 0; i < nx; ++i)
      for (int j = 0; j < ny; ++j) lots.push_back({g[i][j], g[i][j + 1], g[i + 1][j + 1], g[i + 1][j]});
    LotsPts whole;
    for (int j = 0; j <= ny; ++j) whole.push_back(g[0][j]);
    for (int i = 1; i <= nx; ++i) whole.push_back(g[i][ny]);
    for (int j = ny - 1; j >= 0; --j) whole.push_back(g[nx][j]);
    for (int i = nx - 1; i >= 1; --i) whole.push_back(g[i][0]);
    const double ang = gen.bounded(2 * M_PI), len = 0.05 + gen.bounded(1.0);
    switch (trial % 4) {
      case 1: {  // one lot's corner at an inner grid point moves, its neighbours' stays
        const int i = 1 + int(gen.bounded(nx - 1)), j = 1 + int(gen.bounded(ny - 1));
        LotsPts& lot = lots[size_t(i - 1) * ny + (j - 1)];  // that point is the lot's third vertex
        lot[2] = {cm(lot[2].first + len * std::cos(ang)), cm(lot[2].second + len * std::sin(ang))};
        break;
      }
      case 2:
        lots.erase(lots.begin() + gen.bounded(int(lots.size())));
        break;
      case 3: {  // a vertex on a side of the whole property moves across that side
        const size_t k = 1 + gen.bounded(uint32_t(ny - 1));  // on the first side, between its corners
        whole[k].first = cm(whole[k].first + (gen.bounded(2) ? len : -len));
        break;
      }
      default:
        break;
    }
    // GEOS's answer.
    std::vector<GEOSGeometry*> gl;
    double sum = 0;
    for (const LotsPts& l : lots) {
      gl.push_back(LotsGeos(h, l));
      double a = 0;
      GEOSArea_r(h, gl.back(), &a);
      sum += a;
    }
    GEOSGeometry* coll = GEOSGeom_createCollection_r(h, GEOS_GEOMETRYCOLLECTION, gl.data(), unsigned(gl.size()));
    GEOSGeometry* uni = GEOSUnaryUnion_r(h, coll);
    GEOSGeometry* wg = LotsGeos(h, whole);
    GEOSGeometry* diff = GEOSSymDifference_r(h, uni, wg);
    double ua = 0, da = 0;
    GEOSArea_r(h, uni, &ua);
    GEOSArea_r(h, diff, &da);
    const double off = std::max(std::fabs(sum - ua), da);
    for (GEOSGeometry* x : {diff, wg, uni, coll}) GEOSGeom_destroy_r(h, x);
    if (off > 1e-6 && off < 1e-3) continue;  // inside the bands: no single answer
    const bool geosTiles = off <= 1e-6;
    // Ours, as a split and as a merge.
    for (int oper : {int(otDISMEMBER), int(otAMALGAMATION)}) {
      std::vector<LotsPts> props = lots;
      props.insert(oper == otDISMEMBER ? props.begin() : props.end(), whole);
      TImobile l;
      LotsFill(l, oper, props);
      TImobileErr e;
      EXPECT_EQ(l.VerifGeomParc(e), !geosTiles) << oper << " message " << e.ErrNo << " GEOS off " << off;
      ++compared[geosTiles];
    }
  }
  GEOS_finish_r(h);
  EXPECT_GT(compared[0], 40);
  EXPECT_GT(compared[1], 20);
}

}  // namespace
}  // namespace plovit::cadastre

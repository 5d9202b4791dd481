// The geometry group of the sector checker on drawn outlines at national
// projection coordinates: each parcel test's message with its rows and mark,
// the pair filter of the grown boxes, the contour (isolated parcels,
// triangulation, holes, area, the outline of a unit with isolated sectors,
// localities), the start's own messages (157, nothing asked), the stop at the
// first error, Stop and failures of workers.
#include <atomic>
#include <map>
#include <mutex>
#include <set>

#include <QTemporaryDir>

#include "CheckGeomUtil.h"
#include "SectorTestKit.h"

namespace plovit::cadastre::sc {
namespace {

using namespace test;
using checktest::TShownErrors;

constexpr double kX0 = 500000, kY0 = 400000;

TPts Off(const TPts& pts) {
  TPts out;
  for (auto [x, y] : pts) out.push_back({x + kX0, y + kY0});
  return out;
}

// Drawn outlines given off the base point.
std::vector<TPts> OffAll(const std::vector<TPts>& polys) {
  std::vector<TPts> out;
  for (const TPts& p : polys) out.push_back(Off(p));
  return out;
}

struct TGeomTable : TDrawnTable {
  explicit TGeomTable(const std::vector<TPts>& polys) : TDrawnTable(OffAll(polys)) {}
};

// (number, row, next row) of the geometry messages whose numbers are in `only`.
using TGeomKey = std::tuple<int, int, int>;
std::multiset<TGeomKey> GeomKeys(const TCheckGridSC& c, const std::set<int>& only = {}) {
  std::multiset<TGeomKey> out;
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->PrincNodeType == pntVerifGeom && (only.empty() || only.count(e.Item->MsgNumber))) {
      const auto* m = static_cast<const TMsgItem*>(e.Item.get());
      out.insert({m->MsgNumber, m->Row, m->RowNext});
    }
  return out;
}

const TMsgItem* FindMsg(const TCheckGridSC& c, int number, QString* text = nullptr) {
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->MsgNumber == number) {
      if (text) *text = e.Text;
      return static_cast<const TMsgItem*>(e.Item.get());
    }
  return nullptr;
}

std::string Dump(const TCheckGridSC& c) {
  std::string s;
  for (const auto& e : c.ListItems()) s += e.Text.toStdString() + "\n";
  return s;
}

const std::set<int> kPairTests{170, 171, 172, 173, 179, 180, 188, 248};
const TPts kSq{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
const TPts kSqRight{{10, 0}, {10, 10}, {20, 10}, {20, 0}};

TEST(SectorGeometry, EachParcelTestFindsItsFault) {
  struct Case {
    const char* Name;
    std::vector<TPts> Polys;
    std::multiset<TGeomKey> Expected;
    std::set<int> Only = kPairTests;
  } cases[] = {
      {"bow tie", {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}, {{170, 1, 1}}},
      {"fold back", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {15, 0}, {10, 0}}}, {{188, 1, 1}}},
      {"vertex on a side, one way only", {kSq, {{10, 0}, {10, 5}, {10, 10}, {20, 10}, {20, 0}}}, {{171, 2, 1}}},
      {"strip overlap",
       {kSq, {{9, 1}, {9, 9}, {19, 9}, {19, 1}}},
       {{172, 2, 1}, {172, 2, 1}, {248, 1, 2}, {248, 2, 1}, {173, 1, 2}}},
      {"same figure twice", {kSq, {{0, 10}, {10, 10}, {10, 0}, {0, 0}}}, {{179, 1, 2}}, {179}},
      {"sharing a whole side", {kSq, kSqRight}, {}},
      {"apart", {kSq, {{30, 0}, {30, 10}, {40, 10}, {40, 0}}}, {}},
      {"corner touch", {kSq, {{10, 10}, {10, 20}, {20, 20}, {20, 10}}}, {}},
      // Corners 3e-6 apart (one vertex by the tolerance of the crossing, not
      // the same point): the two sides of the first parcel there cross the
      // second's at that corner.
      {"sides crossing at a near-shared vertex",
       {kSq, {{10 - 3e-6, 10 - 3e-6}, {10 - 3e-6, 20}, {20, 20}, {20, 10 - 3e-6}}},
       {{180, 1, 2}, {180, 1, 2}},
       {180, 173}},
  };
  for (const Case& k : cases) {
    TGeomTable t(k.Polys);
    TCheckGridSC c(tmSC);
    ASSERT_EQ(RunGeom(c, t.Rows), 1) << k.Name;
    EXPECT_EQ(GeomKeys(c, k.Only), k.Expected) << k.Name << "\n" << Dump(c);
    EXPECT_TRUE(c.AllDone()) << k.Name;
    EXPECT_EQ(c.IsValid(), GeomKeys(c).empty()) << k.Name;
  }
}

TEST(SectorGeometry, MessagesNameTheirRowsMarkAndText) {
  {
    TGeomTable t({{{0, 0}, {10, 10}, {10, 0}, {0, 10}}});
    TCheckGridSC c(tmSC);
    RunGeom(c, t.Rows);
    QString text;
    const TMsgItem* m = FindMsg(c, 170, &text);
    ASSERT_NE(m, nullptr) << Dump(c);
    EXPECT_TRUE(m->UseMark);
    EXPECT_TRUE(m->DrawCircle);
    EXPECT_DOUBLE_EQ(m->PX1, kX0 + 5);
    EXPECT_DOUBLE_EQ(m->PY1, kY0 + 5);
    EXPECT_EQ(m->Col, int(colIdEnt));  // a drawn outline with its name
    EXPECT_TRUE(text.contains(U("Parcela de pe rândul 1 are laturi ce se intersectează"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("500005"))) << text.toStdString();
  }
  {
    TGeomTable t({kSq, {{10, 0}, {10, 5}, {10, 10}, {20, 10}, {20, 0}}});
    TCheckGridSC c(tmSC);
    RunGeom(c, t.Rows);
    QString text;
    const TMsgItem* m = FindMsg(c, 171, &text);
    ASSERT_NE(m, nullptr) << Dump(c);
    EXPECT_FALSE(m->DrawCircle);
    EXPECT_DOUBLE_EQ(m->PX1, kX0 + 10);
    EXPECT_DOUBLE_EQ(m->PY1, kY0 + 5);
    EXPECT_TRUE(text.contains(U("rândul 2 are un punct pe una din laturile parcelei de pe rândul 1"))) << text.toStdString();
  }
  {
    // A row without a drawn outline takes part with the land parcel of its
    // description, and its messages select the description's column.
    QTemporaryDir dir;
    LoadRegister(dir.path());
    TSectorTable t(2);
    TProp a, b;
    a.Land = Square(0, 0, 10);
    b.Land = Square(9, 1, 8);
    t.Set(1, colImobil, PropCsv(a));
    t.Set(2, colImobil, PropCsv(b));
    TCheckGridSC c(tmSC);
    RunGeom(c, t.Rows);
    const TMsgItem* m = FindMsg(c, 172);
    ASSERT_NE(m, nullptr) << Dump(c);
    EXPECT_EQ(m->Col, int(colImobil));
    EXPECT_EQ(m->Row, 2);
    EXPECT_EQ(m->RowNext, 1);
  }
}

// The grown boxes (1.0 on every side) of squares 10 wide, apart by a gap
// along X and overlapping along Y: examined up to a gap of 2.0 inclusive.
// The pair workers share one list of meeting boxes per run: a checker run
// again on another table finds that table's pairs, not the last one's.
TEST(SectorGeometry, ARunAgainOnAnotherTableUsesItsOwnPairs) {
  const std::vector<TPts> overlap{kSq, {{9, 1}, {9, 9}, {19, 9}, {19, 1}}};
  const std::vector<TPts> apartThenOverlap{{{50, 0}, {50, 10}, {60, 10}, {60, 0}}, kSq,
                                           {{9, 1}, {9, 9}, {19, 9}, {19, 1}}};
  TCheckGridSC c(tmSC);
  for (const auto* polys : {&overlap, &apartThenOverlap, &overlap}) {
    TGeomTable t(*polys);
    ASSERT_EQ(RunGeom(c, t.Rows), 1);
    TGeomTable fresh(*polys);
    TCheckGridSC once(tmSC);
    ASSERT_EQ(RunGeom(once, fresh.Rows), 1);
    EXPECT_EQ(GeomKeys(c, kPairTests), GeomKeys(once, kPairTests)) << Dump(c);
    EXPECT_FALSE(GeomKeys(c, kPairTests).empty());
  }
}

TEST(SectorGeometry, PairFilterAtInsideAndBeyondTheGrownBoxesContact) {
  struct {
    double Gap;
    bool Meet;
  } cases[] = {{0, true}, {1.5, true}, {2.0, true}, {2.0001, false}, {2.5, false}};
  for (const auto& k : cases) {
    TPoly2D a, b;
    for (auto [x, y] : Off(kSq)) a.AddPoint(x, y);
    for (auto [x, y] : Off(kSq)) b.AddPoint(x + 10 + k.Gap, y + 3);
    for (TPoly2D* p : {&a, &b}) {
      p->SetClosed(true);
      p->SetMinMax(true);
      p->InflateMinMaxRect(1, 1);
    }
    EXPECT_EQ(PolyBoxesMeet(a, b), k.Meet) << k.Gap;
    EXPECT_EQ(PolyBoxesMeet(b, a), k.Meet) << k.Gap;
  }
  // Examined but apart: nothing found, the run stays valid apart from the
  // two isolated parcels of the contour.
  TGeomTable t({kSq, {{11.5, 3}, {11.5, 13}, {21.5, 13}, {21.5, 3}}});
  TCheckGridSC c(tmSC);
  RunGeom(c, t.Rows);
  EXPECT_EQ(GeomKeys(c), (std::multiset<TGeomKey>{{174, 1, 1}, {174, 2, 2}})) << Dump(c);
}

TEST(SectorGeometry, StartWithoutTestsOrPolygons) {
  TGeomTable t({kSq, kSqRight});
  {
    TCheckGridSC c(tmSC);
    int done = 0;
    c.StartCheckAll(t.Rows, 1, 2, 5, false, false, false, false, true, false, [&](TCheckEngine*) { ++done; });
    c.StartCheckAll(t.Rows, 1, 2, 5, false, true, true, false, false, false, [&](TCheckEngine*) { ++done; });
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(c.InRun());
    EXPECT_TRUE(c.ListItems().empty());
  }
  {
    // A non-empty row without any polygon: 157 once, no geometry worker.
    TGeomTable u({kSq, kSqRight, kSq});
    u.Rows.SetOutline(3, nullptr);
    u.Set(3, colIdEnt, QString());
    u.Set(3, colIdTeren, QStringLiteral("3"));
    TCheckGridSC c(tmSC);
    EXPECT_EQ(RunGeom(c, u.Rows), 1);
    EXPECT_EQ(GeomKeys(c), (std::multiset<TGeomKey>{{157, 0, 0}})) << Dump(c);
    EXPECT_EQ(c.PolyContur().Count(), 0);
  }
}

// The contour of drawn outlines (sector mode), by table: the messages of the
// contour test and what it leaves behind.
TEST(SectorContour, ContourCases) {
  std::vector<TPts> ring;  // eight squares around an empty middle one
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (i != 1 || j != 1) {
        const double x = i * 10, y = j * 10;
        ring.push_back({{x, y}, {x, y + 10}, {x + 10, y + 10}, {x + 10, y}});
      }
  struct Case {
    const char* Name;
    std::vector<TPts> Polys;
    bool AcceptGoluri;
    std::multiset<TGeomKey> Expected;
    double Area;  // of the contour; 0: none
    bool Integral;
    size_t Holes;
    bool AcceptIzolate = false;
  } cases[] = {
      {"one parcel", {kSq}, false, {}, 100, true, 0},
      {"one parcel and an empty row", {kSq, {}}, false, {}, 100, true, 0},
      {"three in a row", {kSq, kSqRight, {{20, 0}, {20, 10}, {30, 10}, {30, 0}}}, false, {}, 300, true, 0},
      {"corner touch: both isolated, no seed", {kSq, {{10, 10}, {10, 20}, {20, 20}, {20, 10}}}, false,
       {{174, 1, 1}, {174, 2, 2}}, 0, false, 0},
      {"courtyard", ring, false, {{189, 0, 0}}, 800, true, 1},
      {"courtyard accepted", ring, true, {}, 800, true, 0},
      // With isolated parcels accepted a contour with a hole is drawn but
      // is not whole: no area check.
      {"courtyard, isolated parcels accepted", ring, false, {{189, 0, 0}}, 800, false, 1, true},
      // A two-vertex outline is no figure: reported, and the contour grows
      // from the first real parcel that shares a side.
      {"degenerate first row", {{{0, 20}, {5, 20}}, kSq, kSqRight}, false, {{175, 1, 1}}, 200, true, 0},
  };
  for (const Case& k : cases) {
    TGeomTable t(k.Polys);
    TCheckGridSC c(tmSC);
    c.SetAcceptGoluri(k.AcceptGoluri);
    c.SetAcceptIzolate(k.AcceptIzolate);
    ASSERT_EQ(RunGeom(c, t.Rows), 1) << k.Name;
    EXPECT_EQ(GeomKeys(c, {174, 175, 176, 189, 1895, 299}), k.Expected) << k.Name << "\n" << Dump(c);
    if (k.Area > 0) {
      ASSERT_GT(c.PolyContur().Count(), 2) << k.Name;
      EXPECT_NEAR(c.PolyContur().Area(), k.Area, 1e-6) << k.Name;
      EXPECT_FALSE(c.PolyContur().NeedReversedOrientCW()) << k.Name;
    } else {
      EXPECT_EQ(c.PolyContur().Count(), 0) << k.Name;
    }
    EXPECT_EQ(c.IntegralPolyCnt(), k.Integral) << k.Name;
    EXPECT_EQ(c.LstPolyErr().size(), k.Holes) << k.Name;
  }
}

// Neighbours whose common boundary is drawn with different vertices on the
// two sides: the boundary is shared all the same (no 174), and a vertex of
// one on the other's side is reported once, at that point.
TEST(SectorContour, BoundaryDrawnWithUnequalSidesIsShared) {
  struct Case {
    const char* Name;
    std::vector<TPts> Polys;
    std::multiset<TGeomKey> Expected;
    double Area;
  } cases[] = {
      {"a vertex on the neighbour's side", {kSq, {{10, 0}, {10, 5}, {10, 10}, {20, 10}, {20, 0}}}, {{171, 2, 1}}, 200},
      {"a vertex on the neighbour's side, three parcels",
       {kSq, {{10, 0}, {10, 5}, {10, 10}, {20, 10}, {20, 0}}, {{20, 0}, {20, 10}, {30, 10}, {30, 0}}},
       {{171, 2, 1}},
       300},
  };
  for (const Case& k : cases) {
    TGeomTable t(k.Polys);
    TCheckGridSC c(tmSC);
    ASSERT_EQ(RunGeom(c, t.Rows), 1) << k.Name;
    EXPECT_EQ(GeomKeys(c), k.Expected) << k.Name << "\n" << Dump(c);
    ASSERT_GT(c.PolyContur().Count(), 2) << k.Name << "\n" << Dump(c);
    EXPECT_NEAR(c.PolyContur().Area(), k.Area, 1e-6) << k.Name;
  }
  // Sides that overlap along part of their length only (a neighbour set off
  // along the common line): a common boundary too.
  EXPECT_TRUE(SidesOverlap({10, 10, 0}, {10, 0, 0}, {10, 5, 0}, {10, 15, 0}));
  EXPECT_TRUE(SidesOverlap({10, 10, 0}, {10, 0, 0}, {10, 2, 0}, {10, 3, 0}));
  // Touching at one end, parallel apart, crossing: not common.
  EXPECT_FALSE(SidesOverlap({10, 10, 0}, {10, 0, 0}, {10, 10, 0}, {10, 20, 0}));
  EXPECT_FALSE(SidesOverlap({10, 10, 0}, {10, 0, 0}, {10.01, 2, 0}, {10.01, 8, 0}));
  EXPECT_FALSE(SidesOverlap({10, 10, 0}, {10, 0, 0}, {5, 5, 0}, {15, 5, 0}));
}

TEST(SectorContour, HoleMessageNamesItsAreaAndAPointInside) {
  std::vector<TPts> ring;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (i != 1 || j != 1) ring.push_back({{i * 10.0, j * 10.0}, {i * 10.0, j * 10.0 + 10}, {i * 10.0 + 10, j * 10.0 + 10}, {i * 10.0 + 10, j * 10.0}});
  TGeomTable t(ring);
  TCheckGridSC c(tmSC);
  RunGeom(c, t.Rows);
  QString text;
  const TMsgItem* m = FindMsg(c, 189, &text);
  ASSERT_NE(m, nullptr) << Dump(c);
  EXPECT_EQ(m->Col, int(colImobil));
  EXPECT_TRUE(m->UseMark);
  EXPECT_GT(m->PX1, kX0 + 10);
  EXPECT_LT(m->PX1, kX0 + 20);
  EXPECT_GT(m->PY1, kY0 + 10);
  EXPECT_LT(m->PY1, kY0 + 20);
  EXPECT_TRUE(text.contains(U("neacoperită de 100.0000 mp"))) << text.toStdString();
  ASSERT_EQ(c.LstPolyErr().size(), 1u);
  EXPECT_NEAR(c.LstPolyErr()[0]->Area(), 100, 1e-6);
}

TEST(SectorContour, TheFirstErrorStopsTheRunAndNothingIsDone) {
  // Two overlapping pairs: several findings, each test stops at its first.
  TGeomTable t({kSq, {{9, 1}, {9, 9}, {19, 9}, {19, 1}}, {{40, 0}, {50, 10}, {50, 0}, {40, 10}}});
  TCheckGridSC c(tmSC);
  c.SetStopAtFirstError(true);
  ASSERT_EQ(RunGeom(c, t.Rows), 1);
  std::map<int, int> perNumber;
  for (const auto& [n, r, rn] : GeomKeys(c)) ++perNumber[n];
  EXPECT_GE(c.CountMsgErr(), 1);
  // At most one finding per worker before they see the flag.
  EXPECT_LE(c.CountMsgErr(), 8) << Dump(c);
  for (const auto& [n, k] : perNumber) EXPECT_EQ(k, 1) << n;
  EXPECT_FALSE(c.AllDone());
  EXPECT_FALSE(c.IsValid());
}

// A grid of w x h unit parcels of side 10 (rows in order).
std::vector<TPts> Grid(int w, int h) {
  std::vector<TPts> out;
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) {
      const double x = i * 10, y = j * 10;
      out.push_back({{x, y}, {x, y + 10}, {x + 10, y + 10}, {x + 10, y}});
    }
  return out;
}

TEST(SectorRun, StopEndsEveryWorkerOnceAndTheCompletionOnce) {
  TGeomTable t(Grid(20, 20));
  TCheckGridSC c(tmSC);
  std::mutex m;
  std::map<int, int> refused;  // per worker: polls answered "stop"
  std::atomic<int> polls{0};
  c.PollHook = [&](int, int worker) {
    if (++polls == 200) c.Stop();
    if (!c.Running()) {
      std::lock_guard<std::mutex> l(m);
      ++refused[worker];
    }
  };
  int done = 0;
  bool allDoneSeen = true;
  c.StartCheckAll(t.Rows, 1, t.Rows.RowCount() - 1, 5, false, true, true, false, true, false, [&](TCheckEngine* e) {
    ++done;
    allDoneSeen = e->AllDone();
  });
  c.WaitForWorkers();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(allDoneSeen);
  EXPECT_FALSE(c.AllDone());
  EXPECT_FALSE(c.IsValid());
  for (const auto& [w, k] : refused) EXPECT_EQ(k, 1) << "worker " << w;
  EXPECT_FALSE(refused.empty());
}

TEST(SectorRun, AFailedWorkerGives300WithItsIndex) {
  for (int worker : {8, 12, 15}) {
    TGeomTable t({kSq, kSqRight});
    TCheckGridSC c(tmSC);
    c.PollHook = [worker](int, int w) {
      if (w == worker) throw std::runtime_error("injected");
    };
    TShownErrors shown;
    ASSERT_EQ(RunGeom(c, t.Rows), 1);
    EXPECT_EQ(c.ExceptionIdx(), worker);
    EXPECT_FALSE(c.AllDone());
    EXPECT_FALSE(c.IsValid());
    ASSERT_EQ(shown.Errors.size(), 1) << worker;
    EXPECT_TRUE(shown.Errors[0].contains(QStringLiteral("injected"))) << shown.Errors[0].toStdString();
    EXPECT_TRUE(shown.Errors[0].contains(QStringLiteral("(%1)").arg(worker))) << shown.Errors[0].toStdString();
  }
  // Out of memory in the contour is the contour's own message, not a failure.
  TGeomTable t({kSq, kSqRight});
  TCheckGridSC c(tmSC);
  c.PollHook = [](int, int w) {
    if (w == 15) throw std::bad_alloc();
  };
  TShownErrors shown;
  RunGeom(c, t.Rows);
  EXPECT_EQ(GeomKeys(c), (std::multiset<TGeomKey>{{299, 0, 0}}));
  EXPECT_EQ(c.ExceptionIdx(), 0);
  EXPECT_TRUE(shown.Errors.isEmpty());
  EXPECT_TRUE(c.AllDone());
}

}  // namespace
}  // namespace plovit::cadastre::sc

namespace plovit::cadastre::sc {
namespace {

using namespace test;
using checktest::TShownErrors;

// A UAT table: one sector contour per row (column 1), its number and locality.
struct TUatGeomTable {
  TMemRowStore Rows;
  TUatGeomTable(const std::vector<TPts>& contours, const QStringList& localities = {})
      : Rows(13, int(contours.size()) + 1) {
    for (int c = 1; c < 13; ++c) Rows.SetCell(c, 0, QStringLiteral("Col%1").arg(c));
    for (size_t i = 0; i < contours.size(); ++i) {
      const int r = int(i) + 1;
      Rows.SetCell(colIdEnt, r, QStringLiteral("S%1").arg(r));
      Rows.SetCell(colUatNrSect, r, QString::number(r));
      if (i < size_t(localities.size())) Rows.SetCell(colUatLoc, r, localities[qsizetype(i)]);
      if (!contours[i].empty()) Rows.SetOutline(r, Outline(Off(contours[i])));
    }
  }
};

TPts Rect(double x, double y, double w, double h) { return {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}}; }

TEST(UnitGeometry, IsolatedSectorsAcceptedGiveTheOutlineAnd570) {
  TUatGeomTable t({Rect(0, 0, 10, 10), Rect(10, 0, 10, 10), Rect(100, 0, 10, 10)}, {"A", "A", "B"});
  TCheckGridSC c(tmUAT);
  c.SetAcceptIzolate(true);
  ASSERT_EQ(RunGeom(c, t.Rows), 1);
  EXPECT_EQ(GeomKeys(c, {174, 176, 570, 1896}), (std::multiset<TGeomKey>{{570, 0, 0}})) << Dump(c);
  EXPECT_GT(c.PolyContur().Count(), 2);
  EXPECT_FALSE(c.IntegralPolyCnt());
  EXPECT_TRUE(c.LstLocName().isEmpty());
  EXPECT_TRUE(c.IsValid());  // a warning only
  // Not accepted: each isolated sector is an error.
  TCheckGridSC d(tmUAT);
  RunGeom(d, t.Rows);
  EXPECT_EQ(GeomKeys(d, {174, 570}), (std::multiset<TGeomKey>{{174, 3, 3}})) << Dump(d);
}

// Isolated sectors accepted but none isolated: the contour, its area check
// and the localities' outlines as without the option.
TEST(UnitGeometry, JoinedSectorsGiveTheContourAndEachLocalitysOutline) {
  const std::vector<TPts> sectors{Rect(0, 0, 10, 10), Rect(10, 0, 10, 10), {{0, 10}, {0, 20}, {20, 20}, {20, 10}, {10, 10}}};
  for (bool accept : {false, true}) {
    TUatGeomTable t(sectors, {"B", "B", "A"});
    TCheckGridSC c(tmUAT);
    c.SetAcceptIzolate(accept);
    ASSERT_EQ(RunGeom(c, t.Rows), 1);
    EXPECT_TRUE(GeomKeys(c).empty()) << accept << "\n" << Dump(c);
    EXPECT_NEAR(c.PolyContur().Area(), 400, 1e-6) << accept;
    EXPECT_TRUE(c.IntegralPolyCnt()) << accept;
    ASSERT_EQ(c.LstLocName(), (QStringList{"A", "B"})) << accept;
    ASSERT_EQ(c.LstLocPoly().size(), 2u);
    ASSERT_TRUE(c.LstLocPoly()[0] && c.LstLocPoly()[1]) << accept;
    EXPECT_NEAR(c.LstLocPoly()[0]->Area(), 200, 1e-6);
    EXPECT_NEAR(c.LstLocPoly()[1]->Area(), 200, 1e-6);
    EXPECT_TRUE(c.IsValid()) << accept;
  }
}

TEST(UnitGeometry, HoleInTheUnitGives1890OnColumn1) {
  std::vector<TPts> ring;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (i != 1 || j != 1) ring.push_back(Rect(i * 10.0, j * 10.0, 10, 10));
  TUatGeomTable t(ring);
  TCheckGridSC c(tmUAT);
  RunGeom(c, t.Rows);
  QString text;
  const TMsgItem* m = FindMsg(c, 1890, &text);
  ASSERT_NE(m, nullptr) << Dump(c);
  EXPECT_EQ(m->Col, int(colIdEnt));
  EXPECT_TRUE(text.contains(U("Conturul UAT-ului conţine un gol cu o suprafaţă neacoperită de 100.0000 mp"))) << text.toStdString();
}

TEST(UnitRun, MissingFilesAndContoursEndTheRunBeforeAnyTest) {
  QTemporaryDir dir;
  TUatGeomTable t({Rect(0, 0, 10, 10), {}, Rect(20, 0, 10, 10)});
  t.Rows.SetCell(colUatFile, 1, dir.filePath(QStringLiteral("nu1.xml")));
  t.Rows.SetCell(colUatFile, 3, dir.filePath(QStringLiteral("nu3.xml")));
  TCheckGridSC c(tmUAT);
  ASSERT_EQ(RunSC(c, t.Rows, 1, -1, false, true, true), 1);
  EXPECT_EQ(Keys(c), (std::vector<TKey>{{141, mtError, 2, colIdEnt, 2},
                                         {2971, mtError, 1, colUatFile, 1},
                                         {2971, mtError, 3, colUatFile, 3}}));
  // No group caption lines: only the three messages.
  EXPECT_EQ(c.ListItems().size(), 3u);
  EXPECT_FALSE(c.IsValid());
}

// A failure inside a data test of a unit is reported (300 with the test's
// number) and the run is not valid.
TEST(UnitRun, AFailedDataTestGives300AndAnInvalidRun) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("s1.xml"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  TUatGeomTable t({Rect(0, 0, 10, 10), Rect(10, 0, 10, 10)});
  t.Rows.SetCell(colUatFile, 1, file);
  TCheckGridSC c(tmUAT);
  c.PollHook = [](int group, int) {
    if (group == pntDateExist) throw std::runtime_error("injected");
  };
  TShownErrors shown;
  int done = 0;
  c.StartCheckAll(t.Rows, 1, 2, 5, false, true, true, false, true, false, [&](TCheckEngine*) { ++done; });
  c.WaitForWorkers();
  for (int i = 0; i < 50 && done == 0; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(c.AllDone());
  EXPECT_FALSE(c.IsValid());
  EXPECT_EQ(c.ExceptionIdx(), 6);
  ASSERT_EQ(shown.Errors.size(), 1);
  EXPECT_TRUE(shown.Errors[0].contains(QStringLiteral("injected"))) << shown.Errors[0].toStdString();
  EXPECT_TRUE(shown.Errors[0].contains(QStringLiteral("(6)"))) << shown.Errors[0].toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::sc

namespace plovit::cadastre::sc {
namespace {

using namespace test;

// The geometry group sorted at the end: by kind and number with the
// option, else by text in natural order (row 9 before row 10).
TEST(SectorRun, GeometryMessagesSortedAtTheEnd) {
  std::vector<TPts> polys;
  for (int i = 0; i < 12; ++i) polys.push_back(Rect(100.0 * i, 0, 10, 10));
  polys[8] = {{800, 0}, {810, 10}, {810, 0}, {800, 10}};                    // row 9: 170
  polys[9] = {{900, 0}, {900, 10}, {910, 10}, {910, 0}, {915, 0}, {910, 0}};  // row 10: 188
  polys[10] = {{1000, 0}, {1010, 10}, {1010, 0}, {1000, 10}};               // row 11: 170
  for (bool ord : {false, true}) {
    TGeomTable t(polys);
    TCheckGridSC c(tmSC);
    c.SetOrdMsgErrTip(ord);
    RunGeom(c, t.Rows);
    std::vector<std::pair<int, int>> got;  // (number, row) of 170 and 188 in list order
    for (const auto& e : c.ListItems())
      if (e.Item && (e.Item->MsgNumber == 170 || e.Item->MsgNumber == 188))
        got.push_back({e.Item->MsgNumber, static_cast<const TMsgItem*>(e.Item.get())->Row});
    const std::vector<std::pair<int, int>> expected =
        ord ? std::vector<std::pair<int, int>>{{170, 9}, {170, 11}, {188, 10}}
            : std::vector<std::pair<int, int>>{{170, 9}, {188, 10}, {170, 11}};
    EXPECT_EQ(got, expected) << ord << "\n" << Dump(c);
  }
}

}  // namespace
}  // namespace plovit::cadastre::sc

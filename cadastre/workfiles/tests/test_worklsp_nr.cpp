// Where a number goes: the street front of an immovable (own street's road,
// the largest road without street, the free sides), the point on it and its
// direction for numbers inside and outside, and the placement next to the
// labels for every kind, against points worked out by hand.
#include "WorkTestKit.h"

#include "WorkLspNr.h"
#include "WorkPoints.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

constexpr double kPi = 3.14159265358979323846;

TPoly2D NrPoly(std::initializer_list<std::pair<double, double>> pts) {
  TPoly2D p;
  for (const auto& [x, y] : pts) p.AddPoint(x, y);
  p.SetClosed(true);
  return p;
}

TNrPostRowInfo NrRow(const QString& street, uint8_t categ, const QString& nr, TPoly2D poly) {
  TNrPostRowInfo r;
  r.Street = street, r.Categ = categ, r.DestTeren = 1, r.NrPost = nr, r.Poly = std::move(poly);
  return r;
}

// Row 1: the property 0..10 x 0..10; row 2: the road below it (its top side
// runs through both properties' corners); row 3: the neighbour 10..20.
std::vector<TNrPostRowInfo> NrStreetRows(const QString& s1, const QString& road, const QString& s3) {
  std::vector<TNrPostRowInfo> rows(1);
  rows.push_back(NrRow(s1, 3, QStringLiteral("5"), NrPoly({{0, 0}, {10, 0}, {10, 10}, {0, 10}})));
  rows.push_back(NrRow(road, 4, QString(), NrPoly({{-10, -6}, {20, -6}, {20, 0}, {10, 0}, {0, 0}, {-10, 0}})));
  rows.push_back(NrRow(s3, 3, QStringLiteral("7"), NrPoly({{10, 0}, {20, 0}, {20, 10}, {10, 10}})));
  return rows;
}

void ExpectPt(const TPt2DRec& p, double x, double y, const char* what) {
  EXPECT_NEAR(p.X, x, 1e-9) << what;
  EXPECT_NEAR(p.Y, y, 1e-9) << what;
}

}  // namespace

TEST(WorkLspNr, SharedSidesOnlyForNumberedTownRows) {
  auto rows = NrStreetRows(QStringLiteral("LALELOR"), QStringLiteral("LALELOR"), QString());
  rows[3].NrPost.clear();  // not numbered: its sides are only found from row 1
  TOverlapLat ov;
  ASSERT_TRUE(NrPostSharedSides(rows, true, ov));
  EXPECT_EQ(ov.Count(), 4 + 6 + 4);
  EXPECT_TRUE(ov.IsLatOverlap(1, 0));   // the bottom side on the road
  EXPECT_TRUE(ov.IsLatOverlap(1, 1));   // the right side on the neighbour
  EXPECT_FALSE(ov.IsLatOverlap(1, 2));
  EXPECT_TRUE(ov.IsPolyOverlap(2, 1));  // marked on both sides
  EXPECT_FALSE(ov.IsPolyOverlap(3, 2));  // row 3 looked up nothing
  // Without the search only the side counts are there; a stop ends it.
  TOverlapLat bare;
  ASSERT_TRUE(NrPostSharedSides(rows, false, bare));
  EXPECT_FALSE(bare.IsLatOverlap(1, 0));
  TOverlapLat stopped;
  EXPECT_FALSE(NrPostSharedSides(rows, true, stopped, [] { return false; }));
  // An extravilan row looks up nothing either.
  rows[1].DestTeren = 0;
  TOverlapLat extra;
  NrPostSharedSides(rows, true, extra);
  EXPECT_FALSE(extra.IsLatOverlap(1, 0));
}

TEST(WorkLspNr, FrontOnTheOwnStreetGivesPointsOutsideAndInside) {
  auto rows = NrStreetRows(QStringLiteral("LALELOR"), QStringLiteral("LALELOR"), QStringLiteral("LALELOR"));
  TOverlapLat ov;
  NrPostSharedSides(rows, true, ov);
  EXPECT_EQ(NrPostOwnStreetRoad(rows, 1, ov), 2);
  TPoly2D front;
  ASSERT_EQ(NrPostStreetFront(rows, 1, ov, front), nfkOwnStreet);
  ASSERT_EQ(front.Count(), 2);
  // C = (5, 5); the line through the middle (5, 0) crosses the front there;
  // the normal away from C points south, the text runs east.
  TNrPostFrontPoint fp;
  ASSERT_TRUE(NrPostFrontPoint(front, {5, 5, 0}, fp));
  EXPECT_TRUE(fp.Crossed);
  ExpectPt(fp.At, 5, 0, "crossing");
  EXPECT_NEAR(fp.Dir, 3 * kPi / 2, 1e-9);
  EXPECT_NEAR(std::sin(fp.TextAngle), 0, 1e-9);
  EXPECT_NEAR(std::cos(fp.TextAngle), 1, 1e-9);
  ExpectPt(NrPostFrontPos(fp, 3, false), 5, -3, "outside (kind 6)");
  ExpectPt(NrPostFrontPos(fp, 3, true), 5, 3, "inside (kind 5)");
}

TEST(WorkLspNr, FrontWithoutOwnRoadFollowsTheFreeSides) {
  // The road bears another street: the front is the free run of sides 2, 3
  // (the top and the left side); the line from C through its middle...
  auto rows = NrStreetRows(QStringLiteral("TEILOR"), QStringLiteral("LALELOR"), QString());
  TOverlapLat ov;
  NrPostSharedSides(rows, true, ov);
  EXPECT_EQ(NrPostOwnStreetRoad(rows, 1, ov), -1);
  TPoly2D front;
  ASSERT_EQ(NrPostStreetFront(rows, 1, ov, front), nfkFreeSides);
  ASSERT_EQ(front.Count(), 3);
  ExpectPt(front.GetPoint(0), 10, 10, "free run start");
  ExpectPt(front.GetPoint(2), 0, 0, "free run end");
  // ... the middle (5, 5) is C itself: the line then runs east and meets the
  // left side at (0, 5), the number moves west.
  TNrPostFrontPoint fp;
  ASSERT_TRUE(NrPostFrontPoint(front, {5, 5, 0}, fp));
  ExpectPt(fp.At, 0, 5, "crossing");
  EXPECT_NEAR(fp.Dir, kPi, 1e-9);
  ExpectPt(NrPostFrontPos(fp, 2, false), -2, 5, "outside");
  // A property whose only neighbour is a road of another street: free
  // sides 1 to 3, middle (5, 0), the line crosses the top side at (5, 10).
  std::vector<TNrPostRowInfo> two(rows.begin(), rows.begin() + 3);
  TOverlapLat ov2;
  NrPostSharedSides(two, true, ov2);
  ASSERT_EQ(NrPostStreetFront(two, 1, ov2, front), nfkFreeSides);
  ASSERT_TRUE(NrPostFrontPoint(front, {5, 5, 0}, fp));
  ExpectPt(fp.At, 5, 10, "top crossing");
  EXPECT_NEAR(fp.Dir, kPi / 2, 1e-9);
  EXPECT_NEAR(std::cos(fp.TextAngle), 1, 1e-9);  // the top side runs west: turned upright
  ExpectPt(NrPostFrontPos(fp, 3, false), 5, 13, "beyond the top");
}

TEST(WorkLspNr, UnnamedRowsTakeTheLargestUnnamedRoad) {
  // Row 1 without street between a small unnamed road (east, area 60), a
  // large one (south, area 180) and a named road (north, area 300).
  std::vector<TNrPostRowInfo> rows(1);
  rows.push_back(NrRow(QString(), 3, QStringLiteral("1"), NrPoly({{0, 0}, {10, 0}, {10, 10}, {0, 10}})));
  rows.push_back(NrRow(QString(), 4, QString(), NrPoly({{10, 0}, {16, 0}, {16, 10}, {10, 10}})));
  rows.push_back(NrRow(QString(), 4, QString(), NrPoly({{-10, -6}, {20, -6}, {20, 0}, {10, 0}, {0, 0}, {-10, 0}})));
  rows.push_back(NrRow(QStringLiteral("MARE"), 4, QString(), NrPoly({{0, 10}, {10, 10}, {10, 40}, {0, 40}})));
  TOverlapLat ov;
  NrPostSharedSides(rows, true, ov);
  EXPECT_EQ(NrPostLargestRoad(rows, 1, ov, true), 3);
  EXPECT_EQ(NrPostLargestRoad(rows, 1, ov, false), 4);
  TPoly2D front;
  ASSERT_EQ(NrPostStreetFront(rows, 1, ov, front), nfkUnnamedRoad);
  TNrPostFrontPoint fp;
  ASSERT_TRUE(NrPostFrontPoint(front, {5, 5, 0}, fp));
  ExpectPt(fp.At, 5, 0, "on the large road");
  // Every side shared, none with a road of its street or an unnamed one: no front.
  rows[1].Street = QStringLiteral("ALTA");
  rows.push_back(NrRow(QString(), 3, QString(), NrPoly({{-10, 0}, {0, 0}, {0, 10}, {-10, 10}})));
  TOverlapLat full;
  NrPostSharedSides(rows, true, full);
  EXPECT_EQ(NrPostStreetFront(rows, 1, full, front), nfkNone);
  EXPECT_FALSE(NrPostFrontPoint(front, {5, 5, 0}, fp));
}

// ---- next to the labels

namespace {

// A sector work of one row: a 10 x 10 square, land identifier "17",
// holders when withHolders; labels level, framed number, height 2, frame 0.5.
struct NrWork {
  TFileDocCad doc{true};
  TPoly2D poly = NrPoly({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  explicit NrWork(bool withHolders) {
    doc.SetStringsGridRowsSize(2);
    doc.OwnRows().SetCell(wcIdTeren, 1, QStringLiteral("17"));
    if (withHolders) doc.OwnRows().SetCell(wcPersoane, 1, QStringLiteral("x"));
    auto& o = doc.OptSectCad();
    o.DrawIdTeren = true, o.IncIdTeren = true, o.DrawOrizEti = true, o.DrawPers = true;
    o.PozAutoEti = false, o.DrawInfoSupl = false;
  }
  TPt2DRec At(int kind, double procDist = 50) {
    TPt2DRec p;
    double a = -1;
    GetNrLabelPos(doc, 1, poly, QString(), false, kind, 2, 1, 0.5, procDist, p, a);
    EXPECT_NEAR(a, 0, 1e-12);
    return p;
  }
};

}  // namespace

TEST(WorkLspNr, LabelPlacementOfEveryKind) {
  double cx, cy, co;
  NrPoly({{0, 0}, {10, 0}, {10, 10}, {0, 10}}).CalcCentroid(cx, cy, co);
  ASSERT_NEAR(cx, 5, 1e-9);
  ASSERT_NEAR(cy, 5, 1e-9);
  // One label (the number) at the centre: above it starts half a height
  // plus the frame higher (6.5) and goes half way to the top side.
  NrWork one(false);
  ExpectPt(one.At(1), 5, 8.25, "above");
  ExpectPt(one.At(2), 5, 1.75, "below: the number label when alone");
  ExpectPt(one.At(3), 2.5, 5, "left of the centre");
  ExpectPt(one.At(4), 7.5, 5, "right of the centre");
  ExpectPt(one.At(4, 100), 10, 5, "right, the whole way");
  ExpectPt(one.At(0), 5, 5, "the centre");
  ExpectPt(one.At(9), 5, 5, "another kind: the centre");
  // Number and name: the number at 7.75, the name at 4.25.
  NrWork two(true);
  ExpectPt(two.At(1), 5, 9.625, "above the number");
  ExpectPt(two.At(2), 5, 1.625, "below the name");
  // An empty polygon: 0,0.
  TPt2DRec p{1, 1, 0};
  double a = 1;
  GetNrLabelPos(one.doc, 1, TPoly2D(), QString(), false, 1, 2, 1, 0.5, 50, p, a);
  ExpectPt(p, 0, 0, "empty");
  EXPECT_EQ(a, 0);
}

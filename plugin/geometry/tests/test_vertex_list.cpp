// The vertex list's edits, measures, point queries, cuts and label gaps on
// the small outlines that show each rule.
#include "GeometryTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plovit::plugin;
using namespace plovit::plugin::testkit;

namespace {
const double kPi = std::acos(-1.0);

void ExpectVertices(const VertexList& l, std::vector<std::array<double, 3>> want, double tol = 1e-12) {
  ASSERT_EQ(l.Count(), static_cast<int>(want.size()));
  for (size_t i = 0; i < want.size(); ++i)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(l.vertices[i].x * (k == 0) + l.vertices[i].y * (k == 1) +
                                                l.vertices[i].bulge * (k == 2),
                                            want[i][static_cast<size_t>(k)], tol)
                                    << "vertex " << i << " field " << k;
}
}  // namespace

TEST(VertexListEdit, AppendDropsRepeatsAndNotesArcs) {
  VertexList l;
  l.Reset();
  l.AppendVertex(0, 0, 0);
  l.AppendVertex(0, 0.000000001, 0);
  l.AppendVertex(1, 0, 0);
  EXPECT_EQ(l.Count(), 2);
  EXPECT_EQ(l.hasArcs, 0);
  l.AppendVertex(1, 0, 0.5);
  EXPECT_EQ(l.hasArcs, 1);
  EXPECT_EQ(l.V(1).bulge, 0);
  EXPECT_EQ(l.colour, 256);
  EXPECT_EQ(l.ltScale, 1.0);
}

TEST(VertexListEdit, ReverseKeepsEveryArc) {
  VertexList l = MakeList({{0, 0, 0.5}, {1, 0, 0}, {1, 1, 0}}, false);
  l.Reverse();
  ExpectVertices(l, {{1, 1, 0}, {1, 0, -0.5}, {0, 0, 0}});
  VertexList c = MakeList({{0, 0, 0.5}, {4, 0, 0}, {4, 3, -0.3}, {0, 3, 0.2}}, true);
  const double before = c.ComputeArea();
  c.Reverse();
  EXPECT_NEAR(c.ComputeArea(), before, 1e-9);
  c.Reverse();
  ExpectVertices(c, {{0, 0, 0.5}, {4, 0, 0}, {4, 3, -0.3}, {0, 3, 0.2}});
}

TEST(VertexListEdit, SimplifyMergesContinuingSegmentsOnly) {
  VertexList l = MakeList({{0, 0}, {1, 0}, {2, 0}, {2, 1}}, false);
  l.Simplify(1e-6);
  ExpectVertices(l, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}});
  VertexList sq = MakeList({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  sq.Simplify(1e-6);
  EXPECT_EQ(sq.Count(), 4);
  EXPECT_NEAR(sq.ComputeArea(), 100, 1e-9);
  const double q = std::tan(kPi / 8);  // two quarter arcs of the unit circle
  VertexList arcs = MakeList({{1, 0, q}, {0, 1, q}, {-1, 0, 0}}, false);
  arcs.Simplify(1e-6);
  ASSERT_EQ(arcs.Count(), 2);
  EXPECT_NEAR(arcs.V(0).bulge, 1, 1e-9);
  // a straight and an arc segment stay apart
  VertexList mixed = MakeList({{0, 0, 0}, {1, 0, 0.2}, {2, 0, 0}}, false);
  mixed.Simplify(1e-6);
  EXPECT_EQ(mixed.Count(), 3);
}

TEST(VertexListEdit, RepeatsRotationChainsAndIndexes) {
  VertexList l = MakeList({{0, 0}, {1, 0}, {1, 1}}, true);
  l.vertices.push_back({0, 0, 0, 0, 0});  // read from a drawing with the first vertex repeated
  l.RemoveRepeated(1e-8);
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(l.V(2).x, 1);
  VertexList open = MakeList({{0, 0}, {1, 0}, {1, 1}}, false);
  open.RotateStartTo({1, 0});
  EXPECT_EQ(open.V(0).x, 0);
  l.RotateStartTo({1, 1});
  ExpectVertices(l, {{1, 1, 0}, {0, 0, 0}, {1, 0, 0}});
  EXPECT_EQ(l.NextIndex(2), 0);
  EXPECT_EQ(open.NextIndex(2), 3);
  EXPECT_EQ(open.PreviousIndex(0), -1);
  EXPECT_EQ(l.PreviousIndex(0), 2);
  VertexList chain;
  chain.Reset();
  EXPECT_EQ(chain.AddSegmentToChain({0, 0}, {1, 0}, 1e-8), 1);
  EXPECT_EQ(chain.AddSegmentToChain({1, 0}, {2, 0}, 1e-8), 1);
  EXPECT_EQ(chain.AddSegmentToChain({-1, 0}, {0, 0}, 1e-8), 1);
  EXPECT_EQ(chain.AddSegmentToChain({1, 0}, {2, 0}, 1e-8), 1);  // already there
  EXPECT_EQ(chain.AddSegmentToChain({5, 5}, {6, 6}, 1e-8), 0);
  ExpectVertices(chain, {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
}

TEST(VertexListEdit, TransformTakesTheElevationAlong) {
  VertexList l = MakeList({{1, 2}, {3, 4}}, false);
  l.elevation = 5;
  const double flip[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};  // the axes of normal (0,0,-1)
  l.Transform(flip, 1);
  ExpectVertices(l, {{-1, 2, 0}, {-3, 4, 0}});
  EXPECT_EQ(l.elevation, -5);
}

TEST(VertexListDraw, ClosedListsDropARepeatedLastVertex) {
  RecordingHost host;
  bool err = false;
  VertexList l = MakeList({{0, 0}, {1, 0}, {1, 1}}, true);
  l.vertices.push_back({0, 0, 0, 0, 0});
  l.DrawLwPolyline(host, err);
  ASSERT_EQ(host.polylines.size(), 1u);
  EXPECT_EQ(host.polylines[0].vertices.size(), 3u);
  EXPECT_EQ(host.polylines[0].props.closed, 1);
  VertexList two = MakeList({{0, 0}}, true);
  two.vertices.push_back({0, 0, 0, 0, 0});
  two.DrawLwPolyline(host, err);
  EXPECT_EQ(host.polylines.size(), 1u);
  host.refuse = true;
  l.DrawLwPolyline(host, err);
  EXPECT_TRUE(err);
  VertexList arc = MakeList({{0, 0, 1}, {20, 0}}, false);
  arc.DrawTemporary(host, 0);
  EXPECT_EQ(static_cast<int>(host.vectors.size()), ArcChordCount(10, kPi));
}

TEST(VertexListMeasure, AreaLengthAndExtentsWithArcs) {
  for (bool ccw : {true, false}) {
    VertexList sq = MakeList({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
    if (!ccw) sq.Reverse();
    EXPECT_NEAR(sq.ComputeArea(), 1, 1e-15);
  }
  VertexList out = MakeList({{0, 0, 1}, {1, 0}, {1, 1}, {0, 1}}, true);
  EXPECT_NEAR(out.ComputeArea(), 1 + kPi / 8, 1e-12);
  VertexList in = MakeList({{0, 0, -1}, {1, 0}, {1, 1}, {0, 1}}, true);
  EXPECT_NEAR(in.ComputeArea(), 1 - kPi / 8, 1e-12);
  VertexList half = MakeList({{0, 0, 1}, {2, 0}}, false);
  EXPECT_NEAR(half.ComputeLength(), kPi, 1e-12);
  half.ComputeExtents();
  EXPECT_NEAR(half.minY, -1, 1e-12);
  EXPECT_NEAR(half.maxY, 0, 1e-12);
  VertexList big = MakeList({{0, 0, 3}, {2, 0}}, false);  // beyond a half turn
  const double theta = 4 * std::atan(3.0), r = 1 / std::sin(theta / 2);
  EXPECT_NEAR(big.ComputeLength(), r * theta, 1e-9);
}

TEST(VertexListMeasure, LabelPointWidthAndStraightness) {
  VertexList r = MakeList({{0, 0}, {10, 0}, {10, 4}, {0, 4}}, true);
  r.ComputeExtents();
  r.ComputeLabelPlacement(0);
  EXPECT_NEAR(r.labelPoint.x, 5, 1e-12);
  EXPECT_NEAR(r.labelPoint.y, 2, 1e-12);
  EXPECT_NEAR(std::cos(r.labelAngle), 1, 1e-12);  // along the long side, upright (2pi is not reduced)
  EXPECT_NEAR(r.WidthAlong({5, 2}, 0), 10, 1e-9);
  EXPECT_NEAR(r.WidthAlong({5, 2}, kPi / 2), 4, 1e-9);
  EXPECT_NEAR(r.WidthAlong({5, 2}, 2 * kPi + kPi / 2), 4, 1e-9);  // a direction beyond a turn
  EXPECT_EQ(r.WidthAlong({50, 2}, 0), 0);
  // an L shape: the label goes to the middle of the inside interval
  VertexList l = MakeList({{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 10}, {0, 10}}, true);
  l.ComputeExtents();
  l.ComputeLabelPlacement(0);
  EXPECT_EQ(l.PointInPolygon(l.labelPoint, 1e-8), 1);
  EXPECT_EQ(MakeList({{0, 0}, {1, 0.5}, {2, 0}}, false).IsStraight(0.1) , 0);
  VertexList line = MakeList({{0, 0}, {1, 1}, {2, 2}}, false);
  EXPECT_EQ(line.IsStraight(1e-8), 1);
  VertexList circle = MakeList({{-2, 0, -0.41421356237309515}, {0, 2, -0.41421356237309515},
                                {2, 0, -0.41421356237309515}, {0, -2, -0.41421356237309515}},
                               true);
  circle.ArcsToChords();
  EXPECT_GT(circle.Count(), 4);
  EXPECT_EQ(circle.hasArcs, 0);
  for (const Point2 p : {Point2{-2, 0}, Point2{0, 2}, Point2{2, 0}, Point2{0, -2}}) EXPECT_GE(circle.FindVertex(p), 0);
}

TEST(VertexListQuery, PointInPolygonRules) {
  VertexList sq = MakeList({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  struct Row {
    Point2 p;
    int want;
  } rows[] = {{{5, 5}, 1}, {{10, 5}, 0}, {{10, 10}, 0}, {{15, 5}, -1}, {{5, 0}, 0}};
  for (const Row& r : rows) EXPECT_EQ(sq.PointInPolygon(r.p, 1e-8), r.want) << r.p.x << "," << r.p.y;
  EXPECT_EQ(MakeList({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false).PointInPolygon({5, 5}, 1e-8), -1);
  // the ray through a vertex that only touches it (both neighbours below)
  VertexList roof = MakeList({{0, 0}, {10, 0}, {10, 5}, {7, 8}, {4, 5}, {2, 9}, {0, 5}}, true);
  EXPECT_EQ(roof.PointInPolygon({2, 8}, 1e-8), 1);
  EXPECT_EQ(roof.PointInPolygon({3, 8}, 1e-8), -1);
  EXPECT_EQ(roof.PointInPolygon({1, 8}, 1e-8), -1);
  // the ray through a vertex where the outline crosses it
  VertexList diamond = MakeList({{5, 0}, {10, 5}, {5, 10}, {0, 5}}, true);
  EXPECT_EQ(diamond.PointInPolygon({2, 5}, 1e-8), 1);
  EXPECT_EQ(diamond.PointInPolygon({-2, 5}, 1e-8), -1);
  // the ray along a horizontal edge followed by more vertices on its line
  VertexList step = MakeList({{0, 0}, {10, 0}, {10, 4}, {8, 4}, {6, 4}, {6, 8}, {0, 8}}, true);
  EXPECT_EQ(step.PointInPolygon({2, 4}, 1e-8), 1);
  EXPECT_EQ(step.PointInPolygon({-2, 4}, 1e-8), -1);
  VertexList notch = MakeList({{0, 0}, {10, 0}, {10, 8}, {8, 8}, {8, 4}, {6, 4}, {6, 8}, {0, 8}}, true);
  EXPECT_EQ(notch.PointInPolygon({2, 4}, 1e-8), 1);
}

TEST(VertexListQuery, NearestSegmentsInsertionsAndSpans) {
  VertexList open = MakeList({{0, 0}, {10, 0}, {10, 10}}, false);
  Point2 foot;
  EXPECT_EQ(open.NearestSegment({-5, -1}, 1, 1e-8, &foot), 0);
  EXPECT_NEAR(foot.x, -5, 1e-12);
  EXPECT_EQ(open.NearestSegment({-5, -1}, 0, 1e-8, &foot), -1);
  EXPECT_EQ(open.NearestSegment({12, 15}, 1, 1e-8, &foot), 1);
  EXPECT_NEAR(foot.y, 15, 1e-12);
  VertexList arc = MakeList({{0, 0, 1}, {2, 0}}, false);
  const Point2 mid{1, -1};
  arc.InsertPointOnBoundary(mid);
  ASSERT_EQ(arc.Count(), 3);
  EXPECT_NEAR(arc.V(0).bulge, std::tan(kPi / 8), 1e-12);
  EXPECT_NEAR(arc.V(1).bulge, std::tan(kPi / 8), 1e-12);
  VertexList sq = MakeList({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  sq.InsertPointOnBoundary({10, 10});
  EXPECT_EQ(sq.Count(), 4);
  sq.InsertLineCrossings({5, -1}, {5, 11});
  EXPECT_EQ(sq.Count(), 6);
  EXPECT_NEAR(sq.ComputeArea(), 100, 1e-9);
  sq.ComputeExtents();
  Point2 p{4, 5}, q{6, 5}, op, oq;
  sq.SpanAcrossExtents(p, q, &op, &oq);
  const double d = std::sqrt(200.0);
  EXPECT_NEAR(p.x, 10 + d / 8, 1e-12);  // the right side is met first
  EXPECT_NEAR(q.x, -d / 8, 1e-12);
  EXPECT_NEAR(oq.x, -d / 8 - d / 4, 1e-12);
  EXPECT_NEAR(op.x, 10 + d / 8 + d / 4, 1e-12);
  Point2 perp;
  sq.PerpendicularPoint(2, 1, &perp);
  EXPECT_NEAR(perp.y, 2, 1e-12);
  EXPECT_TRUE(MakeList({{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 0.0}, {1, 0}, {1, -3}}, false)
                  .HasOverlapAlong({-1, 0}, {5, 0}));
}

TEST(VertexListCut, ByLineKeepsEachSide) {
  VertexList sq = MakeList({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  VertexList out;
  out.Reset();
  int count = 0;
  ASSERT_EQ(sq.CutByLine({5, -1}, {5, 11}, 1, &count, out), 1);
  EXPECT_EQ(count, 2);
  ExpectVertices(out, {{0, 0, 0}, {5, 0, 0}, {5, 10, 0}, {0, 10, 0}});
  ASSERT_EQ(sq.CutByLine({5, -1}, {5, 11}, 0, &count, out), 1);
  EXPECT_NEAR(out.ComputeArea(), 50, 1e-12);
  EXPECT_EQ(out.FindVertex({10, 10}) >= 0, true);
  EXPECT_EQ(sq.CutByLine({5, -1}, {5, 5}, 1, &count, out), 0);
  EXPECT_EQ(out.Count(), 0);
  ASSERT_EQ(sq.CutByLine({-1, -1}, {11, 11}, 1, &count, out), 1);  // through two vertices
  EXPECT_EQ(count, 2);
  EXPECT_NEAR(out.ComputeArea(), 50, 1e-12);
  // a half circle crossed twice keeps the outer arc pieces on their circle
  VertexList dome = MakeList({{0, 0}, {10, 0, 1}, {-10, 0}}, true);  // upper half disc of radius 10
  ASSERT_EQ(dome.CutByLine({-11, 6}, {11, 6}, 1, &count, out), 1);
  EXPECT_EQ(count, 2);
  const double h = 6, s = std::sqrt(100 - h * h);
  const double cap = 100 * std::acos(h / 10) - h * s;
  EXPECT_NEAR(out.ComputeArea(), 50 * kPi - cap, 1e-9);
  for (int i = 0; i < out.Count(); ++i) {
    ArcDef a;
    if (out.SegmentArc(i, &a)) { EXPECT_NEAR(a.radius, 10, 1e-9); }
  }
}

TEST(VertexListCut, ByListFollowsTheCuttingPolyline) {
  VertexList sq = MakeList({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  VertexList cut = MakeList({{-3, 2}, {-1, 2}, {5, 5}, {11, 2}, {13, 2}}, false);
  VertexList out;
  out.Reset();
  int count = 0;
  ASSERT_EQ(sq.CutByList(cut, 1, &count, out), 1);
  EXPECT_EQ(count, 2);
  EXPECT_GE(out.FindVertex({5, 5}), 0);
  EXPECT_NEAR(out.ComputeArea(), 25 + 0.5 * 10 * 2.5, 1e-9);  // below the polyline
  VertexList other;
  other.Reset();
  ASSERT_EQ(sq.CutByList(cut, 0, &count, other), 1);
  EXPECT_NEAR(out.ComputeArea() + other.ComputeArea(), 100, 1e-9);
  // a wedge held by two crossings on one side and the cutting list alone
  VertexList wedge = MakeList({{-2, 9.2}, {5, 5}, {-2, 0.8}}, false);
  ASSERT_EQ(sq.CutByList(wedge, 0, &count, other), 1);
  EXPECT_NEAR(other.ComputeArea(), 15, 1e-9);
  EXPECT_EQ(other.Count(), 3);
  ASSERT_EQ(sq.CutByList(wedge, 1, &count, out), 1);
  EXPECT_NEAR(out.ComputeArea(), 85, 1e-9);
  // lists that do not cross at least twice: the outline unchanged
  VertexList away = MakeList({{20, 20}, {30, 30}}, false);
  ASSERT_EQ(sq.CutByList(away, 1, &count, out), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(out.Count(), 4);
  VertexList a = sq, b = MakeList({{5, 5}, {15, 5}, {15, 15}, {5, 15}}, true);
  EXPECT_EQ(MarkMutualCrossings(a, b), 2);
  EXPECT_EQ(a.Count(), 6);
  EXPECT_EQ(b.Count(), 6);
  int flagged = 0;
  for (const ListVertex& v : a.vertices) flagged += v.crossing;
  EXPECT_EQ(flagged, 2);
}

TEST(VertexListCut, MarksOnOneArcKeepItsCircle) {
  MarkedVertexList m;
  m.Reset();
  m.AppendVertex(-10, 0, -1);  // the upper half circle of radius 10, clockwise
  m.AppendVertex(10, 0, 0);
  ArcDef arc;
  ASSERT_TRUE(m.SegmentArc(0, &arc));
  const Point2 p1 = ArcPointAt(arc, arc.start + arc.sweep / 3), p2 = ArcPointAt(arc, arc.start + 2 * arc.sweep / 3);
  m.MarkCrossing(p2, 0, 1);
  m.MarkCrossing(p1, 0, 1);
  m.ApplyMarks();
  ASSERT_EQ(m.Count(), 4);
  for (int i = 0; i < 3; ++i) {
    ArcDef part;
    ASSERT_TRUE(m.SegmentArc(i, &part));
    EXPECT_NEAR(part.radius, 10, 1e-9);
    EXPECT_NEAR(Dist2D(part.centre, arc.centre), 0, 1e-9);
    EXPECT_NEAR(part.sweep, arc.sweep / 3, 1e-9);
  }
  EXPECT_EQ(m.V(1).crossing + m.V(2).crossing, 2);
}

TEST(VertexListLabels, MarkersAndGaps) {
  VertexList line = MakeList({{0, 0}, {100, 0}}, false);
  line.ComputeLength();
  line.PlaceMarkersEvery(30, 5);
  ASSERT_EQ(line.markers.size(), 3u);
  EXPECT_NEAR(line.markers[2].x, 90, 1e-12);
  line.PlaceMarkersEvery(30, 15);
  EXPECT_EQ(line.markers.size(), 2u);
  // a length of whole spacings: nothing rests after the marker at 60 but
  // the spacing itself, so both markers stay
  VertexList whole = MakeList({{0, 0}, {45, 0}, {90, 0}}, false);
  whole.ComputeLength();
  whole.PlaceMarkersEvery(30, 5);
  ASSERT_EQ(whole.markers.size(), 2u);
  EXPECT_NEAR(whole.markers[1].x, 60, 1e-12);
  VertexList shortLine = MakeList({{0, 0}, {50, 0}}, false);
  shortLine.ComputeLength();
  shortLine.PlaceMarkersEvery(30, 1);
  ASSERT_EQ(shortLine.markers.size(), 1u);
  EXPECT_NEAR(shortLine.markers[0].x, 50 / 1.9, 1e-12);
  shortLine.PlaceMarkersEvery(30, 6);
  EXPECT_TRUE(shortLine.markers.empty());
  VertexList closed = MakeList({{0, 0}, {10, 0}, {0, 0.0000001}}, false);
  closed.PlaceEndMarkers();
  EXPECT_TRUE(closed.markers.empty());

  // an open line with two label boxes on its one long segment: three pieces
  RecordingHost host;
  bool err = false;
  line.PlaceMarkersEvery(30, 5);
  for (double cx : {30.0, 60.0}) {
    const Point2 corners[4] = {{cx - 2, -1}, {cx + 2, -1}, {cx + 2, 1}, {cx - 2, 1}};
    line.CollectLabelCrossings(corners, {cx, 0});
  }
  ASSERT_EQ(line.BuildGapSequence(), 1);
  line.DrawWithGaps(host, err);
  ASSERT_EQ(host.polylines.size(), 3u);
  for (const auto& piece : host.polylines) {
    ASSERT_EQ(piece.vertices.size(), 2u);
    EXPECT_LT(piece.vertices[0].x, piece.vertices[1].x);  // in the line's direction
  }
  // a closed line with one box: one piece round from the far side to the near side
  RecordingHost ring;
  VertexList sq = MakeList({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true);
  sq.ComputeLength();
  sq.PlaceMarkersEvery(15, 1);
  const Point2 box[4] = {{4, -1}, {6, -1}, {6, 1}, {4, 1}};
  sq.CollectLabelCrossings(box, {5, 0});
  ASSERT_EQ(sq.BuildGapSequence(), 1);
  sq.DrawWithGaps(ring, err);
  ASSERT_EQ(ring.polylines.size(), 1u);
  EXPECT_NEAR(ring.polylines[0].vertices.front().x, 6, 1e-12);
  EXPECT_NEAR(ring.polylines[0].vertices.back().x, 4, 1e-12);
  // a box the line does not enter: no crossings, the line is drawn whole
  VertexList far = MakeList({{0, 0}, {100, 0}}, false);
  far.ComputeLength();
  far.PlaceMarkersEvery(30, 5);
  const Point2 off[4] = {{28, 5}, {32, 5}, {32, 7}, {28, 7}};
  far.CollectLabelCrossings(off, {30, 6});
  EXPECT_EQ(far.BuildGapSequence(), 0);
}

namespace {

// A host whose offset records the distance it was given and answers with a
// fixed curve (or fails).
struct OffsetHost : RecordingHost {
  std::vector<double> distances;
  std::vector<ListVertex> curve;
  bool curveClosed = false;
  bool fail = false;
  bool OffsetPolyline(const std::vector<ListVertex>&, bool, double d, std::vector<ListVertex>& out,
                      bool& outClosed) override {
    distances.push_back(d);
    if (fail) return false;
    out = curve;
    outClosed = curveClosed;
    return true;
  }
};

}  // namespace

// The offset goes toward the picked side: on a closed list a positive distance
// (inward) for a pick inside and a negative one otherwise; on an open list a
// negative distance for a pick left of or on the nearest segment (the last
// segment for a pick nearest to the last vertex), whatever the caller's sign.
TEST(VertexListQuery, OffsetThroughSignFollowsThePick) {
  const VertexList square = MakeList({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  const VertexList ell = MakeList({{0, 0}, {10, 0}, {10, 10}}, false);
  struct Case {
    const char* what;
    const VertexList* list;
    Point2 pick;
    double d, want;
  } cases[] = {
      {"closed, inside", &square, {5, 5}, 2, 2},
      {"closed, inside, negative distance given", &square, {5, 5}, -2, 2},
      {"closed, outside", &square, {15, 5}, 2, -2},
      {"closed, on a side", &square, {10, 5}, 2, -2},
      {"open, left of the first segment", &ell, {5, 3}, 2, -2},
      {"open, right of the first segment", &ell, {5, -3}, -2, 2},
      {"open, on the first segment", &ell, {5, 0}, 2, -2},
      {"open, beyond the end, right of the last segment", &ell, {12, 12}, 2, 2},
      {"open, beyond the end, left of the last segment", &ell, {8, 12}, 2, -2},
  };
  for (const auto& c : cases) {
    OffsetHost host;
    host.curve = {{1, 1, 0, 0, 0}, {9, 1, 0, 0, 0}, {9, 9, 0, 0, 0}};
    VertexList out;
    EXPECT_EQ(c.list->OffsetThrough(host, c.pick, c.d, out), 1) << c.what;
    ASSERT_EQ(host.distances.size(), 1u) << c.what;
    EXPECT_EQ(host.distances[0], c.want) << c.what;
  }
}

// What the host gives back is the out list; no curve, or one of a single
// vertex, gives 0 with an empty list; a list of one vertex asks nothing.
TEST(VertexListQuery, OffsetThroughReadsBackTheHostsCurve) {
  const VertexList square = MakeList({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  OffsetHost host;
  host.curve = {{1, 1, 0, 0, 0}, {9, 1, 0.5, 0, 0}, {9, 9, 0, 0, 0}, {1, 9, 0, 0, 0}};
  host.curveClosed = true;
  VertexList out = MakeList({{50, 50}, {60, 60}}, false);
  out.layer = u"CUT";
  ASSERT_EQ(square.OffsetThrough(host, {5, 5}, 1, out), 1);
  ExpectVertices(out, {{1, 1, 0}, {9, 1, 0.5}, {9, 9, 0}, {1, 9, 0}});
  EXPECT_EQ(out.closed, 1);
  EXPECT_TRUE(out.layer == u"CUT");  // the list's other properties stay

  host.curve = {{1, 1, 0, 0, 0}};
  EXPECT_EQ(square.OffsetThrough(host, {5, 5}, 1, out), 0);
  EXPECT_EQ(out.Count(), 0);
  host.fail = true;
  out = MakeList({{50, 50}, {60, 60}}, false);
  EXPECT_EQ(square.OffsetThrough(host, {5, 5}, 1, out), 0);
  EXPECT_EQ(out.Count(), 0);

  OffsetHost untouched;
  EXPECT_EQ(MakeList({{0, 0}}, false).OffsetThrough(untouched, {1, 1}, 1, out), 0);
  EXPECT_TRUE(untouched.distances.empty());
}

// The 3D polyline's own operations and the draping's pieces: repeats,
// ellipse arcs, arcs as chords with heights along their chords, the closed
// test in 3D; a segment across a planar quadrilateral's diagonal or along a
// shared edge gives one piece, a short arc none.
#include "TerrainModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plovit::plugin;

TEST(VertexList3D, EditsEllipsesAndChords) {
  VertexList3D l;
  l.Reset();
  l.AppendVertex(0, 0, 0, 0);
  l.AppendVertex(0, 0, 1e-9, 0);
  EXPECT_EQ(l.Count(), 1);
  l.AppendVertex(0, 0, 0.001, 0);
  EXPECT_EQ(l.Count(), 2);
  // ends 0.01 apart in z only: open
  l.Clear();
  l.AppendVertex(0, 0, 0, 0);
  l.AppendVertex(5, 0, 0, 0);
  l.AppendVertex(0, 0, 0.01, 0);
  EXPECT_EQ(l.UpdateClosed(), 0);
  // a full ellipse: closed, from (cx + a, cy), through (cx, cy + b) when a step lands there
  l.Reset();
  l.AppendEllipseArc(10, 20, 3, 2, 1, 0, 0, 2 * std::acos(-1.0));
  EXPECT_EQ(l.closed, 1);
  ASSERT_GT(l.Count(), 8);
  EXPECT_NEAR(l.V(0).x, 12, 1e-12);
  EXPECT_NEAR(l.V(0).y, 20, 1e-12);
  EXPECT_EQ(l.V(0).z, 3);
  for (const Vertex3D& v : l.vertices)  // every vertex on the ellipse
    EXPECT_NEAR(std::pow((v.x - 10) / 2, 2) + std::pow(v.y - 20, 2), 1, 1e-9);
  const int quarter = (l.Count() - 1) / 4;
  if ((l.Count() - 1) % 4 == 0) {
    EXPECT_NEAR(l.V(quarter).x, 10, 1e-9);
    EXPECT_NEAR(l.V(quarter).y, 21, 1e-9);
  }
  l.Reset();
  l.AppendEllipseArc(0, 0, 0, 0, 1, 0, 0, 1);
  EXPECT_EQ(l.Count(), 0);
  // a half circle from (0, 0, 0) to (2, 0, 10), bulge 1: heights rise with the chord
  l.Reset();
  l.AppendVertex(0, 0, 0, 1);
  l.AppendVertex(2, 0, 10, 0);
  l.ArcsToChords();
  ASSERT_GT(l.Count(), 4);
  EXPECT_EQ(l.hasArcs, 0);
  bool mid = false;
  for (int i = 1; i + 1 < l.Count(); ++i) {
    EXPECT_NEAR(l.V(i).z, l.V(i).x * 5, 1e-9);
    EXPECT_LT(l.V(i).y, 0) << "counter-clockwise from (0, 0) to (2, 0): below the chord";
    if (std::fabs(l.V(i).x - 1) < 1e-9) {
      mid = true;
      EXPECT_NEAR(l.V(i).y, -1, 1e-9);
      EXPECT_NEAR(l.V(i).z, 5, 1e-9);
    }
  }
  EXPECT_EQ(mid, (l.Count() - 1) % 2 == 0);
  // a closed chain rotated to a vertex found by its plan position
  l.Reset();
  for (const Point3& p : {Point3{0, 0, 1}, Point3{4, 0, 2}, Point3{4, 4, 3}, Point3{0, 4, 4}}) l.AppendVertex(p.x, p.y, p.z, 0);
  l.closed = 1;
  l.RotateStartTo({4, 4, 99}, false);
  EXPECT_EQ(l.V(0).z, 3);
  EXPECT_EQ(l.V(3).z, 2);
  l.RotateStartTo({0, 4, 99}, true);
  EXPECT_EQ(l.V(0).z, 3) << "in 3D the height must match too";
  double swap[9] = {0, 1, 0, 1, 0, 0, 0, 0, 1};
  l.Transform(swap, 1);
  EXPECT_EQ(l.V(0).x, 4);
  EXPECT_EQ(l.V(1).y, 0);
}

TEST(Drape, PiecesOverFaces) {
  TerrainModel t;
  t.Reset();
  // a planar quadrilateral z = x / 10 and a triangle sharing its right edge
  for (const Point3& p : {Point3{0, 0, 0}, Point3{10, 0, 1}, Point3{10, 10, 1}, Point3{0, 10, 0}, Point3{20, 5, 1}})
    t.AddVertex(p.x, p.y, p.z);
  ASSERT_TRUE(t.AddFace(0, 1, 2, 3));
  ASSERT_TRUE(t.AddFace(1, 4, 2, 2));
  // across the diagonal b-d: one piece with the plane's heights
  t.ClipSegmentToModel({1, 1, 0}, {9, 2, 0});
  ASSERT_EQ(t.drapePieces.size(), 1u);
  EXPECT_NEAR(t.drapePieces[0].p.z, 0.1, 1e-12);
  EXPECT_NEAR(t.drapePieces[0].q.z, 0.9, 1e-12);
  // along the shared edge: once
  t.drapePieces.clear();
  t.ClipSegmentToModel({10, 2, 0}, {10, 8, 0});
  EXPECT_EQ(t.drapePieces.size(), 1u);
  // the same piece again, reversed: not added
  const size_t n = t.drapePieces.size();
  t.AddDrapePiece(t.drapePieces[0].q, t.drapePieces[0].p);
  EXPECT_EQ(t.drapePieces.size(), n);
  // outside: nothing
  t.drapePieces.clear();
  t.ClipSegmentToModel({30, 0, 0}, {40, 5, 0});
  EXPECT_TRUE(t.drapePieces.empty());
  // an arc whose sweep is below one chord step gives no piece (nothing drawn,
  // so no host is needed)
  t.drapeList.Reset();
  t.drapeList.AppendVertex(2, 5, 0, 1e-4);
  t.drapeList.AppendVertex(2.0001, 5, 0, 0);
  t.DrapeVertexList();
  EXPECT_TRUE(t.drapePieces.empty());
  t.Clear();
  EXPECT_EQ(t.drapeList.Count(), 0);
}

// TIN shift files: header rules, vertex columns, index checks, the affine
// map of the holding triangle both ways, shared edges, points outside, and
// the front's use of the file's own coordinates.
#include <gtest/gtest.h>

#include <cmath>

#include "GeoGridFile.h"
#include "GridFileTIN.h"
#include "GridTestKit.h"

using namespace coordix::geogrid;
using namespace gridtest;

namespace {

const QByteArray kHorizontal =
    R"({"file_type":"triangulation_file","format_version":"1.0","name":"t","description":"d",
"transformed_components":["horizontal"],
"vertices_columns":["source_x","source_y","target_x","target_y"],
"vertices":[[0,0,0.5,0.2],[100,0,101.3,-0.4],[100,100,99.1,100.7],[0,100,-0.6,101.2],[50,50,50.8,49.3]],
"triangles":[[0,1,4],[1,2,4],[2,3,4],[3,0,4]]})";

QByteArray Vertical(const char* cols, const char* verts, const char* comps = R"("vertical")") {
  return QByteArray(R"({"file_type":"triangulation_file","transformed_components":)") + comps +
         R"(,"vertices_columns":)" + cols + R"(,"vertices":)" + verts + R"(,"triangles":[[0,1,2]]})";
}

TEST(GridTin, HorizontalBothWays) {
  QTemporaryDir dir;
  TFileTIN t;
  t.InitGridFile(Write(dir, "h.json", kHorizontal));
  ASSERT_EQ(t.MsgErr, 0);
  EXPECT_EQ(t.GridDimension(), gd2D);
  EXPECT_EQ(t.GridStructure(), gsNE);
  EXPECT_EQ(t.ElemCount, 4);
  EXPECT_EQ(t.ColCount, 5);
  EXPECT_EQ(t.RowCount, 5);
  EXPECT_DOUBLE_EQ(t.minX, -0.6);  // source and target extents together
  EXPECT_DOUBLE_EQ(t.maxX, 101.3);
  // The first triangle (0, 1, 4) maps (10, 5) by its own affine map; a point
  // taken forward and back returns.
  const double pts[][2] = {{10, 5}, {60, 40}, {99, 50}, {3, 97}, {50, 50}};
  for (const auto& p : pts) {
    double dX, dY, bX, bY;
    t.doInterpolation(p[0], p[1], dX, dY, 1);
    ASSERT_EQ(t.MsgErr, 0);
    t.doInterpolation(p[0] + dX, p[1] + dY, bX, bY, -1);
    ASSERT_EQ(t.MsgErr, 0);
    EXPECT_NEAR(p[0] + dX - bX, p[0], 1e-10);
    EXPECT_NEAR(p[1] + dY - bY, p[1], 1e-10);
  }
  double dX, dY;
  t.doInterpolation(10, 5, dX, dY, 1);
  // weights 0.85, 0.05, 0.1 of the vertices 0, 1, 4
  EXPECT_NEAR(10 + dX, 10.57, 1e-12);
  EXPECT_NEAR(5 + dY, 5.08, 1e-12);
  // A point outside moves nowhere and the error stays.
  t.doInterpolation(200, 5, dX, dY, 1);
  EXPECT_EQ(t.MsgErr, kGridOutside);
  t.doInterpolation(10, 5, dX, dY, 1);
  EXPECT_EQ(dX, 0);
  EXPECT_EQ(dY, 0);
}

TEST(GridTin, VerticalColumnsAndSharedEdges) {
  QTemporaryDir dir;
  struct C { const char* cols; const char* verts; const char* comps; double dH; };
  // Triangle (0,0) (10,0) (0,10); at (2, 3) the weights are 0.5, 0.2, 0.3.
  const C cases[] = {
      {R"(["source_x","source_y","offset_z"])", "[[0,0,1.0],[10,0,2.0],[0,10,4.0]]", R"("vertical")", 2.1},
      {R"(["source_x","source_y","source_z","target_z"])", "[[0,0,5,6.0],[10,0,5,7.0],[0,10,5,9.0]]", R"("vertical")", 2.1},
      // four columns named otherwise: the third value, the fourth ignored
      {R"(["x","y","dz","other"])", "[[0,0,1.0,50],[10,0,2.0,50],[0,10,4.0,50]]", R"("vertical")", 2.1},
      // the last component decides
      {R"(["source_x","source_y","offset_z"])", "[[0,0,1.0],[10,0,2.0],[0,10,4.0]]", R"(["horizontal","vertical"])", 2.1},
  };
  for (const C& c : cases) {
    TFileTIN t;
    t.InitGridFile(Write(dir, "v.json", Vertical(c.cols, c.verts, c.comps)));
    ASSERT_EQ(t.MsgErr, 0) << c.cols;
    EXPECT_EQ(t.GridDimension(), gd1D);
    double dH = 0;
    t.doInterpolation(2, 3, dH);
    EXPECT_NEAR(dH, c.dH, 1e-12) << c.cols;
  }
  // A point in two triangles takes the first stored: here two triangles lie
  // on each other with different corrections.
  TFileTIN t;
  t.InitGridFile(Write(dir, "e.json",
                       R"({"transformed_components":"vertical","vertices":[[0,0,0.0],[10,0,0.0],[0,10,0.0],[0,0,5.0],[10,0,5.0],[0,10,5.0]],
                           "triangles":[[0,1,2],[3,4,5]]})"));
  ASSERT_EQ(t.MsgErr, 0);  // no "file_type": read as a triangulation file
  double dH = 1;
  t.doInterpolation(5, 5, dH);
  EXPECT_EQ(dH, 0);
}

TEST(GridTin, BadFilesAreRefused) {
  QTemporaryDir dir;
  struct C { QByteArray text; int code; };
  const C cases[] = {
      {R"({"file_type":"other","transformed_components":"vertical"})", kGridSignature},
      {R"({"file_type":"triangulation_file","transformed_components":"diagonal"})", kGridSignature},
      {R"({"file_type":"triangulation_file","vertices":[[0,0,1.0]],"triangles":[[0,0,0]]})", kGridSignature},
      {"{ not json", kGridRead},
      {Vertical(R"(["a","b","c"])", "[[0,0,1.0],[10,0,2.0],[0,10,4.0]]").replace("[[0,1,2]]", "[]"), kGridRead},
      // indexes beyond the vertices, negative or not whole
      {Vertical(R"(["a","b","c"])", "[[0,0,1.0],[10,0,2.0],[0,10,4.0]]").replace("[[0,1,2]]", "[[0,1,3]]"), kGridRead},
      {Vertical(R"(["a","b","c"])", "[[0,0,1.0],[10,0,2.0],[0,10,4.0]]").replace("[[0,1,2]]", "[[0,-1,2]]"), kGridRead},
      {Vertical(R"(["a","b","c"])", "[[0,0,1.0],[10,0,2.0],[0,10,4.0]]").replace("[[0,1,2]]", "[[0,1.5,2]]"), kGridRead},
      // a short vertex row would shift every later index
      {Vertical(R"(["a","b","c"])", "[[0,0,1.0],[10,0],[0,10,4.0],[5,5,1.0]]"), kGridRead},
  };
  for (const C& c : cases) {
    TFileTIN t;
    t.InitGridFile(Write(dir, "b.json", c.text));
    EXPECT_EQ(t.MsgErr, c.code) << c.text.toStdString();
    double dH = 7;
    t.doInterpolation(1, 1, dH);
    EXPECT_EQ(dH, 0);
  }
}

TEST(GridTin, FrontUsesTheFilesCoordinates) {
  QTemporaryDir dir;
  const QString path = Write(dir, "h.json", kHorizontal);
  // A horizontal file turns a height step into a plane one; both directions
  // go through the reader once.
  TGeoGridFile g(gsH, imBilinear);
  g.InitGridFile(path);
  ASSERT_EQ(g.Code(), 0);
  EXPECT_EQ(g.GridFormat(), "TIN");
  EXPECT_EQ(g.GridStructure(), gsNE);
  EXPECT_EQ(g.GridDimension(), gd2D);
  double x, y, h, bx, by, bh;
  g.doInterpolation(10, 5, 3, 0, 1, 1, x, y, h);
  EXPECT_NEAR(x, 10.57, 1e-12);
  EXPECT_NEAR(y, 5.08, 1e-12);
  EXPECT_EQ(h, 3);
  g.doInterpolation(x, y, h, 0, 1, -1, bx, by, bh);
  ASSERT_EQ(g.Code(), 0);
  EXPECT_NEAR(bx, 10, 1e-10);
  EXPECT_NEAR(by, 5, 1e-10);
  double x0, y0, x1, y1;
  g.GetMinMaxTIN(1, x0, y0, x1, y1);
  EXPECT_DOUBLE_EQ(x0, -0.6);
  EXPECT_DOUBLE_EQ(y1, 101.2);
  // Geographic coordinates stay: the file's X is the longitude.
  TGeoGridFile p(gsPL, imBilinear);
  p.InitGridFile(path);
  EXPECT_EQ(p.GridStructure(), gsPL);
  p.doInterpolation(5, 10, 0, 0, 1, 1, x, y, h);  // latitude 5, longitude 10
  EXPECT_NEAR(y, 10.57, 1e-12);
  EXPECT_NEAR(x, 5.08, 1e-12);
}

}  // namespace

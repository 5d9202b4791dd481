// TIN shift files against the peer tool cct (+proj=tinshift), forward and
// inverse for a horizontal file, forward for a vertical one.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <vector>

#include "GridFileTIN.h"
#include "GridTestKit.h"
#include "PlovitTest.h"

using namespace coordix::geogrid;

namespace {

std::vector<std::vector<double>> Cct(const QStringList& args, const std::vector<std::array<double, 2>>& pts) {
  QByteArray in;
  for (const auto& p : pts) in += QByteArray::number(p[0], 'f', 10) + " " + QByteArray::number(p[1], 'f', 10) + " 10 0\n";
  const auto r = plovit::test::Run("cct", QStringList{"-d", "10"} + args, in);
  std::vector<std::vector<double>> out;
  for (const QByteArray& line : r.out.split('\n')) {
    const auto f = line.simplified().split(' ');
    if (f.size() >= 3) out.push_back({f[0].toDouble(), f[1].toDouble(), f[2].toDouble()});
  }
  if (out.size() != pts.size()) ADD_FAILURE() << r.out.toStdString() << r.err.toStdString();
  return out;
}

TEST(GridTinOracle, AgreesWithTinshift) {
  PLOVIT_REQUIRE_TOOL("cct");
  QTemporaryDir dir;
  // A 3 × 3 vertex net over 1 km with uneven target moves; eight triangles.
  QByteArray hv, vv;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const double x = 500000 + 500 * i, y = 4900000 + 500 * j;
      const double dx = 0.3 * i - 0.7 * j + 0.11 * i * j, dy = -0.2 * i + 0.45 * j * j - 0.05;
      hv += QByteArray(hv.isEmpty() ? "" : ",") + "[" + QByteArray::number(x, 'f', 3) + "," + QByteArray::number(y, 'f', 3) +
            "," + QByteArray::number(x + dx, 'f', 3) + "," + QByteArray::number(y + dy, 'f', 3) + "]";
      vv += QByteArray(vv.isEmpty() ? "" : ",") + "[" + QByteArray::number(x, 'f', 3) + "," + QByteArray::number(y, 'f', 3) +
            "," + QByteArray::number(0.1 * i - 0.07 * j * i + 0.013, 'f', 4) + "]";
    }
  const QByteArray tris = "[[0,1,4],[0,4,3],[1,2,5],[1,5,4],[3,4,7],[3,7,6],[4,5,8],[4,8,7]]";
  const QString h = gridtest::Write(dir, "h.json",
      R"({"file_type":"triangulation_file","format_version":"1.0","transformed_components":["horizontal"],)"
      R"("vertices_columns":["source_x","source_y","target_x","target_y"],)"
      R"("triangles_columns":["idx_vertex1","idx_vertex2","idx_vertex3"],"vertices":[)" + hv + R"(],"triangles":)" + tris + "}");
  const QString v = gridtest::Write(dir, "v.json",
      R"({"file_type":"triangulation_file","format_version":"1.0","transformed_components":["vertical"],)"
      R"("vertices_columns":["source_x","source_y","offset_z"],)"
      R"("triangles_columns":["idx_vertex1","idx_vertex2","idx_vertex3"],"vertices":[)" + vv + R"(],"triangles":)" + tris + "}");
  const std::vector<std::array<double, 2>> pts = {
      {500010, 4900020}, {500321.5, 4900777.25}, {500999, 4900001}, {500640, 4900120}, {500250, 4900950}, {500733.3, 4900505.5}};

  TFileTIN th, tv;
  th.InitGridFile(h);
  tv.InitGridFile(v);
  ASSERT_EQ(th.MsgErr, 0);
  ASSERT_EQ(tv.MsgErr, 0);
  const auto fwd = Cct({"+proj=tinshift", "+file=" + h}, pts);
  const auto inv = Cct({"-I", "+proj=tinshift", "+file=" + h}, pts);
  const auto ver = Cct({"+proj=tinshift", "+file=" + v}, pts);
  ASSERT_EQ(fwd.size(), pts.size());
  ASSERT_EQ(inv.size(), pts.size());
  ASSERT_EQ(ver.size(), pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    double dX, dY, dH;
    th.doInterpolation(pts[i][0], pts[i][1], dX, dY, 1);
    EXPECT_NEAR(pts[i][0] + dX, fwd[i][0], 1e-4) << i;
    EXPECT_NEAR(pts[i][1] + dY, fwd[i][1], 1e-4) << i;
    // The front adds Sign times the reader's shift.
    th.doInterpolation(pts[i][0], pts[i][1], dX, dY, -1);
    EXPECT_NEAR(pts[i][0] - dX, inv[i][0], 1e-4) << i;
    EXPECT_NEAR(pts[i][1] - dY, inv[i][1], 1e-4) << i;
    tv.doInterpolation(pts[i][0], pts[i][1], dH);
    EXPECT_NEAR(10 + dH, ver[i][2], 1e-4) << i;
    ASSERT_EQ(th.MsgErr, 0);
    ASSERT_EQ(tv.MsgErr, 0);
  }
}

}  // namespace

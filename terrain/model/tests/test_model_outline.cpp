// The outline a model operation grows from its start triangle, against the
// plain statement of that growth: passes of TPoly2D::AddTriangle over every
// triangle not merged yet, in the model's order, first by shared sides, then
// also by touching corners with the outline cleaned after each pass. Both
// must give the same vertices in the same order and leave the same
// triangles unmerged, on models whose growth meets holes, pinches, islands,
// coinciding points and triangles in scattered order.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Mesh.h"
#include "ModelRework.h"
#include "TerrainRequest.h"
#include "TerrainRun.h"

namespace plovit::terrain {
namespace {

TPoly2D ReferenceOutline(const TModel3D& m, int start, std::vector<char>& merged) {
  TPoly2D p;
  p.SetClosed(true);
  const int n = m.IndexTri();
  merged.assign(size_t(n), 0);
  auto add = [&](int t, bool touch) {
    return p.AddTriangle(m.PtTriX(t, 0), m.PtTriY(t, 0), m.PtTriX(t, 1), m.PtTriY(t, 1), m.PtTriX(t, 2),
                         m.PtTriY(t, 2), touch);
  };
  add(start, false);
  merged[size_t(start)] = 1;
  for (bool touch : {false, true}) {
    for (bool any = true; any;) {
      any = false;
      for (int t = 0; t < n; ++t)
        if (!merged[size_t(t)] && add(t, touch)) merged[size_t(t)] = 1, any = true;
      if (touch) {
        p.PurgeVx();
        p.PurgeLatComune();
        p.PurgeVx();
      }
    }
  }
  return p;
}

// A grid of cells of side 10, two triangles a cell (the diagonal turning
// with the cell), the cells for which skip() holds left out, the triangles
// in the order of a stride through them.
TModel3D Grid(int cols, int rows, const std::function<bool(int, int)>& skip, int stride) {
  TModel3D m;
  for (int i = 0; i <= rows; ++i)
    for (int j = 0; j <= cols; ++j) m.AddPts(j * 10.0, i * 10.0, 100 + 0.1 * i * j);
  std::vector<std::array<int, 3>> tris;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      if (skip(j, i)) continue;
      const int a = i * (cols + 1) + j, b = a + 1, c = a + cols + 2, d = a + cols + 1;
      if ((i + j) % 2) {
        tris.push_back({a, b, c});
        tris.push_back({a, c, d});
      } else {
        tris.push_back({a, b, d});
        tris.push_back({b, c, d});
      }
    }
  const size_t n = tris.size();
  for (size_t k = 0; k < n; ++k) {
    const auto& t = tris[(k * size_t(stride)) % n];
    m.AddTri(t[0], t[1], t[2], 7);
  }
  m.FixLength();
  m.FindMultiColor();
  return m;
}

// The Delaunay triangles of a jittered grid, every seventh left out where
// a pseudo-random draw says so, in reverse order.
TModel3D Jittered(int side) {
  TMesh mesh;
  std::vector<TPt3DRec> pts;
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j)
      pts.push_back({j * 2.0 + 0.37 * std::sin(i * 1.3 + j), i * 2.0 + 0.41 * std::cos(j * 1.7 + i), 100.0 + i, 0});
  mesh.Initialize(-20, -20, side * 2.0 + 20, side * 2.0 + 20);
  mesh.InsertSites(pts);
  mesh.LoadTriangles(false, false);
  TModel3D m;
  for (int i = 4; i < mesh.GetPTSize(); ++i) m.AddPts(mesh.GetPT(i).X, mesh.GetPT(i).Y, mesh.GetPT(i).Z);
  std::vector<std::array<int, 3>> tris;
  uint32_t r = 12345;
  for (int i = 0; i < mesh.GetFTSize(); ++i) {
    if (!mesh.ValidFT(i)) continue;
    r = r * 1103515245u + 12345u;
    if ((r >> 16) % 7 == 0 && i > 0) continue;
    tris.push_back({mesh.GetFTA(i) - 4, mesh.GetFTB(i) - 4, mesh.GetFTC(i) - 4});
  }
  for (auto it = tris.rbegin(); it != tris.rend(); ++it) m.AddTri((*it)[0], (*it)[1], (*it)[2], 7);
  m.FixLength();
  m.FindMultiColor();
  return m;
}

struct TCase {
  const char* name;
  TModel3D model;
  int start;
};

std::vector<TCase> Cases() {
  std::vector<TCase> c;
  c.push_back({"a full grid in scattered order", Grid(12, 9, [](int, int) { return false; }, 7), 40});
  c.push_back({"a grid with an enclosed hole and a notch",
               Grid(10, 10, [](int x, int y) { return (x >= 4 && x <= 5 && y >= 4 && y <= 6) || (x == 0 && y < 3); }, 11),
               0});
  // Two blocks meeting at one corner, a one-cell bridge, and a lone cell.
  c.push_back({"blocks meeting at a corner and an island",
               Grid(11, 8,
                    [](int x, int y) {
                      const bool a = x < 4 && y < 4, b = x >= 4 && x < 8 && y >= 4, bridge = x == 8 && y == 6,
                                 lone = x == 10 && y == 1;
                      return !(a || b || bridge || lone);
                    },
                    5),
               3});
  // A checkerboard corner: cells touching only at their corners.
  c.push_back({"cells touching at corners only", Grid(6, 6, [](int x, int y) { return (x + y) % 2 == 1 && x > 2; }, 13), 0});
  c.push_back({"a Delaunay model with triangles left out", Jittered(30), 0});
  // The first model again with a copy of a point 5e-8 away used by half of
  // the triangles that met it.
  {
    TModel3D m = Grid(6, 5, [](int, int) { return false; }, 1);
    TModel3D copy;
    for (int i = 0; i < m.IndexPts(); ++i) copy.AddPts(m.PtX(i), m.PtY(i), m.PtZ(i));
    const int twin = copy.IndexPts();
    copy.AddPts(m.PtX(17) + 5e-8, m.PtY(17), m.PtZ(17));
    bool flip = false;
    for (int t = 0; t < m.IndexTri(); ++t) {
      int k[3] = {m.TriIdx(t, 0), m.TriIdx(t, 1), m.TriIdx(t, 2)};
      for (int& v : k)
        if (v == 17 && (flip = !flip)) v = twin;
      copy.AddTri(k[0], k[1], k[2], 7);
    }
    copy.FixLength();
    copy.FindMultiColor();
    c.push_back({"a point and its twin 5e-8 away", copy, 2});
  }
  return c;
}

TEST(ModelOutline, GrowsTheOutlineThatPlainPassesOfAddTriangleGrow) {
  for (TCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    ResetTerrainRun();
    TTerrainRequest req;
    req.FMsus = c.model;
    req.FIdxTriSusMin = c.start;
    CfgM3DRec cfg;
    TModelRework op(req, cfg, {});
    op.BuildOutline1(2);
    std::vector<char> merged;
    const TPoly2D ref = ReferenceOutline(c.model, c.start, merged);
    ASSERT_GT(ref.Count(), 2);
    EXPECT_EQ(op.FPLm1.Closed(), ref.Closed());
    ASSERT_EQ(op.FPLm1.Count(), ref.Count());
    for (int i = 0; i < ref.Count(); ++i) {
      EXPECT_EQ(op.FPLm1.GetPoint(i).X, ref.GetPoint(i).X) << "vertex " << i;
      EXPECT_EQ(op.FPLm1.GetPoint(i).Y, ref.GetPoint(i).Y) << "vertex " << i;
    }
    int loose = 0;
    for (int t = 0; t < c.model.IndexTri(); ++t) {
      EXPECT_EQ(req.FMsus.TriUtl(t), !merged[size_t(t)]) << "triangle " << t;
      loose += !merged[size_t(t)];
    }
    // From the first block, which holds the start: the block met at a
    // corner only, its bridge and the lone cell stay out.
    if (std::string(c.name).find("island") != std::string::npos) { EXPECT_EQ(loose, 36); }
  }
}

}  // namespace
}  // namespace plovit::terrain

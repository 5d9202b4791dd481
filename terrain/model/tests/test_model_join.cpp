// Joining two models on small grid models of one plane: crossing outlines,
// a model filling the other's hole, models apart and models whose joint
// outline closes a gap between them. The joined faces must cover what the
// case says, lie on the plane, and carry the colour of the model they come
// from.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

#include "ModelDxfCheck.h"
#include "ModelRework.h"
#include "MsgSink.h"
#include "TerrainRequest.h"
#include "TerrainRun.h"

namespace plovit::terrain {
namespace {

double Plane(double x, double y) { return 50 + 0.2 * x - 0.1 * y; }

// A grid model of nx x ny square cells of side `step` from (x0, y0), two
// triangles a cell, without the cells `skip` names; colour per cell.
void Grid(TModel3D& m, double x0, double y0, int nx, int ny, double step,
          const std::function<int32_t(int, int)>& colour, const std::function<bool(int, int)>& skip = {}) {
  m.ClearModel();
  for (int i = 0; i <= ny; ++i)
    for (int j = 0; j <= nx; ++j) m.AddPts(x0 + j * step, y0 + i * step, Plane(x0 + j * step, y0 + i * step));
  for (int i = 0; i < ny; ++i)
    for (int j = 0; j < nx; ++j) {
      if (skip && skip(i, j)) continue;
      const int a = i * (nx + 1) + j, b = a + 1, c = a + nx + 2, d = a + nx + 1;
      m.AddTri(a, b, c, colour(i, j));
      m.AddTri(a, c, d, colour(i, j));
    }
  m.FixLength();
  m.FindMultiColor();
}

void Extent(TTerrainRequest& r) {
  Point3Drec lo1, hi1, lo2, hi2;
  r.FMsus.GetMinMax(lo1, hi1);
  r.FMjos.GetMinMax(lo2, hi2);
  r.FXmin = std::min(lo1.X, lo2.X);
  r.FYmin = std::min(lo1.Y, lo2.Y);
  r.FXmax = std::max(hi1.X, hi2.X);
  r.FYmax = std::max(hi1.Y, hi2.Y);
  r.FZmin = 0;
  r.FZmax = 100;
  r.FIdxTriSusMin = r.FIdxTriJosMin = 0;
}

struct Joined {
  double area = 0;
  int faces = 0, wrongColour = 0, offPlane = 0;
};

// The kept faces: plan area, faces whose colour is not expect(centre),
// corners off the plane.
Joined Faces(const TModelRework& op, const std::function<int32_t(double, double)>& expect) {
  Joined j;
  const TMesh& m = op.FMesh3;
  auto face = [&](std::vector<int32_t> ids, int32_t cul) {
    double a = 0, cx = 0, cy = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
      const TPt3DRec u = m.GetPT(ids[i]), v = m.GetPT(ids[(i + 1) % ids.size()]);
      a += u.X * v.Y - v.X * u.Y;
      cx += u.X / ids.size();
      cy += u.Y / ids.size();
      if (std::fabs(u.Z - Plane(u.X, u.Y)) > 1e-9) ++j.offPlane;
    }
    j.area += std::fabs(a) / 2;
    ++j.faces;
    if (cul != expect(cx, cy)) ++j.wrongColour;
  };
  for (int q = 0; op.Output.Quads && q < m.GetQuadSize(); ++q) {
    const QuadRec r = m.GetQuad(q);
    face({r.A, r.B, r.C, r.D}, r.Cul);
  }
  for (int i = 0; i < m.GetFTSize(); ++i)
    if (m.ValidFT(i)) face({m.GetFTA(i), m.GetFTB(i), m.GetFTC(i)}, m.LstTri().GetTri(i).Cul);
  return j;
}

class ModelJoin : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ResetTerrainRun();
    TerrainRun().Files.entitiesLsp = dir.filePath("Entities.lsp");
    TerrainRun().Files.exchFile = dir.filePath("Plovit.$$$");
    TerrainRun().Files.errFile = dir.filePath("Plovit.err");
    TerrainRun().ResultColor = 2;
    TerrainRun().ResultColor2 = 5;
  }
  QTemporaryDir dir;
};

auto One(int32_t c) {
  return [c](int, int) { return c; };
}

TEST_F(ModelJoin, CoversTheJoinedAreaWithTheColoursOfTheSources) {
  struct Case {
    const char* what;
    std::function<void(TTerrainRequest&)> fill;
    double area;
    bool crossing, contains1;
    std::function<int32_t(double, double)> colour;
    int tipM3D;
  };
  const Case cases[] = {
      {"crossing outlines: the union, the overlap remade",
       [](TTerrainRequest& r) {
         Grid(r.FMsus, 0, 0, 4, 4, 10, One(3));
         Grid(r.FMjos, 25, 5, 4, 4, 10, One(6));
       },
       1600 + 1600 - 15 * 35, true, false,
       [](double x, double y) { return x <= 40 && y <= 40 ? 2 : 5; }, 1},
      {"crossing, a model of two colours, quadrilaterals",
       [](TTerrainRequest& r) {
         Grid(r.FMsus, 0, 0, 4, 4, 10, [](int, int j) { return j < 2 ? 3 : 4; });
         Grid(r.FMjos, 25, 25, 3, 3, 10, One(6));
       },
       1600 + 900 - 225, true, false,
       [](double x, double y) { return x <= 40 && y <= 40 ? (x < 20 ? 3 : 4) : 5; }, 0},
      {"the second fills the first's hole",
       [](TTerrainRequest& r) {
         Grid(r.FMsus, 0, 0, 4, 4, 10, One(3), [](int i, int j) { return i >= 1 && i <= 2 && j >= 1 && j <= 2; });
         Grid(r.FMjos, 10, 10, 4, 4, 5, One(6));
       },
       1600, false, true, [](double x, double y) { return x > 10 && x < 30 && y > 10 && y < 30 ? 5 : 2; }, 1},
      {"apart: both, nothing between",
       [](TTerrainRequest& r) {
         Grid(r.FMsus, 0, 0, 4, 4, 10, One(3));
         Grid(r.FMjos, 60, 0, 2, 4, 10, One(6));
       },
       1600 + 800, false, false, [](double x, double) { return x < 50 ? 2 : 5; }, 1},
      {"a common side",
       [](TTerrainRequest& r) {
         Grid(r.FMsus, 0, 0, 4, 4, 10, One(3));
         Grid(r.FMjos, 40, 0, 2, 4, 10, One(6));
       },
       1600 + 800, false, false, [](double x, double) { return x < 40 ? 2 : 5; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TTerrainRequest req;
    c.fill(req);
    Extent(req);
    CfgM3DRec cfg;
    cfg.tipM3D = c.tipM3D;
    TModelRework op(req, cfg, {});
    op.JoinM3D();
    ASSERT_EQ(TerrainRun().CalcM3DErrNo, 0) << TerrainRun().CalcM3DErrText.toStdString();
    ASSERT_TRUE(op.Written);
    EXPECT_EQ(op.Crossing, c.crossing);
    EXPECT_EQ(op.Contains1, c.contains1);
    const Joined j = Faces(op, c.colour);
    EXPECT_NEAR(j.area, c.area, 1e-6);
    EXPECT_EQ(j.wrongColour, 0) << "of " << j.faces;
    EXPECT_EQ(j.offPlane, 0);
    EXPECT_TRUE(QFile::exists(TerrainRun().Files.entitiesLsp));
    // Drawn by the simulated CAD: the same faces and colours, as sets.
    if (test::HavePyModule("ezdxf")) CheckDrawnModel(dir, ExpectedFaces(op), c.what);
  }
}

TEST_F(ModelJoin, TheJointOutlineClosesAGapBetweenTheModels) {
  // The second model's left side is a notch: between it and the first
  // model's right side lies a triangle of neither model, inside their joint
  // outline. Its faces stay and take the first model's result colour.
  TTerrainRequest req;
  Grid(req.FMsus, 0, 0, 4, 4, 10, One(3));
  TModel3D& m = req.FMjos;
  m.ClearModel();
  for (auto [x, y] : {std::pair{40.0, 0.0}, {80.0, 0.0}, {80.0, 40.0}, {40.0, 40.0}, {50.0, 20.0}})
    m.AddPts(x, y, Plane(x, y));
  m.AddTri(0, 1, 4, 6);
  m.AddTri(1, 2, 4, 6);
  m.AddTri(2, 3, 4, 6);
  m.FixLength();
  m.FindMultiColor();
  Extent(req);
  CfgM3DRec cfg;
  TModelRework op(req, cfg, {});
  op.JoinM3D();
  ASSERT_TRUE(op.Written) << TerrainRun().CalcM3DErrText.toStdString();
  EXPECT_FALSE(op.Crossing);
  const Joined j = Faces(op, [](double x, double y) {
    const bool inNotch = x > 40 && x < 50 && std::fabs(y - 20) < (50 - x) * 2;
    return x < 40 || inNotch ? 2 : 5;
  });
  EXPECT_NEAR(j.area, 3200, 1e-6);
  EXPECT_EQ(j.wrongColour, 0);
  EXPECT_EQ(j.offPlane, 0);
}

TEST_F(ModelJoin, UnconnectedTrianglesAreAskedAboutAndAStopWritesNothing) {
  auto fill = [](TTerrainRequest& r) {
    Grid(r.FMsus, 0, 0, 4, 4, 10, One(3));
    Grid(r.FMjos, 30, 10, 4, 4, 10, One(6), [](int i, int j) { return i == 2 || (i == 3 && j != 3); });
    Extent(r);
  };
  // Cell (3, 3) of the second model touches nothing else of it: 508 with "2".
  for (int answer : {int(mrNo), int(mrYes)}) {
    SetUp();
    QFile::remove(TerrainRun().Files.entitiesLsp);
    TTerrainRequest req;
    fill(req);
    QStringList asked;
    TModelJobHooks h;
    h.ask = [&](int nr, const QString& t) {
      asked << QString::number(nr) + ":" + t;
      return answer;
    };
    CfgM3DRec cfg;
    TModelRework op(req, cfg, h);
    op.JoinM3D();
    EXPECT_EQ(asked, QStringList{"508:2"});
    EXPECT_EQ(op.Written, answer == mrYes);
    EXPECT_EQ(QFile::exists(TerrainRun().Files.entitiesLsp), answer == mrYes);
    EXPECT_EQ(TerrainRun().CalcM3DErrNo, 0);
  }
  int total = 0;
  for (int stopAt : {-1, 1, 30, 90, 200, 400}) {
    SetUp();
    QFile::remove(TerrainRun().Files.entitiesLsp);
    TTerrainRequest req;
    Grid(req.FMsus, 0, 0, 4, 4, 10, One(3));
    Grid(req.FMjos, 30, 10, 4, 4, 10, One(6));
    Extent(req);
    int steps = 0;
    TModelJobHooks h;
    h.step = [&steps] { ++steps; };
    h.stopped = [&] { return stopAt >= 0 && steps >= stopAt; };
    CfgM3DRec cfg;
    TModelRework op(req, cfg, h);
    op.JoinM3D();
    if (stopAt < 0) {
      total = steps;
      EXPECT_TRUE(op.Written);
      continue;
    }
    ASSERT_LT(stopAt, total);
    EXPECT_FALSE(op.Written) << stopAt;
    EXPECT_FALSE(QFile::exists(TerrainRun().Files.entitiesLsp)) << stopAt;
  }
}

}  // namespace
}  // namespace plovit::terrain

// Loading the terrain model from a drawing of the simulated CAD, in-process:
// 3DFACEs, polyface meshes and polygon meshes of every kind give their
// vertices and faces; bad face records and "PLOVIT" meshes are left out.
#include "../../../tools/cadsim/tests/CadsimTest.h"

#include "PluginHost.h"
#include "TerrainFixtures.h"
#include "TerrainLisp.h"
#include "TerrainModel.h"

using namespace plovit::plugin;
using cadsimtest::Sim;
namespace cadhost = plovit::cadhost;

namespace {

struct TerrainSim : Sim {
  plovit::cadsim::PluginHost host{s};
  TerrainSim() {
    ResetModule();
    Module().host = &host;
    EXPECT_TRUE(Run("(regapp \"PLOVIT\")"));
  }
  ~TerrainSim() { Module().host = nullptr; }
  // (qqlf (ssget "X")): the handler's status.
  int Load() {
    cadhost::ResBuf arg;
    arg.restype = cadhost::kRtPickSet;
    if (host.SSGet(u"X", nullptr, nullptr, nullptr, arg.resval.rlname) != cadhost::kRtNorm) return 0;
    ArgReader a(&arg);
    return QqLf(host, a);
  }
};

std::vector<std::array<int, 4>> FacesOf(const TerrainModel& t, int from = 0) {
  std::vector<std::array<int, 4>> out;
  for (size_t i = static_cast<size_t>(from); i < t.faces.size(); ++i)
    out.push_back({t.faces[i].a, t.faces[i].b, t.faces[i].c, t.faces[i].d});
  return out;
}

}  // namespace

TEST(TerrainLoad, EveryKindOfFace) {
  using F = std::vector<std::array<int, 4>>;
  struct Case {
    const char* what;
    QString lisp;
    int vertices;
    F faces;
    double low, high;
  } cases[] = {
      {"3DFACE triangle and quadrilateral", terrainfixture::kFaces, 8, F{{0, 1, 2, 2}, {4, 5, 6, 7}}, 1, 7},
      {"polyface: 74 equal to 71, 74 of 0, a quadrilateral; bad records skipped", terrainfixture::kPolyface, 4,
       F{{0, 1, 2, 2}, {0, 2, 3, 3}, {0, 1, 2, 3}}, -2, 12},
      {"open mesh", terrainfixture::Mesh(3, 2, 16, 0, 10), 6, F{{0, 1, 3, 2}, {2, 3, 5, 4}}, 10, 12.1},
      {"mesh closed in M", terrainfixture::Mesh(3, 2, 17, 0, 10), 6, F{{0, 1, 3, 2}, {2, 3, 5, 4}, {4, 5, 1, 0}}, 10,
       12.1},
      {"mesh closed in N", terrainfixture::Mesh(2, 3, 48, 0, 10), 6, F{{0, 1, 4, 3}, {1, 2, 5, 4}, {2, 0, 3, 5}}, 10,
       11.2},
      {"smoothed mesh: its surface points", terrainfixture::SmoothMesh(), 6, F{{0, 1, 4, 3}, {1, 2, 5, 4}}, 50, 53},
      {"mesh of fewer vertices than M x N (3DFACEs load first)", terrainfixture::Mesh(2, 2, 16, 0, 10, {}, 1) + terrainfixture::kFaces, 11,
       F{{0, 1, 2, 2}, {4, 5, 6, 7}}, 1, 11},
  };
  for (const Case& c : cases) {
    TerrainSim sim;
    ASSERT_TRUE(sim.Run(c.lisp)) << c.what << "\n" << sim.Log().toStdString();
    ASSERT_EQ(sim.Load(), cadhost::kRtNorm) << c.what;
    const TerrainModel& t = Terrain();
    EXPECT_EQ(t.VertexCount(), c.vertices) << c.what;
    EXPECT_EQ(FacesOf(t), c.faces) << c.what;
    EXPECT_DOUBLE_EQ(t.minLevel, c.low) << c.what;
    EXPECT_DOUBLE_EQ(t.maxLevel, c.high) << c.what;
  }
}

TEST(TerrainLoad, PlovitMeshesAndEmptySetsLeaveNothing) {
  {  // the plug-in's own volume mesh is not terrain
    TerrainSim sim;
    ASSERT_TRUE(sim.Run(terrainfixture::Mesh(2, 2, 16, 0, 10, "(-3 (\"PLOVIT\" (1070 . 1)))")));
    EXPECT_EQ(sim.Load(), cadhost::kRtError);
    EXPECT_EQ(Terrain().VertexCount(), 0);
    EXPECT_EQ(Terrain().minLevel, 3.4e38);
    ASSERT_TRUE(sim.Run(terrainfixture::Mesh(2, 2, 16, 0, 10, "(-3 (\"PLOVIT\" (1070 . 0)))")));
    EXPECT_EQ(sim.Load(), cadhost::kRtNorm) << "a zero flag is terrain";
    EXPECT_EQ(Terrain().FaceCount(), 1);
  }
  {  // only lines: nothing loaded, the model reset
    TerrainSim sim;
    ASSERT_TRUE(sim.Run("(entmake '((0 . \"LINE\")(10 0.0 0.0 0.0)(11 1.0 1.0 0.0)))"));
    EXPECT_EQ(sim.Load(), cadhost::kRtError);
    EXPECT_EQ(Terrain().FaceCount(), 0);
  }
}

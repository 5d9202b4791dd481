// Loading the terrain model from a drawing of the simulated CAD, in-process:
// 3DFACEs, polyface meshes and polygon meshes of every kind give their
// vertices and faces; bad face records and "PLOVIT" meshes are left out.
#include "../../../tools/cadsim/tests/CadsimTest.h"

#include "PluginHost.h"
#include "TerrainFixtures.h"
#include "TerrainLisp.h"
#include "TerrainModel.h"

#include <algorithm>
#include <cmath>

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

namespace {

// The labels a labelled level of a quadrilateral model (0,0), (10,0),
// (10,10), (3,10) with heights z = y draws at a view twist: each label's
// rotation, justification and alignment point.
struct DrawnLabel {
  double rotation = 0, x = 0, y = 0;
  int justification = 0;
};

std::vector<DrawnLabel> LabelsAtTwist(double twist, bool endLabels, int turn) {
  TerrainSim sim;
  EXPECT_TRUE(sim.Run("(entmake '((0 . \"3DFACE\")(10 0.0 0.0 0.0)(11 10.0 0.0 0.0)(12 10.0 10.0 10.0)(13 3.0 10.0 10.0)))"));
  EXPECT_EQ(sim.Load(), cadhost::kRtNorm);
  TerrainModel& t = Terrain();
  t.settings = LevelLineSettings{};
  t.settings.labelIndex = true;
  t.settings.textHeight = 1;
  t.settings.decimals = 1;
  t.settings.endLabels = endLabels;
  t.settings.turnAtBoundary = turn;
  t.viewTwist = twist;
  t.labelled = true;
  t.lineColour = 1;
  t.TraceLevel(7.5);
  EXPECT_TRUE(t.DrawLevelLines());
  std::vector<DrawnLabel> out;
  const int n = sim.Eval(QStringLiteral("(if (setq tx (ssget \"X\" (list (cons 0 \"TEXT\")))) (sslength tx) 0)")).toInt();
  for (int i = 0; i < n; ++i) {
    const QString e = QStringLiteral("(entget (ssname tx %1))").arg(i);
    DrawnLabel l;
    l.rotation = sim.Eval("(cdr (assoc 50 " + e + "))").toDouble();
    l.justification = sim.Eval("(cdr (assoc 72 " + e + "))").toInt();
    l.x = sim.Eval("(cadr (assoc 11 " + e + "))").toDouble();
    l.y = sim.Eval("(caddr (assoc 11 " + e + "))").toDouble();
    out.push_back(l);
  }
  Terrain().Clear();
  return out;
}

}  // namespace

// Labels read from left to right at the view twist: an east-west level line
// is labelled at rotation 0 with no twist and at pi with a twist of pi.
// End labels sit a third of the text height beyond the line's ends, along
// the line, or (turned at the boundary) across the slanted west edge.
TEST(TerrainLoad, LabelsFollowTheViewTwistAndTheBoundary) {
  const double pi = std::acos(-1.0);
  for (double twist : {0.0, pi}) {
    const std::vector<DrawnLabel> labels = LabelsAtTwist(twist, false, 0);
    ASSERT_FALSE(labels.empty());
    for (const DrawnLabel& l : labels) {
      EXPECT_NEAR(std::cos(l.rotation), std::cos(twist), 1e-4) << twist;
      EXPECT_NEAR(l.y, 7.5, 1e-4);
      EXPECT_EQ(l.justification, 1);
    }
  }
  // the line at 7.5 runs from (2.25, 7.5) on the west edge to (10, 7.5)
  const double h3 = 1.0 / 3, len = std::sqrt(109.0);
  for (int turn : {0, 1}) {
    std::vector<DrawnLabel> labels = LabelsAtTwist(0, true, turn);
    ASSERT_EQ(labels.size(), 2u) << turn;
    std::sort(labels.begin(), labels.end(), [](const DrawnLabel& a, const DrawnLabel& b) { return a.x < b.x; });
    const double wx = turn ? 2.25 - h3 * 10 / len : 2.25 - h3, wy = turn ? 7.5 + h3 * 3 / len : 7.5;
    EXPECT_NEAR(labels[0].x, wx, 1e-4) << turn;
    EXPECT_NEAR(labels[0].y, wy, 1e-4) << turn;
    EXPECT_EQ(labels[0].justification, 2) << "right of its point, west of the line";
    EXPECT_NEAR(labels[1].x, 10 + h3, 1e-4) << turn;
    EXPECT_NEAR(labels[1].y, 7.5, 1e-4) << turn;
    EXPECT_EQ(labels[1].justification, 0) << "left of its point, east of the line";
    EXPECT_NEAR(std::cos(labels[0].rotation), turn ? 10 / len : 1, 1e-4) << turn;
  }
}

// A closed level line with one label, smoothed: two SPLINEs meeting at the
// curve's start point besides the gap at the label; with a width, the same
// cut gives two spline-fit POLYLINEs.
TEST(TerrainLoad, SmoothedRingWithOneLabel) {
  for (double width : {0.0, 0.3}) {
    TerrainSim sim;
    // a pyramid: four triangles round its top (5, 5, 10) over a square at 0
    ASSERT_TRUE(sim.Run("(foreach f '(((0.0 0.0 0.0) (10.0 0.0 0.0)) ((10.0 0.0 0.0) (10.0 10.0 0.0))"
                        " ((10.0 10.0 0.0) (0.0 10.0 0.0)) ((0.0 10.0 0.0) (0.0 0.0 0.0)))"
                        " (entmake (list '(0 . \"3DFACE\") (cons 10 (car f)) (cons 11 (cadr f)) '(12 5.0 5.0 10.0) '(13 5.0 5.0 10.0))))"));
    ASSERT_EQ(sim.Load(), cadhost::kRtNorm);
    TerrainModel& t = Terrain();
    t.settings = LevelLineSettings{};
    t.settings.labelIndex = true;
    t.settings.textHeight = 1;
    t.settings.labelDistance = 100;  // a ring of 20 gets one label, at 20 / 1.9
    t.settings.decimals = 1;
    t.settings.smooth = true;
    t.settings.Validate();
    t.labelled = true;
    t.lineColour = 1;
    t.lineWidth = width;
    t.TraceLevel(5.0);
    ASSERT_EQ(t.traced.size(), 1u);
    ASSERT_EQ(t.traced[0].closed, 1);
    ASSERT_TRUE(t.DrawLevelLines());
    EXPECT_EQ(sim.Eval("(sslength (ssget \"X\" '((0 . \"TEXT\"))))"), "1") << width;
    const char* kind = width > 0 ? "POLYLINE" : "SPLINE";
    ASSERT_EQ(sim.Eval(QStringLiteral("(sslength (setq pc (ssget \"X\" '((0 . \"%1\")))))").arg(kind)), "2") << width;
    // the first frame (control) point of one piece is the last of the other
    const QString ends =
        width > 0 ? "(defun fr (e / v l) (setq v (entnext e)) (while (= (cdr (assoc 0 (entget v))) \"VERTEX\")"
                    " (if (= (cdr (assoc 70 (entget v))) 16) (setq l (cons (cdr (assoc 10 (entget v))) l))) (setq v (entnext v))) (reverse l))"
                  : "(defun fr (e / l) (foreach g (entget e) (if (= (car g) 10) (setq l (cons (cdr g) l)))) (reverse l))";
    ASSERT_TRUE(sim.Run(ends));
    const QString close =
        "(or (< (distance (car (fr (ssname pc 0))) (last (fr (ssname pc 1)))) 1e-9)"
        "    (< (distance (car (fr (ssname pc 1))) (last (fr (ssname pc 0)))) 1e-9))";
    EXPECT_EQ(sim.Eval(close), "T") << width << " " << sim.Eval("(fr (ssname pc 0))").toStdString() << " "
                                    << sim.Eval("(fr (ssname pc 1))").toStdString();
    Terrain().Clear();
  }
}

// The draping with a located point: the made polyline's vertex at the
// point's plan position, its height, and the 3D lengths before and after it.
TEST(TerrainLoad, DrapeLocatesAPoint) {
  TerrainSim sim;
  // two triangles of the plane z = x over the square 0..10
  ASSERT_TRUE(sim.Run("(entmake '((0 . \"3DFACE\")(10 0.0 0.0 0.0)(11 10.0 0.0 10.0)(12 10.0 10.0 10.0)(13 10.0 10.0 10.0)))"
                      "(entmake '((0 . \"3DFACE\")(10 0.0 0.0 0.0)(11 10.0 10.0 10.0)(12 0.0 10.0 0.0)(13 0.0 10.0 0.0)))"));
  ASSERT_EQ(sim.Load(), cadhost::kRtNorm);
  TerrainModel& t = Terrain();
  t.drapeList.Reset();
  t.drapeList.AppendVertex(-5, 2, 0, 0);
  t.drapeList.AppendVertex(4, 2, 0, 0);
  t.drapeList.AppendVertex(4, 8, 0, 0);
  DrapeLocated found;
  ASSERT_TRUE(t.DrapeVertexListEx(false, true, {4, 2}, found));
  EXPECT_EQ(found.index, 2) << "(0, 2), the diagonal's crossing (2, 2), then (4, 2)";
  EXPECT_NEAR(found.point.z, 4, 1e-12);
  EXPECT_NEAR(found.before, 4 * std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(found.after, 6, 1e-12);
  EXPECT_FALSE(t.DrapeVertexListEx(false, true, {50, 2}, found) && found.index >= 0);
  t.drapeList.Reset();
  t.drapeList.AppendVertex(20, 2, 0, 0);
  t.drapeList.AppendVertex(30, 2, 0, 0);
  EXPECT_FALSE(t.DrapeVertexListEx(false, true, {4, 2}, found)) << "outside: nothing made";
  EXPECT_EQ(found.index, -1);
  Terrain().Clear();
}

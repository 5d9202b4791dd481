// Building a terrain model and writing it out: the colour bands, the number
// forms of the view file, the polyface / single-face switch, the breakline
// question, and whole builds drawn by cadsim and read back by ezdxf
// (check_model_dxf.py) and by an independent view-file reader
// (check_viewfile.py).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <random>
#include <set>

#include "MakeModel.h"
#include "ModelDxfCheck.h"
#include "ModelOutput.h"
#include "ModelViewFormat.h"
#include "FisUtil.h"
#include "MsgSink.h"
#include "UtilStream.h"
#include "PlovitTest.h"
#include "SaveFaults.h"
#include "TerrainRequest.h"
#include "TerrainRun.h"
#include "TestDataDir.h"

namespace plovit::terrain {
namespace {


TEST(ModelBuildLevels, LevelColorOfEveryBranch) {
  struct Case {
    const char* what;
    QByteArray palette;
    double zmin, zmax, z;
    int32_t want;
  };
  const QByteArray three("\x01\x02\x03", 3);
  const Case cases[] = {
      {"empty palette: the model colour", QByteArray(), 0, 100, 50, 9},
      {"zero height step: the first colour", three, 20, 20, 20, 1},
      {"below the range", three, 0, 100, -40, 1},
      {"lowest interval", three, 0, 100, 10, 1},
      {"second interval also the first colour", three, 0, 100, 30, 1},
      {"third interval", three, 0, 100, 60, 2},
      {"fourth interval", three, 0, 100, 90, 3},
      {"above the range", three, 0, 100, 400, 3},
      // k = z / 25 - 0.5: z 62.5 gives 2.0 exactly; z 37.5 gives 1.0; z 87.5 3.0
      {"band border 62.5 (k 2)", three, 0, 100, 62.5, 2},
      // halves round to even: z 75 gives k = 2.5 -> 2, z 50 gives 1.5 -> 2
      {"half to even 2.5 -> 2", three, 0, 100, 75, 2},
      {"half to even 1.5 -> 2", three, 0, 100, 50, 2},
      {"half to even 0.5 -> 0, first colour", three, 0, 100, 25, 1},
  };
  for (const Case& c : cases) {
    TLevelColors lv;
    lv.palette = c.palette;
    lv.modelColor = 9;
    lv.zmin = c.zmin;
    lv.zmax = c.zmax;
    lv.SetLevelIntervals();
    EXPECT_EQ(lv.LevelColor(c.z), c.want) << c.what;
  }
  TLevelColors lv;
  lv.palette = three;
  lv.zmax = 100;
  lv.SetLevelIntervals();
  EXPECT_EQ(lv.nrInterv, 4);
  EXPECT_DOUBLE_EQ(lv.deltaZ, 25);
}

TEST(ModelViewFormat, NumberFormsOfBothFiles) {
  struct Case {
    double x;
    const char* view;
    const char* vol;
  };
  const Case cases[] = {
      {100, "100", "100.0"},         {12.5, "12.5", "12.5"},       {-0.0, "0", "0.0"},
      {-1e-13, "0", "0.0"},          {-3.25, "-3.25", "-3.25"},    {0.1 + 0.2, "0.3", "0.3"},
      {1.23456789012345, "1.23456789012", "1.23456789012"},       {500000.000000000001, "500000", "500000.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ViewFileReal(c.x), c.view) << c.x;
    EXPECT_EQ(VolViewReal(c.x), c.vol) << c.x;
  }
}

// ------------------------------------------------------------ fixtures

double Surface(double x, double y) { return 100 + 0.3 * x + 0.01 * x * y + 2 * std::sin(x / 7) * std::cos(y / 9); }

struct Fixture {
  std::vector<TPt3DRec> points;
  std::vector<std::array<double, 4>> breaklines;  // x1 y1 x2 y2 on the surface
  std::vector<std::pair<double, double>> limit;
};

// A grid of points 0..size step `step`, slightly shifted so that no four are co-circular.
Fixture Grid(int n, double step) {
  Fixture f;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const double x = j * step + 0.013 * ((i * 7 + j * 3) % 5), y = i * step + 0.011 * ((i * 3 + j * 5) % 7);
      f.points.push_back({x, y, Surface(x, y), 0});
    }
  return f;
}

void Fill(TTerrainRequest& r, const Fixture& f) {
  r.FXmin = r.FYmin = r.FZmin = 1e300;
  r.FXmax = r.FYmax = r.FZmax = -1e300;
  for (const TPt3DRec& p : f.points) {
    r.FPtLst.AddPoint(p.X, p.Y, p.Z);
    r.UpdateExtentXYZ(p.X, p.Y, p.Z);
  }
  for (const auto& b : f.breaklines) {
    r.FLstLnBrk.AddLine(b[0], b[1], Surface(b[0], b[1]), b[2], b[3], Surface(b[2], b[3]), 3);
    r.UpdateExtentXYZ(b[0], b[1], Surface(b[0], b[1]));
    r.UpdateExtentXYZ(b[2], b[3], Surface(b[2], b[3]));
  }
  if (!f.limit.empty()) {
    r.FPlCnt.SetClosed(true);
    for (const auto& [x, y] : f.limit) r.FPlCnt.AddPoint(x, y, 0);
  }
}

class ModelBuildRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ResetTerrainRun();
    TTerrainRun& run = TerrainRun();
    run.Files.entitiesLsp = dir.filePath("Entities.lsp");
    run.Files.exchFile = dir.filePath("Plovit.$$$");
    run.Files.errFile = dir.filePath("Plovit.err");
  }
  void CheckDrawn(QJsonObject expected, const char* what) { CheckDrawnModel(dir, expected, what); }
  QTemporaryDir dir;
};

struct BuildCase {
  const char* what;
  int tipM3D;
  bool levels;
  bool breaklines;
  int limit;  // 0 none, 1 convex, 2 concave crossing the breaklines
};

TEST_F(ModelBuildRun, BuildsAreDrawnAsComputed) {
  PLOVIT_REQUIRE_PY_MODULE("ezdxf");
  PLOVIT_REQUIRE_PY_MODULE("shapely");
  const BuildCase cases[] = {
      {"points only, triangles", 1, false, false, 0},
      {"points only, triangles and quadrilaterals", 0, false, false, 0},
      {"points and breaklines", 1, false, true, 0},
      {"convex limit", 0, false, true, 1},
      {"concave limit crossing breaklines", 1, false, true, 2},
      {"colour levels, no limit", 1, true, true, 0},
      {"colour levels inside a concave limit", 0, true, true, 2},
  };
  for (const BuildCase& c : cases) {
    Fixture f = Grid(11, 5);
    if (c.breaklines) f.breaklines = {{2.3, 3.1, 47.2, 41.7}, {3.4, 44.9, 21.6, 30.2}, {1.2, 26.3, 48.7, 27.9}};
    if (c.limit == 1) f.limit = {{10, 10}, {40, 12}, {38, 36}, {12, 33}};
    if (c.limit == 2) f.limit = {{8, 8}, {42, 8}, {42, 20}, {22, 20}, {22, 42}, {8, 42}};
    // the second and third breaklines cross each other: split as the reader does
    TTerrainRequest req;
    Fill(req, f);
    req.FLstLnBrk.IntersecWithSelfAndSplitLines();
    CfgM3DRec cfg;
    cfg.tipM3D = c.tipM3D;
    cfg.codNivCul = c.levels;
    cfg.codVizModel = false;
    cfg.palNivCul = QByteArray("\x01\x02\x03\x04\x05", 5);
    TerrainRun().ModelColor = 256;
    TModelBuild b(req, cfg, {});
    b.MakeM3D();
    ASSERT_EQ(TerrainRun().CalcM3DErrNo, 0) << c.what << " " << TerrainRun().CalcM3DErrText.toStdString();
    ASSERT_TRUE(b.Written) << c.what;
    QJsonObject expected = ExpectedFaces(b);
    expected["kind"] = "polyface";
    if (c.limit) {
      QJsonArray lim;
      for (const auto& [x, y] : f.limit) lim.append(QJsonArray{x, y});
      expected["limit"] = lim;
    }
    // every face lies in one colour band: no band line crosses a face
    if (c.levels) {
      const double z0 = b.Levels.zmin, dz = b.Levels.deltaZ;
      ASSERT_GT(dz, 0);
      const TMesh& m = b.FMesh3;
      int crossing = 0;
      auto check = [&](std::initializer_list<int32_t> ids) {
        double lo = 1e300, hi = -1e300;
        for (int32_t id : ids) lo = std::min(lo, m.GetPT(id).Z), hi = std::max(hi, m.GetPT(id).Z);
        const double k = std::floor((lo - z0) / dz + 1e-9);
        if (hi > z0 + (k + 1) * dz + 1e-7) ++crossing;
      };
      for (int q = 0; b.Output.Quads && q < m.GetQuadSize(); ++q) {
        const QuadRec r = m.GetQuad(q);
        check({r.A, r.B, r.C, r.D});
      }
      for (int i = 0; i < m.GetFTSize(); ++i)
        if (m.ValidFT(i)) check({m.GetFTA(i), m.GetFTB(i), m.GetFTC(i)});
      EXPECT_EQ(crossing, 0) << c.what;
      std::set<int> colours;
      for (const auto v : expected["colours"].toArray()) colours.insert(v.toInt());
      EXPECT_GE(colours.size(), 4u) << c.what << ": the faces span the bands";
    }
    CheckDrawn(expected, c.what);
  }
}

// Over 32767 faces the header's face count is negative as a signed 16-bit
// number; cadsim reads it as the CAD does and the drawing holds every face.
// Over 32767 points the model is drawn as single 3D faces.
TEST_F(ModelBuildRun, LargeModelsThroughBothDrawings) {
  PLOVIT_REQUIRE_PY_MODULE("ezdxf");
  PLOVIT_REQUIRE_PY_MODULE("shapely");
  for (int side : {143, 182}) {
    TTerrainRequest req;
    Fill(req, Grid(side, 1));
    CfgM3DRec cfg;
    cfg.tipM3D = 1;
    cfg.codVizModel = false;
    TModelBuild b(req, cfg, {});
    b.MakeM3D();
    ASSERT_TRUE(b.Written);
    const bool single = side == 182;
    ASSERT_EQ(b.Output.NPts > 32767, single);
    ASSERT_GT(b.Output.NFaces, 32767);
    if (!single) { ASSERT_LE(b.Output.NFaces, 65535); }
    QFile f(TerrainRun().Files.entitiesLsp);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray head = f.readLine();
    if (!single) {
      EXPECT_TRUE(head.contains("(72 . " + QByteArray::number(b.Output.NFaces - 65536) + ")")) << head.left(200).toStdString();
    }
    f.close();
    QJsonObject expected = ExpectedFaces(b);
    expected["kind"] = single ? "3dface" : "polyface";
    expected["count"] = qint64(b.Output.NFaces);
    CheckDrawn(expected, single ? "33,124 points and 65,996 faces as single faces" : "40,000 faces in a polyface");
  }
}

// ------------------------------------------------------------ writers on a small mesh

// A mesh of four points (two triangles) with its output tables made.
struct SmallModel {
  SmallModel(int tipM3D) {
    mesh.Initialize(-10, -10, 20, 20);
    mesh.InsertSite(0, 0, 1.5);
    mesh.InsertSite(10, 0, 2);
    mesh.InsertSite(10, 10, 3.25);
    mesh.InsertSite(0, 10, -0.0);
    mesh.InsertSite(30, 30, 7);  // outside the rectangle: not inserted
    mesh.LoadTriangles(false, tipM3D == 0);
    out.PrepareTables(mesh);
    out.UseAllPoints();
    out.FinishFaces(mesh, tipM3D);
  }
  TMesh mesh;
  TModelOutput out;
};

TEST(ModelOutput, PolyfaceOrSingleFacesByTheCounts) {
  EXPECT_FALSE(NeedsSingleFaces(32767, 65535));
  EXPECT_TRUE(NeedsSingleFaces(32768, 65535));
  EXPECT_TRUE(NeedsSingleFaces(32767, 65536));
  struct Case {
    int32_t pts;
    int64_t faces;
    bool polyface;
    const char* head;
  };
  const Case cases[] = {
      {32767, 65535, true, "(71 . 32767)(72 . -1)"},
      {100, 32768, true, "(71 . 100)(72 . -32768)"},
      {100, 32767, true, "(71 . 100)(72 . 32767)"},
      {32768, 65535, false, nullptr},
      {32767, 65536, false, nullptr},
  };
  for (const Case& c : cases) {
    SmallModel m(1);
    m.out.NPts = c.pts;
    m.out.NFaces = c.faces;
    bool stopped = true;
    const QStringList lines = ModelLispLines(m.mesh, m.out, 256, {}, stopped);
    ASSERT_FALSE(stopped);
    ASSERT_FALSE(lines.isEmpty());
    if (c.polyface) {
      EXPECT_TRUE(lines[0].contains("(0 . \"POLYLINE\")")) << lines[0].toStdString();
      EXPECT_TRUE(lines[0].contains(c.head)) << lines[0].toStdString();
      EXPECT_TRUE(lines.last().startsWith("(entmake '((0 . \"SEQEND\")))(qqsp)"));
    } else {
      EXPECT_EQ(lines[0], "(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 1))(qqip \"\" 100 T)");
      EXPECT_EQ(lines.filter("3DFACE").size(), 2);
      EXPECT_EQ(lines.last(), "(qqsp)(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 0))");
    }
  }
}

TEST(ModelOutput, FaceOrdersOfTheScriptAndTheViewFile) {
  SmallModel m(1);
  ASSERT_EQ(m.out.NPts, 4);
  ASSERT_EQ(m.out.NFaces, 2);
  bool stopped = false;
  const QStringList lisp = ModelLispLines(m.mesh, m.out, 256, {}, stopped);
  const QStringList view = ModelViewLines(m.mesh, m.out, 5, TLine3DList(), {}, stopped);
  // view: header 8 lines, 12 point lines, END, then 5 lines per face
  ASSERT_EQ(view.size(), 8 + 12 + 1 + 10 + 1);
  EXPECT_EQ(view.mid(0, 8), QStringList({"VIEWFILE", "PFM", "4", "2", "0", "0", "0", "1"}));
  EXPECT_EQ(view.mid(8, 3), QStringList({"0", "0", "1.5"}));
  EXPECT_EQ(view.mid(17, 3), QStringList({"0", "10", "0"})) << "no -0";
  EXPECT_FALSE(lisp.join('\n').contains(QRegularExpression("[ (]-0(\\.0*)?[ )]"))) << "no -0 in the script";
  const QStringList faceLines = lisp.filter("(70 . 128)");
  ASSERT_EQ(faceLines.size(), 2);
  int k = 0;
  for (int i = 0; i < m.mesh.GetFTSize(); ++i) {
    if (!m.mesh.ValidFT(i)) continue;
    const int a = m.out.FIdDst[m.mesh.GetFTA(i)] + 1, b = m.out.FIdDst[m.mesh.GetFTB(i)] + 1,
              c = m.out.FIdDst[m.mesh.GetFTC(i)] + 1;
    // P2, P1, P0 and the first again, negative
    EXPECT_EQ(view.mid(21 + 5 * k, 5), QStringList({QString::number(c), QString::number(b), QString::number(a),
                                                    QString::number(-c), "5"}))
        << "colour 256 written as the model colour";
    EXPECT_TRUE(faceLines[k].contains(QStringLiteral("(71 . %1)(72 . %2)(73 . %3)(74 . %4)").arg(c).arg(b).arg(a).arg(-c)))
        << faceLines[k].toStdString();
    EXPECT_FALSE(faceLines[k].contains("(62 .")) << "by layer in the script";
    ++k;
  }
}

TEST(ModelOutput, SingleFacesReverseTheCornersAndHideTheClosingEdge) {
  SmallModel m(0);
  ASSERT_TRUE(m.out.Quads) << "the square is one quadrilateral";
  m.out.NPts = 40000;  // forces single faces
  bool stopped = false;
  const QStringList lisp = ModelLispLines(m.mesh, m.out, 256, {}, stopped);
  const QuadRec q = m.mesh.GetQuad(0);
  auto pt = [&](int32_t id) {
    const TPt3DRec p = m.mesh.GetPT(id);
    return QStringLiteral("%1 %2 ").arg(p.X, 0, 'f', 1).arg(p.Y, 0, 'f', 1);
  };
  ASSERT_EQ(lisp.size(), 3);
  // corners A, D, C, B
  const QString face = lisp[1];
  const qsizetype a = face.indexOf("(10 " + pt(q.A)), d = face.indexOf("(11 " + pt(q.D)),
                  c = face.indexOf("(12 " + pt(q.C)), b = face.indexOf("(13 " + pt(q.B));
  EXPECT_TRUE(a > 0 && d > a && c > d && b > c) << face.toStdString();
}

TEST(ModelOutput, ManyBreaklinesAreAskedAbout) {
  SmallModel m(1);
  for (int n : {2000, 2001}) {
    TLine3DList brk;
    for (int i = 0; i < n; ++i) brk.AddLine(i, 0, 1, i, 5, 2.5, 4);
    for (int answer : {int(mrYes), int(mrNo)}) {
      TModelJobHooks h;
      int asked = 0;
      QString text;
      h.ask = [&](int nr, const QString& t) {
        EXPECT_EQ(nr, kConfManyBreaklines);
        ++asked;
        text = t;
        return answer;
      };
      bool stopped = false;
      const QStringList view = ModelViewLines(m.mesh, m.out, 256, brk, h, stopped);
      const bool written = n <= 2000 || answer == mrYes;
      EXPECT_EQ(asked, n > 2000 ? 1 : 0);
      if (asked) { EXPECT_EQ(text, "2001"); }
      EXPECT_EQ(view.count("LIN"), written ? n : 0) << n;
      EXPECT_EQ(view.last(), written ? QString("END") : QString("END"));
      if (!written) { EXPECT_EQ(view.size(), 8 + 12 + 1 + 10 + 1) << "ends after the faces' END"; }
    }
  }
}

TEST(ModelOutput, AStopWritesNothing) {
  SmallModel m(1);
  TModelJobHooks h;
  h.stopped = [] { return true; };
  bool stopped = false;
  EXPECT_TRUE(ModelLispLines(m.mesh, m.out, 256, h, stopped).isEmpty());
  EXPECT_TRUE(stopped);
}

TEST_F(ModelBuildRun, ViewFileReadBackIndependently) {
  PLOVIT_REQUIRE_TOOL("python3");
  Fixture f = Grid(6, 4);
  f.breaklines = {{1.1, 1.3, 18.7, 17.9}};
  TTerrainRequest req;
  Fill(req, f);
  CfgM3DRec cfg;
  cfg.tipM3D = 1;
  cfg.codVizModel = true;
  TerrainRun().ModelColor = 5;
  TModelBuild b(req, cfg, {});
  b.MakeM3D();
  ASSERT_TRUE(b.Written);
  const auto py = test::Run(Python(), {test::TestDataDir() + "/check_viewfile.py", TerrainRun().Files.exchFile});
  ASSERT_EQ(py.exitCode, 0) << py.out.toStdString() << py.err.toStdString();
  const QJsonObject o = QJsonDocument::fromJson(py.out).object();
  EXPECT_EQ(o["header"].toString(), "VIEWFILE");
  EXPECT_EQ(o["bad_reals"].toArray().size(), 0) << py.out.toStdString();
  const QJsonArray pts = o["points"].toArray();
  ASSERT_EQ(pts.size(), b.Output.NPts);
  for (int i = 4, k = 0; i < b.FMesh3.GetPTSize(); ++i) {
    if (!b.Output.FLPtU[i]) continue;
    const TPt3DRec p = b.FMesh3.GetPT(i);
    const QJsonArray q = pts[k++].toArray();
    EXPECT_NEAR(q[0].toDouble(), p.X, 1e-10);
    EXPECT_NEAR(q[2].toDouble(), p.Z, 1e-10);
  }
  const QJsonArray faces = o["faces"].toArray();
  EXPECT_EQ(faces.size(), b.Output.NFaces);
  for (const auto fv : faces) {
    const QJsonArray fa = fv.toArray();
    EXPECT_EQ(fa[3].toInt(), -fa[0].toInt());
    EXPECT_EQ(fa[4].toInt(), 5);
    for (int j = 0; j < 3; ++j) EXPECT_TRUE(fa[j].toInt() >= 1 && fa[j].toInt() <= b.Output.NPts);
  }
  const QJsonArray brk = o["breaklines"].toArray();
  ASSERT_EQ(brk.size(), req.FLstLnBrk.Count());
  EXPECT_EQ(brk[0].toObject()["colour"].toInt(), 3);
  EXPECT_NEAR(brk[0].toObject()["coords"].toArray()[0].toDouble(), 1.1, 1e-12);
}

// A limit whose sides meet no triangle cannot be cut into the model: 148
// with the ends of the first side tried (the closing one), nothing drawn.
// The model covers the convex hull of its points: its triangles are those of
// scipy's Delaunay triangulation of the same vertices (one for one where no
// four points lie on a circle), as many, over the same area, on random sets,
// on grids and on a lens whose border points lie nearly on a line; with
// breaklines (scipy then gets the model's vertices: the points, the
// breaklines' ends and their crossings) the count and the area.
TEST_F(ModelBuildRun, TheModelIsTheDelaunayTriangulationOverTheWholeHull) {
  PLOVIT_REQUIRE_PY_MODULE("scipy");
  struct Case {
    const char* what;
    Fixture f;
    bool sameTriangles;  // general position: the triangles themselves
  };
  auto random = [](int n, unsigned seed, double x0, double y0, double w, double h, bool corners) {
    Fixture f;
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> u(0, 1);
    if (corners)
      for (const auto& [x, y] : {std::pair{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}})
        f.points.push_back({x0 + x, y0 + y, Surface(x, y), 0});
    while (int(f.points.size()) < n) {
      const double x = u(g) * w, y = u(g) * h;
      f.points.push_back({x0 + x, y0 + y, Surface(x, y), 0});
    }
    return f;
  };
  auto lens = [] {
    // Border points on two arcs of a large circle: the hull's sides are long
    // and nearly in line, the widened rectangle's corners within their circles.
    Fixture f;
    std::mt19937 g(7);
    std::uniform_real_distribution<double> u(0, 1);
    const double r = 5000, half = 0.02;
    // (each at a radius of its own within 5 cm: no four on one circle)
    for (int k = 0; k <= 40; ++k) {
      const double a = -half + 2 * half * k / 40;
      const double x = r * std::sin(a), c = r * std::cos(half);
      const double y1 = (r + 0.05 * u(g)) * std::cos(a) - c, y2 = (r + 0.05 * u(g)) * std::cos(a) - c;
      f.points.push_back({x, y1, Surface(x, y1), 0});
      if (k != 0 && k != 40) f.points.push_back({x, -y2, Surface(x, -y2), 0});
    }
    for (int k = 0; k < 60; ++k) {
      const double x = (u(g) - 0.5) * 150, y = (u(g) - 0.5) * 0.8;
      f.points.push_back({x, y, Surface(x, y), 0});
    }
    return f;
  };
  auto grid = [](int n, double step) {
    Fixture f;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) f.points.push_back({500000 + j * step, 300000 + i * step, Surface(j * step, i * step), 0});
    return f;
  };
  const std::vector<std::array<double, 4>> brk = {{12.3, 13.1, 87.2, 71.7}, {13.4, 84.9, 61.6, 30.2}, {5.2, 46.3, 95.7, 47.9}};
  auto shifted = [](std::vector<std::array<double, 4>> l, double dx, double dy) {
    for (auto& b : l) b[0] += dx, b[1] += dy, b[2] += dx, b[3] += dy;
    return l;
  };
  std::vector<Case> cases = {
      {"200 points, four of them the corners of a 100 m square", random(200, 11, 0, 0, 100, 100, true), true},
      {"500 points in a strip at national coordinates", random(500, 23, 581000, 402000, 400, 60, false), true},
      {"a lens bordered by nearly straight sides", lens(), true},
      {"a 15 x 15 grid at national coordinates", grid(15, 5), false},
  };
  {
    Case c{"200 points with crossing breaklines", random(200, 11, 0, 0, 100, 100, true), false};
    c.f.breaklines = brk;
    cases.push_back(c);
    Case d{"a grid with crossing breaklines", grid(21, 5), false};
    d.f.breaklines = shifted(brk, 500000, 300000);
    cases.push_back(d);
  }
  const char* script = R"(
import sys, numpy as np
from scipy.spatial import Delaunay, ConvexHull
p = np.loadtxt(sys.argv[1], ndmin=2)
o = p - p.mean(axis=0)
d = Delaunay(o)
print(len(d.simplices), repr(float(ConvexHull(o).volume)))
for t in d.simplices: print(*sorted(int(i) for i in t))
)";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetTerrainRun();
    TTerrainRun& run = TerrainRun();
    run.Files.entitiesLsp = dir.filePath("Entities.lsp");
    run.Files.exchFile = dir.filePath("Plovit.$$$");
    run.Files.errFile = dir.filePath("Plovit.err");
    TTerrainRequest req;
    Fill(req, c.f);
    req.FLstLnBrk.IntersecWithSelfAndSplitLines();
    CfgM3DRec cfg;
    cfg.tipM3D = 1;
    cfg.codNivCul = false;
    cfg.codVizModel = false;
    TModelBuild b(req, cfg, {});
    b.MakeM3D();
    ASSERT_EQ(TerrainRun().CalcM3DErrNo, 0) << TerrainRun().CalcM3DErrText.toStdString();
    ASSERT_TRUE(b.Written);
    const TMesh& m = b.FMesh3;
    // The model's vertices (the rectangle's corners are ids 0 to 3).
    QFile pts(dir.filePath("vertices.txt"));
    ASSERT_TRUE(pts.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (int id = 4; id < m.GetPTSize(); ++id)
      pts.write(QByteArray::number(m.GetPT(id).X, 'g', 17) + ' ' + QByteArray::number(m.GetPT(id).Y, 'g', 17) + '\n');
    pts.close();
    std::set<std::array<int, 3>> ours;
    double area = 0;
    for (int i = 0; i < m.GetFTSize(); ++i) {
      if (!m.ValidFT(i)) continue;
      std::array<int, 3> t{m.GetFTA(i) - 4, m.GetFTB(i) - 4, m.GetFTC(i) - 4};
      const TPt3DRec a = m.GetPT(t[0] + 4), p = m.GetPT(t[1] + 4), q = m.GetPT(t[2] + 4);
      area += std::fabs((p.X - a.X) * (q.Y - a.Y) - (q.X - a.X) * (p.Y - a.Y)) / 2;
      std::sort(t.begin(), t.end());
      ours.insert(t);
    }
    const QString py = QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    const auto r = test::Run(py, {"-c", script, pts.fileName()}, {}, 120000);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    const QStringList head = lines[0].split(u' ');
    const int count = head[0].toInt();
    const double hull = head[1].toDouble();
    EXPECT_EQ(int(ours.size()), count);
    EXPECT_NEAR(area, hull, 1e-9 * hull);
    if (c.sameTriangles) {
      std::set<std::array<int, 3>> theirs;
      for (int k = 1; k < lines.size(); ++k) {
        const QStringList t = lines[k].split(u' ');
        theirs.insert({t[0].toInt(), t[1].toInt(), t[2].toInt()});
      }
      EXPECT_TRUE(ours == theirs);
    }
  }
}

TEST_F(ModelBuildRun, ALimitOutsideTheDataIsRefusedWith148) {
  Fixture f = Grid(5, 5);
  f.limit = {{100, 100.125}, {110, 100}, {110.5, 110}};
  TTerrainRequest req;
  Fill(req, f);
  CfgM3DRec cfg;
  cfg.codVizModel = true;
  TModelBuild b(req, cfg, {});
  b.MakeM3D();
  EXPECT_FALSE(b.Written);
  EXPECT_EQ(TerrainRun().CalcM3DErrNo, kMsgLimitSideBuild);
  EXPECT_FALSE(QFile::exists(TerrainRun().Files.entitiesLsp));
  QStringList err;
  TEncodingType enc = etUnicode;
  ASSERT_TRUE(LoadListFromFileEnc(TerrainRun().Files.errFile, &err, enc));
  EXPECT_EQ(err, QStringList({"Error", "110.5 110.0", "100.0 100.125"}));
}

// A stop at any step of the build ends it without a file or a message.
TEST_F(ModelBuildRun, AStopAtAnyStepWritesNothing) {
  Fixture f = Grid(11, 5);
  f.breaklines = {{2.3, 3.1, 47.2, 41.7}};
  f.limit = {{8, 8}, {42, 8}, {42, 20}, {22, 20}, {22, 42}, {8, 42}};
  int total = 0;
  for (int stopAt : {1, 5, 20, 100, 300, 600, 1000, 2000, -1}) {
    QFile::remove(TerrainRun().Files.entitiesLsp);
    TTerrainRequest req;
    Fill(req, f);
    CfgM3DRec cfg;
    cfg.codNivCul = true;
    cfg.palNivCul = QByteArray("\x01\x02\x03", 3);
    int steps = 0;
    TModelJobHooks h;
    h.step = [&steps] { ++steps; };
    h.stopped = [&] { return stopAt >= 0 && steps >= stopAt; };
    TModelBuild b(req, cfg, h);
    b.MakeM3D();
    if (stopAt < 0) {
      total = steps;
      EXPECT_TRUE(b.Written);
      continue;
    }
    EXPECT_FALSE(b.Written) << stopAt;
    EXPECT_EQ(TerrainRun().CalcM3DErrNo, 0) << stopAt;
    EXPECT_FALSE(QFile::exists(TerrainRun().Files.entitiesLsp)) << stopAt;
    EXPECT_EQ(steps, stopAt) << "the stop is seen at the next step";
  }
  EXPECT_GT(total, 2000) << "every loop counts its steps";
}

TEST(ModelOutput, AFailedSaveKeepsTheOldScriptAndGives129) {
  SmallModel m(1);
  test::TWriterUnderTest w;
  w.fileName = "Entities.lsp";
  w.original = "(princ \"old\")\r\n";
  w.save = [&m](const QString& path, QString* why) {
    ResetTerrainRun();
    TerrainRun().Files.entitiesLsp = path;
    const bool ok = WriteModelLisp(m.mesh, m.out, {});
    if (!ok && TerrainRun().CalcM3DErrNo == kMsgSaveFailed && TerrainRun().CalcM3DErrText == path)
      *why = QStringLiteral("129");
    return ok;
  };
  test::ExpectReadOnlyFileKept(w);
  test::ExpectMountFaultsHandled(w);
}

}  // namespace
}  // namespace plovit::terrain

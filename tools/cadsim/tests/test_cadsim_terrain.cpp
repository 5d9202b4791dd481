// The terrain functions run by LISP in cadsim: qqlf on drawings of every face
// kind with qqgm and qqgz, the error cases, and qqpf end to end: one INSERT of
// one anonymous block whose level lines and labels ezdxf reads back
// (tools/cadsim/tests/terrain_levels_check.py).
#include "CadsimTest.h"

#include "PluginSimTest.h"
#include "../../../plugin/levels/tests/TerrainFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <random>
#include "TestDataDir.h"

using cadsimtest::PluginSim;

namespace {

int TerrainEntityCount(PluginSim& sim) { return sim.Eval("(if (setq a (ssget \"X\")) (sslength a) 0)").toInt(); }

// A 6 x 6 mesh, heights 10 to 15.5.
QString TerrainHill() { return terrainfixture::Mesh(6, 6, 16, 0, 10); }

// A round hill of 3DFACE triangles on a 9 x 9 grid of 5 units, its top 30
// at (20, 20), 14 at the corners: closed rings near the top, open lines
// across the corners.
QString TerrainRoundHill() {
  QString s;
  auto z = [](double x, double y) { return 30 - ((x - 20) * (x - 20) + (y - 20) * (y - 20)) / 50; };
  auto pt = [&](int code, double x, double y) {
    return QStringLiteral("(%1 %2 %3 %4)").arg(code).arg(x, 0, 'f', 1).arg(y, 0, 'f', 1).arg(z(x, y), 0, 'f', 6);
  };
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) {
      const double x = j * 5, y = i * 5;
      s += "(entmake '((0 . \"3DFACE\")" + pt(10, x, y) + pt(11, x + 5, y) + pt(12, x + 5, y + 5) + pt(13, x + 5, y + 5) + "))";
      s += "(entmake '((0 . \"3DFACE\")" + pt(10, x, y) + pt(11, x + 5, y + 5) + pt(12, x, y + 5) + pt(13, x, y + 5) + "))";
    }
  return s;
}

QString Qqpf(const QString& labelIndex, const QString& step, const QString& interval, const QString& smooth = "nil",
             const QString& endLabels = "nil") {
  return QStringLiteral("(qqpf %1 \"\" 1.0 0.5 20.0 0.25 0.0 %2 0.0 %3 %4 T 1 2 1 3 8 0 %5 0)")
      .arg(labelIndex, step, interval, smooth, endLabels);
}

}  // namespace

TEST(CadsimTerrain, LoadsEveryKindAndAnswersItsLevels) {
  PluginSim sim;
  ASSERT_TRUE(sim.loaded);
  EXPECT_EQ(sim.Eval("(qqgm)"), "0.0");
  EXPECT_EQ(sim.Eval("(qqgz)"), "0.0");
  ASSERT_TRUE(sim.Run(QStringLiteral("(regapp \"PLOVIT\")") + terrainfixture::kFaces + terrainfixture::kPolyface +
                      terrainfixture::Mesh(3, 2, 17, 200, 20) + terrainfixture::SmoothMesh() +
                      terrainfixture::Mesh(2, 2, 16, 0, 500, "(-3 (\"PLOVIT\" (1070 . 1)))")))
      << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(qqlf (ssget \"X\"))"), "T");
  EXPECT_EQ(sim.Eval("(qqgm)"), "-2.0");
  EXPECT_EQ(sim.Eval("(qqgz)"), "53.0") << "the flagged mesh at 500 is left out";
  // wrong or missing arguments: nil, the model as it was
  for (const char* call : {"(qqlf)", "(qqlf \"x\")", "(qqlf 1)", "(qqlf (entlast))", "(qqlf (ssget \"X\" '((0 . \"CIRCLE\"))))"})
    EXPECT_EQ(sim.Eval(call), "nil") << call;
  EXPECT_EQ(sim.Eval("(qqgz)"), "53.0");
  // a set without faces: nil, the model reset
  sim.Eval("(entmake '((0 . \"LINE\")(10 0.0 0.0 0.0)(11 1.0 1.0 0.0)))");
  EXPECT_EQ(sim.Eval("(qqlf (ssget \"X\" '((0 . \"LINE\"))))"), "nil");
  EXPECT_EQ(sim.Eval("(qqgm)"), "3.4e+38");
}

// The drawing of every face kind saved and read back by ezdxf: 3DFACE
// corners, the polyface mesh with its face records, the polygon meshes'
// sizes and closed flags.
TEST(CadsimTerrain, FaceKindsSurviveTheDxfSave) {
  PLOVIT_REQUIRE_TOOL("python3");
  PLOVIT_REQUIRE_PY_MODULE("ezdxf");
  QTemporaryDir dir;
  PluginSim sim;
  ASSERT_TRUE(sim.loaded);
  ASSERT_TRUE(sim.Run(QStringLiteral("(regapp \"PLOVIT\")") + terrainfixture::kFaces + terrainfixture::kPolyface +
                      terrainfixture::Mesh(3, 2, 17, 200, 20) + terrainfixture::Mesh(2, 3, 48, 300, 20) +
                      terrainfixture::SmoothMesh()));
  const QString dxf = dir.path() + "/faces.dxf";
  QString error;
  ASSERT_TRUE(sim.s.SaveDxf(dxf, &error)) << error.toStdString();
  const auto r = plovit::test::Run(
      cadsimtest::Python(),
      {QStringLiteral("-c"),
       QStringLiteral("import sys, ezdxf\n"
                      "d = ezdxf.readfile(sys.argv[1])\n"
                      "for e in d.modelspace():\n"
                      "  if e.dxftype() == '3DFACE':\n"
                      "    print('3DFACE', [tuple(e.dxf.get(k)) for k in ('vtx0','vtx1','vtx2','vtx3')])\n"
                      "  elif e.dxftype() == 'POLYLINE':\n"
                      "    if e.get_mode() == 'AcDbPolyFaceMesh':\n"
                      "      print('POLYFACE', len([v for v in e.vertices if not v.is_face_record]), [list(f.dxf.get(k, 0) for k in ('vtx0','vtx1','vtx2','vtx3')) for f in e.vertices if f.is_face_record])\n"
                      "    else:\n"
                      "      print('MESH', e.dxf.flags, e.dxf.m_count, e.dxf.n_count, e.dxf.m_smooth_density, e.dxf.n_smooth_density, len(e.vertices))\n"),
       dxf});
  const QString out = QString::fromUtf8(r.out + r.err);
  ASSERT_EQ(r.exitCode, 0) << out.toStdString();
  EXPECT_TRUE(out.contains("3DFACE [(0.0, 0.0, 1.0), (10.0, 0.0, 2.0), (0.0, 10.0, 3.0), (0.0, 10.0, 3.0)]")) << out.toStdString();
  EXPECT_TRUE(out.contains("3DFACE [(20.0, 0.0, 4.0), (30.0, 0.0, 5.0), (30.0, 10.0, 6.0), (20.0, 10.0, 7.0)]")) << out.toStdString();
  EXPECT_TRUE(out.contains("POLYFACE 4 [[1, -2, 3, -1], [1, 3, -4, 0], [-1, 2, 3, 4], [1, 2, 0, 4], [1, 2, 9, 4]]"))
      << out.toStdString();
  EXPECT_TRUE(out.contains("MESH 17 3 2")) << out.toStdString();
  EXPECT_TRUE(out.contains("MESH 48 2 3")) << out.toStdString();
  EXPECT_TRUE(out.contains("MESH 20 2 2 2 3 10")) << out.toStdString();
}

TEST(CadsimTerrain, LevelLinesInOneBlock) {
  PLOVIT_REQUIRE_TOOL("python3");
  PLOVIT_REQUIRE_PY_MODULE("ezdxf");
  QTemporaryDir dir;
  struct Case {
    const char* what;
    QString labels, endLabels;
    bool texts;
  } cases[] = {
      {"labels along the lines", "T", "nil", true},
      {"end labels", "T", "T", true},
      {"no labels", "nil", "nil", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PluginSim sim;
    ASSERT_TRUE(sim.loaded);
    ASSERT_TRUE(sim.Run(TerrainHill()));
    const int before = TerrainEntityCount(sim);
    ASSERT_EQ(sim.Eval("(qqlf (ssget \"X\"))"), "T");
    ASSERT_EQ(sim.Eval(Qqpf(c.labels, "0.5", "2", "nil", c.endLabels)), "T") << sim.Log().toStdString();
    EXPECT_EQ(TerrainEntityCount(sim), before + 1) << "one INSERT";
    EXPECT_EQ(sim.Eval(Qqpf(c.labels, "0.5", "2")), "nil") << "the model is emptied by the run";
    EXPECT_EQ(sim.Eval("(qqgz)"), "15.5") << "its levels stay";
    const QString dxf = dir.path() + "/levels.dxf", levelsFile = dir.path() + "/levels.json";
    QString error;
    ASSERT_TRUE(sim.s.SaveDxf(dxf, &error)) << error.toStdString();
    QFile f(levelsFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // levels 10.0 .. 15.0 at 0.5, index every second (multiples of 1.0); 10.0 only
    // touches the lowest corner and draws nothing
    f.write(QStringLiteral("{\"index\":[11.0,12.0,13.0,14.0,15.0],\"intermediate\":[10.5,11.5,12.5,13.5,14.5],"
                           "\"index_colour\":1,\"intermediate_colour\":2,\"index_width\":0.25,"
                           "\"intermediate_width\":0.0,\"labels\":%1,\"end_labels\":%2}")
                .arg(c.texts ? "true" : "false", c.endLabels == "T" ? "true" : "false")
                .toUtf8());
    f.close();
    const auto r = plovit::test::Run(
        cadsimtest::Python(),
        {plovit::test::TestDataDir() + QStringLiteral("/terrain_levels_check.py"), dxf, levelsFile});
    EXPECT_EQ(r.exitCode, 0) << QString::fromUtf8(r.out + r.err).toStdString();
  }
}

// Labels along the lines of a dense run: no two boxes overlap and no drawn
// piece enters one (boxes from cadsim's text box of each label text).
TEST(CadsimTerrain, LabelsNeitherOverlapNorLieOnTheLines) {
  PLOVIT_REQUIRE_TOOL("python3");
  PLOVIT_REQUIRE_PY_MODULE("ezdxf");
  QTemporaryDir dir;
  PluginSim sim;
  ASSERT_TRUE(sim.loaded);
  ASSERT_TRUE(sim.Run(TerrainHill()));
  ASSERT_EQ(sim.Eval("(qqlf (ssget \"X\"))"), "T");
  // every level an index line, labels of 1.0 height every 5 units: many collide
  ASSERT_EQ(sim.Eval("(qqpf T \"\" 1.0 1.0 5.0 0.0 0.0 0.25 0.0 1 nil T 1 2 2 3 8 0 nil 0)"), "T");
  QStringList lengths;
  for (int k = 41; k <= 62; ++k) {
    const QString text = QString::number(k * 0.25, 'f', 2);
    const QString tb = sim.Eval(QStringLiteral("(textbox '((1 . \"%1\")(40 . 1.0)(41 . 1.0)))").arg(text));
    const QString len = sim.Eval(QStringLiteral("(- (car (cadr (textbox '((1 . \"%1\")(40 . 1.0)(41 . 1.0))))) "
                                                "(car (car (textbox '((1 . \"%1\")(40 . 1.0)(41 . 1.0))))))")
                                     .arg(text));
    ASSERT_GT(len.toDouble(), 0) << tb.toStdString();
    lengths << QStringLiteral("\"%1\": %2").arg(text, len);
  }
  const QString dxf = dir.path() + "/labels.dxf";
  QString error;
  ASSERT_TRUE(sim.s.SaveDxf(dxf, &error)) << error.toStdString();
  const auto r = plovit::test::Run(cadsimtest::Python(),
                                   {plovit::test::TestDataDir() + QStringLiteral("/terrain_labels_check.py"),
                                    dxf, "{" + lengths.join(", ") + "}"});
  EXPECT_EQ(r.exitCode, 0) << QString::fromUtf8(r.out + r.err).toStdString();
}

// The break key during a run: nil, and the block so far is ended and
// inserted, so the next entity lands in model space.
TEST(CadsimTerrain, BreakEndsTheBlock) {
  PluginSim sim;
  ASSERT_TRUE(sim.loaded);
  ASSERT_TRUE(sim.Run(TerrainHill()));
  const int before = TerrainEntityCount(sim);
  ASSERT_EQ(sim.Eval("(qqlf (ssget \"X\"))"), "T");
  sim.host.answers.breakAfter = 0;
  EXPECT_EQ(sim.Eval(Qqpf("nil", "0.1", "0")), "nil");
  EXPECT_EQ(TerrainEntityCount(sim), before + 1) << "the block inserted";
  sim.Eval("(entmake '((0 . \"LINE\")(10 0.0 0.0 0.0)(11 1.0 1.0 0.0)))");
  EXPECT_EQ(TerrainEntityCount(sim), before + 2) << "a later line in model space";
  EXPECT_EQ(sim.Eval(Qqpf("nil", "0.1", "0")), "nil") << "the model was emptied";
}

TEST(CadsimTerrain, LevelRunsThatAreRefused) {
  PluginSim sim;
  ASSERT_TRUE(sim.loaded);
  EXPECT_EQ(sim.Eval(Qqpf("T", "1.0", "5")), "nil") << "no model";
  ASSERT_TRUE(sim.Run(TerrainHill()));
  const int before = TerrainEntityCount(sim);
  const char* refused[] = {
      "(qqpf T \"\" 1.0 0.5 20.0 0.25 0.0 0.0 0.0 5 nil T 1 2 1 3 8 0 nil 0)",     // step 0
      "(qqpf T \"\" 1.0 0.5 20.0 0.25 0.0 -1.0 0.0 5 nil T 1 2 1 3 8 0 nil 0)",    // negative step
      "(qqpf T \"\" 1.0 0.5 20.0 0.25 0.0 1e-9 0.0 5 nil T 1 2 1 3 8 0 nil 0)",    // too many levels
      "(qqpf T \"\" 1.0 0.5 20.0 0.25 0.0 1 0.0 5 nil T 1 2 1 3 8 0 nil 0)",       // an integer for a real
      "(qqpf T \"\" 1.0 0.5 20.0 0.25 0.0 1.0 0.0 5 nil T 1 2 1 3 8 0 nil)",       // 19 arguments
      "(qqpf 1 \"\" 1.0 0.5 20.0 0.25 0.0 1.0 0.0 5 nil T 1 2 1 3 8 0 nil 0)",     // a number for T/nil
      "(qqpf T \"\" 1.0 0.5 20.0 0.25 0.0 100.0 0.0 5 nil T 1 2 1 3 8 0 nil 0)",   // no level inside
  };
  for (const char* call : refused) {
    ASSERT_EQ(sim.Eval("(qqlf (ssget \"X\"))"), "T");
    EXPECT_EQ(sim.Eval(call), "nil") << call;
    EXPECT_EQ(TerrainEntityCount(sim), before) << call << ": nothing drawn";
  }
  EXPECT_EQ(sim.Eval("(+ 1 2)"), "3");
}

// Smoothed level lines: SPLINEs where the line kind has no width, spline-fit
// POLYLINEs where it has, read back by ezdxf and checked with scipy
// (tools/cadsim/tests/terrain_smooth_check.py): knots, control points, the
// frame and sample vertices' flags 16 and 8, colours, widths, elevations;
// labels along the curves or at their ends never overlap, and no curve
// enters a label.
TEST(CadsimTerrain, SmoothedLevelLines) {
  PLOVIT_REQUIRE_TOOL("python3");
  PLOVIT_REQUIRE_PY_MODULE("ezdxf");
  QTemporaryDir dir;
  struct Case {
    const char* what;
    const char* labels;
    const char* endLabels;
    const char* param;
  } cases[] = {
      {"no labels, uniform knots", "nil", "nil", "0"},
      {"labels along the curves, chord-length knots", "T", "nil", "1"},
      {"end labels, centripetal knots", "T", "T", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PluginSim sim;
    ASSERT_TRUE(sim.loaded);
    ASSERT_TRUE(sim.Run(TerrainRoundHill())) << sim.Log().toStdString();
    const int before = TerrainEntityCount(sim);
    ASSERT_EQ(sim.Eval("(qqlf (ssget \"X\"))"), "T");
    // step 2 from origin 1: levels 15 to 29, the even steps (17, 21, 25, 29) index lines of width 0.4
    const QString call = QStringLiteral("(qqpf %1 \"\" 1.0 1.0 12.0 0.4 0.0 2.0 1.0 2 T T 1 3 0 3 8 %2 %3 0)")
                             .arg(QLatin1String(c.labels), QLatin1String(c.param), QLatin1String(c.endLabels));
    ASSERT_EQ(sim.Eval(call), "T") << sim.Log().toStdString();
    EXPECT_EQ(TerrainEntityCount(sim), before + 1) << "one INSERT";
    EXPECT_FALSE(sim.Log().contains("dropped")) << sim.Log().toStdString();
    QStringList lengths;
    for (int level : {15, 17, 19, 21, 23, 25, 27, 29}) {
      const QString len = sim.Eval(QStringLiteral("(- (car (cadr (textbox '((1 . \"%1\")(40 . 1.0)(41 . 1.0))))) "
                                                  "(car (car (textbox '((1 . \"%1\")(40 . 1.0)(41 . 1.0))))))")
                                       .arg(level));
      lengths << QStringLiteral("\"%1\": %2").arg(level).arg(len);
    }
    const QString dxf = dir.path() + "/smooth.dxf", want = dir.path() + "/smooth.json";
    QString error;
    ASSERT_TRUE(sim.s.SaveDxf(dxf, &error)) << error.toStdString();
    QFile f(want);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const bool labels = QLatin1String(c.labels) == QLatin1String("T");
    f.write(QStringLiteral("{\"levels\":[15.0,17.0,19.0,21.0,23.0,25.0,27.0,29.0],\"index\":[17.0,21.0,25.0,29.0],"
                           "\"index_colour\":1,\"intermediate_colour\":3,\"index_width\":0.4,\"intermediate_width\":0.0,"
                           "\"degree\":3,\"whole\":%1,\"labels\":%2,\"lengths\":{%3}}")
                .arg(labels ? "false" : "true", labels ? "true" : "false", lengths.join(", "))
                .toUtf8());
    f.close();
    const auto r = plovit::test::Run(
        cadsimtest::Python(),
        {plovit::test::TestDataDir() + QStringLiteral("/terrain_smooth_check.py"), dxf, want});
    EXPECT_EQ(r.exitCode, 0) << QString::fromUtf8(r.out + r.err).toStdString();
  }
}

namespace {

// A seeded random network of 3DFACEs on a 9 x 9 grid of 10 units, every
// fourth cell a quadrilateral, the others two triangles; the cells x 40..50,
// y 40..80 are left out, so the model has a notch from its top edge. Its
// vertices and faces (as qqlf loads them) go to the checker's JSON.
QString TerrainDrapeNetwork(QString& json) {
  std::mt19937 rng(55);
  std::uniform_real_distribution<double> jitter(-1.5, 1.5), height(100.0, 112.0);
  double x[9][9], y[9][9], z[9][9];
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 9; ++j) {
      const bool edge = i == 0 || j == 0 || i == 8 || j == 8;
      x[i][j] = j * 10 + (edge ? 0 : jitter(rng));
      y[i][j] = i * 10 + (edge ? 0 : jitter(rng));
      z[i][j] = height(rng);
    }
  QString lisp;
  QStringList vertices, faces;
  auto corner = [&](int code, int i, int j) {
    vertices << QStringLiteral("[%1,%2,%3]").arg(x[i][j], 0, 'g', 17).arg(y[i][j], 0, 'g', 17).arg(z[i][j], 0, 'g', 17);
    return QStringLiteral("(%1 %2 %3 %4)").arg(code).arg(x[i][j], 0, 'g', 17).arg(y[i][j], 0, 'g', 17).arg(z[i][j], 0, 'g', 17);
  };
  auto face = [&](std::array<std::pair<int, int>, 4> c, bool triangle) {
    const int n = static_cast<int>(vertices.size());
    QString s = "(entmake '((0 . \"3DFACE\")";
    for (int k = 0; k < 4; ++k) s += corner(10 + k, c[static_cast<size_t>(k)].first, c[static_cast<size_t>(k)].second);
    lisp += s + "))";
    faces << QStringLiteral("[%1,%2,%3,%4]").arg(n).arg(n + 1).arg(n + 2).arg(triangle ? n + 2 : n + 3);
  };
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) {
      if (j == 4 && i >= 4) continue;
      if ((i + j) % 4 == 0) {
        face({{{i, j}, {i, j + 1}, {i + 1, j + 1}, {i + 1, j}}}, false);
      } else {
        face({{{i, j}, {i, j + 1}, {i + 1, j + 1}, {i + 1, j + 1}}}, true);
        face({{{i, j}, {i + 1, j + 1}, {i + 1, j}, {i + 1, j}}}, true);
      }
    }
  json = "\"vertices\":[" + vertices.join(",") + "],\"faces\":[" + faces.join(",") + "]";
  return lisp;
}

// The entities to drape, each on its own layer, and the point blocks PCT
// (name, elevation and code attributes; the name, code and elevation texts
// linked through "PLOVIT" data, the elevation text third).
const char* const kDrapeEntities = R"(
(regapp "PLOVIT")
(entmake '((0 . "LINE")(8 . "LN1")(10 -5.0 15.0 0.0)(11 85.0 22.0 0.0)))
(entmake '((0 . "LINE")(8 . "LN2")(10 5.0 60.0 0.0)(11 75.0 62.0 0.0)))
(entmake '((0 . "LINE")(8 . "OUT")(10 100.0 0.0 0.0)(11 120.0 5.0 0.0)))
(entmake '((0 . "LWPOLYLINE")(100 . "AcDbEntity")(8 . "PL1")(100 . "AcDbPolyline")(90 . 4)(70 . 0)
  (10 10.0 10.0)(42 . 0.5)(10 30.0 12.0)(10 35.0 30.0)(42 . -0.3)(10 20.0 35.0)))
(entmake '((0 . "LWPOLYLINE")(100 . "AcDbEntity")(8 . "RC")(100 . "AcDbPolyline")(90 . 4)(70 . 1)
  (10 12.0 52.0)(10 32.0 52.0)(10 32.0 72.0)(10 12.0 72.0)))
(entmake '((0 . "CIRCLE")(8 . "CI")(10 60.0 20.0 0.0)(40 . 8.0)))
(entmake '((0 . "CIRCLE")(8 . "CO")(10 -20.0 30.0 0.0)(40 . 5.0)(210 0.0 0.0 -1.0)))
(entmake '((0 . "ARC")(8 . "AR")(10 20.0 20.0 0.0)(40 . 6.0)(50 . 0.3)(51 . 2.5)))
(entmake '((0 . "ELLIPSE")(8 . "EL")(10 65.0 62.0 0.0)(11 8.0 3.0 0.0)(40 . 0.5)(41 . 0.0)(42 . 6.283185307179586)))
(entmake '((0 . "ELLIPSE")(8 . "EP")(10 25.0 45.0 0.0)(11 0.0 6.0 0.0)(40 . 0.6)(41 . 0.5)(42 . 2.0)))
(entmake '((0 . "POINT")(8 . "PT")(10 33.3 44.4 0.0)))
(entmake '((0 . "POLYLINE")(8 . "P2D")(66 . 1)(10 0.0 0.0 5.0)(70 . 0)))
(entmake '((0 . "VERTEX")(10 10.0 5.0 0.0)(42 . 0.4)(70 . 0)))
(entmake '((0 . "VERTEX")(10 20.0 8.0 0.0)(70 . 0)))
(entmake '((0 . "VERTEX")(10 28.0 4.0 0.0)(70 . 0)))
(entmake '((0 . "SEQEND")))
(entmake '((0 . "POLYLINE")(8 . "P3D")(66 . 1)(10 0.0 0.0 0.0)(70 . 8)))
(entmake '((0 . "VERTEX")(10 52.0 5.0 1.0)(70 . 32)))
(entmake '((0 . "VERTEX")(10 58.0 12.0 7.0)(70 . 32)))
(entmake '((0 . "VERTEX")(10 75.0 8.0 3.0)(70 . 32)))
(entmake '((0 . "SEQEND")))
(entmake '((0 . "POLYLINE")(8 . "PSF")(66 . 1)(10 0.0 0.0 0.0)(70 . 4)(75 . 6)))
(entmake '((0 . "VERTEX")(10 5.0 25.0 0.0)(70 . 16)))
(entmake '((0 . "VERTEX")(10 6.0 25.5 0.0)(70 . 8)))
(entmake '((0 . "VERTEX")(10 10.0 26.5 0.0)(70 . 8)))
(entmake '((0 . "VERTEX")(10 14.0 27.8 0.0)(70 . 8)))
(entmake '((0 . "VERTEX")(10 15.0 28.0 0.0)(70 . 16)))
(entmake '((0 . "SEQEND")))
(entmake '((0 . "BLOCK") (2 . "PCT") (10 0.0 0.0 0.0) (70 . 2)))
(entmake '((0 . "CIRCLE") (10 0.0 0.0 0.0) (40 . 0.5)))
(entmake '((0 . "ATTDEF") (10 0.0 0.0 0.0) (40 . 1.0) (1 . "") (3 . "N") (2 . "N") (70 . 0)))
(entmake '((0 . "ATTDEF") (10 0.0 -1.0 0.0) (40 . 1.0) (1 . "") (3 . "Z") (2 . "Z") (70 . 0)))
(entmake '((0 . "ATTDEF") (10 0.0 -2.0 0.0) (40 . 1.0) (1 . "") (3 . "C") (2 . "C") (70 . 0)))
(entmake '((0 . "ENDBLK")))
(defun txt (p s ly) (entmake (list '(0 . "TEXT") (cons 8 ly) (cons 10 p) '(40 . 1.0) (cons 1 s))) (cdr (assoc 5 (entget (entlast)))))
(defun pct (p nm ly / hn hz hc)
  (setq hn (txt p nm ly) hz (txt p "0.00" (strcat ly "_Z")) hc (txt p "TN" ly))
  (entmake (list '(0 . "INSERT") (cons 8 ly) '(2 . "PCT") '(66 . 1) (cons 10 p)
                 (list -3 (list "PLOVIT" '(1070 . 10) (cons 1005 hn) (cons 1005 hc) (cons 1005 hz) (cons 1005 "0")))))
  (foreach a (list (cons "N" nm) (cons "Z" "0.00") (cons "C" "TN"))
    (entmake (list '(0 . "ATTRIB") (cons 8 ly) (cons 10 p) '(40 . 1.0) (cons 1 (cdr a)) (cons 2 (car a)) '(70 . 0))))
  (entmake '((0 . "SEQEND"))))
(pct '(66.6 33.3 0.0) "P1" "PB")
(pct '(200.0 33.3 0.0) "P2" "FAR")
(entmake '((0 . "INSERT") (8 . "BARE") (2 . "PCT") (10 15.5 5.5 0.0)))
(entmake '((0 . "TEXT") (8 . "AFTER") (10 0.0 0.0 0.0) (40 . 1.0) (1 . "keep")))
(entmake '((0 . "TEXT") (8 . "AFTER") (10 0.0 2.0 0.0) (40 . 1.0) (1 . "keep")))
)";

}  // namespace

// qqpm lays lines, lightweight, 2D, 3D and spline-fit polylines (with arcs),
// circles (one with a mirrored object
// coordinate system), arcs and ellipses onto a seeded random network: every
// vertex and every segment lies on the faces at their heights, the plan
// lies on the source, a line leaving the model and coming back gives two 3D
// polylines, a closed rectangle one closed polyline from its first vertex;
// points and point blocks take the heights, a block's elevation attribute
// and linked text read them; a block outside the model, and the entity after
// a block without attributes, are left alone. The model is empty afterwards.
TEST(CadsimTerrain, DrapeOntoTheModel) {
  PLOVIT_REQUIRE_TOOL("python3");
  PLOVIT_REQUIRE_PY_MODULE("ezdxf");
  QTemporaryDir dir;
  PluginSim sim;
  ASSERT_TRUE(sim.loaded);
  QString model;
  ASSERT_TRUE(sim.Run(TerrainDrapeNetwork(model))) << sim.Log().toStdString();
  ASSERT_EQ(sim.Eval("(qqlf (ssget \"X\"))"), "T");
  ASSERT_TRUE(sim.Run(kDrapeEntities)) << sim.Log().toStdString();
  const int before = TerrainEntityCount(sim);
  EXPECT_EQ(sim.Eval("(qqpm (ssget \"X\") \"PCT\" T 2)"), "nil");
  const int after = TerrainEntityCount(sim);
  EXPECT_EQ(after, before + 13) << "one 3D polyline for each of 11 sources over the model, two for the line across the notch";
  // the model is emptied: a second call fails and draws nothing
  EXPECT_EQ(sim.Eval("(qqpm (ssget \"X\" '((8 . \"LN1\"))) \"PCT\" T 2)"), "nil");
  EXPECT_EQ(TerrainEntityCount(sim), after);
  EXPECT_EQ(sim.Eval("(qqgz)").left(3), "111") << "its levels stay";
  const QString dxf = dir.path() + "/drape.dxf", want = dir.path() + "/drape.json";
  QString error;
  ASSERT_TRUE(sim.s.SaveDxf(dxf, &error)) << error.toStdString();
  QFile f(want);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(("{" + model + R"(,"decimals":2,"points":["PT"],"blocks":["PB"],
    "untouched":{"AFTER":"keep","FAR_Z":"0.00"},
    "layers":{
      "LN1":{"pieces":1,"closed":false,"on":{"segment":[[-5,15],[85,22]]}},
      "LN2":{"pieces":2,"closed":false,"on":{"segment":[[5,60],[75,62]]}},
      "OUT":{"pieces":0,"closed":false,"on":{}},
      "PL1":{"pieces":1,"closed":false,"on":{"circle":[0,0,0],"tol":1e9}},
      "RC":{"pieces":1,"closed":true,"start":[12,52],"on":{"circle":[22,62,0],"tol":1e9}},
      "CI":{"pieces":1,"closed":true,"on":{"circle":[60,20,8]}},
      "CO":{"pieces":1,"closed":true,"on":{"circle":[20,30,5]}},
      "AR":{"pieces":1,"closed":false,"on":{"circle":[20,20,6],"angles":[0.3,2.5]}},
      "EL":{"pieces":1,"closed":true,"on":{"ellipse":[65,62,8,3,0.5,0,6.283185307179586]}},
      "EP":{"pieces":1,"closed":false,"on":{"ellipse":[25,45,0,6,0.6,0.5,2.0]}},
      "P2D":{"pieces":1,"closed":false,"on":{"circle":[0,0,0],"tol":1e9}},
      "P3D":{"pieces":1,"closed":false,"on":{"circle":[0,0,0],"tol":1e9},"source":[52,5,1]},
      "PSF":{"pieces":1,"closed":false,"on":{"circle":[0,0,0],"tol":1e9},"first":[6,25.5],"last":[14,27.8]}}})")
              .toUtf8());
  f.close();
  const auto r = plovit::test::Run(
      cadsimtest::Python(), {plovit::test::TestDataDir() + QStringLiteral("/terrain_drape_check.py"), dxf, want});
  EXPECT_EQ(r.exitCode, 0) << QString::fromUtf8(r.out + r.err).toStdString();
  // a block of the filter name without attributes is moved to its height;
  // the entity after it keeps its text
  EXPECT_GT(sim.Eval("(cadddr (assoc 10 (entget (ssname (ssget \"X\" '((8 . \"BARE\"))) 0))))").toDouble(), 100);
  EXPECT_EQ(sim.Eval("(cdr (assoc 1 (entget (ssname (ssget \"X\" '((8 . \"AFTER\"))) 0))))"), "\"keep\"");
}

// qqpf and qqpm with each argument in turn of another type, or left out:
// nil, nothing drawn, and the loaded model kept (a correct run afterwards
// draws).
TEST(CadsimTerrain, WrongArgumentsKeepTheModel) {
  PluginSim sim;
  ASSERT_TRUE(sim.loaded);
  ASSERT_TRUE(sim.Run(TerrainHill()));
  sim.Eval("(entmake '((0 . \"LINE\")(10 1.0 1.0 0.0)(11 40.0 30.0 0.0)))");
  ASSERT_EQ(sim.Eval("(qqlf (ssget \"X\"))"), "T");
  const int before = TerrainEntityCount(sim);
  struct Case {
    const char* fn;
    QStringList args;
  } cases[] = {
      {"qqpf", {"T", "\"\"", "1.0", "0.5", "20.0", "0.25", "0.0", "0.5", "0.0", "2", "T", "T", "1", "2", "1", "3", "-4",
                "1", "nil", "1"}},
      {"qqpm", {"(ssget \"X\")", "\"PCT\"", "T", "2"}},
  };
  for (const Case& c : cases)
    for (int i = 0; i < c.args.size(); ++i) {
      const QString& a = c.args[i];
      QStringList others;
      if (a.startsWith(u'"')) others << "7" << "1.5";
      else if (a == "T" || a == "nil") others << "\"x\"" << "7";
      else if (a.contains(u'.')) others << "\"x\"" << "7";
      else if (a.startsWith(u'(')) others << "\"x\"" << "(entlast)";
      else others << "\"x\"" << "1.5";
      for (const QString& o : others) {
        QStringList args = c.args;
        args[i] = o;
        const QString call = QStringLiteral("(%1 %2)").arg(QLatin1String(c.fn), args.join(u' '));
        EXPECT_EQ(sim.Eval(call), "nil") << call.toStdString();
      }
      const QString cut = QStringLiteral("(%1 %2)").arg(QLatin1String(c.fn), c.args.mid(0, i).join(u' '));
      EXPECT_EQ(sim.Eval(cut), "nil") << cut.toStdString();
    }
  EXPECT_EQ(TerrainEntityCount(sim), before) << "nothing drawn";
  EXPECT_EQ(sim.Eval("(qqpm (ssget \"X\" '((0 . \"LINE\"))) \"PCT\" nil 2)"), "nil");
  EXPECT_EQ(TerrainEntityCount(sim), before + 1) << "the model was still loaded: the line draped";
  ASSERT_EQ(sim.Eval("(qqlf (ssget \"X\" '((0 . \"POLYLINE\")(70 . 16))))"), "T");
  EXPECT_EQ(sim.Eval("(qqpf " + cases[0].args.join(u' ') + ")"), "T") << "smoothed, arcs between samples, labelled";
  EXPECT_EQ(TerrainEntityCount(sim), before + 2);
}

// The break key during qqpm: nil, and the model emptied.
TEST(CadsimTerrain, BreakEndsTheDraping) {
  PluginSim sim;
  ASSERT_TRUE(sim.loaded);
  ASSERT_TRUE(sim.Run(TerrainHill()));
  sim.Eval("(entmake '((0 . \"LINE\")(10 1.0 1.0 0.0)(11 40.0 30.0 0.0)))");
  ASSERT_EQ(sim.Eval("(qqlf (ssget \"X\" '((0 . \"POLYLINE\"))))"), "T");
  sim.host.answers.breakAfter = 0;
  EXPECT_EQ(sim.Eval("(qqpm (ssget \"X\" '((0 . \"LINE\"))) \"PCT\" nil 2)"), "nil");
  sim.host.answers.breakAfter = -1;
  const int before = TerrainEntityCount(sim);
  EXPECT_EQ(sim.Eval("(qqpm (ssget \"X\" '((0 . \"LINE\"))) \"PCT\" nil 2)"), "nil");
  EXPECT_EQ(TerrainEntityCount(sim), before) << "the model was emptied by the break";
}

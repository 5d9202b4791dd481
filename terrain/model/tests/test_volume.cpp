// Cut and fill volumes against an exact prism sum (python3 fractions,
// check_volume.py) on random surfaces at national coordinates, the cases
// with a known answer, and the answer file read back on its own.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>

#include "Mesh.h"
#include "MsgSink.h"
#include "PlovitTest.h"
#include "TerrainRequest.h"
#include "TerrainRun.h"
#include "TestDataDir.h"
#include "FisUtil.h"
#include "UtilStream.h"
#include "VolumeCalc.h"

namespace plovit::terrain {
namespace {

constexpr double kX0 = 587000, kY0 = 412000;

// Side numbers over the whole model hold past 715 827 882 triangles (where
// three times the triangle index leaves the 32-bit range) up to the last
// triangle a model can number, and give back their triangle and side.
TEST(VolumeSides, SideNumbersOfLargeModels) {
  const struct {
    int32_t t;
    int k;
    int64_t side;
  } cases[] = {
      {0, 0, 0},
      {1, 2, 5},
      {715827882, 1, 2147483647},
      {715827883, 0, 2147483649},
      {800000000, 2, 2400000002},
      {INT32_MAX, 2, 6442450943},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    const int64_t s = TriangleSideNumber(c.t, c.k);
    EXPECT_EQ(s, c.side);
    EXPECT_EQ(TriangleOfSide(s), c.t);
    EXPECT_EQ(SideInTriangle(s), c.k);
  }
}

using THeight = std::function<double(double, double)>;

// A surface over points: their Delaunay triangles, heights from f.
void Surface(TModel3D& m, const std::vector<std::pair<double, double>>& pts, const THeight& f) {
  TMesh mesh;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (auto [x, y] : pts) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  mesh.Initialize(x0 - 10, y0 - 10, x1 + 10, y1 + 10);
  for (auto [x, y] : pts) mesh.InsertSite(x, y, f(x, y));
  mesh.LoadTriangles(false, false);
  m.ClearModel();
  for (int i = 4; i < mesh.GetPTSize(); ++i) m.AddPts(mesh.GetPT(i).X, mesh.GetPT(i).Y, mesh.GetPT(i).Z);
  for (int i = 0; i < mesh.GetFTSize(); ++i)
    if (mesh.ValidFT(i)) m.AddTri(mesh.GetFTA(i) - 4, mesh.GetFTB(i) - 4, mesh.GetFTC(i) - 4, 7);
  m.FixLength();
  m.FindMultiColor();
}

std::vector<std::pair<double, double>> RandomPoints(std::mt19937_64& rng, int n, double x0, double y0, double w,
                                                    double h) {
  std::uniform_real_distribution<double> ux(0, w), uy(0, h);
  std::vector<std::pair<double, double>> p;
  // The corners, so that the outline is the rectangle.
  for (auto [a, b] : {std::pair{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}}) p.push_back({kX0 + x0 + a, kY0 + y0 + b});
  for (int i = 0; i < n; ++i)
    p.push_back({kX0 + x0 + std::round(ux(rng) * 1000) / 1000, kY0 + y0 + std::round(uy(rng) * 1000) / 1000});
  return p;
}

void Extent(TTerrainRequest& r) {
  Point3Drec lo, hi, lo2, hi2;
  r.FMsus.GetMinMax(lo, hi);
  if (r.FMjos.IndexPts() > 0) {
    r.FMjos.GetMinMax(lo2, hi2);
    lo.X = std::min(lo.X, lo2.X), lo.Y = std::min(lo.Y, lo2.Y), hi.X = std::max(hi.X, hi2.X), hi.Y = std::max(hi.Y, hi2.Y);
  }
  for (int i = 0; i < r.FPlCnt.Count(); ++i) {
    lo.X = std::min(lo.X, r.FPlCnt.GetPoint(i).X), lo.Y = std::min(lo.Y, r.FPlCnt.GetPoint(i).Y);
    hi.X = std::max(hi.X, r.FPlCnt.GetPoint(i).X), hi.Y = std::max(hi.Y, r.FPlCnt.GetPoint(i).Y);
  }
  r.FXmin = lo.X, r.FYmin = lo.Y, r.FXmax = hi.X, r.FYmax = hi.Y;
  r.FIdxTriSusMin = r.FIdxTriJosMin = 0;
}

QByteArray Tris(const char* tag, const TModel3D& m) {
  QByteArray s = QByteArray(tag) + ' ' + QByteArray::number(m.IndexTri()) + '\n';
  for (int t = 0; t < m.IndexTri(); ++t) {
    for (int k = 0; k < 3; ++k)
      s += QByteArray::number(m.PtTriX(t, k), 'g', 17) + ' ' + QByteArray::number(m.PtTriY(t, k), 'g', 17) + ' ' +
           QByteArray::number(m.PtTriZ(t, k), 'g', 17) + ' ';
    s += '\n';
  }
  return s;
}

QString Python() { return QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3"); }

std::vector<double> Oracle(const TTerrainRequest& r) {
  QByteArray in = "CASE " + QByteArray::number(r.FCazCalculVol) + ' ' + QByteArray::number(r.FZplan, 'g', 17) + '\n';
  in += Tris("UP", r.FMsus) + Tris("DOWN", r.FMjos);
  in += "LIM " + QByteArray::number(r.FPlCnt.Count()) + '\n';
  for (int i = 0; i < r.FPlCnt.Count(); ++i)
    in += QByteArray::number(r.FPlCnt.GetPoint(i).X, 'g', 17) + ' ' + QByteArray::number(r.FPlCnt.GetPoint(i).Y, 'g', 17) + '\n';
  const test::ProcResult p = test::Run(Python(), {test::TestDataDir() + "/check_volume.py", "oracle"}, in, 300000);
  EXPECT_TRUE(p.finished && p.exitCode == 0) << p.err.constData();
  std::vector<double> v;
  for (const QByteArray& f : p.out.trimmed().split(' ')) v.push_back(f.toDouble());
  return v;
}

class Volume : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ResetTerrainRun();
    TerrainRun().Files.entitiesLsp = dir.filePath("Entities.lsp");
    TerrainRun().Files.exchFile = dir.filePath("Plovit.$$$");
    TerrainRun().Files.errFile = dir.filePath("Plovit.err");
  }
  QTemporaryDir dir;
};

double Wavy(double x, double y) { return 100 + 3 * std::sin((x - kX0) / 17) + 2 * std::cos((y - kY0) / 13); }
double Tilted(double x, double y) { return 100.5 + 0.02 * (x - kX0 - 50) + 1.5 * std::sin((x - kX0 + y - kY0) / 11); }

TEST_F(Volume, AgreesWithTheExactPrismSum) {
  PLOVIT_REQUIRE_TOOL("python3");
  struct Case {
    const char* what;
    std::function<void(TTerrainRequest&, std::mt19937_64&)> fill;
  };
  auto limit = [](TTerrainRequest& r, std::initializer_list<std::pair<double, double>> pts) {
    r.FPlCnt.Clear();
    r.FPlCnt.SetClosed(true);
    for (auto [x, y] : pts) r.FPlCnt.AddPoint(kX0 + x, kY0 + y);
  };
  const Case cases[] = {
      {"two surfaces crossing each other",
       [](TTerrainRequest& r, std::mt19937_64& g) {
         r.FCazCalculVol = 1;
         Surface(r.FMsus, RandomPoints(g, 150, 0, 0, 100, 100), Wavy);
         Surface(r.FMjos, RandomPoints(g, 120, 10, -5, 100, 100), Tilted);
       }},
      {"crossing, inside a concave limit",
       [&](TTerrainRequest& r, std::mt19937_64& g) {
         r.FCazCalculVol = 1;
         Surface(r.FMsus, RandomPoints(g, 150, 0, 0, 100, 100), Wavy);
         Surface(r.FMjos, RandomPoints(g, 120, 10, -5, 100, 100), Tilted);
         limit(r, {{15.5, 5.25}, {90.125, 8}, {60, 50.5}, {88, 92}, {20, 85}});
       }},
      {"the lower surface inside the upper's outline",
       [](TTerrainRequest& r, std::mt19937_64& g) {
         r.FCazCalculVol = 1;
         Surface(r.FMsus, RandomPoints(g, 150, 0, 0, 100, 100), Wavy);
         Surface(r.FMjos, RandomPoints(g, 40, 30, 35, 40, 30), Tilted);
       }},
      {"coinciding on a patch, touching beyond it",
       [](TTerrainRequest& r, std::mt19937_64& g) {
         r.FCazCalculVol = 1;
         const auto pts = RandomPoints(g, 150, 0, 0, 100, 100);
         Surface(r.FMsus, pts, Wavy);
         Surface(r.FMjos, pts, [](double x, double y) { return Wavy(x, y) - std::max(0.0, x - kX0 - 60) * 0.1; });
       }},
      {"a surface and the plane crossing it",
       [](TTerrainRequest& r, std::mt19937_64& g) {
         r.FCazCalculVol = 2;
         r.FZplan = 100.25;
         Surface(r.FMsus, RandomPoints(g, 200, 0, 0, 100, 100), Wavy);
       }},
      {"below the plane first, inside a limit",
       [&](TTerrainRequest& r, std::mt19937_64& g) {
         r.FCazCalculVol = 3;
         r.FZplan = 100.25;
         Surface(r.FMsus, RandomPoints(g, 200, 0, 0, 100, 100), Wavy);
         limit(r, {{10, 10}, {80, 20}, {90, 90}, {40, 60}});
       }},
  };
  std::mt19937_64 rng(144);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TTerrainRequest req;
    c.fill(req, rng);
    Extent(req);
    const std::vector<double> ex = Oracle(req);
    ASSERT_EQ(ex.size(), 6u);
    CfgM3DRec cfg;
    TVolumeCalc op(req, cfg, {});
    op.CalcVol({});
    ASSERT_EQ(TerrainRun().CalcM3DErrNo, 0) << TerrainRun().CalcM3DErrText.toStdString();
    ASSERT_TRUE(op.Answered);
    const double scale = ex[0] + ex[1];
    EXPECT_NEAR(op.Part1.volume, ex[0], 1e-9 * scale);
    EXPECT_NEAR(op.Part2.volume, ex[1], 1e-9 * scale);
    EXPECT_NEAR(op.Part1.planArea, ex[2] + ex[4], 1e-9 * ex[5]);
    EXPECT_NEAR(op.Part2.planArea, ex[3] + ex[4], 1e-9 * ex[5]);
    EXPECT_NEAR(op.CommonArea, ex[5], 1e-9 * ex[5]);
    EXPECT_NEAR(op.Part1.planArea + op.Part2.planArea - op.BothArea, op.CommonArea, 1e-9 * ex[5]);
    EXPECT_EQ(TerrainRun().CalcM3DWarnNo, 0);
    EXPECT_GT(op.Part1.count + op.Part2.count, 100);
  }
}

// Square surfaces of area 400 over [0, 20]^2 (two triangles each).
void Square(TModel3D& m, double x0, double y0, const THeight& f) {
  m.ClearModel();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {20.0, 0.0}, {20.0, 20.0}, {0.0, 20.0}})
    m.AddPts(kX0 + x0 + x, kY0 + y0 + y, f(x0 + x, y0 + y));
  m.AddTri(0, 1, 2, 7);
  m.AddTri(0, 2, 3, 7);
  m.FixLength();
  m.FindMultiColor();
}

TEST_F(Volume, CasesWithAKnownAnswer) {
  struct Case {
    const char* what;
    std::function<void(TTerrainRequest&)> fill;
    double v1, v2, a1, a2;
  };
  auto flat = [](double z) { return [z](double, double) { return z; }; };
  const Case cases[] = {
      {"parallel planes one unit apart",
       [&](TTerrainRequest& r) {
         Square(r.FMsus, 0, 0, flat(11));
         Square(r.FMjos, 0, 0, flat(10));
       },
       400, 0, 400, 0},
      {"the same surface twice: both parts, no volume",
       [&](TTerrainRequest& r) {
         Square(r.FMsus, 0, 0, [](double x, double y) { return 10 + 0.1 * x - 0.2 * y; });
         Square(r.FMjos, 0, 0, [](double x, double y) { return 10 + 0.1 * x - 0.2 * y; });
       },
       0, 0, 400, 400},
      {"surfaces apart in plan: nothing",
       [&](TTerrainRequest& r) {
         Square(r.FMsus, 0, 0, flat(11));
         Square(r.FMjos, 50, 0, flat(10));
       },
       0, 0, 0, 0},
      {"a tilted plane through a flat one: half above, half below",
       [&](TTerrainRequest& r) {
         Square(r.FMsus, 0, 0, [](double x, double) { return 10 + (x - 10) * 0.5; });
         Square(r.FMjos, 0, 0, flat(10));
       },
       // each half: 200 m2 at a mean depth of 2.5
       500, 500, 200, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TTerrainRequest req;
    req.FCazCalculVol = 1;
    c.fill(req);
    Extent(req);
    CfgM3DRec cfg;
    TVolumeCalc op(req, cfg, {});
    op.CalcVol({});
    ASSERT_EQ(TerrainRun().CalcM3DErrNo, 0) << TerrainRun().CalcM3DErrText.toStdString();
    EXPECT_NEAR(op.Part1.volume, c.v1, 1e-7);
    EXPECT_NEAR(op.Part2.volume, c.v2, 1e-7);
    EXPECT_NEAR(op.Part1.planArea, c.a1, 1e-7);
    EXPECT_NEAR(op.Part2.planArea, c.a2, 1e-7);
  }
}

// Limits meeting the pieces in every way a piece is cut: along the
// surfaces' own sides and corners, with a re-entrant corner on a shared
// side, wholly inside one triangle, and a comb whose teeth are narrower
// than the triangles (one piece cut into several parts).
TEST_F(Volume, LimitsCuttingThePiecesAgreeWithTheExactPrismSum) {
  PLOVIT_REQUIRE_TOOL("python3");
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> limit;
    bool squares;
  };
  std::vector<std::pair<double, double>> comb{{10, 10}, {90, 10}};
  for (int k = 0; k < 8; ++k) {
    const double x = 88 - 10 * k;
    comb.insert(comb.end(), {{x, 90}, {x - 0.7, 90}, {x - 0.7, 20}, {x - 3, 20}});
  }
  comb.push_back({10, 20});
  const Case cases[] = {
      {"along the surfaces' sides, on their corners", {{0, 0}, {20, 0}, {20, 20}}, true},
      {"a re-entrant corner on the shared side, corners on the outline",
       {{5, 0}, {20, 0}, {20, 10}, {10, 10}, {0, 15}},
       true},
      {"inside one triangle", {{12, 2}, {18, 3}, {17, 8}}, true},
      {"a comb over the triangles", comb, false},
  };
  std::mt19937_64 rng(177);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TTerrainRequest req;
    req.FCazCalculVol = 1;
    if (c.squares) {
      Square(req.FMsus, 0, 0, [](double x, double y) { return 10 + (x - 10) * 0.5 + 0.1 * y; });
      Square(req.FMjos, 0, 0, [](double, double) { return 10.0; });
    } else {
      Surface(req.FMsus, RandomPoints(rng, 150, 0, 0, 100, 100), Wavy);
      Surface(req.FMjos, RandomPoints(rng, 120, 5, 5, 95, 95), Tilted);
    }
    req.FPlCnt.Clear();
    req.FPlCnt.SetClosed(true);
    for (auto [x, y] : c.limit) req.FPlCnt.AddPoint(kX0 + x, kY0 + y);
    Extent(req);
    const std::vector<double> ex = Oracle(req);
    ASSERT_EQ(ex.size(), 6u);
    CfgM3DRec cfg;
    TVolumeCalc op(req, cfg, {});
    op.CalcVol({});
    ASSERT_EQ(TerrainRun().CalcM3DErrNo, 0) << TerrainRun().CalcM3DErrText.toStdString();
    ASSERT_TRUE(op.Answered);
    const double scale = ex[0] + ex[1];
    EXPECT_NEAR(op.Part1.volume, ex[0], 1e-9 * scale);
    EXPECT_NEAR(op.Part2.volume, ex[1], 1e-9 * scale);
    EXPECT_NEAR(op.Part1.planArea, ex[2] + ex[4], 1e-9 * ex[5]);
    EXPECT_NEAR(op.Part2.planArea, ex[3] + ex[4], 1e-9 * ex[5]);
    EXPECT_NEAR(op.CommonArea, ex[5], 1e-9 * ex[5]);
    EXPECT_EQ(TerrainRun().CalcM3DWarnNo, 0);
  }
}

// The answer for each flag: the twelve header lines always, "END" after
// each part when drawing or viewing, the prisms (twelve lines each) only
// when viewing, read back by the independent reader; the prism script run
// by the simulated CAD holds one entity per prism in its part's colour.
TEST_F(Volume, AnswerAndPrismScriptForEachFlag) {
  PLOVIT_REQUIRE_PY_MODULE("ezdxf");
  struct Case {
    const char* what;
    bool view, draw, solids, sets;
    int zplanCase;
  };
  const Case cases[] = {
      {"neither: the header alone", false, false, false, false, 1},
      {"drawing meshes: the header and two ENDs", false, true, false, false, 1},
      {"viewing: the prisms", true, false, false, false, 1},
      {"viewing and drawing solids in selection sets", true, true, true, true, 1},
      {"below the plane first, drawing solids", true, true, true, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    QFile::remove(TerrainRun().Files.entitiesLsp);
    TTerrainRequest req;
    req.FCazCalculVol = c.zplanCase;
    req.FZplan = 10;
    Square(req.FMsus, 0, 0, [](double x, double) { return 10 + (x - 10) * 0.5; });
    if (c.zplanCase == 1) Square(req.FMjos, 0, 0, [](double, double) { return 10.0; });
    Extent(req);
    TerrainRun().ViewerFlagVol = c.view;
    TVolumeOptions o;
    o.drawInCad = c.draw;
    o.drawSolids = c.solids;
    o.groupSelSets = c.sets;
    CfgM3DRec cfg;
    TVolumeCalc op(req, cfg, {});
    op.CalcVol(o);
    ASSERT_EQ(TerrainRun().CalcM3DErrNo, 0) << TerrainRun().CalcM3DErrText.toStdString();
    ASSERT_GT(op.Part1.count, 0);
    ASSERT_GT(op.Part2.count, 0);
    const test::ProcResult p = test::Run(Python(), {test::TestDataDir() + "/check_volume.py", "volview",
                                                    TerrainRun().Files.exchFile});
    ASSERT_EQ(p.exitCode, 0) << p.err.constData();
    const QJsonObject j = QJsonDocument::fromJson(p.out).object();
    const QJsonArray h = j["header"].toArray();
    ASSERT_EQ(h.size(), 12);
    EXPECT_EQ(h[0].toString(), "VOLVIEW");
    EXPECT_EQ(h[1].toString(), QString::number(c.zplanCase));
    EXPECT_EQ(h[2].toString(), QString::number(op.Part1.count));
    EXPECT_EQ(h[4].toString(), "500.0");
    EXPECT_EQ(h[5].toString(), "-500.0");
    EXPECT_EQ(h[6].toString(), "200.0");
    EXPECT_EQ(h[10].toString(), c.zplanCase == 1 ? "200.0" : "0.0");
    EXPECT_TRUE(j["bad"].toArray().isEmpty()) << p.out.constData();
    EXPECT_EQ(j["rest"].toInt(), 0);
    const QJsonArray parts = j["parts"].toArray();
    if (!c.view && !c.draw) {
      EXPECT_TRUE(parts.isEmpty());
    } else {
      ASSERT_EQ(parts.size(), 2);
      EXPECT_EQ(parts[0].toObject()["count"].toInt(), c.view ? op.Part1.count : 0);
      EXPECT_EQ(parts[1].toObject()["count"].toInt(), c.view ? op.Part2.count : 0);
      if (c.view) {
        EXPECT_NEAR(parts[0].toObject()["plan"].toDouble(), 200, 1e-6);
        EXPECT_NEAR(parts[1].toObject()["plan"].toDouble(), 200, 1e-6);
      }
    }
    EXPECT_EQ(QFile::exists(TerrainRun().Files.entitiesLsp), c.draw);
    if (!c.draw) continue;
    const QString dxf = dir.filePath("out.dxf");
    QStringList run{"--batch", "--dxf", dxf, TerrainRun().Files.entitiesLsp};
    if (c.sets) {
      const QString count = dir.filePath("count.lsp");
      QFile f(count);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("(princ (strcat \"SETS \" (itoa (sslength QSETP)) \" \" (itoa (sslength QSETN))))\n");
      f.close();
      run << count;
    }
    const test::ProcResult cad = test::Run(test::BinDir() + "/cadsim", run);
    ASSERT_EQ(cad.exitCode, 0) << cad.err.left(2000).constData();
    EXPECT_FALSE(cad.err.contains("refused")) << cad.err.left(2000).constData();
    if (c.sets) {
      EXPECT_TRUE(cad.err.contains(QString("SETS %1 %2").arg(op.Part1.count).arg(op.Part2.count).toUtf8()))
          << cad.err.left(2000).constData();
    }
    const test::ProcResult d = test::Run(
        Python(), {"-c",
                   "import sys, ezdxf, collections\n"
                   "c = collections.Counter((e.dxftype(), e.dxf.color) for e in ezdxf.readfile(sys.argv[1]).modelspace())\n"
                   "print(' '.join('%s:%d:%d' % (t, col, n) for (t, col), n in sorted(c.items())))",
                   dxf});
    ASSERT_EQ(d.exitCode, 0) << d.err.constData();
    // The simulated CAD's solids take the layer's colour, not the current one.
    const QString expect = c.solids ? QString("3DSOLID:256:%1").arg(op.Part1.count + op.Part2.count)
                                    : QString("POLYLINE:1:%1 POLYLINE:5:%2").arg(op.Part1.count).arg(op.Part2.count);
    EXPECT_EQ(QString::fromUtf8(d.out).trimmed(), expect);
  }
}

// A stop at any stage, a limit reaching outside the surface (148) and a
// refused question about unconnected triangles leave the exchange file as
// it was and write no script.
// Two nearly parallel surfaces over one 100 m square at national coordinates,
// each on its own random points, 0.5e-6 (x - 50) apart: their crossing line
// x = 50 is met by the clips of many pairs of triangles, its pieces a few
// hundred-millionths of a metre apart. The volumes are the exact prism sum's.
TEST_F(Volume, NearlyParallelSurfacesAgreeWithTheExactPrismSum) {
  PLOVIT_REQUIRE_TOOL("python3");
  const THeight plane = [](double x, double y) { return 100 + 0.01 * (x - kX0) - 0.02 * (y - kY0); };
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    SetUp();
    std::mt19937_64 g(seed);
    TTerrainRequest req;
    req.FCazCalculVol = 1;
    Surface(req.FMsus, RandomPoints(g, 60, 0, 0, 100, 100), plane);
    Surface(req.FMjos, RandomPoints(g, 60, 0, 0, 100, 100),
            [&plane](double x, double y) { return plane(x, y) - 0.5e-6 * (x - kX0 - 50); });
    Extent(req);
    const std::vector<double> ex = Oracle(req);
    ASSERT_EQ(ex.size(), 6u);
    CfgM3DRec cfg;
    TVolumeCalc op(req, cfg, {});
    op.CalcVol({});
    ASSERT_EQ(TerrainRun().CalcM3DErrNo, 0) << TerrainRun().CalcM3DErrText.toStdString();
    ASSERT_TRUE(op.Answered);
    const double scale = ex[0] + ex[1];
    EXPECT_NEAR(op.Part1.volume, ex[0], 1e-6 * scale);
    EXPECT_NEAR(op.Part2.volume, ex[1], 1e-6 * scale);
    EXPECT_NEAR(op.CommonArea, ex[5], 1e-9 * ex[5]);
  }
}

TEST_F(Volume, StopsErrorsAndRefusalsWriteNothing) {
  auto fill = [](TTerrainRequest& r) {
    std::mt19937_64 g(7);
    r.FCazCalculVol = 1;
    Surface(r.FMsus, RandomPoints(g, 40, 0, 0, 50, 50), Wavy);
    Surface(r.FMjos, RandomPoints(g, 40, 5, 5, 50, 50), Tilted);
    Extent(r);
  };
  auto exch = [&] {
    QFile f(TerrainRun().Files.exchFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
  };
  // Stops early, midway and at the last step, without and with a limit
  // (the surfaces' own triangles), and inside a limit with a corner given
  // twice (meshes rebuilt through it).
  for (int withLimit : {0, 1, 2}) {
  SCOPED_TRACE(withLimit);
  int total = 0;
  for (int k = 0; k < 8; ++k) {
    const int stopAt = k == 0 ? -1 : std::array{1, 20, total / 8, total / 4, total / 2, 3 * total / 4, total - 1}[size_t(k - 1)];
    SCOPED_TRACE(stopAt);
    SetUp();
    QFile::remove(TerrainRun().Files.entitiesLsp);
    SaveListToFile({"VOLFILE"}, TerrainRun().Files.exchFile, etUnicode);
    const QByteArray before = exch();
    TTerrainRequest req;
    fill(req);
    if (withLimit) {
      req.FPlCnt.SetClosed(true);
      for (auto [x, y] : {std::pair{8.0, 8.0}, {45.0, 8.0}, {45.0, 45.0}, {8.0, 45.0}}) {
        req.FPlCnt.AddPoint(kX0 + x, kY0 + y);
        if (withLimit == 2 && x == 45.0 && y == 45.0) req.FPlCnt.AddPoint(kX0 + x, kY0 + y);
      }
      Extent(req);
    }
    int steps = 0;
    TModelJobHooks h;
    h.step = [&steps] { ++steps; };
    h.stopped = [&] { return stopAt >= 0 && steps >= stopAt; };
    TVolumeOptions o;
    o.drawInCad = true;
    CfgM3DRec cfg;
    TVolumeCalc op(req, cfg, h);
    op.CalcVol(o);
    if (stopAt < 0) {
      total = steps;
      EXPECT_TRUE(op.Answered);
      EXPECT_TRUE(QFile::exists(TerrainRun().Files.entitiesLsp));
      continue;
    }
    ASSERT_LT(stopAt, total);
    EXPECT_FALSE(op.Answered);
    EXPECT_EQ(exch(), before);
    EXPECT_FALSE(QFile::exists(TerrainRun().Files.entitiesLsp));
    EXPECT_EQ(TerrainRun().CalcM3DErrNo, 0);
  }
  }
  {
    SetUp();
    TTerrainRequest req;
    fill(req);
    req.FPlCnt.SetClosed(true);
    for (auto [x, y] : {std::pair{5.0, 5.0}, {45.0, 5.0}, {45.0, 80.0}}) req.FPlCnt.AddPoint(kX0 + x, kY0 + y);
    Extent(req);
    CfgM3DRec cfg;
    TVolumeCalc op(req, cfg, {});
    TerrainRun().ViewerFlagVol = true;
    op.CalcVol({});
    EXPECT_EQ(TerrainRun().CalcM3DErrNo, kMsgLimitSideBuild);
    EXPECT_FALSE(TerrainRun().ViewerFlagVol);
    EXPECT_FALSE(op.Answered);
  }
  {
    // The lower surface with a triangle apart from the rest: 508, answered No.
    SetUp();
    TTerrainRequest req;
    fill(req);
    TModel3D& m = req.FMjos;
    const int n = m.IndexPts();
    m.AddPts(kX0 + 200, kY0, 100);
    m.AddPts(kX0 + 201, kY0, 100);
    m.AddPts(kX0 + 200, kY0 + 1, 100);
    m.AddTri(n, n + 1, n + 2, 7);
    m.FixLength();
    Extent(req);
    QStringList asked;
    TModelJobHooks h;
    h.ask = [&](int nr, const QString& t) {
      asked << QString::number(nr) + ":" + t;
      return int(mrNo);
    };
    CfgM3DRec cfg;
    TVolumeCalc op(req, cfg, h);
    TerrainRun().ViewerFlagVol = true;
    op.CalcVol({});
    EXPECT_EQ(asked, QStringList{"508:1"});
    EXPECT_FALSE(op.Answered);
    EXPECT_FALSE(TerrainRun().ViewerFlagVol);
    EXPECT_EQ(TerrainRun().CalcM3DErrNo, 0);
  }
}

// Two limits, each with one side outside the upper surface and another
// outside the lower one: the first of those sides is named, whichever
// surface it leaves.
TEST_F(Volume, TheFirstLimitSideOutsideASurfaceIsNamed) {
  // The upper surface covers [0, 50]^2, the lower [5, 55]^2; (2, 20) lies
  // outside the lower only, (52, 30) outside the upper only.
  const std::pair<double, double> ring[] = {{2, 20}, {30, 10}, {52, 30}, {30, 45}};
  struct Case {
    int first;      // the limit starts at this corner of the ring
    int prev, cur;  // the ends of the side named
  };
  // Sides run from the previous corner: starting at (2, 20) its closing
  // side (30, 45)-(2, 20) leaves the lower surface first; starting at
  // (52, 30) the closing side (30, 10)-(52, 30) leaves the upper first.
  for (const Case& c : {Case{0, 3, 0}, Case{2, 1, 2}}) {
    SCOPED_TRACE(c.first);
    SetUp();
    std::mt19937_64 g(7);
    TTerrainRequest req;
    req.FCazCalculVol = 1;
    Surface(req.FMsus, RandomPoints(g, 40, 0, 0, 50, 50), Wavy);
    Surface(req.FMjos, RandomPoints(g, 40, 5, 5, 50, 50), Tilted);
    req.FPlCnt.SetClosed(true);
    for (int k = 0; k < 4; ++k) {
      const auto [x, y] = ring[(c.first + k) % 4];
      req.FPlCnt.AddPoint(kX0 + x, kY0 + y);
    }
    Extent(req);
    CfgM3DRec cfg;
    TVolumeCalc op(req, cfg, {});
    op.CalcVol({});
    EXPECT_EQ(TerrainRun().CalcM3DErrNo, kMsgLimitSideBuild);
    EXPECT_FALSE(op.Answered);
    auto pt = [&](int k) { return RealToText8(kX0 + ring[k].first) + " " + RealToText8(kY0 + ring[k].second); };
    QStringList err;
    ASSERT_TRUE(LoadListFromFile(TerrainRun().Files.errFile, &err));
    EXPECT_EQ(err, (QStringList{"Error", pt(c.prev), pt(c.cur)}));
  }
}

// The same request answered again writes the same answer and prism script,
// byte for byte, however the work was shared out: inside a limit and
// without one (both from the surfaces' own triangles).
TEST_F(Volume, AnAnswerIsTheSameEveryTime) {
  for (bool withLimit : {true, false}) {
    SCOPED_TRACE(withLimit);
    std::mt19937_64 g(3);
    TTerrainRequest req;
    req.FCazCalculVol = 1;
    Surface(req.FMsus, RandomPoints(g, 1500, 0, 0, 300, 200), Wavy);
    Surface(req.FMjos, RandomPoints(g, 1200, 20, 13, 300, 200), Tilted);
    if (withLimit) {
      req.FPlCnt.SetClosed(true);
      for (auto [x, y] : {std::pair{30.0, 20.0}, {250.0, 30.0}, {280.0, 190.0}, {150.0, 120.0}, {40.0, 170.0}})
        req.FPlCnt.AddPoint(kX0 + x, kY0 + y);
    }
    Extent(req);
    auto read = [](const QString& f) {
      QFile q(f);
      return q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray();
    };
    QByteArray answer, script;
    for (int run = 0; run < 3; ++run) {
      SCOPED_TRACE(run);
      SetUp();
      TerrainRun().ViewerFlagVol = true;
      TTerrainRequest copy = req;
      CfgM3DRec cfg;
      TVolumeOptions o;
      o.drawInCad = true;
      TVolumeCalc op(copy, cfg, {});
      op.CalcVol(o);
      ASSERT_TRUE(op.Answered);
      ASSERT_GT(op.Part1.count + op.Part2.count, 5000);
      const QByteArray a = read(TerrainRun().Files.exchFile), s = read(TerrainRun().Files.entitiesLsp);
      if (run == 0) {
        answer = a, script = s;
        continue;
      }
      EXPECT_TRUE(a == answer);
      EXPECT_TRUE(s == script);
    }
  }
}

// A surface whose triangles do not tile their outline plainly, one of them
// given a second time (the same way round or the other), is taken through
// the rebuilt meshes: the figures are those of the surface given once.
// Thousands of corners, the doubled triangle inside the outline, its
// corners far apart in the model's numbering; against a plane and against
// the same triangles reheighted.
TEST_F(Volume, ATriangleGivenTwiceCountsOnce) {
  std::mt19937_64 g(23);
  TModel3D up, down;
  Surface(up, RandomPoints(g, 3000, 0, 0, 200, 200), Wavy);
  // The triangle well inside the outline whose corners lie farthest apart
  // in the numbering.
  int far = 0, spread = -1;
  for (int t = 0; t < up.IndexTri(); ++t) {
    const double cx = (up.PtTriX(t, 0) + up.PtTriX(t, 1) + up.PtTriX(t, 2)) / 3 - kX0;
    const double cy = (up.PtTriY(t, 0) + up.PtTriY(t, 1) + up.PtTriY(t, 2)) / 3 - kY0;
    if (cx < 20 || cx > 180 || cy < 20 || cy > 180) continue;
    const int a = up.TriIdx(t, 0), b = up.TriIdx(t, 1), c = up.TriIdx(t, 2);
    if (std::max({a, b, c}) - std::min({a, b, c}) > spread) spread = std::max({a, b, c}) - std::min({a, b, c}), far = t;
  }
  ASSERT_GT(spread, 1000);
  auto withExtra = [](const TModel3D& m, const THeight& f, int a, int b, int c) {
    TModel3D out;
    for (int i = 0; i < m.IndexPts(); ++i) out.AddPts(m.PtX(i), m.PtY(i), f ? f(m.PtX(i), m.PtY(i)) : m.PtZ(i));
    for (int t = 0; t < m.IndexTri(); ++t) out.AddTri(m.TriIdx(t, 0), m.TriIdx(t, 1), m.TriIdx(t, 2), 7);
    if (a >= 0) out.AddTri(a, b, c, 7);
    out.FixLength();
    out.FindMultiColor();
    return out;
  };
  const int a = up.TriIdx(far, 0), b = up.TriIdx(far, 1), c = up.TriIdx(far, 2);
  for (int kind : {2, 1}) {
    SCOPED_TRACE(kind == 2 ? "against a plane" : "against the same triangles reheighted");
    auto answer = [&](int a1, int b1, int c1) {
      SetUp();
      TTerrainRequest req;
      req.FCazCalculVol = kind;
      req.FZplan = 100.25;
      req.FMsus = withExtra(up, {}, a1, b1, c1);
      if (kind == 1) req.FMjos = withExtra(up, Tilted, a1, b1, c1);
      Extent(req);
      // The doubled triangle is left out of each outline: going on is confirmed.
      int asked = 0;
      TModelJobHooks h;
      h.ask = [&](int, const QString&) { return ++asked, int(mrYes); };
      CfgM3DRec cfg;
      TVolumeCalc op(req, cfg, h);
      op.CalcVol({});
      EXPECT_EQ(TerrainRun().CalcM3DErrNo, 0) << TerrainRun().CalcM3DErrText.toStdString();
      EXPECT_TRUE(op.Answered);
      EXPECT_EQ(asked, a1 < 0 ? 0 : kind == 1 ? 2 : 1);
      return std::array{op.Part1.volume,  op.Part2.volume,  op.Part1.planArea,   op.Part2.planArea,
                        op.Part1.topArea, op.Part2.topArea, op.Part1.bottomArea, op.Part2.bottomArea,
                        op.CommonArea};
    };
    const auto once = answer(-1, -1, -1);
    ASSERT_GT(once[0], 1000);
    ASSERT_GT(once[1], 1000);
    for (const auto& [what, twice] : {std::pair{"the same way round", answer(a, b, c)}, {"the other way round", answer(a, c, b)}}) {
      SCOPED_TRACE(what);
      for (size_t k = 0; k < once.size(); ++k)
        EXPECT_NEAR(twice[k], once[k], 1e-9 * std::max(once[0] + once[1], once[8])) << "figure " << k;
    }
  }
}

}  // namespace
}  // namespace plovit::terrain

namespace plovit::terrain {
namespace {

// The figures of an answer's header, and the common area's.
struct TVolumeFigures {
  int32_t count1, count2;
  double volume1, volume2, plan1, plan2, top1, top2, bottom1, bottom2, common, both;
};

// A jittered grid of side x side points 2 m apart, its Delaunay triangles.
void VolGridSurface(TModel3D& m, int side, double x0, double y0, const THeight& f) {
  const double step = 2.0;
  TMesh mesh;
  std::vector<TPt3DRec> pts;
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j) {
      const double x = x0 + j * step + 0.37 * step / 2 * std::sin(i * 1.3 + j);
      const double y = y0 + i * step + 0.41 * step / 2 * std::cos(j * 1.7 + i);
      pts.push_back({x, y, f(x, y), 0});
    }
  mesh.Initialize(x0 - 10 * step, y0 - 10 * step, x0 + (side + 10) * step, y0 + (side + 10) * step);
  mesh.InsertSites(pts);
  mesh.LoadTriangles(false, false);
  m.ClearModel();
  for (int i = 4; i < mesh.GetPTSize(); ++i) m.AddPts(mesh.GetPT(i).X, mesh.GetPT(i).Y, mesh.GetPT(i).Z);
  for (int i = 0; i < mesh.GetFTSize(); ++i)
    if (mesh.ValidFT(i)) m.AddTri(mesh.GetFTA(i) - 4, mesh.GetFTB(i) - 4, mesh.GetFTC(i) - 4, 7);
  m.FixLength();
  m.FindMultiColor();
}

double VolBefore(double x, double y) {
  return 100 + 8 * std::sin((x - 400000) / 90) * std::cos((y - 500000) / 70) + 3 * std::sin((x + y) / 37);
}
double VolAfter(double x, double y) { return 100.5 + 6 * std::cos((x - 400000) / 110) * std::sin((y - 500000) / 60); }

// The same triangles with heights from f.
TModel3D VolReheighted(const TModel3D& m, const THeight& f) {
  TModel3D out;
  for (int i = 0; i < m.IndexPts(); ++i) out.AddPts(m.PtX(i), m.PtY(i), f(m.PtX(i), m.PtY(i)));
  for (int t = 0; t < m.IndexTri(); ++t) out.AddTri(m.TriIdx(t, 0), m.TriIdx(t, 1), m.TriIdx(t, 2), 7);
  out.FixLength();
  out.FindMultiColor();
  return out;
}

// The triangles whose centroid lies outside the rectangle dropped: an
// outline with a notch.
void VolDropTriangles(TModel3D& m, double x0, double y0, double x1, double y1) {
  TModel3D out;
  for (int i = 0; i < m.IndexPts(); ++i) out.AddPts(m.PtX(i), m.PtY(i), m.PtZ(i));
  for (int t = 0; t < m.IndexTri(); ++t) {
    const double cx = (m.PtTriX(t, 0) + m.PtTriX(t, 1) + m.PtTriX(t, 2)) / 3;
    const double cy = (m.PtTriY(t, 0) + m.PtTriY(t, 1) + m.PtTriY(t, 2)) / 3;
    if (cx > x0 && cx < x1 && cy > y0 && cy < y1) continue;
    out.AddTri(m.TriIdx(t, 0), m.TriIdx(t, 1), m.TriIdx(t, 2), 7);
  }
  out.FixLength();
  out.FindMultiColor();
  m = out;
}

struct TRecordedCase {
  const char* what;
  std::function<void(TTerrainRequest&)> fill;
  TVolumeFigures old;
};

void VolLimit(TTerrainRequest& r, std::initializer_list<std::pair<double, double>> pts) {
  r.FPlCnt.Clear();
  r.FPlCnt.SetClosed(true);
  for (auto [x, y] : pts) r.FPlCnt.AddPoint(kX0 + x, kY0 + y);
}

// Every figure of the answer agrees with what the re-meshing implementation
// gave for the same request (recorded below): to 1e-9 of the value, or
// 1e-6 m3 or m2 for small ones; the counts of prisms exactly.
TEST_F(Volume, TheFiguresAreTheRecordedOnes) {
  auto crossing = [](TTerrainRequest& r, uint64_t seed) {
    std::mt19937_64 g(seed);
    r.FCazCalculVol = 1;
    Surface(r.FMsus, RandomPoints(g, 150, 0, 0, 100, 100), Wavy);
    Surface(r.FMjos, RandomPoints(g, 120, 10, -5, 100, 100), Tilted);
  };
  auto flat = [](double z) { return [z](double, double) { return z; }; };
  const TRecordedCase cases[] = {
      {"two surfaces crossing each other", [&](TTerrainRequest& r) { crossing(r, 11); }, {987, 1220, 9334.0193155258021, 13605.510406263098, 3476.343358838019, 4450.9019179758079, 3516.3510864598529, 4489.6004013854854, 3508.4288597126829, 4511.0840702065843, 7927.245276813831, 0}},
      {"crossing, inside a concave limit",
       [&](TTerrainRequest& r) {
         crossing(r, 12);
         VolLimit(r, {{15.5, 5.25}, {90.125, 8}, {60, 50.5}, {88, 92}, {20, 85}});
       },
       {766, 556, 6623.6338418753439, 4891.6748752588455, 2546.339268835593, 2041.1644226692529, 2576.1450284469461, 2057.1984864025203, 2569.6511553465598, 2069.5040893377054, 4587.5036915048422, 0}},
      {"the lower surface inside the upper's outline",
       [](TTerrainRequest& r) {
         std::mt19937_64 g(13);
         r.FCazCalculVol = 1;
         Surface(r.FMsus, RandomPoints(g, 150, 0, 0, 100, 100), Wavy);
         Surface(r.FMjos, RandomPoints(g, 40, 30, 35, 40, 30), Tilted);
       },
       {149, 481, 225.8351666694075, 1754.6898798935963, 262.64572020654737, 816.78261129321731, 266.36685301865373, 822.96969972487602, 266.08987349218683, 829.17262881479394, 1079.4283314997656, 0}},
      {"coinciding on a patch, touching beyond it",
       [](TTerrainRequest& r) {
         std::mt19937_64 g(14);
         r.FCazCalculVol = 1;
         const auto pts = RandomPoints(g, 150, 0, 0, 100, 100);
         Surface(r.FMsus, pts, Wavy);
         Surface(r.FMjos, pts, [](double x, double y) { return Wavy(x, y) - std::max(0.0, x - kX0 - 60) * 0.1; });
       },
       {283, 169, 7274.0852570709267, 0, 9100.9013614947653, 5113.1561349976146, 9221.0807812378189, 5185.7436339872729, 9240.0666512345724, 5185.7436339872729, 9100.9013614947653, 5113.1561349976146}},
      {"a surface and the plane crossing it",
       [](TTerrainRequest& r) {
         std::mt19937_64 g(15);
         r.FCazCalculVol = 2;
         r.FZplan = 100.25;
         Surface(r.FMsus, RandomPoints(g, 200, 0, 0, 100, 100), Wavy);
       },
       {271, 235, 10228.383395695493, 9875.0913268819968, 4811.3439013460766, 4673.0003996545011, 4878.0637544836618, 4731.346361779315, 0, 0, 9484.3443010005776, 0}},
      {"below the plane first, inside a limit",
       [](TTerrainRequest& r) {
         std::mt19937_64 g(16);
         r.FCazCalculVol = 3;
         r.FZplan = 100.25;
         Surface(r.FMsus, RandomPoints(g, 200, 0, 0, 100, 100), Wavy);
         VolLimit(r, {{10, 10}, {80, 20}, {90, 90}, {40, 60}});
       },
       {150, 99, 5457.0541230783529, 1423.6344623374462, 2211.7702662786642, 988.22973372236163, 2241.4491891274433, 1001.0241588949474, 0, 0, 3200.0000000010236, 0}},
      {"parallel planes one unit apart",
       [&](TTerrainRequest& r) {
         r.FCazCalculVol = 1;
         Square(r.FMsus, 0, 0, flat(11));
         Square(r.FMjos, 0, 0, flat(10));
       },
       {2, 0, 400, 0, 400, 0, 400, 0, 400, 0, 400, 0}},
      {"the same surface twice",
       [](TTerrainRequest& r) {
         r.FCazCalculVol = 1;
         Square(r.FMsus, 0, 0, [](double x, double y) { return 10 + 0.1 * x - 0.2 * y; });
         Square(r.FMjos, 0, 0, [](double x, double y) { return 10 + 0.1 * x - 0.2 * y; });
       },
       {2, 2, 0, 0, 400, 400, 409.87803063838379, 409.87803063838379, 409.87803063838379, 409.87803063838379, 400, 400}},
      {"surfaces apart in plan",
       [&](TTerrainRequest& r) {
         r.FCazCalculVol = 1;
         Square(r.FMsus, 0, 0, flat(11));
         Square(r.FMjos, 50, 0, flat(10));
       },
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a tilted plane through a flat one",
       [&](TTerrainRequest& r) {
         r.FCazCalculVol = 1;
         Square(r.FMsus, 0, 0, [](double x, double) { return 10 + (x - 10) * 0.5; });
         Square(r.FMjos, 0, 0, flat(10));
       },
       {3, 3, 500, 500, 200, 200, 223.60679774997891, 200, 200, 223.60679774997891, 400, 0}},
      {"nearly parallel surfaces",
       [](TTerrainRequest& r) {
         const THeight plane = [](double x, double y) { return 100 + 0.01 * (x - kX0) - 0.02 * (y - kY0); };
         std::mt19937_64 g(1);
         r.FCazCalculVol = 1;
         Surface(r.FMsus, RandomPoints(g, 60, 0, 0, 100, 100), plane);
         Surface(r.FMjos, RandomPoints(g, 60, 0, 0, 100, 100),
                 [&plane](double x, double y) { return plane(x, y) - 0.5e-6 * (x - kX0 - 50); });
       },
       {481, 538, 0.040226884612605734, 0.054771138506505675, 3767.6188740695152, 4485.8786731263044, 3768.5606610793689, 4486.9999802227003, 3768.5606422464534, 4487.0000026459138, 8253.497547195806, 0}},
      {"thousands of triangles inside a limit",
       [](TTerrainRequest& r) {
         std::mt19937_64 g(3);
         r.FCazCalculVol = 1;
         Surface(r.FMsus, RandomPoints(g, 1500, 0, 0, 300, 200), Wavy);
         Surface(r.FMjos, RandomPoints(g, 1200, 20, 13, 300, 200), Tilted);
         VolLimit(r, {{30, 20}, {250, 30}, {280, 190}, {150, 120}, {40, 170}});
       },
       {2728, 10277, 7649.399146645791, 82308.807648902832, 5324.1503493327828, 22925.84965066686, 5389.1153503730529, 23123.323478969429, 5368.5116790415859, 23238.984110208155, 28249.999999999549, 0}},
      {"a notched surface and a plane",
       [](TTerrainRequest& r) {
         std::mt19937_64 g(17);
         r.FCazCalculVol = 2;
         r.FZplan = 100.25;
         Surface(r.FMsus, RandomPoints(g, 300, 0, 0, 100, 100), Wavy);
         VolDropTriangles(r.FMsus, kX0 + 60, kY0 + 55, kX0 + 200, kY0 + 200);
       },
       {342, 231, 10395.663842053098, 7529.8603361145224, 4704.0697575455015, 3155.7725824517274, 4769.8932689918356, 3200.7870607193627, 0, 0, 7859.8423399972298, 0}},
      {"a notched surface over another",
       [](TTerrainRequest& r) {
         std::mt19937_64 g(18);
         r.FCazCalculVol = 1;
         Surface(r.FMsus, RandomPoints(g, 300, 0, 0, 100, 100), Wavy);
         VolDropTriangles(r.FMsus, kX0 - 10, kY0 + 40, kX0 + 45, kY0 + 70);
         Surface(r.FMjos, RandomPoints(g, 250, 10, -5, 100, 100), Tilted);
       },
       {1851, 2372, 8788.0129663554471, 13858.485190643158, 2817.2443380021964, 4371.2830910647372, 2852.7517137042742, 4409.247308856081, 2843.5391787950257, 4427.6244298514184, 7188.5274290669186, 0}},
      {"a surface with a hole over another",
       [](TTerrainRequest& r) {
         std::mt19937_64 g(19);
         r.FCazCalculVol = 1;
         Surface(r.FMsus, RandomPoints(g, 300, 0, 0, 100, 100), Wavy);
         VolDropTriangles(r.FMsus, kX0 + 35, kY0 + 40, kX0 + 60, kY0 + 62);
         Surface(r.FMjos, RandomPoints(g, 250, 10, -5, 100, 100), Tilted);
       },
       {2331, 2076, 10087.582509861666, 12914.266510945141, 3516.1593315726855, 4067.3875719111984, 3556.6132615995384, 4108.5394976698026, 3551.0596561389725, 4118.1684202854321, 7583.5469034838734, 0}},
      {"a surface and a plane, 50,000 triangles",
       [](TTerrainRequest& r) {
         r.FCazCalculVol = 2;
         r.FZplan = 101.25;
         VolGridSurface(r.FMsus, 158, 400000, 500000, VolBefore);
       },
       {14130, 37121, 85611.503243653948, 316374.28289310541, 26582.064151572387, 72452.403840428975, 26744.912273641046, 72902.833605805688, 0, 0, 99034.467992001591, 0}},
      {"before and after on the same 50,000 triangles",
       [](TTerrainRequest& r) {
         r.FCazCalculVol = 1;
         VolGridSurface(r.FMsus, 158, 400000, 500000, VolBefore);
         r.FMjos = VolReheighted(r.FMsus, VolAfter);
       },
       {19694, 31801, 130646.64086214104, 292705.04516809661, 37375.255634070236, 61659.212357930737, 37632.980373559039, 61748.182548795994, 37432.864808006001, 62014.765505887175, 99034.46799200114, 0}},
      {"two different surfaces of 50,000 triangles",
       [](TTerrainRequest& r) {
         r.FCazCalculVol = 1;
         VolGridSurface(r.FMsus, 159, 400000, 500000, VolBefore);
         VolGridSurface(r.FMjos, 159, 400003.3, 500001.7, VolAfter);
       },
       {171935, 282230, 128629.49800064806, 292290.74971361761, 37041.183270801041, 61682.240948796614, 37296.447088678549, 61770.875392348098, 37097.639763954889, 62037.981427319428, 98723.424219597408, 0}},
  };
  for (const TRecordedCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TTerrainRequest req;
    c.fill(req);
    Extent(req);
    CfgM3DRec cfg;
    TVolumeCalc op(req, cfg, {});
    op.CalcVol({});
    ASSERT_EQ(TerrainRun().CalcM3DErrNo, 0) << TerrainRun().CalcM3DErrText.toStdString();
    ASSERT_TRUE(op.Answered);
    const TVolumeFigures now{op.Part1.count,      op.Part2.count,      op.Part1.volume,  op.Part2.volume,
                             op.Part1.planArea,   op.Part2.planArea,   op.Part1.topArea, op.Part2.topArea,
                             op.Part1.bottomArea, op.Part2.bottomArea, op.CommonArea,    op.BothArea};
    EXPECT_EQ(now.count1, c.old.count1);
    EXPECT_EQ(now.count2, c.old.count2);
    const double got[] = {now.volume1, now.volume2, now.plan1,   now.plan2,  now.top1,
                          now.top2,    now.bottom1, now.bottom2, now.common, now.both};
    const double want[] = {c.old.volume1, c.old.volume2, c.old.plan1,   c.old.plan2,  c.old.top1,
                           c.old.top2,    c.old.bottom1, c.old.bottom2, c.old.common, c.old.both};
    for (size_t k = 0; k < std::size(got); ++k)
      EXPECT_NEAR(got[k], want[k], std::max(1e-9 * std::fabs(want[k]), 1e-6)) << "figure " << k;
    EXPECT_EQ(TerrainRun().CalcM3DWarnNo, 0);
  }
}

}  // namespace
}  // namespace plovit::terrain

// Trimming a model along a limit and re-cutting it with breaklines, on a
// small two-coloured model: which side goes, the area that stays, the
// colours taken from the source, and the errors with their texts.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

#include "FisUtil.h"
#include "ModelRework.h"
#include "MsgSink.h"
#include "TerrainRequest.h"
#include "TerrainRun.h"
#include "UtilStream.h"

namespace plovit::terrain {
namespace {

double Surface(double x, double y) { return 50 + 0.2 * x - 0.1 * y + 0.003 * x * y; }

// A 40 x 40 model of 4 x 4 cells, two triangles each; colour 3 left of
// x = 20, colour 5 right of it.
void FillModel(TTerrainRequest& r) {
  TModel3D& m = r.FMsus;
  m.ClearModel();
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 4; ++j) m.AddPts(j * 10.0, i * 10.0, Surface(j * 10.0, i * 10.0));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const int a = i * 5 + j, b = a + 1, c = a + 6, d = a + 5;
      const int32_t cul = j < 2 ? 3 : 5;
      m.AddTri(a, b, c, cul);
      m.AddTri(a, c, d, cul);
    }
  m.FixLength();
  m.FindMultiColor();
  r.FIdxTriSusMin = 0;
  r.FXmin = r.FYmin = 0;
  r.FXmax = r.FYmax = 40;
  r.FZmin = 0;
  r.FZmax = 100;
}

void SetLimit(TTerrainRequest& r, std::initializer_list<std::pair<double, double>> pts) {
  r.FPlCnt.Clear();
  r.FPlCnt.SetClosed(true);
  for (const auto& [x, y] : pts) r.FPlCnt.AddPoint(x, y, 0);
}

struct Faces {
  double area = 0;
  int wrongColour = 0;
  int count = 0;
};

// The kept faces' plan area, and how many do not carry the source colour under their centre.
Faces KeptFaces(const TModelRework& op) {
  Faces f;
  const TMesh& m = op.FMesh3;
  auto face = [&](std::initializer_list<int32_t> ids, int32_t cul) {
    std::vector<TPt3DRec> p;
    for (int32_t id : ids) p.push_back(m.GetPT(id));
    double a = 0, cx = 0, cy = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      const TPt3DRec& u = p[i];
      const TPt3DRec& v = p[(i + 1) % p.size()];
      a += u.X * v.Y - v.X * u.Y;
      cx += u.X / p.size();
      cy += u.Y / p.size();
    }
    f.area += std::fabs(a) / 2;
    ++f.count;
    if (cul != (cx < 20 ? 3 : 5)) ++f.wrongColour;
  };
  for (int q = 0; op.Output.Quads && q < m.GetQuadSize(); ++q) {
    const QuadRec r = m.GetQuad(q);
    face({r.A, r.B, r.C, r.D}, r.Cul);
  }
  for (int i = 0; i < m.GetFTSize(); ++i)
    if (m.ValidFT(i)) face({m.GetFTA(i), m.GetFTB(i), m.GetFTC(i)}, m.LstTri().GetTri(i).Cul);
  return f;
}

class ModelRework : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ResetTerrainRun();
    TerrainRun().Files.entitiesLsp = dir.filePath("Entities.lsp");
    TerrainRun().Files.exchFile = dir.filePath("Plovit.$$$");
    TerrainRun().Files.errFile = dir.filePath("Plovit.err");
  }
  QStringList ErrorFile() {
    QStringList l;
    TEncodingType enc = etUnicode;
    LoadListFromFileEnc(TerrainRun().Files.errFile, &l, enc);
    return l;
  }
  QTemporaryDir dir;
};

TEST_F(ModelRework, TrimKeepsTheSideAwayFromThePickedPoint) {
  struct Case {
    const char* what;
    double px, py;
    int tipM3D;
    double area;
  };
  const Case cases[] = {
      {"picked inside: the inside goes", 20, 20, 1, 1600 - 256},
      {"picked outside: the outside goes", 2, 2, 1, 256},
      {"picked outside, quadrilaterals", 35, 3, 0, 256},
      {"picked on the limit's side counts as inside", 12, 20, 1, 1600 - 256},
  };
  for (const Case& c : cases) {
    ResetTerrainRun();
    SetUp();
    TTerrainRequest req;
    FillModel(req);
    SetLimit(req, {{12, 12}, {28, 12}, {28, 28}, {12, 28}});
    req.FPtrim = TPoint2D(c.px, c.py);
    CfgM3DRec cfg;
    cfg.tipM3D = c.tipM3D;
    TModelRework op(req, cfg, {});
    op.TrimM3D();
    ASSERT_EQ(TerrainRun().CalcM3DErrNo, 0) << c.what << TerrainRun().CalcM3DErrText.toStdString();
    ASSERT_TRUE(op.Written) << c.what;
    const Faces f = KeptFaces(op);
    EXPECT_NEAR(f.area, c.area, 1e-6) << c.what;
    EXPECT_EQ(f.wrongColour, 0) << c.what << ": the source colours are kept";
    EXPECT_TRUE(QFile::exists(TerrainRun().Files.entitiesLsp));
  }
}

// A stop at any step of trimming or changing ends it without a file or a message.
TEST_F(ModelRework, AStopAtAnyStepWritesNothing) {
  for (bool trim : {true, false}) {
    int total = 0;
    for (int stopAt : {1, 10, 40, 80, 120, 200, -1}) {
      QFile::remove(TerrainRun().Files.entitiesLsp);
      TTerrainRequest req;
      FillModel(req);
      SetLimit(req, {{12, 12}, {28, 12}, {28, 28}, {12, 28}});
      req.FPtrim = TPoint2D(2, 2);
      req.FLstLnBrk.AddLine(-10, 20, 40, 50, 20, 50, 4);
      int steps = 0;
      TModelJobHooks h;
      h.step = [&steps] { ++steps; };
      h.stopped = [&] { return stopAt >= 0 && steps >= stopAt; };
      CfgM3DRec cfg;
      TModelRework op(req, cfg, h);
      trim ? op.TrimM3D() : op.ChangeM3D();
      if (stopAt < 0) {
        total = steps;
        EXPECT_TRUE(op.Written) << trim;
        continue;
      }
      EXPECT_FALSE(op.Written) << trim << " " << stopAt;
      EXPECT_EQ(TerrainRun().CalcM3DErrNo, 0);
      EXPECT_FALSE(QFile::exists(TerrainRun().Files.entitiesLsp)) << trim << " " << stopAt;
    }
    EXPECT_GT(total, 100) << trim;
  }
}

TEST_F(ModelRework, OneColouredSourceTakesTheResultColour) {
  TTerrainRequest req;
  FillModel(req);
  for (int t = 0; t < req.FMsus.IndexTri(); ++t) ASSERT_EQ(req.FMsus.TriCul(t) == 3 || req.FMsus.TriCul(t) == 5, true);
  // repaint the model in one colour
  TModel3D one;
  for (int i = 0; i < req.FMsus.IndexPts(); ++i) one.AddPts(req.FMsus.PtX(i), req.FMsus.PtY(i), req.FMsus.PtZ(i));
  for (int t = 0; t < req.FMsus.IndexTri(); ++t) one.AddTri(req.FMsus.TriIdx(t, 0), req.FMsus.TriIdx(t, 1), req.FMsus.TriIdx(t, 2), 3);
  one.FixLength();
  one.FindMultiColor();
  req.FMsus = one;
  SetLimit(req, {{12, 12}, {28, 12}, {28, 28}, {12, 28}});
  req.FPtrim = TPoint2D(20, 20);
  TerrainRun().ResultColor = 256;
  CfgM3DRec cfg;
  cfg.tipM3D = 1;
  TModelRework op(req, cfg, {});
  op.TrimM3D();
  ASSERT_TRUE(op.Written);
  const TMesh& m = op.FMesh3;
  for (int i = 0; i < m.GetFTSize(); ++i)
    if (m.ValidFT(i)) { EXPECT_EQ(m.LstTri().GetTri(i).Cul, 256); }
}

TEST_F(ModelRework, TrimWithALimitThatCannotBeCutSays143) {
  TTerrainRequest req;
  FillModel(req);
  SetLimit(req, {{500, 500.5}, {600, 500}, {600, 600}});
  req.FPtrim = TPoint2D(20, 20);
  CfgM3DRec cfg;
  TModelRework op(req, cfg, {});
  op.TrimM3D();
  EXPECT_FALSE(op.Written);
  EXPECT_EQ(TerrainRun().CalcM3DErrNo, kMsgLimitSide);
  EXPECT_TRUE(TerrainRun().CalcM3DErrText.contains("(600.0 , 600.0) - (500.0 , 500.5)"))
      << TerrainRun().CalcM3DErrText.toStdString();
  EXPECT_EQ(ErrorFile(), QStringList({"Error", "600.0 600.0", "500.0 500.5"}));
  EXPECT_FALSE(QFile::exists(TerrainRun().Files.entitiesLsp));
}

TEST_F(ModelRework, UnconnectedTrianglesAreAskedAbout) {
  for (int answer : {int(mrYes), int(mrNo)}) {
    SetUp();
    QFile::remove(TerrainRun().Files.entitiesLsp);
    TTerrainRequest req;
    FillModel(req);
    // an island far from the model
    TModel3D& m = req.FMsus;
    TModel3D copy = m;
    copy.AddPts(100, 100, 1);
    copy.AddPts(110, 100, 1);
    copy.AddPts(100, 110, 1);
    copy.AddTri(copy.IndexPts() - 3, copy.IndexPts() - 2, copy.IndexPts() - 1, 3);
    copy.FixLength();
    copy.FindMultiColor();
    m = copy;
    req.FXmax = req.FYmax = 110;
    SetLimit(req, {{12, 12}, {28, 12}, {28, 28}, {12, 28}});
    req.FPtrim = TPoint2D(20, 20);
    TModelJobHooks h;
    QString asked;
    h.ask = [&](int nr, const QString& t) {
      EXPECT_EQ(nr, kConfLooseTriangles);
      asked = t;
      return answer;
    };
    CfgM3DRec cfg;
    cfg.tipM3D = 1;
    TModelRework op(req, cfg, h);
    op.TrimM3D();
    EXPECT_EQ(asked, "1");
    EXPECT_EQ(op.Written, answer == mrYes);
    EXPECT_EQ(QFile::exists(TerrainRun().Files.entitiesLsp), answer == mrYes);
    if (answer == mrYes) { EXPECT_NEAR(KeptFaces(op).area, 1600 - 256, 1e-6) << "the island is dropped by the outline"; }
  }
}

TEST_F(ModelRework, ChangeCutsTheBreaklinesAtTheOutline) {
  TTerrainRequest req;
  FillModel(req);
  // along the model's sides at y = 20, crossing the outline at two of its vertices; and one wholly outside
  req.FLstLnBrk.AddLine(-10, 20, 40, 50, 20, 50, 4);
  req.FLstLnBrk.AddLine(60, 60, 1, 70, 70, 2, 4);
  CfgM3DRec cfg;
  cfg.tipM3D = 1;
  TModelRework op(req, cfg, {});
  op.ChangeM3D();
  ASSERT_EQ(TerrainRun().CalcM3DErrNo, 0) << TerrainRun().CalcM3DErrText.toStdString();
  ASSERT_TRUE(op.Written);
  EXPECT_EQ(req.FLstLnBrk.Count(), 1) << "the breakline outside is deleted";
  EXPECT_NEAR(KeptFaces(op).area, 1600, 1e-6);
  EXPECT_EQ(KeptFaces(op).wrongColour, 0);
}

// A breakline across the model's sides meets them where the model has no
// point: the new points are refused with 147 and the last one made.
TEST_F(ModelRework, ChangeAcrossTheModelSidesSays147) {
  TTerrainRequest req;
  FillModel(req);
  req.FLstLnBrk.AddLine(-10, 15, 40, 50, 15, 50, 4);
  CfgM3DRec cfg;
  TModelRework op(req, cfg, {});
  op.ChangeM3D();
  EXPECT_EQ(TerrainRun().CalcM3DErrNo, kMsgNewPoints);
  EXPECT_FALSE(op.Written);
  EXPECT_FALSE(QFile::exists(TerrainRun().Files.entitiesLsp));
  const QStringList e = ErrorFile();
  ASSERT_EQ(e.size(), 3);
  EXPECT_EQ(e[1], "35.00000000 15.00000000");
  EXPECT_EQ(e[2], "");
}

}  // namespace
}  // namespace plovit::terrain

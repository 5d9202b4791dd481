// Transformation models: records, reversal and inversion, model files, the
// calculator's chain checks, per-point errors, height flags and progress, and
// the offset, polynomial and user-formula steps.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

#include "CalcFormula.h"
#include "CalcModel.h"
#include "ModelFis.h"
#include "ModelRec.h"
#include "PlovitTest.h"
#include "TranOffs.h"
#include "TranParam.h"
#include "TranPolynom.h"

using namespace coordix;

namespace {

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
  const QString path = dir.filePath(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(text);
  return path;
}

TElemCooOp* Param2D(int idx, double Tx, double Ty, double Rx, double Sx, double Sy = 0,
                    double Eps = 0) {
  auto* op = new TElemCooOp;
  op->TransMode = tmParameters;
  op->ParamCoordDim = pcd2D;
  op->ParamMethIdx = idx;
  op->ParamDir.Tx = Tx, op->ParamDir.Ty = Ty, op->ParamDir.Rx = Rx;
  op->ParamDir.Sx = Sx, op->ParamDir.Sy = Sy, op->ParamDir.Eps = Eps;
  return op;
}

// A plane grid step over the named file.
TElemCooOp* GridNE(const QString& file) {
  auto* g = new TElemCooOp;
  g->TransMode = tmGridOffset;
  g->ParamGrid.GridType = gsNE;
  g->ParamGrid.GridFile = file;
  return g;
}

TElemModel PlaneModel() {
  TElemModel m;
  m.CoordTypeIni = m.CoordTypeFin = ctNEH;
  m.ReversCalc = true;
  return m;
}

}  // namespace

TEST(ModelRecords, DefaultsAndInversionOfParameterSets) {
  TElemCooOp op;
  EXPECT_EQ(op.TransMode, tmConversion);
  EXPECT_EQ(op.ConvType, cvtGeoToXYZ);
  EXPECT_EQ(op.ElemProj.KoFact, 1.0);
  EXPECT_EQ(op.ElemProj.UTMzone, QStringLiteral("31N"));
  EXPECT_TRUE(op.UseCoteElp);

  // Helmert_4P at 90 degrees inverts, and inverts back.
  std::unique_ptr<TElemCooOp> h(Param2D(kPm2DHelmert4, 10, 0, 324000, 0));
  h->InvertCooOp();
  EXPECT_NEAR(h->ParamDir.Tx, 0, 1e-9);
  EXPECT_NEAR(h->ParamDir.Ty, 10, 1e-9);
  EXPECT_NEAR(h->ParamDir.Rx, -324000, 1e-6);
  EXPECT_TRUE(h->CooOpRevs);
  h->InvertCooOp();
  EXPECT_NEAR(h->ParamDir.Tx, 10, 1e-9);
  EXPECT_NEAR(h->ParamDir.Ty, 0, 1e-9);

  double o[6];
  ASSERT_TRUE(InvertParams2D(kPm2DHelmert4, 0, 0, 0, 1000, 0, 0, o[0], o[1], o[2], o[3], o[4],
                             o[5]));
  EXPECT_NEAR(o[3], -999.000999, 1e-6);

  // An affine map with a 45 degree rotation is regular and inverts exactly:
  // applying the map and then its inverse gives the point back.
  for (double rot : {45.0, -45.0, 135.0, 10.0}) {
    SCOPED_TRACE(rot);
    std::unique_ptr<TElemCooOp> a(Param2D(kPm2DAffine6, 100, -50, rot * 3600, 20, -35, 0.01));
    TTransfMatrix fwd, inv;
    ASSERT_TRUE(SetTransfMatrix(*a, false, 0, puMeter, fwd));
    a->InvertCooOp();
    ASSERT_TRUE(a->CooOpRevs) << "not inverted";
    ASSERT_TRUE(SetTransfMatrix(*a, false, 0, puMeter, inv));
    double x, y, z, bx, by, bz;
    fwd.Apply(1234.5, -678.25, 0, x, y, z);
    inv.Apply(x, y, z, bx, by, bz);
    EXPECT_NEAR(bx, 1234.5, 1e-7);
    EXPECT_NEAR(by, -678.25, 1e-7);
  }

  // Bursa-Wolf: translations and rotations negated, other values kept.
  TElemCooOp bw;
  bw.TransMode = tmParameters;
  bw.ParamCoordDim = pcd3D;
  bw.ParamMethIdx = kPm3DBursaWolf;
  bw.ParamDir = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  bw.ParamDir.t0 = 2000;
  bw.InvertCooOp();
  EXPECT_EQ(bw.ParamDir.Tx, -1);
  EXPECT_EQ(bw.ParamDir.Rz, -6);
  EXPECT_EQ(bw.ParamDir.Sy, 8);
  EXPECT_EQ(bw.ParamDir.Zo, 12);
  EXPECT_EQ(bw.ParamDir.Eps, 13);
  EXPECT_EQ(bw.ParamDir.t0, 2000);

  // Helmert_7P inverse is exact: forward then inverse parameters.
  TElemCooOp h7;
  h7.TransMode = tmParameters;
  h7.ParamCoordDim = pcd3D;
  h7.ParamMethIdx = kPm3DHelmert7;
  h7.ParamDir.Tx = 100, h7.ParamDir.Ty = -200, h7.ParamDir.Tz = 50;
  h7.ParamDir.Rx = 3000, h7.ParamDir.Ry = -2000, h7.ParamDir.Rz = 4000, h7.ParamDir.Sx = 12;
  TTransfMatrix f7, i7, r7;
  ASSERT_TRUE(SetTransfMatrix(h7, false, 0, puMeter, f7));
  ASSERT_TRUE(SetTransfMatrix(h7, true, 0, puMeter, r7));
  TElemCooOp h7i = h7;
  h7i.InvertCooOp();
  ASSERT_TRUE(SetTransfMatrix(h7i, false, 0, puMeter, i7));
  double X, Y, Z, a1, a2, a3, b1, b2, b3;
  f7.Apply(4e6, 2e6, 4.5e6, X, Y, Z);
  i7.Apply(X, Y, Z, a1, a2, a3);
  r7.Apply(X, Y, Z, b1, b2, b3);
  EXPECT_NEAR(a1, 4e6, 1e-6);
  EXPECT_NEAR(a3, 4.5e6, 1e-6);
  EXPECT_NEAR(b2, 2e6, 1e-6);

  // A method that needs its own inverse set fails reversed without it.
  TElemCooOp a9 = h7;
  a9.ParamMethIdx = kPm3DAffine9;
  EXPECT_FALSE(SetTransfMatrix(a9, true, 0, puMeter, r7));
  EXPECT_FALSE(a9.IsReversCalc());
  TElemCooOp th = h7;
  th.ParamMethIdx = kPm3DTimeHelmert;
  EXPECT_FALSE(th.IsInvertible());
  EXPECT_TRUE(th.IsReversCalc());
}

TEST(ModelRecords, DirectionMarksInNames) {
  const QString arrow = QStringLiteral(" \u2192 ");
  EXPECT_EQ(ReverseCooOpName(QStringLiteral("A") + arrow + QStringLiteral("B: dH[+0.12]")),
            QStringLiteral("B") + arrow + QStringLiteral("A: dH[-0.12]"));
  EXPECT_EQ(ReverseModelName(QStringLiteral("plain name")), QStringLiteral("plain name"));
  EXPECT_EQ(ReverseModelName(QStringLiteral("A \u21C4 B")), QStringLiteral("B \u21C4 A"));
  EXPECT_EQ(ReverseModelName(QStringLiteral("RO: A -> B")), QStringLiteral("RO: B") + arrow + QStringLiteral("A"));

  TElemCooOp c;
  c.CooOpName = QStringLiteral("Krasovsky to Stereo");
  c.ConvType = cvtGeoToNE;
  c.UseHiniHcalc = true;
  c.ChangeNameWithSag();
  c.SetAsReverseOperation();
  EXPECT_EQ(c.CooOpName, QStringLiteral("Krasovsky \u2190 Stereo"));
  EXPECT_EQ(c.ConvType, cvtNEtoGeo);
  EXPECT_FALSE(c.UseHiniHcalc);
  EXPECT_TRUE(c.IsFinalHcalc);
}

TEST(ModelFiles, VersionsDefaultsAndUnknownProjection) {
  QTemporaryDir dir;
  // ini: version 3.2 is refused; 3.1 is read, steps end at the first gap.
  const QString bad = WriteFile(dir, "bad.mtr", "[FileVersion]\nMtrVerNum=3.2\n[Model1]\nStep1=1\n");
  EXPECT_EQ(CountModelsInFile(bad), 0);
  EXPECT_FALSE(ModelFileVersionIsCompatible(bad));
  const QString ini = WriteFile(dir, "m.mtr",
                                "[FileVersion]\nMtrVerNum=3.1\n[Model1]\nName=A phi,lam\n"
                                "CooIni=2\nCooFin=2\nStep1=1\nStep3=1\nStep1_ModTransf=1\n"
                                "Step1_TipParam=2\nStep1_MetTran=1\nStep1_TzDir=2.5\n");
  EXPECT_EQ(CountModelsInFile(ini), 1);
  {
    TCalcModel cm(puMeter, false, false, false, 0, 0, QString(), QString());
    int v = 0;
    bool exists = false, verr = false;
    ASSERT_TRUE(cm.AddModelAndCooOpsFromFile(ini, 1, v, exists, verr));
    EXPECT_EQ(v, 3100);
    EXPECT_TRUE(exists);
    EXPECT_EQ(cm.CountCooOps(), 1);
    EXPECT_EQ(cm.ElemModel().DenModel, QStringLiteral("A \u03C6,\u03BB"));
    EXPECT_TRUE(cm.ElemModel().Invertible);
  }

  // XML: a step that omits KoFact and the other keys whose default is 1 keeps
  // 1 (a scale of 0 would collapse the projection); a comment counts as a
  // child of the root.
  const QString xml = WriteFile(
      dir, "m.xml",
      "<?xml version=\"1.0\"?><transformation_models version=\"3.1\"><!-- c -->"
      "<model><Name>x</Name><CooIni>Geo</CooIni><CooFin>NEH</CooFin>"
      "<step><ModTransf>Conversion</ModTransf><TipConv>GeoToNE</TipConv>"
      "<Aelp>6378137</Aelp><Felp>298.257222101</Felp><TipProi>tmerc</TipProi></step>"
      "<step><ModTransf>Polynomial</ModTransf></step>"
      "<step><ModTransf>Offset</ModTransf><MetOffs>ChAllUnit</MetOffs></step>"
      "</model><model><Name>y</Name><step><ModTransf>Conversion</ModTransf>"
      "<TipConv>GeoToNE</TipConv><TipProi>nosuchprojection</TipProi></step></model>"
      "</transformation_models>");
  EXPECT_EQ(CountModelsInFile(xml), 3);
  EXPECT_TRUE(ModelFileVersionIsCompatible(xml));
  {
    TCalcModel cm(puMeter, false, false, false, 0, 0, QString(), QString());
    int v = 0;
    bool exists = false, verr = false;
    EXPECT_FALSE(cm.AddModelAndCooOpsFromFile(xml, 1, v, exists, verr));
    EXPECT_FALSE(exists);  // the comment is child 1, not a model
    ASSERT_TRUE(cm.AddModelAndCooOpsFromFile(xml, 2, v, exists, verr));
    ASSERT_EQ(cm.CountCooOps(), 3);
    EXPECT_EQ(cm.CooOp(0)->ElemProj.KoFact, 1.0);
    EXPECT_EQ(cm.CooOp(0)->ElemProj.Tproj, PJtmerc);
    EXPECT_TRUE(cm.CooOp(0)->UseCoteElp);
    EXPECT_EQ(cm.CooOp(1)->ParamPoly.Ss, 1.0);
    EXPECT_EQ(cm.CooOp(1)->ParamPoly.St, 1.0);
    EXPECT_EQ(cm.CooOp(1)->ParamPoly.PolySens, tsForward);
    EXPECT_EQ(cm.CooOp(2)->ParamOffset.mDir, 1.0);
    EXPECT_EQ(cm.CooOp(2)->ParamOffset.Us, 1.0);
    EXPECT_EQ(cm.CooOp(2)->ParamOffset.Ut, 1.0);
    EXPECT_TRUE(cm.ElemModel().Invertible);
  }
  {
    // An unknown projection key is refused when the model is read.
    TCalcModel cm(puMeter, false, false, false, 0, 0, QString(), QString());
    int v = 0;
    bool exists = false, verr = false;
    EXPECT_FALSE(cm.AddModelAndCooOpsFromFile(xml, 3, v, exists, verr));
    EXPECT_EQ(cm.MsgErr(), kErrProjSetup);
    EXPECT_EQ(cm.CountCooOps(), 0);
  }
}

TEST(ModelFiles, CoefficientTextsFillTheirSetsInRowOrder) {
  // A coefficient text fills its set in row order: the values it lacks are
  // 0, a field that is no number is 0 in its place, an empty text keeps the
  // default set.
  QTemporaryDir dir;
  const QString ini = WriteFile(
      dir, "coef.mtr",
      "[FileVersion]\nMtrVerNum=3.1\n[Model1]\nCooIni=1\nCooFin=2\nStep1=1\nStep2=1\n"
      "Step1_ModTransf=0\nStep1_TipConv=2\nStep1_Aelp=6378245\nStep1_Felp=298.3\n"
      "Step1_TipProi=sterea\nStep1_UseCoefConst=1\nStep1_MaCoefBLtoNE=1;2;3\n"
      "Step1_MbCoefBLtoNE=4;x;6\nStep1_MACoefNEtoBL=\n"
      "Step2_ModTransf=0\nStep2_TipConv=3\nStep2_Aelp=6377397.155\n"
      "Step2_Felp=299.1528128\nStep2_TipProi=krovakM\nStep2_VeCoefKrovakMod=0.5;0.25\n");
  TCalcModel cm(puMeter, false, false, false, 0, 0, QString(), QString());
  int v = 0;
  bool exists = false, verr = false;
  ASSERT_TRUE(cm.AddModelAndCooOpsFromFile(ini, 1, v, exists, verr));
  ASSERT_EQ(cm.CountCooOps(), 2);
  const TMatrCoefConst& mc = cm.CooOp(0)->ElemProj.MatrCoefConst;
  const TMatrCoefConst& def = DefaultMatrCoefConst();
  struct Row {
    const TMatrCoef& m;
    double r0[4];
  };
  for (const Row& r : {Row{mc.Ma_CoefPLtoNE, {1, 2, 3, 0}}, Row{mc.Mb_CoefPLtoNE, {4, 0, 6, 0}}})
    for (int k = 0; k < 7; ++k)
      for (int j = 0; j < 4; ++j) EXPECT_EQ(r.m[k][j], k == 0 ? r.r0[j] : 0.0) << k << "," << j;
  EXPECT_TRUE(SameMatrCoef(mc.MA_CoefNEtoPL, def.MA_CoefNEtoPL, 1e-15));
  EXPECT_TRUE(SameMatrCoef(mc.MB_CoefNEtoPL, def.MB_CoefNEtoPL, 1e-15));
  const TVectKrovakCoef& ve = cm.CooOp(1)->ElemProj.VectCoefKrovak.Ve_CoefKrovakMod;
  EXPECT_EQ(ve[0], 0.5);
  EXPECT_EQ(ve[1], 0.25);
  for (int i = 2; i < 10; ++i) EXPECT_EQ(ve[i], 0.0) << i;
}

TEST(ModelCalculator, ChainChecksErrorsHeightsAndProgress) {
  {
    TCalcModel cm(puMeter, false, false, false, 0, 0, QString(), QString());
    TElemModel m;
    m.CoordTypeIni = ctGeo;
    m.CoordTypeFin = ctNEH;
    cm.SetModel(m);
    auto* c = new TElemCooOp;
    c->ConvType = cvtNEtoGeo;
    cm.AddCooOp(c);
    EXPECT_FALSE(cm.ModelIsValid());
    EXPECT_EQ(cm.MsgErr(), kErrFirstOp);
  }
  {
    TCalcModel cm(puMeter, false, false, false, 0, 0, QString(), QString());
    TElemModel m;
    m.CoordTypeIni = ctGeo;
    cm.SetModel(m);
    auto* a = new TElemCooOp;
    a->ConvType = cvtGeoToNE;
    auto* b = new TElemCooOp;
    b->ConvType = cvtXYZtoGeo;
    cm.AddCooOp(a);
    cm.AddCooOp(b);
    EXPECT_FALSE(cm.ModelIsValid());
    EXPECT_EQ(cm.MsgErr(), kErrOpChain);
    EXPECT_EQ(cm.TxtErr(), QStringLiteral("1"));
  }
  // Progress, 4 points and 2 steps; the final height taken after step 1.
  {
    TCalcModel cm(puMeter, false, false, false, 0, 0, QString(), QString());
    cm.SetModel(PlaneModel());
    auto* s1 = Param2D(kPm2DHelmert4, 1, 2, 0, 0);
    s1->ParamCoordDim = pcd1D;
    s1->ParamMethIdx = kPm1DTransElev;
    s1->ParamDir.Tz = 2.5;
    s1->IsFinalHcalc = true;
    auto* s2 = new TElemCooOp;
    s2->TransMode = tmOwnFormulas;
    s2->ParamFormula.CalcXdir = QStringLiteral("x+1");
    s2->ParamFormula.CalcYdir = QStringLiteral("y");
    s2->ParamFormula.CalcZdir = QStringLiteral("z*100");
    cm.AddCooOp(s1);
    cm.AddCooOp(s2);
    ASSERT_TRUE(cm.ModelIsValid());
    for (int i = 0; i < 4; ++i) cm.AddPoint(i + 1, QString::number(i), i, i, 10, {}, false, {});
    std::vector<int> seen;
    cm.Calculate([&](int p) { seen.push_back(p); }, nullptr, nullptr, false);
    EXPECT_EQ(cm.MsgErr(), 0);
    EXPECT_EQ(seen, (std::vector<int>{12, 25, 37, 50, 62, 75, 87, 100}));
    EXPECT_DOUBLE_EQ(cm.GetPoint(3).X, 4);
    EXPECT_DOUBLE_EQ(cm.GetPoint(3).Z, 12.5);
  }
  // A point that fails in the second step: earlier points keep its results.
  {
    TCalcModel cm(puMeter, false, false, false, 0, 0, QString(), QString());
    cm.SetModel(PlaneModel());
    cm.AddCooOp(Param2D(kPm2DHelmert4, 10, 0, 0, 0));
    auto* f = new TElemCooOp;
    f->TransMode = tmOwnFormulas;
    f->ParamFormula.CalcXdir = QStringLiteral("sqrt(20-x)");
    f->ParamFormula.CalcYdir = QStringLiteral("y");
    f->ParamFormula.DomainFormula = df2D;
    cm.AddCooOp(f);
    cm.AddPoint(7, QStringLiteral("P1"), 1, 0, 0, {}, false, {});
    cm.AddPoint(8, QStringLiteral("P2"), 15, 0, 0, {}, false, {});
    cm.AddPoint(9, QStringLiteral("P3"), 2, 0, 0, {}, false, {});
    cm.Calculate(nullptr, nullptr, nullptr, false);
    EXPECT_EQ(cm.MsgErr(), 124 + 5);
    EXPECT_EQ(cm.ErrGridPos(), 8);
    EXPECT_EQ(cm.TxtErr(), QStringLiteral("P2; X=*Error*"));
    EXPECT_NEAR(cm.GetPoint(0).X, 3, 1e-12);
    EXPECT_NEAR(cm.GetPoint(1).X, 25, 1e-12);
    EXPECT_NEAR(cm.GetPoint(2).X, 12, 1e-12);
  }
  // A grid step without a grid engine reports the grid as not available.
  {
    TCalcModel cm(puMeter, false, false, false, 0, 0, QString(), QString());
    cm.SetModel(PlaneModel());
    cm.AddCooOp(GridNE(QStringLiteral("missing.grd")));
    cm.AddPoint(1, QStringLiteral("P"), 1, 2, 3, {}, false, {});
    cm.Calculate(nullptr, nullptr, nullptr, false);
    EXPECT_EQ(cm.MsgErr(), 136 + 2);
  }
  // Round trip with a report: the last line holds the differences.
  {
    TCalcModel cm(puMeter, false, false, false, 0, 0, QString(), QString());
    cm.SetModel(PlaneModel());
    cm.AddCooOp(Param2D(kPm2DAffine6, 10, 5, 45 * 3600, 100, -20, 0.1));
    cm.AddPoint(1, QStringLiteral("P"), 1000, 2000, 3, {}, false, {});
    QStringList rep;
    cm.Calculate(nullptr, &rep, nullptr, true);
    ASSERT_EQ(cm.MsgErr(), 0);
    EXPECT_NEAR(cm.GetPoint(0).X, 1000, 1e-8);
    EXPECT_NEAR(cm.GetPoint(0).Y, 2000, 1e-8);
    EXPECT_TRUE(rep.last().startsWith(QStringLiteral("    P 0.00000000 0.00000000")) ||
                rep.last().startsWith(QStringLiteral("    P -0.00000000")))
        << rep.last().toStdString();
  }
}

namespace {

// A grid engine that counts its set-ups and, like the library's grids, keeps
// the error of a point outside its area (x above 100).
int g_calcTestGridBuilds = 0;

class CalcTestGrid : public TGridStepEngine {
 public:
  int MsgErr() const override { return err_; }
  QString MsgTxt() const override { return {}; }
  void doInterpolation(double X, double Y, double Z, double, double, int Sign, double& Xo,
                       double& Yo, double& Zo) override {
    if (err_ || X > 100) {
      err_ = 5;
      return;
    }
    Xo = X + Sign * 0.5, Yo = Y, Zo = Z;
  }

 private:
  int err_ = 0;
};

std::unique_ptr<TGridStepEngine> CalcTestGridFactory(TGridStructure, TInterpolMeth,
                                                     const QString&) {
  ++g_calcTestGridBuilds;
  return std::make_unique<CalcTestGrid>();
}

}  // namespace

// The engines of a chain are set up once and serve every later calculation;
// a grid that failed on a point, a changed chain and a changed epoch set them
// up afresh.
TEST(ModelCalculator, StepsAreSetUpOncePerChain) {
  SetGridEngineFactory(CalcTestGridFactory);
  g_calcTestGridBuilds = 0;
  TCalcModel cm(puMeter, false, false, false, 0, 0, QString(), QString());
  cm.SetModel(PlaneModel());
  cm.AddCooOp(GridNE(QStringLiteral("any.grd")));
  cm.AddPoint(1, QStringLiteral("P"), 10, 20, 0, {}, false, {});
  auto run = [&](double x) {
    cm.PntList().SetXYZ(0, x, 20, 0);
    cm.Calculate(nullptr, nullptr, nullptr, false);
    return cm.MsgErr();
  };
  EXPECT_EQ(run(10), 0);
  EXPECT_DOUBLE_EQ(cm.GetPoint(0).X, 10.5);
  EXPECT_EQ(run(30), 0);
  EXPECT_EQ(run(40), 0);
  EXPECT_EQ(g_calcTestGridBuilds, 1);
  EXPECT_EQ(run(500), 136 + 5);
  EXPECT_EQ(run(50), 0);  // not the error of the point before
  EXPECT_DOUBLE_EQ(cm.GetPoint(0).X, 50.5);
  EXPECT_EQ(g_calcTestGridBuilds, 2);
  // Both directions are kept side by side.
  cm.Calculate(nullptr, nullptr, nullptr, true);
  EXPECT_EQ(cm.MsgErr(), 0);
  EXPECT_DOUBLE_EQ(cm.GetPoint(0).X, 50.5);
  cm.Calculate(nullptr, nullptr, nullptr, true);
  EXPECT_EQ(g_calcTestGridBuilds, 3);
  cm.AddCooOp(Param2D(kPm2DHelmert4, 1, 0, 0, 0));
  EXPECT_EQ(run(10), 0);
  EXPECT_DOUBLE_EQ(cm.GetPoint(0).X, 11.5);
  EXPECT_EQ(g_calcTestGridBuilds, 4);
  cm.SetEpochT(2025);
  EXPECT_EQ(run(10), 0);
  EXPECT_EQ(g_calcTestGridBuilds, 5);
  SetGridEngineFactory(MakeGeoGridStep);
}

TEST(ModelSteps, OffsetsAndPolynomials) {
  double a, b, c;
  TTranOffs unit(omChAllUnit, tsForward, 0, 0, 1, 0, 0, 0, 0, 0, 0.3048, 1, 0, 0, 0);
  unit.Calc(10, 10, 10, 0, a, b, c);
  EXPECT_NEAR(c, 3.048, 1e-12);
  TTranOffs unitInv(omChAllUnit, tsInverse, 0, 0, 1, 0, 0, 0, 0, 0, 0.3048, 1, 0, 0, 0);
  unitInv.Calc(3.048, 0, 0, 0, a, b, c);
  EXPECT_NEAR(a, 10, 1e-12);
  TTranOffs ax(omChVertAxDir, tsForward, 0, 0, -1, 0, 0, 0, 0, 100, 1, 1, 0, 0, 0);
  ax.Calc(0, 0, 30, 0, a, b, c);
  EXPECT_EQ(c, 70);
  TTranOffs zero(omChVertUnit, tsForward, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0);
  EXPECT_EQ(zero.ErrNr(), 2);
  TTranOffs motion(omPntMotion, tsForward, 6378137, 298.257222101, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0,
                   5);
  motion.Calc(45, 25, 100, 2, a, b, c);
  EXPECT_NEAR(c, 100.01, 1e-12);
  EXPECT_EQ(a, 45);

  TPolynomTran madrid(pmMadridToED50, tsForward, 0, 0, 0, 0, 1, 1,
                      QStringLiteral("0;2;3;0;0;0;0;0;0;0"));
  madrid.Calc(40, -3, 0, a, b, c);
  EXPECT_NEAR(a, 40 + 3.0 / 3600, 1e-12);
  EXPECT_NEAR(b, -3 + 2.0 / 3600, 1e-12);
  TPolynomTran rev(pmReversible, tsForward, 0, 0, 0, 0, 1, 1, QStringLiteral("0;0;1;0"));
  rev.Calc(7, 1, 0, a, b, c);
  EXPECT_NEAR(a, 14, 1e-12);
  TPolynomTran inv(pmGeneral, tsInverse, 0, 0, 0, 0, 1, 1, QStringLiteral("5"));
  inv.Calc(7, 1, 0, a, b, c);
  EXPECT_NEAR(a, 2, 1e-12);
}

TEST(UserFormulas, CaseTable) {
  struct Case {
    const char* text;
    double x, y, z;
    int err;
    double value;
  };
  const Case cases[] = {
      {"x+y*2", 1, 3, 0, 0, 7},        {"(x+y)*2", 1, 3, 0, 0, 8},
      {"-x^2", 3, 0, 0, 3, 0},         {"pow(-x,2)", 3, 0, 0, 0, 9},
      {"-pow(x,2)", 3, 0, 0, 0, -9},   {"atan2(1,0)", 0, 0, 0, 0, M_PI / 2},
      {"atan2(1)", 0, 0, 0, 11, 0},    {"pow(2)", 0, 0, 0, 12, 0},
      {"rtod(atan(1))", 0, 0, 0, 0, 45}, {"sqrt(x)", -1, 0, 0, 5, 0},
      {"1/(x-x)", 1, 0, 0, 6, 0},      {"2*(3", 0, 0, 0, 2, 0},
      {"2*3)", 0, 0, 0, 2, 0},         {"SIN(x)", 1, 0, 0, 3, 0},
      {"x + 1", 1, 0, 0, 3, 0},        {"3--2", 0, 0, 0, 0, 5},
      {"3-+2", 0, 0, 0, 0, 1},         {"2*-3", 0, 0, 0, 0, -6},
      {"1,5", 0, 0, 0, 2, 0},          {"", 0, 0, 0, 1, 0},
      {"\u03C0*2", 0, 0, 0, 3, 0},     {"2*pi", 0, 0, 0, 0, 2 * M_PI},
      {"1.5E-3*1000", 0, 0, 0, 0, 1.5}, {"ln(0)", 0, 0, 0, 10, 0},
      {"tan(pi/2)", 0, 0, 0, 7, 0},    {"asin(2)", 0, 0, 0, 8, 0},
      {"acos(-2)", 0, 0, 0, 9, 0},     {"X*Y-Z", 2, 3, 4, 0, 2},
      {"-e", 0, 0, 0, 0, -M_E},        {"pow(-8,0.5)", 0, 0, 0, 3, 0},
      {"acosh(0.5)", 0, 0, 0, 3, 0},   {"dtor(180)-pi", 0, 0, 0, 0, 0},
      {"sin(x)*sin(x)+cos(x)*cos(x)", 0.7, 0, 0, 0, 1},
      // A negated bracket whose value is negative.
      {"-(x-500000)", 400000, 0, 0, 0, 100000}, {"2*-(x)", -3, 0, 0, 0, 6},
      {"abs(-(x))", -3, 0, 0, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TCalcFormula f(QString::fromUtf8(c.text));
    double v = 0;
    int err = f.ErrNr();
    if (err == 0) {
      v = f.Calculate(c.x, c.y, c.z);
      err = f.ErrNr();
    }
    EXPECT_EQ(err, c.err);
    if (c.err == 0) {
      EXPECT_NEAR(v, c.value, 1e-12);
    }
  }
  // A text longer than the cap, and 1000 terms in one expression.
  QString longText = QStringLiteral("1");
  for (int i = 0; i < 1000; ++i) longText += QStringLiteral("+1");
  TCalcFormula many(longText);
  if (many.ErrNr() == 0) many.Calculate(0, 0, 0);
  EXPECT_EQ(many.ErrNr(), 4);
  TCalcFormula huge(QString(TCalcFormula::kMaxLength + 1, QChar(u'1')));
  EXPECT_EQ(huge.ErrNr(), 4);
}

TEST(PointList, EntriesAndXmlFile) {
  TPntList l;
  l.AddPoint(1, QStringLiteral("A"), 500000, 400000, 10, QStringLiteral("c"), false, {});
  l.AddPoint(2, {}, 0, 0, 0, QStringLiteral("INFO_LINE"), true, QStringLiteral("note"));
  l.InsertPoint(0, 3, QStringLiteral("X"), 0, 0, 0, {});
  EXPECT_EQ(l.Count(), 2);
  EXPECT_EQ(l.CountInfoLines(), 1);
  EXPECT_EQ(l.GetPoint(-1).GridPos, 1);
  QTemporaryDir dir;
  const QString path = dir.filePath("p.xml");
  ASSERT_TRUE(l.SaveToCooFile(path, QStringLiteral("Stereo 70"), ctNEH, puMeter, u';', false,
                              false, true, false, 3));
  TPntList r;
  bool mem = false;
  ASSERT_TRUE(r.LoadFromCooFile(path, ctNEH, puMeter, u';', true, false, mem));
  ASSERT_EQ(r.Count(), 2);
  EXPECT_EQ(r.GetPoint(0).X, 500000);  // E back in X although the file lists N first
  EXPECT_EQ(r.GetPoint(0).Y, 400000);
  EXPECT_TRUE(r.GetPoint(1).codIsInfoLine);
  TPntList empty;
  EXPECT_FALSE(empty.SaveToCooFile(dir.filePath("e.csv"), {}, ctNEH, puMeter, u';', false,
                                   false, true, false, 1));
  EXPECT_FALSE(QFile::exists(dir.filePath("e.csv")));
  // A point file that cannot be written is reported, never taken for saved.
  EXPECT_FALSE(l.SaveToCooFile(dir.filePath("no-such-folder/p.xml"), QStringLiteral("Stereo 70"),
                               ctNEH, puMeter, u';', false, false, true, false, 3));

  // Text files without a byte-order mark: UTF-8 when they are valid UTF-8,
  // else the 1250 code page (BA is "ş" there).
  const struct {
    QByteArray bytes;
    const char* code;
  } texts[] = {
      {QByteArray("P1 500000 400000 10 gard\xBA\r\n"), "gard\xC5\x9F"},
      {QByteArray("P1 500000 400000 10 gard\xC8\x99\r\n"), "gard\xC8\x99"},
  };
  for (const auto& t : texts) {
    const QString txt = dir.filePath("p.txt");
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(t.bytes);
    f.close();
    TPntList q;
    ASSERT_TRUE(q.LoadFromCooFile(txt, ctNEH, puMeter, u';', true, false, mem));
    ASSERT_EQ(q.Count(), 1);
    EXPECT_EQ(q.GetPoint(0).Cod, QString::fromUtf8(t.code));
  }
}

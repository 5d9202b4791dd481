// Transformation models against the peer tool cct: the shipped Stereo 70 →
// ETRS89 (EPSG:15994) → UTM 35N chain directly, reversed and as a round trip,
// and the parameter methods against the peer's helmert, molodensky_badekas
// and affine operations, all within 1 mm.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CalcModel.h"
#include "NatGridTestKit.h"
#include "PlovitTest.h"
#include "ProjMath.h"
#include "TranParam.h"

using namespace coordix;

namespace {

const char* const kChain =
    "+proj=pipeline +step +inv +proj=sterea +lat_0=46 +lon_0=25 +k=0.99975 +x_0=500000 "
    "+y_0=500000 +ellps=krass +step +proj=cart +ellps=krass +step +proj=helmert +x=2.3287 "
    "+y=-147.0425 +z=-92.0802 +rx=0.3092483 +ry=-0.32482185 +rz=-0.49729934 +s=5.68906266 "
    "+convention=coordinate_frame +step +inv +proj=cart +ellps=GRS80 +step +proj=utm "
    "+zone=35 +ellps=GRS80";

// Stereo 70 (E, N, H) of the national check points.
const std::vector<std::vector<double>> kStereo = {
    {310723.518, 693771.731, 122.714}, {641283.450, 721361.806, 217.451},
    {165265.572, 516470.189, 86.267},  {713143.130, 402327.815, 22.941},
    {333185.413, 329703.378, 260.515}, {518651.464, 249343.594, 89.294},
    {411159.899, 528076.247, 494.894}};

QString ModelFile() { return plovit::test::SourceDir() + "/data/Transformations/Romania.xml"; }

std::unique_ptr<TCalcModel> LoadChain(bool reversed) {
  auto cm = std::make_unique<TCalcModel>(puMeter, reversed, false, false, 0, 0, QString(),
                                         QString());
  int v = 0;
  bool exists = false, verr = false;
  EXPECT_TRUE(cm->AddModelAndCooOpsFromFile(ModelFile(), 5, v, exists, verr));
  EXPECT_TRUE(exists);
  EXPECT_EQ(cm->CountCooOps(), 5);
  EXPECT_TRUE(cm->ModelIsValid()) << cm->MsgErr();
  return cm;
}

}  // namespace

TEST(ModelOracle, Stereo70ToUtm35ByEpsg15994) {
  PLOVIT_REQUIRE_TOOL("cct");
  const auto utm = natgrid::Cct(kChain, false, kStereo);
  ASSERT_EQ(utm.size(), kStereo.size());

  auto direct = LoadChain(false);
  for (size_t i = 0; i < kStereo.size(); ++i)
    direct->AddPoint(int(i) + 1, QString::number(i + 1), kStereo[i][0], kStereo[i][1],
                     kStereo[i][2], {}, false, {});
  direct->Calculate(nullptr, nullptr, nullptr, false);
  ASSERT_EQ(direct->MsgErr(), 0) << direct->TxtErr().toStdString();
  for (size_t i = 0; i < kStereo.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const PtCoorec p = direct->GetPoint(int(i));
    EXPECT_NEAR(p.X, utm[i][0], 1e-3);
    EXPECT_NEAR(p.Y, utm[i][1], 1e-3);
    EXPECT_NEAR(p.Z, utm[i][2], 1e-3);
  }

  // Reversed: the peer's UTM coordinates back to Stereo 70.
  const auto back = natgrid::Cct(kChain, true, utm);
  auto rev = LoadChain(true);
  for (size_t i = 0; i < utm.size(); ++i)
    rev->AddPoint(int(i) + 1, QString::number(i + 1), utm[i][0], utm[i][1], utm[i][2], {},
                  false, {});
  rev->Calculate(nullptr, nullptr, nullptr, false);
  ASSERT_EQ(rev->MsgErr(), 0) << rev->TxtErr().toStdString();
  for (size_t i = 0; i < utm.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const PtCoorec p = rev->GetPoint(int(i));
    EXPECT_NEAR(p.X, back[i][0], 1e-3);
    EXPECT_NEAR(p.Y, back[i][1], 1e-3);
    EXPECT_NEAR(p.Z, back[i][2], 1e-3);
  }

  // Round trip: direct then reversed returns the starting points.
  auto trip = LoadChain(false);
  for (size_t i = 0; i < kStereo.size(); ++i)
    trip->AddPoint(int(i) + 1, QString::number(i + 1), kStereo[i][0], kStereo[i][1],
                   kStereo[i][2], {}, false, {});
  QStringList report;
  trip->Calculate(nullptr, &report, nullptr, true);
  ASSERT_EQ(trip->MsgErr(), 0);
  for (size_t i = 0; i < kStereo.size(); ++i) {
    const PtCoorec p = trip->GetPoint(int(i));
    EXPECT_NEAR(p.X, kStereo[i][0], 1e-3);
    EXPECT_NEAR(p.Y, kStereo[i][1], 1e-3);
    EXPECT_NEAR(p.Z, kStereo[i][2], 1e-3);
  }
  EXPECT_GE(report.size(), 20);
}

TEST(ModelOracle, ParameterMethodsAgainstPeer) {
  PLOVIT_REQUIRE_TOOL("cct");
  const std::vector<std::vector<double>> xyz = {
      {4093000.123, 1967000.456, 4476000.789}, {3800000, 2500000, 4500000},
      {4400000, 1500000, 4300000}};
  // Real-size rotations for the small-angle methods (their rotation terms are
  // not scaled, the peer's are: a difference of s·r·X), larger ones for the
  // exact Helmert.
  auto op3 = [](int idx, double k) {
    TElemCooOp op;
    op.TransMode = tmParameters;
    op.ParamCoordDim = pcd3D;
    op.ParamMethIdx = idx;
    auto& p = op.ParamDir;
    p.Tx = 2.3287, p.Ty = -147.0425, p.Tz = -92.0802;
    p.Rx = 0.3092483 * k, p.Ry = -0.32482185 * k, p.Rz = -0.49729934 * k;
    p.Sx = 5.68906266;
    p.Xo = 4000000, p.Yo = 2000000, p.Zo = 4400000;
    return op;
  };
  const std::string tr = "+x=2.3287 +y=-147.0425 +z=-92.0802 +s=5.68906266 "
                         "+convention=coordinate_frame ";
  const std::string rot = tr + "+rx=0.3092483 +ry=-0.32482185 +rz=-0.49729934";
  const std::string rot20 = tr + "+rx=6.184966 +ry=-6.496437 +rz=-9.9459868";
  struct Case {
    const char* label;
    TElemCooOp op;
    std::string peer;
  } cases[] = {
      {"BursaWolf_7P", op3(kPm3DBursaWolf, 1), "+proj=helmert " + rot},
      {"Helmert_7P", op3(kPm3DHelmert7, 20), "+proj=helmert +exact " + rot20},
      {"MolodenskiBadekas_10P", op3(kPm3DMolBadekas, 1),
       "+proj=molobadekas +px=4000000 +py=2000000 +pz=4400000 " + rot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto ref = natgrid::Cct(c.peer, false, xyz);
    ASSERT_EQ(ref.size(), xyz.size());
    TTransfMatrix m, r;
    ASSERT_TRUE(SetTransfMatrix(c.op, false, 0, puMeter, m));
    for (size_t i = 0; i < xyz.size(); ++i) {
      double X, Y, Z;
      m.Apply(xyz[i][0], xyz[i][1], xyz[i][2], X, Y, Z);
      EXPECT_NEAR(X, ref[i][0], 1e-3);
      EXPECT_NEAR(Y, ref[i][1], 1e-3);
      EXPECT_NEAR(Z, ref[i][2], 1e-3);
    }
    // Reversed: the exact inverse of the Helmert method (the small-angle
    // methods reverse only to first order; Molodensky-Badekas needs its own
    // inverse set).
    if (c.op.ParamMethIdx != kPm3DHelmert7) continue;
    const auto inv = natgrid::Cct(c.peer, true, xyz);
    ASSERT_TRUE(SetTransfMatrix(c.op, true, 0, puMeter, r));
    for (size_t i = 0; i < xyz.size(); ++i) {
      double X, Y, Z;
      r.Apply(xyz[i][0], xyz[i][1], xyz[i][2], X, Y, Z);
      EXPECT_NEAR(X, inv[i][0], 1e-3);
      EXPECT_NEAR(Y, inv[i][1], 1e-3);
      EXPECT_NEAR(Z, inv[i][2], 1e-3);
    }
  }

  // Plane affine methods: the peer's affine operation with the coefficients of
  // each method's definition (scales per axis, rotation, skew).
  const std::vector<std::vector<double>> ne = {{500000, 400000, 0}, {312345.6, 689012.3, 5}};
  struct Plane {
    const char* label;
    int idx;
    double Tx, Ty, Rx, Sx, Sy, Eps;
  } planes[] = {{"Helmert_4P", kPm2DHelmert4, -119.7358, -31.8051, 0.22739706, -0.11559991, 0, 0},
                {"Affine_5P", kPm2DAffine5, 100, -50, 45 * 3600.0, 20, -35, 0},
                {"Affine_6P", kPm2DAffine6, 100, -50, 45 * 3600.0, 20, -35, 0.01}};
  for (const Plane& p : planes) {
    SCOPED_TRACE(p.label);
    const double b = p.Rx * M_PI / 648000, f = 1 + p.Sx / 1e6;
    const double g = p.idx == kPm2DHelmert4 ? f : 1 + p.Sy / 1e6;
    const double s21 = g * std::sin(b), s22 = g * std::cos(b);
    const double s11 = f * std::cos(b) + p.Eps * s21, s12 = -f * std::sin(b) + p.Eps * s22;
    char peer[400];
    std::snprintf(peer, sizeof peer,
                  "+proj=affine +xoff=%.17g +yoff=%.17g +s11=%.17g +s12=%.17g +s21=%.17g "
                  "+s22=%.17g",
                  p.Tx, p.Ty, s11, s12, s21, s22);
    const auto ref = natgrid::Cct(peer, false, ne);
    const auto inv = natgrid::Cct(peer, true, ne);
    ASSERT_EQ(ref.size(), ne.size());
    TElemCooOp op;
    op.TransMode = tmParameters;
    op.ParamCoordDim = pcd2D;
    op.ParamMethIdx = p.idx;
    op.ParamDir.Tx = p.Tx, op.ParamDir.Ty = p.Ty, op.ParamDir.Rx = p.Rx;
    op.ParamDir.Sx = p.Sx, op.ParamDir.Sy = p.Sy, op.ParamDir.Eps = p.Eps;
    TTransfMatrix m, r;
    ASSERT_TRUE(SetTransfMatrix(op, false, 0, puMeter, m));
    ASSERT_TRUE(SetTransfMatrix(op, true, 0, puMeter, r));
    for (size_t i = 0; i < ne.size(); ++i) {
      double X, Y, Z;
      m.Apply(ne[i][0], ne[i][1], ne[i][2], X, Y, Z);
      EXPECT_NEAR(X, ref[i][0], 1e-3);
      EXPECT_NEAR(Y, ref[i][1], 1e-3);
      r.Apply(ne[i][0], ne[i][1], ne[i][2], X, Y, Z);
      EXPECT_NEAR(X, inv[i][0], 1e-3);
      EXPECT_NEAR(Y, inv[i][1], 1e-3);
    }
  }
}
